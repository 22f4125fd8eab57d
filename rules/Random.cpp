/*
 * Turns one seed into a repeatable stream of 64-bit values and shapes them into bounded integers
 * and fractions. All draws advance the same four state words, so one extra or missing draw changes
 * everything dealt after it.
 */
#include "Random.h"

namespace {
__extension__ typedef unsigned __int128 U128;

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// k must be 1 to 63, since a shift by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
    // The call advances seed by reference, so the four words differ and cannot all be zero, a
    // state the generator would never leave.
    for (auto& s : _state) s = SplitMix64(seed);
}

std::uint64_t Random::NextU64() {
    const std::uint64_t result = Rotl(_state[1] * 5, 7) * 9;
    const std::uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 45);
    return result;
}

std::uint64_t Random::Below(std::uint64_t bound) {
    if (bound == 0) return 0;
    // Lemire's multiply-and-reject: exact uniformity without a division on most draws.
    U128 m = static_cast<U128>(NextU64()) * bound;
    auto low = static_cast<std::uint64_t>(m);
    if (low < bound) {
        // This is 2^64 modulo bound: for bound 10 it is 6, so low halves 0 to 5 are redrawn. It is
        // always below bound, which is why the outer test can skip the division.
        const std::uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) {
            m = static_cast<U128>(NextU64()) * bound;
            low = static_cast<std::uint64_t>(m);
        }
    }
    return static_cast<std::uint64_t>(m >> 64);
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened first, because the distance between two ints can overflow an int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<std::int64_t>(Below(span)));
}

// The 53 bits kept fit a double exactly, so the largest result stays below 1.
double Random::NextDouble() { return static_cast<double>(NextU64() >> 11) * 0x1.0p-53; }

float Random::Range(float lo, float hi) {
    if (!(hi > lo)) return lo;
    return lo + static_cast<float>(NextDouble()) * (hi - lo);
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}
