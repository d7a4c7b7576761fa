#include "engine/core/Engine.h"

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
    // first; services then go in reverse order of creation; the run state last, while
    // this engine is still current (ending the store flushes it).
    scene_->Clear();
    while (!services_.empty()) services_.pop_back();
    servicesByType_.clear();
    scene_.reset();
    session_.End();
    current = nullptr;
}

Engine& Engine::Current() {
    assert(current && "no engine is running");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::Step(float deltaTime) {
    if (clock_.paused) deltaTime = 0.0f;
    ++clock_.frameCount;
    clock_.deltaTime = deltaTime;
    scene_->RunPendingStarts();

    // 1. fixed ticks
    fixedAccumulator_ += deltaTime;
    const double step = clock_.fixedDeltaTime;
    int ticks = 0;
    // The small slack keeps 1/60 s frames from drifting a tick late through rounding.
    while (fixedAccumulator_ + 1e-9 >= step && ticks < maxFixedTicksPerFrame) {
        fixedAccumulator_ -= step;
        ++ticks;
        scene_->FixedTick(clock_.fixedDeltaTime);
        for (size_t i = 0; i < services_.size(); ++i) services_[i]->FixedStep(clock_.fixedDeltaTime);
    }
    if (ticks == maxFixedTicksPerFrame && fixedAccumulator_ >= step) fixedAccumulator_ = 0.0;

    // 2. input
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->InputStage();
    // 3. components' frames
    scene_->FrameTick(deltaTime);
    // 4. main-thread tasks, then routines
    tasks_.Drain();
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->RoutineStage();
    // 5. tweens
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->TweenStage(deltaTime);
    // 6. cameras
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->LateStage(deltaTime);
    // 7. drawing
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->RenderStage();
    // 8. destruction requested during the frame
    scene_->FlushDestroyed();
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->EndOfFrame();

    clock_.time += deltaTime;
}

}  // namespace engine
