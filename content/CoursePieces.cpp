#include "content/CoursePieces.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/CourseLayout.h"
#include "content/MeshFactory.h"
#include "content/UiFactory.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/course/GroundUnit.h"
#include "game/temperature/TempManager.h"
#include "game/zones/ColdArea.h"
#include "game/zones/FanWall.h"
#include "game/zones/FenceFloor.h"
#include "game/zones/FenceWall.h"
#include "game/zones/FinishArea.h"
#include "game/zones/GoalArea.h"
#include "game/zones/HotArea.h"
#include "game/zones/ScoreArea.h"
#include "game/zones/SuperTempArea.h"
#include "shell/CollisionEventListener.h"

namespace content {

namespace {

using namespace Ostrel::HyperCasualGame;
using engine::Color;
using engine::MeshShape;
using engine::SceneObject;
using engine::Transform;
using engine::Vec3;

enum class Zone { Set, Hot, Cold, FenceWall, FenceFloor, FanWall, Score, Goal, Finish };
// Has to be tested before LaneX is indexed, since it is no valid index. It centres the zone at x =
// 0 but does not widen it: AddZone chooses the width by kind, and only Set looks at the lane for
// that.
constexpr int AllLanes = -1;

// Positions are relative to the middle of the piece, so z runs from minus half the length to plus
// half: -12 to 12 in a piece 24 long. A zone with its 0.6 of depth should stay within that range,
// or it reaches into the neighbouring piece.
struct ZonePlan {
    Zone kind;
    int lane;         // 0, 1, 2, or AllLanes
    float z;          // local z of the zone's centre in its piece
    float value = 0;  // Set: the temperature
};

struct PiecePlan {
    const char* name;
    float length;
    std::vector<ZonePlan> zones;
};

// -- the pieces ----------------------------------------------------------------------
// Lanes are 0 (left), 1, 2 (right). Pickups are spaced so that a lane change between
// them is always possible.

const PiecePlan StartPiece{"Start", 20.0f, {{Zone::Score, 1, 4}, {Zone::Score, 1, 8}}};

const std::vector<PiecePlan> MiddlePieces{
    // Gates of every phase before a fence wall (stops ice).
    {"FenceWallGates",
     24.0f,
     {{Zone::Score, 1, -9},
      {Zone::Set, 0, -4, -15},
      {Zone::Set, 1, -4, 45},
      {Zone::Set, 2, -4, 130},
      {Zone::FenceWall, AllLanes, 5},
      {Zone::Score, 0, 9},
      {Zone::Score, 2, 9}}},
    // A fence floor lets water fall through.
    {"FenceFloorGates",
     24.0f,
     {{Zone::Score, 0, -9},
      {Zone::Set, 0, -4, 60},
      {Zone::Set, 1, -4, -20},
      {Zone::Set, 2, -4, 150},
      {Zone::FenceFloor, AllLanes, 5},
      {Zone::Score, 1, 9}}},
    // A fan wall blows a cloud away.
    {"FanWallGates",
     24.0f,
     {{Zone::Score, 2, -9},
      {Zone::Set, 0, -4, 140},
      {Zone::Set, 1, -4, 30},
      {Zone::Set, 2, -4, -10},
      {Zone::FanWall, AllLanes, 5},
      {Zone::Score, 1, 9}}},
    // Just below boiling: only a hot pickup makes the cloud that floats over the fence floor.
    {"Evaporate",
     24.0f,
     {{Zone::Set, AllLanes, -9, 97},
      {Zone::Hot, 0, -3},
      {Zone::Score, 1, -3},
      {Zone::Hot, 2, -3},
      {Zone::FenceFloor, AllLanes, 5},
      {Zone::Score, 1, 9}}},
    // Just above freezing: the cold pickup makes ice before the fence floor.
    {"Freeze",
     24.0f,
     {{Zone::Set, AllLanes, -9, 2},
      {Zone::Score, 0, -3},
      {Zone::Cold, 1, -3},
      {Zone::Score, 2, -3},
      {Zone::FenceFloor, AllLanes, 5},
      {Zone::Score, 0, 9},
      {Zone::Score, 2, 9}}},
    // Just below freezing: a hot pickup melts the ice before the fence wall.
    {"Thaw",
     24.0f,
     {{Zone::Set, AllLanes, -9, -1},
      {Zone::Hot, 0, -3},
      {Zone::Hot, 1, -3},
      {Zone::Score, 2, -3},
      {Zone::FenceWall, AllLanes, 5},
      {Zone::Score, 2, 9}}},
    // A cloud must condense before the fan wall.
    {"Condense",
     24.0f,
     {{Zone::Set, AllLanes, -9, 101},
      {Zone::Score, 0, -3},
      {Zone::Cold, 1, -3},
      {Zone::Cold, 2, -3},
      {Zone::FanWall, AllLanes, 5},
      {Zone::Score, 0, 9}}},
    // Two obstacles in a row, each with its own gates.
    {"DoubleGates",
     32.0f,
     {{Zone::Set, 0, -12, -10},
      {Zone::Set, 1, -12, 50},
      {Zone::Set, 2, -12, 150},
      {Zone::FenceWall, AllLanes, -5},
      {Zone::Set, 0, 3, 50},
      {Zone::Set, 1, 3, 150},
      {Zone::Set, 2, 3, -10},
      {Zone::FanWall, AllLanes, 10}}},
    // No obstacle: pickups to collect, and temperature to shrug off.
    {"PickupRun",
     24.0f,
     {{Zone::Score, 0, -9},
      {Zone::Hot, 2, -9},
      {Zone::Score, 1, -4},
      {Zone::Score, 2, 1},
      {Zone::Cold, 0, 1},
      {Zone::Score, 1, 6},
      {Zone::Score, 0, 10}}},
};

// The goal line, then the finish; the run goes on for two seconds past the finish.
const PiecePlan GoalPiece{"Goal", 36.0f, {{Zone::Goal, AllLanes, -12}, {Zone::Finish, AllLanes, 0}}};

// -- building --------------------------------------------------------------------------

Color SetColour(Phase phase) {
    switch (phase) {
        case Phase::Ice:
            return {0.55f, 0.85f, 1.0f, 0.55f};
        case Phase::Cloud:
            return {1.0f, 0.55f, 0.35f, 0.55f};
        case Phase::Water:
            break;
    }
    return {0.25f, 0.6f, 1.0f, 0.55f};
}

// The character's own shape in each phase: a gate shows what it turns the character into.
MeshShape PhaseSymbol(Phase phase) {
    switch (phase) {
        case Phase::Ice:
            return MeshShape::Crystal;
        case Phase::Cloud:
            return MeshShape::Cloud;
        case Phase::Water:
            break;
    }
    return MeshShape::Droplet;
}

// A round sign facing the runner: the symbol in white on an ink disc, told apart by its
// shape alone, whatever colours the eye can or cannot tell. `centre` is the disc's centre.
void AddSign(Transform& zone, Vec3 centre, float diameter, MeshShape symbol, Vec3 symbolScale) {
    auto& disc = MeshObject("SignDisc", zone, MeshShape::Cylinder, centre, Vec3(diameter, 0.08f, diameter),
                            palette::Ink);
    disc.GetTransform().SetLocalEulerAngles(Vec3(90, 0, 0));
    disc.GetComponent<engine::MeshRenderer>()->emission = 0.6f;
    auto& mark =
        MeshObject("Symbol", zone, symbol, centre - Vec3(0, 0, 0.2f), symbolScale * diameter, palette::White);
    mark.GetComponent<engine::MeshRenderer>()->emission = 0.85f;
}

// A pickup that shifts the temperature: an arrow up (warmer) or down (cooler).
void AddShiftPickup(Transform& zone, float floorY, bool warmer, Color colour) {
    const float centre = floorY + 1.05f;
    const float toHead = warmer ? 0.25f : -0.25f;  // the head at the end the arrow points to
    auto& head = MeshObject("ArrowHead", zone, MeshShape::Cone, Vec3(0, centre + toHead, 0),
                            Vec3(0.7f, 0.5f, 0.7f), colour);
    if (!warmer) head.GetTransform().SetLocalEulerAngles(Vec3(0, 0, 180));
    auto& shaft = MeshObject("ArrowShaft", zone, MeshShape::Cylinder, Vec3(0, centre - toHead * 0.8f, 0),
                             Vec3(0.28f, 0.5f, 0.28f), colour);
    // Its colour holds on the faces turned from the sun and behind a tinted gate.
    for (SceneObject* part : {&head, &shaft}) part->GetComponent<engine::MeshRenderer>()->emission = 0.5f;
}

// A zone: its trigger box on its own object, standing on the floor.
template <class Area>
Area& MakeZone(const std::string& name, Transform& piece, const ZonePlan& plan, float width) {
    SceneObject& object = engine::Engine::Current().GetScene().CreateObject(name, &piece);
    const float x = plan.lane == AllLanes ? 0.0f : course::LaneX[static_cast<size_t>(plan.lane)];
    // The floor is a box one unit high centred on the piece's origin, so its top is at 0.5. Adding
    // half of the zone's 8 units puts the centre at 4.5, and the trigger reaches from 0.5 to 8.5.
    object.GetTransform().SetLocalPosition(Vec3(x, 0.5f + course::ZoneHeight * 0.5f, plan.z));
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(Vec3(width, course::ZoneHeight, course::ZoneDepth));
    box.SetTrigger(true);
    auto& listener = object.AddComponent<Ostrel::CollisionEventListener>();
    Area& area = object.AddComponent<Area>();
    area.listener = listener;
    return area;
}

constexpr float FloorY = -course::ZoneHeight * 0.5f;  // the floor's top, in a zone's space
constexpr float Full = course::FloorWidth;

void AddGate(Transform& piece, const ZonePlan& plan) {
    const float width = plan.lane == AllLanes ? Full : course::GateWidth;
    auto& area = MakeZone<SuperTempArea>(fmt::format("Gate{}", plan.value), piece, plan, width);
    area.value = plan.value;
    const Phase phase = TempManager::PhaseAt(plan.value);
    MeshObject("Look", area.GetTransform(), MeshShape::Box, Vec3(0, FloorY + 1.6f, 0), Vec3(width, 3.2f, 0.2f),
               SetColour(phase));
    AddSign(area.GetTransform(), Vec3(0, FloorY + 2.1f, -0.15f), 1.3f, PhaseSymbol(phase), Vec3(0.6f, 0.7f, 0.3f));
}

void AddHotPickup(Transform& piece, const ZonePlan& plan) {
    auto& area = MakeZone<HotArea>("HotPickup", piece, plan, course::PickupWidth);
    AddShiftPickup(area.GetTransform(), FloorY, true, Color{1.0f, 0.3f, 0.15f, 1.0f});
}

void AddColdPickup(Transform& piece, const ZonePlan& plan) {
    auto& area = MakeZone<ColdArea>("ColdPickup", piece, plan, course::PickupWidth);
    AddShiftPickup(area.GetTransform(), FloorY, false, Color{0.15f, 0.45f, 1.0f, 1.0f});
}

void AddCoin(Transform& piece, const ZonePlan& plan) {
    auto& area = MakeZone<ScoreArea>("Coin", piece, plan, course::PickupWidth);
    auto& coin = MeshObject("Look", area.GetTransform(), MeshShape::Cylinder, Vec3(0, FloorY + 0.9f, 0),
                            Vec3(0.7f, 0.12f, 0.7f), Color{1.0f, 0.82f, 0.2f, 1.0f});
    coin.GetTransform().SetLocalEulerAngles(Vec3(90, 0, 0));
}

void AddFenceWall(Transform& piece, const ZonePlan& plan) {
    auto& area = MakeZone<FenceWall>("FenceWall", piece, plan, Full);
    for (int i = 0; i < 7; ++i)
        MeshObject("Post", area.GetTransform(), MeshShape::Box, Vec3(-3.0f + i, FloorY + 1.0f, 0),
                   Vec3(0.15f, 2.0f, 0.15f), Color{0.55f, 0.36f, 0.2f, 1.0f});
    MeshObject("Rail", area.GetTransform(), MeshShape::Box, Vec3(0, FloorY + 1.6f, 0), Vec3(Full, 0.15f, 0.12f),
               Color{0.6f, 0.4f, 0.22f, 1.0f});
    MeshObject("Rail", area.GetTransform(), MeshShape::Box, Vec3(0, FloorY + 0.8f, 0), Vec3(Full, 0.15f, 0.12f),
               Color{0.6f, 0.4f, 0.22f, 1.0f});
}

void AddFenceFloor(Transform& piece, const ZonePlan& plan) {
    auto& area = MakeZone<FenceFloor>("FenceFloor", piece, plan, Full);
    for (int i = 0; i < 5; ++i)
        MeshObject("Bar", area.GetTransform(), MeshShape::Box, Vec3(0, FloorY + 0.06f, -0.5f + i * 0.25f),
                   Vec3(Full, 0.1f, 0.08f), Color{0.25f, 0.27f, 0.3f, 1.0f});
}

void AddFanWall(Transform& piece, const ZonePlan& plan) {
    auto& area = MakeZone<FanWall>("FanWall", piece, plan, Full);
    MeshObject("Frame", area.GetTransform(), MeshShape::Box, Vec3(0, FloorY + 6.6f, 0), Vec3(Full, 0.3f, 0.4f),
               Color{0.6f, 0.63f, 0.68f, 1.0f});
    for (float x : course::LaneX) {
        auto& fan = MeshObject("Fan", area.GetTransform(), MeshShape::Cylinder, Vec3(x, FloorY + 5.5f, 0),
                               Vec3(1.7f, 0.2f, 1.7f), Color{0.8f, 0.84f, 0.9f, 0.9f});
        fan.GetTransform().SetLocalEulerAngles(Vec3(90, 0, 0));
    }
}

void AddGoalLine(Transform& piece, const ZonePlan& plan) {
    MakeZone<GoalArea>("GoalLine", piece, plan, Full);
    for (int i = 0; i < 12; ++i)
        MeshObject("Check", piece, MeshShape::Box, Vec3(-2.75f + i * 0.5f, 0.52f, plan.z), Vec3(0.5f, 0.04f, 0.5f),
                   i % 2 ? Color{0.1f, 0.1f, 0.1f, 1.0f} : Color{1.0f, 1.0f, 1.0f, 1.0f});
}

void AddFinish(Transform& piece, const ZonePlan& plan) {
    auto& area = MakeZone<FinishArea>("Finish", piece, plan, Full);
    for (float side : {-1.0f, 1.0f})
        MeshObject("Pillar", area.GetTransform(), MeshShape::Box, Vec3(side * 3.3f, FloorY + 2.5f, 0),
                   Vec3(0.4f, 5.0f, 0.4f), Color{1.0f, 0.85f, 0.3f, 1.0f});
    MeshObject("Banner", area.GetTransform(), MeshShape::Box, Vec3(0, FloorY + 5.0f, 0), Vec3(7.0f, 0.8f, 0.3f),
               Color{0.95f, 0.25f, 0.35f, 1.0f});
    // The finish camera watches the character run through the arch from ahead.
    SceneObject& shot = engine::Engine::Current().GetScene().CreateObject("FinishCamera", &piece);
    shot.GetTransform().SetLocalPosition(Vec3(4.0f, 5.0f, plan.z + 12.0f));
    shot.GetTransform().SetLocalEulerAngles(Vec3(18.0f, 200.0f, 0.0f));
    area.virtualCamera = shot.AddComponent<engine::VirtualCamera>();
}

struct ZoneBuilder {
    Zone kind;
    void (*build)(Transform& piece, const ZonePlan& plan);
};

// In the order of Zone, so that a zone's kind is its builder's index.
constexpr std::array ZoneBuilders{
    ZoneBuilder{Zone::Set, &AddGate},
    ZoneBuilder{Zone::Hot, &AddHotPickup},
    ZoneBuilder{Zone::Cold, &AddColdPickup},
    ZoneBuilder{Zone::FenceWall, &AddFenceWall},
    ZoneBuilder{Zone::FenceFloor, &AddFenceFloor},
    ZoneBuilder{Zone::FanWall, &AddFanWall},
    ZoneBuilder{Zone::Score, &AddCoin},
    ZoneBuilder{Zone::Goal, &AddGoalLine},
    ZoneBuilder{Zone::Finish, &AddFinish},
};
static_assert(ZoneBuilders.size() == static_cast<std::size_t>(Zone::Finish) + 1, "a builder for every zone");
static_assert(
    [] {
        for (std::size_t i = 0; i < ZoneBuilders.size(); ++i)
            if (ZoneBuilders[i].kind != static_cast<Zone>(i)) return false;
        return true;
    }(),
    "the builders in the order of Zone");

void AddZone(Transform& piece, const ZonePlan& plan) {
    ZoneBuilders[static_cast<std::size_t>(plan.kind)].build(piece, plan);
}

// The builder holds the plan by reference and may run long after this call returns. Pass only
// plans that live as long as the template, such as the constants above, never a temporary.
PieceTemplate MakePiece(const PiecePlan& plan) {
    return PieceTemplate(plan.name, [&plan](Transform* parent) -> GroundUnit& {
        engine::Scene& scene = engine::Engine::Current().GetScene();
        SceneObject& root = scene.CreateObject(plan.name, parent);
        SceneObject& ground = scene.CreateObject("Ground", &root.GetTransform());
        // Only the ground object is scaled. Zones and kerbs hang from the unscaled root; under the
        // ground they would be stretched by its 6 by 1 by length.
        ground.GetTransform().SetLocalScale(Vec3(course::FloorWidth, 1.0f, plan.length));
        auto& floor = ground.AddComponent<engine::MeshRenderer>();
        floor.shape = MeshShape::Box;
        floor.color = Color{0.86f, 0.9f, 0.95f, 1.0f};
        // Kerbs show where the invisible side walls stand.
        for (float side : {-1.0f, 1.0f})
            MeshObject("Kerb", root.GetTransform(), MeshShape::Box,
                       Vec3(side * (course::FloorWidth * 0.5f + 0.15f), 0.7f, 0),
                       Vec3(0.3f, 0.4f, plan.length), Color{0.98f, 0.6f, 0.3f, 1.0f});
        auto& unit = root.AddComponent<GroundUnit>();
        // The z scale of this transform is the piece's length.
        unit.ground = ground.GetTransform();
        for (const ZonePlan& zone : plan.zones) AddZone(root.GetTransform(), zone);
        return unit;
    });
}

}  // namespace

// The first call reads the plan tables, so it must come after this file's constants are
// initialised, not from the initialiser of a global elsewhere. The returned reference stays valid
// until the program's statics are destroyed.
const CoursePieces& GetCoursePieces() {
    // A template's dormant prototype belongs to one engine and is rebuilt for the next,
    // so the templates themselves are made once.
    static const CoursePieces pieces = [] {
        // The pool starts empty and is filled in table order, so an index into middle matches the
        // same index in MiddlePieces.
        CoursePieces made{MakePiece(StartPiece), {}, MakePiece(GoalPiece)};
        for (const PiecePlan& plan : MiddlePieces) made.middle.push_back(MakePiece(plan));
        return made;
    }();
    return pieces;
}

}  // namespace content
