// Assets: the running engine's asset catalogue and settings assets.
//
// The catalogue is made on first use from "catalogue.txt" under the asset roots; with
// no such file it stays unloaded (one error line) and every lookup fails. Settings
// assets are JSON files "settings/<name>.json" under the roots.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"

namespace engine {

class Assets {
public:
    static constexpr const char* ManifestFile = "catalogue.txt";

    static AssetCatalogue& Catalogue();
    // Replaces the current engine's catalogue (another manifest, a tool's own catalogue).
    static void SetCatalogue(std::unique_ptr<AssetCatalogue> catalogue);

    // The JSON object of the settings asset `name`; nullopt, with one error line naming
    // the file and the problem, when it is missing or not a JSON object.
    static std::optional<nlohmann::json> LoadSettings(std::string_view name);

    // The settings asset `name` read into a record. Members that are missing or of the
    // wrong type keep the record's defaults and are named in one error line.
    template <JsonRecord T>
    static std::optional<T> LoadSettings(std::string_view name);

private:
    static std::optional<std::string> ReadSettingsText(std::string_view name, std::string& file);
    // Logs `line` unless it is what was last said about the asset `name`.
    static void SaySettingsProblem(std::string_view name, const std::string& line);
};

template <JsonRecord T>
std::optional<T> Assets::LoadSettings(std::string_view name) {
    std::string file;
    const std::optional<std::string> text = ReadSettingsText(name, file);
    if (!text) return std::nullopt;
    T record;
    const JsonReadReport report = ReadJson(*text, record);
    if (!report.parsed) return std::nullopt;  // ReadSettingsText has checked the JSON already
    if (!report.Ok()) SaySettingsProblem(name, fmt::format("assets: settings asset {}: {}", file, report.Summary()));
    return record;
}

}  // namespace engine
