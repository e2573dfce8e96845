// The line-up screens in the tour, for a player with a dozen heroes of every quality and four of them on the grid.
#include "framework/net/Protocol.h"
#include "game/connection/CommonManager.h"
#include "game/features/heroes/CardRoleManager.h"
#include "game/features/lineup/ArmyLayer.h"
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

}  // namespace

TOUR_ENTRY("logic.army.ArmyLayer") {
    grantTourHeroes();
    the<heroes::CardRoleManager>().openRoleList();
}

}  // namespace nf::test
