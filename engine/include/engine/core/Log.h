// Log: the engine's diagnostic log, two levels, one replaceable sink.
//
// The default sink writes "[info] ..." / "[error] ..." lines to standard error.
// Tests and the trace recorder install their own sink. Nothing here throws: a sink
// that throws is caught and the line is dropped.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) noexcept;
    static void Error(std::string_view text) noexcept;
    static void Write(LogLevel level, std::string_view text) noexcept;

    // Replaces the sink (an empty one means the standard-error sink) and returns the one it
    // replaced, so whoever installs a sink can put back exactly what was there.
    static Sink SetSink(Sink sink);
};

// Installs a sink for its lifetime and puts back the one it replaced afterwards.
class ScopedLogSink {
public:
    explicit ScopedLogSink(Log::Sink sink) : previous_(Log::SetSink(std::move(sink))) {}
    ~ScopedLogSink() { Log::SetSink(std::move(previous_)); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    Log::Sink previous_;
};

}  // namespace engine
