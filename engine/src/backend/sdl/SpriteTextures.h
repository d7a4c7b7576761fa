// SpriteTextures: the textures sprites name, loaded from the asset roots on first use.
//
// A texture that cannot be found or decoded is reported once and drawn plain white, so
// the element stays visible with its colour.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "GlTexture.h"

namespace engine {

class SpriteTextures {
public:
    SpriteTextures();

    // The texture of that name; the plain white one for an empty name or a failure.
    const GlTexture& Get(std::string_view name);
    const GlTexture& White() const { return white_; }

private:
    GlTexture Load(const std::string& name);

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    GlTexture white_;
    // Looked up by string_view, so a steady frame builds no strings.
    std::unordered_map<std::string, GlTexture, NameHash, std::equal_to<>> textures_;
};

}  // namespace engine
