/*
 * Turns each event into one line of JSON and appends it to a file or standard output. The text is
 * built before the lock is taken; mutex_ then guards the stream and error_, whose first message
 * stays and stops later writes. Open takes no lock, so it must finish before other threads write.
 */
#include "app/TraceWriter.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "engine/core/Excerpt.h"

namespace app {

TraceWriter::~TraceWriter() { Close(); }

bool TraceWriter::Open(const std::string& path) {
    path_ = path;
    if (path == "-") {
        file_ = stdout;
        ownsFile_ = false;
        return true;
    }
    file_ = std::fopen(path.c_str(), "w");
    ownsFile_ = file_ != nullptr;
    return file_ != nullptr;
}

void TraceWriter::Write(int frame, double time, const char* event, const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json line;
    line["frame"] = frame;
    // Milliseconds are enough and keep two runs' traces textually equal.
    line["t"] = std::round(time * 1000.0) / 1000.0;
    line["event"] = event;
    if (fields.is_object())
        for (const auto& [key, value] : fields.items()) line[key] = value;
    // Invalid UTF-8 is replaced instead of throwing.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    std::lock_guard lock(mutex_);
    if (!file_ || !error_.empty()) return;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) Fail();
}

bool TraceWriter::Close() {
    std::lock_guard lock(mutex_);
    if (file_ && ownsFile_) {
        if (std::fclose(file_) != 0 && error_.empty()) Fail();
    } else if (file_ && std::fflush(file_) != 0 && error_.empty()) {
        Fail();
    }
    // A second Close, such as the destructor's, finds null and closes nothing twice.
    file_ = nullptr;
    return error_.empty();
}

std::string TraceWriter::Error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

// Callers already hold mutex_ and call this at once, before errno can change.
void TraceWriter::Fail() {
    error_ = fmt::format("cannot write the trace '{}': {}", engine::Excerpt(path_, 200), std::strerror(errno));
}

}  // namespace app
