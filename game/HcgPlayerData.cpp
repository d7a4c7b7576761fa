// HcgPlayerData: load, save and the changes of the progress record.
#include "game/HcgPlayerData.h"

#include <cstdint>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Session.h"
#include "engine/storage/Prefs.h"
#include "shell/KivConst.h"

namespace Ostrel {
namespace {

// Two's-complement addition, as the stored 32-bit integers wrap (no overflow trap).
int WrappingAdd(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Run state, ended with the engine. Replaced in place by Load, so references taken from
// Instance stay valid.
struct LoadedRecord {
    std::optional<HcgPlayerData> record;
};

std::optional<HcgPlayerData>& Loaded() { return engine::Session::Current().Get<LoadedRecord>().record; }

}  // namespace

std::string HcgPlayerData::SaveKey() {
    return fmt::format("{0}_HcgPlayerData", KivConst::EnvironmentName(KivConst::BuildEnvironment()));
}

HcgPlayerData& HcgPlayerData::Instance() {
    if (!Loaded()) Load();
    return *Loaded();
}

void HcgPlayerData::Load() {
    const std::string key = SaveKey();
    const std::string text = engine::Prefs::GetString(key);
    HcgPlayerData record;
    if (!text.empty()) {
        const engine::JsonReadReport report = engine::ReadJson(text, record);
        if (!report.Ok()) {
            // The next save replaces the text: keep it aside first, as the store does a file.
            std::string problem;
            const std::filesystem::path kept = engine::Prefs::Store().KeepAside(key, &problem);
            engine::Log::Error(fmt::format("HcgPlayerData: the record stored under \"{}\" is damaged ({}); "
                                           "its bad fields start from their defaults; {}",
                                           key, report.Summary(),
                                           kept.empty() ? "its text could not be kept: " + problem
                                                        : "its text is kept in " + kept.string()));
        }
    }
    Loaded() = record;
}

void HcgPlayerData::Save() {
    const std::string text = engine::ToJson(Instance());
    engine::Prefs::SetString(SaveKey(), text);
    engine::Prefs::Flush();
}

void HcgPlayerData::LevelClear() {
    Instance().level = WrappingAdd(Instance().level, 1);
    Save();
}

bool HcgPlayerData::RegisterScore(int score) {
    if (score < Instance().highScore) return false;
    Instance().highScore = score;
    Save();
    return true;
}

void HcgPlayerData::EarnCoin(int amount) {
    Instance().coin = WrappingAdd(Instance().coin, amount);
    Save();
}

void HcgPlayerData::MarkSteered() {
    if (Instance().hasSteered) return;
    Instance().hasSteered = true;
    Save();
}

}  // namespace Ostrel
