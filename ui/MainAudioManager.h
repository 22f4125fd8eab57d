#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "ui/Singleton.h"
#include "ui/SoundOutput.h"
#include "ui/SoundToPlayEnum.h"

// The game's one sound player with its on/off switch ("Key_sound_on", 1 = on). It lives for the
// whole run. Like the one audio source it stands for, a sound asked for without overlap is
// dropped while the previous one still plays.
class MainAudioManager final : public Component, public Singleton<MainAudioManager> {
public:
    static constexpr const char* KEY_SOUND_ON = "Key_sound_on";
    // Coin arrivals come in bursts; one clink per this many seconds is enough.
    static constexpr double CoinSoundInterval = 0.1;

    MainAudioManager();
    ~MainAudioManager() override;

    // Tests hand in a recorder; null goes back to the mixer.
    void SetOutput(std::unique_ptr<ISoundOutput> output);

    void PlayAudio(SoundToPlayEnum sound, bool overlap);
    void PlayClickSound(bool overlap) { PlayAudio(SoundToPlayEnum::button_click, overlap); }
    void PlayCoinCollectedSound();

    // Read once from the preferences, remembered after.
    bool IsSoundOn();
    void EnableSound(bool on);

protected:
    void Start() override;

private:
    std::unique_ptr<ISoundOutput> _output;
    int _lastChannel = -1;
    int _knownSound = -1;  // -1: not read yet
    double _nextCoinSoundTime = 0;
};
