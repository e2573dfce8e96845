// The growth marks of the editors' hero lists. The typed editor's: only while the main line-up is edited, only on its
// own heroes, and only when they can grow now (here: experience souls in the bag and levels below the player's). The
// main line-up screen's: on a line-up hero while the bag holds a martial book for one of his empty slots, by taps
// against the stand-in until the books are worn.
#include <gtest/gtest.h>

#include "Server.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingView.h"
#include "game/common/RedPoint.h"
#include "game/connection/CommonManager.h"
#include "game/features/examination/KaojiaoLayer.h"
#include "game/features/lineup/ArmyLayer.h"
#include "game/features/lineup/ArmyNewLayer.h"
#include "game/features/lineup/LineupTypes.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/bag.h"
#include "messages/login.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test::lineup_red_point_test {
namespace {

constexpr int kExperienceSoul = 4901;
// grantTourHeroes: templates 4, 2, 7, 11 stand on the main line-up; 12 does not.
constexpr int kOnLineup = 4, kOffLineup = 12;

struct LineupRedPointTest : ::testing::Test {
    LineupRedPointTest() : player({.start = JourneyOptions::Start::Blank}) {
        auto& protocol = player.game().get<net::Protocol>();
        s2c::PLAYER_INFO info;
        info.playerId = 7;
        info.level = 45;
        protocol.dispatch(info);
        s2c::ChallengeTime skillPoints;
        skillPoints.type = 4, skillPoints.currentValue = 0, skillPoints.maxValue = 20;
        protocol.dispatch(s2c::CHALLENGE_TIME_LIST{std::vector<s2c::ChallengeTime>{skillPoints}});
        grantTourHeroes();
        s2c::GET_BAG bag;
        bag.ItemInfo = std::vector<s2c::BagItemRecord>{{kExperienceSoul, 5}};
        protocol.dispatch(bag);
        if (auto* veil = loadingView()) veil->hideAllLoading();
    }
    lineup::ArmyNewLayer& open(int index) {
        lineup::ArmyNewLayer::open(index);
        EXPECT_TRUE(player.waitFor("ArmyNewLayer"));
        player.settle();
        return *dynamic_cast<lineup::ArmyNewLayer*>(player.top());
    }
    bool marked(lineup::ArmyNewLayer& editor, int templateId) {
        QKWidget* button = editor.editor().listButton(templateId);
        return button && hasRedPoint(*button);
    }

    JourneyPlayer player;
};

TEST_F(LineupRedPointTest, OnlyTheMainLineUpsOwnHeroesWhoCanGrowCarryIt) {
    auto& attack = open(lineup::StrategyType_Attack);
    EXPECT_TRUE(marked(attack, kOnLineup));
    EXPECT_FALSE(marked(attack, kOffLineup)) << "not on the main line-up";
    player.game().get<AlertManager>().close();
    player.settle();

    auto& defence = open(lineup::StrategyType_Defence);
    EXPECT_FALSE(marked(defence, kOnLineup)) << "the defence line-up is edited";
}

/// Every hero's first martial rank asks some of these books.
constexpr int kBooks[] = {3101, 3102, 3103, 3104, 3105, 3106};

void bagWithBooks(server::Server& server) {
    addCharacter(server, "reader", 66);
    std::vector<std::pair<int, int>> goods;
    for (const int book : kBooks) goods.emplace_back(book, 1);
    giveBagItems(server, "reader", goods);
}

/// Opens the main line-up screen from the town and tells whether the hero's list entry carries the mark.
bool mainEditorMarks(JourneyPlayer& player, int templateId) {
    EXPECT_TRUE(player.tap("roleBtn"));
    EXPECT_TRUE(player.waitFor("ArmyLayer", kNet));
    player.settle();
    auto* editor = dynamic_cast<lineup::ArmyLayer*>(player.top());
    QKWidget* button = editor ? editor->editor().listButton(templateId) : nullptr;
    EXPECT_TRUE(button) << "the hero is listed in view";
    const bool marked = button && hasRedPoint(*button);
    EXPECT_TRUE(player.tap("btn_close"));
    EXPECT_TRUE(player.waitFor("MenuLayer", kNet));
    player.settle();
    return marked;
}

TEST(LineupRedPointJourney, TheMainEditorMarksALineUpHeroUntilHeWearsTheBooksTheBagHolds) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = bagWithBooks});
    ASSERT_TRUE(enterTownAs(player, "reader"));
    auto& heroes = player.game().get<model::CardRoleManager>();
    const auto lead = heroes.getRoleById(player.game().get<model::MainPlayer>().getProfession());
    ASSERT_TRUE(lead);
    ASSERT_GT(lead->pos, 0) << "the main hero stands on the line-up";
    EXPECT_TRUE(mainEditorMarks(player, lead->id));

    // The examination's one-key button puts the books on; the mark is gone the next time the line-up opens.
    ASSERT_TRUE(player.tap("btn_kaojiao"));
    ASSERT_TRUE(player.waitFor("KaojiaoLayer", kNet));
    player.wait(2);
    player.settle();
    auto* exam = dynamic_cast<examination::KaojiaoLayer*>(player.top());
    ASSERT_TRUE(exam);
    exam->cellClickHandle(1, 3);  // martial books
    player.settle();
    ASSERT_FALSE(exam->firstList().empty());
    ASSERT_EQ(exam->firstList().front(), lead->gmId);
    ASSERT_TRUE(player.tap("row_1.btn_yijiantisheng"));
    ASSERT_TRUE(player.waitFor([&] { return lead->findMartialByPosition(1) != nullptr; }, "the books worn", kNet));
    player.settle();
    // Back from the book page to the examination, then out to the town.
    for (int i = 0; i < 2 && player.topName() == "KaojiaoLayer"; ++i) {
        ASSERT_TRUE(player.tap("btn_fanhui"));
        player.settle();
    }
    ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
    player.settle();
    EXPECT_FALSE(mainEditorMarks(player, lead->id));
}

}  // namespace
}  // namespace nf::test::lineup_red_point_test
