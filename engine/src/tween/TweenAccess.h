// TweenAccess: the one door from handles and makers into the current runner's records.
#pragma once

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "tween/TweenRunnerState.h"

namespace engine::detail {

struct TweenAccess {
    using State = TweenRunner::State;

    // The current engine's runner, made on first use.
    static State& ForMaking() { return *Engine::Current().Service<TweenRunner>().state_; }

    // The record of `handle` when it is active on the current engine, else null.
    static State* Find(const Tween& handle, std::uint32_t& slot) {
        if (!handle.serial_ || !Engine::HasCurrent()) return nullptr;
        TweenRunner* runner = Engine::Current().FindService<TweenRunner>();
        if (!runner || !runner->state_->IsActive(handle.slot_, handle.serial_)) return nullptr;
        slot = handle.slot_;
        return runner->state_.get();
    }

    template <class Handle>
    static Handle HandleOf(const State& state, std::uint32_t slot) {
        return Handle(slot, state.cold[slot].serial);
    }
};

}  // namespace engine::detail
