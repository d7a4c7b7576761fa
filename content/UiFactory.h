// UiFactory: the few shapes every screen of the game is built from.
//
// Positions and sizes are canvas units of the 1080 x 1920 reference screen; `anchor` is
// the point of the parent the element hangs from (0,0 bottom left, 1,1 top right).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/uikit/Sprite.h"
#include "engine/uikit/TextLabel.h"
#include "engine/uikit/UiRect.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Transform;
}  // namespace engine

namespace content {

struct Place {
    engine::Vec2 anchor{0.5f};    // point of the parent
    engine::Vec2 position{0.0f};  // offset of the element's centre from it
    engine::Vec2 size{100.0f};
};

// An empty element.
engine::SceneObject& Element(std::string name, engine::Transform& parent, const Place& place);
// An element that fills its parent.
engine::SceneObject& FullScreen(std::string name, engine::Transform& parent);
engine::Image& Panel(std::string name, engine::Transform& parent, const Place& place, engine::Color color,
                     engine::SpriteRef sprite = nullptr);
engine::TextLabel& Label(std::string name, engine::Transform& parent, const Place& place,
                         std::string_view text, int fontSize, engine::Color color = {},
                         engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);

// A coloured button with a caption child "Label". T is the button class.
template <class T>
T& MakeButton(std::string name, engine::Transform& parent, const Place& place, std::string_view caption,
              engine::Color color, int fontSize = 56);

// A sprite of a generated picture under assets/sprites (native size in pixels).
engine::SpriteRef SpriteOf(std::string name, engine::Vec2 size);

// Button faces and text colours shared by every screen.
namespace palette {
inline constexpr engine::Color Ink{0.13f, 0.16f, 0.24f, 1.0f};
inline constexpr engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color Play{0.98f, 0.55f, 0.18f, 1.0f};
inline constexpr engine::Color Calm{0.24f, 0.56f, 0.92f, 1.0f};
inline constexpr engine::Color Quiet{0.55f, 0.60f, 0.68f, 1.0f};
inline constexpr engine::Color Dimmer{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr engine::Color Card{0.97f, 0.97f, 1.0f, 1.0f};
inline constexpr engine::Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace palette

}  // namespace content

#include "content/UiFactory.inl"
