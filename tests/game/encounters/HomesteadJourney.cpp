// The homestead and the invitations against the stand-in.
//
// From the town's encounters button the homestead opens with the turntable over it; a spin with the token turns and
// slows onto the drawn cell and a tap lands it at once, showing the cell's rewards; once tokens and spins are spent
// the spin offers the counter's buy-back; the turntable closes through its animation. A tap feeds one good, a hold
// feeds more, one-key feeds what the next level needs: the level rises, the ground shows the new level's objects;
// the bonuses and the rule popups open.
//
// Invitations: a low-level account's invite screen shows its code and claims a ladder reward; the accept popup
// refuses "0123" with the syntax toast, the server refuses the player's own code, a cast inviter's code is accepted
// and the accept button is gone on the next showing; the share road sends its request. The list variant orders its
// ladder by the rewards waiting (claims reorder it) and leads to the code entry and the plain invitation text, whose
// share copies and says so; the four-tier variant claims a complete tier through the preview's OK and verifies a code
// without a syntax check, the server refusing a text that is no code.
#include <gtest/gtest.h>

#include <functional>

#include "Database.h"
#include "Server.h"
#include "framework/core/Director.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/encounters/InviteFriendLayer.h"
#include "game/features/encounters/JiayuanBaseLayer.h"
#include "game/features/encounters/JiayuanInviteLayer.h"
#include "game/features/encounters/JiayuanLayer.h"
#include "game/features/encounters/JiayuanLunpanLayer.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/model/BagManager.h"
#include "messages/encounters.h"
#include "messages/login.h"
#include "support/EncounterSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/PopupLayout.h"
#include "support/ScreenBoxes.h"
#include "widgets/QKLabel.h"
#include "widgets/QKRichText.h"

namespace nf::test::homestead_journey {
namespace {

using encounters::JiayuanBaseLayer;
using encounters::JiayuanLayer;
using encounters::JiayuanLunpanLayer;
using encounters::QiyuManager;

// The stock SetUp gives: one token pays for one spin, and bamboo is the good the feeding test
// counts. One bamboo adds 50 experience, and level 0 needs 500.
constexpr int kToken = 30153, kBamboo = 30149, kPine = 30150;
// Spins granted without a token. With the single token in the bag the turntable test gets 1 + 3 =
// 4 spins, and the fifth press must be refused.
constexpr int kSpinsADay = 3;

QiyuManager& qiyu(JourneyPlayer& player) { return player.game().get<QiyuManager>(); }
// The widget must exist and be a QKLabel, because the cast's result is used straight away.
std::string text(QKWidget* w) { return dynamic_cast<QKLabel*>(w)->getText(); }
// Reads the client's own bag, which changes once the server's answer has arrived, so after a
// request the tests wait on it or settle first.
int held(JourneyPlayer& player, int goods) { return player.game().get<model::BagManager>().getItemNumById(goods); }

// gtest builds a new fixture for each test, so each starts with its own player and full stock, and
// what one test spends is not missing in the next.
class HomesteadJourney : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests can take the town as
    // reached.
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "builder")); }

    // Walks from the town through the hub's second tab to the homestead and ends with the
    // turntable on top. A test that wants the homestead itself has to close the turntable first.
    void openHomestead() {
        // The button may not exist yet while the town is being built, so the predicate checks for
        // null before it asks for visibility.
        ASSERT_TRUE(player.waitFor([&] { return player.find("qiyuBtn") && player.find("qiyuBtn")->isVisible(); },
                                   "the encounters button", kNet));
        player.settle();
        ASSERT_TRUE(player.tap("qiyuBtn"));
        ASSERT_TRUE(player.waitFor("QiyuHomeLayer", kNet));
        player.settle();
        ASSERT_TRUE(tapEncounterTab(player, 2));
        player.settle();
        ASSERT_TRUE(player.tap("btn_go"));
        ASSERT_TRUE(player.waitFor("JiayuanLunpanLayer", kNet)) << "the turntable opens over a fresh homestead";
        player.settle();
    }
    // The predicate keeps the string_view, not a copy of the text, so the name has to outlive it.
    // The callers pass string literals, which do.
    std::function<bool()> onTop(std::string_view name) {
        return [this, name] { return player.topName() == name; };
    }
    // Null whenever something else is on top, such as the rewards popup, so checks made while a
    // popup may appear test the pointer first.
    JiayuanLunpanLayer* wheel() { return dynamic_cast<JiayuanLunpanLayer*>(player.top()); }
    // Looks the homestead up by name, not as the top layer, so it is found under the turntable as
    // well.
    JiayuanLayer* home() {
        return dynamic_cast<JiayuanLayer*>(
            player.game().get<AlertManager>().getLayerByName(QiyuManager::kJiayuanLayer));
    }
    // Plays one whole spin. It needs the turntable on top with a token or a spin left, and leaves
    // the turntable on top again, so calls can follow one another.
    void spinAndLand() {
        // Taken before the press, so that the difference counts this spin's request alone,
        // whatever earlier spins sent.
        const int asked = sentCount(player, "HOME_TURNTABLE_REQUEST");
        ASSERT_TRUE(player.tap("btn_kscj"));
        ASSERT_TRUE(player.waitFor([&] { return wheel() && wheel()->turning(); }, "the wheel turning", kNet));
        EXPECT_EQ(sentCount(player, "HOME_TURNTABLE_REQUEST"), asked + 1);
        // Lets the wheel get under way, so the tap below cuts a running spin short.
        player.frames(10);
        // Read before the tap: afterwards the rewards popup may cover the turntable, and wheel()
        // would give null.
        const int cell = wheel()->rewardId();
        ASSERT_TRUE(player.tap("panel_cj")) << "a tap lands the wheel at once";
        // Passes in both possible states: the popup already covers the wheel, so wheel() is null,
        // or the wheel is still on top but has stopped.
        EXPECT_FALSE(wheel() && wheel()->turning());
        ASSERT_TRUE(player.waitFor("RewardListMessage", kNet)) << "the cell's rewards";
        player.back();
        ASSERT_TRUE(player.waitFor("JiayuanLunpanLayer", kNet));
        player.settle();
        // Checked after the popup has closed, since wheel() needs the turntable on top. Landing by
        // a tap must leave the wheel at the very angle that belongs to the drawn cell.
        EXPECT_FLOAT_EQ(wheel()->rotation(), float(JiayuanLunpanLayer::stopAngle(cell)));
    }

    // The bamboo outlasts the feeding test: one goes by tap and about three by hold, and ten in
    // all would fill the 500 of level 0.
    JourneyPlayer player{{.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                              addCharacter(s, "builder", 25);
                              giveBagItems(s, "builder", {{kToken, 1}, {kBamboo, 30}, {kPine, 3}});
                          }}};
};

// Uses up all four spins, then checks that the next press asks the server nothing and that closing
// plays its animation before the layer goes.
TEST_F(HomesteadJourney, TheTurntableSpinsLandsAndAsksForMoreSpinsWhenNoneAreLeft) {
    openHomestead();
    EXPECT_TRUE(home()) << "the homestead lies under the turntable";
    spinAndLand();
    // This order is what makes the loop below right: with the token gone first, exactly kSpinsADay
    // spins remain.
    EXPECT_EQ(held(player, kToken), 0) << "the token went first";
    for (int spin = 0; spin < kSpinsADay; ++spin) spinAndLand();
    const int asked = sentCount(player, "HOME_TURNTABLE_REQUEST");
    ASSERT_TRUE(player.tap("btn_kscj"));
    // A request that is not sent cannot be waited for, so the screen is left to settle before the
    // count is compared.
    player.settle();
    EXPECT_EQ(sentCount(player, "HOME_TURNTABLE_REQUEST"), asked) << "no spin and no token: nothing is sent";
    EXPECT_NE(player.topName(), "JiayuanLunpanLayer") << "the counter's buy-back is offered";
    player.back();
    ASSERT_TRUE(player.waitFor("JiayuanLunpanLayer", kNet));
    player.settle();

    // The next two checks must follow the tap with no settle between, or the animation could end
    // and wheel() would give null.
    ASSERT_TRUE(player.tap("btn_close"));
    EXPECT_TRUE(wheel()->closing());
    EXPECT_EQ(player.topName(), "JiayuanLunpanLayer") << "the closing plays first";
    ASSERT_TRUE(player.waitFor(onTop("JiayuanLayer"), "the turntable closed", kNet));
}

// Feeds the same good in three ways, one after the other. The numbers build on each other: 30
// bamboo become 29 by the tap, and the hold is counted from there.
TEST_F(HomesteadJourney, GoodsAreFedByTapHoldAndOneKeyAndTheLevelRiseShowsOnTheGround) {
    openHomestead();
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor(onTop("JiayuanLayer"), "the turntable closed", kNet));
    player.settle();
    // The reference is kept through the level rise, so the later checks read the same content
    // layer as the first ones.
    auto& content = home()->contentLayer();
    EXPECT_EQ(text(content.find("img_level.txt_num")), "Lv0");
    // Level 0 shows the ruin and no tree. After the rise the same two widgets are checked the
    // other way round.
    EXPECT_TRUE(home()->find("img_wujian_q01")->isVisible());
    EXPECT_FALSE(home()->find("img_wujian_tree")->isVisible());

    // A tap feeds one good.
    ASSERT_TRUE(player.tap(*content.find("panel_daoju1.img_quality")));
    // Waits on the data, which changes before the bar does. Settling here would let the good's
    // flight end, and the bar would no longer read 0/500 at the next check.
    ASSERT_TRUE(player.waitFor([&] { return qiyu(player).getJiayuanData().exp == 50; }, "one good fed", kNet));
    EXPECT_EQ(text(content.find("img_level.txt_jindu")), "0/500") << "the bar waits for the good's flight";
    player.wait(1);
    player.settle();
    EXPECT_EQ(held(player, kBamboo), 29);
    EXPECT_EQ(text(content.find("img_level.txt_jindu")), "50/500");

    // A hold feeds one more every 66 ms after the first 300 ms, sent once as it ends.
    const int feeds = sentCount(player, "HOME_LEVEL_UP_REQUEST");
    // The touch is started by hand because a tap would release at once. The argument picks the
    // first good, the bamboo the tap above fed.
    content.touchBegan(1);
    // Comes to 0.528 s: 0.3 s until the hold sets in, three steps of 0.066 s, and 0.03 s more, so
    // the third step is past and the fourth is not yet due.
    player.wait(0.3 + 0.066 * 3 + 0.03);
    // Read while the finger is still down. The bag must then fall by exactly this number: with 3
    // counted, from 29 to 26.
    const int counted = content.pressCount();
    EXPECT_GE(counted, 3);
    content.touchEnded();
    ASSERT_TRUE(player.waitFor([&] { return held(player, kBamboo) == 29 - counted; }, "the hold's goods", kNet));
    player.settle();
    // However many goods the hold counted, they go to the server in a single request.
    EXPECT_EQ(sentCount(player, "HOME_LEVEL_UP_REQUEST"), feeds + 1);

    // One-key feeds the rest of the level.
    ASSERT_TRUE(player.tap(*content.find("img_heidi.btn_djjc")));
    // The tap and a hold of three leave the experience at 50 + 150 = 200 of 500, so the level
    // rises through this button and not before it.
    ASSERT_TRUE(player.waitFor([&] { return qiyu(player).getJiayuanLevel() == 1; }, "the level rose", kNet));
    EXPECT_TRUE(content.celebrating()) << "the level-up plays";
    // Long enough for the level-up to play out. The ground is checked after it, once the screen
    // has settled.
    player.wait(3);
    player.settle();
    EXPECT_FALSE(content.celebrating());
    EXPECT_EQ(text(content.find("img_level.txt_num")), "Lv1");
    EXPECT_FALSE(home()->find("img_wujian_q01")->isVisible()) << "the ruin went";
    EXPECT_TRUE(home()->find("img_wujian_tree")->isVisible()) << "the new level's tree came";
    EXPECT_TRUE(home()->find("img_wujian_q")->isVisible());

    // Two buttons here are called btn_djjc: the one under img_level opens the bonuses, the one
    // under img_heidi is the one-key feed. The full path tells them apart.
    ASSERT_TRUE(player.tap(*content.find("img_level.btn_djjc")));
    ASSERT_TRUE(player.waitFor("JiayuanLevelAddLayer", kNet));
    player.settle();
    // The bonuses close on a tap near the screen's corner, without a button of their own being
    // pressed.
    player.tapAt({20, 20});
    ASSERT_TRUE(player.waitFor(onTop("JiayuanLayer"), "the bonuses closed", kNet));
    player.settle();
    ASSERT_TRUE(player.tap(*content.find("btn_bangzu")));
    ASSERT_TRUE(player.waitFor("RuleLayer", kNet));
}

TEST_F(HomesteadJourney, WithTheHomesteadSwitchedOffItsButtonToastsAndAsksNothing) {
    // Hands the client the message as if the server had sent it. Switch 28 is the homestead's, and
    // the false turns it off.
    player.game().get<net::Protocol>().dispatch(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{28, false, 0, 0}});
    const int asked = sentCount(player, "OPEN_HOME_REQUEST");
    qiyu(player).requestOpenJiayuan();
    // Checked without waiting: the refusal comes from the client itself, so there is no answer to
    // wait for.
    EXPECT_TRUE(toastSays(player, data::text("Jiayuan_server_close")));
    EXPECT_EQ(sentCount(player, "OPEN_HOME_REQUEST"), asked);
}

// Plays a level 10 account for whom three of the cast already count as invited, which is where the
// counts of 3 in the tests come from. The codes 8800xx that the tests type belong to cast
// inviters.
class InviteJourney : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "newcomer")); }
    encounters::JiayuanInviteLayer* invite() { return dynamic_cast<encounters::JiayuanInviteLayer*>(player.top()); }
    void openInvite() { open("logic.qiyu.JiayuanInviteLayer", "JiayuanInviteLayer"); }
    /// Nothing opens the invitation's list and four-tier variants: they open by their module paths.
    void open(std::string_view module, std::string_view className) {
        // Module and class name are passed separately because they need not match: the list and
        // the four-tier variant have different modules, but both come up as InviteLayer. The layer
        // is queued first and appears with show().
        auto& alerts = player.game().get<AlertManager>();
        alerts.addLayerToQueueAndCacheByFile(module, LayerMode::BlockAndGray);
        alerts.show();
        ASSERT_TRUE(player.waitFor(className, kNet));
        player.settle();
    }
    // Replaces the field's text. Twelve backspaces clear what an earlier call typed, so codes must
    // stay within twelve characters, or the rest would stand in front of the new one.
    void typeCode(std::string_view code) {
        ASSERT_TRUE(player.tap("txt_shurukuang1"));
        for (int i = 0; i < 12; ++i) player.press(host::KeyCode::BackSpace);
        player.type(code);
        player.settle();
    }

    /// On the code entry: a cast inviter's code is taken, and back on the screen below its accept button is gone.
    void acceptAndReturn(std::string_view code, std::string_view screen) {
        // Starts on the accept popup, which stays open after the code is taken. That is why it is
        // closed by hand before the screen below is checked.
        typeCode(code);
        ASSERT_TRUE(player.tap("btn_woyao"));
        ASSERT_TRUE(player.waitFor([&] { return qiyu(player).GetInviteCodeData().invited; }, "the acceptance", kNet));
        player.settle();
        ASSERT_TRUE(player.tap("btn_close"));
        ASSERT_TRUE(player.waitFor(screen, kNet));
        player.settle();
        EXPECT_FALSE(player.top()->find("btn_shouyao")->isVisible()) << "an invited player accepts no more";
    }
    // Gives the ids in the order the list holds them. The list variant must be on top.
    std::vector<int> drawnIds() {
        std::vector<int> ids;
        for (const auto& entry : dynamic_cast<encounters::invite_list::InviteLayer*>(player.top())->entries())
            ids.push_back(entry.id);
        return ids;
    }
    // Claims from whichever row is first at the moment and returns to the list, so a second call
    // works on the new order. It returns a bool for the caller to assert, since ASSERT macros need
    // a void function.
    bool claimFirstCell() {
        auto* list = dynamic_cast<encounters::invite_list::InviteLayer*>(player.top());
        // A copy on purpose: a reference would change along with the record, and the wait below
        // could never see a difference.
        const auto before = qiyu(player).GetInviteCodeData().getRewardRecord;
        if (!list || !list->cell(0) ||
            !player.tap(*dynamic_cast<QKWidget*>(Director::getChildByPath(list->cell(0), "btn_lingqu"))))
            return false;
        if (!player.waitFor([&] { return qiyu(player).GetInviteCodeData().getRewardRecord != before; }, "a claim",
                            kNet))
            return false;
        return closeRewardsBackTo(player, "InviteLayer", kNet);
    }

    JourneyPlayer player{
        {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) { addCharacter(s, "newcomer", 10); }}};
};

// The two refusals come before the acceptance because they need a player who is not yet invited.
// Once a code is taken, the button that leads to the popup is gone.
TEST_F(InviteJourney, TheLadderIsClaimedAndACastInvitersCodeIsAcceptedAfterTwoRefusals) {
    openInvite();
    // The waits below read through this reference, so it has to name the manager's live record and
    // not a copy.
    const auto& record = qiyu(player).GetInviteCodeData();
    EXPECT_EQ(text(invite()->find("txt_shurukuang1")), std::to_string(record.myCode));
    ASSERT_TRUE(player.tap("btn_fz"));
    EXPECT_TRUE(toastSays(player, data::text("vipQQLayer_copy_suc")));
    EXPECT_EQ(text(invite()->find("panel_jiangli1.txt_num")), "3") << "three of the cast were invited";
    ASSERT_TRUE(player.tap("panel_jiangli1.btn_lingqu"));
    // With three invited and one reward taken, the record starts with 11_3_1, and the panel's
    // count goes from 3 to 2.
    ASSERT_TRUE(player.waitFor([&] { return record.getRewardRecord.starts_with("11_3_1"); }, "the claim", kNet));
    player.settle();
    // Closes whatever the claim opened, one layer at a time. If the invite screen is already on
    // top, the loop does nothing.
    while (player.topName() != "JiayuanInviteLayer") {
        player.back();
        player.settle();
    }
    EXPECT_EQ(text(invite()->find("panel_jiangli1.txt_num")), "2");

    ASSERT_TRUE(invite()->find("btn_shouyao")->isVisible());
    ASSERT_TRUE(player.tap("btn_shouyao"));
    ASSERT_TRUE(player.waitFor("InviteFriendAcceptLayer", kNet));
    player.settle();
    const int verifies = sentCount(player, "VERIFY_NEW_INVITE_CODE");
    typeCode("0123");
    ASSERT_TRUE(player.tap("btn_woyao"));
    // The client refuses this text by itself, so the toast is there at once and the count of
    // verify requests stays as it was.
    EXPECT_TRUE(toastSays(player, data::text("InFriendAccLayer_char")));
    EXPECT_EQ(sentCount(player, "VERIFY_NEW_INVITE_CODE"), verifies);

    // The player's own code has the right form and passes the client's check, so this refusal has
    // to come from the server and is waited for.
    typeCode(std::to_string(record.myCode));
    ASSERT_TRUE(player.tap("btn_woyao"));
    EXPECT_TRUE(player.waitFor([&] { return toastSays(player, data::errorText(13101)); }, "the refusal", kNet));
    EXPECT_FALSE(record.invited);

    acceptAndReturn("880001", "JiayuanInviteLayer");

    // Counted before the first of the two popups, so the final check allows one request for the
    // whole road.
    const int shares = sentCount(player, "HOME_SHARE_REQUEST");
    ASSERT_TRUE(player.tap("btn_fx"));
    ASSERT_TRUE(player.waitFor("JiayuanInviteSendLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_fenxiang"));
    ASSERT_TRUE(player.waitFor("JiayuanShareLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_pyq"));
    EXPECT_TRUE(
        player.waitFor([&] { return sentCount(player, "HOME_SHARE_REQUEST") == shares + 1; }, "the share", kNet));
}

// Opens the list variant, claims twice to see the rows change places, then follows its two ways
// out: the invitation text and the code entry. Accepting comes last, since it hides the button
// that leads there.
TEST_F(InviteJourney, TheListVariantOrdersItsLadderByRewardsWaitingAndLeadsToTheCodeAndTheText) {
    open("logic.qiyu.InviteFriendLayer_new", "InviteLayer");
    const auto& record = qiyu(player).GetInviteCodeData();
    EXPECT_EQ(text(player.top()->find("txt_code")), std::to_string(record.myCode));
    EXPECT_EQ(text(player.top()->find("txt_friendnum")), "3") << "three of the cast were invited";
    // If the formatting fails, the fallback "-" makes the comparison fail too, where an empty text
    // could match an empty label.
    EXPECT_EQ(text(player.top()->find("txt_wenben2")),
              data::stringUtils::format(data::text("InFriendLayerNew_desc"), 20).value_or("-"));
    EXPECT_FALSE(player.top()->find("btn_yanzheng")->isVisible()) << "the four-tier variant's own";
    // Reached 3, 2, 1 and 0 times: most waiting first.
    EXPECT_EQ(drawnIds(), (std::vector<int>{11, 12, 13, 14}));
    auto* first = dynamic_cast<encounters::invite_list::InviteLayer*>(player.top())->cell(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(text(dynamic_cast<QKWidget*>(Director::getChildByPath(first, "txt_lv"))), "3");
    // Waiting rewards start at 3, 2, 1 and 0. The first claim brings row 11 down to 2, level with
    // row 12, and 11 stays first, so the second claim takes from it again. That leaves 12 with 2,
    // then 11 and 13 with 1 each, then 14.
    ASSERT_TRUE(claimFirstCell());
    ASSERT_TRUE(claimFirstCell());
    EXPECT_EQ(drawnIds(), (std::vector<int>{12, 11, 13, 14})) << "two waiting now come before one";
    // The last row reads upright on one line; the others keep the width they were laid out with.
    const auto area = [&](int i) {
        auto* cell = dynamic_cast<encounters::invite_list::InviteLayer*>(player.top())->cell(i);
        auto* label = cell ? dynamic_cast<QKLabel*>(Director::getChildByPath(cell, "txt_level")) : nullptr;
        // A missing row or label gives -1, which fails both checks below, as one asks for exactly
        // 0 and the other for more than 0.
        return label ? label->getTextAreaSize() : Size{-1, -1};
    };
    // A text area of width 0 sets no wrapping width, which keeps the last row's text on one line.
    EXPECT_EQ(area(3).width, 0);
    EXPECT_GT(area(0).width, 0);

    // On this screen btn_woyao opens the invitation text. In the accept popup a button of the same
    // name confirms the typed code.
    ASSERT_TRUE(player.tap("btn_woyao"));
    ASSERT_TRUE(player.waitFor("InviteFriendSendLayer", kNet));
    player.settle();
    const auto* rich = dynamic_cast<QKRichText*>(player.top()->find("txt_rich"));
    EXPECT_NE(rich->getText().find(std::to_string(record.myCode)), std::string::npos);
    EXPECT_NE(rich->getText().find(data::text("InFriendSendLayer_desc2")), std::string::npos);
    EXPECT_FALSE(player.top()->find("btn_fenxiang")->isVisible());
    const int shares = sentCount(player, "HOME_SHARE_REQUEST");
    ASSERT_TRUE(player.tap("btn_pyquan"));
    EXPECT_TRUE(toastSays(player, data::text("InFriendSendLayer_share")));
    // The other invitation screen's share does send this request, so the two roads must not be
    // mixed up.
    EXPECT_EQ(sentCount(player, "HOME_SHARE_REQUEST"), shares) << "the plain text's share only copies";
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("InviteLayer", kNet));
    player.settle();

    ASSERT_TRUE(player.top()->find("btn_shouyao")->isVisible());
    ASSERT_TRUE(player.tap("btn_shouyao"));
    ASSERT_TRUE(player.waitFor("InviteFriendAcceptLayer", kNet));
    player.settle();
    acceptAndReturn("880002", "InviteLayer");
}

// Covers the variant whose rewards are four fixed tiers, and which takes an inviter's code in a
// field on its own screen, not in a popup.
TEST_F(InviteJourney, TheFourTierVariantClaimsACompleteTierAndVerifiesACodeWithoutASyntaxCheck) {
    open("logic.qiyu.InviteFriendLayer", "InviteLayer");
    const auto& record = qiyu(player).GetInviteCodeData();
    // This variant shows record.code, not the myCode of the other screens. Zero would mean it has
    // not arrived, and the comparison below could then pass on a plain "0".
    ASSERT_NE(record.code, 0) << "the older message tells the own code";
    EXPECT_EQ(text(player.top()->find("txt_code")), std::to_string(record.code));
    EXPECT_EQ(text(player.top()->find("txt_num")), "3");
    EXPECT_FALSE(player.top()->find("btn_woyao")->isVisible()) << "the list variant's own";
    // Tiers of 1, 3, 5 and 10 friends with three invited.
    EXPECT_TRUE(player.top()->find("img_wenben1.txt_wenben1")->isVisible());
    EXPECT_TRUE(player.top()->find("img_wenben2.txt_wenben1")->isVisible());
    EXPECT_TRUE(player.top()->find("img_wenben3.txt_wenben2")->isVisible());
    // The third tier needs 5 friends and 3 are invited, so the label must ask for 5 - 3 = 2 more.
    EXPECT_EQ(text(player.top()->find("img_wenben3.txt_num")),
              data::stringUtils::format(data::text("InFriendLayer_tier_people"), 2).value_or("-"));
    EXPECT_FALSE(player.top()->find("img_wenben3.img_yilingqu")->isVisible());

    // An incomplete tier's box only shows its reward.
    ASSERT_TRUE(player.tap("img_wenben3.btn_libao"));
    ASSERT_TRUE(player.waitFor("GiftListMessage", kNet));
    // The same popup serves both cases. Its OK button is what claims, so it has to be hidden for a
    // tier that is not complete.
    EXPECT_FALSE(player.top()->find("btn_ok")->isVisible());
    player.back();
    ASSERT_TRUE(player.waitFor("InviteLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("img_wenben1.btn_libao"));
    ASSERT_TRUE(player.waitFor("GiftListMessage", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    // Here the record lists the claimed tier itself, while the ladder of the other screens writes
    // entries such as 11_3_1 into the same field.
    ASSERT_TRUE(player.waitFor([&] { return record.getRewardRecord == "1"; }, "the tier's claim", kNet));
    ASSERT_TRUE(closeRewardsBackTo(player, "InviteLayer", kNet));
    EXPECT_TRUE(player.top()->find("img_wenben1.img_yilingqu")->isVisible());
    EXPECT_FALSE(player.top()->find("img_wenben1.txt_wenben1")->isVisible());

    const int checks = sentCount(player, "VERIFY_INVITE_CODE");
    // Pressed before anything is typed: an empty field is the one case the client stops by itself
    // here, with a toast and no request.
    ASSERT_TRUE(player.tap("btn_yanzheng"));
    EXPECT_TRUE(toastSays(player, data::text("InFriendAccLayer_input_invite_code")));
    EXPECT_EQ(sentCount(player, "VERIFY_INVITE_CODE"), checks);
    // The accept popup would check the form first. Here any text goes out, under a request of its
    // own, and the refusal comes back from the server.
    typeCode("abc");
    ASSERT_TRUE(player.tap("btn_yanzheng"));
    EXPECT_TRUE(player.waitFor([&] { return toastSays(player, data::errorText(13102)); }, "the refusal", kNet));
    EXPECT_EQ(sentCount(player, "VERIFY_INVITE_CODE"), checks + 1) << "the server checks the text";
    typeCode("880003");
    ASSERT_TRUE(player.tap("btn_yanzheng"));
    ASSERT_TRUE(player.waitFor([&] { return record.invited; }, "the acceptance", kNet));
    player.settle();
    // Once a code is taken, the input field gives way to a line that says so.
    EXPECT_FALSE(player.top()->find("txt_shurukuang1")->isVisible());
    EXPECT_TRUE(player.top()->find("txt_inviteddesc")->isVisible());
    EXPECT_EQ(record.getRewardRecord, "1") << "the older record keeps its claimed tiers";
}

// Each cell's count stands inside its tile, off the tile's rim, at both widths: the five figures of the largest too.
TEST(HomesteadWheel, EachCellsCountStandsInsideItsTileOffItsRim) {
    // The margin the text must keep from each side of its tile: in a tile from 100 to 180 it has
    // to lie between 105 and 175.
    constexpr float kRim = 5;
    for (const int width : {960, 1136}) {
        // Adds the width to each failure message, since both passes run the same checks.
        SCOPED_TRACE(width);
        // The width is set when the player is built, so each pass makes its own and drops it at
        // the end.
        JourneyPlayer player({.width = width});
        player.frames(2);
        the<AlertManager>().addLayerByFile("logic.qiyu.JiayuanLunpanLayer", LayerMode::BlockAndGray);
        the<AlertManager>().show();
        ASSERT_TRUE(player.waitFor("JiayuanLunpanLayer"));
        player.settle();
        int counts = 0;
        for (int cell = 1; cell <= 10; ++cell) {
            const std::string panel = "panel_daoju" + std::to_string(cell);
            const auto* count = dynamic_cast<const QKLabel*>(player.find(panel + ".txt_number"));
            ASSERT_NE(count, nullptr) << panel;
            // A cell may hide its count, and there is nothing to measure then. The counter below
            // keeps such cells from emptying the test.
            if (!count->isVisible()) continue;
            ++counts;
            // Tile and text are both taken in screen coordinates, as their edges are compared
            // directly.
            const engine::Rect tile = player.find(panel + ".btn_roleicon")->getWorldBoundingBox();
            const engine::Rect glyphs = textBox(*count);
            EXPECT_TRUE(glyphs.minX() >= tile.minX() + kRim && glyphs.maxX() <= tile.maxX() - kRim &&
                        glyphs.minY() >= tile.minY() + kRim && glyphs.maxY() <= tile.maxY() - kRim)
                << panel << "'s \"" << count->getText() << "\" " << glyphs << " out of " << tile;
        }
        // Without this the test would pass with every count hidden and nothing measured. At least
        // six of the ten cells must show one.
        EXPECT_GT(counts, 5);
    }
}

}  // namespace
}  // namespace nf::test::homestead_journey
