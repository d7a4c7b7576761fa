// GlRenderer: the windowed Renderer: draws a frame into an off-screen multisampled
// target, which stays readable between frames (for screenshots), and resolves it onto
// the window when it is presented.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "GlApi.h"

#include "FrameCopy.h"
#include "MeshPass.h"
#include "UiPass.h"
#include "engine/image/Texture.h"
#include "engine/render/Renderer.h"

namespace engine {

class GlRenderer final : public Renderer {
public:
    GlRenderer() = default;
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Needs the GL context current; false with `error` set.
    bool Init(const std::filesystem::path& font, std::string& error);
    // The drawable size in pixels, before each frame.
    void SetSize(int width, int height);

    void Render(Engine& engine, const RenderWorld& world) override;
    // Resolves the last frame onto the window's back buffer.
    void Present() const;
    bool HasFrame() const { return drawn_; }
    // The last frame is a cover over the whole screen and nothing else.
    bool ShowsOnlyACover() const { return drawn_ && ui_.OnlyCover(); }
    // The last Render drew nothing: its picture was the frame before's, which stands
    // (and needs no Present).
    bool Repeated() const { return repeated_; }
    // The last frame; empty before the first.
    Texture ReadPixels() const;
    // Writes the last frame as a PNG; false, with a line starting with `logPrefix`, when
    // no frame was drawn yet or the file cannot be written.
    bool WritePng(const std::filesystem::path& file, std::string_view logPrefix) const;
    int Width() const { return width_; }
    int Height() const { return height_; }

    UiPass& Ui() { return ui_; }

private:
    void CreateTargets();
    void DeleteTargets();
    // The multisampled frame into `framebuffer`, of the frame's size.
    void ResolveInto(GLuint framebuffer) const;

    MeshPass meshes_;
    UiPass ui_;
    FrameCopy copy_;
    int width_ = 0;
    int height_ = 0;
    int samples_ = 4;
    bool sampledResolve_ = true;  // the context's dialect, read once it is current
    GLuint multisampleFramebuffer_ = 0;
    GLuint multisampleColor_ = 0;  // a texture where a shader resolves it, else a renderbuffer
    GLuint multisampleDepth_ = 0;
    GLuint resolveFramebuffer_ = 0;
    GLuint resolveColor_ = 0;  // a texture: what a screenshot reads, and on ES what the window copies
    bool drawn_ = false;
    bool repeated_ = false;
    bool coverDrawn_ = false;  // the last drawn frame was only a cover, of this colour:
    Color drawnCover_;
};

}  // namespace engine
