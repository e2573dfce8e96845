// The feedback form: the order of its refusals, what reaches the service, and a submission by taps against the
// stand-in's feedback service.
#include <gtest/gtest.h>

#include "framework/net/HttpService.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/data/Texts.h"
#include "game/features/login/LoginFanKui.h"
#include "game/features/login/SaveManager.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"

namespace nf::login {
namespace {
using Check = LoginFanKui::SubmitCheck;
/// Seconds after which a toast has gone.
constexpr double kToastGone = 3;

// The first case lacks every field and still gets NoTime, so the count is judged before the
// fields. The second shows the edge of the limit: a count of 2 passes where 3 is refused. Each
// later case spoils a single field, so its answer can only come from that one.
TEST(FeedbackForm, RefusesInItsOrderFromTheLimitToTheRole) {
    struct Case {
        int count;
        const char* text;
        std::optional<int> type;
        bool server;
        const char* role;
        Check expected;
    };
    for (const Case c : {Case{3, "", std::nullopt, false, "", Check::NoTime},
                         {2, "x", 1, true, "甲", Check::Ok},
                         {0, "", 1, true, "甲", Check::NoText},
                         {0, "x", std::nullopt, true, "甲", Check::NoType},
                         {0, "x", 2, false, "甲", Check::NoServer},
                         {0, "x", 2, true, "", Check::NoRole}})
        EXPECT_EQ(LoginFanKui::checkSubmit(c.count, c.text, c.type, c.server, c.role), c.expected) << c.count;
}

TEST(FeedbackForm, EveryValueIsPercentEncodedAndOnlyTheTextOneIsSuccess) {
    // The id and the text carry the form's own separators: a raw & in "u&1" would end userId
    // early, so it must arrive as %26. A blank becomes %20 rather than a plus sign, Chinese goes
    // out as its UTF-8 bytes, and an absent value is sent as the word NULL.
    const std::string body = LoginFanKui::feedbackBody("u&1", 2, 3, "a=b&c 充值", std::nullopt, 1798848000);
    EXPECT_EQ(body,
              "userId=u%261&serverId=2&type=3&content=a%3Db%26c%20%E5%85%85%E5%80%BC&phoneType=NULL"
              "&loginIp=NULL&createTime=1798848000");
    EXPECT_TRUE(LoginFanKui::accepted(R"({"statusCode":"1"})"));
    EXPECT_FALSE(LoginFanKui::accepted(R"({"statusCode":1})"));
    // An error page that is no JSON counts as a refusal.
    EXPECT_FALSE(LoginFanKui::accepted("<html>502</html>"));
}

TEST(FeedbackForm, TheServicesCountsAreWholeNumbersOrNothing) {
    // 3000000000 is whole but above 2147483647, the largest 32-bit int, so it ends as 0 just like
    // 1e300, while the good count beside it is kept.
    const auto counts = LoginFanKui::questionCounts(R"({"count": 1, "allCount": 1e300, "handleCount": 3000000000})");
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->count, 1);
    EXPECT_EQ(counts->all, 0);  // no count: a number that is no int goes nowhere near one
    EXPECT_EQ(counts->handled, 0);
    // Without "count" there is no result at all, even though allCount is readable.
    EXPECT_FALSE(LoginFanKui::questionCounts(R"({"allCount": 4})"));
    EXPECT_EQ(LoginFanKui::playerNameOf(R"({"playerName": "无名"})"), "无名");
    EXPECT_FALSE(LoginFanKui::playerNameOf("<html>502</html>"));
}

// Gives an empty string while no toast is up, so a wait can poll it from frame to frame.
std::string toastText(test::JourneyPlayer& player) {
    auto* toast = player.scene() ? player.scene()->findDescendant("ToastMessage") : nullptr;
    auto* label = toast ? dynamic_cast<QKLabel*>(toast->findDescendant("text")) : nullptr;
    return label ? label->getText() : std::string();
}

/// The button of a drop-down's first row.
QKWidget& firstRow(test::JourneyPlayer& player, const char* list) {
    return *dynamic_cast<QKWidget*>(player.find(list)->findDescendant("btn_xian"));
}

TEST(FeedbackForm, ASubmissionWithoutARoleAsksFirstThenReachesTheService) {
    test::JourneyPlayer player;
    auto& store = player.game().get<SaveManager>();
    ServerRecord server;
    server.serverId = 1, server.address = "127.0.0.1:1", server.name = "听雪";
    // The lists are put in the store directly, so that the server drop-down has a row to pick.
    store.setDownloadedLists({server}, {{1, "一区"}});
    const Scope opener;
    LoginFanKui::open(opener);
    ASSERT_TRUE(player.waitFor("LoginFanKui", test::JourneyPlayer::kRoadBudget));
    player.settle();
    auto& form = dynamic_cast<LoginFanKui&>(*player.top());

    player.tap("btn_tj");
    EXPECT_EQ(toastText(player), data::text("Question_Tip_NULL"));
    // The refusal's toast must be gone before the later check reads the toast's text.
    player.wait(kToastGone);
    player.tap("panel_fklx.txt_shurukuang1");
    player.type("充值没到账 & 其他");
    player.tap("panel_fklx.btn_fklx");
    player.settle();
    ASSERT_TRUE(player.tap(firstRow(player, "panel_choicelx.panel_huadong")));
    ASSERT_TRUE(player.tap("panel_name.btn_fwq"));
    player.settle();
    ASSERT_TRUE(player.tap(firstRow(player, "panel_choicefwq.panel_huadong")));
    // Picking the server asks the service for the role's name; the form is read only once no
    // request is pending.
    ASSERT_TRUE(player.waitFor([&] { return player.game().get<net::HttpService>().pending() == 0; }, "the role name"));
    EXPECT_EQ(form.roleName(), "");  // no hero on that server
    // With the role still empty this tap brings up a question instead of the answer, and btn_ok
    // there lets the submission go on.
    player.tap("btn_tj");
    ASSERT_TRUE(player.waitFor("OperateSure"));
    player.settle();
    player.tap("btn_ok");
    ASSERT_TRUE(player.waitFor([&] { return toastText(player) == data::text("Question_Success"); }, "the answer",
                               test::JourneyPlayer::kRoadBudget));
}

}  // namespace
}  // namespace nf::login
