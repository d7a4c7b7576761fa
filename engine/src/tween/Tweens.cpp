// The makers of tweens: each takes a record from the current engine's runner.
#include "engine/tween/Tweens.h"

#include "tween/TweenAccess.h"

namespace engine::tween {

namespace {

using detail::TweenAccess;
using State = TweenRunner::State;
using Kind = State::Kind;

// The serial is new for each record made, so a handle to an earlier tween in a reused slot no
// longer matches.
Tween Handle(const State& s, std::uint32_t slot) { return TweenAccess::HandleOf<Tween>(s, slot); }

// A transform is never written after its object is gone.
std::uint32_t MakeOnTransform(State& s, Kind kind, Transform& transform, const Vec3& to, float duration) {
    // Make may move the records as the pool grows, so they are reached by slot afterwards, not
    // through a kept reference.
    const std::uint32_t slot = s.Make(kind, &transform, duration);
    s.hot[slot].to = to;
    // The tween shares the life token, so its alive flag can still be read after the object has
    // gone.
    s.GuardTarget(slot, transform.LifeToken());
    return slot;
}

}  // namespace

// Keeps a bare pointer without a guard: the float must outlive the tween, or the tween be bound to
// the object that owns it. The start value is read at the first advance, not here.
Tween To(float& target, float to, float duration) {
    State& s = TweenAccess::ForMaking();
    const std::uint32_t slot = s.Make(Kind::FloatRef, &target, duration);
    s.hot[slot].to.x = to;
    return Handle(s, slot);
}

Tween FromTo(float& target, float from, float to, float duration) {
    State& s = TweenAccess::ForMaking();
    const std::uint32_t slot = s.Make(Kind::FloatRef, &target, duration);
    s.hot[slot].from.x = from;
    s.hot[slot].to.x = to;
    // Keeps Begin from reading the start out of the target. From 0 to 10, an eased progress of
    // 0.25 writes 2.5.
    s.hot[slot].flags |= State::FromGiven;
    return Handle(s, slot);
}

Tween To(Vec2& target, const Vec2& to, float duration) {
    State& s = TweenAccess::ForMaking();
    const std::uint32_t slot = s.Make(Kind::Vec2Ref, &target, duration);
    // The third component is only padding, dropped again when the value is written.
    s.hot[slot].to = Vec3(to, 0.0f);
    return Handle(s, slot);
}

Tween To(Vec3& target, const Vec3& to, float duration) {
    State& s = TweenAccess::ForMaking();
    const std::uint32_t slot = s.Make(Kind::Vec3Ref, &target, duration);
    s.hot[slot].to = to;
    return Handle(s, slot);
}

// The getter is called once, when the tween starts; without one the start is 0. The setter gets
// each value, and may kill the tween or make others.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    State& s = TweenAccess::ForMaking();
    const std::uint32_t slot = s.Make(Kind::FloatAccessor, nullptr, duration);
    s.hot[slot].to.x = to;
    s.cold[slot].getter = std::move(getter);
    s.cold[slot].setter = std::move(setter);
    return Handle(s, slot);
}

Tween Move(Transform& transform, const Vec3& to, float duration) {
    State& s = TweenAccess::ForMaking();
    return Handle(s, MakeOnTransform(s, Kind::Position, transform, to, duration));
}

Tween MoveLocalY(Transform& transform, float to, float duration) {
    State& s = TweenAccess::ForMaking();
    // The height travels in x, where Apply takes it from; the local x and z are read afresh at
    // each write, so other code may move them meanwhile.
    return Handle(s, MakeOnTransform(s, Kind::LocalY, transform, Vec3(to, 0.0f, 0.0f), duration));
}

Tween Scale(Transform& transform, const Vec3& to, float duration) {
    State& s = TweenAccess::ForMaking();
    return Handle(s, MakeOnTransform(s, Kind::Scale, transform, to, duration));
}

// The strength is an offset from the starting scale, which is restored at the end. From scale 1
// with strength 0.2 and vibrato 1, halfway gives a wave of 1 * 0.5, so a scale of 1.1.
Tween PunchScale(Transform& transform, const Vec3& strength, float duration, int vibrato, float elasticity) {
    State& s = TweenAccess::ForMaking();
    const std::uint32_t slot = MakeOnTransform(s, Kind::PunchScale, transform, strength, duration);
    s.cold[slot].vibrato = vibrato;
    s.cold[slot].elasticity = elasticity;
    return Handle(s, slot);
}

// Starts with no length and grows as steps are placed. Left empty, it is over at its first
// advance, before any division by its duration.
Sequence NewSequence() {
    State& s = TweenAccess::ForMaking();
    return TweenAccess::HandleOf<Sequence>(s, s.Make(Kind::Sequence, nullptr, 0.0f));
}

}  // namespace engine::tween
