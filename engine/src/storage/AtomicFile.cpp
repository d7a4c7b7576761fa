// AtomicFile: temporary file, fsync, rename, fsync of the directory (POSIX).
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/storage/StorageChanges.h"

namespace engine {
namespace {

std::string Describe(std::string_view what, const std::filesystem::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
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

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
    const auto fail = [&](std::string_view what, const std::filesystem::path& path) {
        const int code = errno;
        if (error) *error = Describe(what, path, code);
        return false;
    };
    const std::filesystem::path directory = file.parent_path();
    std::error_code ignored;
    if (!directory.empty()) std::filesystem::create_directories(directory, ignored);

    constexpr std::string_view TemporarySuffix = ".tmp";
    static_assert(TemporarySuffix.size() <= TemporaryNameExtraBytes);
    std::filesystem::path temporary = file;
    temporary += TemporarySuffix;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create", temporary);
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        fail("cannot write", temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        fail("cannot write", temporary);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        fail("cannot replace", file);
        ::unlink(temporary.c_str());
        return false;
    }
    if (!SyncDirectory(directory)) return fail("cannot sync the directory of", file);
    NotifyStorageChanged();
    return true;
}

bool ReadWholeFile(const std::filesystem::path& file, std::string& bytes, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = Describe("cannot open", file, errno);
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        if (error) *error = Describe("cannot read", file, errno);
        return false;
    }
    bytes = std::move(content).str();
    return true;
}

}  // namespace engine
