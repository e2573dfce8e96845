// The weekly race by taps against the stand-in: the player joins the championship on Saturday; on Sunday morning the
// championship's button opens the race on round 1's betting, with the player's own match among the cast, a coin bet
// placed on a match that then shows it and offers no more bets, a player's line-up opened from his head, and the
// chat and marquee notice ten seconds after the race's status push; after round 1's fight the round
// shows its winners and the decided games, one of which plays as a replay.
#include <gtest/gtest.h>

#include "Server.h"
#include "game/common/LoadingLayer.h"
#include "game/common/kit/Part.h"
#include "game/data/Texts.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/tournaments/WeekRaceManager.h"
#include "game/features/tournaments/WeekRaceScreens.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test {
namespace {

using tournaments::WeekRaceHomeLayer;
using tournaments::WeekRaceManager;

constexpr std::int64_t kDay = 86400, kHour = 3600;
/// A week second: day 1 is Monday.
constexpr std::int64_t at(int day, int hour, int minute = 0) { return (day - 1) * kDay + hour * kHour + minute * 60; }

struct WeekRaceJourney : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "racer")); }
    WeekRaceManager& race() { return player.game().get<WeekRaceManager>(); }
    lineup::ZhengbaManager& championship() { return player.game().get<lineup::ZhengbaManager>(); }
    bool enter(std::int64_t weekSecond, int status) {
        return player.moveServerClockToWeekSecond(weekSecond) &&
               player.waitFor([&] { return championship().getActivityStatus() == status; }, "the status", kNet) &&
               settleOn(player, "MenuLayer");
    }
    /// The requests asked are answered and the veil is down.
    bool answered() {
        const bool down = player.waitFor([&] { return player.game().get<LoadingService>().loadingCount() == 0; },
                                         "the loading veil lifts", kNet);
        player.settle();
        return down;
    }
    WeekRaceHomeLayer* openRace() {
        if (!player.tap("btn_zhengbasai") || !player.waitFor("WeekRaceHomeLayer", kNet) || !answered()) return nullptr;
        return dynamic_cast<WeekRaceHomeLayer*>(player.top());
    }
    std::size_t notices() {
        std::size_t n = 0;
        const auto& text = data::textListAt("WeekRaceManager_notify", 1);
        for (const auto& line : player.game().get<chat::ChatManager>().getPublicList())
            if (line.content.value_or("").find(text) != std::string::npos) ++n;
        return n;
    }
    bool marqueeHolds() {
        const auto& text = data::textListAt("WeekRaceManager_notify", 1);
        for (const auto& m : player.game().get<chat::NotifyManager>().getMessageArray())
            if (m.content.find(text) != std::string::npos) return true;
        return false;
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& server) { addAdvancedCharacter(server, "racer"); }}};
};

TEST_F(WeekRaceJourney, OnSundayTheChampionshipButtonOpensTheRaceWhereABetAndTheReplaysArePlayed) {
    // Saturday: the championship runs and the player joins it.
    ASSERT_TRUE(enter(at(6, 10, 30), 2));
    ASSERT_TRUE(player.tap("btn_zhengbasai"));
    ASSERT_TRUE(player.waitFor("ZhengbaLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_join"));
    ASSERT_TRUE(player.waitFor([&] { return championship().isJoinActivity(); }, "joined", kNet));

    // Sunday 11:00, round 1's betting: the status push starts the notices.
    ASSERT_TRUE(enter(at(7, 11), lineup::ZhengbaManager::kRaceStatus));
    player.wait(11);
    EXPECT_EQ(notices(), 1u) << "ten seconds after the push";
    EXPECT_TRUE(marqueeHolds());
    EXPECT_TRUE(race().noticeRunning()) << "then every ten minutes";
    auto* home = openRace();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->shownRound(), 1);
    ASSERT_EQ(home->matches().size(), 4u);
    EXPECT_EQ(shownText(player, "panel_state.txt_phase"), data::text("weekrace_phase_1"));
    EXPECT_NE(shownText(player, "panel_mine.txt_mine1"), data::text("weekrace_mine_none")) << "the player races";
    EXPECT_TRUE(home->records().empty());

    // A coin bet on the first match's attacker: the match shows it and the round takes no more.
    QKWidget* row = home->matchRow(0);
    ASSERT_NE(row, nullptr);
    const std::int64_t betOn = home->matches().front().atkPlayerId.value_or(0);
    ASSERT_TRUE(player.tap(*kit::part(*row, "btn_bet1")));
    ASSERT_TRUE(player.waitFor("WeekRaceBetsLayer", kNet));
    ASSERT_TRUE(answered());
    ASSERT_TRUE(player.tap("img_kuang1.Btn_buy"));
    ASSERT_TRUE(player.waitFor([&] { return !race().checkEnableYazhu(1); }, "the bet", kNet));
    ASSERT_TRUE(answered());
    EXPECT_EQ(player.topName(), "WeekRaceHomeLayer");
    EXPECT_EQ(home->matches().front().betPlayerId, betOn);
    row = home->matchRow(0);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(kit::part(*row, "icon_yiya1")->isVisible());
    EXPECT_FALSE(kit::part(*row, "btn_bet1")->isVisible());
    EXPECT_FALSE(kit::part(*row, "btn_bet2")->isVisible());

    // A head opens that player's line-up.
    ASSERT_TRUE(player.tap(*kit::part(*row, "icon_head2")));
    ASSERT_TRUE(player.waitFor("OtherArmyLayer", kNet));
    player.back();
    ASSERT_TRUE(player.waitFor("WeekRaceHomeLayer", kNet));

    // After round 1's fight: a right guess is paid at the login's race message, then the round's winners, the
    // decided games, and a replay.
    ASSERT_TRUE(player.moveServerClockToWeekSecond(at(7, 12, 40)));
    ASSERT_TRUE(answered());
    if (player.topName() == "RewardListMessage") {
        ASSERT_TRUE(player.tap("btn_ok"));
    }
    ASSERT_TRUE(settleOn(player, "MenuLayer"));
    home = openRace();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(shownText(player, "panel_state.txt_phase"), data::text("weekrace_phase_3"));
    ASSERT_EQ(home->records().size(), 4u);
    for (const auto& m : home->matches()) EXPECT_NE(m.winPlayerId.value_or(0), 0);
    ASSERT_TRUE(player.tap("tab_round2"));
    EXPECT_EQ(home->shownRound(), 2);
    EXPECT_EQ(home->matches().size(), 2u) << "round 2's pairs are known";
    ASSERT_TRUE(player.tap("tab_round1"));
    QKWidget* record = home->recordRow(0);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(player.tap(*kit::part(*record, "btn_watch")));
    ASSERT_TRUE(player.waitFor("BattleScene", 900));
    EXPECT_TRUE(player.takeFaults().empty());
}

}  // namespace
}  // namespace nf::test
