// GroundUnit: the root of one course piece; gives the piece its invisible side walls.
//
// The floor's world scale is the piece's size: x its width, z its length (ZScale).
// At creation the piece adds "LeftWall" and "RightWall", unit boxes on the wall layer
// (30) that steering's ray casts stop at, flush with the floor's edges.
//
// Steering's ray runs at the character's own height, so the walls reach above the
// raised cloud: they stop ice, water and cloud alike.
//
// A piece that a run left as it was made can stand for a new copy of its template at
// the next reset: IsAsNew tells.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/temperature/TempManager.h"

namespace engine {
class Collider;
}

namespace Ostrel::HyperCasualGame {

class CourseZone;

class GroundUnit : public engine::Component {
public:
    static constexpr int WallLayer = 30;
    // Centred on y = 0, its top 2.5 above the cloud's height: over the whole character.
    static constexpr float WallHeight = 2.0f * (TempManager::CloudHeight + 2.5f);

    engine::Ref<engine::Transform> ground;  // the floor; set on the template

    // The piece's length: the floor's world scale along z; 0 without a floor.
    float ZScale() const;

    void OnCreated() override;

    // Nothing in the piece was used up, spent or removed since its creation: every
    // zone is untouched and every collider, the walls' too, is still there.
    bool IsAsNew() const;

private:
    void CreateWall(const char* name, float worldX, float length);

    // Taken at creation: what a run can use up or remove.
    std::vector<engine::Ref<CourseZone>> zones_;
    std::vector<engine::Ref<engine::Collider>> colliders_;
};

}  // namespace Ostrel::HyperCasualGame
