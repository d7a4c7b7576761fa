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

// Frames stepped after `answered` came true until `done` did: 1 when the first frame
// after the answer came in finished the work, 0 when it was done before that was seen.
// Frames run with a millisecond's pause between them. -1 (and a test failure)
// when it is not done within `bound`, or within `frameCap` frames after the answer.
inline int FramesAfterAnswer(engine::Engine& engine, const std::function<bool()>& answered,
                             const std::function<bool()>& done, int frameCap = 10,
                             std::chrono::seconds bound = std::chrono::seconds(20)) {
    const bool answeredOrDone = PumpUntil(
        engine, [&] { return done() || answered(); }, bound);
    if (!answeredOrDone) return -1;
    int frames = 0;
    while (!done()) {
        if (frames == frameCap) {
            ADD_FAILURE() << "not done " << frameCap << " frames after the answer came in";
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine.Step(1.0f / 60.0f);
        ++frames;
    }
    return frames;
}

}  // namespace testing_support
