// Animator: plays named animation states on its object and fires their events.
//
// A state has a length in seconds, may loop, and carries events at times within it. Each
// frame the current state advances by the frame time times `speed`; every event passed
// calls OnAnimationEvent(function) on the components of the object (a looping state fires
// each event once per pass). Drawing reads CurrentState() and StateTime(); a look made of
// one child object per state can leave the switching to `showStateChildrenOf`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

struct AnimationEvent {
    float time = 0.0f;      // seconds from the start of the state
    std::string function;   // the operation asked for
};

struct AnimationState {
    std::string name;
    float length = 1.0f;    // seconds
    bool loop = false;
    std::vector<AnimationEvent> events;
};

class Animator : public Component {
public:
    float speed = 1.0f;
    // When set, of this transform's children only the one named like the current state is
    // active (from the next Play or frame on).
    Ref<Transform> showStateChildrenOf;

    // Declares a state; a second state of the same name replaces the first.
    void AddState(AnimationState state);
    bool HasState(std::string_view name) const;

    // Starts the named state from its beginning; the state already playing goes on.
    // An unknown name logs an error and changes nothing.
    void Play(std::string_view name);

    // The playing state's name ("" before the first Play) and seconds into its pass.
    const std::string& CurrentState() const;
    float StateTime() const { return time_; }

    // Calls OnAnimationEvent(function) on every live component of the object.
    void FireEvent(std::string_view function);

    void OnFrame(float deltaTime) override;

private:
    void FireBetween(const AnimationState& state, float from, float to, bool includeFrom);
    void ShowStateChild();

    std::vector<AnimationState> states_;
    int current_ = -1;
    float time_ = 0.0f;
    bool fresh_ = false;  // events at time 0 of the state have not fired yet
    int shown_ = -1;      // the state whose child was last shown
    const Transform* shownUnder_ = nullptr;
};

}  // namespace engine
