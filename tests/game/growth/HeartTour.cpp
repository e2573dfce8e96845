// The heart-method, destiny, forging, potential-practice and swap screens in the tour, over a player whose heroes
// wear a grown heart method and carry destiny stones, with forged acupoints, practised potential and worn pieces.
#include "framework/net/Protocol.h"
#include "game/common/LoadingView.h"
#include "game/connection/CommonManager.h"
#include "game/features/growth/LianTiManager.h"
#include "game/features/growth/QianXiuManager.h"
#include "game/features/growth/TianMingManager.h"
#include "game/features/growth/XiaKeExchangeManager.h"
#include "game/features/growth/XinFaManager.h"
#include "game/model/CardRoleManager.h"
#include "messages/bag.h"
#include "messages/growth.h"
#include "messages/heroes.h"
#include "messages/login.h"
#include "support/Tour.h"

namespace nf::test::heart_tour {

namespace {

// kPlayer is both the player's id and the gm id of the hero with template 77, the number given as
// the player's profession, so that hero stands for the player. kHero and kOther are the gm ids of
// the other two.
constexpr std::int64_t kPlayer = 7, kHero = 7001, kOther = 7002;
// The fifties are heart-method instances and the sixties destiny stones. The entries open screens
// by these ids, so each must match a record that grownHeroes dispatches.
constexpr std::int64_t kWorn = 51, kFree = 52, kFragment = 53, kStone = 61, kFreeStone = 62, kLowStone = 63;

// Leaves the growth lists of the record unset, so a hero is plain unless the caller fills in a
// heart method, destiny or practice afterwards.
s2c::HeroRecord hero(int templateId, std::int64_t gmId, int level, int quality) {
    s2c::HeroRecord r;
    r.id = templateId;
    r.userid = gmId;
    r.level = level;
    r.curexp = 0;
    r.starlevel = 1;
    r.quality = quality;
    return r;
}

// Levels and gem are the same for each method built here; what varies is the item, the two
// progress ids and the wearer. A wearer of 0 makes a method that nobody wears.
s2c::HeroHeartMethodRecord method(std::int64_t id, int item, int practice, int breach, std::int64_t wearer) {
    s2c::HeroHeartMethodRecord r;
    r.instanceId = id;
    r.itemId = item;
    r.practiceId = practice;
    r.breachId = breach;
    r.roleId = wearer;
    // Two positions are raised and three stand at 0, so a screen has both states to draw. The gem
    // sits in position 1, and the recast levels step down from 4 to 0.
    r.concise = std::vector<s2c::HeartPosLevel>{{1, 3}, {2, 2}, {3, 0}, {4, 0}, {5, 0}};
    r.gemInfo = std::vector<s2c::HeartGemRecord>{{1, 1211}};
    r.recast = std::vector<s2c::HeartPosLevel>{{1, 4}, {2, 3}, {3, 2}, {4, 1}, {5, 0}};
    return r;
}

// Builds the whole state by dispatching the messages a server would send, so the managers fill
// themselves through their usual handlers. The player comes first, then the bag, the heroes and
// the growth records that refer to those heroes by gm id.
void grownHeroes() {
    auto& protocol = the<net::Protocol>();
    s2c::PLAYER_INFO info;
    info.playerId = kPlayer;
    info.playerName = "林清风";
    info.profession = 77;
    info.level = 45;
    info.exp = 0;
    protocol.dispatch(info);
    the<connection::CommonManager>().setLoginCompleteState(true);
    the<model::CardRoleManager>().unlockRefresh();
    s2c::GET_BAG bag;
    // Item 1211 is also the gem set in position 1 by method(), so the bag holds two spare copies
    // of a gem already in use.
    bag.ItemInfo = std::vector<s2c::BagItemRecord>{{8701, 30}, {8702, 80}, {8703, 20}, {8704, 20},
                                                   {8705, 5},  {1211, 2},  {3402, 6},  {3403, 6}};
    protocol.dispatch(bag);
    auto worn = hero(21, kHero, 36, 5);
    // The sums come to practice 85 and breach 27, against 69 and 23 for the free method below. The
    // same record goes out again in ALL_HEART_METHOD_INFO, so both calls must keep the same
    // arguments.
    worn.xinfa = std::vector{method(kWorn, 8601, 63 + 22, 23 + 4, kHero)};
    worn.destiny = std::vector<s2c::HeroDestinyRecord>{{kStone, 8802, kHero, 180, 4, 1, 2}};
    worn.ppInfo =
        std::vector<s2c::HeroPracticeRecord>{{kHero, 1, std::vector<int>{1, 2, 3}, std::vector<int>{640, 52, 40}}};
    // Differs from ppInfo in its first value alone, 720 against 640: a comparison of the two finds
    // a rise of 80 in one entry and no change in the others.
    worn.changePPInfo =
        std::vector<s2c::HeroPracticeRecord>{{kHero, 1, std::vector<int>{1, 2, 3}, std::vector<int>{720, 52, 40}}};
    protocol.dispatch(
        s2c::GET_ROLE{std::vector<s2c::HeroRecord>{hero(77, kPlayer, 45, 5), worn, hero(27, kOther, 30, 4)}});
    auto free = method(kFree, 8602, 63 + 6, 23, 0);
    // A fragment carries a count in place of progress: two pieces of item 8611, with no wearer,
    // practice or levels set.
    s2c::HeroHeartMethodRecord fragment;
    fragment.instanceId = kFragment;
    fragment.itemId = 8611;
    fragment.number = 2;
    protocol.dispatch(
        s2c::ALL_HEART_METHOD_INFO{std::vector{method(kWorn, 8601, 63 + 22, 23 + 4, kHero), free, fragment}});
    // The first stone repeats the one in worn.destiny and has to stay equal to it. The other two
    // have 0 where it has kHero, so they belong to no hero.
    protocol.dispatch(s2c::DESTINY_ALL_DATA_INFO{std::vector<s2c::HeroDestinyRecord>{
        {kStone, 8802, kHero, 180, 4, 1, 2}, {kFreeStone, 8801, 0, 30, 3, 0, 1}, {kLowStone, 8811, 0, 0, 3, 0, 0}}});
    protocol.dispatch(s2c::XIA_KE_FORGING{std::vector<s2c::XiaKeForgingRecord>{
        {kHero, std::vector<s2c::AcupointLevel>{{1, 5}, {2, 2}, {3, 0}, {4, 0}, {5, 0}}}}});
    // The player's info starts the login's own requests, which nobody answers here: their waits are not the screens'.
    if (auto* veil = loadingView()) veil->hideAllLoading();
}

// kHero comes first because it is the hero the callers open on.
std::vector<model::HeroGmId> line() { return {kHero, kOther, kPlayer}; }

}  // namespace

// This entry and the ones below rebuild the state before opening their screen, so none depends on
// which ran before it.
TOUR_ENTRY("logic.xinfa.XinFaMainLayer") {
    grownHeroes();
    the<growth::XinFaManager>().openForHero(kHero);
}
TOUR_ENTRY("logic.xinfa.XinFaMainLayer#bag") {
    grownHeroes();
    the<growth::XinFaManager>().openXinFaMainLayer(kFree, growth::XinFaManager::BagPanelLayer);
}
TOUR_ENTRY("logic.xinfa.XinFaPanelLayer") {
    grownHeroes();
    the<growth::XinFaManager>().openEquipOperationLayer(kWorn, growth::XinFaManager::select_type_xiulian,
                                                        growth::XinFaManager::PlayPanelLayer);
}
// Same method and panel as the entry above; the selected operation alone changes what is shown.
TOUR_ENTRY("logic.xinfa.XinFaPanelLayer#holes") {
    grownHeroes();
    the<growth::XinFaManager>().openEquipOperationLayer(kWorn, growth::XinFaManager::select_type_ninglian,
                                                        growth::XinFaManager::PlayPanelLayer);
}
TOUR_ENTRY("logic.xinfa.XinFaPanelLayer#compose") {
    grownHeroes();
    the<growth::XinFaManager>().openEquipOperationLayer(kFragment, growth::XinFaManager::select_type_hecheng,
                                                        growth::XinFaManager::BagPanelLayer);
}
TOUR_ENTRY("logic.xinfa.XinFaZhihuanLayer") {
    grownHeroes();
    the<growth::XinFaManager>().openXinFaZhiHuanLayer(kFree);
}
TOUR_ENTRY("logic.role_new.RoleTianMingLayer") {
    grownHeroes();
    the<growth::TianMingManager>().openTianMingLayer(kHero, line(), 1);
}
TOUR_ENTRY("logic.role_new.TianMingSelect") {
    grownHeroes();
    the<growth::TianMingManager>().openTianMingListSelectLayer(27, 2, kHero);
}
TOUR_ENTRY("logic.role_new.TianMingBag") {
    grownHeroes();
    the<growth::TianMingManager>().openTianMingBagLayer();
}
TOUR_ENTRY("logic.role_new.TianMingShengJiLayer") {
    grownHeroes();
    the<growth::TianMingManager>().openTianMingShengJiLayer(kFreeStone);
}
TOUR_ENTRY("logic.role_new.TianMingShuXingLayer") {
    grownHeroes();
    the<growth::TianMingManager>().openTianMingJiaChengLayer(kHero);
}
TOUR_ENTRY("logic.role_new.RoleLianTiLayer") {
    grownHeroes();
    the<growth::LianTiManager>().openLianTiLayer(kHero);
}
// The line is copied element by element because the vector from line() has to become a QKArray for
// this call.
TOUR_ENTRY("logic.role_new.RoleQianXiuLayer") {
    grownHeroes();
    QKArray<model::HeroGmId> list;
    for (const auto gm : line()) list.push(gm);
    the<growth::QianXiuManager>().openQianXiuLayer(kHero, list, 1);
}
// Takes template ids, not gm ids: 21, 27 and 77 are the heroes of line() in the same order.
TOUR_ENTRY("logic.role_new.RoleEquipChangeLayer") {
    grownHeroes();
    the<growth::XiaKeExchangeManager>().openEquipChangeLayer(1, QKArray<int>{21, 27, 77});
}

}  // namespace nf::test::heart_tour
