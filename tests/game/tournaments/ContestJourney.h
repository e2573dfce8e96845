#pragma once
// What the team contest's journeys share: a player of level 50 with an advanced character, in the town, and the
// contest's manager, screens and labels at hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "Database.h"
#include "Server.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test {

struct ContestJourney : ::testing::Test {
    static constexpr int kNet = 3000;

    void SetUp() override {
        ASSERT_TRUE(enterTownAs(player, "contestant"));
        account = player.account("contestant")->id;
    }
    tournaments::KingOfWarManager& contest() { return player.game().get<tournaments::KingOfWarManager>(); }
    bool settleOn(std::string_view screen) { return test::settleOn(player, screen, kNet); }
    std::string text(std::string_view path) { return shownText(player, path); }
    /// Opens the contest from the town's button once the stage is told.
    bool openContest(int state) {
        if (!player.waitFor([&] { return contest().getActivityState() == state; }, "the stage", kNet)) return false;
        if (!player.waitFor(
                [&] { return player.find("kingWarBtn") && !player.whyNotTappable(*player.find("kingWarBtn")); },
                "the town's contest button", kNet))
            return false;
        return player.tap("kingWarBtn") && settleOn("KingWarMainLayer");
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game, .prepare = [](server::Server& server) {
                              addAdvancedCharacter(server, "contestant");
                              server.db().exec("UPDATE players SET level = 50");
                          }}};
    std::int64_t account = 0;
};

}  // namespace nf::test
