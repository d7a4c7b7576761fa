// A small world for the game's tests: one engine, a player actor built the way content
// builds it, frame and fixed-tick stepping, and the error lines the code logged.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/actor/GameActor.h"

namespace Ostrel::HyperCasualGame {

class ActorFixture : public ::testing::Test {
protected:
    // Builds an active object named `name` with a GameActor first, then what `add`
    // puts on it, all in one build so the creation steps run in that order.
    GameActor& MakeActor(const std::function<void(engine::SceneObject&)>& add, const std::string& name = "Player") {
        GameActor* actor = nullptr;
        scene.Build([&] {
            engine::SceneObject& object = scene.CreateObject(name);
            actor = &object.AddComponent<GameActor>();
            add(object);
        });
        return *actor;
    }

    // One frame holding exactly one fixed tick.
    void FixedTick() { engine.Step(engine.Clock().fixedDeltaTime); }
    void FixedTicks(int count) {
        for (int i = 0; i < count; ++i) FixedTick();
    }
    // Frames of `frame` seconds until `seconds` have passed.
    void Advance(float seconds, float frame = 1 / 60.0f) {
        for (float t = 0; t + 1e-6f < seconds; t += frame) engine.Step(frame);
    }

    std::vector<std::string> errors;
    engine::ScopedLogSink logSink{[this](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) errors.emplace_back(text);
    }};
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
};

}  // namespace Ostrel::HyperCasualGame
