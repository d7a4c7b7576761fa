// Assets: a per-engine holder of the catalogue, and the settings files.
#include "engine/assets/Assets.h"

#include <map>

#include "engine/assets/AssetRoots.h"
#include "engine/core/EngineService.h"
#include "engine/platform/PackageFiles.h"

namespace engine {
namespace {

// Owns the catalogue for the engine's lifetime, so that its worker is joined before
// the engine's task queue goes.
class AssetService final : public EngineService {
public:
    static constexpr ServiceSlot Slot = ServiceSlot::Assets;
    explicit AssetService(Engine& engine) : EngineService(engine) {}

    AssetCatalogue& Catalogue() {
        if (!catalogue_) {
            catalogue_ = std::make_unique<AssetCatalogue>(GetEngine());
            if (const auto manifest = AssetRoots::Find(Assets::ManifestFile)) {
                catalogue_->LoadManifest(*manifest);
            } else {
                Log::Error(fmt::format("assets: catalogue not loaded: no {} under the asset roots", Assets::ManifestFile));
            }
        }
        return *catalogue_;
    }
    void SetCatalogue(std::unique_ptr<AssetCatalogue> catalogue) { catalogue_ = std::move(catalogue); }

private:
    std::unique_ptr<AssetCatalogue> catalogue_;
};

// "line 3, column 7" of the byte where a parse stopped.
std::string PlaceOf(std::string_view text, size_t byte) {
    int line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return fmt::format("line {}, column {}", line, byte - lineStart + 1);
}

// Finds where a text stops being JSON, without exceptions.
class ErrorFinder final : public nlohmann::json_sax<nlohmann::json> {
public:
    size_t position = 0;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // `at` counts the characters read, the offending one included.
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception&) override {
        position = at > 0 ? at - 1 : 0;
        return false;
    }
};

}  // namespace

AssetCatalogue& Assets::Catalogue() { return Engine::Current().Service<AssetService>().Catalogue(); }

void Assets::SetCatalogue(std::unique_ptr<AssetCatalogue> catalogue) {
    Engine::Current().Service<AssetService>().SetCatalogue(std::move(catalogue));
}

namespace {

// What was last said about each settings asset, until it reads well again.
std::map<std::string, std::string, std::less<>>& Said() {
    static std::map<std::string, std::string, std::less<>> said;
    return said;
}

}  // namespace

void Assets::SaySettingsProblem(std::string_view name, const std::string& line) {
    // A missing asset is looked for again at each access: its problem is said the first time.
    auto it = Said().find(name);
    if (it != Said().end() && it->second == line) return;
    Said()[std::string(name)] = line;
    Log::Error(line);
}

std::optional<std::string> Assets::ReadSettingsText(std::string_view name, std::string& file) {
    const std::string relative = fmt::format("settings/{}.json", name);
    const auto found = AssetRoots::Find(relative);
    if (!found) {
        SaySettingsProblem(name, fmt::format("assets: settings asset \"{}\" not found: no {} under the asset roots", name, relative));
        return std::nullopt;
    }
    file = found->string();
    std::string text;
    std::string problem;
    if (!PackageFiles::Read(*found, text, &problem)) {
        SaySettingsProblem(name, fmt::format("assets: settings asset \"{}\": {}", name, problem));
        return std::nullopt;
    }
    if (!nlohmann::json::accept(text)) {
        ErrorFinder finder;
        nlohmann::json::sax_parse(text, &finder, nlohmann::json::input_format_t::json, /*strict=*/true);
        SaySettingsProblem(name, fmt::format("assets: settings asset {} is not valid JSON (at {})", file, PlaceOf(text, finder.position)));
        return std::nullopt;
    }
    if (!nlohmann::json::parse(text, nullptr, false).is_object()) {
        SaySettingsProblem(name, fmt::format("assets: settings asset {} is not a JSON object", file));
        return std::nullopt;
    }
    if (const auto it = Said().find(name); it != Said().end()) Said().erase(it);
    return text;
}

std::optional<nlohmann::json> Assets::LoadSettings(std::string_view name) {
    std::string file;
    const std::optional<std::string> text = ReadSettingsText(name, file);
    if (!text) return std::nullopt;
    return nlohmann::json::parse(*text, nullptr, false);
}

}  // namespace engine
