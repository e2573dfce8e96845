// The prayer wheel's screens over the real game: the wheel's rules (slot angles, the multiple prayer, a full wheel,
// the time left, the records' heights); the main screen greyed with a wheel not full, a slot whose reward the pools
// lack drawn free, a reply without results turning nothing, and spins resting on their slot with the known rewards
// listed; the choose screen before any pools; the records' rows.
#include <gtest/gtest.h>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/RewardListMessage.h"
#include "game/common/kit/RecordIcon.h"
#include "game/data/Texts.h"
#include "game/features/prayer_wheel/LangHuanChooseLayer.h"
#include "game/features/prayer_wheel/LangHuanMainLayer.h"
#include "game/features/prayer_wheel/LangHuanManager.h"
#include "game/features/prayer_wheel/LangHuanRecodeLayer.h"
#include "messages/prayer_wheel.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

using namespace prayer_wheel;

// The limit given to waitFor while a spin runs out or a closed list uncovers the wheel.
constexpr int kBudget = 900;

TEST(LangHuanRules, SlotsChargesFullnessTimeAndRowHeights) {
    // Each slot lies 45 degrees below the one before, wrapped into 0 to 315: slot 2 gives 0, slot
    // 3 gives -45, which becomes 315, and slot 8 gives -270, which becomes 90.
    const int angles[] = {45, 0, 315, 270, 225, 180, 135, 90};
    for (int slot = 1; slot <= 8; ++slot) EXPECT_EQ(stopAngle(slot), angles[slot - 1]) << slot;
    // From two to nine held, all are spent; above that the count is capped at ten. With none or
    // one it still answers ten, more than the player holds, so the caller has to check the stock
    // itself.
    const std::pair<int, int> prayers[] = {{0, 10}, {1, 10}, {2, 2}, {5, 5}, {9, 9}, {10, 10}, {15, 10}};
    for (auto [held, n] : prayers) EXPECT_EQ(multiplePrayers(held), n) << held;

    std::map<int, Selection> wheel;
    for (int slot = 1; slot <= 8; ++slot) wheel[slot] = Selection{slot, 100 + slot, slot <= 3 ? 1 : 2};
    EXPECT_TRUE(wheelFull(wheel));
    wheel[5].id.reset();
    EXPECT_FALSE(wheelFull(wheel)) << "a record without a reward";
    wheel.erase(5);
    EXPECT_FALSE(wheelFull(wheel)) << "a slot without a record";

    JourneyPlayer player;
    EXPECT_EQ(timeLeftText(0), data::text("treasureMain_tiemout"));
    EXPECT_EQ(timeLeftText(-5), data::text("treasureMain_tiemout"));
    // 90061 seconds are one day, one hour, one minute and one second; the last second is dropped
    // from the text.
    EXPECT_EQ(timeLeftText(86400 + 3600 + 61), "1天1时1分");

    // Five rewards fit into 220, and the sixth adds another 140.
    EXPECT_EQ(LangHuanRecodeLayer::rowHeight(0), 100);
    EXPECT_EQ(LangHuanRecodeLayer::rowHeight(5), 220);
    EXPECT_EQ(LangHuanRecodeLayer::rowHeight(6), 360);
    EXPECT_EQ(kit::recordDate(0), "1970-1-1");
}

// Builds a reply whose pools hold ids 101 to 108 as kind 1 and 201 to 212 as kind 2. An id outside
// these ranges, such as 999, is unknown to both pools. The caller chooses only the selection.
s2c::LANG_BLESSED_CONFIG_RESPONSE config(std::vector<s2c::LangSelected> selected) {
    const int goods[] = {1001, 30010, 1003};
    std::vector<s2c::LangPoolReward> items;
    for (int i = 1; i <= 8; ++i) items.push_back({100 + i, 1, goods[i % 3], i});
    for (int i = 1; i <= 12; ++i) items.push_back({200 + i, 2, goods[i % 3], i + 2});
    return {items, selected};
}

// Puts a screen up directly, without its manager's open method, and lets it settle. The alert
// manager holds the screen; the caller only borrows the reference.
template <class T>
T& open(JourneyPlayer& player) {
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerByFile<T>(T::kPath, LayerMode::BlockAndGray);
    alerts.show();
    player.settle();
    return screen;
}

TEST(LangHuanMainLayer, AWheelNotFullIsGreyAndSpinsRestOnTheirSlotWithTheKnownRewards) {
    JourneyPlayer player;
    auto& main = open<LangHuanMainLayer>(player);
    EXPECT_EQ(shownText(player, "txt_time"), data::text("treasureMain_tiemout")) << "no activity of the wheel";
    EXPECT_EQ(main.pools().cells(1), 0) << "nothing before the configuration";

    // Seven slots and one whose reward is in neither pool.
    std::vector<s2c::LangSelected> seven;
    // Slots 1 to 3 take rewards 101 to 103, and slots 4 to 7 take 204 to 207, so each id matches
    // the kind of its slot.
    for (int slot = 1; slot <= 7; ++slot)
        seven.push_back({slot <= 3 ? 100 + slot : 200 + slot, std::to_string(slot), slot <= 3 ? 1 : 2, 1001});
    seven.push_back({999, "8", 2, 1001});
    the<net::Protocol>().dispatch(config(seven));
    player.settle();
    EXPECT_EQ(main.pools().cells(1), 8);
    EXPECT_EQ(main.pools().cells(2), 12);
    // A reference to the manager's own map, not a copy. Drawing the wheel has cleared the id in
    // that map, while the record of slot 8 itself stays.
    auto& selection = the<LangHuanManager>().getSelectInfo();
    EXPECT_FALSE(selection.at(8).id) << "a reward the pools lack is drawn free";
    EXPECT_TRUE(player.find("img_di2.panel_daoju8.btn_empty")->isVisible());
    EXPECT_FALSE(player.find("img_di2.panel_daoju8.btn_roleicon")->isVisible());
    EXPECT_TRUE(player.find("img_di2.panel_daoju1.btn_roleicon")->isVisible());
    EXPECT_EQ(main.find<QKButton>("btn_qifu1")->getTextureNormal(), "ui_new/langhuanfudi/btn_qf1_1.png");
    // The grey look does not disable prayer buttons: the tap still arrives and is answered with a
    // toast.
    ASSERT_TRUE(player.tap("btn_qifu2"));
    EXPECT_TRUE(toastSays(player, data::text("activity_langhuan_tip2")));

    // This writes straight into the manager's map, which tells no screen, so the refresh below is
    // needed before the button changes its picture.
    selection[8] = Selection{8, 208, 2};
    main.refresh();
    EXPECT_EQ(main.find<QKButton>("btn_qifu1")->getTextureNormal(), "ui_new/langhuanfudi/btn_qf1.png");

    the<net::Protocol>().dispatch(s2c::LANG_BLESSED_PRAY_RESPONSE{std::vector<s2c::LangPrayed>{}});
    EXPECT_FALSE(main.turning()) << "no result, no spin";

    struct Case {
        int slot;
        float angle;
    };
    // Both spins run on the same screen, the second after the first has come to rest at 0, so the
    // resting angle must not add up from one spin to the next.
    for (const Case c : {Case{2, 0}, Case{1, 45}}) {
        // The first result decides where the wheel stops; slots 4 and 5 would give 270 and 225. Of
        // the three rewards, 999 is unknown, which leaves two in the list.
        the<net::Protocol>().dispatch(s2c::LANG_BLESSED_PRAY_RESPONSE{
            std::vector<s2c::LangPrayed>{{c.slot, 1, 100 + c.slot}, {4, 2, 999}, {5, 2, 205}}});
        EXPECT_TRUE(main.turning());
        ASSERT_TRUE(player.waitFor("RewardListMessage", kBudget)) << c.slot;
        EXPECT_FALSE(main.turning());
        EXPECT_FLOAT_EQ(float(main.rotation()), c.angle) << c.slot;
        EXPECT_EQ(dynamic_cast<RewardListMessage*>(player.top())->rewardList().length(), 2)
            << "the reward the pools lack is left out";
        // The list has to go before the next case, or the wait for a reward list could be met by
        // this old one.
        the<AlertManager>().close();
        ASSERT_TRUE(player.waitFor("LangHuanMainLayer", kBudget));
    }
}

TEST(LangHuanChooseLayer, BeforeAnyPoolsTheGridsAreEmptyAndTheWheelHoldsEightFreeSlots) {
    JourneyPlayer player;
    auto& choose = open<LangHuanChooseLayer>(player);
    EXPECT_EQ(choose.pools().cells(1) + choose.pools().cells(2), 0);
    // No configuration has arrived, so these eight records come from opening the screen, each
    // carrying its own slot number as index.
    const auto& selection = the<LangHuanManager>().getSelectInfo();
    ASSERT_EQ(selection.size(), 8u);
    for (const auto& [slot, record] : selection) {
        EXPECT_EQ(record.index, slot);
        EXPECT_FALSE(record.id);
    }
    // The two limits, three top and five fine rewards, add up to the eight slots.
    EXPECT_EQ(shownText(player, "txt_jiangli.txt_num"), "0/3");
    EXPECT_EQ(shownText(player, "txt_jp.txt_num"), "0/5");
    EXPECT_FALSE(player.find("img_di2.panel_daoju1.btn_roleicon")->isVisible()) << "a free slot cannot be tapped";
}

TEST(LangHuanRecodeLayer, RowsOfRecordsAndTheEndRow) {
    JourneyPlayer player;
    auto& records = open<LangHuanRecodeLayer>(player);
    EXPECT_EQ(records.rows().count(), 1) << "the end row alone";
    // Times are in milliseconds, so the second record is one day after the first. They are sent
    // oldest first to show that the rows are turned round, and the older one has six rewards to
    // reach the taller row.
    the<net::Protocol>().dispatch(s2c::LANG_BLESSED_HISTORY_RESPONSE{
        std::vector<s2c::LangRecord>{{0, std::nullopt, "1_1001_1|1_30010_2|1_1003_3|1_1001_4|1_30010_5|1_1003_6"},
                                     {86400000, "苏晚晴", "1_1001_2"}}});
    player.settle();
    // Two records and the end row, which follows them at index 2.
    EXPECT_EQ(records.rows().count(), 3);
    auto* newest = records.rows().itemAt(0);
    auto* oldest = records.rows().itemAt(1);
    ASSERT_TRUE(newest && oldest);
    EXPECT_EQ(oldest->getSize().height, 360);
    EXPECT_FALSE(oldest->findDescendant("txt_name")->isVisible()) << "a record without a name";
    EXPECT_EQ(dynamic_cast<QKLabel*>(oldest->findDescendant("txt_date"))->getString(), "1970-1-1");
    EXPECT_TRUE(newest->findDescendant("txt_name")->isVisible());
}

}  // namespace
}  // namespace nf::test
