// UiPass: quads batched by texture, drawn with straight alpha blending.
#include "UiPass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/TextLabel.h"
#include "engine/uikit/UiRect.h"
#include "engine/uikit/UiSystem.h"

namespace engine {

namespace {

// Positions arrive in pixels from the bottom left and are mapped to -1..1: on a screen 1920 wide,
// x = 1440 gives 0.75 * 2 - 1 = 0.5. The locations must match the attributes set up in Init.
constexpr const char* VertexShader = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* FragmentShader = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Eight directions around a stroke, diagonals shortened to the same reach.
constexpr float Diagonal = 0.7071f;
constexpr Vec2 OutlineRing[] = {{1, 0},  {Diagonal, Diagonal},   {0, 1},  {-Diagonal, Diagonal},
                                {-1, 0}, {-Diagonal, -Diagonal}, {0, -1}, {Diagonal, -Diagonal}};

// Both helpers read the alignment as row * 3 + column, so 5 is column 2 (right) in row 1 (middle).
// The column goes to TextCache::Get as its lineAlign.
int HorizontalAlign(TextAlignment alignment) { return static_cast<int>(alignment) % 3; }
int VerticalAlign(TextAlignment alignment) { return static_cast<int>(alignment) / 3; }  // 0 upper

}  // namespace

UiPass::~UiPass() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
}

bool UiPass::Init(const std::filesystem::path& font, std::string& error) {
    if (!text_.Open(font, error)) return false;
    program_ = GlProgram(VertexShader, FragmentShader, error);
    if (!program_.Id()) return false;
    uScreen_ = program_.Uniform("uScreen");
    glUseProgram(program_.Id());
    // glUniform1i acts on the program in use, hence glUseProgram first. Unit 0 is the one Draw
    // binds its textures to.
    glUniform1i(program_.Uniform("uTexture"), 0);
    glGenVertexArrays(1, &vertexArray_);
    // The vertex array records the attribute layout and the buffer it reads, so Draw only has to
    // bind it again.
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

// Collects the frame's quads in draw order, for Draw to send afterwards. screen_ is set before the
// loop because AddImage compares against it.
void UiPass::Build(UiSystem& ui, int screenWidth, int screenHeight) {
    sprites_.ReleaseUnused();
    ui.Refresh();
    ui.RefreshOpacity();
    vertices_.clear();
    batches_.clear();
    screen_ = Vec2(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    coversScreen_ = false;
    for (const Graphic* graphic : ui.DrawOrder()) {
        // Destroyed since the refresh: gone from this frame on.
        if (!graphic->IsAlive()) continue;
        // The two alphas multiply: 0.5 in a group at 0.5 gives 0.25. At zero the graphic is
        // skipped before any texture is looked up.
        const float opacity = graphic->color.a * graphic->GroupAlpha();
        if (opacity <= 0.0f) continue;
        const auto& screen = graphic->ScreenQuad();  // bottom left, top left, top right, bottom right
        // An origin and two edge vectors also describe a rotated rectangle. The top right corner
        // is not read; it follows as origin + right + up.
        const Corners corners{screen[0], screen[3] - screen[0], screen[1] - screen[0]};
        const Color color{graphic->color.r, graphic->color.g, graphic->color.b, opacity};
        if (const TextLabel* label = graphic->AsTextLabel()) AddLabel(*label, corners, color);
        else if (const Image* image = graphic->AsImage()) AddImage(*image, corners, color);
    }
    // Runs after the loop, so texts used in this frame are only one frame old when the cache is
    // swept and their textures last until Draw.
    text_.EndFrame();
}

void UiPass::Draw() {
    if (vertices_.empty()) return;

    // Quads are layered by their order alone, so depth plays no part, and with culling off a
    // mirrored quad still shows. These settings remain when Draw returns.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5
    // + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.Id());
    glUniform2f(uScreen_, screen_.x, screen_.y);
    glBindVertexArray(vertexArray_);
    // The GL_ARRAY_BUFFER binding is not part of the vertex array, and glBufferData needs it.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& batch : batches_) {
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    }
    glBindVertexArray(0);
}

void UiPass::AddImage(const Image& image, const Corners& corners, Color color) {
    const SpriteRef& sprite = image.GetSprite();
    const GlTexture& texture = sprites_.Get(sprite.get());
    Vec2 uvFrom(0.0f), uvTo(1.0f);
    // The region is in texture pixels: origin (64, 32) and size (64, 64) in a 256 by 128 texture
    // give UVs from (0.25, 0.25) to (0.5, 0.75). The white texture is left out, since the region
    // does not refer to its single pixel.
    if (sprite && texture.Id() != sprites_.White().Id() && sprite->regionSize.x > 0 && sprite->regionSize.y > 0) {
        const Vec2 size(static_cast<float>(texture.Width()), static_cast<float>(texture.Height()));
        uvFrom = sprite->regionOrigin / size;
        uvTo = (sprite->regionOrigin + sprite->regionSize) / size;
    }
    // Upright, solid, opaque and over the whole screen: what lies under it never shows.
    const bool solid = texture.Id() == sprites_.White().Id() && color.a >= 1.0f;
    const bool upright = corners.right.y == 0.0f && corners.up.x == 0.0f;
    // Taking the minimum and maximum of opposite corners handles mirrored images as well, whose
    // edges point the other way.
    const Vec2 low = glm::min(corners.origin, corners.origin + corners.right + corners.up);
    const Vec2 high = glm::max(corners.origin, corners.origin + corners.right + corners.up);
    if (solid && upright && low.x <= 0.0f && low.y <= 0.0f && high.x >= screen_.x && high.y >= screen_.y) {
        // Drops only what was collected so far; this image and the graphics after it are still
        // added.
        vertices_.clear();
        batches_.clear();
        coversScreen_ = true;
    }
    AddQuad(texture.Id(), corners, Vec2(0.0f), Vec2(1.0f), uvFrom, uvTo, color);
}

void UiPass::AddLabel(const TextLabel& label, const Corners& corners, Color color) {
    if (label.Text().empty()) return;
    const Canvas* canvas = label.LayoutCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const Vec2 rectPixels = label.DrawnSize() * scale;
    // Text is rendered at its size on screen rather than stretched: a font size of 24 at scale 1.5
    // is drawn at 36 pixels. The clamp bounds what very small or large scales ask of the font.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(label.fontSize) * scale)), 4, 512);
    const int wrap = rectPixels.x >= 1.0f ? static_cast<int>(rectPixels.x) : 0;
    const int horizontal = HorizontalAlign(label.alignment);
    const GlTexture* texture = text_.Get(label.Text(), pixelSize, wrap, horizontal);
    if (!texture) return;
    // The text's size as fractions of the rectangle; a rectangle of no size is treated
    // as one pixel so the text still sits at its pivot.
    const Vec2 fraction(static_cast<float>(texture->Width()) / std::max(rectPixels.x, 1.0f),
                        static_cast<float>(texture->Height()) / std::max(rectPixels.y, 1.0f));
    // Text 50 pixels wide in a rectangle of 200 has a fraction of 0.25 and starts at 0, 0.375 or
    // 0.75. Wider text is not cut: at a fraction of 1.5, centred text starts at -0.25 and sticks
    // out equally on both sides.
    const float u = horizontal == 0 ? 0.0f : horizontal == 1 ? (1.0f - fraction.x) / 2 : 1.0f - fraction.x;
    const int vertical = VerticalAlign(label.alignment);
    // Counted from the bottom edge, so upper text gets the largest offset and lower text gets 0.
    const float v = vertical == 0 ? 1.0f - fraction.y : vertical == 1 ? (1.0f - fraction.y) / 2 : 0.0f;
    // Text rows are stored top first: the top of the quad takes texture row 0.
    const auto addText = [&](const Corners& at, Color tint) {
        AddQuad(texture->Id(), at, Vec2(u, v), Vec2(u, v) + fraction, Vec2(0.0f, 1.0f), Vec2(1.0f, 0.0f),
                tint);
    };
    if (label.outlineWidth > 0.0f && label.outlineColor.a > 0.0f) {
        // The outline is the same white text, tinted, laid around the strokes in a ring
        // of copies: one texture and one batch with the text itself.
        const Vec2 rectUnits = glm::max(label.DrawnSize(), Vec2(1e-3f));
        // Width and rectangle are both in the label's own units, so the canvas scale cancels out.
        // A width of 2 on 100 by 50 gives steps of 0.02 and 0.04, each 2 units long.
        const Vec2 step = Vec2(label.outlineWidth) / rectUnits;  // fractions of the rectangle
        // Multiplied by the text's opacity, so the outline fades along with it.
        const Color rim{label.outlineColor.r, label.outlineColor.g, label.outlineColor.b,
                        label.outlineColor.a * color.a};
        for (const Vec2 direction : OutlineRing) {
            Corners shifted = corners;
            shifted.origin += corners.right * (direction.x * step.x) + corners.up * (direction.y * step.y);
            addText(shifted, rim);
        }
    }
    // Added after the ring, so the text covers the inner part of its outline.
    addText(corners, color);
}

// `from` and `to` are fractions along the rectangle's edges and may lie outside 0..1.
void UiPass::AddQuad(GLuint texture, const Corners& corners, Vec2 from, Vec2 to, Vec2 uvFrom, Vec2 uvTo, Color color) {
    const Vertex bottomLeft{corners.At(from.x, from.y), uvFrom, color};
    const Vertex topLeft{corners.At(from.x, to.y), Vec2(uvFrom.x, uvTo.y), color};
    const Vertex topRight{corners.At(to.x, to.y), uvTo, color};
    const Vertex bottomRight{corners.At(to.x, from.y), Vec2(uvTo.x, uvFrom.y), color};
    // Only neighbouring quads share a batch, which keeps the draw order: textures A, B, A make
    // three batches.
    if (batches_.empty() || batches_.back().texture != texture) {
        batches_.push_back({texture, static_cast<GLsizei>(vertices_.size()), 0});
    }
    // Two triangles share the diagonal from bottom left to top right. QuadVertices below must
    // equal the six vertices added here, or the batches would draw the wrong ranges.
    vertices_.insert(vertices_.end(), {bottomLeft, topLeft, topRight, bottomLeft, topRight, bottomRight});
    batches_.back().count += static_cast<GLsizei>(QuadVertices);
}

}  // namespace engine
