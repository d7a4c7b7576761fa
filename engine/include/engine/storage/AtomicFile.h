// AtomicFile: replace a file so that a reader, or a crash at any moment, sees either
// the old content or the new one, never a torn mix.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The temporary file's name is `file`'s name plus at most this many bytes, so a name that
// leaves this much room below the file system's limit can be written.
inline constexpr std::size_t TemporaryNameExtraBytes = 4;

// Writes `bytes` to a temporary file beside `file`, syncs it, renames it over `file`
// and syncs the directory. On failure `file` is untouched, the temporary file is gone
// and `error` (when given) says what failed.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string* error = nullptr);

// The whole content of `file`; false (with `error`) when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& file, std::string& bytes, std::string* error = nullptr);

}  // namespace engine
