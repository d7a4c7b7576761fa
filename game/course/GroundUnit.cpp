#include "game/course/GroundUnit.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"
#include "engine/physics/BoxCollider.h"

namespace Ostrel::HyperCasualGame {

float GroundUnit::ZScale() const { return ground ? ground->LossyScale().z : 0.0f; }

void GroundUnit::OnCreated() {
    if (!ground) {
        engine::Log::Error(fmt::format("{} on '{}' has no ground: the piece gets no side walls",
                                       engine::TypeName<GroundUnit>(), GetSceneObject().Name()));
        return;
    }
    const float halfWidth = 0.5f * ground->LossyScale().x;
    const float length = ZScale();
    CreateWall("LeftWall", -(halfWidth + 0.5f), length);
    CreateWall("RightWall", halfWidth + 0.5f, length);
}

void GroundUnit::CreateWall(const char* name, float worldX, float length) {
    engine::SceneObject& wall = GetScene().CreateObject(name);
    wall.SetLayer(WallLayer);  // before the collider comes alive, so it joins the right filter
    wall.AddComponent<engine::BoxCollider>();
    wall.GetTransform().SetParent(&GetTransform(), true);
    wall.GetTransform().SetPosition({worldX, 0.0f, 0.0f});
    wall.GetTransform().SetLocalScale({1.0f, 3.0f, length});
}

}  // namespace Ostrel::HyperCasualGame
