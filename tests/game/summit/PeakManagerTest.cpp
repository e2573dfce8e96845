// The summit model: the score of a holding by the floor's windows (under a minute, across a window's end, the cap
// on the holding's time), the contest state that stays closed for good, the guild bonus and its cap, the ranking's
// last page, the opening hours and a restart that forgets the account with its one-shot flags.
#include <gtest/gtest.h>

#include "game/data/FightModeTables.h"
#include "game/data/TimeUtil.h"
#include "game/features/summit/PeakManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/login.h"
#include "messages/summit.h"

namespace nf::test {
namespace {

using summit::PeakManager;

struct PeakManagerTest : PlayerFixture {
    // The player record sets the server's clock to the device's, in milliseconds, so times built
    // from device agree with the manager's. The manager is created last and does not receive this
    // record.
    PeakManagerTest() {
        makePlayer();
        s2c::PLAYER_INFO record;
        record.playerId = 7;
        record.level = 45;
        record.serverTime = static_cast<std::int64_t>(device) * 1000;
        deliver(record);
        peak = &game.emplace<PeakManager>();
    }
    /// Today (UTC+8) at an hour, minute and second, on the fixture's clock.
    double at(int hour, int minute, int second = 0) const {
        // Only the time of day is replaced; the day stays that of the fixture's clock, so two
        // calls can be subtracted as times of one day.
        auto date = data::GetCorrectDateRecord(device);
        date.hour = hour, date.min = minute, date.sec = second;
        return double(data::GetCorrectTime(date));
    }
    PeakManager* peak = nullptr;
};

TEST_F(PeakManagerTest, AHoldingScoresWindowByWindowFromItsMinute) {
    // Each window is begin, end and rate, with the times in minutes of the day and 10000 standing
    // for a factor of 1.
    const auto windows = data::parsePeakWindows("0_720_10000,720_1440_15000");
    struct Case {
        double rate, from, to, score;
        const char* what;
    } cases[] = {
        {2, at(11, 0), at(11, 0, 59), 0, "under a minute"},
        {1, at(11, 59, 30), at(12, 0, 40), 1, "one minute, at the rate of minute 719"},
        {2, at(11, 0), at(13, 0), 60 * 2 * 1 + 60 * 2 * 1.5, "across the window's end"},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(data::peakScore(c.rate, c.from, c.to, windows), c.score) << c.what;
    // 5:00 is minute 300, so 60 minutes at rate 2 give 120 up to minute 360. Minutes 360 to 419
    // lie in no window and add nothing.
    EXPECT_EQ(data::peakScore(2, at(5, 0), at(7, 0), data::parsePeakWindows("0_360_10000,420_1440_10000")), 120)
        << "a gap ends the count";
}

TEST_F(PeakManagerTest, TheContestClosedForGoodStaysClosedUntilARestart) {
    EXPECT_EQ(peak->getActivityStatus(), summit::kPeakClosed);
    // Answer 2 closes the contest for good: the 0 after it must not reopen it. Only restart()
    // lifts that, and then the same 0 is judged by the server switch.
    deliver(s2c::PEAK_IS_OPEN_REPONSE{2});
    deliver(s2c::PEAK_IS_OPEN_REPONSE{0});
    EXPECT_EQ(peak->getActivityStatus(), summit::kPeakClosed);
    peak->restart();
    deliver(s2c::PEAK_IS_OPEN_REPONSE{0});
    EXPECT_EQ(peak->getActivityStatus(), player->getServerSwitchStatue(data::ServerSwitchType::Peak) ? 0 : 1)
        << "open only with the server switch on";
}

TEST_F(PeakManagerTest, TheGuildBonusIsCappedAndARestartForgetsTheAccount) {
    s2c::OPEN_PEAK_REPONSE floor;
    floor.myInfo = s2c::PeakMyInfo{3, 2, 1001, std::int64_t(device) * 1000, 0, 0, 0, 0, 0};
    // Six equal holdings are enough to reach the cap of the guild bonus, yet the buff list keeps a
    // single entry for them.
    floor.guildInfo = std::vector<s2c::PeakGuildPosition>(6, s2c::PeakGuildPosition{6, 1, 1001, "甲", 1, 0});
    floor.page = 1;
    floor.layer = 3;
    deliver(floor);
    EXPECT_TRUE(peak->getIsInPoint());
    EXPECT_FALSE(peak->checkRedPoint()) << "a holder never has the red point";
    EXPECT_EQ(peak->getTotalAttr(), PeakManager::kGuildBonusCap);
    EXPECT_EQ(peak->getBuffPlayerTab().size(), 1u);

    // A page holds ten rows, so a full one leaves open whether more follow. Nine rows can only be
    // the last page.
    std::vector<s2c::PeakRankRow> rows(10);
    for (int i = 0; i < 10; ++i) rows[std::size_t(i)].ranking = i + 1;
    deliver(s2c::PEAK_RANKING_REPONSE{rows, 3, 500, 900, 1200});
    EXPECT_FALSE(peak->getRankFull()) << "ten rows: one more page may follow";
    rows.resize(9);
    deliver(s2c::PEAK_RANKING_REPONSE{rows, 3, 500, 900, 1200});
    EXPECT_TRUE(peak->getRankFull());

    peak->restart();
    EXPECT_FALSE(peak->getIsInPoint());
    EXPECT_TRUE(peak->getGuildInfo().empty());
    EXPECT_TRUE(peak->getRankInfo().empty());
    EXPECT_EQ(peak->getMyRankInfo().guildIntegral, 0);
}

// The holding began three hours ago, but the total stops after 120 minutes. The expected value
// comes from countIntegral itself, so this checks where the count ends and not the rates.
TEST_F(PeakManagerTest, TheOwnScoreStopsAtTheHoldingsTimeAndASettleBeforeTheStartCreditsNothing) {
    const double start = device - 3 * 3600;
    s2c::OPEN_PEAK_REPONSE floor;
    floor.myInfo =
        s2c::PeakMyInfo{1, 1, 1001, std::int64_t(start * 1000), std::int64_t((start - 60) * 1000), 0, 0, 0, 0};
    deliver(floor);
    const auto [total, credited] = peak->getMyIntegral();
    const auto* row = data::PeakData().objectByID(1);
    ASSERT_TRUE(row);
    EXPECT_DOUBLE_EQ(total, PeakManager::countIntegral(row->integral, start, start + 120 * 60, row));
    EXPECT_EQ(credited, 0);
}

}  // namespace
}  // namespace nf::test
