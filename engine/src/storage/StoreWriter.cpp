/*
 * Collects a store's edits and writes them in batches, one at a time. HandOver merges edits into
 * waiting_ and raises requested_; Run then has WriteWaiting take the whole batch and release the
 * mutex while it writes, so callers can hand over more meanwhile.
 */
#include "StoreWriter.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/SaveFailures.h"

namespace engine {

StoreWriter::StoreWriter(Write write, std::string said) : write_(std::move(write)), said_(std::move(said)) {}

StoreWriter::~StoreWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void StoreWriter::HandOver(StoreEdits&& edits) {
    std::unique_lock lock(mutex_);
    waiting_.Add(std::move(edits));
    // Edits kept from a failed write count too, so even an empty hand-over retries them.
    if (waiting_.Empty()) return;
    requested_ = true;
#ifdef __EMSCRIPTEN__
    WriteWaiting(lock);
#else
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    lock.unlock();
    wake_.notify_one();
#endif
}

std::string StoreWriter::WaitUntilWritten(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // requested_ and busy_ also fall after a failed write, so a failure ends the wait although
    // waiting_ still holds its edits.
    if (!idle_.wait_for(lock, limit, [&] { return !requested_ && !busy_; })) {
        const std::string error = fmt::format("the disk did not finish the write within {} s", limit.count() / 1000);
        Say(error);
        return error;
    }
    return problem_;
}

bool StoreWriter::Unwritten() {
    std::lock_guard lock(mutex_);
    return busy_ || !waiting_.Empty();
}

void StoreWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return requested_ || stopping_; });
        if (stopping_) return;
        WriteWaiting(lock);
    }
}

void StoreWriter::WriteWaiting(std::unique_lock<std::mutex>& lock) {
    requested_ = false;
    busy_ = true;
    StoreEdits batch = std::move(waiting_);
    // A moved-from object need not be empty, and new edits may be added during the write.
    waiting_ = {};
    lock.unlock();
    std::string error;
    const bool written = write_(batch, error);
    lock.lock();
    busy_ = false;
    if (written) {
        problem_.clear();
        // After a success the same failure counts as new and is told again.
        said_.clear();
    } else {
        // Older than what was handed over meanwhile.
        batch.Add(std::move(waiting_));
        waiting_ = std::move(batch);
        problem_ = error;
        Say(error);
    }
    idle_.notify_all();
}

void StoreWriter::Say(const std::string& error) {
    const std::string line = "storage: not saved, " + error;
    if (line == said_) return;
    said_ = line;
    Log::Error(line);
    ReportSaveFailure(line);
}

}  // namespace engine
