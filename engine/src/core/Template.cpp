#include "engine/core/Template.h"

namespace engine::detail {

namespace {
// One holder per engine, in its session, with the scene it lives in.
struct PrototypeHolderRef {
    Ref<SceneObject> holder;
};
}  // namespace

Transform& PrototypeHolder() {
    Ref<SceneObject>& holder = Session::Current().Get<PrototypeHolderRef>().holder;
    if (!holder) {
        SceneObject& object = Engine::Current().GetScene().CreateObject("[Prototypes]");
        object.SetActive(false);
        object.SetSurvivesSceneChange(true);
        holder = object;
    }
    return holder->GetTransform();
}

}  // namespace engine::detail
