// The inside of TweenRunner: a pool of tween records split into the fields every frame
// reads (hot) and the rest (cold), plus the list of tweens that run by themselves.
//
// A record is freed only at the end of a tween stage, never while user code of it may
// be on the stack (a setter or callback that kills its own tween): killing clears the
// serial at once, so handles read ended, and queues the record for the sweep. User code
// may also make tweens, which moves the records: nothing holds a reference across it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

class Transform;

struct TweenRunner::State {
    static constexpr std::uint32_t None = UINT32_MAX;

    enum class Kind : std::uint8_t {
        FloatRef, Vec2Ref, Vec3Ref, FloatAccessor, Position, LocalY, Scale, PunchScale, Sequence
    };
    enum class Phase : std::uint8_t {
        Free,
        Running,  // runs by itself, from the running list
        Child,    // driven by its sequence
        Dead,     // killed, finished or completed; freed in the next sweep
    };
    enum Flag : std::uint8_t {
        Started = 1,      // its start value is taken
        FromGiven = 2,    // the start value was given when it was made
        Guarded = 4,      // a target or bound object whose life is checked
        Listed = 8,       // has an entry in the running list
        Updated = 16,     // has been advanced once: it can no longer join a sequence
        Ended = 32,       // in a sequence: its end was reached and its completion ran
        Bound = 64,       // BindTo: the cold record's bound life is checked too
        FrameTime = 128,  // runs on frame time: goes on while game time is held
    };

    struct Hot {
        float elapsed = 0.0f;
        float duration = 0.0f;
        float inverseDuration = 0.0f;  // 0 for no duration
        Vec3 from{0.0f};
        Vec3 to{0.0f};  // the strength, for a punch
        void* target = nullptr;  // float, Vec2, Vec3 or Transform
        // The cold record's target life, read here so that a frame of an unbound tween
        // touches its hot record only (64 bytes in all).
        const Life* targetLife = nullptr;
        Ease ease = Ease::OutQuad;
        Kind kind = Kind::FloatRef;
        Phase phase = Phase::Free;
        std::uint8_t flags = 0;
    };
    static_assert(sizeof(Hot) <= 64, "the frame's pass reads one cache line per tween");
    struct Step {
        float at = 0.0f;
        std::uint32_t tween = None;  // None: a callback (an empty one for an interval)
        bool fired = false;
        std::function<void()> callback;
    };
    struct Cold {
        std::uint64_t serial = 0;  // 0 while not active
        std::uint32_t parent = None;
        // Kept here, seen from the hot record.
        std::shared_ptr<Life> targetLife;  // the scene object of a transform target
        std::shared_ptr<Life> boundLife;   // BindTo
        std::function<void()> onComplete;
        std::function<float()> getter;
        std::function<void(float)> setter;
        int vibrato = 10;
        float elasticity = 1.0f;
        float lastStart = 0.0f;   // sequence: where Join places the next tween
        std::vector<Step> steps;  // sequence: in timeline order, ties in the order added
    };

    std::vector<Hot> hot;
    std::vector<Cold> cold;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> running;  // in the order made
    std::vector<std::uint32_t> dead;     // waiting for the sweep
    // Tweens whose object has gone, killed at the end of the frame, after the objects'
    // OnDestroyed had their chance to complete them.
    struct Doomed {
        std::uint32_t slot;
        std::uint64_t serial;
    };
    std::vector<Doomed> doomed;
    int activeCount = 0;

    std::uint32_t Make(Kind kind, void* target, float duration);
    bool IsActive(std::uint32_t slot, std::uint64_t serial) const {
        return serial != 0 && slot < cold.size() && cold[slot].serial == serial;
    }
    bool TargetsAlive(std::uint32_t slot) const {
        const Hot& h = hot[slot];
        return (!h.targetLife || h.targetLife->alive) && (!(h.flags & Bound) || cold[slot].boundLife->alive);
    }
    // Guards the tween with the life of the object that owns its target, or binds it.
    void GuardTarget(std::uint32_t slot, std::shared_ptr<Life> life);
    void Bind(std::uint32_t slot, std::shared_ptr<Life> life);

    // Takes the start value from the target (unless given).
    void Begin(std::uint32_t slot);
    // Writes the value at eased progress `eased` (1: the end value exactly).
    void Apply(std::uint32_t slot, float eased);
    // Advances a tween or sequence that runs by itself; false once it is over.
    bool Advance(std::uint32_t slot, float deltaTime);
    bool AdvanceSequence(std::uint32_t slot, float deltaTime);
    // Evaluates every child at `position` on the sequence's timeline, fires the callbacks
    // it has reached and the completion of children it has passed; false when user code
    // ended the sequence.
    bool PlaySequenceAt(std::uint32_t slot, float position);
    // Writes the end values of a tween, or of every tween in a sequence; runs nothing.
    void JumpToEnd(std::uint32_t slot);
    void Complete(std::uint32_t slot);
    // Runs the completion action of an ended tween, after killing it.
    void Finish(std::uint32_t slot);
    void Kill(std::uint32_t slot);
    // Frees the dead records that the running pass no longer lists.
    void Sweep();
    void AddStep(std::uint32_t sequence, float at, std::uint32_t tween, std::function<void()> callback);
};

}  // namespace engine
