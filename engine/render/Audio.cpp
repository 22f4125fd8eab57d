/*
 * Turns synthesised clips into mixer chunks when Start runs and plays them by name on whichever
 * channel is free. Play stays silent until Start has opened the device, and Stop undoes Start in
 * reverse: channels, chunks, device, then the audio subsystem. The two flags record how far Start
 * got, so Stop releases just what was taken.
 */
#include "engine/render/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SoundSynth.h"

namespace {
// Mixer volume for a clip volume of 1; 1.6 reaches the mixer's maximum.
constexpr float kUnitVolume = MIX_MAX_VOLUME / 1.6f;
}  // namespace

Audio& Audio::Instance() {
    static Audio audio;
    return audio;
}

Audio::~Audio() { Stop(); }

const char* Audio::ClipName(SoundClip clip) {
    switch (clip) {
        case SoundClip::Click: return "click";
        case SoundClip::Swap: return "swap";
        case SoundClip::Spread: return "spread";
        case SoundClip::Blast: return "blast";
        case SoundClip::CoinReward: return "coin_reward";
        case SoundClip::GameCompleted: return "gamecompleted";
        case SoundClip::Notification: return "NotificationClip";
    }
    return "";
}

bool Audio::Start(bool enabled) {
    // A second call while open returns true without making the clips again, even with enabled
    // false.
    if (_open || !enabled) return _open;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        EngineLog::Warning(std::string("No sound: ") + SDL_GetError());
        return false;
    }
    _subsystem = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        EngineLog::Warning(std::string("No sound: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _subsystem = false;
        return false;
    }
    _open = true;
    // Up to sixteen sounds overlap; beyond that Mix_PlayChannel finds no free channel and Play
    // returns -1.
    Mix_AllocateChannels(16);
    for (const std::string& name : SoundSynth::ClipNames()) {
        const std::vector<std::uint8_t> wav = SoundSynth::ToWav(SoundSynth::Make(name));
        SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        // The 1 makes the mixer close rw; the chunk holds its own samples, so wav may die with
        // this iteration.
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;  // converted to the device's format
        if (chunk) _chunks[name] = chunk;
        else EngineLog::Warning("Sound clip " + name + " could not be made: " + Mix_GetError());
    }
    return true;
}

void Audio::Stop() {
    if (_open) {
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : _chunks) Mix_FreeChunk(chunk);
        _chunks.clear();
        Mix_CloseAudio();
        _open = false;
    }
    if (_subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _subsystem = false;
    }
}

int Audio::Play(std::string_view clipName, float volume) {
    if (!_open || !(volume > 0)) return -1;
    auto it = _chunks.find(clipName);
    if (it == _chunks.end()) return -1;
    const int channel = Mix_PlayChannel(-1, it->second, 0);
    // Channels are reused and keep their last volume, so it is set on each play: 1 gives 128 / 1.6
    // = 80, 1.6 gives 128.
    if (channel >= 0)
        Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume * kUnitVolume, 0.0f, float(MIX_MAX_VOLUME)))));
    return channel;
}

int Audio::Play(SoundClip clip, float volume) { return Play(ClipName(clip), volume); }

bool Audio::IsPlaying(int channel) const {
    if (!_open) return false;
    return Mix_Playing(channel) > 0;
}
