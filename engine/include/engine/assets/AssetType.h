// AssetType: how the catalogue makes an asset of a C++ type from a manifest entry.
//
// A specialisation names the manifest type and gives the value a load yields. File
// assets are decoded on the catalogue's worker thread (Decode must touch no shared
// state); template assets are looked up on the main thread (Resolve). Both return
// nullopt for an asset that cannot be made, having logged why. A file type's Later gives
// the value of a file that is not read now but comes later, and nullopt for the others.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/TemplateRegistry.h"
#include "engine/audio/AudioClip.h"

namespace engine {

struct AssetLocation;

template <class T>
struct AssetType;

template <>
struct AssetType<AudioClip> {
    using Value = std::shared_ptr<AudioClip>;
    static constexpr std::string_view Name = "AudioClip";
    static constexpr bool FromFile = true;
    // The clip is named after the asset's address.
    static std::optional<Value> Decode(const AssetLocation& location, std::vector<std::uint8_t> bytes);
    // An awaited clip for a file that a page fetches after it starts.
    static std::optional<Value> Later(const AssetLocation& location);
};

template <>
struct AssetType<ObjectTemplate> {
    using Value = ObjectTemplate;
    static constexpr std::string_view Name = "Template";
    static constexpr bool FromFile = false;
    static std::optional<Value> Resolve(const AssetLocation& location);
};

}  // namespace engine
