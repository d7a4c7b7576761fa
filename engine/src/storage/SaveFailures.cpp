/*
 * Holds at most one failure line for the whole process: the first one reported stays until it is
 * taken, and later ones are dropped meanwhile. The flag is atomic so that it can be polled without
 * taking the mutex.
 */
#include "engine/storage/SaveFailures.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct Waiting {
    std::mutex mutex;
    std::string line;
    std::atomic<bool> waiting{false};
};

Waiting& State() {
    static Waiting state;
    return state;
}

}  // namespace

void ReportSaveFailure(std::string_view line) {
    Waiting& state = State();
    std::lock_guard lock(state.mutex);
    if (state.waiting.load()) return;
    state.line = line;
    state.waiting.store(true);
}

bool SaveFailureWaiting() { return State().waiting.load(std::memory_order_relaxed); }

std::string TakeSaveFailure() {
    Waiting& state = State();
    std::lock_guard lock(state.mutex);
    state.waiting.store(false);
    return std::exchange(state.line, {});
}

}  // namespace engine
