// The examination in the tour: the overview of a level-40 player with a dozen heroes, four of them in the main
// line-up, and the hero page of the first of them on the growth kinds.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/connection/CommonManager.h"
#include "game/features/examination/KaojiaoLayer.h"
#include "game/features/examination/KaojiaoManager.h"
#include "game/features/heroes/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/heroes.h"
#include "messages/lineup.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

constexpr int kTourHeroes[] = {4, 2, 7, 11, 12, 19, 20, 27, 28, 33, 34, 13};

void examinedLineup() {
    the<model::MainPlayer>().setLevel(40, 0);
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

examination::KaojiaoLayer* screen() {
    return dynamic_cast<examination::KaojiaoLayer*>(the<AlertManager>().getTopLayer());
}

}  // namespace

TOUR_ENTRY("logic.kaojiao.KaojiaoLayer") {
    examinedLineup();
    the<examination::KaojiaoManager>().openKaojiaoLayer();
    player.wait(2);  // the entry and the rating's count-up
}

TOUR_ENTRY("logic.kaojiao.KaojiaoLayer#hero") {
    examinedLineup();
    the<examination::KaojiaoManager>().openKaojiaoLayer();
    player.frames(2);
    if (auto* layer = screen()) layer->cellClickHandle(1, 1);
    player.wait(1);
}
}  // namespace nf::test
