// The hero list on the login road: a new character's heroes arrive with the entry, their totals and power are
// computed once the town shows, and a dropped connection's re-login rebuilds them with the refresh lock lifted.
#include <gtest/gtest.h>

#include "game/connection/CommonManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test::hero_list_journey {
namespace {

model::CardRoleManager& heroList(JourneyPlayer& player) { return player.game().get<model::CardRoleManager>(); }

TEST(HeroListJourney, ANewCharactersHeroesArriveWithTheirPowerAndSurviveAReLogin) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTownAs(player, "heroes"));

    const auto& me = player.game().get<model::MainPlayer>();
    auto& list = heroList(player);
    EXPECT_EQ(list.getRoleNum(), 4);
    const auto main = list.getRoleById(me.getProfession());
    ASSERT_TRUE(main);
    EXPECT_EQ(main->gmId, me.getPlayerId());
    EXPECT_EQ(main->name, me.getPlayerName());
    EXPECT_GT(main->getpower(), 0);
    // 牛大力 at level 1 with his two skills: Blood (1700 + 20) × 1.0205 = 1755, so floor(175.5 + 560 × 0.5) + 70.
    const auto starter = list.getRoleById(33);
    ASSERT_TRUE(starter);
    EXPECT_EQ(starter->getTotalAttribute(1), 1755);
    EXPECT_EQ(starter->getpower(), 525);
    EXPECT_FALSE(list.isRefreshLocked());

    ASSERT_TRUE(player.reLogin(kNet));
    EXPECT_EQ(list.getRoleNum(), 4);
    EXPECT_EQ(list.getRoleById(33)->getpower(), 525);
    EXPECT_NE(list.getRoleById(33), starter);  // rebuilt from the server's list
    EXPECT_FALSE(list.isRefreshLocked());
}

}  // namespace
}  // namespace nf::test::hero_list_journey
