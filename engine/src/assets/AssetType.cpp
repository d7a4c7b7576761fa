// AssetType: the decoders of the built-in asset types.
#include "engine/assets/AssetType.h"

#include <fmt/format.h>

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Log.h"
#include "FetchedLater.h"

namespace engine {

// Turns catalogue locations into usable assets. A clip is decoded from bytes already read, or
// handed out early by Later when its file is still to be fetched; a template is looked up by name
// in the registry.
std::optional<AssetType<AudioClip>::Value> AssetType<AudioClip>::Decode(const AssetLocation& location,
                                                                         std::vector<std::uint8_t> bytes) {
    auto clip = AudioClip::FromBytes(location.address, std::move(bytes), location.file.string());
    if (!clip) return std::nullopt;  // FromBytes said why
    return clip;
}

std::optional<AssetType<AudioClip>::Value> AssetType<AudioClip>::Later(const AssetLocation& location) {
    return ClipFetchedLater(location);
}

// The registry is asked at each call, so a template has to be registered before its asset is
// resolved, not before the manifest is read.
std::optional<ObjectTemplate> AssetType<ObjectTemplate>::Resolve(const AssetLocation& location) {
    ObjectTemplate found = TemplateRegistry::Find(location.templateName);
    if (!found) {
        Log::Error(fmt::format("assets: \"{}\" names the template \"{}\", which is not registered", location.address,
                               location.templateName));
        return std::nullopt;
    }
    return found;
}

}  // namespace engine
