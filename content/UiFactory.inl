// Template part of UiFactory.h.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/uikit/Image.h"

namespace content {

template <class T>
T& MakeButton(std::string name, engine::Transform& parent, const Place& place, std::string_view caption,
              engine::Color color, int fontSize) {
    engine::Image& face = Panel(std::move(name), parent, place, color);
    T& button = face.GetSceneObject().AddComponent<T>();
    if (!caption.empty()) {
        engine::TextLabel& label = Label("Label", face.GetTransform(), Place{{0.5f, 0.5f}, {0, 0}, place.size}, caption,
                                         fontSize, palette::White);
        // The caption must not take the press away from its button.
        label.raycastTarget = false;
    }
    return button;
}

}  // namespace content
