// AtomicFile: replace a file so that a reader, or a crash at any moment, sees either
// the old content or the new one, never a torn mix.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to a temporary file beside `file`, syncs it, renames it over `file`
// and syncs the directory. On failure `file` is untouched, the temporary file is gone
// and `error` (when given) says what failed.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string* error = nullptr);

// The whole content of `file`; false (with `error`) when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& file, std::string& bytes, std::string* error = nullptr);

}  // namespace engine
