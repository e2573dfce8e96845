// The line-up screens in the tour, for a player with a dozen heroes of every quality and four of them on the grid.
#include "framework/net/Protocol.h"
#include "game/connection/CommonManager.h"
#include "game/features/heroes/CardRoleManager.h"
#include "game/features/lineup/ArmyLayer.h"
#include "game/features/lineup/ArmyNewLayer.h"
#include "game/features/lineup/OtherArmyLayer.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/model/MainPlayer.h"
#include "messages/heroes.h"
#include "messages/lineup.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

constexpr int kTourHeroes[] = {4, 2, 7, 11, 12, 19, 20, 27, 28, 33, 34, 13};

/// The player's heroes as the entry brings them, and the main line-up the server keeps.
void grantTourHeroes() {
    s2c::GET_ROLE list;
    list.rolelist.emplace();
    model::HeroGmId gmId = 9001;
    for (const int templateId : kTourHeroes) {
        s2c::HeroRecord r;
        r.id = templateId;
        r.userid = gmId++;
        r.level = 20 + templateId % 7;
        r.curexp = 0;
        r.starlevel = templateId % 3;
        list.rolelist->push_back(r);
    }
    auto& protocol = the<net::Protocol>();
    protocol.dispatch(list);
    auto& heroes = the<heroes::CardRoleManager>();
    the<connection::CommonManager>().setLoginCompleteState(true);
    heroes.unlockRefresh();
    heroes.refreshAllRolePower();
    protocol.dispatch(
        s2c::WAR_MATIX_CONF{5, std::vector<s2c::WarMatixPlace>{{9001, 4}, {9002, 1}, {9003, 3}, {9004, 7}}});
}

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
    the<heroes::CardRoleManager>().openRoleList();
}

}  // namespace nf::test
