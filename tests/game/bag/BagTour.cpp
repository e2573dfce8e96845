// The bag screens in the tour: the props with a box, coin bags and stones; the souls against an owned hero; the
// sky books and the secret keys; the count choosers; a merge's result.
#include "framework/net/Protocol.h"
#include "game/features/bag/BagLayer.h"
#include "game/features/bag/BagPieceMergeResult.h"
#include "game/features/bag/ItemMergeMore.h"
#include "game/features/bag/OpenChoiceBox.h"
#include "game/features/bag/OpenMore.h"
#include "game/model/BagManager.h"
#include "messages/bag.h"
#include "messages/formation_card.h"
#include "messages/growth.h"
#include "messages/heroes.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

/// Two free sky books (one grown, with a gem) and two free keys beside a key piece.
void fillGrowth() {
    // Both messages go through Protocol's dispatch, as the server's own would, and the entries
    // open the bag only after this returns, so the page is built over data already there.
    s2c::GET_BAG message;
    message.ItemInfo = std::vector<s2c::BagItemRecord>{{8511, 3}, {8512, 9}};
    // The second value of a record, 91 or 92, tells the two books apart. The gem message below
    // names 91, so the two places have to change together.
    message.bibleInfo =
        std::vector<s2c::HeroSkyBookRecord>{{8002, 91, 3, 2, std::vector<s2c::HoleGemRecord>{{1, 8101}}, 0},
                                            {8001, 92, 1, 0, std::vector<s2c::HoleGemRecord>{}, 0}};
    message.keyinfo = std::vector<s2c::BagKeyRecord>{{81, 8501, 3, 0}, {82, 8502, 0, 0}};
    // The bag goes first: the gem message carries only 91 and a slot, not the book, so it refers
    // to book 8002 delivered here.
    the<net::Protocol>().dispatch(message);
    the<net::Protocol>().dispatch(
        s2c::BIBLE_GEM_REPONSE{std::vector<s2c::BibleGemInfo>{{91, std::vector<s2c::BibleGemSlot>{{2, 1222}}}}});
}

void fillBag() {
    s2c::GET_BAG message;
    // Two entries lean on single rows: OpenMore opens 5005, held twice, and ItemMergeMore starts
    // from 30003, held three times. Without its row, either would open on an item the bag does not
    // hold. No books or keys are set, which the #empty entry relies on.
    message.ItemInfo = std::vector<s2c::BagItemRecord>{{5005, 2}, {5006, 1},  {30003, 3}, {1102, 60}, {1104, 10},
                                                       {1211, 4}, {2101, 12}, {2102, 25}, {4001, 8},  {4011, 40},
                                                       {4901, 5}, {3201, 2},  {30010, 2}, {30018, 5}, {5101, 3},
                                                       {5102, 2}, {5003, 1},  {30094, 1}, {1003, 5},  {3001, 3}};
    the<net::Protocol>().dispatch(message);
}

}  // namespace

TOUR_ENTRY("logic.bag.BagLayer") {
    // The fill comes before the layer is shown. The player used below is not declared here;
    // TOUR_ENTRY supplies it to the body.
    fillBag();
    the<model::BagManager>().ShowBagLayer();
    player.wait(1);  // past the opening animation
}

TOUR_ENTRY("logic.bag.BagLayer#souls") {
    fillBag();
    // The enum's number is passed as the button index, so the page opened here and in the entries
    // below follows EnumBagItemType's values.
    the<model::BagManager>().ShowBagLayerByButtonIndex(static_cast<int>(data::EnumBagItemType::XiaHun));
    player.wait(1);  // past the opening animation
}

TOUR_ENTRY("logic.bag.BagLayer#pieces") {
    fillBag();
    the<model::BagManager>().ShowBagLayerByButtonIndex(static_cast<int>(data::EnumBagItemType::WQSuiPian));
    player.wait(1);  // past the opening animation
}

TOUR_ENTRY("logic.bag.BagLayer#empty") {
    fillBag();
    // The same page as #skybooks, but over fillBag's message, which holds no sky book, so the page
    // has nothing to list.
    the<model::BagManager>().ShowBagLayerByButtonIndex(static_cast<int>(data::EnumBagItemType::TianShu));
    player.wait(1);  // past the opening animation
}

TOUR_ENTRY("logic.bag.BagLayer#skybooks") {
    fillGrowth();
    the<model::BagManager>().ShowBagLayerByButtonIndex(static_cast<int>(data::EnumBagItemType::TianShu));
    player.wait(1);  // past the opening animation
}

TOUR_ENTRY("logic.bag.BagLayer#keys") {
    fillGrowth();
    the<model::BagManager>().ShowBagLayerByButtonIndex(static_cast<int>(data::EnumBagItemType::MiYao));
    player.wait(1);  // past the opening animation
}

TOUR_ENTRY("logic.bag.BagLayer#formation") {
    using Ints = std::vector<int>;
    // The cards travel in their own message, apart from the bag's items, so this entry needs two
    // dispatches before the page opens. One card has values above zero (12 and 2), the other is at
    // zero throughout.
    the<net::Protocol>().dispatch(s2c::BATTLE_ARRAY_REPONSE{
        std::vector<s2c::BattleArrayInfo>{{91, 6003, 12, 0, 2, 0, Ints{1, 2}, Ints{}, Ints{}, Ints{}, Ints{}},
                                          {92, 6001, 0, 0, 0, 0, Ints{1, 2}, Ints{}, Ints{}, Ints{}, Ints{}}}});
    s2c::GET_BAG message;
    // A message of its own instead of fillBag, whose rows hold neither 6102 nor 6103.
    message.ItemInfo = std::vector<s2c::BagItemRecord>{{6102, 12}, {6103, 60}};
    the<net::Protocol>().dispatch(message);
    the<model::BagManager>().ShowBagLayerByButtonIndex(static_cast<int>(data::EnumBagItemType::ZhenFa));
    player.wait(1);  // past the opening animation
}

TOUR_ENTRY("logic.bag.BagLayer#heartmethods") {
    // Two kinds of record share the list: the first two carry a practiceId and a breachId, the
    // last two only a number (7 and 2). Fields not named keep the record's defaults.
    std::vector<s2c::HeroHeartMethodRecord> records(4);
    records[0].instanceId = 31, records[0].itemId = 8603, records[0].practiceId = 65, records[0].breachId = 24;
    records[1].instanceId = 32, records[1].itemId = 8601, records[1].practiceId = 64, records[1].breachId = 23;
    records[2].instanceId = 33, records[2].itemId = 8611, records[2].number = 7;
    records[3].instanceId = 34, records[3].itemId = 8612, records[3].number = 2;
    // Written out for all four, so that none of them is tied to a role whatever the record's
    // default is.
    for (auto& r : records) r.roleId = 0;
    the<net::Protocol>().dispatch(s2c::ALL_HEART_METHOD_INFO{records});
    the<model::BagManager>().ShowBagLayerByButtonIndex(static_cast<int>(data::EnumBagItemType::XinFa));
    player.wait(1);  // past the opening animation
}

TOUR_ENTRY("logic.bag.OpenMore") {
    fillBag();
    bag::OpenMore::open(5005);
}

TOUR_ENTRY("logic.bag.ItemMergeMore") {
    fillBag();
    bag::ItemMergeMore::open(30003, 2);
}

TOUR_ENTRY("logic.bag.OpenChoiceBox") {
    // The bag holds the box 5008 itself, three of it, beside three other items; fillBag has no
    // 5008.
    s2c::GET_BAG message;
    message.ItemInfo = std::vector<s2c::BagItemRecord>{{5008, 3}, {4013, 4}, {8101, 1}, {8111, 2}};
    the<net::Protocol>().dispatch(message);
    bag::OpenChoiceBox::open(5008);
    // Gives the popup two frames before it is looked up as the top layer and its entries are
    // tapped.
    player.frames(2);
    // The cast is to a reference, so another layer on top throws std::bad_cast here instead of
    // letting the taps go astray.
    auto& box = dynamic_cast<bag::OpenChoiceBox&>(*player.top());
    // Taps the first and third entries by number, asking the box for the button anew each time.
    for (int entry : {1, 3}) player.tap(*box.entryButton(entry));
}

TOUR_ENTRY("logic.bag.BagPieceMergeResult") {
    // Opened directly with an item id: no bag is filled and no merge is made first.
    bag::BagPieceMergeResult::open(2002);
    player.wait(1.5);
}

}  // namespace nf::test
