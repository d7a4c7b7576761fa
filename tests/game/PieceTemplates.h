// Small course-piece templates for the game's tests: a GroundUnit root with a floor
// child whose scale is the piece's size, and an optional zone-carrying hook.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "game/course/GroundUnit.h"

namespace Ostrel::HyperCasualGame {

using PieceTemplate = engine::Template<GroundUnit>;

// A piece named `name`, `width` x `length` world units, with `decorate` run on its root
// inside the build (to add zones).
inline PieceTemplate MakePiece(const std::string& name, float width, float length,
                               std::function<void(engine::SceneObject&)> decorate = {}) {
    return PieceTemplate(name, [=](engine::Transform* parent) -> GroundUnit& {
        engine::Scene& scene = engine::Engine::Current().GetScene();
        engine::SceneObject& root = scene.CreateObject(name, parent);
        engine::SceneObject& floor = scene.CreateObject("Floor", &root.GetTransform());
        floor.GetTransform().SetLocalScale({width, 0.2f, length});
        GroundUnit& unit = root.AddComponent<GroundUnit>();
        unit.ground = floor.GetTransform();
        if (decorate) decorate(root);
        return unit;
    });
}

}  // namespace Ostrel::HyperCasualGame
