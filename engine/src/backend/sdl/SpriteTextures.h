// SpriteTextures: the textures sprites name, loaded from the asset roots on first use.
//
// A texture that cannot be found or decoded is reported once and drawn plain white, so
// the element stays visible with its colour. A sprite that holds its own pixels is drawn
// from an upload of exactly those, kept while the pixels live.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "GlTexture.h"
#include "engine/image/Texture.h"
#include "engine/uikit/Sprite.h"

namespace engine {

class SpriteTextures {
public:
    SpriteTextures();

    // The sprite's own pixels when it holds them, otherwise its named texture; the
    // plain white one for no sprite, an empty name or a failure.
    const GlTexture& Get(const Sprite* sprite);
    // The texture of that name; the plain white one for an empty name or a failure.
    const GlTexture& Get(std::string_view name);
    const GlTexture& White() const { return white_; }
    // Frees the uploads of pixels that no sprite holds any more.
    void ReleaseUnused();

private:
    GlTexture Load(const std::string& name);
    const GlTexture& Upload(const std::shared_ptr<const Texture>& pixels);

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    GlTexture white_;
    // Looked up by string_view, so a steady frame builds no strings.
    std::unordered_map<std::string, GlTexture, NameHash, std::equal_to<>> textures_;
    struct OwnUpload {
        std::weak_ptr<const Texture> pixels;  // expired: the address may be reused
        GlTexture texture;
    };
    std::unordered_map<const Texture*, OwnUpload> uploads_;
};

}  // namespace engine
