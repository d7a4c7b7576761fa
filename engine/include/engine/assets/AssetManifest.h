// AssetManifest: the catalogue's list of assets, one line per asset.
//
//     # address        type       labels             source
//     bgm_title        AudioClip  BGM                audio/bgm_title.wav
//     HcgResultModal   Template   ModalPrefab        template:HcgResultModal
//
// Columns are separated by white space; labels by commas (no spaces). The source is a
// file relative to the manifest's folder, or "template:" and the name of a template
// registered in code (TemplateRegistry). '#' starts a comment; blank lines are skipped.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AssetEntry {
    std::string address;              // unique in the manifest; also the asset's name
    std::string type;                 // "AudioClip", "Template"
    std::vector<std::string> labels;
    std::filesystem::path file;       // under the manifest's folder; empty for a template
    std::string templateName;         // empty for a file
    int line = 0;                     // where the manifest declares it
};

class AssetManifest {
public:
    // The type names a manifest may use.
    static bool IsKnownType(std::string_view type);

    // Parses `text` read from `file`. On a malformed line returns false and sets `error`
    // to "<file>:<line>: <problem>".
    static bool Parse(std::string_view text, const std::filesystem::path& file, std::vector<AssetEntry>& entries,
                      std::string& error);
    // Reads and parses `file`.
    static bool Load(const std::filesystem::path& file, std::vector<AssetEntry>& entries, std::string& error);
};

}  // namespace engine
