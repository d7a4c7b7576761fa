// AssetType: how the catalogue makes an asset of a C++ type from a manifest entry.
//
// A specialisation names the manifest type and gives the value a load yields. File
// assets are decoded on the catalogue's worker thread (Decode must touch no shared
// state); template assets are looked up on the main thread (Resolve). Both return
// nullopt for an asset that cannot be made, having logged why.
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
};

template <>
struct AssetType<ObjectTemplate> {
    using Value = ObjectTemplate;
    static constexpr std::string_view Name = "Template";
    static constexpr bool FromFile = false;
    static std::optional<Value> Resolve(const AssetLocation& location);
};

}  // namespace engine
