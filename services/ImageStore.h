// ImageStore: remote images as sprites, downloaded once and kept as PNG files.
//
// Files sit directly in the application's cache directory (under the data directory
// when the app has one). A URL's file is named after its last "/"-separated piece, query
// and fragment included, so two hosts ending in the same name share one file. A piece
// that could leave the directory or is not a usable file name (empty, ".", "..", a
// backslash, a control character such as NUL, too long for its write's temporary name
// to fit the file system's 255 bytes) is replaced by the lower-case hex SHA-256 of the
// whole URL. Every delivery decodes the file into a new texture that the sprite holds
// and the caller owns: a later download or Delete() never changes a sprite handed out.
// Main thread only; files are read and written inside the calls and inside
// the download's completion.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <cstdint>
#include <string>

#include "engine/image/Texture.h"
#include "engine/uikit/Sprite.h"

namespace Ostrel {

class ImageStore {
public:
    using OnSprite = std::function<void(engine::SpriteRef sprite)>;

    // The most the cache directory holds: a new file that takes it past this removes the
    // oldest files (by their last write) until it fits. In the browser the cache shares
    // its storage with the stored progress, which a full storage would lose.
    static constexpr std::uintmax_t MaxCacheBytes = 32u << 20;

    // From the file when there is a readable one (onFinish runs before this returns),
    // otherwise from the server (onFinish runs in a later frame). A download that is not
    // a PNG or JPEG, or that fails, delivers nothing and writes nothing.
    static void GetSpriteFromCacheOrServer(const std::string& url, OnSprite onFinish);
    static bool ExistsByURL(const std::string& url);
    static bool Exists(const std::string& filename);
    // Deletes every file directly in the cache directory (whoever wrote it), not the
    // subdirectories.
    static void Delete();

private:
    static engine::SpriteRef GetSpriteByURLFromCache(const std::string& url);
    static void GetFromServer(const std::string& url, OnSprite onFinish);
    static std::string GetFileNameFromURL(const std::string& url);
    static bool Set(const std::string& filename, std::span<const std::uint8_t> bytes);
    static engine::SpriteRef GetSpriteFromFileName(const std::string& filename);
    static std::shared_ptr<engine::Texture> GetTextureByBytes(std::span<const std::uint8_t> bytes);
    static engine::SpriteRef GetSpriteByTex2D(std::shared_ptr<const engine::Texture> tex2D,
                                              const std::string& filename);
    static std::filesystem::path CachePath(const std::string& filename);
};

}  // namespace Ostrel
