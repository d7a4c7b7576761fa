// StoreWriter: writes one store's changes on a thread of its own, so that no frame waits
// for the disk. A hand-over joins what still waits, so a burst is written once, as its
// latest state; a write that fails keeps its changes for the next hand-over. Each failure
// is said once (a log line and the player's notice), not again while it repeats. In the
// browser, which runs no threads here, the write happens within the hand-over: its files
// are in memory, and their copy into the browser's storage runs on its own.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/storage/StoreEdits.h"

namespace engine {

class StoreWriter {
public:
    // Writes `edits` whole; false with `error` when they are not kept.
    using Write = std::function<bool(const StoreEdits& edits, std::string& error)>;

    // `said`: a failure already told, not to be said again while it repeats.
    StoreWriter(Write write, std::string said);
    // Lets the write under way end, then stops the thread (what waits is not written).
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Queues `edits` (left empty) after what waits, and wakes the writer, which also
    // tries again what failed before.
    void HandOver(StoreEdits&& edits);
    // Waits until everything handed over is written or has failed, at most `limit`.
    // Empty when it is all written; otherwise what failed.
    std::string WaitUntilWritten(std::chrono::milliseconds limit);
    // Whether something handed over is not written yet (waiting, under way or failed).
    bool Unwritten();

private:
    void Run();
    // Writes what waits; called and returns with `lock` held.
    void WriteWaiting(std::unique_lock<std::mutex>& lock);
    void Say(const std::string& error);

    const Write write_;
    std::mutex mutex_;
    std::condition_variable wake_;  // a hand-over, or the end
    std::condition_variable idle_;  // a write ended
    StoreEdits waiting_;
    bool requested_ = false;  // waiting_ is to be written
    bool busy_ = false;       // a write is under way
    bool stopping_ = false;
    std::string problem_;  // of the latest write; empty when it succeeded
    std::string said_;     // the failure last said
    std::thread thread_;   // started by the first hand-over
};

}  // namespace engine
