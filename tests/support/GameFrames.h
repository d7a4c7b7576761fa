// GameFrames: steps an engine in frames of 1/60 game seconds, with no real time between
// them, for what runs on the game clock (tweens, transitions, waits).
#pragma once

#include <functional>

#include "engine/core/Engine.h"

namespace testing_support {

inline constexpr float GameFrame = 1.0f / 60.0f;

// Steps frames for about `seconds`.
inline void StepFor(engine::Engine& engine, float seconds) {
    for (float t = 0.0f; t < seconds - GameFrame / 2; t += GameFrame) engine.Step(GameFrame);
}

// Steps until `done` holds, for at most `limit` seconds; the game seconds that took.
inline float SecondsUntil(engine::Engine& engine, const std::function<bool()>& done, float limit) {
    float elapsed = 0.0f;
    while (!done() && elapsed < limit) {
        engine.Step(GameFrame);
        elapsed += GameFrame;
    }
    return elapsed;
}

}  // namespace testing_support
