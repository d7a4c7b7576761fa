/*
 * Creates a child object with a local position, a local scale and a mesh renderer of the given
 * shape and colour.
 */
#include "content/MeshFactory.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace content {

engine::SceneObject& MeshObject(const char* name, engine::Transform& parent, engine::MeshShape shape,
                                engine::Vec3 position, engine::Vec3 scale, engine::Color colour) {
    engine::SceneObject& object = engine::Engine::Current().GetScene().CreateObject(name, &parent);
    // Rotation is left as created; a caller that needs one sets it on the returned object.
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.shape = shape;
    renderer.color = colour;
    return object;
}

}  // namespace content
