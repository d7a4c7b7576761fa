// TraceWriter: what happens in the game, as JSON Lines (one object per change).
#pragma once

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

class TraceWriter {
public:
    TraceWriter() = default;
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // "-" writes to standard output. False (and nothing opened) when the file cannot be made.
    bool Open(const std::string& path);
    bool IsOpen() const { return file_ != nullptr; }

    // Writes {"frame":F,"t":T,"event":EVENT, ...fields}; fields must be an object or null.
    void Write(int frame, double time, const char* event, const nlohmann::ordered_json& fields = {});

private:
    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
};

}  // namespace app
