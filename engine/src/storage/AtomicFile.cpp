// AtomicFile: exclusive temporary files, fsync, rename, fsync of the directory (POSIX only,
// so the same code runs over a browser's mounted folder).
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

#include "engine/storage/StorageChanges.h"

namespace engine {
namespace {

constexpr std::size_t MaxNameBytes = 255;  // NAME_MAX of the common file systems
constexpr std::string_view UniqueTail = "XXXXXX";

std::string Describe(std::string_view what, const std::filesystem::path& path, int error) {
    return fmt::format("{} {}: {}", what, path.string(), std::strerror(error));
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// A rename is only durable once the directory entry itself reaches the disk.
bool SyncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Creates a new file `file` + `suffix` + six random characters with O_EXCL (mkstemp), which
// never opens an existing file or follows a link. A long name is shortened to fit.
int CreateUnique(const std::filesystem::path& file, std::string_view suffix, std::filesystem::path& made) {
    std::string name = file.filename().string();
    const std::size_t room = MaxNameBytes - std::min(MaxNameBytes, suffix.size() + UniqueTail.size());
    if (name.size() > room) name.resize(room);
    std::string pattern = (file.parent_path() / (name + std::string(suffix) + std::string(UniqueTail))).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return -1;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    made = pattern;
    return fd;
}

// Writes `bytes` into `fd`, syncs them when asked, then closes it; false (errno set) on
// any failure.
bool WriteAndClose(int fd, std::string_view bytes, Durability durability = Durability::Synced) {
    if (!WriteAll(fd, bytes) || (durability == Durability::Synced && ::fsync(fd) != 0)) {
        const int code = errno;
        ::close(fd);
        errno = code;
        return false;
    }
    return ::close(fd) == 0;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error,
                         Durability durability) {
    const auto fail = [&](std::string_view what, const std::filesystem::path& path) {
        const int code = errno;
        if (error) *error = Describe(what, path, code);
        return false;
    };
    const std::filesystem::path directory = file.parent_path();
    std::error_code ignored;
    if (!directory.empty()) std::filesystem::create_directories(directory, ignored);

    std::filesystem::path temporary;
    const int fd = CreateUnique(file, ".tmp-", temporary);
    if (fd < 0) return fail("cannot create a temporary file for", file);
    if (!WriteAndClose(fd, bytes, durability)) {
        // Named after the file, not the temporary one: a failure that repeats reads the same.
        fail("cannot write", file);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        fail("cannot replace", file);
        ::unlink(temporary.c_str());
        return false;
    }
    if (durability == Durability::Synced && !SyncDirectory(directory))
        return fail("cannot sync the directory of", file);
    NotifyStorageChanged();
    return true;
}

bool WriteUniqueFile(const std::filesystem::path& file, std::string_view suffix, std::string_view bytes,
                     std::filesystem::path& made, std::string* error) {
    const int fd = CreateUnique(file, suffix, made);
    if (fd < 0) {
        if (error) *error = Describe("cannot create a file beside", file, errno);
        return false;
    }
    if (!WriteAndClose(fd, bytes)) {
        if (error) *error = Describe("cannot write", made, errno);
        ::unlink(made.c_str());
        return false;
    }
    SyncDirectory(file.parent_path());
    NotifyStorageChanged();
    return true;
}

bool MoveToUniqueName(const std::filesystem::path& file, std::string_view suffix, std::filesystem::path& made,
                      std::string* error) {
    // The placeholder reserves the name; the rename then replaces it.
    const int fd = CreateUnique(file, suffix, made);
    if (fd < 0) {
        if (error) *error = Describe("cannot create a file beside", file, errno);
        return false;
    }
    ::close(fd);
    int renamed = ::rename(file.c_str(), made.c_str());
    if (renamed != 0 && (errno == EISDIR || errno == ENOTDIR || errno == EEXIST)) {
        // A directory cannot replace a file: free the reserved name for it.
        ::unlink(made.c_str());
        renamed = ::rename(file.c_str(), made.c_str());
    }
    if (renamed != 0) {
        if (error) *error = Describe("cannot rename", file, errno);
        ::unlink(made.c_str());
        return false;
    }
    SyncDirectory(file.parent_path());
    NotifyStorageChanged();
    return true;
}

bool ReadWholeFile(const std::filesystem::path& file, std::string& bytes, std::string* error, std::size_t maxBytes) {
    const auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return fail(Describe("cannot open", file, errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0) return fail(Describe("cannot read", file, errno));
    if (!S_ISREG(status.st_mode)) return fail(fmt::format("cannot read {}: it is not a regular file", file.string()));
    const auto tooLarge = [&] {
        return fail(fmt::format("cannot read {}: it is larger than the limit of {} bytes", file.string(), maxBytes));
    };
    if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > maxBytes) return tooLarge();

    std::string content;
    content.resize(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    for (;;) {
        // One byte of room past the limit shows a file that grew while it was read.
        if (filled == content.size()) {
            if (content.size() > maxBytes) return tooLarge();
            content.resize(std::min(maxBytes + 1, std::max<std::size_t>(content.size() * 2, 4096)));
        }
        const ssize_t got = ::read(fd, content.data() + filled, content.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail(Describe("cannot read", file, errno));
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > maxBytes) return tooLarge();
    content.resize(filled);
    bytes = std::move(content);
    return true;
}

}  // namespace engine
