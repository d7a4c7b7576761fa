// ImageCodec over stb_image (decode) and stb_image_write (PNG encode).
#include "engine/image/ImageCodec.h"

#include <climits>
#include <cstring>
#include <memory>

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

std::optional<Texture> ImageCodec::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    // The global flip switch would race with other threads; the thread-local one does not.
    // Flipped on load, the first row in memory is the image's bottom row.
    stbi_set_flip_vertically_on_load_thread(1);
    int width = 0;
    int height = 0;
    int fileChannels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &fileChannels,
                              Texture::Channels),
        &stbi_image_free);
    if (!pixels || width <= 0 || height <= 0) return std::nullopt;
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
