// AtomicFile: replace a file so that a reader, or a crash at any moment, sees either
// the old content or the new one, never a torn mix; and read a file without trusting it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The temporary file's name takes `file`'s name, shortened as needed, so every name the
// file system accepts can be written: no room has to be left for it.
inline constexpr std::size_t TemporaryNameExtraBytes = 0;

// The most that ReadWholeFile takes in: stores, scripts and asset sources are far smaller,
// and a file past it is refused rather than read into memory.
inline constexpr std::size_t MaxReadBytes = 64u << 20;

// Whether a write must reach the disk before it returns. Unsynced suits only a file in a
// folder that is thrown away when the process ends: a reader still sees the old content or
// the new one, never a torn mix, but a crash of the machine may keep neither.
enum class Durability { Synced, Unsynced };

// Writes `bytes` to a fresh temporary file beside `file` (created exclusively, so a link
// or another instance's file is never opened), syncs it, renames it over `file` and syncs
// the directory (no syncs when Unsynced). Concurrent writers: the last rename wins, each
// whole. On failure `file` is untouched, the temporary file is gone and `error` (when
// given) says what failed.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string* error = nullptr, Durability durability = Durability::Synced);

// Writes `bytes` to a new file beside `file` named `file` + `suffix` + a unique tail, and
// syncs it; never replaces anything. The name made is in `made`.
bool WriteUniqueFile(const std::filesystem::path& file, std::string_view suffix, std::string_view bytes,
                     std::filesystem::path& made, std::string* error = nullptr);

// Renames `file` to a unique name `file` + `suffix` + a unique tail, in the same folder;
// never replaces another file. The name given is in `made`.
bool MoveToUniqueName(const std::filesystem::path& file, std::string_view suffix, std::filesystem::path& made,
                      std::string* error = nullptr);

// The whole content of `file`; false (with `error`) when it cannot be read, is not a
// regular file (a FIFO or a device would block or never end) or is larger than `maxBytes`.
bool ReadWholeFile(const std::filesystem::path& file, std::string& bytes, std::string* error = nullptr,
                   std::size_t maxBytes = MaxReadBytes);

}  // namespace engine
