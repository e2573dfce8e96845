// The hero duel's status as the week's timetable pushes it and the red point it lights from 10:00 to 21:59 UTC+8;
// the account's flags, which a logout clears and a re-login after a dropped connection keeps; and a revenge ended by
// a fight's result, which asks the own reports again.
#include <gtest/gtest.h>

#include "framework/core/Director.h"
#include "framework/net/Protocol.h"
#include "game/features/hero_duel/HeroMeetingManager.h"
#include "game/features/hubs/HubManagers.h"
#include "game/fight/FightManager.h"
#include "messages/hero_duel.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test::hero_meeting_test {
namespace {

using hero_duel::HeroMeetingManager;

// Both are seconds counted from the same starting moment: 7200 is two hours, which gives 10:00,
// and 50400 is fourteen hours, which gives 22:00, the first minute outside the running window.
constexpr double kTenOClock = 7200, kTenAtNight = 50400;  // from Saturday 08:00 UTC+8

struct HeroMeetingTest : ::testing::Test {
    // A fatal failure here makes gtest skip the test body, so no test runs on a player who never
    // reached the town.
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "duelist")); }
    HeroMeetingManager& duel() { return player.game().get<HeroMeetingManager>(); }
    bool hallMarked() { return player.game().get<hubs::WulinManager>().redPoint(hubs::WulinManager::TAP_Hero); }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
};

TEST_F(HeroMeetingTest, TheTimetablesStatusLightsTheHallOnlyWhileTheDuelRuns) {
    EXPECT_EQ(duel().HeroActivityType, HeroMeetingManager::kNotStarted);  // Saturday 08:00
    EXPECT_FALSE(hallMarked());
    // The new status is pushed by the server, so the test waits for it after the login instead of
    // reading it at once.
    ASSERT_TRUE(player.moveServerClockAndReLogin(kTenOClock));
    ASSERT_TRUE(player.waitFor([&] { return duel().HeroActivityType == HeroMeetingManager::kRunning; }, "10:00", kNet));
    EXPECT_TRUE(hallMarked()) << "challenges are left";
    // The clock moves by an amount, not to a time. Two hours have already passed, so 50400 - 7200
    // = 43200 seconds more lead to 22:00.
    ASSERT_TRUE(player.moveServerClockAndReLogin(kTenAtNight - kTenOClock));
    ASSERT_TRUE(player.waitFor([&] { return duel().HeroActivityType == HeroMeetingManager::kOver; }, "22:00", kNet));
    EXPECT_FALSE(hallMarked());
}

TEST_F(HeroMeetingTest, TheFlagsBelongToTheAccountAndAFightEndsARevenge) {
    auto& protocol = player.game().get<net::Protocol>();
    protocol.dispatch(s2c::NOTIVE_HERO_DUEL_STATUS{1, true, std::nullopt});
    // The two pushes each set one flag. If a false or an absent value cleared what was stored, one
    // of the two checks below would fail.
    protocol.dispatch(s2c::NOTIVE_HERO_DUEL_STATUS{1, false, true});  // false leaves the box's flag
    EXPECT_TRUE(duel().boxreward);
    EXPECT_TRUE(duel().settlement);
    // Any score other than the starting one would do: it shows that reload() really resets the
    // account's numbers while the two flags survive. restart() below drops the flags as well.
    duel().myScore = 1200;
    duel().reload();
    EXPECT_TRUE(duel().boxreward && duel().settlement);
    EXPECT_EQ(duel().myScore, HeroMeetingManager::kStartScore);
    duel().restart();
    EXPECT_FALSE(duel().boxreward || duel().settlement);
    EXPECT_EQ(duel().HeroActivityType, 1) << "the status is the server's, not the account's";

    // Optional rather than a plain count, so that an answer with an empty list still differs from
    // no answer at all. It is declared before the scope because the listener writes to it by
    // reference.
    std::optional<std::size_t> reports;
    Scope scope;
    player.game().get<Director>().listen(
        scope, HeroMeetingManager::MyReport,
        [&](const std::vector<hero_duel::HeroDuelMyReport>& r) { reports = r.size(); });
    auto& fights = player.game().get<fight::FightManager>();
    fights.modes.refreshHeroDuelReports();  // no revenge: nothing asked
    // Gives a request sent by mistake time to be answered; checked at once, the absence of reports
    // would prove nothing.
    player.wait(0.5);
    EXPECT_FALSE(reports.has_value());
    // A non-empty report id is what marks a revenge as under way. The refresh clears it
    // immediately, before the reports arrive, so a second refresh would ask nothing.
    duel().reportId = "r7";
    fights.modes.refreshHeroDuelReports();
    EXPECT_TRUE(duel().reportId.empty());
    ASSERT_TRUE(player.waitFor([&] { return reports.has_value(); }, "the own reports", kNet));
}

TEST_F(HeroMeetingTest, TheInformationIsStoredBetweenItsTwoEventsAndOnlyTheSettlementMovesTheRank) {
    auto& protocol = player.game().get<net::Protocol>();
    std::vector<int> seen;  // the manager's score as each listener reads it
    Scope scope;
    auto& director = player.game().get<Director>();
    // One information answer raises both events. This listener still reads the starting 1000,
    // while the next one reads the new 1234, so a screen that needs the stored values must listen
    // to the second event.
    director.listen(scope, HeroMeetingManager::HeroDuelInfo,
                    [&](const s2c::GET_HERO_DUEL_INFO_RESPONSE&) { seen.push_back(duel().myScore); });
    director.listen(scope, HeroMeetingManager::REFRESH_HERO_DUEL_PLAYERS_RESPONSE,
                    [&](const s2c::REFRESH_HERO_DUEL_PLAYERS_RESPONSE& r) {
                        seen.push_back(duel().myScore);
                        seen.push_back(r.myGroup.value_or(0));
                    });
    // The end time comes in milliseconds and is kept in seconds as a double: 1798851600500 becomes
    // 1798851600.5.
    protocol.dispatch(s2c::GET_HERO_DUEL_INFO_RESPONSE{3, 8, 1234, 1798851600500, 2, std::nullopt, std::nullopt});
    EXPECT_EQ(seen, (std::vector<int>{1000, 1234, 3}));
    EXPECT_DOUBLE_EQ(duel().endTime, 1798851600.5);  // the fraction of a second is kept
    EXPECT_EQ(duel().GetMyRank(), 8);
    // The rank 1 and score 1500 sent here differ from the stored 8 and 1234, so a refresh that
    // overwrote the standing would show.
    protocol.dispatch(s2c::REFRESH_HERO_DUEL_PLAYERS_RESPONSE{4, 1, 1500, std::nullopt});
    EXPECT_EQ(duel().GetMyRank(), 8) << "a refresh leaves the standing";
    EXPECT_EQ(duel().GetMyScore(), 1234);
    protocol.dispatch(s2c::GET_SETTLEMENT_REWARD_INFO_RESPONSE{5, std::nullopt, std::nullopt});
    EXPECT_EQ(duel().GetMyRank(), 5);
    duel().restart();
    EXPECT_EQ(duel().GetMyScore(), HeroMeetingManager::kStartScore);
    EXPECT_EQ(duel().GetMyGroup(), 0);
    EXPECT_EQ(duel().endTime, 0);
}

}  // namespace
}  // namespace nf::test::hero_meeting_test
