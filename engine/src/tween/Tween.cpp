// Tween and Sequence handles: every operation finds its record through the current
// engine's runner and does nothing for a handle that has ended.
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "tween/TweenAccess.h"

namespace engine {

using detail::TweenAccess;
using State = TweenRunner::State;

bool Tween::IsActive() const {
    std::uint32_t slot;
    return TweenAccess::Find(*this, slot) != nullptr;
}

void Tween::Kill() {
    std::uint32_t slot;
    // Ends it where it stands: no end value is applied and the completion action does not run.
    State* s = TweenAccess::Find(*this, slot);
    // A tween inside a sequence is the sequence's to end.
    if (s && s->hot[slot].phase == State::Phase::Running) s->Kill(slot);
}

void Tween::Complete() {
    std::uint32_t slot;
    State* s = TweenAccess::Find(*this, slot);
    // Applies the end value, or those of a sequence's tweens in timeline order, then runs this
    // handle's own completion action. Callbacks placed in a sequence are not called on this path.
    if (s && s->hot[slot].phase == State::Phase::Running) s->Complete(slot);
}

Tween& Tween::SetEase(Ease ease) {
    std::uint32_t slot;
    if (State* s = TweenAccess::Find(*this, slot)) s->hot[slot].ease = ease;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    std::uint32_t slot;
    if (State* s = TweenAccess::Find(*this, slot)) s->cold[slot].onComplete = std::move(action);
    return *this;
}

Tween& Tween::BindTo(const Tracked& object) {
    std::uint32_t slot;
    // A second call replaces the object bound before.
    if (State* s = TweenAccess::Find(*this, slot)) s->Bind(slot, object.LifeToken());
    return *this;
}

Tween& Tween::UseFrameTime() {
    std::uint32_t slot;
    // Read only for tweens the runner advances itself; one inside a sequence follows the
    // sequence's time.
    if (State* s = TweenAccess::Find(*this, slot)) s->hot[slot].flags |= State::FrameTime;
    return *this;
}

float Tween::Duration() const {
    std::uint32_t slot;
    const State* s = TweenAccess::Find(*this, slot);
    return s ? s->hot[slot].duration : 0.0f;
}

// -- Sequence ------------------------------------------------------------------------

namespace {

// The sequence's record while it may still be built, else null (and says why).
State* Building(const Sequence& sequence, std::uint32_t& slot) {
    State* s = TweenAccess::Find(sequence, slot);
    if (!s) return nullptr;
    // Updated is set by the first advance, even one of zero time. A sequence already nested in
    // another is no longer Running and is refused too, since its parent's length was computed from
    // its duration at that moment.
    if (s->hot[slot].kind != State::Kind::Sequence || s->hot[slot].phase != State::Phase::Running ||
        (s->hot[slot].flags & State::Updated)) {
        Log::Error("tween: a sequence can be built only before it starts");
        return nullptr;
    }
    return s;
}

void Place(const Sequence& sequence, float at, const Tween& tween) {
    std::uint32_t slot, child;
    State* s = Building(sequence, slot);
    if (!s) return;
    // The order matters: child is set only when Find succeeds, so the later tests may index with
    // it. An ended tween gives null and fails here, and a sequence cannot contain itself.
    if (TweenAccess::Find(tween, child) != s || child == slot || s->hot[child].phase != State::Phase::Running ||
        (s->hot[child].flags & State::Updated)) {
        Log::Error("tween: only a new tween or sequence that is in no sequence can be put in one");
        return;
    }
    // The runner drops a Child from its running list at the next pass, and from then on only the
    // sequence drives it. activeCount counts Running records alone, so it falls here and Kill does
    // not lower it again.
    s->hot[child].phase = State::Phase::Child;
    s->cold[child].parent = slot;
    --s->activeCount;
    at = std::max(at, 0.0f);
    // Steps with equal times keep the order in which they were added.
    s->AddStep(slot, at, child, {});
    // Grows only when the tween ends later: in a sequence of 1.2 s, 0.5 s placed at 1.0 gives 1.5,
    // while placed at 0.2 it leaves 1.2.
    s->hot[slot].duration = std::max(s->hot[slot].duration, at + s->hot[child].duration);
    s->cold[slot].lastStart = at;
}

void PlaceCallback(const Sequence& sequence, float at, std::function<void()> callback) {
    std::uint32_t slot;
    State* s = Building(sequence, slot);
    if (!s) return;
    at = std::max(at, 0.0f);
    s->AddStep(slot, at, State::None, std::move(callback));
    // A callback placed past the end lengthens the sequence, so that it is reached.
    s->hot[slot].duration = std::max(s->hot[slot].duration, at);
    s->cold[slot].lastStart = at;
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
    Place(*this, Duration(), tween);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    std::uint32_t slot;
    // Starts with whatever was placed last: after appending 1 s and then 0.5 s, lastStart is 1.0,
    // so a joined tween of 2 s runs from 1.0 and the sequence lasts 3.0.
    if (State* s = TweenAccess::Find(*this, slot)) Place(*this, s->cold[slot].lastStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float at, Tween tween) {
    Place(*this, at, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    std::uint32_t slot;
    if (State* s = Building(*this, slot)) {
        // Set before the duration grows, so a Join after this starts with the interval, not after
        // it; an Append starts after it.
        s->cold[slot].lastStart = s->hot[slot].duration;
        s->hot[slot].duration += std::max(seconds, 0.0f);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    PlaceCallback(*this, Duration(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    PlaceCallback(*this, at, std::move(callback));
    return *this;
}

}  // namespace engine
