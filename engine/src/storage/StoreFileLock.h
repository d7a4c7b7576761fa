// StoreFileLock: one writer of a store's file at a time, across processes. An advisory
// lock on a file beside it ("prefs.json.lock"), which the system releases when its
// holder dies, so a killed instance never keeps the others waiting.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace engine {

class StoreFileLock {
public:
    // Waits up to `patience` for the lock of `file`; Held() says whether it was taken,
    // and `error` (when given) why not.
    StoreFileLock(const std::filesystem::path& file, std::chrono::milliseconds patience, std::string* error = nullptr);
    ~StoreFileLock();
    StoreFileLock(const StoreFileLock&) = delete;
    StoreFileLock& operator=(const StoreFileLock&) = delete;

    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
