// The champions tournament's record list against the stand-in: with round 2 under way the knock-out's matches come
// from the world's bracket, the list shows every decided game newest first with both players, the winner's side lit
// and the game's title, and a game's replay plays the battle the world computed and comes back to the list. A
// bracket handed to the client shows the stand-in head of a missing hero, the summit bonus and its popup, and a
// game without a second player has no replay.
#include <gtest/gtest.h>

#include "Server.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/kit/Part.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/features/summit/PeakScreens.h"
#include "game/features/tournaments/KuaFuRecordLayer.h"
#include "game/features/tournaments/MultiServerFightManager.h"
#include "messages/tournaments.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"
#include "world/Timetable.h"

namespace nf::test::champions_record_journey {
namespace {

/// Round 2 of the knock-out is stage 6.
constexpr int kSecondRound = 6;

struct ChampionsRecordJourney : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "watcher")); }

    tournaments::MultiServerFightManager& champions() {
        return player.game().get<tournaments::MultiServerFightManager>();
    }
    tournaments::KuaFuRecordLayer* records() {
        return dynamic_cast<tournaments::KuaFuRecordLayer*>(
            player.game().get<AlertManager>().getLayerByName(tournaments::KuaFuRecordLayer::kPath));
    }
    /// A widget of a row by its name path ("bg_name1.txt_name").
    static QKWidget* at(QKWidget& row, std::string_view path) {
        QKWidget* node = &row;
        while (node && !path.empty()) {
            const auto dot = path.find('.');
            node = kit::part(*node, path.substr(0, dot));
            path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
        }
        return node;
    }
    static std::string text(QKWidget& row, std::string_view path) {
        auto* label = dynamic_cast<QKLabel*>(at(row, path));
        return label ? label->getText() : std::string();
    }
    bool openRecords(int round, int game) {
        champions().openReportLayer(round, game);
        if (!player.waitFor("KuaFuRecordLayer", kNet)) return false;
        player.settle();
        return true;
    }
    /// The bracket as the stand-in has it, once its answer is in.
    bool fetchBracket(int round) {
        champions().requestCrossChampionInfosWar(round);
        return player.waitFor([&] { return !champions().getFightDataByRound(1).empty(); }, "the bracket", kNet);
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                              addAdvancedCharacter(s, "watcher");
                              server::world::forceStage(s, "champions", kSecondRound);
                          }}};
};

TEST_F(ChampionsRecordJourney, TheDecidedGamesShowNewestFirstAndAReplayComesBackToTheList) {
    ASSERT_TRUE(fetchBracket(2));
    const auto first = champions().getFightDataByRound(1), second = champions().getFightDataByRound(2);
    ASSERT_EQ(first.size(), 8u) << "sixteen players in round 1";
    ASSERT_EQ(second.size(), 4u);
    for (std::size_t m = 0; m < first.size(); ++m) {
        EXPECT_EQ(first[m].index, int(m) + 1);
        EXPECT_NE(first[m].winPlayerId.value_or(0), 0) << "round 1 is over";
    }
    // Round 2's winners met the winners of round 1's neighbouring matches.
    EXPECT_EQ(second[0].atkPlayerId, first[0].winPlayerId);
    EXPECT_EQ(second[0].defPlayerId, first[1].winPlayerId);

    // Before round 2's third game: all of round 1, and round 2's first two games.
    ASSERT_TRUE(openRecords(2, 3));
    auto* layer = records();
    ASSERT_TRUE(layer);
    const auto& list = layer->records();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.size(), champions().getRecordList(2, 3).size());
    const auto& newest = list.back();
    EXPECT_EQ(newest.war.round, 2);
    auto* row = layer->list().itemAt(0);
    ASSERT_TRUE(row);
    EXPECT_EQ(text(*row, "bg_name1.txt_name"), newest.war.atkPlayerName.value_or(""));
    EXPECT_EQ(text(*row, "bg_name2.txt_name"), newest.war.defPlayerName.value_or(""));
    EXPECT_EQ(text(*row, "txt_battletitle"), data::textGridAt("multiFight_recordTitleFont", 2, newest.forshowIndex));
    const bool attackerWon = newest.war.winPlayerId == newest.war.atkPlayerId;
    EXPECT_EQ(dynamic_cast<QKPanel*>(at(*row, "bg_name1"))->getBackGroundImage(),
              attackerWon ? "ui_new/Zhenbashai/img_shengzuo.png" : "ui_new/Zhenbashai/img_fuzuo.png");
    EXPECT_FALSE(kit::part(*row, "txt_battletime")->isVisible());
    player.checkScreen();

    ASSERT_TRUE(player.tap(*kit::part(*row, "btn_guanzhan")));
    ASSERT_TRUE(player.waitFor("BattleUiLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("breakBtn")) << "a replay may be cut short";
    ASSERT_TRUE(player.waitFor("BattleResultLayer", kNet));
    ASSERT_TRUE(player.tap("btn_jixu"));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "KuaFuRecordLayer"; }, "back on the list", kNet));
}

TEST_F(ChampionsRecordJourney, AMissingHeadTheSummitBonusAndAGameWithoutASecondPlayer) {
    s2c::ChampionsWarInfo alone, both;
    alone.round = 1, alone.index = 1, alone.atkPlayerId = 11, alone.atkPlayerName = "孤鸿";
    alone.atkIcon = 0, alone.atkProfession = 987654, alone.atkPeakAddition = 1550;
    alone.atkWinRound = 1, alone.defWinRound = 0, alone.replayId = std::vector<std::int64_t>{5};
    both = alone;
    both.index = 2, both.defPlayerId = 12, both.atkWinRound = 1, both.defWinRound = 1;  // nobody won game 1
    player.game().get<net::Protocol>().dispatch(
        s2c::CROSS_CHAMPIONS_WAR_INFOS{std::vector<s2c::ChampionsWarInfo>{alone, both}});
    player.settle();
    ASSERT_TRUE(openRecords(2, 1));
    ASSERT_EQ(records()->records().size(), 1u) << "only the game one side won";
    auto* row = records()->list().itemAt(0);
    ASSERT_TRUE(row);
    auto* head = dynamic_cast<QKImage*>(at(*row, "bg_name1.img_head"));
    ASSERT_TRUE(head);
    EXPECT_EQ(head->getTexture(), data::RoleData().objectByID(77)->getIconPath());
    EXPECT_FALSE(at(*row, "bg_name2")->isVisible());
    EXPECT_FALSE(kit::part(*row, "btn_guanzhan")->isVisible()) << "no replay without a second player";
    EXPECT_EQ(text(*row, "bg_name1.txt_num"), "15.5%");
    EXPECT_FALSE(at(*row, "bg_name1.panel_buff")->isVisible());
    ASSERT_TRUE(player.tap(*at(*row, "bg_name1.btn_buff")));
    EXPECT_TRUE(
        player.waitFor([&] { return player.game().get<AlertManager>().getLayerByName(summit::kBuffPath) != nullptr; },
                       "the summit bonus popup", kNet));
}

}  // namespace
}  // namespace nf::test::champions_record_journey
