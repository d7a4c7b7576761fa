// The inside of RoutineScheduler: slots of routines, their hosts and their waits.
//
// [SECTION] slots and hosts   [SECTION] waits   [SECTION] ending a routine
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

struct RoutineScheduler::State final : LifeWatcher {
    static constexpr std::uint32_t None = UINT32_MAX;
    // Float deltas summed into a double clock fall a hair short of a wait written as a
    // float: 3 x 0.1f is less than 0.3f. A wait this close to due is due.
    static constexpr double DueSlack = 1e-5;

    enum class Phase : std::uint8_t { Free, Running, WaitingSeconds, WaitingPolled, WaitingRoutine, Ready };

    // [SECTION] slots and hosts
    struct Slot {
        Routine::Handle coroutine;
        std::uint64_t serial = 0;  // 0 while free
        Phase phase = Phase::Free;
        bool stopRequested = false;   // stopped while running: dropped at its next wait
        bool ownsAwaited = false;     // the awaited routine was started by this one's co_await
        Routine::SuspendAwaiter::Kind polledKind{};
        const void* polled = nullptr;  // the WaitCondition or AsyncOperationBase
        int waitFrame = 0;             // frame number at which a frame wait began
        RoutineHandle awaited;
        std::uint32_t host = None;
        std::uint32_t prevOnHost = None, nextOnHost = None;
        std::uint32_t firstWaiter = None;  // routines waiting for this one to end
        std::uint32_t nextWaiter = None;   // next in the waiter list of the awaited routine
    };
    // While a host has routines the scheduler watches its life, so that a frame visits
    // only the hosts whose destruction was requested.
    struct Host {
        std::shared_ptr<Life> life;  // empty while the record is free
        const Tracked* owner = nullptr;  // read while `life` lasts, to name a failing routine
        std::uint32_t firstSlot = None;
    };
    // A wait entry names its routine by slot and serial; a stale one is skipped.
    struct Entry {
        std::uint32_t slot;
        std::uint64_t serial;
    };
    struct SecondsEntry {
        double due;
        std::uint64_t order;
        Entry routine;
    };

    explicit State(RoutineScheduler& scheduler) : owner(scheduler) {}

    RoutineScheduler& owner;
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<Host> hosts;
    std::vector<std::uint32_t> freeHosts;
    std::unordered_map<const Life*, std::uint32_t> hostByLife;
    std::vector<std::uint32_t> endedHosts;  // hosts whose life ended since the last stage
    int running = 0;

    // [SECTION] waits
    std::vector<SecondsEntry> secondsHeap;  // min-heap on (due, order)
    std::size_t staleSeconds = 0;           // heap entries of routines that are gone
    std::vector<Entry> polled;              // in the order the waits began
    std::vector<Entry> polling;             // this stage's copy of `polled`
    std::vector<Entry> resumeNow;
    std::vector<Entry> ready;               // awaited routine ended
    std::uint64_t nextOrder = 0;
    bool shuttingDown = false;

    double Now() const { return owner.GetEngine().Clock().time; }
    int FrameNumber() const { return owner.GetEngine().Clock().frameCount; }
    bool IsCurrent(Entry entry, Phase phase) const {
        return entry.slot < slots.size() && slots[entry.slot].serial == entry.serial &&
               slots[entry.slot].phase == phase;
    }
    bool Valid(RoutineHandle handle) const {
        return handle.serial_ != 0 && handle.slot_ < slots.size() && slots[handle.slot_].serial == handle.serial_;
    }
    Entry EntryOf(std::uint32_t slot) const { return {slot, slots[slot].serial}; }
    RoutineHandle HandleOf(std::uint32_t slot) const { return {slot, slots[slot].serial}; }

    std::uint32_t HostFor(const Tracked& host);
    // The scene object or component a routine runs on, while it lives.
    const Tracked* OwnerOf(std::uint32_t slot) const;
    RoutineHandle StartOnHost(std::uint32_t host, Routine::Handle coroutine);
    void Resume(std::uint32_t slot);
    void WaitSeconds(std::uint32_t slot, float seconds);
    void WaitPolled(std::uint32_t slot, Routine::SuspendAwaiter::Kind kind, const void* on);
    void WaitRoutine(std::uint32_t slot, RoutineHandle awaited, bool owns);
    bool StillPolling(const Slot& slot) const;
    void LifeEnded(Life& life) override;
    void ReapEndedHosts();
    void CompactSecondsHeap();

    // [SECTION] ending a routine
    void Stop(RoutineHandle handle);
    // Destroys the routine's frame, wakes its waiters and frees its slot.
    void Finish(std::uint32_t slot);
};

}  // namespace engine
