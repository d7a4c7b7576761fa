// Prefs: the game's own key-value store, "prefs.json" in the data directory.
//
// Opened on first use; when the data directory changes, the next call flushes the old
// store and opens the one in the new directory. The open store belongs to the running
// engine: the engine's end flushes and closes it, and the next engine opens it anew.
// Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/storage/KeyValueStore.h"

namespace engine {

class Prefs {
public:
    static constexpr const char* FileName = "prefs.json";

    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static std::string GetString(std::string_view key, std::string_view fallback = {}) {
        return Store().GetString(key, fallback);
    }
    static int GetInt(std::string_view key, int fallback = 0) { return Store().GetInt(key, fallback); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    // Starts writing what was set, off the calling frame (KeyValueStore::FlushInBackground).
    static void Flush() { Store().FlushInBackground(); }
    // Writes what was set and waits until it is on the disk, or has failed: for an exit,
    // a stop, the app going to the background, and a test that reads the file next.
    static bool FlushDurably() { return Store().Flush(); }

    // The open store, for callers that need the whole interface.
    static KeyValueStore& Store();
};

}  // namespace engine
