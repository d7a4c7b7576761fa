// TempDirectory: a fresh directory for one test, removed with everything in it afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace testing_support {

class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pr-test-XXXXXX").string();
        // mkdtemp replaces the X's inside this buffer, so after success the pattern holds the real
        // directory name. On failure the path stays empty, which the destructor takes as nothing
        // to remove.
        path_ = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
    }
    ~TempDirectory() {
        std::error_code ignored;
        // The error_code overload reports a failed removal through its argument instead of
        // throwing out of a destructor.
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
