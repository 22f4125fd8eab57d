/*
 * Tests three small display components on the shared panel fixture: a button wrapper with
 * listeners and a locked look, a progress display that drives several widgets at once, and a
 * loading animation. Each test builds the widgets in code, wires them to the component and reads
 * the results back from the widgets.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "tests/ui/PanelFixture.h"
#include "ui/ButtonCanvas.h"
#include "ui/LoadingAnimation.h"
#include "ui/ProgressIndicator.h"

namespace {

using Display = PanelTest;

TEST_F(Display, AButtonCanvasRaisesItsCallbacksAndDimsWhenLocked) {
    Button& button = Style::MakeButton(Root(), "Claim");
    auto& canvasButton = button.GetGameObject().AddComponent<ButtonCanvas>();
    canvasButton.ChangeSpriteForInteractive = true;
    canvasButton.InteractiveONSprite = "coin";
    canvasButton.InteractiveOFFSprite = "xp";
    Frame();
    int a = 0, b = 0;
    // The handle of the first listener is dropped, yet the listener stays: a still rises on the
    // second tap. Only the second handle is kept, for its removal.
    canvasButton.AddListener([&] { ++a; });
    const auto second = canvasButton.AddListener([&] { ++b; });
    EXPECT_EQ(canvasButton.GetText(), "Claim");
    canvasButton.SetButtonText("Collect");
    EXPECT_EQ(Style::ButtonLabel(button)->GetText(), "Collect");

    Tap(button);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    canvasButton.RemoveListener(second);
    Tap(button);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);

    // Locking does three things at once: the group dims to 0.4, the OFF picture appears, and taps
    // no longer reach the listeners.
    canvasButton.SetInteractive(false);
    EXPECT_FLOAT_EQ(canvasButton.GetCanvasGroup()->Alpha(), 0.4f);
    EXPECT_EQ(button.GetGameObject().GetComponent<Image>()->PicturePath(), "xp");
    Tap(button);
    EXPECT_EQ(a, 2);
    canvasButton.SetInteractive(true, true);  // the button only: the group keeps its look
    EXPECT_FLOAT_EQ(canvasButton.GetCanvasGroup()->Alpha(), 0.4f);
    EXPECT_EQ(button.GetGameObject().GetComponent<Image>()->PicturePath(), "coin");
    // The button is interactive again here, so a staying at 2 is due to the removal and not to the
    // lock.
    canvasButton.RemoveAllListeners();
    Tap(button);
    EXPECT_EQ(a, 2);
}

TEST_F(Display, AProgressIndicatorFillsWritesItsNumbersAndFeedsItsSlider) {
    GameObject& object = Style::MakeRect(Root(), "Progress").GetGameObject();
    auto& fill = object.AddComponent<Image>();
    Text& total = Style::MakeLabel(object.GetTransform(), "");
    Text& current = Style::MakeLabel(object.GetTransform(), "");
    Text& percent = Style::MakeLabel(object.GetTransform(), "");
    Slider& slider = Style::MakeSlider(object.GetTransform(), 0, 1, 0);
    auto& progress = object.AddComponent<ProgressIndicator>();
    // The references are set before the first frame. The component itself turns the image into a
    // filled one, which the fill checks depend on.
    progress.ProgressIndicatorImage = &fill;
    progress.TotalValueText = &total;
    progress.CurrentValueText = &current;
    progress.ProgressInPercentText = &percent;
    progress.ProgressSlider = &slider;
    Frame();
    EXPECT_EQ(fill.GetType(), Image::Type::Filled);

    // 50000 of 200000 is 0.25, shown as 25%. The total is shortened to 200K while the current
    // value is written in full, and the slider works in the raw numbers, not in fractions.
    progress.SetProgressValues(200000, 50000);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.25f);
    EXPECT_EQ(percent.GetText(), "25%");
    EXPECT_EQ(total.GetText(), "200K");
    EXPECT_EQ(current.GetText(), "50000");
    EXPECT_FLOAT_EQ(slider.MaxValue(), 200000);
    EXPECT_FLOAT_EQ(slider.Value(), 50000);

    progress.SetProgressValues(10, 30);  // a total below the current is raised to it
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1);
    EXPECT_EQ(total.GetText(), "30");
    // Zero of zero must come out as an empty bar and 0%, not as the result of a division by zero.
    progress.SetProgressValues(0, 0);
    EXPECT_EQ(percent.GetText(), "0%");
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0);
}

TEST_F(Display, TheLoadingAnimationTurnsOrFillsOnRealTimeAndStopsWhenHidden) {
    // Game time stands still for the whole test, so whatever moves below runs on real time.
    GetEngine().GetClock().SetTimeScale(0);
    GameObject& spinner = Style::MakeRect(Root(), "Spinner").GetGameObject();
    spinner.SetActive(false);
    spinner.AddComponent<Image>();
    spinner.AddComponent<LoadingAnimation>();
    spinner.SetActive(true);
    Advance(0.5);
    // A quarter turn in 0.5 s is 180 degrees a second, so the next 2 s add one full turn and end
    // at the same angle.
    EXPECT_NEAR(spinner.GetTransform().LocalEulerAngles().z, -90, 3);
    Advance(2);
    EXPECT_NEAR(spinner.GetTransform().LocalEulerAngles().z, -90, 3);  // round and round
    spinner.SetActive(false);
    const float stopped = spinner.GetTransform().LocalEulerAngles().z;
    Advance(0.5);
    EXPECT_FLOAT_EQ(spinner.GetTransform().LocalEulerAngles().z, stopped);

    GameObject& ring = Style::MakeRect(Root(), "Ring").GetGameObject();
    // Kept hidden until fillOnly is set, so the component is first enabled with its final
    // settings.
    ring.SetActive(false);
    auto& image = ring.AddComponent<Image>();
    auto& fill = ring.AddComponent<LoadingAnimation>();
    fill.fillOnly = true;
    ring.SetActive(true);
    Advance(1.0);
    EXPECT_NEAR(image.FillAmount(), 0.5f, 0.03f);
    GetEngine().GetClock().SetTimeScale(1);
}

}  // namespace
