/*
 * Takes an exclusive flock on a file named like the store's with ".lock" appended, polling until
 * the patience runs out. The open descriptor is the lock: fd_ is set only on success, and stays
 * open until the destructor.
 */
#include "StoreFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include <fmt/format.h>

namespace engine {

StoreFileLock::StoreFileLock(const std::filesystem::path& file, std::chrono::milliseconds patience,
                             std::string* error) {
    std::filesystem::path lockFile = file;
    lockFile += ".lock";
    // Never through a link: a planted one would make us create or lock a file elsewhere.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (error) *error = fmt::format("cannot open the lock {}: {}", lockFile.string(), std::strerror(errno));
        return;
    }
    const auto giveUpAt = std::chrono::steady_clock::now() + patience;
    for (;;) {
        // Non-blocking, because a blocking flock has no time limit. It is tried before the clock
        // is read, so a patience of 0 still gets one attempt.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        if (std::chrono::steady_clock::now() >= giveUpAt) {
            // An interrupted call leaves EINTR here; the message below tells a timeout by
            // EWOULDBLOCK.
            errno = EWOULDBLOCK;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (error) {
        *error = errno == EWOULDBLOCK
                     ? fmt::format("another instance held {} for more than {} ms", lockFile.string(), patience.count())
                     : fmt::format("cannot lock {}: {}", lockFile.string(), std::strerror(errno));
    }
    ::close(fd);
}

StoreFileLock::~StoreFileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace engine
