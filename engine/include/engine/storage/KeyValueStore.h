// KeyValueStore: persistent string and integer values under text keys, in one JSON file.
//
// The file holds one JSON object mapping each key to a JSON string or integer. Writes
// stay in memory until Flush, which replaces the file atomically (AtomicFile.h), so a
// crash leaves the last flushed state. Destroying the store flushes it. Several
// instances may share the file: a flush re-reads it under a lock beside it and writes
// only the values this store changed, so none undoes what another saved. A file that
// cannot be read as such an object is moved aside under a unique time-stamped name,
// reported with one error line, and the store starts empty: it is never silently
// overwritten. A readable object with some values of another kind keeps its good values;
// a copy of the file is set aside and one line names the bad keys. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/StoreEdits.h"

namespace engine {

class KeyValueStore {
public:
    // Reads `file` when it exists; a missing file is an empty store. Flushes write with
    // `durability` (Unsynced only for a file in a folder thrown away at the end).
    explicit KeyValueStore(std::filesystem::path file, Durability durability = Durability::Synced);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    const std::filesystem::path& File() const { return file_; }
    Durability WriteDurability() const { return durability_; }

    bool HasKey(std::string_view key) const;
    // The stored text, or `fallback` when the key is absent or holds an integer.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    // The stored integer, or `fallback` when the key is absent or holds text.
    int GetInt(std::string_view key, int fallback = 0) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes pending changes to the file; false when that failed, in which case the
    // changes stay pending for the next flush. A failure is logged once, not again at
    // each flush that fails the same way.
    bool Flush();
    bool HasPendingChanges() const { return !edits_.Empty(); }

    // Writes {"key":value} of `key` to a new, uniquely named file beside the store, for a
    // value that its reader found damaged and is about to replace. The file's name, or
    // an empty path (with `error`) when it could not be written.
    std::filesystem::path KeepAside(std::string_view key, std::string* error = nullptr) const;

private:
    void Load();
    // Replays `edits` over the file as it is now, under the lock that keeps other
    // instances out meanwhile.
    bool WriteEdits(const StoreEdits& edits, std::string& error);
    void LogFailure(const std::string& line);
    std::string BlockedLine() const;

    std::filesystem::path file_;
    Durability durability_;
    nlohmann::json values_ = nlohmann::json::object();  // what this store reads
    StoreEdits edits_;                                   // not yet written
    std::set<std::string, std::less<>> reportedBadKeys_;  // said once, dropped at each write
    std::string lastFailure_;  // the failure last logged, until a flush succeeds
};

}  // namespace engine
