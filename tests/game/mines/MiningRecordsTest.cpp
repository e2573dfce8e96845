// What the mining popups say: how long ago a report happened, its outcome for the player and its text with what was
// taken, a guard record with or without the robber fought off, dates on the server's calendar, and who may be asked
// to guard a mine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/common/AlertManager.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/mines/MiningAskForHelpLayer.h"
#include "game/features/mines/MiningFightReportLayer.h"
#include "game/features/mines/MiningProtectRecordLayer.h"
#include "game/lineup/LineupFixture.h"
#include "messages/mines.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

// Compares what the mines functions return with lines built by say, which formats an entry of the
// text table. A reworded entry therefore breaks nothing, while a wrong key, argument or order
// does. The report and guard tests fill the server's message structs by hand and call the
// functions directly. The last test opens a popup through AlertManager instead and reads its
// label.
template <class... A>
std::string say(std::string_view key, const A&... args) {
    return *data::stringUtils::format(data::text(key), args...);
}

struct MiningRecordsTest : LineupFixture {};

TEST_F(MiningRecordsTest, AReportsAgeCountsMinutesHoursDaysAndAtMostTwoWeeks) {
    constexpr double kMin = 60, kHour = 3600, kDay = 86400;
    // Ages are floored, except that less than a minute still reads as 1: 59 s gives 1 minute, 23 h
    // 59 min gives 23 hours. Weeks floor too, 13 days 23 hours being 1, and stop at 2, so 60 days,
    // over eight weeks, reads as 2.
    const std::vector<std::pair<double, std::string>> cases = {
        {59, say("common_min_befor", 1)},
        {59 * kMin, say("common_min_befor", 59)},
        {23 * kHour + 59 * kMin, say("common_hour_befor", 23)},
        {6 * kDay, say("common_day_befor", 6)},
        {7 * kDay, say("common_week_befor", 1)},
        {13 * kDay + 23 * kHour, say("common_week_befor", 1)},
        {14 * kDay, say("common_week_befor", 2)},
        {60 * kDay, say("common_week_befor", 2)},
    };
    for (const auto& [elapsed, text] : cases) EXPECT_EQ(mines::agoText(elapsed), text) << elapsed;
}

TEST_F(MiningRecordsTest, TheOutcomeFollowsWhoRobbedAndOnlyATakingRobberyNamesItsLoot) {
    constexpr std::int64_t kMe = 7, kRobber = 2003 * 131072 + 1;
    const auto player = [](std::int64_t id, int server, const char* name) {
        return s2c::MineReportPlayer{id, server, name, 80, 80, 1};
    };
    s2c::MineBattleReport report;
    // The order matters: the first entry is the robber and the second the robbed. With the
    // player's id second, a success is outcome 4 and a failure 3; with it first, they are 1 and 2.
    report.infos = std::vector{player(kRobber, 2003, "风满楼"), player(kMe, 1005, "林清风")};
    report.sucess = true;
    report.challengePlayerCount = 2;
    // Goods are split by "&" and written as type, id and count: 450 coins, then three of stone
    // 30021.
    report.robResource = "3,0,450&1,30021,3&1,99999,1";
    EXPECT_EQ(mines::reportOutcome(report, kMe), 4) << "the owner robbed";
    // Server 2003 is shown as S3 and 1005 as S5. The empty last argument is the guard clause, as
    // no guard is listed.
    const std::string taken = say("Mining_UI3_win", "S3风满楼", "S5林清风", 2, "") + "," +
                              say("Mining_Rob_Success", 450) + "," + say("Mining_Rob_Refined_stone", 3);
    EXPECT_EQ(mines::reportText(report, 4), taken) << "coins and stones in order; an unknown good says nothing";

    // The loot string stays set from above, so the text at outcome 3 shows that a failed robbery
    // does not name it.
    report.sucess = false;
    EXPECT_EQ(mines::reportOutcome(report, kMe), 3);
    EXPECT_EQ(mines::reportText(report, 3), say("Mining_UI3_lost", "S3风满楼", "S5林清风", 2, ""));

    // The player as robber, a guard met twice, and the second gem's level name.
    report.infos =
        std::vector{player(kMe, 1005, "林清风"), player(kRobber, 2003, "风满楼"), player(kRobber + 1, 2011, "霍青桐")};
    report.challengeGuardCount = 2;
    report.sucess = true;
    report.robResource = "1,40040,1";
    EXPECT_EQ(mines::reportOutcome(report, kMe), 1);
    EXPECT_EQ(mines::reportText(report, 1),
              say("Mining_UI3_win", "S5林清风", "S3风满楼", 2, say("Mining_UI3", "S11霍青桐", 2)) + "," +
                  say("Mining_Rob_Gemstone", 1, data::textList("MiningFightReLayer_baoshidengji").at(1)));
    report.sucess = false;
    report.robResource = "";
    EXPECT_EQ(mines::reportOutcome(report, kMe), 2);
}

TEST_F(MiningRecordsTest, AGuardRecordNamesTheRobberOnlyWithAnExtraCommissionAndDatesFollowTheServersDay) {
    // The robber's name is filled in here as well, so it is the 0 commission, not a missing name,
    // that picks the shorter text.
    s2c::GuardRecord plain{0, "司空雪", 200, 0, 1005, "风满楼"};
    EXPECT_EQ(mines::guardRecordText(plain), say("Mining_Protect_Record1", "司空雪", 200));
    s2c::GuardRecord fought{0, "司空雪", 200, 100, 1005, "风满楼"};
    EXPECT_EQ(mines::guardRecordText(fought), say("Mining_Protect_Record2", "司空雪", "S5风满楼", 100));
    // 2026-12-31 23:30 UTC is the first day of 2027 in UTC+8.
    EXPECT_EQ(mines::serverDateText(1798759800), "2027-1-1");
}

TEST_F(MiningRecordsTest, GuardCandidatesLeaveOutTheSelfTheGuardsAndThoseOfNoMinePowerStrongestFirst) {
    // Players 1 and 5 have the greatest power, so a missing exclusion would show at the front of
    // the result. The 0 in the guard list matches nobody.
    std::vector<mines::GuardCandidate> players = {
        {1, "自己", 40, 0, 77, {}, 90000}, {2, "甲", 40, 0, 77, {}, 3000}, {3, "乙", 40, 0, 77, {}, 0},
        {4, "丙", 40, 0, 77, {}, 8000},    {5, "丁", 40, 0, 77, {}, 9000},
    };
    const auto listed = mines::guardCandidates(players, 1, {5, 0});
    std::vector<std::int64_t> ids;
    for (const auto& p : listed) ids.push_back(p.playerId);
    EXPECT_EQ(ids, (std::vector<std::int64_t>{4, 2}));
}

// The records popup that only closes shows the empty list's line rather than stand blank.
TEST(MiningEmptyRecords, TheBareRecordsPopupSaysItHoldsNoRecord) {
    JourneyPlayer player;
    player.frames(2);
    the<AlertManager>().addLayerByFile("logic.mining.MinimgFightRecordLayer", LayerMode::BlockAndGrayClose);
    the<AlertManager>().show();
    ASSERT_TRUE(player.waitFor("MinimgFightRecordLayer"));
    player.settle();
    // The cast gives null both when the node is missing and when it is no QKLabel, so one
    // assertion covers both.
    const auto* note = dynamic_cast<const QKLabel*>(player.find("txt_list_empty"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->getText(), data::text("common_not_record"));
}

}  // namespace
}  // namespace nf::test
