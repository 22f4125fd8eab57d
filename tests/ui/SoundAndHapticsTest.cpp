/*
 * Checks which clips and vibrations the game asks for by reading the lists that the fixture
 * records. A test adds the components to scene objects, usually runs a frame so that they start,
 * then calls them or taps a button and compares the record. Both on/off switches live in the
 * preferences, so a test that needs a stored state writes it before it makes the component.
 * Records grow through a test, which is why some steps clear them or look only at the last entry.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/LayoutGroup.h"
#include "progression/AchievementDisplayer.h"
#include "tests/ui/UiFixture.h"
#include "ui/BtnPuchuk.h"
#include "ui/ButtonHaptic.h"
#include "ui/ClickSoundScript.h"
#include "ui/HapticFeedbackController.h"
#include "ui/MainAudioManager.h"
#include "ui/ToggleHapticFeature.h"
#include "ui/ToggleSound.h"

namespace {

using SoundTest = UiTest;

TEST_F(SoundTest, EverySoundPlaysItsClipAtItsVolume) {
    struct Case {
        SoundToPlayEnum sound;
        const char* clip;
        float volume;
    };
    const Case cases[] = {
        {SoundToPlayEnum::button_click, "click", 1.6f},
        {SoundToPlayEnum::coin_collect, "coin_reward", 0.05f},
        {SoundToPlayEnum::blast, "blast", 0.6f},
        {SoundToPlayEnum::card_spread, "spread", 1.0f},
        {SoundToPlayEnum::card_swap, "swap", 0.3f},
        {SoundToPlayEnum::game_completed, "gamecompleted", 0.5f},
        {SoundToPlayEnum::notification, "NotificationClip", 0.5f},
    };
    MainAudioManager& audio = MakeAudio();
    for (const Case& c : cases) {
        audio.PlayAudio(c.sound, true);
        // Stops the test here if nothing was recorded, since back() on an empty list is undefined.
        ASSERT_FALSE(sound->played.empty());
        EXPECT_EQ(sound->played.back().clip, c.clip);
        EXPECT_FLOAT_EQ(sound->played.back().volume, c.volume);
    }
    // The list already holds the sounds from the loop, so silence shows as an unchanged count and
    // not as an empty list.
    const auto before = sound->played.size();
    audio.PlayAudio(SoundToPlayEnum::none, true);
    EXPECT_EQ(sound->played.size(), before);
}

TEST_F(SoundTest, TheAchievementTraysChimeComesFromTheSoundPlayer) {
    MakeAudio();
    Frame();
    ASSERT_TRUE(AchievementDisplayer::PlayNotificationSound);
    sound->busy = true;  // a chime does not wait for the card sounds
    AchievementDisplayer::PlayNotificationSound();
    ASSERT_EQ(sound->played.size(), 1u);
    EXPECT_EQ(sound->played.back().clip, "NotificationClip");
    // The hook is static and would outlast this test, so it is emptied before the sound player
    // goes away.
    AchievementDisplayer::PlayNotificationSound = nullptr;
}

TEST_F(SoundTest, WithoutOverlapASoundWaitsForTheSourceToBeFree) {
    MainAudioManager& audio = MakeAudio();
    audio.PlayAudio(SoundToPlayEnum::card_spread, false);
    sound->busy = true;
    // The flag decides while the source is busy: with false the swap is dropped and the count
    // stays at 1, with true it plays over the first and the count becomes 2.
    audio.PlayAudio(SoundToPlayEnum::card_swap, false);
    EXPECT_EQ(sound->played.size(), 1u);
    audio.PlayAudio(SoundToPlayEnum::card_swap, true);
    EXPECT_EQ(sound->played.size(), 2u);
    sound->busy = false;
    audio.PlayClickSound(false);
    EXPECT_EQ(sound->played.back().clip, "click");
}

TEST_F(SoundTest, StoredSwitchOffSilencesEverythingAndIsReadOnce) {
    // Only a stored 1 is shown to mean on. 2 and -1 read as off just like 0, so the switch is not
    // a plain test for non-zero.
    for (int stored : {0, 2, -1}) {
        Preferences::Current().SetInt(MainAudioManager::KEY_SOUND_ON, stored);
        // Made after the value is stored, because the player reads it only once. Each round also
        // relies on an empty record here, although the round before left one sound.
        MainAudioManager& audio = MakeAudio();
        audio.PlayAudio(SoundToPlayEnum::button_click, true);
        audio.PlayCoinCollectedSound();
        EXPECT_TRUE(sound->played.empty()) << stored;
        EXPECT_FALSE(audio.IsSoundOn());
        // Read once: a later change of the stored value alone does not switch it.
        Preferences::Current().SetInt(MainAudioManager::KEY_SOUND_ON, 1);
        EXPECT_FALSE(audio.IsSoundOn());
        audio.EnableSound(true);
        // The fallback of -5 is neither 0 nor 1, so a key that was never written cannot pass for a
        // stored switch.
        EXPECT_EQ(Preferences::Current().GetInt(MainAudioManager::KEY_SOUND_ON, -5), 1);
        audio.PlayCoinCollectedSound();
        EXPECT_EQ(sound->played.size(), 1u);
        audio.EnableSound(false);
        EXPECT_EQ(Preferences::Current().GetInt(MainAudioManager::KEY_SOUND_ON, -5), 0);
    }
}

TEST_F(SoundTest, CoinArrivalsClinkAtMostOncePerTenthOfASecond) {
    MainAudioManager& audio = MakeAudio();
    Frame();
    audio.PlayCoinCollectedSound();
    Advance(0.05);
    audio.PlayCoinCollectedSound();  // 0.05 s later: swallowed
    EXPECT_EQ(sound->played.size(), 1u);
    // Brings the time since the first clink to 0.05 + 0.1 = 0.15 s, past the tenth of a second.
    Advance(0.1);
    audio.PlayCoinCollectedSound();  // 0.15 s after the first
    EXPECT_EQ(sound->played.size(), 2u);
    EXPECT_EQ(sound->played.back().clip, "coin_reward");
    EXPECT_FLOAT_EQ(sound->played.back().volume, 0.05f);
    // Real time: the game speed does not change the rate.
    Engine::Current().GetClock().SetTimeScale(4);
    Advance(0.05);
    audio.PlayCoinCollectedSound();
    EXPECT_EQ(sound->played.size(), 2u);
}

TEST_F(SoundTest, SoundPlayerSurvivesSceneChanges) {
    // The next scene builds nothing, so it cannot supply a player of its own. The same address
    // afterwards means the first one was carried over.
    app->GetEngine().Scenes().Register("Next", [](SceneManager&) {});
    MainAudioManager& audio = MakeAudio();
    Frame();
    app->GetEngine().Scenes().LoadScene("Next");
    EXPECT_EQ(MainAudioManager::GetInstance(), &audio);
}

using HapticsTest = UiTest;

TEST_F(HapticsTest, VibrationsFollowTheSwitch) {
    auto& haptics = GameObject::Create("Haptics").AddComponent<HapticFeedbackController>();
    Frame();
    EXPECT_TRUE(haptics.IsHapticEffectEnabled());
    haptics.PlayHapticEffectOnButtonClick();
    haptics.PlayCardThrowHaptic();
    haptics.PlayHapticForInvalidCard();
    haptics.PlayHapticForPlayerTurn();
    haptics.PlayRoundOverHapticEffect();
    haptics.PlayGameOverHapticEffect();
    // The entries follow the order of the calls above: click, card throw, invalid card, player
    // turn, round over, game over. The button click is the one that is not a preset.
    EXPECT_EQ(hapticsLog->calls, (std::vector<std::string>{"constant", "LightImpact", "MediumImpact",
                                                           "SoftImpact", "SoftImpact", "MediumImpact"}));
    // Switching off shows in three places: the library's own flag, the stored value, and the calls
    // that follow, which record nothing.
    haptics.EnableHapticEffect(false);
    EXPECT_FALSE(hapticsLog->enabled);
    EXPECT_EQ(Preferences::Current().GetInt(HapticFeedbackController::KEY_HAPTIC_EFFECT, -5), 0);
    hapticsLog->calls.clear();
    haptics.PlayHapticFeedback(HapticPreset::HeavyImpact);
    haptics.PlayHapticEffectOnButtonClick();
    EXPECT_TRUE(hapticsLog->calls.empty());

    haptics.EnableHapticEffect(true);
    // The main switch is on again here, so this flag alone keeps the button click still.
    haptics.enableButtonHaptic = false;
    haptics.PlayHapticEffectOnButtonClick();
    EXPECT_TRUE(hapticsLog->calls.empty());
}

TEST_F(HapticsTest, StoredSwitchReachesTheLibraryAtStart) {
    // Stored before the controller exists, because it takes the value over when it starts in the
    // first frame.
    Preferences::Current().SetInt(HapticFeedbackController::KEY_HAPTIC_EFFECT, 0);
    auto& haptics = GameObject::Create("Haptics").AddComponent<HapticFeedbackController>();
    Frame();
    EXPECT_FALSE(hapticsLog->enabled);
    EXPECT_FALSE(haptics.IsHapticEffectEnabled());
}

TEST_F(HapticsTest, ButtonClickSoundsAndBuzzesOnce) {
    MakeAudio();
    GameObject::Create("Haptics").AddComponent<HapticFeedbackController>();
    Button& plain = Style::MakeButton(Root(), "Plain");
    // 300 wide around -400, this button spans -550 to -250 and the other one 250 to 550, so a tap
    // at either centre hits just one.
    plain.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {-400, 0}, {300, 100});
    plain.GetGameObject().AddComponent<ClickSoundScript>();
    // With a ButtonHaptic beside it the click script leaves the buzz to that one.
    Button& both = Style::MakeButton(Root(), "Both");
    both.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {400, 0}, {300, 100});
    both.GetGameObject().AddComponent<ButtonHaptic>();
    both.GetGameObject().AddComponent<ClickSoundScript>();
    Frame();

    Tap({-400, 0});
    EXPECT_EQ(hapticsLog->calls, std::vector<std::string>{"constant"});
    EXPECT_EQ(sound->played.size(), 1u);
    EXPECT_EQ(sound->played.back().clip, "click");
    // The test adds no such component itself, so it has to come along with the button or its click
    // script.
    EXPECT_NE(plain.GetComponent<BtnPuchuk>(), nullptr);

    // Cleared so that the list shows the second tap alone. The sounds are not cleared, hence 1 + 1
    // = 2 below.
    hapticsLog->calls.clear();
    Advance(1);
    Tap({400, 0});
    EXPECT_EQ(hapticsLog->calls, std::vector<std::string>{"constant"});
    EXPECT_EQ(sound->played.size(), 2u);
}

TEST_F(HapticsTest, TogglesFlipTheSwitchesAndTheirIcons) {
    MainAudioManager& audio = MakeAudio();
    auto& haptics = GameObject::Create("Haptics").AddComponent<HapticFeedbackController>();
    Button& soundButton = Style::MakeButton(Root(), "Sound");
    soundButton.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {-400, 0}, {300, 100});
    auto& soundClick = soundButton.GetGameObject().AddComponent<ClickSoundScript>();
    auto& soundToggle = soundButton.GetGameObject().AddComponent<ToggleSound>();
    soundToggle.IconImage = soundButton.GetComponent<Image>();
    soundToggle.OnIcon = "icon_on";
    soundToggle.OffIcon = "icon_off";
    Button& buzzButton = Style::MakeButton(Root(), "Buzz");
    buzzButton.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {400, 0}, {300, 100});
    auto& buzzClick = buzzButton.GetGameObject().AddComponent<ClickSoundScript>();
    auto& buzzToggle = buzzButton.GetGameObject().AddComponent<ToggleHapticFeature>();
    Frame();
    // In its first frame each toggle changes the click script on its own object: one takes over
    // the click sound, the other the vibration. Without that a tap would be answered twice or at
    // the wrong side of the switch.
    EXPECT_TRUE(soundClick.DontPlayClickSound);
    EXPECT_FALSE(buzzClick.GiveHapticVibration);
    EXPECT_EQ(soundToggle.IconImage->PicturePath(), "icon_on");

    Tap({-400, 0});  // off: the toggle's own click is not heard
    EXPECT_FALSE(audio.IsSoundOn());
    EXPECT_EQ(soundToggle.IconImage->PicturePath(), "icon_off");
    EXPECT_EQ(Preferences::Current().GetInt(MainAudioManager::KEY_SOUND_ON, -5), 0);
    Advance(1);
    Tap({-400, 0});  // on again: now the click sounds
    EXPECT_TRUE(audio.IsSoundOn());
    EXPECT_EQ(sound->played.back().clip, "click");

    hapticsLog->calls.clear();
    Advance(1);
    Tap({400, 0});
    EXPECT_FALSE(haptics.IsHapticEffectEnabled());
    EXPECT_FALSE(buzzToggle.IsOn());
    EXPECT_TRUE(hapticsLog->calls.empty());  // switched off before the light impact
    Advance(1);
    Tap({400, 0});
    // One entry, and not "constant": the click script's vibration is off, so only the toggle's
    // light impact is left, played once the switch is on.
    EXPECT_EQ(hapticsLog->calls, std::vector<std::string>{"LightImpact"});
}

}  // namespace

#include "engine/core/Log.h"
#include "ui/HapticCheckPanel.h"

namespace {

TEST_F(HapticsTest, TryoutPanelPlaysTheChosenPreset) {
    GameObject::Create("Haptics").AddComponent<HapticFeedbackController>();
    RectTransform& panel = Style::MakeRect(Root(), "Tryout");
    panel.Stretch();
    RectTransform& list = Style::MakeRect(panel.GetTransform(), "Presets");
    list.Place({0.5f, 0.5f}, {0, 0}, {300, 900});
    list.GetGameObject().AddComponent<LayoutGroup>(LayoutGroup::Axis::Vertical);
    Button& showHide = Style::MakeButton(Root(), "Haptics?");
    showHide.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {-700, -400}, {300, 100});
    Button& play = Style::MakeButton(panel.GetTransform(), "Play");
    play.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {700, -400}, {300, 100});
    auto& tryout = GameObject::Create("Check").AddComponent<HapticCheckPanel>();
    // The references are set before the first frame, because in that frame the panel hides itself
    // and fills the list with one button per preset.
    tryout.Panel = &panel.GetGameObject();
    tryout.ShowHideButton = &showHide;
    tryout.PlayButton = &play;
    tryout.PresetListParent = &list.GetTransform();
    Frame();
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    ASSERT_EQ(list.GetTransform().ChildCount(), static_cast<int>(AllHapticPresets().size()));
    Tap({-700, -400});
    ASSERT_TRUE(panel.GetGameObject().ActiveSelf());
    Frame();  // the list lays out
    // The preset buttons are found by the preset's name.
    Transform* heavyButton = list.GetTransform().Find("HeavyImpact");
    ASSERT_NE(heavyButton, nullptr);
    // Read after the extra frame, since the list has no final positions until it has been laid out
    // while shown.
    const Rect heavy = heavyButton->GetGameObject().GetComponent<RectTransform>()->ScreenBounds();
    // The bounds are in screen pixels while this Tap expects canvas units, so the centre is
    // converted first.
    Tap(canvas->ScreenToCanvas(heavy.Center()));
    EXPECT_EQ(tryout.CurrentPreset(), HapticPreset::HeavyImpact);
    std::vector<std::string> lines;
    // Subscribed after the preset was chosen, so the lines come from the play tap onwards. The
    // callback writes to lines, which is declared first and so destroyed after sub.
    auto sub = EngineLog::OnLine().Subscribe(
        [&](EngineLog::Level, const std::string& text) { lines.push_back(text); });
    Advance(0.5);
    Tap({700, -400});
    // Two entries, because choosing a preset already plays it once and the play button plays it
    // again.
    EXPECT_EQ(hapticsLog->calls, (std::vector<std::string>{"HeavyImpact", "HeavyImpact"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "hapticType is : HeavyImpact"), lines.end());
}

}  // namespace
