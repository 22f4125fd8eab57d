#pragma once

#include <map>
#include <string>
#include <string_view>

struct Mix_Chunk;

// The seven clips of the game.
enum class SoundClip { Click, Swap, Spread, Blast, CoinReward, GameCompleted, Notification };

// Sound through SDL2_mixer with clips synthesised at start-up. Headless runs and machines without
// an audio device stay silent: every call still works and plays nothing.
class Audio {
public:
    static Audio& Instance();
    ~Audio();

    // Opens the device and makes the clips; false (logged once) leaves the game silent.
    // enabled = false never touches the audio subsystem.
    bool Start(bool enabled = true);
    void Stop();
    bool Active() const { return _open; }

    // Plays a clip once. volume 1 is the clip's normal loudness; up to 1.6 is louder still
    // (the click is played that loud). Returns the mixer channel, -1 when nothing plays.
    int Play(std::string_view clipName, float volume = 1);
    int Play(SoundClip clip, float volume = 1);
    // A channel from Play still sounding; -1: any channel.
    bool IsPlaying(int channel = -1) const;

    static const char* ClipName(SoundClip clip);

private:
    Audio() = default;
    bool _open = false;
    bool _subsystem = false;
    std::map<std::string, Mix_Chunk*, std::less<>> _chunks;
};
