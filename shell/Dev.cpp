// Dev: the kept lines of the development log.
#include "shell/Dev.h"

#include <deque>

#include "engine/core/Log.h"

namespace Ostrel {
namespace {

// One list for the whole process, built on first use; it does not start afresh with a new engine
// session.
std::deque<std::string>& Kept() {
    static std::deque<std::string> lines;
    return lines;
}

}  // namespace

std::optional<std::vector<std::string>> Dev::GetDebugLog() {
    if constexpr (!Enabled) return std::nullopt;
    return std::vector<std::string>(Kept().begin(), Kept().end());
}

void Dev::Write(bool error, std::string_view prefix, std::string_view text) {
    std::string line = std::string(prefix) + std::string(text);
    engine::Log::Write(error ? engine::LogLevel::Error : engine::LogLevel::Info, line);
    Kept().push_back(std::move(line));
    // One line is added per call, so dropping one is enough: the 501st line pushes out the oldest.
    if (Kept().size() > MaxKept) Kept().pop_front();
}

}  // namespace Ostrel
