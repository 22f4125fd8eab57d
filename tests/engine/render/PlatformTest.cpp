/*
 * Checks the services around the game that need no window: which addresses may be opened, the
 * version text, the clipboard's refusal, and the sounds. Clips are synthesized by name as float
 * samples, packed into a WAV image in memory, and looked up through the audio player's clip names,
 * so the last test ties the player's list to the synthesizer's. The log and the audio player are
 * shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Audio.h"
#include "engine/render/Platform.h"
#include "engine/render/SoundSynth.h"

TEST(Platform, OnlyHttpAndHttpsAddressesMayBeOpened) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"http://example.com", true},
        {"https://example.com/privacy?lang=en#top", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"mailto:someone@example.com", false},
        {"market://details?id=rummy", false},
        {"http://", false},
        {"https:///no-host", false},
        {"http://exa mple.com", false},
        {"http://example.com/\n--flag", false},
        {"  https://example.com", false},
        {"-https://example.com", false},
        {"example.com", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Platform::IsOpenableUrl(c.url), c.allowed) << c.url;
}

TEST(Platform, ARefusedAddressIsLoggedAndNotOpened) {
    std::vector<std::string> lines;
    EngineLog::SetEchoToStderr(false);
    // The callback fills lines by reference, so lines is declared first and outlives the
    // subscription.
    auto sub = EngineLog::OnLine().Subscribe([&](EngineLog::Level, const std::string& text) { lines.push_back(text); });
    EXPECT_FALSE(Platform::OpenUrl("file:///etc/passwd"));
    // Echoing is a process-wide setting; it is restored before the first ASSERT, which could leave
    // the test early.
    EngineLog::SetEchoToStderr(true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("file:///etc/passwd"), std::string::npos);
}

TEST(Platform, VersionAndIdentifier) {
    // regex_match must cover the whole text: 1.2.3 passes, while 1.2 or 1.2.3-beta does not.
    EXPECT_TRUE(std::regex_match(Platform::Version(), std::regex(R"(\d+\.\d+\.\d+)"))) << Platform::Version();
    EXPECT_EQ(Platform::Identifier(), "rummy");
}

TEST(Platform, WithoutAWindowThereIsNoClipboardToFill) {
    EXPECT_FALSE(Platform::SetClipboardText("7H 8H 9H"));
}

TEST(Sound, EveryClipIsShortAudibleAndWithinRange) {
    const auto& names = SoundSynth::ClipNames();
    ASSERT_EQ(names.size(), 7u);
    for (const std::string& name : names) {
        const std::vector<float> clip = SoundSynth::Make(name);
        ASSERT_FALSE(clip.empty()) << name;
        EXPECT_LT(clip.size(), static_cast<std::size_t>(SoundSynth::kSampleRate * 2)) << name << " is too long";
        float peak = 0;
        for (float s : clip) {
            // NaN has to be caught here, because std::max(peak, NaN) keeps the old peak and would
            // hide it.
            ASSERT_TRUE(std::isfinite(s)) << name;
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_GT(peak, 0.2f) << name;
        // A peak of 0.6 multiplied by a volume of 1.6 gives 0.96, still below full scale.
        EXPECT_LE(peak, 0.6f) << name << " leaves no headroom for louder volumes";
        // A clip has to begin and end near zero, since a jump from or to silence is heard as a
        // click.
        EXPECT_LT(std::fabs(clip.front()) + std::fabs(clip.back()), 0.01f) << name << " would click";
        EXPECT_EQ(SoundSynth::Make(name), clip) << name << " differs between runs";
    }
    EXPECT_TRUE(SoundSynth::Make("no such clip").empty());
}

TEST(Sound, WavInMemoryHasAValidHeader) {
    const std::vector<float> samples(1000, 0.25f);
    const std::vector<std::uint8_t> wav = SoundSynth::ToWav(samples);
    // Each float sample becomes two bytes after the 44-byte header, so 1000 samples take 2000
    // bytes.
    ASSERT_EQ(wav.size(), 44u + 2000u);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVE", 4), 0);
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    // Samples are little-endian and signed; 0.25 of full scale is about 8192, and the tolerance of
    // 1 allows for scaling by 32767 or 32768.
    const int firstSample = static_cast<std::int16_t>(wav[44] | (wav[45] << 8));
    EXPECT_NEAR(firstSample, 8192, 1);
}

TEST(Sound, SilentAudioPlaysNothingAndNeverFails) {
    Audio& audio = Audio::Instance();
    EXPECT_FALSE(audio.Start(false));  // headless: the audio subsystem is never touched
    EXPECT_FALSE(audio.Active());
    for (SoundClip clip : {SoundClip::Click, SoundClip::Swap, SoundClip::Spread, SoundClip::Blast,
                           SoundClip::CoinReward, SoundClip::GameCompleted, SoundClip::Notification}) {
        EXPECT_EQ(audio.Play(clip, 1.0f), -1);
        // An unknown name yields an empty clip, so this catches an enum value whose name the
        // synthesizer does not know.
        EXPECT_FALSE(SoundSynth::Make(Audio::ClipName(clip)).empty()) << Audio::ClipName(clip);
    }
    EXPECT_FALSE(audio.IsPlaying());
}
