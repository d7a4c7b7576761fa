#include "engine/core/Engine.h"

#include <algorithm>

#include <cassert>

namespace engine {

namespace {
Engine* current = nullptr;
}  // namespace

Engine::Engine() : scene_(std::make_unique<Scene>()) {
    assert(!current && "only one engine may run at a time");
    current = this;
}

Engine::~Engine() {
    // Components may still reach services while they are destroyed, so the scene goes
    // first; services then go in reverse order of creation, each unlisted before it goes
    // so that the ones still alive never find it; the run state last, while this engine
    // is still current (ending the store flushes it).
    scene_->Clear();
    slots_.fill(nullptr);
    application_.clear();
    for (auto& members : stages_) members.clear();
    while (!owned_.empty()) {
        std::replace(byIndex_.begin(), byIndex_.end(), owned_.back().get(), static_cast<EngineService*>(nullptr));
        owned_.pop_back();
    }
    scene_.reset();
    session_.End();
    current = nullptr;
}

Engine& Engine::Current() {
    assert(current && "no engine is running");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::JoinStages(EngineService& service, std::size_t rank,
                        const std::array<bool, StageCount>& stages) {
    for (std::size_t stage = 0; stage < StageCount; ++stage) {
        if (!stages[stage]) continue;
        std::vector<StageMember>& members = stages_[stage];
        const auto place = std::upper_bound(members.begin(), members.end(), rank,
                                            [](std::size_t r, const StageMember& m) { return r < m.rank; });
        members.insert(place, {rank, &service});
    }
}

void Engine::Step(float frameDeltaTime) {
    if (nextFrameTime_) {
        frameDeltaTime = *nextFrameTime_;
        nextFrameTime_.reset();
    }
    if (clock_.paused) frameDeltaTime = 0.0f;
    const float deltaTime = clock_.gameTimeHeld ? 0.0f : frameDeltaTime;
    ++clock_.frameCount;
    clock_.deltaTime = deltaTime;
    clock_.frameDeltaTime = frameDeltaTime;
    scene_->RunPendingStarts();

    // 1. input
    RunStage(Stage::Input, [](EngineService& s) { s.InputStage(); });
    // 2. fixed ticks
    fixedAccumulator_ += deltaTime;
    const double step = clock_.fixedDeltaTime;
    int ticks = 0;
    // The small slack keeps 1/60 s frames from drifting a tick late through rounding.
    while (fixedAccumulator_ + 1e-9 >= step && ticks < maxFixedTicksPerFrame) {
        fixedAccumulator_ -= step;
        ++ticks;
        scene_->FixedTick(clock_.fixedDeltaTime);
        RunStage(Stage::Fixed, [&](EngineService& s) { s.FixedStep(clock_.fixedDeltaTime); });
    }
    if (ticks == maxFixedTicksPerFrame && fixedAccumulator_ >= step) fixedAccumulator_ = 0.0;

    // 3. components' frames
    scene_->FrameTick(deltaTime);
    // 4. main-thread tasks, then routines
    tasks_.Drain();
    RunStage(Stage::Routine, [](EngineService& s) { s.RoutineStage(); });
    // 5. tweens
    RunStage(Stage::Tween, [&](EngineService& s) { s.TweenStage(deltaTime); });
    // 6. cameras
    RunStage(Stage::Late, [&](EngineService& s) { s.LateStage(deltaTime); });
    // 7. drawing
    RunStage(Stage::Render, [](EngineService& s) { s.RenderStage(); });
    // 8. destruction requested during the frame
    scene_->FlushDestroyed();
    RunStage(Stage::EndOfFrame, [](EngineService& s) { s.EndOfFrame(); });

    clock_.time += deltaTime;
    clock_.frameTime += frameDeltaTime;
}

}  // namespace engine
