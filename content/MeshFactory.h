// MeshFactory: a visible piece of the 3D scene, as content lays it out.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/MeshShape.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace content {

// A child of `parent` drawn as `shape`, placed and sized in the parent's space.
engine::SceneObject& MeshObject(const char* name, engine::Transform& parent, engine::MeshShape shape,
                                engine::Vec3 position, engine::Vec3 scale, engine::Color colour);

}  // namespace content
