// The prayer wheel as its manager opens it (no town button shows it): an empty wheel refuses to pray; the choose
// screen fills three top and five fine rewards, a fourth top one is refused, and a slot emptied takes the next pick;
// one prayer turns the wheel onto the server's slot and ends in its reward list; five prayers are landed at once by
// a tap during the spin and end in one list of five; the records popup shows the own prayers and then everyone's.
#include <gtest/gtest.h>

#include "Server.h"
#include "game/common/RewardListMessage.h"
#include "game/data/Texts.h"
#include "game/features/prayer_wheel/LangHuanChooseLayer.h"
#include "game/features/prayer_wheel/LangHuanMainLayer.h"
#include "game/features/prayer_wheel/LangHuanManager.h"
#include "game/features/prayer_wheel/LangHuanRecodeLayer.h"
#include "game/model/BagManager.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"

namespace nf::test::lang_huan_journey {
namespace {

using namespace prayer_wheel;

constexpr int kCharms = 6;

JourneyOptions prayer() {
    return {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                addCharacter(s, "prayer", 30);
                giveBagItems(s, "prayer", {{LangHuanManager::kPrayerItem, kCharms}});
            }};
}

bool pick(JourneyPlayer& player, LangHuanChooseLayer& screen, int kind, int rewardId) {
    auto* cell = screen.pools().cellOf(kind, rewardId);
    auto* frame = cell ? cell->findDescendant("bg_icon") : nullptr;
    return frame && player.tap(*dynamic_cast<QKWidget*>(frame));
}

int listed(JourneyPlayer& player) {
    auto* list = dynamic_cast<RewardListMessage*>(player.top());
    return list ? int(list->rewardList().length()) : -1;
}

TEST(LangHuanJourney, FillTheWheelPrayOnceAndFiveTimesAndReadTheRecords) {
    JourneyPlayer player(prayer());
    ASSERT_TRUE(enterTownAs(player, "prayer"));
    auto& wheel = player.game().get<LangHuanManager>();
    wheel.openLangHuanMainLayer();
    ASSERT_TRUE(player.waitFor("LangHuanMainLayer", kNet));
    ASSERT_TRUE(player.waitFor([&] { return wheel.getRewardPool(1) != nullptr; }, "the pools", kNet));
    player.settle();
    auto* main = dynamic_cast<LangHuanMainLayer*>(player.top());
    ASSERT_TRUE(main);
    EXPECT_EQ(main->pools().cells(1), 8);
    EXPECT_EQ(main->pools().cells(2), 12);
    EXPECT_EQ(shownText(player, "btn_qifu2.txt_cs"), std::to_string(kCharms));

    ASSERT_TRUE(player.tap("btn_qifu1"));
    EXPECT_TRUE(toastSays(player, data::text("activity_langhuan_tip2")));
    EXPECT_EQ(sentCount(player, "LANG_BLESSED_PRAY_REQUEST"), 0);

    ASSERT_TRUE(player.tap("btn_jc"));
    ASSERT_TRUE(player.waitFor("LangHuanChooseLayer", kNet));
    player.settle();
    auto* choose = dynamic_cast<LangHuanChooseLayer*>(player.top());
    ASSERT_TRUE(choose);
    for (int id : {101, 102, 103}) ASSERT_TRUE(pick(player, *choose, 1, id)) << id;
    ASSERT_TRUE(pick(player, *choose, 1, 104));
    EXPECT_TRUE(toastSays(player, data::text("activity_langhuan_tip1"))) << "a fourth top reward";
    EXPECT_EQ(choose->curSelectTreasuresNum(), 3);
    ASSERT_TRUE(player.tap("img_di2.panel_daoju2.btn_roleicon"));
    EXPECT_FALSE(wheel.getSelectInfo()[2].id);
    ASSERT_TRUE(pick(player, *choose, 1, 104));
    EXPECT_EQ(wheel.getSelectInfo()[2].id, 104) << "the emptied slot takes the next pick";
    for (int id : {201, 202, 203, 204, 205}) ASSERT_TRUE(pick(player, *choose, 2, id)) << id;
    EXPECT_EQ(shownText(player, "txt_jp.txt_num"), "5/5");
    ASSERT_TRUE(player.tap("btn_qd"));
    ASSERT_TRUE(player.waitFor("LangHuanMainLayer", kNet));
    player.settle();
    EXPECT_TRUE(wheelFull(wheel.getSelectInfo()));

    // One prayer: the wheel turns onto the server's slot, then the list of its one reward.
    ASSERT_TRUE(player.tap("btn_qifu1"));
    ASSERT_TRUE(player.waitFor([&] { return main->turning(); }, "the spin", kNet));
    ASSERT_TRUE(player.waitFor("RewardListMessage", kNet));
    EXPECT_FALSE(main->turning());
    EXPECT_FLOAT_EQ(float(main->rotation()), float(stopAngle(main->rewardId())));
    EXPECT_EQ(listed(player), 1);
    ASSERT_TRUE(closeRewardsBackTo(player, "LangHuanMainLayer"));
    EXPECT_EQ(main->costGoods(), kCharms - 1);

    // Five charms left: five prayers, landed at once by a second tap.
    EXPECT_EQ(shownText(player, "btn_qifu2.txt_numb1"), "5");
    ASSERT_TRUE(player.tap("btn_qifu2"));
    ASSERT_TRUE(player.waitFor([&] { return main->turning(); }, "the spin", kNet));
    player.frames(5);
    ASSERT_TRUE(player.tap("btn_qifu2"));
    EXPECT_FALSE(main->turning());
    EXPECT_FLOAT_EQ(float(main->rotation()), float(stopAngle(main->rewardId())));
    ASSERT_TRUE(player.waitFor("RewardListMessage", kNet));
    EXPECT_EQ(listed(player), 5);
    ASSERT_TRUE(closeRewardsBackTo(player, "LangHuanMainLayer"));
    EXPECT_EQ(player.game().get<model::BagManager>().getItemNumById(LangHuanManager::kPrayerItem), 0);
    EXPECT_EQ(sentCount(player, "LANG_BLESSED_PRAY_REQUEST"), 2);

    // Too few charms now: the multiple prayer asks for ten and is stopped.
    ASSERT_TRUE(player.tap("btn_qifu2"));
    EXPECT_TRUE(toastSays(player, data::text("smithy_EquipmentRefining_pro")));
    EXPECT_EQ(sentCount(player, "LANG_BLESSED_PRAY_REQUEST"), 2);

    ASSERT_TRUE(player.tap("btn_qfls"));
    ASSERT_TRUE(player.waitFor("LangHuanRecodeLayer", kNet));
    ASSERT_TRUE(player.waitFor([&] { return wheel.getRecordInfo().size() == 2; }, "the own prayers", kNet));
    player.settle();
    EXPECT_EQ(wheel.getRecordInfo().front().rewards.size(), 5u) << "newest first";
    ASSERT_TRUE(player.tap("tab2"));
    ASSERT_TRUE(player.waitFor([&] { return wheel.getRecordInfo().size() > 2; }, "everyone's prayers", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("tab2"));
    player.settle();
    EXPECT_EQ(sentCount(player, "LANG_BLESSED_HISTORY_REQUEST"), 2) << "the chosen tab asks nothing";
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("LangHuanMainLayer", kNet));
}

}  // namespace
}  // namespace nf::test::lang_huan_journey
