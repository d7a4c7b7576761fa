// ServicesSetting: loading the asset and resolving the CA file.
#include "services/ServicesSetting.h"

#include <algorithm>
#include <tuple>

#include "engine/assets/AssetRoots.h"
#include "engine/assets/Assets.h"

namespace Ostrel {

namespace {

// Loads the settings asset once into a shared constant, from which every accessor reads its field,
// converting units or types where callers need it. The derived struct adds only the table that
// maps JSON names to inherited fields. A field left out of that table would keep its default
// whatever the JSON says.
struct StoredServicesSetting : ServicesSetting {
    static constexpr auto JsonFields() {
        using S = StoredServicesSetting;
        return std::tuple{engine::JsonField{"aesKey", &S::aesKey}, engine::JsonField{"aesIV", &S::aesIV},
                          engine::JsonField{"httpConnectTimeoutSeconds", &S::httpConnectTimeoutSeconds},
                          engine::JsonField{"httpTimeoutSeconds", &S::httpTimeoutSeconds},
                          engine::JsonField{"httpMaxBodyBytes", &S::httpMaxBodyBytes},
                          engine::JsonField{"maxImageWidth", &S::maxImageWidth},
                          engine::JsonField{"maxImageHeight", &S::maxImageHeight},
                          engine::JsonField{"extraCaFile", &S::extraCaFile}};
    }
};

ServicesSetting Load() {
    ServicesSetting setting;
    if (const auto stored = engine::Assets::LoadSettings<StoredServicesSetting>(ServicesSetting::Path)) {
        // Copies just the base part; the derived struct has no data of its own, so no setting is
        // lost.
        setting = *stored;
    }
    if (!setting.extraCaFile.empty() && std::filesystem::path(setting.extraCaFile).is_relative()) {
        // When no asset root has the file, the relative path stays as written.
        if (const auto found = engine::AssetRoots::Find(setting.extraCaFile))
            setting.extraCaFile = found->string();
    }
    return setting;
}

}  // namespace

const ServicesSetting& ServicesSetting::Instance() {
    // Initialised once even when the first reads race (the cipher may run on any thread).
    static const ServicesSetting loaded = Load();
    return loaded;
}

std::chrono::milliseconds ServicesSetting::HttpConnectTimeout() {
    // Seconds convert implicitly without loss: the default 10 gives 10000 ms.
    return std::chrono::seconds(Instance().httpConnectTimeoutSeconds);
}

std::chrono::milliseconds ServicesSetting::HttpTimeout() {
    return std::chrono::seconds(Instance().httpTimeoutSeconds);
}

std::size_t ServicesSetting::HttpMaxBodyBytes() {
    // Clamping comes before the cast: -1 gives 0 instead of wrapping to the largest size_t.
    return static_cast<std::size_t>(std::max(Instance().httpMaxBodyBytes, 0));
}

engine::ImageSizeLimit ServicesSetting::ImageLimit() {
    return {.maxWidth = Instance().maxImageWidth, .maxHeight = Instance().maxImageHeight};
}

// The reference stays valid until static destruction, since the instance is never reloaded.
const std::string& ServicesSetting::ExtraCaFile() { return Instance().extraCaFile; }

}  // namespace Ostrel
