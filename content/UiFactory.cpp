/*
 * Creates the basic UI pieces that the screens and dialogs are put together from. Panel and Label
 * both go through Element, which turns a Place into a rectangle, and then add their picture or
 * text. The scene creates the objects; callers get references for further changes.
 */
#include "content/UiFactory.h"

#include "engine/core/Engine.h"
#include "engine/uikit/UiRect.h"

namespace content {

namespace {
engine::SceneObject& NewChild(std::string name, engine::Transform& parent) {
    return engine::Engine::Current().GetScene().CreateObject(std::move(name), &parent);
}
}  // namespace

engine::SceneObject& Element(std::string name, engine::Transform& parent, const Place& place) {
    engine::SceneObject& object = NewChild(std::move(name), parent);
    auto& rect = object.AddComponent<engine::UiRect>();
    // Both anchors are the same point, so the rectangle does not stretch with its parent and the
    // size delta is its full size.
    rect.SetAnchors(place.anchor, place.anchor);
    rect.SetSizeDelta(place.size);
    rect.SetAnchoredPosition(place.position);
    return object;
}

engine::SceneObject& FullScreen(std::string name, engine::Transform& parent) {
    engine::SceneObject& object = NewChild(std::move(name), parent);
    object.AddComponent<engine::UiRect>().Stretch();
    return object;
}

engine::Image& Panel(std::string name, engine::Transform& parent, const Place& place, engine::Color color,
                     engine::SpriteRef sprite) {
    engine::SceneObject& object = Element(std::move(name), parent, place);
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    image.SetSprite(std::move(sprite));
    return image;
}

engine::TextLabel& Label(std::string name, engine::Transform& parent, const Place& place,
                         std::string_view text, int fontSize, engine::Color color,
                         engine::TextAlignment alignment) {
    engine::SceneObject& object = Element(std::move(name), parent, place);
    auto& label = object.AddComponent<engine::TextLabel>();
    label.SetText(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    return label;
}

// Makes a new Sprite on each call: "coin" gives the texture "sprites/coin.png".
engine::SpriteRef SpriteOf(std::string name, engine::Vec2 size) {
    auto sprite = std::make_shared<engine::Sprite>();
    // The path has to be built before the next line moves `name` away.
    sprite->texture = "sprites/" + name + ".png";
    sprite->name = std::move(name);
    sprite->regionSize = size;
    return sprite;
}

}  // namespace content
