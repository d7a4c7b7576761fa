// GlRenderer: frame targets and the order of the passes.
#include "GlRenderer.h"

#include <algorithm>
#include <fstream>

#include <fmt/format.h>

#include "ProcessLifetimeAllocations.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/image/ImageCodec.h"
#include "engine/render/RenderWorld.h"
#include "engine/uikit/UiSystem.h"

namespace engine {

GlRenderer::~GlRenderer() { DeleteTargets(); }

bool GlRenderer::Init(const std::filesystem::path& font, std::string& error) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples_ = std::clamp(maxSamples, 1, 4);
    sampledResolve_ = gl::CurrentDialect().sampledResolve;
    return meshes_.Init(error) && ui_.Init(font, error) && copy_.Init(samples_, sampledResolve_, error);
}

void GlRenderer::SetSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    DeleteTargets();
    CreateTargets();
    drawn_ = false;
}

void GlRenderer::CreateTargets() {
    glGenFramebuffers(1, &multisampleFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, multisampleFramebuffer_);
    if (sampledResolve_) {
        glGenTextures(1, &multisampleColor_);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, multisampleColor_);
        glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples_, GL_RGBA8, width_, height_, GL_TRUE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, multisampleColor_, 0);
    } else {
        glGenRenderbuffers(1, &multisampleColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, multisampleColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multisampleColor_);
    }
    glGenRenderbuffers(1, &multisampleDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, multisampleDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, multisampleDepth_);

    glGenTextures(1, &resolveColor_);
    glBindTexture(GL_TEXTURE_2D, resolveColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Without mipmaps the texture is complete only with a filter that needs none.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &resolveFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColor_, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // The driver builds what the frame is moved to the window with on its first use, and
    // keeps it for the process; build it here, where that is said once.
    const ProcessLifetimeAllocations driverSetUp;
    glBindFramebuffer(GL_FRAMEBUFFER, multisampleFramebuffer_);
    glViewport(0, 0, width_, height_);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Present();
    glFinish();
}

void GlRenderer::DeleteTargets() {
    glDeleteFramebuffers(1, &multisampleFramebuffer_);
    glDeleteFramebuffers(1, &resolveFramebuffer_);
    if (sampledResolve_) {
        glDeleteTextures(1, &multisampleColor_);
    } else {
        glDeleteRenderbuffers(1, &multisampleColor_);
    }
    glDeleteRenderbuffers(1, &multisampleDepth_);
    glDeleteTextures(1, &resolveColor_);
    multisampleFramebuffer_ = resolveFramebuffer_ = multisampleColor_ = multisampleDepth_ = resolveColor_ = 0;
}

void GlRenderer::Render(Engine& engine, const RenderWorld& world) {
    UiSystem* ui = engine.FindService<UiSystem>();
    if (ui) ui_.Build(*ui, width_, height_);
    // The same cover over the whole screen as the frame before (a start's curtain while
    // the loads behind it go on): that frame stands, drawn and shown already.
    const bool onlyCover = ui && ui_.OnlyCover();
    repeated_ = drawn_ && onlyCover && coverDrawn_ && ui_.CoverColor() == drawnCover_;
    if (repeated_) return;
    coverDrawn_ = onlyCover;
    if (onlyCover) drawnCover_ = ui_.CoverColor();

    glBindFramebuffer(GL_FRAMEBUFFER, multisampleFramebuffer_);
    glViewport(0, 0, width_, height_);
    const Color& clear = world.settings.clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const bool hidden = ui && ui_.CoversScreen();
    if (const Camera* camera = Camera::Main(); camera && !hidden) meshes_.Draw(world, *camera);
    if (ui) ui_.Draw();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawn_ = true;
}

void GlRenderer::ResolveInto(GLuint framebuffer) const {
    if (sampledResolve_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width_, height_);
        copy_.Draw(multisampleColor_);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampleFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Present() const {
    if (sampledResolve_) {
        ResolveInto(0);
        return;
    }
    // An ES blit resolves only into a target of the multisample one's format, which the
    // canvas need not have.
    ResolveInto(resolveFramebuffer_);
    glViewport(0, 0, width_, height_);
    copy_.Draw(resolveColor_);
}

Texture GlRenderer::ReadPixels() const {
    if (!drawn_) return {};
    {
        // The driver builds what resolves into this target on the first read, for the process.
        const ProcessLifetimeAllocations driverSetUp;
        ResolveInto(resolveFramebuffer_);
    }
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads rows bottom first, as a Texture stores them. The frame is opaque.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return Texture(width_, height_, std::move(pixels));
}

bool GlRenderer::WritePng(const std::filesystem::path& file, std::string_view logPrefix) const {
    const Texture frame = ReadPixels();
    if (frame.Empty()) {
        Log::Error(fmt::format("{} no frame drawn yet for the screenshot {}", logPrefix, file.string()));
        return false;
    }
    const std::vector<std::uint8_t> png = ImageCodec::EncodePng(frame);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) {
        Log::Error(fmt::format("{} cannot write the screenshot {}", logPrefix, file.string()));
        return false;
    }
    return true;
}

}  // namespace engine
