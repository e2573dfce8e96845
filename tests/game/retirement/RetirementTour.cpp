// The retirement hall in the tour: the retire page with souls to pick and two picked, the rebirth page with a grown
// hero picked, the refund confirmation and the rules.
#include "framework/net/Protocol.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/features/mall/MallManager.h"
#include "game/features/retirement/HermitLayer.h"
#include "game/features/retirement/HermitSure.h"
#include "game/features/retirement/RetirePage.h"
#include "game/features/retirement/RoleFireLayer.h"
#include "game/features/retirement/RoleReBirthLayer.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/bag.h"
#include "messages/heroes.h"
#include "messages/login.h"
#include "messages/mall.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

// Fills the state that the hall, the refund confirmation and the mall entry share. It runs before
// any screen opens, so each one finds its souls and heroes at the first drawing.
void prepare() {
    the<model::MainPlayer>().setLevel(30, 0);
    the<net::Protocol>().dispatch(s2c::RESOURCE_UPDATE{std::vector<s2c::ResourceAmount>{{10, 320}}});
    s2c::GET_BAG message;
    message.ItemInfo = std::vector<s2c::BagItemRecord>{{4001, 8}, {4011, 40}, {4012, 3}, {4002, 12}};
    the<net::Protocol>().dispatch(message);
    // The first entry fixes the type, so the others can be written as plain braces. Each is the
    // hero's own number, role id and level; levels from 1 to 20 give both fresh and grown heroes
    // to show.
    for (const auto& [gmId, id, level] : {std::tuple{7001, 33, 12}, {7002, 27, 1}, {7003, 21, 5}, {7004, 11, 20}}) {
        s2c::HeroRecord hero;
        hero.userid = gmId;
        hero.id = id;
        hero.level = level;
        hero.quality = id == 11 ? 4 : 1;
        the<model::CardRoleManager>().addCardRole(hero);
    }
}

// Opens the hall over the prepared state. The frames let it become the top screen, which the cast
// relies on. The reference is good for as long as the hall stays open.
retirement::HermitLayer& openHall(JourneyPlayer& player) {
    prepare();
    retirement::HermitLayer::open();
    player.frames(3);
    return *dynamic_cast<retirement::HermitLayer*>(player.top());
}

}  // namespace

// Picks the first two souls of the list, which is the one shown when the hall opens.
TOUR_ENTRY("logic.hermit.HermitLayer") {
    auto& hall = openHall(player);
    player.tap("btn_icon1");
    player.tap("btn_icon2");
    static_cast<void>(hall);
}

TOUR_ENTRY("logic.hermit.HermitLayer#heroes") {
    openHall(player);
    // The hero tab has to be chosen first; otherwise btn_icon1 would pick a soul.
    player.tap("btn_xiake");
    player.tap("btn_icon1");
}

TOUR_ENTRY("logic.hermit.HermitLayer#rebirth") {
    auto& hall = openHall(player);
    player.tap("btn_rebirth");
    // The icon comes from the rebirth page itself, counted from 0. With no hero listed there is no
    // icon, and the page is shown without a pick.
    if (auto* icon = hall.rebirthPage()->iconAt(0)) player.tap(*icon->iconButton());
}

TOUR_ENTRY("logic.hermit.HermitSure") {
    prepare();
    // The screen takes finished reward displays, so each drop is looked up first, and one that
    // yields no reward is left out instead of leaving a hole in the list.
    QKArray<data::RewardDisplay> list;
    for (const auto& drop : std::vector<data::DropRecord>{
             {10, 0, 320}, {3, 0, 12000}, {1, 4901, 2}, {1, 4902, 1}, {1, 1102, 5}, {1, 1104, 3}, {1, 30003, 1}})
        if (auto reward = data::getReward(drop)) list.push(*reward);
    // The hint is given in red, and the confirm action is empty, so confirming retires nobody.
    retirement::HermitSure::open(list, data::text("roleFireLayer_tips2"), Color3{255, 0, 0}, [] {});
}

// The rules open by themselves: no heroes, souls or hall are prepared for them.
TOUR_ENTRY("logic.hermit.HermitHelp") { retirement::openHermitHelp(); }

}  // namespace nf::test

namespace nf::test {

// The hero-soul store of the mall's hero group: its first four goods recommended.
TOUR_ENTRY("logic.mall.MallLayer#herosouls") {
    // The store's goods are dispatched before the mall opens, so its hero group has them to show
    // from the first frame. One good has a count of 0, so the picture also holds that case.
    prepare();
    s2c::RandomStoreRecord store;
    store.type = 5, store.nextAutoRefreshTime = 5400000, store.nextRefreshCost = 20, store.manualRefreshCount = 0;
    store.commodity = std::vector<s2c::RandomCommodityRecord>{{104, 3, true},  {101, 1, true}, {110, 5, true},
                                                              {105, 0, false}, {111, 2, true}, {113, 1, true}};
    the<net::Protocol>().dispatch(s2c::ALL_RANDOM_STORE{std::vector<s2c::RandomStoreRecord>{store}});
    the<mall::MallManager>().openMallLayerByType(data::EnumMallType::CardRoleMall);
    player.frames(3);
}

}  // namespace nf::test
