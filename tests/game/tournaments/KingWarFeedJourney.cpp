// The team contest's report feed from play: a team matched in the score stage enters it at once, and as the stand-in
// computes its score fights the personal feed tells each one (beaten, failed, fallen, held) and a won one's streak
// goes to the public feed and the marquee; the report screen shows both, tab by tab. The boxes of the player's wins
// open as far as his wins reach and then show what they want; a kind whose boxes are all taken toasts.
#include <gtest/gtest.h>

#include <algorithm>

#include "ContestJourney.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/tournaments/KingWarScreens.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test {
namespace {

using tournaments::KingOfWarManager;

/// Saturday 14:30 UTC+8: the score stage, its first fight due.
constexpr std::int64_t kFirstFight = 5 * 86400 + 14 * 3600 + 1800;
/// The ranking is asked again within 49 s of an answer: the frames of a poll and some.
constexpr int kPollFrames = 60 * 50 + 3000;

std::string said(std::string_view key, const std::string& value) {
    return data::stringUtils::format(data::text(key), value).value_or("");
}

struct KingWarFeedJourney : ContestJourney {
    /// Back to the town and into the contest again.
    bool reopen() {
        player.back();
        if (!player.waitFor("MenuLayer", kNet)) return false;
        player.settle();
        return openContest(KingOfWarManager::ActivityState_Score);
    }
    /// Whether the marquee holds a contest notice naming the team.
    bool marqueeTells(const std::string& team) {
        const auto& lines = player.game().get<chat::NotifyManager>().getMessageArray();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const auto& m) { return m.content.find(team) != std::string::npos; });
    }
};

TEST_F(KingWarFeedJourney, TheScoreFightsFillTheReportFeedAndAWonOnesStreakReachesTheMarquee) {
    // The player's heroes far above the cast's: he takes his duel, the first of each fight, and with his matched
    // partners' the team wins its attacks.
    player.server().db().exec("UPDATE heroes SET level = 100, star = 5, quality = 5 WHERE account = ?", {account});
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kFirstFight));
    ASSERT_TRUE(openContest(KingOfWarManager::ActivityState_Score));
    ASSERT_TRUE(player.tap("panel_suiji.btn_sjpp"));
    ASSERT_TRUE(settleOn("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return contest().getMyTeamId().has_value(); }, "the matched team", kNet));
    ASSERT_TRUE(settleOn("KingWarMyTeamLayer")) << "the team gained shows itself";
    player.back();
    ASSERT_TRUE(settleOn("KingWarMainLayer"));
    EXPECT_TRUE(contest().checkIsInRace()) << "a matched team, which has no sign-up button, enters as it is matched";
    EXPECT_FALSE(player.find("teamInfoNode.btn_baoming")->isVisible());
    const std::string team = contest().getTeamInfo()->team->name;
    EXPECT_TRUE(contest().getReport(1).empty()) << "nothing fought yet";

    // The next poll computes the first fight: its report, and with a win the streak told to all.
    bool marquee = false;
    ASSERT_TRUE(
        player.waitFor([&] { return !contest().getReport(1).empty(); }, "the first fight's report", kPollFrames));
    marquee = marquee || marqueeTells(team);
    // Eight hours on, the other two.
    player.moveServerClock(8 * 3600);
    ASSERT_TRUE(
        player.waitFor([&] { return contest().getReport(1).size() == 3; }, "the other fights' reports", kPollFrames));
    marquee = marquee || marqueeTells(team);
    ASSERT_TRUE(player.waitFor([&] { return contest().getScoreRankInfo()->replays.size() == 3; }, "the fights", kNet));
    player.settle();

    auto fights = contest().getScoreRankInfo()->replays;
    std::ranges::stable_sort(fights, {}, &tournaments::ContestFight::createTime);
    const auto own = *contest().getMyTeamId();
    const auto& feed = contest().getReport(1);
    ASSERT_EQ(feed.size(), 3u);
    std::size_t wins = 0;
    for (std::size_t i = 0; i < fights.size(); ++i) {
        const auto& f = fights[i];
        const bool attack = f.atkTeam->id == own;
        const bool won = (std::ranges::count(f.result, 0) >= 2) == attack;
        const std::string rival = attack ? f.defTeam->name : f.atkTeam->name;
        const char* key = attack ? (won ? "KingWarManager_jibai_xxx" : "KingWarManager_tiaozhanshibai")
                                 : (won ? "KingWarManager_xxx_tiaozhan" : "KingWarManager_xxx_jibai");
        EXPECT_EQ(feed[i].message, said(key, rival)) << "fight " << i + 1;
        EXPECT_EQ(feed[i].score.has_value(), won);
        EXPECT_EQ(feed[i].rbg.has_value(), !won) << "a lost fight reads red";
        wins += won;
    }
    EXPECT_EQ(contest().getReport(2).size(), wins) << "each win's streak on the public feed";
    for (const auto& told : contest().getReport(2)) EXPECT_NE(told.message.find(team), std::string::npos);
    ASSERT_GT(wins, 0u) << "the journey needs a won fight to see its streak";
    EXPECT_TRUE(marquee) << "a streak in the score stage goes to the marquee";

    // The report screen: the own fights, then the streaks.
    ASSERT_TRUE(player.tap("btn_zhanbao"));
    ASSERT_TRUE(settleOn("KingWarBattlefieldLayer"));
    auto* screen = dynamic_cast<tournaments::KingWarBattlefieldLayer*>(player.top());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->list(1).count(), 3);
    EXPECT_EQ(screen->shown(), feed);
    ASSERT_TRUE(player.tap("tab2"));
    player.settle();
    EXPECT_EQ(screen->getSelectedChannelIndex(), 2);
    EXPECT_EQ(screen->list(2).count(), static_cast<int>(wins));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn("KingWarMainLayer"));

    // The boxes of the player's own duels (his is the first of each fight), counted when the contest opens again.
    int duels = 0, streak = 0;
    for (const auto& f : fights) {
        const bool won = (f.result[0] == 0) == (f.atkTeam->id == own);
        duels += won;
        streak = won ? streak + 1 : 0;
    }
    ASSERT_TRUE(reopen());
    ASSERT_TRUE(player.waitFor([&] { return contest().boxes && contest().winCount == duels; }, "the counts", kNet));
    EXPECT_EQ(contest().winStreak, streak);
    // Box 5's rows want 1, 3 and 5 wins: the first two open, the third shows what it wants.
    int opened = 0;
    for (const int wanted : {1, 3, 5}) {
        const int opens = sentCount(player, "OPEN_BOX");
        ASSERT_TRUE(player.tap("btn_mubiao1"));
        if (wanted > duels) {
            ASSERT_TRUE(settleOn("ZhengbasaiBox"));
            EXPECT_EQ(text("txt_condition"), said("KIngOfWarManager_shengli_ing", std::to_string(wanted)));
            EXPECT_EQ(sentCount(player, "OPEN_BOX"), opens) << "a box not earned asks nothing";
            player.tapAt({20, 20});
            ASSERT_TRUE(settleOn("KingWarMainLayer"));
            break;
        }
        ++opened;
        ASSERT_TRUE(player.waitFor([&] { return (*contest().boxes)[0] == opened; }, "the box opened", kNet));
        player.settle();
        for (int i = 0; i < 3 && player.topName() != "KingWarMainLayer"; ++i) {
            player.back();
            player.settle();
        }
        ASSERT_EQ(player.topName(), "KingWarMainLayer");
    }
    EXPECT_GE(opened, 1);

    // Every box of the streak taken (as five openings leave it): the toast, and nothing asked.
    player.server().db().exec("INSERT OR REPLACE INTO contest_boxes (player, kind, opened) VALUES (?, 6, 5)",
                              {account});
    ASSERT_TRUE(reopen());
    ASSERT_TRUE(player.waitFor([&] { return contest().boxes && (*contest().boxes)[1] == 5; }, "the counts", kNet));
    const int opens = sentCount(player, "OPEN_BOX");
    ASSERT_TRUE(player.tap("btn_mubiao2"));
    EXPECT_TRUE(toastSays(player, data::text("ZhengbaManager_get_all_box")));
    EXPECT_EQ(sentCount(player, "OPEN_BOX"), opens);
}

}  // namespace
}  // namespace nf::test
