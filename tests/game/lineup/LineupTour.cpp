// The line-up screens in the tour, for a player with a dozen heroes of every quality and four of them on the grid.
#include "framework/net/Protocol.h"
#include "game/connection/CommonManager.h"
#include "game/features/lineup/ArmyLayer.h"
#include "game/features/lineup/ArmyNewLayer.h"
#include "game/features/lineup/OtherArmyLayer.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/assist.h"
#include "messages/heroes.h"
#include "messages/lineup.h"
#include "messages/login.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

/// A player of level 40 (every tab open) whose defence and travel teams hold some of those heroes.
void grantTypedLineups() {
    grantTourHeroes();
    the<model::MainPlayer>().setLevel(40, 0);
    using Ids = std::vector<std::int64_t>;
    s2c::ALL_FORMATION_DATA all;
    all.data = std::vector<s2c::FormationRecord>{
        {2, Ids{9005, 0, 9006, 0, 9001}}, {3, Ids{0, 9007, 0, 9008}}, {4, Ids{9009, 0, 0, 0, 9010, 0, 9011}}};
    the<net::Protocol>().dispatch(all);
}

}  // namespace

TOUR_ENTRY("logic.army.ArmyNewLayer") {
    grantTourHeroes();
    // The list's red point asks whether a hero's skills can rise, which reads the skill points.
    s2c::ChallengeTime skillPoints;
    skillPoints.type = 4, skillPoints.currentValue = 12, skillPoints.maxValue = 20;
    the<net::Protocol>().dispatch(s2c::CHALLENGE_TIME_LIST{std::vector<s2c::ChallengeTime>{skillPoints}});
    lineup::ArmyNewLayer::open(lineup::StrategyType_Attack);
}

TOUR_ENTRY("logic.army.ArmyNewLayer#defence") {
    grantTypedLineups();
    lineup::ArmyNewLayer::open(lineup::StrategyType_Defence);
}

// The guard of the first mine, which the mines' screens open through the line-up store.
TOUR_ENTRY("logic.zhengba.ZhengbaArmyLayer") {
    grantTypedLineups();
    auto& store = the<lineup::ZhengbaManager>();
    lineup::LineupRecord guard;
    guard.set(2, 9003);
    guard.set(6, 9012);
    store.qunHaoDefFormationSet(lineup::StrategyType_MINE1_DEF, guard);
    store.openArmyLayer(lineup::StrategyType_MINE1_DEF, true);
}

// The second travel team, with the first team's heroes marked and held.
TOUR_ENTRY("logic.army.ArmyNewLayer#travel") {
    grantTypedLineups();
    lineup::ArmyNewLayer::open(lineup::StrategyIndexType_DOUBLE_ATK_2);
}

TOUR_ENTRY("logic.army.OtherArmyLayer") {
    lineup::OtherArmyLayer::open(
        {"燕无归", 48620, {{4, 4, 6, 3}, {7, 1, 5, 0}, {12, 3, 4, 1}, {19, 7, 3, 0}, {28, 5, 2, 0}}});
}

TOUR_ENTRY("logic.army.ArmyLayer") {
    grantTourHeroes();
    the<model::CardRoleManager>().openRoleList();
}

// Two heroes off the grid stand among the assists: their mark 助阵 where 上阵 stands for the others, clear of the
// level.
TOUR_ENTRY("logic.army.ArmyLayer#assists") {
    grantTourHeroes();
    using Ids = std::vector<std::int64_t>;
    the<net::Protocol>().dispatch(
        s2c::ASSISTANT_INFO{1 | 2 | 4, std::vector<int>{3, 1, 0, 0, 0, 0},
                            std::vector<s2c::AssistantRoles>{{1, Ids{9005, 9006, 0, 0, 0, 0}}}, 78, 0});
    the<model::CardRoleManager>().openRoleList();
}

}  // namespace nf::test
