// The services' stages: the engine's own in slot order, then the application's in order of
// creation, and a service made during a stage joins that same pass only if its place is ahead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;
Lines journal;

// Slot services at both ends of the order; the first one makes the last one.
struct LastSlot : EngineService {
    static constexpr ServiceSlot Slot = ServiceSlot::Audio;
    using EngineService::EngineService;
    void InputStage() override { journal.push_back("last slot"); }
};
struct FirstSlot : EngineService {
    static constexpr ServiceSlot Slot = ServiceSlot::Physics;
    using EngineService::EngineService;
    void InputStage() override {
        journal.push_back("first slot");
        GetEngine().Service<LastSlot>();
    }
};
struct SecondApp : EngineService {
    using EngineService::EngineService;
    void InputStage() override { journal.push_back("second app"); }
};
// Takes part in the frame's input stage and the tween stage; in its first input stage it
// makes a slot service (placed before it) and another application service (after it).
struct FirstApp : EngineService {
    using EngineService::EngineService;
    void InputStage() override {
        journal.push_back("first app");
        GetEngine().Service<FirstSlot>();
        GetEngine().Service<SecondApp>();
    }
    void TweenStage(float) override { journal.push_back("first app tweens"); }
};

TEST(EngineStagesTest, AServiceMadeDuringAStageJoinsThatPassOnlyWhenItsPlaceIsAhead) {
    Engine engine;
    engine.Service<FirstApp>();
    journal.clear();
    engine.Step(0.02f);
    // The first slot ranks before the maker: from the next frame. The maker runs once.
    EXPECT_EQ(journal, (Lines{"first app", "second app", "first app tweens"}));

    journal.clear();
    engine.Step(0.02f);
    EXPECT_EQ(journal, (Lines{"first slot", "last slot", "first app", "second app", "first app tweens"}));
}

}  // namespace
}  // namespace engine
