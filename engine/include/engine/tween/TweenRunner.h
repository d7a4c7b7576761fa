// TweenRunner: advances the current engine's tweens in its tween stage.
//
// Tweens live in a pool of reused records, so a steady frame allocates nothing; only
// making a tween whose pool is full, or giving it callbacks too large for the small
// buffer of std::function, allocates. Tweens made during the stage start next frame.
#pragma once

#include <memory>

#include "engine/core/EngineService.h"

namespace engine {

namespace detail {
struct TweenAccess;
}  // namespace detail

class TweenRunner final : public EngineService {
public:
    static constexpr ServiceSlot Slot = ServiceSlot::Tweens;
    explicit TweenRunner(Engine& engine);
    ~TweenRunner() override;

    // Tweens and sequences that run by themselves (those inside a sequence not counted).
    int ActiveCount() const;
    // Makes room for `count` tweens up front.
    void Reserve(int count);

    // Each tween advances by game time, or by frame time if it asked for it.
    void TweenStage(float gameDeltaTime) override;
    // Kills the tweens whose object was destroyed during the frame.
    void EndOfFrame() override;

    struct State;  // the inside, in engine/src/tween

private:
    friend struct detail::TweenAccess;
    std::unique_ptr<State> state_;
};

}  // namespace engine
