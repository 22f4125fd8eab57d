/*
 * Asks the player for a rating and then moves on. BuildPanel assembles the dialogue, hangs a
 * RateScript on its root and fills in the buttons and the close callback; Start subscribes to the
 * buttons, so those fields must be set before it runs. Both clicks end in After, which loads the
 * game scene again when at a table and otherwise closes the panel.
 */
#include "lobby/RateScript.h"

#include "engine/core/GameObject.h"
#include "engine/storage/Preferences.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "lobby/Constant.h"
#include "lobby/LobbyWidgets.h"
#include "progression/ZeltoConstants.h"
#include "progression/ZeltoUtil.h"
#include "services/AppSettings.h"
#include "ui/AnimatedPanel.h"
#include "ui/PanelStyle.h"

GameObject& RateScript::BuildPanel(Transform& parent) {
    PanelStyle::StyledPanel panel =
        PanelStyle::MakePanel(parent, "RatePanel", {900, 520}, "Enjoying the game?");
    panel.panel->CanCloseWithOverlayPanel = true;
    Transform& body = *panel.body;
    LobbyWidgets::Label(body, "\xE2\x98\x85 \xE2\x98\x85 \xE2\x98\x85 \xE2\x98\x85 \xE2\x98\x85", {0.5f, 1},
                        {0, -60}, {800, 90}, 80, Palette::Primary, true);
    Text& ask = LobbyWidgets::Label(body, "A rating helps other players find us.", {0.5f, 1}, {0, -160},
                                    {800, 60}, 38, Palette::TextDark);
    ask.SetWrap(true);
    auto& rate = panel.root->AddComponent<RateScript>();
    rate.RateBtn =
        &LobbyWidgets::ButtonAt(body, "Rate now", {0.5f, 0}, {180, 60}, {320, 100}, Palette::Success);
    rate.RateLaterBtn =
        &LobbyWidgets::ButtonAt(body, "Later", {0.5f, 0}, {-180, 60}, {320, 100}, Palette::Muted);
    AnimatedPanel* animated = panel.panel;
    // The lambda copies the AnimatedPanel pointer because `panel` is a local that is gone by the
    // time a button is clicked.
    rate.ClosePanel = [animated] { animated->ClosedWithButtonClick(); };
    return *panel.root;
}

void RateScript::Start() {
    if (RateBtn) _rate = RateBtn->OnClick().Subscribe([this] { Rate(); });
    if (RateLaterBtn) _later = RateLaterBtn->OnClick().Subscribe([this] { Later(); });
}

void RateScript::Rate() {
    // The click itself counts as having rated: the flag is stored before the store page opens, and
    // no result is awaited.
    Preferences::Current().SetInt(Constant::KEY_ONCE_RATED(), 1);
    LobbyWidgets::OpenLink(AppSettings::Current().storePageUrl, "Store");
    After(true);
}

void RateScript::Later() {
    After(false);
}

void RateScript::After(bool rated) {
    if (ZeltoConstants::CurrentScene == ZeltoConstants::SceneNames::GameScene) {
        ZeltoUtil::LoadGameScene(rated ? GameActionsEnum::none : GameActionsEnum::restart);
        return;
    }
    if (ClosePanel) ClosePanel();
}
