// Tween and Sequence: handles to animations run by the TweenRunner.
//
// A handle is an index plus a process-wide serial: once its tween has finished, been
// completed or killed (or belongs to another engine), every operation on the handle
// does nothing and IsActive() reads false. Handles are cheap values; copy them freely.
//
// Made by the functions of engine/tween/Tweens.h. A tween starts in the first tween
// stage after it was made, from its target's value at that moment, and advances by
// each frame's delta time; its completion action runs once, when it reaches its end or
// is completed, never when it is killed.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

namespace detail {
struct TweenAccess;
}  // namespace detail

class Tween {
public:
    Tween() = default;

    // Neither finished, completed nor killed yet.
    bool IsActive() const;
    // Stops where it stands; the completion action does not run.
    void Kill();
    // Every value jumps to its end at once and the completion action runs; callbacks
    // placed inside a sequence that have not run yet do not run.
    void Complete();

    // Single tweens default to Ease::OutQuad (a punch to Ease::Linear); sequences to
    // Ease::Linear, applied to the sequence's whole timeline.
    Tween& SetEase(Ease ease);
    Tween& OnComplete(std::function<void()> action);
    // Ends with `object`: from its destroy request on the tween no longer advances,
    // and at the end of that frame it is killed (completion not run). Until then it can
    // still be completed, from OnDestroyed say: the completion runs, nothing dead is
    // written. Tweens of a transform are bound to its scene object from the start.
    Tween& BindTo(const Tracked& object);
    // Advances by frame time, so it goes on while game time is held (FrameClock): for
    // the UI over a pause. Inside a sequence, the sequence's own clock counts.
    Tween& UseFrameTime();

    // Length in seconds (a sequence's grows while it is built); 0 for an ended tween.
    float Duration() const;

    explicit operator bool() const { return serial_ != 0; }
    friend bool operator==(const Tween&, const Tween&) = default;

protected:
    friend struct detail::TweenAccess;
    Tween(std::uint32_t slot, std::uint64_t serial) : slot_(slot), serial_(serial) {}

    std::uint32_t slot_ = 0;
    std::uint64_t serial_ = 0;  // 0: none
};

// A timeline of tweens, nested sequences, intervals and callbacks played as one
// animation. Build it in the frame it was made, before it starts or is put in another.
// A tween put in a sequence is driven by it alone (Kill and Complete on its own handle
// do nothing); its completion action runs when the timeline passes its end.
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything added so far.
    Sequence& Append(Tween tween);
    // At the start of the tween, interval or callback added last.
    Sequence& Join(Tween tween);
    // At `at` seconds on the sequence's timeline.
    Sequence& Insert(float at, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

private:
    friend struct detail::TweenAccess;
    using Tween::Tween;
};

}  // namespace engine
