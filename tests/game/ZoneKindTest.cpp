// What each zone says it does, and how an obstacle's kind judges a range of temperatures:
// what the autopilot's planner reads instead of a list of the zone classes.
#include <gtest/gtest.h>

#include <string>

#include "game/zones/ColdArea.h"
#include "game/zones/FanWall.h"
#include "game/zones/FenceFloor.h"
#include "game/zones/FenceWall.h"
#include "game/zones/FinishArea.h"
#include "game/zones/GoalArea.h"
#include "game/zones/HotArea.h"
#include "game/zones/ScoreArea.h"
#include "game/zones/SuperTempArea.h"

namespace Ostrel::HyperCasualGame {
namespace {

// Checks zones as plain data, with no scene or contact: what Kind reports for each class, and how
// LetsPass and StopsAll judge a range of temperatures against it. KindOf asks a zone built on the
// spot, so Kind has to work from the zone's own fields alone. Describe turns the result into text,
// which lets one table hold the expectation for every zone and names the case when a check fails.
template <class Zone>
ZoneKind KindOf() {
    return Zone{}.Kind();
}

// Parts that do not apply are left out, so an unexpected stop, point or goal lengthens the text
// and fails the comparison. A set value prints low alone, a shift prints both ends; std::to_string
// gives six decimals, hence "130.000000".
std::string Describe(const ZoneKind& k) {
    std::string text = k.change == ZoneKind::Change::Set ? "set " + std::to_string(k.low)
                       : k.change == ZoneKind::Change::Shift
                           ? "shift " + std::to_string(k.low) + ".." + std::to_string(k.high)
                           : "keeps";
    // The order must match the indices of stops: 0 ice, 1 water, 2 cloud.
    const char* phases[] = {"ice", "water", "cloud"};
    for (int phase = 0; phase < 3; ++phase)
        if (k.stops[phase]) text += std::string(" stops ") + phases[phase];
    if (k.points) text += " points " + std::to_string(k.points);
    if (k.goalLine) text += " goal";
    return text;
}

TEST(ZoneKindTest, EachZoneTellsWhatItDoes) {
    SuperTempArea gate;
    // The value is set per zone, so it must be there before Kind is asked.
    gate.value = 130.0f;
    const struct {
        const char* zone;
        ZoneKind kind;
        const char* does;
    } cases[] = {
        {"SuperTempArea", gate.Kind(), "set 130.000000"},
        {"HotArea", KindOf<HotArea>(), "shift 3.000000..3.900000"},
        {"ColdArea", KindOf<ColdArea>(), "shift -3.900000..-3.000000"},
        {"FenceWall", KindOf<FenceWall>(), "keeps stops ice"},
        {"FenceFloor", KindOf<FenceFloor>(), "keeps stops water"},
        {"FanWall", KindOf<FanWall>(), "keeps stops cloud"},
        {"ScoreArea", KindOf<ScoreArea>(), "keeps points 1"},
        {"GoalArea", KindOf<GoalArea>(), "keeps goal"},
        {"FinishArea", KindOf<FinishArea>(), "keeps"},
    };
    for (const auto& c : cases) EXPECT_EQ(Describe(c.kind), c.does) << c.zone;
}

TEST(ZoneKindTest, AnObstacleLetsPassOnlyRangesWhollyInAHarmlessPhase) {
    // The two answers are not opposites: a range that is partly harmful gives false for both. For
    // FenceFloor, which stops water, -1 to 101 begins as ice and ends as cloud, yet it crosses
    // water, so looking at the two ends would not be enough. A zone that stops no phase passes any
    // range in the table.
    const struct {
        ZoneKind obstacle;
        float low, high;
        bool passes, stopsAll;
    } cases[] = {
        {KindOf<FenceWall>(), 0.1f, 0.1f, true, false},
        {KindOf<FenceWall>(), 0.05f, 3.0f, false, false},
        {KindOf<FenceWall>(), -5.0f, 0.09f, false, true},
        {KindOf<FenceFloor>(), -5.0f, 0.09f, true, false},
        {KindOf<FenceFloor>(), 99.9f, 99.9f, false, true},
        {KindOf<FenceFloor>(), 100.0f, 103.9f, true, false},
        {KindOf<FenceFloor>(), -1.0f, 101.0f, false, false},
        {KindOf<FanWall>(), 99.9f, 99.9f, true, false},
        {KindOf<FanWall>(), 97.0f, 100.9f, false, false},
        {KindOf<FanWall>(), 100.0f, 130.0f, false, true},
        {KindOf<ScoreArea>(), -50.0f, 150.0f, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.obstacle) + " " + std::to_string(c.low) + ".." + std::to_string(c.high));
        EXPECT_EQ(c.obstacle.LetsPass(c.low, c.high), c.passes);
        EXPECT_EQ(c.obstacle.StopsAll(c.low, c.high), c.stopsAll);
    }
}

}  // namespace
}  // namespace Ostrel::HyperCasualGame
