// Engine: the running game: one scene, the frame clock, the services and the frame.
//
// One frame, in this order (Step):
//   1. input stage: pointer and key state, UI event dispatch; first, so that what the
//      player did reaches this frame's ticks
//   2. fixed ticks: as many 0.02 s steps as the accumulated time holds (capped); each
//      one runs the components' OnFixedTick, then the services' FixedStep (physics). At
//      60 frames a second one frame in six runs none: its input waits for the next tick
//   3. OnFrame of components
//   4. routine stage: main-thread tasks, then routines resume
//   5. tween stage
//   6. late stage: camera brain and post-stage hooks
//   7. render stage (nothing headless)
//   8. end of frame: destruction requested during the frame is carried out
// Within each stage the services run in the order of ServiceSlot, then the application's.
// Every callback into game code runs behind the fault boundary (FaultBoundary.h): a throw
// is logged and counted, and the frame goes on.
// Exactly one engine is current at a time; the system's static entry points reach it
// through Engine::Current(), and the run state they keep lives in its Session.
#pragma once

#include <array>
#include <cassert>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/FaultBoundary.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Session.h"
#include "engine/core/Time.h"
#include "engine/core/TypeSlot.h"

namespace engine {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    Scene& GetScene() { return *scene_; }
    FrameClock& Clock() { return clock_; }
    MainThreadQueue& Tasks() { return tasks_; }
    Session& GetSession() { return session_; }

    // Runs one frame of `frameDeltaTime` seconds: none while the clock is paused, and no
    // game time while it is held (FrameClock).
    void Step(float frameDeltaTime);
    // The next Step lasts `frameDeltaTime` instead of what its host measured: a replay
    // gives each frame the time it had when it was recorded.
    void OverrideNextFrameTime(float frameDeltaTime) { nextFrameTime_ = frameDeltaTime; }
    // Fixed ticks run per frame at most; the rest of a long frame is dropped.
    int maxFixedTicksPerFrame = 5;

    // The service of type S, created on first use with S(Engine&).
    template <class S>
    S& Service();
    template <class S>
    S* FindService() const;

    // Callbacks that threw since the engine was made, each logged once: a run with any
    // has failed, though it went on.
    int FaultCount() const { return faultCount_; }

private:
    friend void ReportCallbackFailure(const CallbackSite& site) noexcept;
    void CountFault() { ++faultCount_; }

    template <class S>
    static constexpr bool HasSlot = requires { S::Slot; };

    // The frame's stages a service can take part in, each visiting only the services that
    // override its hook: the engine's in slot order, then the application's in order of
    // creation (a service's rank).
    enum class Stage : std::uint8_t { Fixed, Input, Routine, Tween, Late, Render, EndOfFrame, Count };
    static constexpr std::size_t StageCount = static_cast<std::size_t>(Stage::Count);
    struct StageMember {
        std::size_t rank;
        EngineService* service;
    };
    template <class S>
    static constexpr std::array<bool, StageCount> StagesOf{
        !std::is_same_v<decltype(&S::FixedStep), decltype(&EngineService::FixedStep)>,
        !std::is_same_v<decltype(&S::InputStage), decltype(&EngineService::InputStage)>,
        !std::is_same_v<decltype(&S::RoutineStage), decltype(&EngineService::RoutineStage)>,
        !std::is_same_v<decltype(&S::TweenStage), decltype(&EngineService::TweenStage)>,
        !std::is_same_v<decltype(&S::LateStage), decltype(&EngineService::LateStage)>,
        !std::is_same_v<decltype(&S::RenderStage), decltype(&EngineService::RenderStage)>,
        !std::is_same_v<decltype(&S::EndOfFrame), decltype(&EngineService::EndOfFrame)>,
    };
    void JoinStages(EngineService& service, std::size_t rank, const std::array<bool, StageCount>& stages);
    // Calls `call` on each member of `stage`. A service made during the pass takes part if
    // its place is still ahead.
    template <class Call>
    void RunStage(Stage stage, Call&& call);

    // First, so it is still there while the scene and the services are torn down.
    Session session_;
    std::unique_ptr<Scene> scene_;
    FrameClock clock_;
    MainThreadQueue tasks_;
    double fixedAccumulator_ = 0.0;
    std::optional<float> nextFrameTime_;
    int faultCount_ = 0;
    std::vector<std::unique_ptr<EngineService>> owned_;  // in order of creation
    std::array<EngineService*, ServiceSlotCount> slots_{};
    std::vector<EngineService*> application_;
    // By ServiceIndex<S>(): a look-up in the frame is an array read, not a search by type.
    std::vector<EngineService*> byIndex_;
    std::array<std::vector<StageMember>, StageCount> stages_;  // each sorted by rank
    template <class S>
    static std::size_t ServiceIndex() {
        return TypeSlot<EngineService>::Of<S>();
    }
};

template <class S>
S& Engine::Service() {
    if (S* found = FindService<S>()) return *found;
    auto owned = std::make_unique<S>(*this);
    S& service = *owned;
    const std::size_t index = ServiceIndex<S>();
    if (index >= byIndex_.size()) byIndex_.resize(index + 1, nullptr);
    byIndex_[index] = &service;
    if constexpr (HasSlot<S>) {
        assert(!slots_[static_cast<std::size_t>(S::Slot)] && "two services claim one slot");
        slots_[static_cast<std::size_t>(S::Slot)] = &service;
        JoinStages(service, static_cast<std::size_t>(S::Slot), StagesOf<S>);
    } else {
        JoinStages(service, ServiceSlotCount + application_.size(), StagesOf<S>);
        application_.push_back(&service);
    }
    owned_.push_back(std::move(owned));
    return service;
}

template <class S>
S* Engine::FindService() const {
    if constexpr (HasSlot<S>) {
        return static_cast<S*>(slots_[static_cast<std::size_t>(S::Slot)]);
    } else {
        const std::size_t index = ServiceIndex<S>();
        return index < byIndex_.size() ? static_cast<S*>(byIndex_[index]) : nullptr;
    }
}

template <class Call>
void Engine::RunStage(Stage stage, Call&& call) {
    // By index: a stage may create services.
    const std::vector<StageMember>& members = stages_[static_cast<std::size_t>(stage)];
    for (std::size_t i = 0; i < members.size(); ++i) {
        EngineService* service = members[i].service;
        call(*service);
        // Services it made that rank before it have moved it further on.
        while (members[i].service != service) ++i;
    }
}

}  // namespace engine
