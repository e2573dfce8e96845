// The bag screens in the tour: the props with a box, coin bags and stones; the souls against an owned hero; the
// count choosers; a merge's result.
#include "framework/net/Protocol.h"
#include "game/features/bag/BagLayer.h"
#include "game/features/bag/BagManager.h"
#include "game/features/bag/BagPieceMergeResult.h"
#include "game/features/bag/ItemMergeMore.h"
#include "game/features/bag/OpenMore.h"
#include "messages/bag.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

void fillBag() {
    s2c::GET_BAG message;
    message.ItemInfo =
        std::vector<s2c::BagItemRecord>{{5005, 2},  {5006, 1},  {30003, 3}, {1102, 60}, {1104, 10}, {1211, 4},
                                        {2101, 12}, {2102, 25}, {4001, 8},  {4011, 40}, {4901, 5},  {3201, 2}};
    the<net::Protocol>().dispatch(message);
}

}  // namespace

TOUR_ENTRY("logic.bag.BagLayer") {
    fillBag();
    the<bag::BagManager>().ShowBagLayer();
    player.frames(3);
}

TOUR_ENTRY("logic.bag.BagLayer#souls") {
    fillBag();
    the<bag::BagManager>().ShowBagLayerByButtonIndex(static_cast<int>(data::EnumBagItemType::XiaHun));
    player.frames(3);
}

TOUR_ENTRY("logic.bag.BagLayer#pieces") {
    fillBag();
    the<bag::BagManager>().ShowBagLayerByButtonIndex(static_cast<int>(data::EnumBagItemType::WQSuiPian));
    player.frames(3);
}

TOUR_ENTRY("logic.bag.BagLayer#empty") {
    fillBag();
    the<bag::BagManager>().ShowBagLayerByButtonIndex(static_cast<int>(data::EnumBagItemType::TianShu));
    player.frames(3);
}

TOUR_ENTRY("logic.bag.OpenMore") {
    fillBag();
    bag::OpenMore::open(5005);
}

TOUR_ENTRY("logic.bag.ItemMergeMore") {
    fillBag();
    bag::ItemMergeMore::open(30003, 2);
}

TOUR_ENTRY("logic.bag.BagPieceMergeResult") {
    bag::BagPieceMergeResult::open(2002);
    player.wait(1.5);
}

}  // namespace nf::test
