// HcgPlayerData: the player's progress (level, best score, coins), kept across runs.
//
// Stored as compact JSON {"level":1,"highScore":0,"coin":0,"hasSteered":false} under
// "{Environment}_HcgPlayerData" in the engine's key-value store; every change is written
// through and flushed at once. The record in memory belongs to the running engine's
// session: it ends with the engine, and the next engine loads it anew. Main thread only.
#pragma once

#include <string>
#include <tuple>

#include "engine/storage/JsonRecord.h"

namespace Ostrel {

class HcgPlayerData {
public:
    int level = 1;      // the level to play next
    int highScore = 0;  // the best score registered so far
    int coin = 0;       // the coins owned
    // The player has steered once, so the steering hint is not shown again. Absent from
    // records written before it existed; they load with their three fields.
    bool hasSteered = false;

    // The record; loaded from the store on the first access.
    static HcgPlayerData& Instance();

    // Replaces the record with the stored one, or a new one when none is stored. Stored
    // text that is not a complete record gives one error line, and each missing or bad
    // field takes its default while the good ones are kept.
    static void Load();
    // Writes the record and flushes the store.
    static void Save();
    static void LevelClear();
    // True, and saved, when `score` is at least the best score; otherwise nothing changes.
    static bool RegisterScore(int score);
    // Adds `amount` (any sign; wraps like the stored 32-bit integer would) and saves.
    static void EarnCoin(int amount);
    // Sets hasSteered and saves; once set, later calls write nothing.
    static void MarkSteered();

    static constexpr auto JsonFields() {
        return std::tuple{engine::JsonField{"level", &HcgPlayerData::level},
                          engine::JsonField{"highScore", &HcgPlayerData::highScore},
                          engine::JsonField{"coin", &HcgPlayerData::coin},
                          engine::JsonField{"hasSteered", &HcgPlayerData::hasSteered, true}};
    }

private:
    static std::string SaveKey();
};

}  // namespace Ostrel
