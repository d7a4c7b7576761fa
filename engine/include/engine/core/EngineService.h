// EngineService: a module of the engine that takes part in the frame.
//
// Engine::Step calls the stages in the documented order; a service overrides the
// ones it needs. Services are created on first use and live as long as the engine.
//
// Within a stage, the engine's own services run in the order of ServiceSlot, whenever
// each was first used; services without a slot (the application's) follow, in the
// order they were created.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class Engine;

// The engine's services, in the order every stage visits them. A service names its
// slot with `static constexpr ServiceSlot Slot`.
enum class ServiceSlot : std::uint8_t {
    Physics,    // 1. the physics step and its contacts, after the components' fixed ticks
    Input,      // 2. pointer and key state of this frame, first
    Ui,         // 2. then the UI events made from it
    Transfers,  // 4. finished HTTP transfers end their operations...
    WallClock,  // 4. ...timers that are due fire...
    WebViews,   // 4. ...web pages report loads and script results...
    Assets,     //    (no stage: the catalogue's loads arrive as main-thread tasks)
    Routines,   // 4. ...and only then routines resume, so all of the above wake them this frame
    Tweens,     // 5. tweens advance; 8. tweens of destroyed objects end
    Cameras,    // 6. virtual cameras, the brain and their post-stage hooks
    Render,     // 7. drawing
    Audio,      // 8. the audio output takes the frame's plays and stops
};
inline constexpr std::size_t ServiceSlotCount = static_cast<std::size_t>(ServiceSlot::Audio) + 1;

class EngineService {
public:
    explicit EngineService(Engine& engine) : engine_(engine) {}
    virtual ~EngineService() = default;
    EngineService(const EngineService&) = delete;
    EngineService& operator=(const EngineService&) = delete;

    virtual void FixedStep(float fixedDeltaTime) {}  // 1. after the components' fixed ticks
    virtual void InputStage() {}                     // 2. pointer and keys, UI events
    virtual void RoutineStage() {}                   // 4. routines, main-thread tasks
    virtual void TweenStage(float deltaTime) {}      // 5. tweens
    virtual void LateStage(float deltaTime) {}       // 6. cameras
    virtual void RenderStage() {}                    // 7. drawing
    virtual void EndOfFrame() {}                     // 8. after destruction was carried out

protected:
    Engine& GetEngine() const { return engine_; }

private:
    Engine& engine_;
};

}  // namespace engine
