// EngineUtils: transform helpers.
#include "shell/EngineUtils.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Ostrel {

void EngineUtils::SetParentWithReset(engine::Transform& self, engine::Transform& parent) {
    self.SetParent(&parent, false);
    self.SetLocalPosition(engine::Vec3(0.0f));
    self.SetLocalEulerAngles(engine::Vec3(0.0f));
    self.SetLocalScale(engine::Vec3(1.0f));
}

void EngineUtils::DestroyAllChildren(engine::Transform& self) {
    // Destruction waits for the end of the frame, so the child list stays intact here.
    for (engine::Transform* child : self.Children()) {
        self.GetSceneObject().GetScene().Destroy(child->GetSceneObject());
    }
}

}  // namespace Ostrel
