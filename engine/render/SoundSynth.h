#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The game's sound clips, made from tones and noise at start-up (nothing is loaded from disk).
// Samples are mono floats in -1..1 at kSampleRate; the same input always gives the same clip.
namespace SoundSynth {

inline constexpr int kSampleRate = 44100;

// Clip names: "click", "swap", "spread", "blast", "coin_reward", "gamecompleted", "NotificationClip".
const std::vector<std::string>& ClipNames();
// Empty for an unknown name.
std::vector<float> Make(const std::string& name);

// A 16-bit mono WAV file in memory, for the mixer to load like a file.
std::vector<std::uint8_t> ToWav(const std::vector<float>& samples);

}  // namespace SoundSynth
