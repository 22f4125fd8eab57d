/*
 * Builds short sound clips by arithmetic alone and packs them as WAV bytes. Make picks a generator
 * by name; the generator sizes its buffer with Samples, fills it with fading sines, filtered noise
 * or both, and runs Normalise last, so the raw levels inside a generator matter only relative to
 * each other. ToWav then turns the floats into a 16-bit file image. Generators that use noise
 * start their own Noise, so a clip does not depend on which clips were made before it.
 */
#include "engine/render/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace SoundSynth {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kRate = static_cast<float>(kSampleRate);

std::size_t Samples(float seconds) { return static_cast<std::size_t>(seconds * kRate); }

// Deterministic noise (xorshift), so every run sounds the same.
struct Noise {
    // Must not be zero: the shifts and xors would then give zero for ever and Next would return -1
    // each time. From a non-zero state they never reach zero.
    std::uint32_t state = 0x9e3779b9u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// A bell-like tone: a few harmonics that fade faster the higher they are.
float Bell(float t, float freq, float decay) {
    // Each pair is a frequency multiple and its weight. The weights add up to 1.58, so the factor
    // 0.6 below keeps a single bell under 0.95.
    const float partials[][2] = {{1.0f, 1.0f}, {2.0f, 0.35f}, {3.0f, 0.15f}, {4.2f, 0.08f}};
    float v = 0;
    for (const auto& p : partials) v += p[1] * std::sin(2 * kPi * freq * p[0] * t) * std::exp(-t * decay * p[0]);
    return v * 0.6f;
}

void Normalise(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    // An empty or silent clip has no peak to scale by; going on would turn silence into NaN.
    if (m <= 0) return;
    for (float& v : s) v *= peak / m;
    // short fades at both ends stop clicks
    const std::size_t fade = std::min<std::size_t>(s.size() / 4, 64);
    // The cap at a quarter of the length keeps the two fades apart, and under four samples none
    // runs. The first gain is 0, so a faded clip starts and ends exactly at zero.
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

// A soft brush of filtered noise: the sound of one card sliding over cloth.
void AddSwish(std::vector<float>& out, std::size_t at, float seconds, float brightness, float gain, Noise& noise) {
    const std::size_t n = Samples(seconds);
    float low = 0, band = 0;
    for (std::size_t i = 0; i < n && at + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        // The power bends the sine so that it peaks a little before a third of the way: a quick
        // rise and a longer tail.
        const float env = std::sin(kPi * std::pow(t, 0.6f)) * (1 - t * 0.3f);
        // state-variable band-pass whose centre sweeps down a little
        const float f = 2 * std::sin(kPi * (brightness * (1.0f - 0.4f * t)) / kRate);
        const float x = noise.Next();
        // The order matters: low takes the band of the previous sample, high takes the new low,
        // and band is updated last. Both carry over from sample to sample, which is what makes
        // this a filter.
        low += f * band;
        const float high = x - low - 0.6f * band;
        band += f * high;
        out[at + i] += band * env * gain;
    }
}

std::vector<float> Click() {
    std::vector<float> s(Samples(0.05f));
    Noise noise;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        s[i] = std::sin(2 * kPi * 1800 * t) * std::exp(-t * 140) * 0.8f + noise.Next() * std::exp(-t * 900) * 0.4f +
               std::sin(2 * kPi * 900 * t) * std::exp(-t * 90) * 0.3f;
    }
    Normalise(s, 0.5f);
    return s;
}

std::vector<float> Swap() {
    std::vector<float> s(Samples(0.16f));
    Noise noise;
    AddSwish(s, 0, 0.14f, 3200, 1.0f, noise);
    // a tiny tap as the card lands
    for (std::size_t i = Samples(0.12f); i < s.size(); ++i) {
        // Time restarts at the tap, so its sine begins at zero and its decay at full strength. It
        // overlaps the last 0.02 s of the swish.
        const float t = static_cast<float>(i - Samples(0.12f)) / kRate;
        s[i] += std::sin(2 * kPi * 520 * t) * std::exp(-t * 160) * 0.25f;
    }
    Normalise(s, 0.5f);
    return s;
}

std::vector<float> Spread() {
    std::vector<float> s(Samples(0.42f));
    Noise noise;
    // Swishes start 45 ms apart and last 70 ms, so neighbours overlap by 25 ms. The last starts at
    // 0.27 s and ends at 0.34 s, inside the clip. Sharing one noise gives each a different grain.
    for (int k = 0; k < 7; ++k)
        AddSwish(s, Samples(0.045f * static_cast<float>(k)), 0.07f, 2600.0f + 300.0f * static_cast<float>(k % 3),
                 1.0f - 0.06f * static_cast<float>(k), noise);
    Normalise(s, 0.5f);
    return s;
}

std::vector<float> Blast() {
    std::vector<float> s(Samples(0.7f));
    Noise noise;
    float low = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        low += (noise.Next() - low) * 0.08f;  // rumbling low-passed noise
        // The phase is 70t - 30t², so the pitch heard is its slope, 70 - 60t: it falls from 70 Hz
        // to 28 Hz at 0.7 s, not to 49.
        const float boom = std::sin(2 * kPi * (70 - 30 * t) * t) * std::exp(-t * 6);
        s[i] = low * std::exp(-t * 5) * 2.5f + boom * 0.8f + noise.Next() * std::exp(-t * 40) * 0.3f;
    }
    Normalise(s, 0.55f);
    return s;
}

std::vector<float> CoinReward() {
    std::vector<float> s(Samples(0.35f));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float v = Bell(t, 1318.5f, 9);  // E6 then B6: the classic bright coin
        // The second bell gets its own clock. Without the test it would sound from the start, and
        // louder than intended, since a negative time makes the decay grow.
        if (t > 0.07f) v += Bell(t - 0.07f, 1975.5f, 8);
        s[i] = v;
    }
    Normalise(s, 0.5f);
    return s;
}

std::vector<float> GameCompleted() {
    // C5 E5 G5 then a held C6 chord: a short winner's fanfare
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    const float starts[] = {0.0f, 0.13f, 0.26f, 0.39f};
    std::vector<float> s(Samples(1.5f));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float v = 0;
        for (int k = 0; k < 4; ++k) {
            if (t < starts[k]) continue;
            const float lt = t - starts[k];
            // The last note fades more slowly so that it can ring through the 1.11 s left after
            // its start.
            const float decay = k == 3 ? 2.2f : 5.0f;
            // brassy: odd and even harmonics with a soft attack
            const float attack = std::min(1.0f, lt / 0.012f);
            // Harmonic h has weight 1/h and fades faster as h rises: the decay is multiplied by
            // 1.0 for the first and 2.2 for the fifth.
            for (int h = 1; h <= 5; ++h)
                v += attack * std::sin(2 * kPi * notes[k] * static_cast<float>(h) * lt) * std::exp(-lt * decay * (0.7f + 0.3f * static_cast<float>(h))) /
                     static_cast<float>(h);
            if (k == 3) {
                v += 0.5f * attack * std::sin(2 * kPi * 659.25f * lt) * std::exp(-lt * 2.4f);
                v += 0.5f * attack * std::sin(2 * kPi * 783.99f * lt) * std::exp(-lt * 2.4f);
            }
        }
        s[i] = v;
    }
    Normalise(s, 0.5f);
    return s;
}

std::vector<float> Notification() {
    std::vector<float> s(Samples(0.6f));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float v = Bell(t, 880.0f, 5);
        if (t > 0.12f) v += Bell(t - 0.12f, 1174.66f, 4.5f);
        s[i] = v;
    }
    Normalise(s, 0.45f);
    return s;
}

// WAV numbers are stored low byte first; shifting gives that order on any machine. 0x1234 becomes
// 34 12.
void PutU16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xff));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
}
// Copies exactly four characters and no terminator, so the tag must have four; hence the trailing
// space in "fmt ".
void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

const std::vector<std::string>& ClipNames() {
    static const std::vector<std::string> names = {"click", "swap", "spread", "blast", "coin_reward", "gamecompleted",
                                                   "NotificationClip"};
    return names;
}

// The match is exact, including case. A new clip needs its name both here and in ClipNames.
std::vector<float> Make(const std::string& name) {
    if (name == "click") return Click();
    if (name == "swap") return Swap();
    if (name == "spread") return Spread();
    if (name == "blast") return Blast();
    if (name == "coin_reward") return CoinReward();
    if (name == "gamecompleted") return GameCompleted();
    if (name == "NotificationClip") return Notification();
    return {};
}

std::vector<std::uint8_t> ToWav(const std::vector<float>& samples) {
    std::vector<std::uint8_t> b;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    // Counts what follows this field: the 44-byte header less its first 8 bytes, plus the samples.
    // A click of 2205 samples has 4410 data bytes, giving 4446.
    PutU32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    PutU32(b, 16);
    PutU16(b, 1);  // PCM
    PutU16(b, 1);  // mono
    PutU32(b, kSampleRate);
    PutU32(b, kSampleRate * 2);
    PutU16(b, 2);
    PutU16(b, 16);
    PutTag(b, "data");
    PutU32(b, dataBytes);
    for (float v : samples) {
        // Clamping comes first because a larger value would not fit in 16 bits. Full scale is
        // 32767 both ways, so -1 becomes -32767.
        const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        PutU16(b, static_cast<std::uint16_t>(s));
    }
    return b;
}

}  // namespace SoundSynth
