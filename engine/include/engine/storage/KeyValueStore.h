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
// a copy of the file is set aside and one line names the bad keys. Main thread only
// (the writer thread only ever sees whole sets of changes handed to it).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/StoreEdits.h"

namespace engine {

class StoreWriter;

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

    // Hands the pending changes to the store's writer thread and returns at once: the
    // write starts now and ends soon after, off the caller's frame. A burst of calls is
    // written once, as its latest state. A failure is said once (log and SaveFailures),
    // not again at each write that fails the same way; its changes are tried again with
    // the next flush.
    void FlushInBackground();
    // Hands the pending changes over and waits until everything handed over is on the
    // disk, or has failed: within seconds, however slow the disk. False when not kept.
    bool Flush();
    // Changes not yet on the disk: not handed over, being written, or failed.
    bool HasPendingChanges() const;

    // Writes {"key":value} of `key` to a new, uniquely named file beside the store, for a
    // value that its reader found damaged and is about to replace. The file's name, or
    // an empty path (with `error`) when it could not be written.
    std::filesystem::path KeepAside(std::string_view key, std::string* error = nullptr) const;

private:
    // The failure it has said already, if any.
    std::string Load();
    // Replays `edits` over the file as it is now, under the lock that keeps other
    // instances out meanwhile.
    bool WriteEdits(const StoreEdits& edits, std::string& error);
    std::string DamagedInPlace() const;

    std::filesystem::path file_;
    Durability durability_;
    nlohmann::json values_ = nlohmann::json::object();  // what this store reads
    StoreEdits edits_;                                   // not yet written
    std::set<std::string, std::less<>> reportedBadKeys_;  // said once, dropped at each write (writer thread)
    std::unique_ptr<StoreWriter> writer_;
};

}  // namespace engine
