// PackageFiles: SDL_RWFromFile, or the installed source.
#include "engine/platform/PackageFiles.h"

#include <SDL_rwops.h>
#include <SDL_thread.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>

#include <fmt/format.h>

namespace engine {
namespace {

// A plain file's stream may still be a folder, a FIFO or a device, which would fail, block
// or never end; an APK's assets are files.
bool IsFile(SDL_RWops* stream) {
#ifdef HAVE_STDIO_H
    if (stream->type == SDL_RWOPS_STDFILE) {
        struct stat status {};
        return ::fstat(::fileno(stream->hidden.stdio.fp), &status) == 0 && S_ISREG(status.st_mode);
    }
#endif
    return SDL_RWsize(stream) >= 0;
}

class SdlPackageSource final : public PackageSource {
public:
    bool Read(const std::filesystem::path& file, std::string& bytes, std::string& problem) override {
        SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
        if (!stream) {
            problem = fmt::format("cannot open {}: {}", file.string(), SDL_GetError());
            return false;
        }
        bool read = IsFile(stream);
        if (!read) {
            problem = fmt::format("cannot read {}: it is not a regular file", file.string());
        } else {
            bytes.resize(static_cast<std::size_t>(SDL_RWsize(stream)));
            read = bytes.empty() || SDL_RWread(stream, bytes.data(), bytes.size(), 1) == 1;
            if (!read) problem = fmt::format("cannot read {}: {}", file.string(), SDL_GetError());
        }
        SDL_RWclose(stream);
        return read;
    }

    bool Exists(const std::filesystem::path& file) override {
        SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
        if (!stream) return false;
        const bool isFile = IsFile(stream);
        SDL_RWclose(stream);
        return isFile;
    }
};

SdlPackageSource sdlSource;
std::atomic<PackageSource*> installed{&sdlSource};

}  // namespace

bool PackageFiles::Read(const std::filesystem::path& file, std::string& bytes, std::string* problem) {
    std::string why;
    if (installed.load()->Read(file, bytes, why)) return true;
    bytes.clear();
    if (problem) *problem = std::move(why);
    return false;
}

bool PackageFiles::Exists(const std::filesystem::path& file) { return installed.load()->Exists(file); }

void PackageFiles::EndThread() { SDL_TLSCleanup(); }

PackageSource* PackageFiles::Install(PackageSource* source) {
    PackageSource* previous = installed.exchange(source ? source : &sdlSource);
    return previous == &sdlSource ? nullptr : previous;
}

}  // namespace engine
