/*
 * Draws three finished dialogues with the headless renderer and checks them by colour at chosen
 * pixels, saving a PNG of each. One application serves all three, so the previous box is switched
 * off before the next record is shown. Sample points are taken from the widgets' own screen
 * bounds, so they follow the layout when it moves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Preferences.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Style.h"
#include "engine/widgets/Text.h"
#include "ui/AnimatedPanel.h"
#include "ui/DialogueBox.h"
#include "ui/MessagePanelsHandler.h"
#include "ui/PanelStyle.h"
#include "ui/ScenePanelsManager.h"

namespace {

// Adds up the differences of red, green and blue and ignores alpha. Being 0.05 off in each channel
// gives 0.15, which already fails the 0.1 and 0.12 limits used below.
float Distance(Color a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// A confirmation over the table drawn headless at 1280x720 through the window's renderer. The
// frame is written as confirmation-dialogue.png in the working folder (the build folder under ctest).
TEST(DialogueShot, AConfirmationOverTheTableLooksFinished) {
    EngineLog::SetEchoToStderr(false);
    Preferences::SetCurrent(nullptr);
    RenderSystem::RegisterBuiltInArt();
    auto backend = std::make_unique<HeadlessBackend>(Vector2Int{1280, 720});
    // The application takes ownership of the backend on the next line, so the plain pointer is
    // fetched first. It stays valid while app lives.
    HeadlessBackend* headless = backend.get();
    Application app(std::move(backend));
    SceneManager& scenes = app.GetEngine().Scenes();

    Camera::CreateMain(Palette::Felt, 6);
    for (int i = 0; i < 5; ++i) {  // a few cards under the backdrop
        GameObject& card = scenes.CreateObject("card");
        // The five cards stand at x = -4, -2, 0, 2 and 4, with pictures 0, 11, 22, 33 and 44.
        card.AddComponent<SpriteRenderer>().SetSprite("Images/cards/0/" + std::to_string(i * 11));
        card.GetTransform().SetPosition({-4.0f + 2.0f * static_cast<float>(i), -3.5f, 0});
    }

    Canvas& canvas = Style::MakeCanvas();
    PanelStyle::MakePanelsManager();
    PanelStyle::MakeMessagePanels(canvas.GetTransform());
    // One frame with no time passing, run after the panels are made and before the first message
    // is shown.
    app.RunFrame(0);

    auto question = std::make_shared<ConfirmativePanelMessage>();
    question->title = "Exit Game";
    question->message = "Leaving now costs 800 coins.\nDo you really want to leave the table?";
    // The picture sends this record to the DialogueBoxWithImage template, the name looked up
    // further down.
    question->image = Resources::Instance().Load("coin_small_heap");
    question->positiveButtonText = "Leave";
    question->negativeButtonText = "Stay";
    ASSERT_TRUE(MessagePanelsHandler::Show(question));
    // Lets the opening finish, since colours sampled halfway through the animation would not match
    // the palette.
    app.Advance(1.0);

    const std::filesystem::path png = std::filesystem::current_path() / "confirmation-dialogue.png";
    ASSERT_TRUE(headless->SaveFrame(png));

    auto* box = scenes.Find("DialogueBoxWithImage")->GetComponent<DialogueBox>();
    // Samples the screen at a widget's centre plus an offset. Screen y counts up while the frame's
    // rows count down, hence the flip: y = 0 reads row 719 and y = 719 reads row 0.
    auto pixel = [&](const Component& widget, Vector2 offset) {
        const Rect r = widget.GetGameObject().GetComponent<RectTransform>()->ScreenBounds();
        const Vector2 at = r.Center() + offset;
        return headless->PixelAt(static_cast<int>(at.x), 720 - 1 - static_cast<int>(at.y));
    };
    // The felt is dimmed by the backdrop, the card is light, the title bar red, the answers green and red.
    const Color corner = headless->PixelAt(5, 5);
    EXPECT_LT(corner.g, Palette::Felt.g * 0.6f);
    // The offsets move each sample away from the text in the middle of the widget, so that the
    // surface is measured and not a letter.
    EXPECT_LT(Distance(pixel(*box->_titleText, Vector2{-300, 30}), Palette::PanelHeader), 0.1f);
    EXPECT_LT(Distance(pixel(*box->_messageText, Vector2{0, -60}), Palette::Panel), 0.1f);
    EXPECT_LT(Distance(pixel(*box->PositiveButton, Vector2{-60, 0}), Palette::Success), 0.12f);
    EXPECT_LT(Distance(pixel(*box->NegativeButton, Vector2{-60, 0}), Palette::Danger), 0.12f);
    EXPECT_EQ(box->_positiveButtonText->GetText(), "Leave");

    // The video offer in its own template, kept beside it as ad-confirmation-dialogue.png.
    box->GetGameObject().SetActive(false);
    auto offer = std::make_shared<AdConfirmativePanelMessage>();
    offer->title = "Get Free Coins";
    offer->message = "Get 200 coins \n Watching video ad";
    // This offer has a picture too, but an ad confirmation keeps its own template either way.
    offer->image = Resources::Instance().Load("coin");
    offer->canCloseWithOverlayPanel = true;
    ASSERT_TRUE(MessagePanelsHandler::Show(offer));
    app.Advance(1.0);
    ASSERT_TRUE(headless->SaveFrame(std::filesystem::current_path() / "ad-confirmation-dialogue.png"));
    auto* ad = scenes.Find("DialogueBoxForAdConfirmation")->GetComponent<DialogueBox>();
    EXPECT_LT(Distance(pixel(*ad->RewardVideoButton, Vector2{-130, 0}), Palette::Secondary), 0.12f);
    EXPECT_LT(headless->PixelAt(5, 5).g, Palette::Felt.g * 0.6f);

    // A message without a picture, with the video offer beside its button: informative-dialogue.png.
    ad->GetGameObject().SetActive(false);
    auto low = std::make_shared<LowCurrencyInformPanelMessage>();
    low->title = "Low Currency";
    low->message = "You lack 350.\n Get 200 coins by watching video ad";
    // Adds the video button beside the neutral one; the comparison of their bounds below needs
    // both.
    low->canWatchRewardAds = true;
    ASSERT_TRUE(MessagePanelsHandler::Show(low));
    app.Advance(1.0);
    ASSERT_TRUE(headless->SaveFrame(std::filesystem::current_path() / "informative-dialogue.png"));
    auto* plain = scenes.Find("DialogueBoxWithOutImage")->GetComponent<DialogueBox>();
    EXPECT_LT(Distance(pixel(*plain->NeutralButton, Vector2{-70, 0}), Palette::Primary), 0.12f);
    // The neutral button's right edge is compared with the video button's left edge, so the check
    // fixes their order as well as the gap.
    const Rect neutral = plain->NeutralButton->GetGameObject().GetComponent<RectTransform>()->ScreenBounds();
    const Rect video =
        plain->RewardVideoButton->GetGameObject().GetComponent<RectTransform>()->ScreenBounds();
    EXPECT_LT(neutral.x + neutral.width, video.x);  // side by side, not overlapping
}

}  // namespace
