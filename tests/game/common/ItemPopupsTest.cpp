// The item popups: the batch-use chooser's counts and its use button, the equipment sale whose handler waits for a
// successful answer, and the message folder's popups (error code, rewards, box details, taking a gem out).
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "game/common/EquipSellPop.h"
#include "game/common/MessagePopups.h"
#include "game/common/YuanfenUsedLayer.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/Texts.h"
#include "messages/common.h"
#include "widgets/QKLabel.h"

namespace nf::item_popups_test {
namespace {

constexpr int kPill = 30010;
using data::EnumDropType;

struct ItemPopupsTest : test::DialogFixture {
    std::string label(BaseLayer& layer, std::string_view name) { return layer.find<QKLabel>(name)->getText(); }
};

TEST_F(ItemPopupsTest, TheBatchChooserCountsFromOneToWhatIsOwnedAndUsesThatMany) {
    // The bag must be filled before open(), because the chooser takes its upper limit from it.
    player->bag[kPill] = 7;
    auto& chooser = YuanfenUsedLayer::open(kPill);
    EXPECT_EQ(label(chooser, "txt_name"), data::ItemData().objectByID(kPill)->name);
    EXPECT_EQ(label(chooser, "txt_numnow"), "1/7");
    // The count starts at 1, its lowest value, so the minus button is off from the beginning.
    EXPECT_FALSE(chooser.find("btn_jian")->isEnabled());
    EXPECT_FALSE(chooser.find("txt_number")->isVisible());
    // Six taps raise the count from 1 to 7, all that is owned, and the plus button then switches
    // off.
    for (int i = 0; i < 6; ++i) tap(chooser, "btn_jia");
    EXPECT_EQ(chooser.choiceNum(), 7);
    EXPECT_FALSE(chooser.find("btn_jia")->isEnabled());
    tap(chooser, "btn_qianghua");
    // Without a handler from the opener, the chooser passes the whole count to the player in one
    // call and closes.
    EXPECT_EQ(player->calls, std::vector<std::string>{"use 30010 x7"});
    EXPECT_EQ(alerts->getTopLayer(), nullptr);

    std::vector<std::pair<int, int>> handed;
    auto& picker = YuanfenUsedLayer::open(kPill);
    // This handler takes the place of the use call. One tap on plus makes the count 2, and the
    // handler gets the item's id with it.
    picker.setClickFun([&](int id, int count) { handed.emplace_back(id, count); });
    tap(picker, "btn_jia");
    tap(picker, "btn_qianghua");
    EXPECT_EQ(handed, (std::vector<std::pair<int, int>>{{kPill, 2}}));
    EXPECT_EQ(alerts->getTopLayer(), &picker) << "with the opener's handler the chooser stays";

    auto& missing = YuanfenUsedLayer::open(30014);  // not in the bag: logged, left unfilled
    EXPECT_EQ(missing.maxNum(), 0);
}

TEST_F(ItemPopupsTest, TheSaleSendsTheMarkedPiecesAndItsHandlerRunsOnlyWhenTheServerSold) {
    EXPECT_TRUE(EquipSellPop::selectedIds({{5, false}, {9, false}}).empty());
    // Only marked pieces are returned, in ascending order of id: 9 is listed before 5 here but
    // comes out after it.
    EXPECT_EQ(EquipSellPop::selectedIds({{9, true}, {5, true}, {7, false}}), (std::vector<std::int64_t>{5, 9}));
    int sold = 0;
    // Opens the popup, fills it and taps OK. The handler runs only after the popup has closed,
    // when the answer arrives, so what it captures, here sold, must outlive the popup.
    const auto sell = [&] {
        auto& pop = alerts->addLayerByFile<EquipSellPop>(EquipSellPop::kPath, LayerMode::BlockAndGrayClose);
        pop.setUIConfig(EquipSellPop::kLayout);
        pop.setDataTable({{5, true}, {7, false}});
        // Passing nullopt for the red line hides its label, which is checked before the tap.
        pop.setMsgRed(std::nullopt);
        pop.setBtnHandle([&] { ++sold; });
        alerts->show();
        EXPECT_FALSE(pop.find("txt_message1")->isVisible());
        tap(pop, "btn_ok");
    };
    sell();
    EXPECT_EQ(alerts->getTopLayer(), nullptr) << "closed before sending";
    EXPECT_EQ(std::count(sent.begin(), sent.end(), c2s::EQUIPMENT_SELL::code), 1);
    // Sending raises the loading veil, and the answer has to lower it again even when it is a
    // refusal, or the screen would stay blocked.
    EXPECT_EQ(loading->loadingCount(), 1);
    // The first field is the result: 1 stands for a refusal here, and 0 for a completed sale.
    receive(s2c::EQUIPMENT_SELL_RESULT{1, {}, 0});
    EXPECT_EQ(sold, 0) << "a refused sale runs no handler";
    EXPECT_EQ(loading->loadingCount(), 0);
    sell();
    receive(s2c::EQUIPMENT_SELL_RESULT{0, std::vector<std::int64_t>{5}, 300});
    // The total is 1 and not 2, so the handler of the refused sale was dropped and did not wait
    // for the next success.
    EXPECT_EQ(sold, 1);
    receive(s2c::EQUIPMENT_SELL_RESULT{0, std::vector<std::int64_t>{5}, 300});
    EXPECT_EQ(sold, 1) << "once";
}

TEST_F(ItemPopupsTest, TheErrorCodeDialogClosesByItselfOnlyWhenTheOpenerGaveNoHandlers) {
    const int code = *data::errorCode("package_fully");
    // With nullopt as the type, the OK button closes the dialog without any handler.
    auto& plain = ErrorCodeLayer::open({std::nullopt, code});
    EXPECT_EQ(label(plain, "txt_info"), data::errorText(code));
    tap(plain, "btn_ok");
    EXPECT_EQ(alerts->getTopLayer(), nullptr);

    auto& bare = ErrorCodeLayer::open({0, code});
    tap(bare, "btn_ok");
    EXPECT_EQ(alerts->getTopLayer(), &bare) << "type 0 binds nothing until the opener does";
    int oks = 0;
    // From here on the button belongs to the handler: it runs once for the tap, and closing is
    // left to the opener.
    bare.addOkBtnHandle([&](QKWidget&) { ++oks; });
    tap(bare, "btn_ok");
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(alerts->getTopLayer(), &bare) << "a handler replaces the closing";
    // Nothing closes this dialog by itself any more, so the test does it and runs a frame before
    // opening the next one.
    alerts->close();
    frame();

    auto& two = ErrorCodeLayer::open({1, code});
    // With one handler given, btn_cancel keeps its own behaviour and still closes the dialog.
    two.addBtnHandle([&](QKWidget&) { ++oks; });
    tap(two, "btn_cancel");
    EXPECT_EQ(alerts->getTopLayer(), nullptr);
}

TEST_F(ItemPopupsTest, RewardPopupsPlaceOneOrTwoIconsAndUpToFourLines) {
    auto& icons = alerts->addLayerByFile<GeneralReward>(GeneralReward::kPath, LayerMode::BlockAndGray);
    alerts->show();
    icons.setReward({{static_cast<int>(EnumDropType::GOODS), kPill, 3}});
    EXPECT_TRUE(icons.find("layer_reward_1")->isVisible());
    EXPECT_FALSE(icons.find("layer_reward_2")->isVisible());
    // The same popup is filled a second time, so setReward also has to hide the single place used
    // before, not only show the pair.
    icons.setReward(
        {{static_cast<int>(EnumDropType::GOODS), kPill, 3}, {static_cast<int>(EnumDropType::COIN), 0, 500}});
    EXPECT_FALSE(icons.find("layer_reward_1")->isVisible());
    EXPECT_TRUE(icons.find("layer_reward_2")->isVisible());
    EXPECT_TRUE(icons.find("layer_reward_3")->isVisible());
    tap(icons, "btn_ok");
    EXPECT_EQ(alerts->getTopLayer(), nullptr);

    auto& lines = alerts->addLayerByFile<GeneralMoreReward>(GeneralMoreReward::kPath, LayerMode::BlockAndGray);
    alerts->show();
    lines.setReward(
        {{static_cast<int>(EnumDropType::COIN), 0, 500}, {static_cast<int>(EnumDropType::GOODS), kPill, 2}});
    // The coin has id 0 and gets its name from the texts, while goods take theirs from the item
    // table.
    EXPECT_EQ(label(lines, "txt_name_1"), data::text("common_coin"));
    EXPECT_EQ(label(lines, "txt_num_1"), "x500");
    EXPECT_EQ(label(lines, "txt_name_2"), data::ItemData().objectByID(kPill)->name);
    // Lines beyond the records given are hidden, both name and number, so nothing of the layout's
    // sample text is left standing.
    EXPECT_FALSE(lines.find("txt_name_3")->isVisible());
    EXPECT_FALSE(lines.find("txt_num_4")->isVisible());
}

TEST_F(ItemPopupsTest, TheBoxShowsItsItemAndTheGemConfirmationAsksTheEquipmentAndStays) {
    auto& box = alerts->addLayerByFile<BoxInfoLayer>(BoxInfoLayer::kPath, LayerMode::BlockAndGray);
    alerts->show();
    box.setItemid(30003);
    EXPECT_EQ(label(box, "txt_name"), data::ItemData().objectByID(30003)->name);
    // In this popup btn_open closes the box details.
    tap(box, "btn_open");
    EXPECT_EQ(alerts->getTopLayer(), nullptr);

    auto& gem = alerts->addLayerByFile<UnMosaicLayer>(UnMosaicLayer::kPath, LayerMode::BlockAndGray);
    alerts->show();
    // The pair goes through unchanged: equipment 88 and position 2 reach the player as "unMosaic
    // 88 2".
    gem.setEquipIdAndPos(88, 2);
    tap(gem, "btn_ok");
    EXPECT_EQ(player->calls, std::vector<std::string>{"unMosaic 88 2"});
    // Confirming only asks for the removal. The popup stays open afterwards, and it takes
    // btn_cancel to close it.
    EXPECT_EQ(alerts->getTopLayer(), &gem);
    tap(gem, "btn_cancel");
    EXPECT_EQ(alerts->getTopLayer(), nullptr);
}

}  // namespace
}  // namespace nf::item_popups_test
