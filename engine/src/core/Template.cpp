#include "engine/core/Template.h"

namespace engine::detail {

Transform& PrototypeHolder() {
    // One holder per engine: a new engine starts with a new scene, so the handle goes
    // stale and a new holder is made.
    static Ref<SceneObject> holder;
    if (!holder) {
        SceneObject& object = Engine::Current().GetScene().CreateObject("[Prototypes]");
        object.SetActive(false);
        object.SetSurvivesSceneChange(true);
        holder = object;
    }
    return holder->GetTransform();
}

}  // namespace engine::detail
