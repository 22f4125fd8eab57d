#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// The one seeded random source of the game. The generator, the bounded draw and the shuffle
// are our own code, so a seed deals the same cards with every compiler and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);

    // 64 random bits (xoshiro256**).
    std::uint64_t NextU64();

    // Uniform integer in [0, bound); bound 0 gives 0. Unbiased (rejection on the low product).
    std::uint64_t Below(std::uint64_t bound);

    // Uniform integer in [lo, hi): the engine's Range(min, max) for integers.
    int Range(int lo, int hi);

    // Uniform float in [lo, hi).
    float Range(float lo, float hi);

    // Uniform double in [0, 1).
    double NextDouble();

    // Fisher–Yates: every order equally likely.
    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::size_t j = static_cast<std::size_t>(Below(i));
            using std::swap;
            swap(items[i - 1], items[j]);
        }
    }

    // The process-wide source that every draw of the game goes through (set by --seed).
    static Random& Shared();

private:
    std::uint64_t _state[4] = {};
};
