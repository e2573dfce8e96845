// The smithy's screens in the tour, on a player of level 30 with two heroes, a sword and a coat worn, loose pieces and
// gems.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/features/smithy/SmithyMainLayer.h"
#include "game/features/smithy/SmithyWearLayer.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "messages/bag.h"
#include "messages/heroes.h"
#include "messages/smithy.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

constexpr std::int64_t kSword = 501, kCoat = 502, kLooseSword = 503, kRing = 504, kBondSword = 505;

s2c::HeroEquipRecord pieceRecord(int item, std::int64_t id, int level, int star, int holes) {
    s2c::HeroEquipRecord r;
    r.id = item;
    r.userid = id;
    r.level = level;
    r.star = star;
    r.grow = 100 + 10 * star;
    r.base_attr = "2_62|1_300";
    r.extra_attr = "2_12|3_8";
    r.holeNum = holes;
    r.starFailFix = 2500;
    if (holes > 0) r.gem = std::vector<s2c::HoleGemRecord>{{1, 1212}};
    return r;
}

s2c::HeroRecord heroRecord(int templateId, std::int64_t gmId, int level) {
    s2c::HeroRecord h;
    h.id = templateId;
    h.userid = gmId;
    h.level = level;
    h.curexp = 0;
    h.starlevel = 0;
    return h;
}

/// Two heroes, the first wearing a sword and a coat, and a bag with loose pieces (a sword the first hero has a bond
/// with among them), gems and stones, and when asked the pieces that merge into a sword.
void smithyWorld(bool mergeable = false) {
    the<model::MainPlayer>().setLevel(30, 0);
    auto& protocol = the<net::Protocol>();
    s2c::HeroRecord first = heroRecord(33, 1001, 12);
    first.equiplist =
        std::vector<s2c::HeroEquipRecord>{pieceRecord(2004, kSword, 12, 3, 2), pieceRecord(2009, kCoat, 5, 1, 0)};
    protocol.dispatch(s2c::GET_ROLE{std::vector<s2c::HeroRecord>{first, heroRecord(27, 1002, 8)}});
    s2c::GET_BAG bag;
    bag.equipmentlist =
        std::vector<s2c::HeroEquipRecord>{pieceRecord(2003, kLooseSword, 0, 0, 1), pieceRecord(2015, kRing, 2, 0, 0),
                                          pieceRecord(2001, kBondSword, 0, 0, 0)};
    bag.ItemInfo = std::vector<s2c::BagItemRecord>{{1211, 6}, {1221, 4}, {1231, 2}, {1102, 40}, {1104, 8}};
    if (mergeable) bag.ItemInfo->push_back({2102, 20});
    protocol.dispatch(bag);
}

model::EquipmentManager& smithyOf() { return the<model::EquipmentManager>(); }

}  // namespace

TOUR_ENTRY("logic.smithy.SmithyMainLayer") {
    smithyWorld();
    smithyOf().OpenSmithyMainLaye();
    player.frames(3);
}

TOUR_ENTRY("logic.smithy.SmithyMainLayer#bag") {
    smithyWorld();
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile<smithy::SmithyMainLayer>(smithy::SmithyMainLayer::kPath).selectedTab =
        smithy::SmithyMainLayer::kTabLoose;
    alerts.show();
    player.frames(3);
}

// Twenty pieces of a sword in the bag: the front says that they can be merged there.
TOUR_ENTRY("logic.smithy.SmithyMainLayer#pieces") {
    smithyWorld(true);
    smithyOf().OpenSmithyMainLaye();
    player.frames(3);
}

TOUR_ENTRY("logic.smithy.SmithyBaseLayer") {
    smithyWorld();
    smithyOf().openSmithyLayer(kSword);
}

// A ring at level 5, whose slot opens at 8: the wear button names that level and opens no chooser.
TOUR_ENTRY("logic.smithy.SmithyBaseLayer#closedSlot") {
    smithyWorld();
    the<model::MainPlayer>().setLevel(5, 0);
    smithyOf().openSmithyLayer(kRing);
    player.frames(10);
    player.tap("btn_wear");
    player.frames(10);
}

TOUR_ENTRY("logic.smithy.SmithyIntensify") {
    smithyWorld();
    smithyOf().OpenEquipmentIntensify(kSword);
}

// As a player meets it: over the piece's own screen, which it hides, on the veil over the town.
TOUR_ENTRY("logic.smithy.SmithyIntensify#over") {
    smithyWorld();
    smithyOf().openSmithyLayer(kSword);
    player.frames(10);
    smithyOf().OpenEquipmentIntensify(kSword);
    player.frames(3);
}

// A strengthening six levels up, as 一键强化 gives one: its card in the middle, over the strengthening.
TOUR_ENTRY("logic.smithy.SmithyIntensify#result") {
    smithyWorld();
    smithyOf().OpenEquipmentIntensify(kCoat);
    player.frames(10);
    the<net::Protocol>().dispatch(s2c::EQUIPMENT_INTENSIFY_RESULT{0, s2c::LevelChangedRecord{kCoat, 6}});
    player.frames(3);
}

TOUR_ENTRY("logic.smithy.EquipmentStarUp") {
    smithyWorld();
    smithyOf().OpenEquipmentStarUp(kSword);
}

TOUR_ENTRY("logic.smithy.EquipmentRefining") {
    smithyWorld();
    smithyOf().OpenEquipmentRefining(kSword);
}

TOUR_ENTRY("logic.smithy.SmithyGem") {
    smithyWorld();
    smithyOf().OpenGemMosaicLayer(kSword);
}

TOUR_ENTRY("logic.smithy.SmithyGemBuild") {
    smithyWorld();
    smithyOf().OpenGemBuildLayer();
    player.frames(3);
}

TOUR_ENTRY("logic.smithy.SmithyWearLayer") {
    smithyWorld();
    smithy::SmithyWearLayer::open(kLooseSword);
    player.frames(3);
}

// A sword that opens the first hero's bond.
TOUR_ENTRY("logic.smithy.SmithyWearLayer#bond") {
    smithyWorld();
    smithy::SmithyWearLayer::open(kBondSword);
    player.frames(3);
}

// As a player meets it: over the piece's own screen.
TOUR_ENTRY("logic.smithy.SmithyWearLayer#over") {
    smithyWorld();
    smithyOf().openSmithyLayer(kLooseSword);
    player.frames(10);
    smithy::SmithyWearLayer::open(kLooseSword);
    player.frames(3);
}

}  // namespace nf::test
