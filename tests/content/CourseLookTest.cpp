// What the course's zones look like to a player who cannot rely on colour: each kind of
// temperature zone is told apart by the shapes it is drawn with alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/CoursePieces.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/course/GroundUnit.h"
#include "game/zones/CourseZone.h"

namespace Ostrel::HyperCasualGame {
namespace {

// The kind a player must tell: which phase a gate sets, or which way a pickup shifts.
std::string KindName(const ZoneKind& kind) {
    switch (kind.change) {
        case ZoneKind::Change::Set: {
            static const char* phases[] = {"ice gate", "water gate", "cloud gate"};
            return phases[static_cast<int>(TempManager::PhaseAt(kind.low))];
        }
        case ZoneKind::Change::Shift: return kind.low > 0 ? "warmer pickup" : "cooler pickup";
        case ZoneKind::Change::None: break;
    }
    return "";
}

// The zone's drawing with colour and size left out: each mesh's shape and the way its
// own up axis points.
std::string Silhouette(const CourseZone& zone) {
    std::multiset<std::string> parts;
    for (const engine::MeshRenderer* mesh : zone.GetSceneObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::Vec3 up = mesh->GetTransform().Rotation() * engine::Vec3(0, 1, 0);
        parts.insert(fmt::format("{}({:.0f},{:.0f},{:.0f})", static_cast<int>(mesh->shape), std::round(up.x) + 0.0f,
                                 std::round(up.y) + 0.0f, std::round(up.z) + 0.0f));
    }
    std::string out;
    for (const std::string& part : parts) out += part + " ";
    return out;
}

TEST(CourseLookTest, EachKindOfTemperatureZoneIsToldApartByItsShapesAlone) {
    engine::Engine engine;
    const content::CoursePieces& pieces = content::GetCoursePieces();
    std::map<std::string, std::set<std::string>> silhouettes;  // by kind
    engine.GetScene().Build([&] {
        std::vector<const content::PieceTemplate*> all{&pieces.start, &pieces.goal};
        for (const content::PieceTemplate& piece : pieces.middle) all.push_back(&piece);
        for (const content::PieceTemplate* piece : all)
            for (const CourseZone* zone : piece->Instantiate().GetSceneObject().GetComponentsInChildren<CourseZone>())
                if (const std::string kind = KindName(zone->Kind()); !kind.empty())
                    silhouettes[kind].insert(Silhouette(*zone));
    });

    const std::set<std::string> kinds{"ice gate", "water gate", "cloud gate", "warmer pickup", "cooler pickup"};
    std::set<std::string> seen;
    std::map<std::string, std::string> kindOf;  // by silhouette
    for (const auto& [kind, looks] : silhouettes) {
        seen.insert(kind);
        for (const std::string& look : looks) {
            const auto [at, added] = kindOf.emplace(look, kind);
            EXPECT_TRUE(added) << kind << " looks like " << at->second << ": " << look;
        }
    }
    EXPECT_EQ(seen, kinds) << "every kind is on the course";
}

}  // namespace
}  // namespace Ostrel::HyperCasualGame
