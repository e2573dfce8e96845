// The monthly sign-in against the stand-in, from the town's encounters button at the sign-in's level: the hub opens
// on the meals, the sign-in tab shows January's calendar with nothing signed, though the 1st has gone by, and the
// first slot glowing; a tap on it signs in for its reward, which a toast tells, its stamp comes and nothing glows, the
// tab's and the town's points go; another slot shows its reward's tip; the rules open and close; a second sign-in the
// same day is refused and changes nothing; the daily reset with the hub open moves the glow on and lights the point
// again. The town's sign-in button opens the calendar in a popup of its own.
#include <gtest/gtest.h>

#include "game/common/AlertManager.h"
#include "game/common/RedPoint.h"
#include "game/data/RewardDisplay.h"
#include "game/data/SignTable.h"
#include "game/data/Texts.h"
#include "game/features/encounters/NewSignLayer.h"
#include "game/features/encounters/QiyuHomeLayer.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/features/encounters/SignLayer.h"
#include "game/model/MainPlayer.h"
#include "support/EncounterSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::test::sign_journey {
namespace {

constexpr int kSignLevel = 18;
constexpr int kSignKind = 5;
// The journey's day is 2 January, 08:00 in the server's zone; the player has not signed in before, so today's
// slot is the first.
constexpr int kToday = 1;
constexpr double kToMidnight = 16 * 3600;

std::string text(QKWidget* label) { return label ? dynamic_cast<QKLabel*>(label)->getText() : "(none)"; }
QKWidget* part(QKWidget& slot, std::string_view name) {
    return dynamic_cast<QKWidget*>(Director::getChildByPath(&slot, name));
}
bool shown(QKWidget& slot, std::string_view name) {
    auto* widget = part(slot, name);
    return widget && widget->isVisible();
}
bool glows(QKWidget& slot) { return slot.getChildByName("effect_sign") != nullptr; }

class SignJourney : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "signer")); }
    encounters::QiyuHomeLayer* hub() { return dynamic_cast<encounters::QiyuHomeLayer*>(player.top()); }
    encounters::NewSignLayer* calendar() {
        auto* h = hub();
        return h ? dynamic_cast<encounters::NewSignLayer*>(h->currQiyuLayer()) : nullptr;
    }
    void openSignTab() {
        ASSERT_TRUE(player.waitFor([&] { return player.find("qiyuBtn") && player.find("qiyuBtn")->isVisible(); },
                                   "the encounters button", kNet));
        player.settle();
        ASSERT_TRUE(player.tap("qiyuBtn"));
        ASSERT_TRUE(player.waitFor("QiyuHomeLayer", kNet));
        player.settle();
        ASSERT_EQ(hub()->selectedKind(), 1) << "the hub opens on the meals";
        ASSERT_TRUE(tapEncounterTab(player, 5));
        player.settle();
        ASSERT_TRUE(calendar());
        ASSERT_TRUE(player.waitFor([&] { return calendar()->isGetSignInfo(); }, "the sign-in status", kNet));
    }
    /// The slot of a day, scrolled into reach.
    QKWidget& slot(int day) {
        QKWidget* found = calendar()->slot(day);
        EXPECT_TRUE(found) << "day " << day << " in view";
        return *found;
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& s) { addCharacter(s, "signer", kSignLevel); }}};
};

TEST_F(SignJourney, TodaysSlotSignsInItsStampComesThePointsGoAndTheResetMovesTheGlowOn) {
    auto& qiyu = player.game().get<encounters::QiyuManager>();
    openSignTab();
    auto* sign = calendar();
    EXPECT_EQ(text(sign->find("txt_yue")), "1");
    EXPECT_EQ(text(sign->find("txt_cishu")), std::to_string(kToday - 1));
    EXPECT_EQ(sign->days(), data::SignData().daysOfMonth(1));
    auto* tab = player.find("qiyuButton_5");
    ASSERT_TRUE(tab);
    EXPECT_TRUE(hasRedPoint(*tab));
    for (int day = 1; day <= 5; ++day) {
        EXPECT_FALSE(shown(slot(day), "panel_info.img_yiqiandao")) << "a new player has signed nothing: " << day;
        EXPECT_FALSE(shown(slot(day), "panel_info.img_zhezhao")) << day;
    }
    EXPECT_TRUE(glows(slot(kToday)));
    EXPECT_TRUE(shown(slot(kToday), "panel_info.img_di1"));
    EXPECT_FALSE(shown(slot(kToday), "panel_info.img_yiqiandao"));
    EXPECT_EQ(text(part(slot(kToday), "panel_info.txt_name")), "第1天");
    // January's tenth day doubles its ingots from VIP 3: the badge shows both; the ninth has none.
    EXPECT_TRUE(shown(slot(10), "panel_info.img_vipdi"));
    EXPECT_EQ(dynamic_cast<QKImage*>(part(slot(10), "panel_info.img_vip"))->getTexture(), "ui_new/qiyu/qd_V3.png");
    EXPECT_EQ(dynamic_cast<QKImage*>(part(slot(10), "panel_info.img_beishu"))->getTexture(), "ui_new/qiyu/qd_2bei.png");
    EXPECT_FALSE(shown(slot(9), "panel_info.img_vipdi"));

    // Another day's reward tells what it is.
    ASSERT_TRUE(player.tap(*part(slot(4), "panel_wuping")));
    ASSERT_TRUE(player.waitFor("ItemTipLayer", kNet));
    player.game().get<AlertManager>().close();
    player.settle();
    EXPECT_EQ(sentCount(player, "SIGN_REQUEST"), 0);

    const auto coins = player.game().get<model::MainPlayer>().getCoin();
    const auto* today = data::SignData().daysOf(1)[kToday - 1];
    ASSERT_TRUE(player.tap(*part(slot(kToday), "panel_wuping")));
    ASSERT_TRUE(player.waitFor([&] { return !qiyu.IsSignToday(); }, "the sign-in", kNet));
    // What it gave is told as any grant is: its one reward rises as a toast.
    const auto gained = data::getReward({today->reward_type, today->reward_id, today->reward_num});
    ASSERT_TRUE(gained);
    EXPECT_TRUE(player.waitFor(
        [&] { return toastSays(player, gained->name.value_or("?") + "+" + std::to_string(today->reward_num)); },
        "the reward's toast", kNet));
    player.settle();
    EXPECT_EQ(text(sign->find("txt_cishu")), std::to_string(kToday));
    EXPECT_TRUE(shown(slot(kToday), "panel_info.img_yiqiandao"));
    EXPECT_TRUE(shown(slot(kToday), "panel_info.img_di1")) << "the day just signed stays highlighted";
    EXPECT_FALSE(shown(slot(kToday), "panel_info.img_zhezhao"));
    for (int day = 1; day <= 6; ++day) EXPECT_FALSE(glows(slot(day))) << day;
    EXPECT_FALSE(hasRedPoint(*tab));
    ASSERT_EQ(today->reward_type, 3) << "January's first sign-in gives coins";
    EXPECT_EQ(player.game().get<model::MainPlayer>().getCoin(), coins + today->reward_num);

    // Today's next slot only shows its tip now; a second sign-in is refused and changes nothing.
    ASSERT_TRUE(player.tap(*part(slot(kToday + 1), "panel_wuping")));
    ASSERT_TRUE(player.waitFor("ItemTipLayer", kNet));
    player.game().get<AlertManager>().close();
    player.settle();
    qiyu.SignRequest();
    EXPECT_TRUE(player.waitFor([&] { return toastSays(player, data::errorText(13106)); }, "the refusal", kNet));
    player.settle();
    EXPECT_EQ(text(sign->find("txt_cishu")), std::to_string(kToday));

    // The rules.
    ASSERT_TRUE(player.tap(*sign->find("btn_guize")));
    ASSERT_TRUE(player.waitFor("SignRuleLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();
    ASSERT_EQ(player.topName(), "QiyuHomeLayer");

    // Midnight in the server's zone: the next day glows, and the point lights again.
    player.moveServerClock(kToMidnight);
    ASSERT_TRUE(player.waitFor([&] { return qiyu.IsSignToday(); }, "the daily reset", kNet));
    player.settle();
    EXPECT_TRUE(glows(slot(kToday + 1)));
    EXPECT_FALSE(glows(slot(kToday)));
    EXPECT_TRUE(shown(slot(kToday), "panel_info.img_zhezhao"));
    EXPECT_TRUE(hasRedPoint(*tab));
    // The new day's asks veil the screen a moment.
    ASSERT_TRUE(player.waitFor([&] { return !player.whyNotTappable(*part(slot(kToday + 1), "panel_wuping")); },
                               "the new day's answers", kNet));
    ASSERT_TRUE(player.tap(*part(slot(kToday + 1), "panel_wuping")));
    ASSERT_TRUE(player.waitFor([&] { return !qiyu.IsSignToday(); }, "the next day's sign-in", kNet));
    player.settle();
    EXPECT_EQ(text(sign->find("txt_cishu")), std::to_string(kToday + 1));

    // Two days later, neither signed: the next slot is still the third, and nothing was stamped for them.
    ASSERT_TRUE(player.moveServerClockAndReLogin(2 * 86400.0));
    auto& again = player.game().get<encounters::QiyuManager>();
    ASSERT_TRUE(player.waitFor([&] { return again.IsSignToday(); }, "the sign-in status", kNet));
    EXPECT_EQ(again.GetSignRequest()->monthDay, kToday + 1);
}

TEST_F(SignJourney, TheTownsSignInButtonOpensTheCalendarInAPopupThatKnowsTodayIsSigned) {
    auto& qiyu = player.game().get<encounters::QiyuManager>();
    ASSERT_TRUE(player.waitFor([&] { return qiyu.IsSignToday(); }, "the sign-in status", kNet));
    player.settle();
    EXPECT_TRUE(hasRedPoint(*player.find("btn_qiandao")));
    ASSERT_TRUE(player.tap("btn_qiandao"));
    ASSERT_TRUE(player.waitFor("SignLayer", kNet));
    player.settle();
    auto* popup = dynamic_cast<encounters::SignLayer*>(player.top());
    ASSERT_TRUE(popup && popup->calendar());
    auto* sign = popup->calendar();
    QKWidget* today = sign->slot(kToday);
    ASSERT_TRUE(today);
    ASSERT_TRUE(player.tap(*part(*today, "panel_wuping")));
    ASSERT_TRUE(player.waitFor([&] { return !qiyu.IsSignToday(); }, "the sign-in", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();
    ASSERT_EQ(player.topName(), "MenuLayer");
    EXPECT_FALSE(hasRedPoint(*player.find("btn_qiandao"))) << "the town's point follows the sign-in";

    // A calendar built afresh the same day shows today signed, as the server does.
    ASSERT_TRUE(player.tap("btn_qiandao"));
    ASSERT_TRUE(player.waitFor("SignLayer", kNet));
    player.settle();
    sign = dynamic_cast<encounters::SignLayer*>(player.top())->calendar();
    EXPECT_EQ(sign->nowDayIndex(), kToday);
    ASSERT_TRUE(sign->slot(kToday));
    EXPECT_TRUE(shown(*sign->slot(kToday), "panel_info.img_yiqiandao"));
    EXPECT_FALSE(glows(*sign->slot(kToday + 1)));
}

}  // namespace
}  // namespace nf::test::sign_journey
