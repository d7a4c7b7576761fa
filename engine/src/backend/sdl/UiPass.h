// UiPass: the UI toolkit's graphics over the 3D picture, in the toolkit's drawing order.
//
// Each graphic is a quad over its rectangle's screen corners, so moved, scaled and
// rotated elements are drawn as they are laid out. Images show their sprite's region;
// labels their text, wrapped at the rectangle's width and placed by their alignment.
// Quads that share a texture go out in one draw call.
#pragma once

#include <string>
#include <vector>

#include "GlProgram.h"
#include "SpriteTextures.h"
#include "TextCache.h"
#include "engine/core/Math.h"

namespace engine {

class Image;
class TextLabel;
class UiSystem;

class UiPass {
public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool Init(const std::filesystem::path& font, std::string& error);
    // Gathers this frame's quads; then CoversScreen tells whether the 3D pass would be
    // hidden, and Draw draws them over whatever the frame holds.
    void Build(UiSystem& ui, int screenWidth, int screenHeight);
    // An opaque solid quad fills the screen (a fade at its full colour): nothing drawn
    // before it shows, so the frame starts at it.
    bool CoversScreen() const { return coversScreen_; }
    // The cover is all there is to see.
    bool OnlyCover() const { return coversScreen_ && vertices_.size() == QuadVertices; }
    // The colour of that cover, when OnlyCover.
    Color CoverColor() const { return vertices_.front().color; }
    void Draw();
    TextCache& Text() { return text_; }

private:
    static constexpr size_t QuadVertices = 6;
    struct Vertex {
        Vec2 position;  // screen pixels, origin bottom left
        Vec2 uv;
        Color color;
    };
    struct Batch {
        GLuint texture;
        GLsizei first;
        GLsizei count;
    };
    struct Corners {
        Vec2 origin, right, up;  // bottom-left corner and the rectangle's two edges
        Vec2 At(float u, float v) const { return origin + right * u + up * v; }
    };
    void AddImage(const Image& image, const Corners& corners, Color color);
    void AddLabel(const TextLabel& label, const Corners& corners, Color color);
    // A quad over the rectangle's fractions [u0, u1] x [v0, v1] with texture
    // coordinates given at its bottom-left and top-right.
    void AddQuad(GLuint texture, const Corners& corners, Vec2 from, Vec2 to, Vec2 uvFrom, Vec2 uvTo, Color color);

    GlProgram program_;
    GLint uScreen_ = -1;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    SpriteTextures sprites_;
    TextCache text_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    Vec2 screen_{0.0f};
    bool coversScreen_ = false;
};

}  // namespace engine
