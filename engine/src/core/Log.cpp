#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

void StandardErrorSink(LogLevel level, std::string_view text) {
    std::fprintf(stderr, "[%s] %.*s\n", level == LogLevel::Info ? "info" : "error",
                 static_cast<int>(text.size()), text.data());
}

// Lines may come from worker threads (asset loads, transfers); one at a time.
std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = StandardErrorSink;
    return sink;
}

}  // namespace

void Log::Info(std::string_view text) noexcept { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) noexcept { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) noexcept {
    try {
        std::lock_guard lock(SinkMutex());
        CurrentSink()(level, text);
    } catch (...) {
        // A failing sink must not take the caller down; the line is lost.
    }
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    return std::exchange(CurrentSink(), sink ? std::move(sink) : Sink(StandardErrorSink));
}

}  // namespace engine
