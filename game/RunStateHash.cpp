/*
 * Feeds the run's values into one hash in a fixed order and returns it as hex; an absent actor,
 * temperature or course adds nothing.
 */
#include "game/RunStateHash.h"

#include "engine/core/StableHash.h"
#include "game/GameManager.h"
#include "game/HcgPlayerData.h"

namespace Ostrel::HyperCasualGame {

std::string RunStateHash(const GameManager& game) {
    engine::StableHash hash;
    if (const GameActor* actor = game.Player()) {
        const engine::Vec3 position = actor->GetSceneObject().GetTransform().Position();
        hash.Add(position.x).Add(position.y).Add(position.z);
        if (const TempManager* temperature = actor->GetGameActorComponent<TempManager>())
            hash.Add(temperature->Temperature());
    }
    // Instance loads the stored record on first access, so hashing can be what triggers that load.
    hash.Add(static_cast<std::int32_t>(game.Score)).Add(static_cast<std::int32_t>(HcgPlayerData::Instance().coin));
    if (const GroundManager* ground = game.groundManager.Get()) hash.Add(ground->CourseSeed());
    return hash.Hex();
}

}  // namespace Ostrel::HyperCasualGame
