#include "game/course/GroundManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "game/HcgPlayerData.h"
#include "game/course/KivRandom.h"
#include "shell/EngineUtils.h"

namespace Ostrel::HyperCasualGame {

void GroundManager::ResetGame() {
    EngineUtils::DestroyAllChildren(GetTransform());
    prevUnitScale = 0.0f;
    offset = startGroundUnit ? -0.5f * startGroundUnit->ZScale() : 0.0f;
    CreateGroundUnit(startGroundUnit);
    for (const PieceTemplate& middle : GetStageData()) CreateGroundUnit(middle);
    CreateGroundUnit(goalGroundUnit);
}

std::vector<GroundManager::PieceTemplate> GroundManager::GetStageData() const {
    if (useStaticStage) return staticStageGroundUnits;
    std::vector<PieceTemplate> stage;
    if (randomStageLength <= 0) return stage;
    if (randomGroundUnits.empty()) {
        engine::Log::Error(fmt::format("{} on '{}': randomGroundUnits is empty, the course has no middle pieces",
                                       engine::TypeName<GroundManager>(), GetSceneObject().Name()));
        return stage;
    }
    KivRandom random(HcgPlayerData::Instance().level);
    const int poolSize = static_cast<int>(randomGroundUnits.size());
    stage.reserve(static_cast<size_t>(randomStageLength));
    for (int i = 0; i < randomStageLength; ++i)
        stage.push_back(randomGroundUnits[static_cast<size_t>(random.Range(0, poolSize))]);
    return stage;
}

GroundUnit* GroundManager::CreateGroundUnit(const PieceTemplate& unitTemplate) {
    if (!unitTemplate) {
        engine::Log::Error(fmt::format("{} on '{}': a piece template is not set and is left out",
                                       engine::TypeName<GroundManager>(), GetSceneObject().Name()));
        return nullptr;
    }
    const float length = unitTemplate->ZScale();
    offset += 0.5f * prevUnitScale + 0.5f * length;
    prevUnitScale = length;
    GroundUnit& unit = unitTemplate.Instantiate(&GetTransform());
    unit.GetTransform().SetLocalPosition({0.0f, 0.0f, offset});
    return &unit;
}

}  // namespace Ostrel::HyperCasualGame
