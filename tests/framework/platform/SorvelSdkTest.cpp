/*
 * Runs SorvelSdkAndroid on both phone platforms against a scripted host, with a timer function
 * that stores its callbacks so that no test has to wait. Host events enter through
 * SorvelSDKCallBack as a code in text form and lead to the login, logout or pay callback; a login
 * success also schedules the handing of the account to the QKPluginsWin32 stub. Calls towards the
 * host are checked by name and arguments, which are a list on Android and named values on iOS.
 */
#include <gtest/gtest.h>

#include "framework/platform/QKPlugins.h"
#include "framework/platform/SorvelSdk.h"
#include "support/ScriptedHost.h"

namespace nf::test {
namespace {

struct Publisher {
    explicit Publisher(TargetPlatform platform)
        : bridge(platform, host),
          stub("http://res/", "Gate Open?"),
          sdk(bridge, stub, [this](double ms, std::function<void()> fn) {
              delays.push_back(ms);
              timers.push_back(std::move(fn));
          }) {
        sdk.loginCallback = [this](int code, const std::string& text) { logins.emplace_back(code, text); };
        host->answerText("getuserid", "u-42");
        host->answerText("getplatformId", "channel-7");
        host->answerText("gettoken", "tok-42");
        host->answerText("getSDKVersion", "3.1");
    }
    void fireTimers() {
        // Moves the list out first, so a callback that schedules again adds to the emptied list
        // and waits for the next call, and the loop never walks a vector that is growing.
        auto due = std::move(timers);
        timers.clear();
        for (auto& fn : due) fn();
    }
    std::shared_ptr<ScriptedHost> host = std::make_shared<ScriptedHost>();
    QKNativeBridge bridge;
    QKPluginsWin32 stub;
    SorvelSdkAndroid sdk;
    std::vector<double> delays;
    std::vector<std::function<void()>> timers;
    std::vector<std::pair<int, std::string>> logins;
};

TEST(SorvelSdk, TwoLoginSuccessesInHalfASecondHandTheAccountOverOnce) {
    for (auto platform : {TargetPlatform::Android, TargetPlatform::Ios}) {
        Publisher p(platform);
        p.sdk.SorvelSDKCallBack("1", "");
        p.sdk.SorvelSDKCallBack("1", "");
        // Both successes reach loginCallback at once, but the second finds a hand-over already
        // pending and adds no timer.
        ASSERT_EQ(p.timers.size(), 1u);
        EXPECT_EQ(p.delays.at(0), SorvelSdkAndroid::kLoginDataDelayMs);
        EXPECT_EQ(p.logins, (std::vector<std::pair<int, std::string>>{{1, "登录成功"}, {1, "登录成功"}}));
        p.fireTimers();
        // The account reaches the login plugin on both phones.
        EXPECT_EQ(p.stub.getUserID(), "u-42");
        EXPECT_EQ(p.stub.getCheckServerToken(), "tok-42");
        EXPECT_EQ(p.stub.getSdkName(), "channel-7");
        EXPECT_EQ(p.stub.getSdkVersion(), "3.1");
        // A failure is reported to loginCallback but schedules no hand-over.
        p.sdk.SorvelSDKCallBack("2", "");
        EXPECT_EQ(p.logins.back(), (std::pair<int, std::string>{2, "登录失败"}));
        EXPECT_TRUE(p.timers.empty());
    }
}

TEST(SorvelSdk, OnlyTheFirstLoginReachesTheHost) {
    Publisher p(TargetPlatform::Android);
    p.sdk.login();
    p.sdk.login();
    EXPECT_EQ(p.host->methods(), std::vector<std::string>{"login"});
    EXPECT_EQ(p.host->calls[0].signature, "()V");
}

TEST(SorvelSdk, AndroidPaysAMonthCardUnderItsOwnNameAndAlwaysAsFixedMoney) {
    Publisher p(TargetPlatform::Android);
    SorvelSdkAndroid::Payment payment;
    payment.price = 30, payment.unitName = "元宝", payment.productId = "B-9", payment.serverId = 2;
    payment.extendInfo = "B-9", payment.month = 1, payment.fixedMoney = false;
    p.sdk.pay(payment);
    const auto* pay = p.host->last("pay");
    ASSERT_NE(pay, nullptr);
    // In JNI notation this is four ints, then four strings, returning void, so the list below must
    // hold eight arguments in that order.
    EXPECT_EQ(pay->signature, "(IIIILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    ASSERT_EQ(pay->list.size(), 8u);
    // The flag goes out as 1 although the payment says false, and with month at 1 the unit name 元宝
    // gives way to 月卡. The server number 2 travels as text.
    EXPECT_EQ(std::get<double>(pay->list[3]), 1);
    EXPECT_EQ(std::get<std::string>(pay->list[4]), "月卡");
    EXPECT_EQ(std::get<std::string>(pay->list[6]), "2");
}

TEST(SorvelSdk, SharingIsIosOnlyAndCallbacksFollowTheirCodes) {
    Publisher android(TargetPlatform::Android);
    EXPECT_FALSE(android.sdk.shareGameInfo(SorvelSdkAndroid::Share_WeiXin, "来玩"));
    EXPECT_TRUE(android.host->calls.empty());

    Publisher ios(TargetPlatform::Ios);
    ios.host->answer("shareGameInfo", {true, std::string()});
    EXPECT_TRUE(ios.sdk.shareGameInfo(SorvelSdkAndroid::Share_QQ, "来玩"));
    EXPECT_TRUE(ios.host->last("shareGameInfo")->named->contains("shareText"));

    int logouts = 0;
    std::vector<int> pays, shares;
    ios.sdk.logoutCallback = [&] { ++logouts; };
    ios.sdk.payCallback = [&](int code) { pays.push_back(code); };
    // Codes 5 and 6 reach payCallback as numbers, and two of the others count as logouts. With no
    // share callback set, the run must still get through the whole list.
    for (const char* code : {"3", "4", "5", "6", "7", "9"}) ios.sdk.SorvelSDKCallBack(code, "");
    EXPECT_EQ(logouts, 2);
    EXPECT_EQ(pays, (std::vector<int>{5, 6}));
    EXPECT_TRUE(shares.empty());  // no share callback: skipped
}

TEST(SorvelSdk, EnterGameCarriesTheKeptServerAndStartGameAnswersTheHost) {
    Publisher p(TargetPlatform::Ios);
    // The server is kept from this call, so it has to come before enterGame, which takes no server
    // itself. The number 3 and the new-role flag are sent as the texts "3" and "1".
    p.sdk.setServerInfo(3, "落霞");
    p.sdk.enterGame(10001, "沈无涯", 24, true);
    const auto* enter = p.host->last("enterGame");
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(std::get<std::string>(enter->named->at("serverid")), "3");
    EXPECT_EQ(std::get<std::string>(enter->named->at("isNewRole")), "1");
    // Checked before startGame is scripted: a failed host call gives no value at all, which a
    // caller can tell apart from a host that answers false.
    EXPECT_EQ(p.sdk.startGame(), std::nullopt);  // the host failed
    p.host->answer("startGame", {true, true});
    EXPECT_EQ(p.sdk.startGame(), true);
}

}  // namespace
}  // namespace nf::test
