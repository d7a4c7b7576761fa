// EngineService: a module of the engine that takes part in the frame.
//
// Engine::Step calls the stages in the documented order; a service overrides the
// ones it needs. Services are created on first use and live as long as the engine.
#pragma once

namespace engine {

class Engine;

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
