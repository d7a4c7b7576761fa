// KeyValueStore: persistent string and integer values under text keys, in one JSON file.
//
// The file holds one JSON object mapping each key to a JSON string or integer. Writes
// stay in memory until Flush, which replaces the file atomically (AtomicFile.h), so a
// crash leaves the last flushed state. Destroying the store flushes it. A file that
// cannot be read as such an object is moved aside under a time-stamped name, reported
// with one error line, and the store starts empty: it is never silently overwritten.
// Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class KeyValueStore {
public:
    // Reads `file` when it exists; a missing file is an empty store.
    explicit KeyValueStore(std::filesystem::path file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    const std::filesystem::path& File() const { return file_; }

    bool HasKey(std::string_view key) const;
    // The stored text, or `fallback` when the key is absent or holds an integer.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    // The stored integer, or `fallback` when the key is absent or holds text.
    int GetInt(std::string_view key, int fallback = 0) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes pending changes to the file; false (with one error line) when that failed,
    // in which case the changes stay pending for the next flush.
    bool Flush();
    bool HasPendingChanges() const { return dirty_; }

private:
    void Load();
    void SetAside(std::string_view problem);

    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();
    bool dirty_ = false;
    bool blocked_ = false;  // a damaged file could not be moved aside: never overwrite it
};

}  // namespace engine
