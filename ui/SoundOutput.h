#pragma once

#include <memory>
#include <string_view>

// Where the sound player sends its clips: the engine's mixer, or a recorder in tests.
class ISoundOutput {
public:
    virtual ~ISoundOutput() = default;
    // Plays a clip once; returns its channel, -1 when nothing plays.
    virtual int Play(std::string_view clip, float volume) = 0;
    virtual bool IsPlaying(int channel) const = 0;
};

// The engine's audio (silent without a device).
class MixerSoundOutput final : public ISoundOutput {
public:
    int Play(std::string_view clip, float volume) override;
    bool IsPlaying(int channel) const override;
};
