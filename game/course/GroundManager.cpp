/*
 * Builds the course from a plan of templates, reusing pieces of the last course where it can.
 * ResetGame drives it: it sets the seed before the middle pieces are drawn, matches the plan
 * against `laid`, destroys the other children and places the pieces one by one. `offset` and
 * `prevUnitScale` carry the position from piece to piece, so placing has to follow course order.
 */
#include "game/course/GroundManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"
#include "game/HcgPlayerData.h"
#include "game/course/KivRandom.h"

namespace Ostrel::HyperCasualGame {

void GroundManager::ResetGame() {
    courseSeed = HcgPlayerData::Instance().level;
    std::vector<PieceTemplate> plan{startGroundUnit};
    for (PieceTemplate& middle : GetStageData()) plan.push_back(std::move(middle));
    plan.push_back(goalGroundUnit);

    // Runs parallel to the plan, a null entry meaning that the place needs a new piece. It has to
    // be worked out while `laid` still describes the last course.
    const std::vector<GroundUnit*> kept = KeptPieces(plan);
    std::vector<const engine::Transform*> keptPlaces;
    keptPlaces.reserve(kept.size());
    for (const GroundUnit* unit : kept)
        if (unit) keptPlaces.push_back(&unit->GetTransform());
    std::sort(keptPlaces.begin(), keptPlaces.end());
    // Destruction waits for the end of the frame, so the child list stays intact here.
    for (engine::Transform* child : GetTransform().Children())
        if (!std::binary_search(keptPlaces.begin(), keptPlaces.end(), child)) GetScene().Destroy(child->GetSceneObject());

    prevUnitScale = 0.0f;
    // Starting half a start piece back puts that piece's centre at 0. With lengths 10 and 20 the
    // centres are -5 + 0 + 5 = 0 and 0 + 5 + 10 = 15, so the second piece begins at 5, where the
    // first ends.
    offset = startGroundUnit ? -0.5f * startGroundUnit->ZScale() : 0.0f;
    std::vector<LaidPiece> course;
    course.reserve(plan.size());
    for (std::size_t i = 0; i < plan.size(); ++i)
        if (GroundUnit* unit = LayGroundUnit(plan[i], kept[i])) course.push_back({plan[i], *unit});
    laid = std::move(course);
    OrderChildren();
}

std::vector<GroundManager::PieceTemplate> GroundManager::GetStageData() const {
    if (useStaticStage) return staticStageGroundUnits;
    std::vector<PieceTemplate> stage;
    // Returning here keeps a negative length from turning into a huge size_t in the reserve below.
    if (randomStageLength <= 0) return stage;
    if (randomGroundUnits.empty()) {
        engine::Log::Error(fmt::format("{} on '{}': randomGroundUnits is empty, the course has no middle pieces",
                                       engine::TypeName<GroundManager>(), GetSceneObject().Name()));
        return stage;
    }
    // The generator starts afresh at each call, so the same seed repeats the stage as long as the
    // pool and the length are unchanged.
    KivRandom random(courseSeed);
    const int poolSize = static_cast<int>(randomGroundUnits.size());
    stage.reserve(static_cast<size_t>(randomStageLength));
    for (int i = 0; i < randomStageLength; ++i)
        stage.push_back(randomGroundUnits[static_cast<size_t>(random.Range(0, poolSize))]);
    return stage;
}

float GroundManager::NextOffset(float length) {
    offset += 0.5f * prevUnitScale + 0.5f * length;
    prevUnitScale = length;
    return offset;
}

GroundUnit* GroundManager::CreateGroundUnit(const PieceTemplate& unitTemplate) {
    if (!unitTemplate) {
        engine::Log::Error(fmt::format("{} on '{}': a piece template is not set and is left out",
                                       engine::TypeName<GroundManager>(), GetSceneObject().Name()));
        return nullptr;
    }
    // NextOffset advances the running position, so it comes after the check above: a template left
    // out leaves no gap in the course.
    const float z = NextOffset(unitTemplate->ZScale());
    GroundUnit& unit = unitTemplate.Instantiate(&GetTransform());
    unit.GetTransform().SetLocalPosition({0.0f, 0.0f, z});
    return &unit;
}

// A kept piece implies a set template: its source equals `unitTemplate`, and `laid` records no
// piece for an unset one.
GroundUnit* GroundManager::LayGroundUnit(const PieceTemplate& unitTemplate, GroundUnit* kept) {
    if (!kept) return CreateGroundUnit(unitTemplate);
    // Its colliders follow in the physics world before the next step.
    kept->GetTransform().SetLocalPosition({0.0f, 0.0f, NextOffset(unitTemplate->ZScale())});
    return kept;
}

std::vector<GroundUnit*> GroundManager::KeptPieces(const std::vector<PieceTemplate>& plan) const {
    std::vector<GroundUnit*> kept(plan.size(), nullptr);
    std::vector<GroundUnit*> spare(laid.size(), nullptr);
    for (std::size_t i = 0; i < laid.size(); ++i) {
        GroundUnit* unit = laid[i].unit.Get();
        if (unit && unit->GetTransform().Parent() == &GetTransform() && unit->IsAsNew()) spare[i] = unit;
    }
    // Where the course is the same as before, its pieces stay where they are.
    for (std::size_t i = 0; i < std::min(plan.size(), laid.size()); ++i) {
        // The exchange empties the spare entry, so the passes below cannot hand the same piece out
        // twice.
        if (spare[i] && laid[i].source == plan[i]) kept[i] = std::exchange(spare[i], nullptr);
    }
    // The other spare pieces of a template, in course order, go to its other places.
    struct Spares {
        PieceTemplate source;
        std::vector<GroundUnit*> units;
        std::size_t next = 0;
    };
    std::vector<Spares> byTemplate;  // a handful: one per template in the pool
    const auto spares = [&byTemplate](const PieceTemplate& source) -> Spares* {
        auto it = std::find_if(byTemplate.begin(), byTemplate.end(), [&](const Spares& s) { return s.source == source; });
        return it == byTemplate.end() ? nullptr : &*it;
    };
    for (std::size_t i = 0; i < laid.size(); ++i) {
        if (!spare[i]) continue;
        Spares* group = spares(laid[i].source);
        if (!group) group = &byTemplate.emplace_back(Spares{laid[i].source, {}, 0});
        group->units.push_back(spare[i]);
    }
    // Example, places counted from 0: the last course was S A B A G and the plan is S B A A G. The
    // pass by place kept S, the A at 3 and G; now place 1 takes the old B and place 2 the A from
    // place 1.
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (kept[i]) continue;
        Spares* group = spares(plan[i]);
        if (group && group->next < group->units.size()) kept[i] = group->units[group->next++];
    }
    return kept;
}

void GroundManager::OrderChildren() {
    std::vector<engine::Transform*> pieces;
    pieces.reserve(laid.size());
    for (const LaidPiece& piece : laid) pieces.push_back(&piece.unit->GetTransform());
    GetTransform().PlaceChildrenFirst(pieces);
}

}  // namespace Ostrel::HyperCasualGame
