#include "app/TraceWriter.h"

#include <cmath>

namespace app {

TraceWriter::~TraceWriter() {
    if (ownsFile_ && file_) std::fclose(file_);
}

bool TraceWriter::Open(const std::string& path) {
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
    if (!file_) return;
    nlohmann::ordered_json line;
    line["frame"] = frame;
    // Milliseconds are enough and keep two runs' traces textually equal.
    line["t"] = std::round(time * 1000.0) / 1000.0;
    line["event"] = event;
    if (fields.is_object())
        for (const auto& [key, value] : fields.items()) line[key] = value;
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fputs(text.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

}  // namespace app
