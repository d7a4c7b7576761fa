// FramePump: runs engine frames until a condition holds, for work that completes in
// the background (HTTP transfers). The bound only keeps a broken test from hanging.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Engine.h"

namespace testing_support {

// Steps frames of 1/60 s, pausing a millisecond between them, until `done` is true.
// False (and a test failure) when it is still false after `bound`.
inline bool PumpUntil(engine::Engine& engine, const std::function<bool()>& done,
                      std::chrono::seconds bound = std::chrono::seconds(20)) {
    const auto giveUp = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            ADD_FAILURE() << "the awaited condition did not come true";
            return false;
        }
        engine.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Steps `frames` frames, pausing between them so that background work can progress.
inline void PumpFrames(engine::Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) {
        engine.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace testing_support
