// The encounters manager's records against the stand-in: the sign-in's slots, counted by sign-ins, and the new month a
// reset may bring, the meals' state and countdown, the red points of the hub's kinds, and the invitation's road: the
// code a new player keeps before the character exists, the invite record of the login, an inviter's code accepted or
// refused, and the shares that a build without the publisher's SDK sends at once.
#include <gtest/gtest.h>

#include "framework/core/Director.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/data/Texts.h"
#include "game/features/encounters/InviteCode.h"
#include "game/features/encounters/InviteText.h"
#include "game/features/encounters/JiayuanInviteSendLayer.h"
#include "game/features/encounters/JiayuanLoginCodeLayer.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/model/MainPlayer.h"
#include "messages/encounters.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test::qiyu_manager_test {
namespace {

using encounters::QiyuManager;

// The meals test expects the hub's red point for kind 1, which needs a level at which the meals'
// function is open.
constexpr int kLevel = 18;

// Each test gets its own player and character, so a sign-in, an accepted code or a sent request in
// one test can't leak into another.
struct QiyuManagerTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(enterTownAs(player, "wanderer"));
        auto& events = player.game().get<Director>();
        // The listeners are added after the town is entered, so events raised during the entry are
        // not counted and the tests can expect exact numbers.
        events.listen(scope, QiyuManager::getSignRequest, [this] { ++signEvents; });
        events.listen(scope, QiyuManager::monthCardUpdate, [this] { ++dayEvents; });
    }
    QiyuManager& qiyu() { return player.game().get<QiyuManager>(); }
    template <class M>
    void receive(const M& message) {
        player.game().get<net::Protocol>().dispatch(message);
    }
    int sent(std::string_view name) { return sentCount(player, name); }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& s) { addCharacter(s, "wanderer", kLevel); }}};
    // Declared after player, so it is destroyed first: the listeners' scope ends while the game
    // they were added to still exists.
    Scope scope;
    int signEvents = 0, dayEvents = 0;
};

TEST_F(QiyuManagerTest, TheSignInSlotsAreTheMonthsSignInsAndANewMonthStartsWithNoneSigned) {
    ASSERT_TRUE(qiyu().GetSignRequest().has_value()) << "the stand-in tells the sign-in at the entry";
    EXPECT_EQ(qiyu().GetSignRequest()->monthDay, 0) << "a new player has signed nothing, whatever the day";
    EXPECT_TRUE(qiyu().IsSignToday());
    // A reset with nothing signed raises both events, once each.
    qiyu().resetQiyuData();
    EXPECT_EQ(dayEvents, 1);
    EXPECT_EQ(signEvents, 1);

    // The journey's day is 2 January.
    receive(s2c::GET_SIGN{4, 1, std::nullopt, 31});
    EXPECT_FALSE(qiyu().IsSignToday()) << "an unset isSign is no sign-in to do";
    // The fields are the slots signed, the month, whether today is signed, and the days in the
    // month. An explicit false makes a sign-in due.
    receive(s2c::GET_SIGN{4, 1, false, 31});
    EXPECT_TRUE(qiyu().IsSignToday());
    // The result carries the reward but no slot number, so the manager itself moves monthDay from
    // 4 to 5 and marks today signed.
    receive(s2c::SIGN_RESULT{std::vector<s2c::DropItem>{{3, 0, 2500}}});
    EXPECT_FALSE(qiyu().IsSignToday());
    EXPECT_EQ(qiyu().GetSignRequest()->monthDay, 5) << "today's slot is signed, as the server's next status says";
    ASSERT_EQ(qiyu().SignResult().size(), 1u);
    EXPECT_EQ(qiyu().SignResult()[0].number, 2500);
    // With today already marked signed, the count has to stay at 5; counting again would give 6
    // and skip a slot the player never signed.
    receive(s2c::SIGN_RESULT{std::vector<s2c::DropItem>{{3, 0, 2500}}});
    EXPECT_EQ(qiyu().GetSignRequest()->monthDay, 5) << "a second result counts no second slot";

    // Within the same month a reset clears today's mark and leaves the count alone. monthDay tells
    // the slots signed, so 5 with a sign-in due means slot 6 is next.
    qiyu().resetQiyuData();
    EXPECT_EQ(qiyu().GetSignRequest()->monthDay, 5) << "the next day offers slot 6";
    EXPECT_TRUE(qiyu().IsSignToday());
    qiyu().resetQiyuData();
    EXPECT_EQ(qiyu().GetSignRequest()->monthDay, 5) << "a day left unsigned stamps nothing: slot 6 waits";
    EXPECT_TRUE(qiyu().IsSignToday());

    // A status of December, signed to its end, met by a reset in January: no slot of January is signed yet, and
    // its days are January's rows.
    receive(s2c::GET_SIGN{31, 12, true, 31});
    qiyu().resetQiyuData();
    EXPECT_EQ(qiyu().GetSignRequest()->monthDay, 0);
    EXPECT_EQ(qiyu().GetSignRequest()->month, 1);
    EXPECT_EQ(qiyu().GetSignRequest()->monthDaySum, 31);
    // Here the month is unfinished and today unsigned, so the zero comes from the change of month
    // alone. The expected month is 1, not 12, which shows it is taken from the clock and not by
    // stepping on from November.
    receive(s2c::GET_SIGN{3, 11, false, 30});
    qiyu().resetQiyuData();
    EXPECT_EQ(qiyu().GetSignRequest()->monthDay, 0);
    EXPECT_EQ(qiyu().GetSignRequest()->month, 1);
}

TEST_F(QiyuManagerTest, TheMealsStateGivesTheTabsRedPointAndTheCountdownToTheNextEdge) {
    // The entry brings the stand-in's state: at 08:00 in the server's zone every meal is still to come, and the
    // countdown runs to 70 s past the lunch window's opening at 12:00.
    EXPECT_EQ(qiyu().getEatPigState(1), 1);
    // Seconds past the full hour, which equal the seconds since 08:00 only while the journey's
    // clock is still before 09:00. At 08:00:05 this is 5, and the countdown to lunch is 14400 + 70
    // - 5 = 14465.
    const int since8 = int(player.game().get<model::MainPlayer>().getNowtime()) % 3600;
    EXPECT_EQ(qiyu().getEatPigCutDown(), 4 * 3600 + 70 - since8);
    // Each record is a meal and its state. State 2 on the second meal makes it edible although the
    // clock says 08:00: the state is taken from the message, not worked out from the time.
    receive(s2c::GET_DINING{"2027-1-2 7:30:00", std::vector<s2c::MealRecord>{{1, 3}, {2, 2}, {3, 1}}});
    EXPECT_TRUE(qiyu().CanEatPig());
    EXPECT_EQ(qiyu().lastDietTime(), "2027-1-2 7:30:00");
    // The journey's day is at 08:00 in the server's zone: 70 s past the second meal's end at 20:00.
    const auto seconds = qiyu().getEatPigCutDown();
    ASSERT_TRUE(seconds.has_value());
    // At 08:00 sharp this is 72070 - 28800 = 43270 seconds.
    EXPECT_EQ(*seconds, 20 * 3600 + 70 - (8 * 3600 + since8));
    EXPECT_TRUE(qiyu().isHaveRedPointWithIndex(1)) << "the meals' function is open at this level";
    EXPECT_TRUE(qiyu().isHaveRedPoint());
    // States 3 and 4 leave no meal to eat and no edge to wait for, so the countdown is empty
    // rather than zero and callers have to test for it.
    receive(s2c::GET_DINING{"", std::vector<s2c::MealRecord>{{1, 3}, {2, 3}, {3, 4}}});
    EXPECT_FALSE(qiyu().CanEatPig());
    EXPECT_FALSE(qiyu().getEatPigCutDown().has_value());
}

TEST_F(QiyuManagerTest, TheLoginInviteRecordCarriesTheOwnCodeAndAnInvitersCodeIsAcceptedOnce) {
    player.settle();
    const auto& invite = qiyu().GetInviteCodeData();
    EXPECT_EQ(invite.myCode, player.game().get<model::MainPlayer>().getPlayerId());
    EXPECT_FALSE(invite.invited);
    EXPECT_TRUE(qiyu().canBeInvited());

    // The player's id doubles as the invite code, so this is a try at inviting oneself. It has to
    // come before the accepted code, since after that a code is refused for another reason.
    qiyu().VerifyInviteCode(invite.myCode);
    ASSERT_TRUE(player.waitFor([&] { return toastSays(player, data::errorText(13101)); }, "the own code", kNet));
    qiyu().VerifyInviteCode(880002);
    ASSERT_TRUE(player.waitFor([&] { return qiyu().GetInviteCodeData().invited; }, "the acceptance", kNet));
    EXPECT_FALSE(qiyu().canBeInvited());
    // A code other than the accepted one, so the refusal is about already having an inviter and
    // not about repeating the same code.
    qiyu().VerifyInviteCode(880003);
    EXPECT_TRUE(player.waitFor([&] { return toastSays(player, data::errorText(13103)); }, "a second one", kNet));
}

TEST_F(QiyuManagerTest, SharesGoOutAtOnceWithoutThePublishersSdkTheLevelUpsAsItsOwnKind) {
    // The kind given here has to last through both popups until a channel is tapped, where it
    // decides which request goes out.
    qiyu().goShare(QiyuManager::kLevelUpShare);
    ASSERT_TRUE(player.waitFor("JiayuanInviteSendLayer"));
    player.settle();
    auto* send = dynamic_cast<encounters::JiayuanInviteSendLayer*>(player.top());
    ASSERT_TRUE(send);
    ASSERT_TRUE(player.tap("btn_fenxiang"));
    ASSERT_TRUE(player.waitFor("JiayuanShareLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_kj"));
    EXPECT_TRUE(toastSays(player, data::text("Jiayuan_qq_not_enable")));
    ASSERT_TRUE(player.tap("btn_wx"));
    ASSERT_TRUE(player.waitFor([&] { return sent("HOME_LEVEL_SHARE_REQUEST") == 1; }, "the level-up's share", kNet));
    // Checked after the level-up's request has been seen, so a zero here means the tap chose the
    // other kind, not that nothing was sent yet.
    EXPECT_EQ(sent("HOME_SHARE_REQUEST"), 0);
    EXPECT_EQ(player.topName(), "JiayuanShareLayer") << "the channels stay open";

    player.game().get<AlertManager>().closeAll();
    // Without an argument the share is the plain invitation. A level-up kind left over from the
    // first half would send the wrong request and the wait below would fail.
    qiyu().goShare();
    ASSERT_TRUE(player.waitFor("JiayuanInviteSendLayer"));
    qiyu().share(1);
    EXPECT_TRUE(player.waitFor([&] { return sent("HOME_SHARE_REQUEST") == 1; }, "the invitation's share", kNet));
}

TEST_F(QiyuManagerTest, TheLoginCodePopupKeepsWhatIsTypedAndNothingForAnEmptyField) {
    qiyu().openLoginAcceptLayer();
    ASSERT_TRUE(player.waitFor("JiayuanLoginCodeLayer"));
    player.settle();
    EXPECT_FALSE(player.find("btn_woyao")->isVisible()) << "the homestead's own half is hidden";
    EXPECT_TRUE(player.find("txt_shurukuang2")->isVisible());
    ASSERT_TRUE(player.tap("btn_queding"));
    player.settle();
    EXPECT_NE(player.topName(), "JiayuanLoginCodeLayer");
    EXPECT_FALSE(qiyu().getLoginAcceptCode().has_value()) << "an empty field keeps nothing";

    qiyu().openLoginAcceptLayer();
    ASSERT_TRUE(player.waitFor("JiayuanLoginCodeLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("txt_shurukuang2"));
    // The leading zero is deliberate: inviteCodeOf refuses such a text, so keeping it shows that
    // the popup does not check the code, and that it is kept as text, not as a number.
    player.type("0123");
    ASSERT_TRUE(player.tap("btn_queding"));
    player.settle();
    EXPECT_EQ(qiyu().getLoginAcceptCode(), "0123") << "kept as typed; the registration tests it";
}

// A kept text wins over the clipboard even when it is no code: "abc" gives no placeholder, though
// the clipboard holds 880001.
TEST(JiayuanLoginCodeLayer, ThePlaceholderIsAKeptOrPastedCodeAndTheClipboardIsReadOnlyWithoutAKeptOne) {
    using encounters::JiayuanLoginCodeLayer;
    using S = std::optional<std::string>;
    struct Case {
        S kept, clipboard, placeholder;
        bool read;
    };
    // The prompt is for having no text at all. A text without a usable code gives an empty
    // placeholder instead, as "#abc# #880001#" does, because its first span is no number.
    const S prompt = data::text("InFriendAccLayer_input_invite_code");
    for (const Case& c :
         {Case{std::nullopt, "一起来玩 #880001# 不见不散", "880001", true},
          Case{std::nullopt, "#abc# #880001#", std::nullopt, true}, Case{std::nullopt, "0", std::nullopt, true},
          Case{std::nullopt, "-42", "-42", true}, Case{std::nullopt, std::nullopt, prompt, true},
          Case{"12345", "880001", "12345", false}, Case{"abc", "880001", std::nullopt, false}}) {
        bool read = false;
        // The clipboard is passed as a function so that it is read on demand; the flag records
        // whether that happened.
        const auto shown = JiayuanLoginCodeLayer::placeholderFor(c.kept, [&] {
            read = true;
            return c.clipboard;
        });
        EXPECT_EQ(shown, c.placeholder) << c.kept.value_or("-") << " / " << c.clipboard.value_or("-");
        EXPECT_EQ(read, c.read) << c.kept.value_or("-");
    }
}

TEST(InviteText, InsertedNamesAreEscapedInTheMarkupAndKeptAsTheyAreOnTheClipboard) {
    // The pieces hold the names as given, and escaping is left to inviteMarkup. Escaping them here
    // would put "&lt;" into the text copied to the clipboard.
    const auto pieces = encounters::homesteadInvitation("[<一区>]", "<b>A&B", "42");
    const std::string markup = encounters::inviteMarkup(pieces);
    EXPECT_NE(markup.find("&lt;b&gt;A&amp;B"), std::string::npos);
    EXPECT_NE(markup.find("[&lt;一区&gt;]"), std::string::npos);
    EXPECT_EQ(markup.find("<b>A&B"), std::string::npos);
    EXPECT_NE(encounters::plainText(pieces).find("[<一区>]" + data::text("Jiayuan_share_desc2") + "<b>A&B"),
              std::string::npos);
    const std::string plain = encounters::inviteMarkup(encounters::plainInvitation("[A&B]", "42"));
    EXPECT_NE(plain.find("[A&amp;B]"), std::string::npos);
}

TEST(InviteCode, AWholeTextIsACodeOnlyAsASignedNumberWithoutALeadingZero) {
    struct Case {
        std::string_view text;
        std::optional<std::int64_t> code;
    };
    // 123456789012 needs more than 32 bits. The twenty nines exceed 64 bits and give no code
    // rather than a wrapped or clamped one. Spaces are not trimmed, and a lone minus has no
    // digits.
    for (const Case& c :
         {Case{"880001", 880001}, Case{"-5", -5}, Case{"123456789012", 123456789012}, Case{"0", std::nullopt},
          Case{"0123", std::nullopt}, Case{" 12", std::nullopt}, Case{"12a", std::nullopt}, Case{"-", std::nullopt},
          Case{"", std::nullopt}, Case{"99999999999999999999", std::nullopt}})
        EXPECT_EQ(encounters::inviteCodeOf(c.text), c.code) << c.text;
    EXPECT_EQ(encounters::inviteCodeInHashes("来玩吧#880001#，不见不散"), 880001);
    // The first span is "ab"; the 12 between the second and third hash would be a valid code but
    // is not looked at.
    EXPECT_EQ(encounters::inviteCodeInHashes("#ab#12#"), std::nullopt) << "only the first span is tried";
    // Without a closing hash there is no span, so the number is not taken.
    EXPECT_EQ(encounters::inviteCodeInHashes("#12"), std::nullopt);
}

}  // namespace
}  // namespace nf::test::qiyu_manager_test
