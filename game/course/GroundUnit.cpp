/*
 * Sizes a course piece by its floor, walls it in and later tells whether a run has changed it.
 * OnCreated builds the walls before it records the colliders, so that the walls are on record too.
 * IsAsNew checks those records, and GroundManager relies on the answer when it picks pieces to
 * reuse.
 */
#include "game/course/GroundUnit.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"
#include "engine/physics/BoxCollider.h"
#include "game/zones/CourseZone.h"

namespace Ostrel::HyperCasualGame {

float GroundUnit::ZScale() const { return ground ? ground->LossyScale().z : 0.0f; }

void GroundUnit::OnCreated() {
    if (ground) {
        const float halfWidth = 0.5f * ground->LossyScale().x;
        const float length = ZScale();
        // The box is 1 wide, so the extra 0.5 puts its inner face on the floor's edge: a floor 6
        // wide gives centres at -3.5 and 3.5, faces at -3 and 3.
        CreateWall("LeftWall", -(halfWidth + 0.5f), length);
        CreateWall("RightWall", halfWidth + 0.5f, length);
    } else {
        engine::Log::Error(fmt::format("{} on '{}' has no ground: the piece gets no side walls",
                                       engine::TypeName<GroundUnit>(), GetSceneObject().Name()));
    }
    for (CourseZone* zone : GetSceneObject().GetComponentsInChildren<CourseZone>(true)) zones_.emplace_back(zone);
    for (engine::Collider* collider : GetSceneObject().GetComponentsInChildren<engine::Collider>(true))
        colliders_.emplace_back(collider);
}

bool GroundUnit::IsAsNew() const {
    // The reference to a destroyed zone is empty, which counts as touched.
    const auto untouched = [](const engine::Ref<CourseZone>& zone) { return zone && !zone->IsSpent(); };
    const auto present = [](const engine::Ref<engine::Collider>& collider) { return static_cast<bool>(collider); };
    return IsAlive() && std::all_of(zones_.begin(), zones_.end(), untouched) &&
           std::all_of(colliders_.begin(), colliders_.end(), present);
}

void GroundUnit::CreateWall(const char* name, float worldX, float length) {
    engine::SceneObject& wall = GetScene().CreateObject(name);
    wall.SetLayer(WallLayer);  // before the collider comes alive, so it joins the right filter
    wall.AddComponent<engine::BoxCollider>();
    wall.GetTransform().SetParent(&GetTransform(), true);
    // This is a world position with z at 0, so the floor has to be centred there when the wall is
    // made; as a child, the wall then moves with the piece.
    wall.GetTransform().SetPosition({worldX, 0.0f, 0.0f});
    wall.GetTransform().SetLocalScale({1.0f, WallHeight, length});
}

}  // namespace Ostrel::HyperCasualGame
