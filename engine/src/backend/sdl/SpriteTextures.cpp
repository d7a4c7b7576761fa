// SpriteTextures: PNG or JPEG files through the image codec.
#include "SpriteTextures.h"

#include <cstdint>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/assets/AssetRoots.h"
#include "engine/core/Log.h"
#include "engine/image/ImageCodec.h"
#include "engine/platform/PackageFiles.h"

namespace engine {

namespace {
// Multiplied by a vertex colour, white leaves that colour as it is, so untextured quads can share
// the textured path.
constexpr unsigned char WhitePixel[4] = {255, 255, 255, 255};
}

SpriteTextures::SpriteTextures() : white_(1, 1, WhitePixel) {}

// A sprite's own pixels win over its texture name.
const GlTexture& SpriteTextures::Get(const Sprite* sprite) {
    if (!sprite) return white_;
    if (sprite->pixels) return Upload(sprite->pixels);
    return Get(sprite->texture);
}

const GlTexture& SpriteTextures::Upload(const std::shared_ptr<const Texture>& pixels) {
    OwnUpload& upload = uploads_[pixels.get()];
    // owner_before compares control blocks, which works on an expired pointer too. New pixels at a
    // reused address have another owner and are uploaded afresh. An entry without a texture id is
    // tried again at each call.
    if (upload.pixels.owner_before(pixels) || pixels.owner_before(upload.pixels) || !upload.texture.Id()) {
        upload.pixels = pixels;
        upload.texture = pixels->Empty() ? GlTexture()
                                         : GlTexture(pixels->Width(), pixels->Height(), pixels->Pixels().data());
    }
    return upload.texture.Id() ? upload.texture : white_;
}

// UiPass::Build calls this before it collects texture ids for its batches, so no new batch names a
// texture released here.
void SpriteTextures::ReleaseUnused() {
    std::erase_if(uploads_, [](const auto& entry) { return entry.second.pixels.expired(); });
}

const GlTexture& SpriteTextures::Get(std::string_view name) {
    if (name.empty()) return white_;
    auto it = textures_.find(name);
    if (it == textures_.end()) {
        std::string owned(name);
        // A failed load is stored as well, so a missing file is searched for and logged once, not
        // at every frame.
        GlTexture loaded = Load(owned);
        it = textures_.emplace(std::move(owned), std::move(loaded)).first;
    }
    // The reference survives later insertions, since an unordered_map does not move its elements.
    return it->second.Id() ? it->second : white_;
}

// The name is tried as a path first and looked up in the asset roots only when no such file
// exists.
GlTexture SpriteTextures::Load(const std::string& name) {
    std::filesystem::path file(name);
    if (!PackageFiles::Exists(file)) {
        const auto found = AssetRoots::Find(name);
        if (!found) {
            Log::Error(fmt::format("[sdl] sprite texture not found: {}", name));
            return {};
        }
        file = *found;
    }
    std::string content;
    std::string why;
    std::optional<Texture> image;
    if (PackageFiles::Read(file, content, &why))
        image = ImageCodec::Decode({reinterpret_cast<const std::uint8_t*>(content.data()), content.size()}, {}, &why);
    // Reached without an image after a failed read or a failed decode; `why` is passed to both.
    if (!image) {
        Log::Error(fmt::format("[sdl] sprite texture not loaded: {}: {}", file.string(), why));
        return {};
    }
    // Bottom-up rows are exactly what GL expects: texture (0, 0) at the bottom left.
    return GlTexture(image->Width(), image->Height(), image->Pixels().data());
}

}  // namespace engine
