// RoutineScheduler: starting, resuming, stopping and ending routines.
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "routine/RoutineSchedulerState.h"

namespace engine {

namespace {
// Process-wide, so handles of one engine never match routines of a later one.
std::uint64_t lastSerial = 0;

// The standard heap functions keep the greatest element in front, so this reversed order brings
// the earliest due time there. On a tie the lower order wins: of two waits due at 2.0 with orders
// 4 and 7, 4 comes out first.
bool LaterFirst(const RoutineScheduler::State::SecondsEntry& a, const RoutineScheduler::State::SecondsEntry& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}
}  // namespace

using State = RoutineScheduler::State;

RoutineScheduler::RoutineScheduler(Engine& engine)
    : EngineService(engine), state_(std::make_unique<State>(*this)) {}

RoutineScheduler::~RoutineScheduler() {
    // A frame's destructors may stop or start routines; nothing wakes or starts now.
    state_->shuttingDown = true;
    // Finish returns early during shutdown, so waiters and nested routines are not handled through
    // each other; this loop reaches each by its own slot.
    for (std::uint32_t i = 0; i < state_->slots.size(); ++i)
        if (state_->slots[i].phase != State::Phase::Free) state_->Finish(i);
}

// The first step runs inside this call. A routine that ends without waiting is already gone when
// its handle comes back, and IsRunning then gives false.
RoutineHandle RoutineScheduler::Start(const Tracked& host, Routine routine) {
    Routine::Handle coroutine = routine.Release();
    if (!coroutine) return {};
    // No slot owns the frame yet, so a refused start has to destroy it here.
    if (!host.IsAlive() || state_->shuttingDown) {
        coroutine.destroy();
        return {};
    }
    return state_->StartOnHost(state_->HostFor(host), coroutine);
}

void RoutineScheduler::Stop(RoutineHandle handle) { state_->Stop(handle); }

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return state_->Valid(handle); }

void RoutineScheduler::StopAll(const Tracked& host) {
    auto found = state_->hostByLife.find(host.LifeToken().get());
    if (found == state_->hostByLife.end()) return;
    // Handles first: a freed routine's destructors may stop or start others on the host.
    std::vector<RoutineHandle> handles;
    for (std::uint32_t slot = state_->hosts[found->second].firstSlot; slot != State::None;
         slot = state_->slots[slot].nextOnHost)
        handles.push_back(state_->HandleOf(slot));
    // Stop checks the serial again, so a routine already ended by an earlier one's destructors is
    // passed over. One that is running is only flagged.
    for (const RoutineHandle handle : handles) state_->Stop(handle);
}

int RoutineScheduler::RunningCount() const { return state_->running; }

void RoutineScheduler::RoutineStage() {
    State& s = *state_;
    // Reaping comes first so that routines of dead hosts lose their slots. Their entries then fail
    // IsCurrent below and their conditions are not asked.
    s.ReapEndedHosts();
    const double now = s.Now();

    // Gather first, resume after: routines that wait again during this stage are
    // looked at from the next one.
    s.resumeNow.clear();
    // A condition may start routines while it is asked. Their waits go into `polled`, not into the
    // list being walked.
    s.polling.swap(s.polled);
    s.polled.clear();
    for (const State::Entry entry : s.polling) {
        if (!s.IsCurrent(entry, State::Phase::WaitingPolled)) continue;
        if (s.StillPolling(s.slots[entry.slot]))
            s.polled.push_back(entry);
        else
            s.resumeNow.push_back(entry);
    }
    s.polling.clear();
    // With the clock at 2.0, a wait due at 2.000005 is taken now, since the limit is 2.00001.
    while (!s.secondsHeap.empty() && s.secondsHeap.front().due <= now + State::DueSlack) {
        std::pop_heap(s.secondsHeap.begin(), s.secondsHeap.end(), LaterFirst);
        // pop_heap only moves the earliest entry to the back, so it is read there and then
        // removed.
        const State::Entry entry = s.secondsHeap.back().routine;
        s.secondsHeap.pop_back();
        if (s.IsCurrent(entry, State::Phase::WaitingSeconds))
            s.resumeNow.push_back(entry);
        else
            --s.staleSeconds;
    }

    for (std::size_t i = 0; i < s.resumeNow.size(); ++i) {
        const State::Entry entry = s.resumeNow[i];
        // An earlier routine in this list may have ended this one, and its slot may even hold a
        // new routine. The serial tells them apart.
        if (s.slots[entry.slot].serial == entry.serial) s.Resume(entry.slot);
    }
    // Routines that end here wake their waiters into the same list, so it grows.
    for (std::size_t i = 0; i < s.ready.size(); ++i) {
        // The entry is copied because Resume may append to `ready` and move its storage.
        const State::Entry entry = s.ready[i];
        if (s.IsCurrent(entry, State::Phase::Ready)) s.Resume(entry.slot);
    }
    s.ready.clear();
}

RoutineHandle StartRoutine(const Tracked& host, Routine routine) {
    return Engine::Current().Service<RoutineScheduler>().Start(host, std::move(routine));
}

// -- State ---------------------------------------------------------------------------

std::uint32_t State::HostFor(const Tracked& host) {
    // The map is keyed by the address of the life. The record shares ownership of it, so that
    // address cannot pass to another life while the key exists.
    const std::shared_ptr<Life>& life = host.LifeToken();
    auto [it, inserted] = hostByLife.try_emplace(life.get(), None);
    if (!inserted) return it->second;
    std::uint32_t index;
    if (!freeHosts.empty()) {
        index = freeHosts.back();
        freeHosts.pop_back();
    } else {
        index = static_cast<std::uint32_t>(hosts.size());
        hosts.emplace_back();
    }
    hosts[index].life = life;
    hosts[index].owner = &host;
    assert(!life->watcher && "a life is watched by one scheduler");
    life->watcher = this;
    // Replaces the None that try_emplace put in as a placeholder.
    it->second = index;
    return index;
}

RoutineHandle State::StartOnHost(std::uint32_t host, Routine::Handle coroutine) {
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    slot = Slot{};
    slot.coroutine = coroutine;
    // Counting up before use keeps 0 for free slots. If slot 3 held serial 1 and now holds 9, the
    // old handle {3, 1} no longer matches.
    slot.serial = ++lastSerial;
    slot.host = host;
    // New routines go to the front of the host's list, so StopAll and ReapEndedHosts end the
    // newest first.
    slot.nextOnHost = hosts[host].firstSlot;
    if (slot.nextOnHost != None) slots[slot.nextOnHost].prevOnHost = index;
    hosts[host].firstSlot = index;
    ++running;

    coroutine.promise().scheduler = &owner;
    coroutine.promise().slot = index;
    // Taken before the first step: if the routine ends in it, Finish resets the slot and its
    // serial would read 0.
    const RoutineHandle handle = HandleOf(index);
    Resume(index);
    return handle;
}

// The index must be of a slot in use, as a free one has no host. Null is returned once the life is
// over, because the owner pointer may then dangle.
const Tracked* State::OwnerOf(std::uint32_t index) const {
    const Host& host = hosts[slots[index].host];
    return host.life && host.life->alive ? host.owner : nullptr;
}

void State::Resume(std::uint32_t index) {
    // The host may have died after this routine was gathered, so it is finished without running
    // another step.
    if (!hosts[slots[index].host].life->alive) {
        Finish(index);
        return;
    }
    // While this phase is set, Stop only raises a flag; destroying a frame in the middle of its
    // own step would be undefined behaviour.
    slots[index].phase = Phase::Running;
    slots[index].coroutine.resume();
    // The step may have started routines, so the slot is looked up again.
    Slot& slot = slots[index];
    if (slot.coroutine.done() || slot.stopRequested || !hosts[slot.host].life->alive) Finish(index);
}

void State::WaitSeconds(std::uint32_t slot, float seconds) {
    // A wait that would be due at once waits for the next frame instead: begun before
    // this frame's routine stage, it would otherwise end in that same stage.
    if (seconds <= DueSlack) {
        WaitPolled(slot, Routine::SuspendAwaiter::Kind::Frame, nullptr);
        return;
    }
    slots[slot].phase = Phase::WaitingSeconds;
    secondsHeap.push_back({Now() + seconds, nextOrder++, EntryOf(slot)});
    std::push_heap(secondsHeap.begin(), secondsHeap.end(), LaterFirst);
}

// `on` is kept as a bare pointer and must last as long as the wait. Frame waits pass null.
void State::WaitPolled(std::uint32_t slot, Routine::SuspendAwaiter::Kind kind, const void* on) {
    slots[slot].phase = Phase::WaitingPolled;
    slots[slot].polledKind = kind;
    slots[slot].polled = on;
    slots[slot].waitFrame = FrameNumber();
    polled.push_back(EntryOf(slot));
}

void State::WaitRoutine(std::uint32_t slot, RoutineHandle awaited, bool owns) {
    Slot& waiter = slots[slot];
    waiter.phase = Phase::WaitingRoutine;
    waiter.awaited = awaited;
    waiter.ownsAwaited = owns;
    // The awaited slot is indexed without a check, so that routine must still be running. Waiters
    // are added in front: if A waits and then B, B is woken first.
    waiter.nextWaiter = slots[awaited.slot_].firstWaiter;
    slots[awaited.slot_].firstWaiter = slot;
}

bool State::StillPolling(const Slot& slot) const {
    using Kind = Routine::SuspendAwaiter::Kind;
    switch (slot.polledKind) {
    case Kind::Condition: return static_cast<const WaitCondition*>(slot.polled)->KeepWaiting();
    case Kind::Async: return !static_cast<const AsyncOperationBase*>(slot.polled)->IsDone();
    // A wait begun in frame 10 holds through that frame's stage and ends in the stage of frame 11.
    case Kind::Frame: return FrameNumber() <= slot.waitFrame;
    case Kind::Seconds: break;
    }
    return false;
}

// Only notes the host, since one of its routines may be in the middle of a step. ReapEndedHosts or
// Resume does the ending.
void State::LifeEnded(Life& life) {
    const auto found = hostByLife.find(&life);
    if (found != hostByLife.end()) endedHosts.push_back(found->second);
}

void State::ReapEndedHosts() {
    // Ending routines may end more hosts: the list grows while it is read. A record freed
    // (or reused by a live host) since its life ended is passed over.
    for (std::size_t i = 0; i < endedHosts.size(); ++i) {
        const std::uint32_t h = endedHosts[i];
        // Each Finish moves firstSlot on, and the last one empties `life`, which ends the loop.
        while (hosts[h].life && !hosts[h].life->alive) {
            assert(hosts[h].firstSlot != None && "a host record outlived its routines");
            Finish(hosts[h].firstSlot);
        }
    }
    endedHosts.clear();
}

void State::CompactSecondsHeap() {
    std::erase_if(secondsHeap, [&](const SecondsEntry& e) { return !IsCurrent(e.routine, Phase::WaitingSeconds); });
    // Erasing breaks the heap order, so it is rebuilt. Due times and orders are kept, and so is
    // the order of waking.
    std::make_heap(secondsHeap.begin(), secondsHeap.end(), LaterFirst);
    staleSeconds = 0;
}

void State::Stop(RoutineHandle handle) {
    if (!Valid(handle)) return;
    Slot& slot = slots[handle.slot_];
    if (slot.phase == Phase::Running)
        slot.stopRequested = true;
    else
        Finish(handle.slot_);
}

void State::Finish(std::uint32_t index) {
    Slot& slot = slots[index];
    assert(slot.phase != Phase::Running || slot.coroutine.done() || slot.stopRequested ||
           !hosts[slot.host].life->alive);
    Routine::Handle coroutine = slot.coroutine;
    const std::uint32_t firstWaiter = slot.firstWaiter;
    const RoutineHandle nested = slot.phase == Phase::WaitingRoutine && slot.ownsAwaited ? slot.awaited : RoutineHandle{};
    if (slot.phase == Phase::WaitingSeconds) ++staleSeconds;
    if (slot.phase == Phase::WaitingRoutine && Valid(slot.awaited)) {
        // Leave the waiter list of the routine it waited on.
        for (std::uint32_t* link = &slots[slot.awaited.slot_].firstWaiter; *link != None;
             link = &slots[*link].nextWaiter) {
            // `link` points at the field holding the index, either firstWaiter or some nextWaiter,
            // so the head needs no special case. In the list 5, 2, 8, ending 2 makes 5 point to 8.
            if (*link == index) {
                *link = slot.nextWaiter;
                break;
            }
        }
    }

    // Unlink from the host; the host record goes with its last routine.
    Host& host = hosts[slot.host];
    if (slot.prevOnHost != None)
        slots[slot.prevOnHost].nextOnHost = slot.nextOnHost;
    else
        host.firstSlot = slot.nextOnHost;
    if (slot.nextOnHost != None) slots[slot.nextOnHost].prevOnHost = slot.prevOnHost;
    if (host.firstSlot == None) {
        // The map entry must go before `life` is reset, because its key is read from it.
        hostByLife.erase(host.life.get());
        host.life->watcher = nullptr;
        host.life.reset();
        host.owner = nullptr;
        freeHosts.push_back(slot.host);
    }

    // The serial drops to 0 here, which makes the remaining handles and wait entries of this
    // routine stale.
    slot = Slot{};
    freeSlots.push_back(index);
    --running;

    // The slot is free before the frame goes: its destructors may reach the scheduler.
    coroutine.destroy();
    if (shuttingDown) return;
    for (std::uint32_t w = firstWaiter; w != None;) {
        const std::uint32_t next = slots[w].nextWaiter;
        // Waiters are only marked and queued here; the loop over `ready` in RoutineStage resumes
        // them.
        slots[w].phase = Phase::Ready;
        slots[w].nextWaiter = None;
        slots[w].awaited = {};
        ready.push_back(EntryOf(w));
        w = next;
    }
    // A routine started by the ended one's co_await does not outlive it.
    if (nested) Stop(nested);
    // Small heaps are left alone. 1025 stale entries among 2000 trigger a rebuild, but among 3000
    // they do not.
    if (staleSeconds > 1024 && staleSeconds * 2 > secondsHeap.size()) CompactSecondsHeap();
}

}  // namespace engine
