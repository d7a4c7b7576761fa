/*
 * Plays one named state at a time and reports its timed events to the components on the same
 * object. Play selects a state by index and rewinds the clock; OnFrame then advances the clock by
 * the frame time scaled by speed and hands each stretch of time it crossed to FireBetween, which
 * passes the events inside it to FireEvent. AddState keeps the events sorted by time, and
 * FireBetween depends on that for firing them in order. Optionally, the child named after the
 * current state is made the only active one under a chosen parent.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/FaultBoundary.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// CurrentState returns a reference to this while nothing plays, so it has to outlive the call.
const std::string NoState;
}  // namespace

void Animator::AddState(AnimationState state) {
    std::sort(state.events.begin(), state.events.end(),
              [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // A state with a known name is replaced in its own slot, so current_ and shown_, which are
    // indices, keep pointing at the right state.
    for (AnimationState& existing : states_) {
        if (existing.name == state.name) {
            existing = std::move(state);
            return;
        }
    }
    states_.push_back(std::move(state));
}

bool Animator::HasState(std::string_view name) const {
    return std::any_of(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.name == name; });
}

void Animator::Play(std::string_view name) {
    // Asking for the state already playing leaves its clock alone, so Play can be called every
    // frame.
    if (current_ >= 0 && states_[static_cast<std::size_t>(current_)].name == name) return;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name != name) continue;
        current_ = static_cast<int>(i);
        time_ = 0.0f;
        // Makes the next OnFrame include time 0; otherwise an event placed at 0 would be missed on
        // the first pass.
        fresh_ = true;
        ShowStateChild();
        return;
    }
    Log::Error("Animator: no state \"" + std::string(name) + "\" on " + GetSceneObject().Name());
}

const std::string& Animator::CurrentState() const {
    return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].name : NoState;
}

void Animator::FireEvent(std::string_view function) {
    // Index loop: an event handler may add components to this object.
    const auto& components = GetSceneObject().Components();
    // The size is read again on each turn, so a component added by a handler receives this event
    // too.
    for (std::size_t i = 0; i < components.size(); ++i)
        if (components[i]->IsAlive())
            InvokeCallback({"OnAnimationEvent", components[i].get()}, [&] { components[i]->OnAnimationEvent(function); });
}

void Animator::FireBetween(const AnimationState& state, float from, float to, bool includeFrom) {
    for (const AnimationEvent& event : state.events) {
        // The start is normally excluded and the end included: with frames 0.0 to 0.1 and 0.1 to
        // 0.2, an event at 0.1 fires in the first only.
        const bool after = includeFrom ? event.time >= from : event.time > from;
        if (after && event.time <= to) FireEvent(event.function);
    }
}

void Animator::ShowStateChild() {
    const Transform* parent = showStateChildrenOf.Get();
    // Runs every frame, but touches the children only when the state or the parent differs from
    // what was last shown.
    if (!parent || current_ < 0 || (shown_ == current_ && shownUnder_ == parent)) return;
    shown_ = current_;
    shownUnder_ = parent;
    const std::string& name = states_[static_cast<std::size_t>(current_)].name;
    for (Transform* child : parent->Children()) child->GetSceneObject().SetActive(child->GetSceneObject().Name() == name);
}

void Animator::OnFrame(float deltaTime) {
    ShowStateChild();
    if (current_ < 0) return;
    // Copied: a handler may Play another state or add states.
    const int playing = current_;
    const AnimationState& state = states_[static_cast<std::size_t>(playing)];
    // A zero length would keep the wrapping loop below from ever ending.
    const float length = std::max(state.length, 1e-4f);
    float from = time_;
    bool includeFrom = std::exchange(fresh_, false);
    float to = time_ + deltaTime * speed;
    if (!state.loop) {
        // The clock stops at the end, so later frames have from equal to to and fire nothing more.
        to = std::min(to, length);
        time_ = to;
        if (to > from || includeFrom) FireBetween(state, from, to, includeFrom);
        return;
    }
    // One pass per wrap, so each event fires once per pass.
    while (to >= length && current_ == playing) {
        // With length 1.0, time 0.9 and a step of 0.3, this fires the events after 0.9 up to 1.0;
        // to becomes 0.2, and the call after the loop fires those from 0 to 0.2.
        FireBetween(states_[static_cast<std::size_t>(playing)], from, length, includeFrom);
        to -= length;
        from = 0.0f;
        includeFrom = true;
    }
    // A handler started another state, and Play has already set its clock; writing time_ here
    // would overwrite that.
    if (current_ != playing) return;
    time_ = to;
    FireBetween(states_[static_cast<std::size_t>(playing)], from, to, includeFrom);
}

}  // namespace engine
