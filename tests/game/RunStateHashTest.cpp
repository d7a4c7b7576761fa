// The run's state hash must move with every part of the state it stands for, down to the
// last bit of a float, or two builds that drifted apart would still agree.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "RunFixture.h"
#include "game/HcgPlayerData.h"
#include "game/RunStateHash.h"

namespace Ostrel::HyperCasualGame {
namespace {

class RunStateHashTest : public RunFixture {};

TEST_F(RunStateHashTest, ChangesWithEachPartOfTheStateAndOnlyWithIt) {
    engine::Transform& place = actor->GetSceneObject().GetTransform();
    const struct {
        const char* part;
        std::function<void()> change;
    } cases[] = {
        {"the actor's x by one bit",
         [&] {
             engine::Vec3 p = place.Position();
             p.x = std::nextafter(p.x, 1e9f);
             place.SetPosition(p);
         }},
        {"the actor's y", [&] { place.SetPosition(place.Position() + engine::Vec3(0, 0.5f, 0)); }},
        {"the actor's z", [&] { place.SetPosition(place.Position() + engine::Vec3(0, 0, 0.5f)); }},
        {"the temperature by one bit", [&] { temperature->SetTemperature(std::nextafter(temperature->Temperature(), 99.0f)); }},
        {"the score", [&] { game->Score += 1; }},
        {"the coins owned", [&] { HcgPlayerData::Instance().coin += 1; }},
    };
    for (const auto& c : cases) {
        const std::string before = RunStateHash(*game);
        EXPECT_EQ(RunStateHash(*game), before) << "the hash of an unchanged state changed";
        c.change();
        EXPECT_NE(RunStateHash(*game), before) << "the hash did not see " << c.part;
    }
}

}  // namespace
}  // namespace Ostrel::HyperCasualGame
