/*
 * Builds the card of a notification and fills it with text, coins and XP. Create lays the card out
 * once, stores pointers to its parts in the component and leaves it hidden. Set then rewrites
 * those parts for each notification, while the tray decides when the card is seen. Parts whose
 * pointer is unset are skipped.
 */
#include "progression/AchievementNotificationComponent.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Style.h"
#include "engine/widgets/Text.h"
#include "progression/AchievementDisplayer.h"

void AchievementNotificationComponent::Set(const MyNotification& notification) {
    IsAchievement = notification.IsAchievement;
    if (NotificationTxt) NotificationTxt->SetText(notification.NotificationTxt);
    SetAchievementValues(notification.CoinValue, notification.XpValue);
}

void AchievementNotificationComponent::SetAchievementValues(int coinValue, int xpValue) {
    CoinValue = coinValue;
    XpValue = xpValue;
    // Coins may be negative, XP counts only above zero. With -50 coins and 0 XP the row shows the
    // coin badge reading -50 and no XP badge; with 0 and 0 the whole row is hidden.
    if (PanelRewardValues) PanelRewardValues->SetActive(xpValue > 0 || coinValue != 0);
    if (CoinContainer) CoinContainer->SetActive(coinValue != 0);
    if (XpContainer) XpContainer->SetActive(xpValue > 0);
    if (TxtCoinValue) TxtCoinValue->SetText(std::to_string(coinValue));
    if (TxtXpValue) TxtXpValue->SetText(std::to_string(xpValue));
}

AchievementNotificationComponent& AchievementNotificationComponent::Create(Transform& tray) {
    Image& panel = Style::MakePanel(tray, "AchievementNotification");
    panel.GetRectTransform().Place({0.5f, 1.0f}, {0, -140}, {900, 200});
    auto& component = panel.GetGameObject().AddComponent<AchievementNotificationComponent>();

    Text& text = Style::MakeLabel(panel.GetTransform(), "", Style::BodySize, Palette::TextDark, true);
    text.GetRectTransform().Place({0.5f, 1.0f}, {0, -55}, {840, 80});
    text.SetAlignment(Text::Alignment::MiddleCenter);
    text.SetBestFit(true, 20);
    component.NotificationTxt = &text;

    RectTransform& rewards = Style::MakeRect(panel.GetTransform(), "Rewards");
    rewards.Place({0.5f, 0.0f}, {0, 55}, {600, 70});
    component.PanelRewardValues = &rewards.GetGameObject();

    // Builds one icon with its number. The picture name also names the object, and valueText
    // refers to the component's own field, so the call fills that pointer while the returned
    // object becomes the container.
    auto badge = [&](const char* picture, float x, Text*& valueText) -> GameObject& {
        RectTransform& box = Style::MakeRect(rewards.GetTransform(), picture);
        box.Place({0.5f, 0.5f}, {x, 0}, {260, 70});
        RectTransform& iconRect = Style::MakeRect(box.GetTransform(), "Icon");
        iconRect.Place({0.0f, 0.5f}, {35, 0}, {64, 64});
        Image& iconImage = iconRect.GetGameObject().AddComponent<Image>();
        iconImage.SetPicture(picture);
        iconImage.SetPreserveAspect(true);
        Text& value = Style::MakeLabel(box.GetTransform(), "0", Style::LabelSize, Palette::TextDark, true);
        value.GetRectTransform().Place({0.0f, 0.5f}, {170, 0}, {180, 70});
        value.SetAlignment(Text::Alignment::MiddleLeft);
        valueText = &value;
        return box.GetGameObject();
    };
    // Positions 280 apart with boxes 260 wide leave a gap of 20 between the badges.
    component.CoinContainer = &badge("coin", -140, component.TxtCoinValue);
    component.XpContainer = &badge("xp", 140, component.TxtXpValue);
    panel.GetGameObject().SetActive(false);
    return component;
}
