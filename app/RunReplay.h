// RunReplay: what this game keeps of a run in its replay, and whether a replay fits this build.
//
// A replay holds the game's version and the hash of the content that shapes a run (the
// settings assets and the course pieces and templates of content/), the stored progress the
// run started from (the player's record), and the end state it reached: the stored level,
// the last result, the last score, the coins, where the actor stood and the run's state hash
// (RunStateHash). A replay fits only
// the same version and content: anything else would play another game from the same input.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/EventHub.h"
#include "engine/replay/Replay.h"

namespace app {

// The content this build plays with: content/'s sources as built, the catalogue and the
// settings as read.
std::uint64_t ContentHash();

// Empty when `replay` was made by this build's version; otherwise one line. Known unread.
std::string CheckReplayVersion(const engine::Replay& replay);
// Empty when `replay` was made with this build's content; otherwise one line. Reads the
// settings and the catalogue: the engine runs.
std::string CheckReplayContent(const engine::Replay& replay);

// The player's stored record, as the replay keeps it; and put back before a replay plays.
std::string ProgressText();
// False when the text is not such a record.
bool RestoreProgress(const std::string& text);

// Hears the run's results, and reads the end state when asked.
class RunEndWatch {
public:
    explicit RunEndWatch(engine::EventHub& events);

    // One line of JSON; equal for two runs that ended alike.
    std::string EndStateText() const;

private:
    std::string result_ = "none";
    int score_ = 0;
    engine::Subscription onCleared_;
    engine::Subscription onFailed_;
    engine::Subscription onScore_;
};

}  // namespace app
