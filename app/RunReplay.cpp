/*
 * Ties a replay to the build and the progress it needs, and describes how its run ended. The
 * version and content checks return an empty string for a fit and a reason otherwise. ProgressText
 * and RestoreProgress are a pair that must agree on keys and types. RunEndWatch gathers result and
 * score from events as they come, and reads the rest from the live game only when asked for the
 * text.
 */
#include "app/RunReplay.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetRoots.h"
#include "engine/assets/Assets.h"
#include "engine/core/Excerpt.h"
#include "engine/core/StableHash.h"
#include "engine/storage/AtomicFile.h"
#include "game/GameManager.h"
#include "game/HcgPlayerData.h"
#include "game/RunEvents.h"
#include "game/RunStateHash.h"
#include "game/actor/GameActor.h"

namespace app {

namespace {
// The settings assets that shape a run (the others name links and services).
constexpr const char* RunSettings[] = {"AppSetting", "HcgSetting"};
}  // namespace

// Joins the build's digest, the catalogue and the settings into one text and hashes it. A
// catalogue not found or settings not loaded count as "none", so their absence changes the hash
// too. So does reordering or extending RunSettings, after which CheckReplayContent refuses earlier
// recordings.
std::uint64_t ContentHash() {
    std::string described = PR_CONTENT_DIGEST;
    // The catalogue names the templates and assets there are.
    std::string catalogue = "none";
    if (const auto file = engine::AssetRoots::Find(engine::Assets::ManifestFile)) engine::ReadWholeFile(*file, catalogue);
    described += "\n" + catalogue;
    for (const char* name : RunSettings) {
        const auto settings = engine::Assets::LoadSettings(name);
        described += fmt::format("\n{}: {}", name, settings ? settings->dump() : "none");
    }
    // An identity check, not a secret: a stable hash needs no crypto library in the page.
    return engine::StableHash().Add(std::string_view(described)).Value();
}

// The texts must be equal; no version counts as compatible with another.
std::string CheckReplayVersion(const engine::Replay& replay) {
    if (replay.gameVersion == PR_VERSION) return {};
    return fmt::format("it was recorded by version {}, and this is version {}: it would not play the same",
                       engine::Excerpt(replay.gameVersion), PR_VERSION);
}

std::string CheckReplayContent(const engine::Replay& replay) {
    if (replay.contentHash != ContentHash())
        return "it was recorded with other content (settings or course pieces) than this build's: it would not "
               "play the same";
    return {};
}

std::string ProgressText() {
    const Ostrel::HcgPlayerData& data = Ostrel::HcgPlayerData::Instance();
    return nlohmann::json{{"level", data.level},
                          {"highScore", data.highScore},
                          {"coin", data.coin},
                          {"hasSteered", data.hasSteered}}
        .dump();
}

bool RestoreProgress(const std::string& text) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so is refused below.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return false;
    // The output's type picks the check: a bool needs a JSON boolean, the others a JSON integer. A
    // level of 3.0 or true is refused, as is a missing key.
    const auto field = [&](const char* name, auto& out) {
        const auto it = json.find(name);
        if (it == json.end()) return false;
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(out)>, bool>) {
            if (!it->is_boolean()) return false;
        } else if (!it->is_number_integer()) {
            return false;
        }
        out = it->get<std::remove_reference_t<decltype(out)>>();
        return true;
    };
    // Filled apart from the stored record, so a refused text leaves the player's progress
    // untouched. What the four fields do not cover takes its default value.
    Ostrel::HcgPlayerData data;
    if (!field("level", data.level) || !field("highScore", data.highScore) || !field("coin", data.coin) ||
        !field("hasSteered", data.hasSteered) || data.level < 1)
        return false;
    Ostrel::HcgPlayerData::Instance() = data;
    Ostrel::HcgPlayerData::Save();
    return true;
}

// The latest event wins: a score of 40, then a failure with 42, gives "fail" and 42. The result
// stays until another run ends, while the score follows any later change.
RunEndWatch::RunEndWatch(engine::EventHub& events) {
    using namespace Ostrel::HyperCasualGame;
    onCleared_ = events.Subscribe<RunCleared>("RunReplay", [this](const RunCleared& cleared) {
        result_ = "clear";
        score_ = cleared.score;
    });
    onFailed_ = events.Subscribe<RunFailed>("RunReplay", [this](const RunFailed& failed) {
        result_ = "fail";
        score_ = failed.score;
    });
    onScore_ = events.Subscribe<ScoreChanged>("RunReplay", [this](const ScoreChanged& changed) { score_ = changed.score; });
}

std::string RunEndWatch::EndStateText() const {
    using Ostrel::HyperCasualGame::GameManager;
    const Ostrel::HcgPlayerData& data = Ostrel::HcgPlayerData::Instance();
    // Ordered, so the keys keep this sequence and two end states can be compared as text. The
    // actor and the state hash are added only when the game has them; a missing one makes the
    // texts differ.
    nlohmann::ordered_json state{{"level", data.level}, {"result", result_}, {"score", score_}, {"coins", data.coin}};
    if (const GameManager* game = GameManager::Instance())
        if (const auto* actor = game->Player()) {
            const engine::Vec3 at = actor->GetSceneObject().GetTransform().Position();
            state["actor"] = {at.x, at.y, at.z};
        }
    // The rules' whole state in one number: what two builds compare.
    if (const GameManager* game = GameManager::Instance()) state["state"] = Ostrel::HyperCasualGame::RunStateHash(*game);
    return state.dump();
}

}  // namespace app
