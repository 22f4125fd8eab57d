/*
 * Turns sound requests into clips with volumes and plays them through a replaceable output,
 * provided the stored switch is on. The channel of the latest sound is remembered, and a request
 * without overlap is dropped while that channel plays. Coin sounds are limited by time instead.
 */
#include "ui/MainAudioManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Audio.h"
#include "engine/storage/Preferences.h"
#include "progression/AchievementDisplayer.h"

SoundToPlay SoundFor(SoundToPlayEnum sound) {
    switch (sound) {
        case SoundToPlayEnum::button_click:
            return {"click", 1.6f};
        case SoundToPlayEnum::coin_collect:
            return {"coin_reward", 0.05f};
        case SoundToPlayEnum::blast:
            return {"blast", 0.6f};
        case SoundToPlayEnum::card_spread:
            return {"spread", 1.0f};
        case SoundToPlayEnum::card_swap:
            return {"swap", 0.3f};
        case SoundToPlayEnum::game_completed:
            return {"gamecompleted", 0.5f};
        case SoundToPlayEnum::notification:
            return {"NotificationClip", 0.5f};
        case SoundToPlayEnum::none:
            break;
    }
    // Reached by none and by values outside the enum; PlayAudio drops an empty clip or zero
    // volume.
    return {"", 0.0f};
}

int MixerSoundOutput::Play(std::string_view clip, float volume) {
    return Audio::Instance().Play(clip, volume);
}
bool MixerSoundOutput::IsPlaying(int channel) const {
    // A negative channel means nothing has been played yet, so the mixer is not asked.
    return channel >= 0 && Audio::Instance().IsPlaying(channel);
}

MainAudioManager::MainAudioManager() : _output(std::make_unique<MixerSoundOutput>()) {}
MainAudioManager::~MainAudioManager() = default;

void MainAudioManager::SetOutput(std::unique_ptr<ISoundOutput> output) {
    _output = output ? std::move(output) : std::make_unique<MixerSoundOutput>();
    // Channel numbers belong to the output that gave them, so the old one means nothing to the new
    // output.
    _lastChannel = -1;
}

void MainAudioManager::Start() {
    DontDestroyOnLoad(GetGameObject());
    IsSoundOn();
    // The progression layer cannot reach the sound player; the tray's chime comes through here.
    AchievementDisplayer::PlayNotificationSound = [] {
        // Looks the player up when the chime is due instead of capturing this, so the callback
        // does nothing when there is no instance. Overlap is on so that a sound still playing
        // cannot swallow the chime.
        if (MainAudioManager* audio = MainAudioManager::GetInstance())
            audio->PlayAudio(SoundToPlayEnum::notification, true);
    };
}

bool MainAudioManager::IsSoundOn() {
    if (_knownSound < 0) _knownSound = Preferences::Current().GetInt(KEY_SOUND_ON, 1) == 1 ? 1 : 0;
    return _knownSound == 1;
}

void MainAudioManager::EnableSound(bool on) {
    // Takes effect from the next request; a sound already started is not stopped here.
    _knownSound = on ? 1 : 0;
    Preferences::Current().SetInt(KEY_SOUND_ON, _knownSound);
}

void MainAudioManager::PlayAudio(SoundToPlayEnum sound, bool overlap) {
    if (!IsSoundOn()) return;
    // Only the newest channel is checked: an older overlapping sound still playing does not block
    // this one.
    if (!overlap && _output->IsPlaying(_lastChannel)) return;
    const SoundToPlay clip = SoundFor(sound);
    if (clip.volume <= 0 || !*clip.clip) return;
    _lastChannel = _output->Play(clip.clip, clip.volume);
}

void MainAudioManager::PlayCoinCollectedSound() {
    if (!IsSoundOn()) return;
    // Real time: the clink rate must not follow the game speed.
    const double now = Engine::Current().GetClock().UnscaledTime();
    // Requests inside the interval are dropped, not queued: after a clink at 5.00 s, one at 5.05 s
    // is lost and one at 5.12 s plays.
    if (now < _nextCoinSoundTime) return;
    _nextCoinSoundTime = now + CoinSoundInterval;
    const SoundToPlay clip = SoundFor(SoundToPlayEnum::coin_collect);
    _lastChannel = _output->Play(clip.clip, clip.volume);
}
