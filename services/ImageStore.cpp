// ImageStore: file names, the cache files and the sprites made from them.
#include "services/ImageStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/LoggedUrl.h"
#include "engine/crypto/Bytes.h"
#include "engine/crypto/Digest.h"
#include "engine/image/ImageCodec.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/StorageChanges.h"
#include "engine/storage/StoragePaths.h"
#include "services/ApiManager.h"
#include "services/ServicesSetting.h"

namespace Ostrel {

namespace {

// NAME_MAX of the common file systems, less the room the write's temporary name needs.
constexpr std::size_t MaxFileNameBytes = 255 - engine::TemporaryNameExtraBytes;

bool IsUsableFileName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > MaxFileNameBytes) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '\\' || byte < 0x20 || byte == 0x7F;
    });
}

// Removes the oldest files directly in `directory`, never `kept`, until what stays is at
// most `limit` bytes.
void EvictOldest(const std::filesystem::path& directory, const std::filesystem::path& kept, std::uintmax_t limit) {
    struct File {
        std::filesystem::file_time_type written;
        std::uintmax_t bytes;
        std::filesystem::path path;
    };
    std::vector<File> files;
    std::uintmax_t total = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        std::error_code entryError;
        if (!entry.is_regular_file(entryError)) continue;
        const std::uintmax_t bytes = entry.file_size(entryError);
        if (entryError) continue;
        total += bytes;
        if (entry.path() != kept) files.push_back({entry.last_write_time(entryError), bytes, entry.path()});
    }
    if (total <= limit) return;
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.written < b.written; });
    for (const File& file : files) {
        if (total <= limit) break;
        std::error_code removeError;
        if (std::filesystem::remove(file.path, removeError)) total -= file.bytes;
    }
    engine::NotifyStorageChanged();
}

}  // namespace

void ImageStore::GetSpriteFromCacheOrServer(const std::string& url, OnSprite onFinish) {
    // A cached file that no longer decodes (cut short, overwritten) is fetched again.
    if (engine::SpriteRef cached = GetSpriteByURLFromCache(url)) {
        if (onFinish) onFinish(std::move(cached));
        return;
    }
    GetFromServer(url, std::move(onFinish));
}

bool ImageStore::ExistsByURL(const std::string& url) { return Exists(GetFileNameFromURL(url)); }

bool ImageStore::Exists(const std::string& filename) {
    std::error_code error;
    return std::filesystem::is_regular_file(CachePath(filename), error);
}

void ImageStore::Delete() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(engine::StoragePaths::CacheDirectory(), error)) {
        std::error_code entryError;
        if (entry.is_directory(entryError)) continue;
        std::filesystem::remove(entry.path(), entryError);
    }
    engine::NotifyStorageChanged();
}

engine::SpriteRef ImageStore::GetSpriteByURLFromCache(const std::string& url) {
    const std::string filename = GetFileNameFromURL(url);
    if (!Exists(filename)) return nullptr;
    return GetSpriteFromFileName(filename);
}

void ImageStore::GetFromServer(const std::string& url, OnSprite onFinish) {
    ApiManager::GetTexture(url, [url, onFinish = std::move(onFinish)](std::shared_ptr<engine::Texture> texture) {
        if (!texture) return;  // not an image: nothing to keep, nothing to show
        const std::string filename = GetFileNameFromURL(url);
        if (!Set(filename, engine::ImageCodec::EncodePng(*texture))) return;
        engine::SpriteRef sprite = GetSpriteFromFileName(filename);
        if (sprite && onFinish) onFinish(std::move(sprite));
    });
}

std::string ImageStore::GetFileNameFromURL(const std::string& url) {
    const std::size_t slash = url.rfind('/');
    std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
    return IsUsableFileName(name) ? name : engine::Digest::Sha256Hex(url);
}

bool ImageStore::Set(const std::string& filename, std::span<const std::uint8_t> bytes) {
    if (engine::StoragePaths::CacheDirectory().empty()) {
        engine::Log::Error(fmt::format("ImageStore: {} not cached: there is no cache folder", filename));
        return false;
    }
    std::error_code ignored;
    std::filesystem::create_directories(engine::StoragePaths::CacheDirectory(), ignored);
    std::string error;
    const std::string path = CachePath(filename).string();
    if (!engine::WriteFileAtomically(path, engine::TextOf(bytes), &error)) {
        // The name keeps the URL's query, which may carry a token: neither the line nor
        // the error it quotes shows it.
        const std::string shown = CachePath(std::string(engine::UrlForLog(filename))).string();
        for (std::size_t at = error.find(path); at != std::string::npos; at = error.find(path, at + shown.size()))
            error.replace(at, path.size(), shown);
        engine::Log::Error(fmt::format("ImageStore: cannot write {}: {}", shown, error));
        return false;
    }
    EvictOldest(engine::StoragePaths::CacheDirectory(), path, MaxCacheBytes);
    return true;
}

engine::SpriteRef ImageStore::GetSpriteFromFileName(const std::string& filename) {
    std::string bytes;
    if (!engine::ReadWholeFile(CachePath(filename), bytes)) return nullptr;
    const std::shared_ptr<engine::Texture> texture = GetTextureByBytes(engine::BytesOf(bytes));
    if (!texture) return nullptr;
    return GetSpriteByTex2D(texture, filename);
}

std::shared_ptr<engine::Texture> ImageStore::GetTextureByBytes(std::span<const std::uint8_t> bytes) {
    auto decoded = engine::ImageCodec::Decode(bytes, ServicesSetting::ImageLimit());
    return decoded ? std::make_shared<engine::Texture>(std::move(*decoded)) : nullptr;
}

engine::SpriteRef ImageStore::GetSpriteByTex2D(std::shared_ptr<const engine::Texture> tex2D,
                                               const std::string& filename) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = filename;
    // Where the pixels came from; they are drawn from the sprite itself, so a later file
    // of the same name never changes what this sprite shows.
    sprite->texture = CachePath(filename).string();
    sprite->regionOrigin = engine::Vec2(0.0f);
    sprite->regionSize = tex2D->Size();
    sprite->pixels = std::move(tex2D);
    sprite->pivot = engine::Vec2(0.0f);  // bottom-left corner
    return sprite;
}

std::filesystem::path ImageStore::CachePath(const std::string& filename) {
    // No cache folder: no path, rather than one under the root.
    if (engine::StoragePaths::CacheDirectory().empty()) return {};
    return fmt::format("{0}/{1}", engine::StoragePaths::CacheDirectory().string(), filename);
}

}  // namespace Ostrel
