// The red point of the typed editor's hero list: only while the main line-up is edited, only on its own heroes, and
// only when they can grow now (here: experience souls in the bag and levels below the player's).
#include <gtest/gtest.h>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingView.h"
#include "game/common/RedPoint.h"
#include "game/features/lineup/ArmyNewLayer.h"
#include "game/features/lineup/LineupTypes.h"
#include "messages/bag.h"
#include "messages/login.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test {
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

}  // namespace
}  // namespace nf::test
