// TweenRunner: advancing tweens and sequences, completing, killing and the sweep.
//
// [SECTION] service   [SECTION] making   [SECTION] advancing   [SECTION] ending
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/FaultBoundary.h"
#include "engine/core/StableMath.h"
#include "engine/core/Transform.h"
#include "tween/TweenRunnerState.h"

namespace engine {

namespace {
// Process-wide, so handles of one engine never match tweens of a later one.
std::uint64_t lastSerial = 0;

// The punch's offset from the start, as a fraction of the strength: `vibrato` half
// swings under a linearly decaying envelope; swings to the other side are scaled by
// the elasticity. 0 at both ends.
float PunchWave(float t, int vibrato, float elasticity) {
    if (t >= 1.0f) return 0.0f;
    float swing = stable::Sin(std::numbers::pi_v<float> * static_cast<float>(std::max(vibrato, 1)) * t);
    if (swing < 0.0f) swing *= std::clamp(elasticity, 0.0f, 1.0f);
    return swing * (1.0f - t);
}
}  // namespace

using State = TweenRunner::State;

// [SECTION] service

TweenRunner::TweenRunner(Engine& engine) : EngineService(engine), state_(std::make_unique<State>()) {}
TweenRunner::~TweenRunner() = default;

int TweenRunner::ActiveCount() const { return state_->activeCount; }

void TweenRunner::Reserve(int count) {
    const auto n = static_cast<std::size_t>(std::max(count, 0));
    state_->hot.reserve(n);
    state_->cold.reserve(n);
    state_->freeSlots.reserve(n);
    state_->running.reserve(n);
    state_->dead.reserve(n);
    state_->doomed.reserve(n);
}

void TweenRunner::TweenStage(float gameDeltaTime) {
    State& s = *state_;
    const float frameDeltaTime = GetEngine().Clock().frameDeltaTime;
    // Tweens made during the pass are appended behind `count` and start next frame.
    const std::size_t count = s.running.size();
    std::size_t kept = 0;
    for (std::size_t read = 0; read < count; ++read) {
        const std::uint32_t slot = s.running[read];
        State::Hot& h = s.hot[slot];
        const float deltaTime = (h.flags & State::FrameTime) ? frameDeltaTime : gameDeltaTime;
        // The common cases inline, started and not at their end: a float tween, unguarded,
        // and an unbound scale tween whose transform lives.
        if (h.phase == State::Phase::Running && (h.flags & State::Started) && h.elapsed + deltaTime < h.duration) {
            if (h.kind == State::Kind::FloatRef && !(h.flags & State::Guarded)) {
                h.elapsed += deltaTime;
                const float eased = ease::Evaluate(h.ease, h.elapsed * h.inverseDuration);
                *static_cast<float*>(h.target) = h.from.x + (h.to.x - h.from.x) * eased;
                s.running[kept++] = slot;
                continue;
            }
            if (h.kind == State::Kind::Scale && !(h.flags & State::Bound) && h.targetLife->alive) {
                h.elapsed += deltaTime;
                const float eased = ease::Evaluate(h.ease, h.elapsed * h.inverseDuration);
                static_cast<Transform*>(h.target)->SetLocalScale(h.from + (h.to - h.from) * eased);
                s.running[kept++] = slot;
                continue;
            }
        }
        if (h.phase == State::Phase::Running && s.Advance(slot, deltaTime)) {
            s.running[kept++] = slot;
        } else {
            s.hot[slot].flags &= static_cast<std::uint8_t>(~State::Listed);
        }
    }
    s.running.erase(s.running.begin() + static_cast<std::ptrdiff_t>(kept),
                    s.running.begin() + static_cast<std::ptrdiff_t>(count));
    s.Sweep();
}

void TweenRunner::EndOfFrame() {
    State& s = *state_;
    for (const State::Doomed d : s.doomed)
        if (s.IsActive(d.slot, d.serial)) s.Kill(d.slot);
    s.doomed.clear();
}

// [SECTION] making

std::uint32_t State::Make(Kind kind, void* target, float duration) {
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(hot.size());
        hot.emplace_back();
        cold.emplace_back();
    }
    Hot& h = hot[slot];
    h = Hot{};
    h.duration = std::max(duration, 0.0f);
    h.inverseDuration = h.duration > 0.0f ? 1.0f / h.duration : 0.0f;
    h.target = target;
    h.kind = kind;
    h.ease = kind == Kind::Sequence || kind == Kind::PunchScale ? Ease::Linear : Ease::OutQuad;
    h.phase = Phase::Running;
    h.flags = Listed;
    cold[slot].serial = ++lastSerial;
    running.push_back(slot);
    ++activeCount;
    return slot;
}

void State::GuardTarget(std::uint32_t slot, std::shared_ptr<Life> life) {
    hot[slot].targetLife = life.get();
    hot[slot].flags |= Guarded;
    cold[slot].targetLife = std::move(life);
}

void State::Bind(std::uint32_t slot, std::shared_ptr<Life> life) {
    hot[slot].flags |= Guarded | Bound;
    cold[slot].boundLife = std::move(life);
}

void State::AddStep(std::uint32_t sequence, float at, std::uint32_t tween, std::function<void()> callback) {
    std::vector<Step>& steps = cold[sequence].steps;
    // Kept in timeline order as it is built, so playing never sorts (nor allocates).
    auto place = std::upper_bound(steps.begin(), steps.end(), at, [](float t, const Step& step) { return t < step.at; });
    steps.insert(place, Step{at, tween, false, std::move(callback)});
}

// [SECTION] advancing

void State::Begin(std::uint32_t slot) {
    Hot& h = hot[slot];
    h.flags |= Started;
    if (h.flags & FromGiven) return;
    switch (h.kind) {
    case Kind::FloatRef: h.from.x = *static_cast<float*>(h.target); break;
    case Kind::Vec2Ref: h.from = Vec3(*static_cast<Vec2*>(h.target), 0.0f); break;
    case Kind::Vec3Ref: h.from = *static_cast<Vec3*>(h.target); break;
    case Kind::FloatAccessor:
        h.from.x = 0.0f;
        if (cold[slot].getter) InvokeCallback({"tween getter"}, [&] { h.from.x = cold[slot].getter(); });
        break;
    case Kind::Position: h.from = static_cast<Transform*>(h.target)->Position(); break;
    case Kind::LocalY: h.from.x = static_cast<Transform*>(h.target)->LocalPosition().y; break;
    case Kind::Scale:
    case Kind::PunchScale: h.from = static_cast<Transform*>(h.target)->LocalScale(); break;
    case Kind::Sequence: break;
    }
}

void State::Apply(std::uint32_t slot, float eased) {
    const Hot& h = hot[slot];
    const Vec3 value = h.from + (h.to - h.from) * eased;
    switch (h.kind) {
    case Kind::FloatRef: *static_cast<float*>(h.target) = value.x; break;
    case Kind::Vec2Ref: *static_cast<Vec2*>(h.target) = Vec2(value); break;
    case Kind::Vec3Ref: *static_cast<Vec3*>(h.target) = value; break;
    case Kind::FloatAccessor:
        if (cold[slot].setter) InvokeCallback({"tween setter"}, [&] { cold[slot].setter(value.x); });
        break;
    case Kind::Position: static_cast<Transform*>(h.target)->SetPosition(value); break;
    case Kind::LocalY: {
        auto* transform = static_cast<Transform*>(h.target);
        Vec3 local = transform->LocalPosition();
        local.y = value.x;
        transform->SetLocalPosition(local);
        break;
    }
    case Kind::Scale: static_cast<Transform*>(h.target)->SetLocalScale(value); break;
    case Kind::PunchScale:
        static_cast<Transform*>(h.target)->SetLocalScale(
            h.from + h.to * PunchWave(eased, cold[slot].vibrato, cold[slot].elasticity));
        break;
    case Kind::Sequence: break;
    }
}

bool State::Advance(std::uint32_t slot, float deltaTime) {
    hot[slot].flags |= Updated;
    if ((hot[slot].flags & Guarded) && !TargetsAlive(slot)) {
        // Held, not killed yet: the object's OnDestroyed may still complete it.
        doomed.push_back({slot, cold[slot].serial});
        return true;
    }
    if (hot[slot].kind == Kind::Sequence) return AdvanceSequence(slot, deltaTime);
    if (!(hot[slot].flags & Started)) {
        Begin(slot);  // a getter may make tweens (moving the records) or kill this one
        if (hot[slot].phase != Phase::Running) return false;
    }
    Hot& h = hot[slot];
    h.elapsed += deltaTime;
    if (h.elapsed < h.duration) {
        Apply(slot, ease::Evaluate(h.ease, h.elapsed * h.inverseDuration));
        return hot[slot].phase == Phase::Running;
    }
    Apply(slot, 1.0f);
    if (hot[slot].phase != Phase::Running) return false;  // the setter killed it
    Finish(slot);
    return false;
}

bool State::AdvanceSequence(std::uint32_t slot, float deltaTime) {
    Hot& h = hot[slot];
    h.flags |= Started;
    h.elapsed += deltaTime;
    const bool over = h.elapsed >= h.duration;
    // The end is placed exactly, whatever the easing gives at 1.
    const float position = over ? h.duration : h.duration * ease::Evaluate(h.ease, h.elapsed / h.duration);
    if (!PlaySequenceAt(slot, position)) return false;
    if (!over) return true;
    Finish(slot);
    return false;
}

bool State::PlaySequenceAt(std::uint32_t slot, float position) {
    const std::uint64_t serial = cold[slot].serial;
    // Indexed, not iterated: user code below may make tweens and so move the records.
    for (std::size_t i = 0; i < cold[slot].steps.size(); ++i) {
        Step& step = cold[slot].steps[i];
        const float at = step.at;
        const std::uint32_t child = step.tween;
        if (child == None) {
            if (step.fired || position < at) continue;
            step.fired = true;
            if (!step.callback) continue;
            // Moved out: the callback may kill the sequence, which releases its steps.
            const std::function<void()> callback = std::move(step.callback);
            InvokeCallback({"tween callback"}, callback);
            if (cold[slot].serial != serial) return false;
            continue;
        }
        if (!(hot[child].flags & Started) && position < at) continue;
        if ((hot[child].flags & Guarded) && !TargetsAlive(child)) continue;
        if (!(hot[child].flags & Started)) Begin(child);
        if (cold[slot].serial != serial) return false;
        const float length = hot[child].duration;
        const float local = std::clamp(position - at, 0.0f, length);
        const bool over = local >= length;
        const float progress = over ? 1.0f : ease::Evaluate(hot[child].ease, local / length);
        if (hot[child].kind == Kind::Sequence) {
            if (!PlaySequenceAt(child, length * progress)) return false;
        } else {
            Apply(child, progress);
        }
        if (cold[slot].serial != serial) return false;
        if (over && !(hot[child].flags & Ended)) {
            hot[child].flags |= Ended;
            if (const std::function<void()> action = std::move(cold[child].onComplete)) {
                InvokeCallback({"tween completion"}, action);
                if (cold[slot].serial != serial) return false;
            }
        }
    }
    return true;
}

// [SECTION] ending

void State::JumpToEnd(std::uint32_t slot) {
    const std::uint64_t serial = cold[slot].serial;
    // Only a dead target is skipped: a sequence completed from its bound object's
    // OnDestroyed still ends what lives on.
    if (cold[slot].targetLife && !cold[slot].targetLife->alive) return;
    if (!(hot[slot].flags & Started)) Begin(slot);
    if (hot[slot].kind != Kind::Sequence) {
        Apply(slot, 1.0f);
        return;
    }
    // In timeline order, so the last tween of a target leaves its end value.
    for (std::size_t i = 0; i < cold[slot].steps.size() && cold[slot].serial == serial; ++i)
        if (const std::uint32_t child = cold[slot].steps[i].tween; child != None) JumpToEnd(child);
}

void State::Complete(std::uint32_t slot) {
    const std::uint64_t serial = cold[slot].serial;
    JumpToEnd(slot);
    if (cold[slot].serial == serial) Finish(slot);
}

void State::Finish(std::uint32_t slot) {
    const std::function<void()> action = std::move(cold[slot].onComplete);
    Kill(slot);
    if (action) InvokeCallback({"tween completion"}, action);
}

void State::Kill(std::uint32_t slot) {
    if (cold[slot].serial == 0) return;
    Hot& h = hot[slot];
    if (h.phase == Phase::Running) --activeCount;
    h.phase = Phase::Dead;
    cold[slot].serial = 0;
    dead.push_back(slot);
    for (const Step& step : cold[slot].steps)
        if (step.tween != None) Kill(step.tween);
}

void State::Sweep() {
    std::size_t kept = 0;
    for (const std::uint32_t slot : dead) {
        // Still listed: freed once the running pass has dropped its entry.
        if (hot[slot].flags & Listed) {
            dead[kept++] = slot;
            continue;
        }
        Cold& c = cold[slot];
        c.parent = None;
        c.targetLife.reset();
        c.boundLife.reset();
        c.onComplete = nullptr;
        c.getter = nullptr;
        c.setter = nullptr;
        c.steps.clear();  // keeps its capacity for the next sequence in this slot
        hot[slot].phase = Phase::Free;
        freeSlots.push_back(slot);
    }
    dead.resize(kept);
}

}  // namespace engine
