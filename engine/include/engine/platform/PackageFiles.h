// PackageFiles: the files that ship with the game (assets, settings, the font), read
// through the one call every package can serve.
//
// SDL_RWFromFile does the reading: a plain file on the desktop, the page's data package in
// the browser, and an asset inside the APK on Android (where a relative name is one).
// Nothing else opens a file that came with the game, so no run-time path needs a file
// system, or a folder listing, that a package does not have. Any thread.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Where package files come from: SDL's reader unless another is installed.
class PackageSource {
public:
    virtual ~PackageSource() = default;
    // The whole of `file`; false, with `problem`, when it cannot be read.
    virtual bool Read(const std::filesystem::path& file, std::string& bytes, std::string& problem) = 0;
    virtual bool Exists(const std::filesystem::path& file) = 0;
};

class PackageFiles {
public:
    // The whole of `file`; false (with `problem` when given) when the package has no such
    // file or it cannot be read.
    static bool Read(const std::filesystem::path& file, std::string& bytes, std::string* problem = nullptr);
    static bool Exists(const std::filesystem::path& file);
    // For a thread that is about to end: frees what the reads left on it (SDL keeps a failed
    // open's error text per thread and never frees it itself).
    static void EndThread();

    // Installs `source` (not owned; none restores SDL's) and returns the previous one.
    // Install before the files are first read, not while a worker reads them.
    static PackageSource* Install(PackageSource* source);
};

// Installs a source for its lifetime, then puts the previous one back.
class ScopedPackageSource {
public:
    explicit ScopedPackageSource(PackageSource& source) : previous_(PackageFiles::Install(&source)) {}
    ~ScopedPackageSource() { PackageFiles::Install(previous_); }
    ScopedPackageSource(const ScopedPackageSource&) = delete;
    ScopedPackageSource& operator=(const ScopedPackageSource&) = delete;

private:
    PackageSource* previous_;
};

}  // namespace engine
