// TraceWriter: what happens in the game, as JSON Lines (one object per change).
#pragma once

#include <cstdio>
#include <mutex>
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
    // After a failed write nothing more is written and Error() says why. Any thread may write:
    // each line goes out whole.
    void Write(int frame, double time, const char* event, const nlohmann::ordered_json& fields = {});
    // Closes the file; false (with Error()) when the trace is not all on disk.
    bool Close();
    // Why the trace is incomplete; empty while every line was written.
    std::string Error() const;

private:
    void Fail();

    mutable std::mutex mutex_;  // one line at a time
    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
    std::string path_;
    std::string error_;
};

}  // namespace app
