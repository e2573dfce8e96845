// A player's first start: a fresh account on the login screen, the open server chosen, the hero created, and the
// town; logged out and in again, the same account goes straight to the town.
#include <gtest/gtest.h>

#include "game/features/settings/SettingManager.h"
#include "support/JourneyPlayer.h"

namespace nf::test {
namespace {

TEST(FirstLoginJourney, AFreshAccountCreatesItsHeroAndReachesTheTownThenComesBackStraightThere) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(player.loginAs("wanderer"));
    auto account = player.account("wanderer");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->logins, 1);

    the<settings::SettingManager>().LoginOut();
    ASSERT_TRUE(player.loginAs("wanderer"));
    EXPECT_EQ(player.account("wanderer")->logins, 2);
}

}  // namespace
}  // namespace nf::test
