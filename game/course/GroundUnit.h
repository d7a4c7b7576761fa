// GroundUnit: the root of one course piece; gives the piece its invisible side walls.
//
// The floor's world scale is the piece's size: x its width, z its length (ZScale).
// At creation the piece adds "LeftWall" and "RightWall", unit boxes on the wall layer
// (30) that steering's ray casts stop at, flush with the floor's edges.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Ostrel::HyperCasualGame {

class GroundUnit : public engine::Component {
public:
    static constexpr int WallLayer = 30;

    engine::Ref<engine::Transform> ground;  // the floor; set on the template

    // The piece's length: the floor's world scale along z; 0 without a floor.
    float ZScale() const;

    void OnCreated() override;

private:
    void CreateWall(const char* name, float worldX, float length);
};

}  // namespace Ostrel::HyperCasualGame
