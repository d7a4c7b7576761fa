// ImageCodec over stb_image (decode) and stb_image_write (PNG encode).
#include "engine/image/ImageCodec.h"

#include <climits>
#include <cstring>
#include <memory>

#include <fmt/format.h>

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

std::optional<Texture> ImageCodec::Decode(std::span<const std::uint8_t> bytes, ImageSizeLimit limit,
                                         std::string* why) {
    const auto refuse = [why](std::string reason) -> std::optional<Texture> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    constexpr const char* NotAnImage = "not a readable PNG or JPEG";
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return refuse(NotAnImage);
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int fileChannels = 0;
    // The header alone: nothing is allocated for the pixels yet.
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &fileChannels)) return refuse(NotAnImage);
    if (width > limit.maxWidth || height > limit.maxHeight) {
        return refuse(fmt::format("{} × {} pixels, larger than the limit of {} × {}", width, height, limit.maxWidth,
                                  limit.maxHeight));
    }
    // The global flip switch would race with other threads; the thread-local one does not.
    // Flipped on load, the first row in memory is the image's bottom row.
    stbi_set_flip_vertically_on_load_thread(1);
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), length, &width, &height, &fileChannels, Texture::Channels),
        &stbi_image_free);
    if (!pixels || width <= 0 || height <= 0) return refuse(NotAnImage);
    const std::size_t size =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * Texture::Channels;
    std::vector<std::uint8_t> rgba(size);
    std::memcpy(rgba.data(), pixels.get(), size);
    return Texture(width, height, std::move(rgba));
}

std::vector<std::uint8_t> ImageCodec::EncodePng(const Texture& texture) {
    std::vector<std::uint8_t> out;
    if (texture.Empty()) return out;
    // PNG rows run top to bottom: start at our last row and step backwards with a
    // negative stride rather than flipping a copy (stb's own flip switch is global).
    const int stride = texture.Width() * Texture::Channels;
    const std::uint8_t* topRow =
        texture.Pixels().data() + static_cast<std::size_t>(texture.Height() - 1) * stride;
    auto append = [](void* context, void* data, int size) {
        auto* sink = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* first = static_cast<const std::uint8_t*>(data);
        sink->insert(sink->end(), first, first + size);
    };
    if (!stbi_write_png_to_func(append, &out, texture.Width(), texture.Height(), Texture::Channels, topRow,
                                -stride)) {
        out.clear();
    }
    return out;
}

}  // namespace engine
