// KivRandom: a seeded generator with a state of its own.
//
// It runs the shared generator's algorithm on its own four-word state, swapping that
// state in and out around every draw, so its draws neither consume nor disturb the
// sequence the rest of the game draws from.
#pragma once

#include <cstdint>

#include "engine/core/Random.h"

namespace Ostrel::HyperCasualGame {

class KivRandom {
public:
    // Seeded from the local clock: 100-ns ticks since 0001-01-01, low 32 bits.
    KivRandom();
    explicit KivRandom(std::int32_t seed);

    void SetSeed(std::int32_t seed);
    // An integer in [min, max), max excluded; min when max <= min.
    int Range(int min, int max);

    std::int32_t Seed() const { return seed; }

private:
    engine::RandomState state{};
    std::int32_t seed = 0;
};

}  // namespace Ostrel::HyperCasualGame
