// GlTexture: upload with the row length the source has.
#include "GlTexture.h"

namespace engine {

GlTexture::GlTexture(int width, int height, const void* pixels, int rowPixels)
    : width_(width), height_(height) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Counted in pixels: a width of 100 with rowPixels 128 skips 28 pixels after each row.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // This is context-wide state; left set, it would skew later uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The default minifying filter needs mipmaps, and only level 0 exists.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace engine
