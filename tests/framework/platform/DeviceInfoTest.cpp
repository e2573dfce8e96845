/*
 * Runs the device queries, the web view, the push server and the login plugins against a scripted
 * host in place of a real phone. A test first sets the host's answers or failures by method name,
 * then calls the object under test, and last reads the recorded calls for their class, signature
 * and arguments. The platform given to the bridge selects the Android, iOS or desktop behaviour.
 * Desktop cases use small functions passed to the constructors instead, and some assert that the
 * host saw no call. Answers have to be set before the call that reads them.
 */
#include <gtest/gtest.h>

#include "framework/platform/QKDeviceInfo.h"
#include "framework/platform/QKPlugins.h"
#include "framework/platform/QKPushServer.h"
#include "framework/platform/QKWebView.h"
#include "host/Browser.h"
#include "support/LogCapture.h"
#include "support/ScriptedHost.h"

namespace nf::test {
namespace {

// Members are built in the order of their declaration, and here each needs the one before it: the
// bridge takes the host, and the device info takes the bridge. Moving them around would pass on
// something not yet constructed.
struct Device {
    explicit Device(TargetPlatform platform, DesktopDevice desktop = {})
        : bridge(platform, host),
          info(
              bridge,
              [] {
                  // This fixed size is where the "1280x720" of the resolution check comes from.
                  return engine::Size{1280, 720};
              },
              std::move(desktop)) {}
    std::shared_ptr<ScriptedHost> host = std::make_shared<ScriptedHost>();
    QKNativeBridge bridge;
    QKDeviceInfo info;
};

TEST(DeviceInfo, TheDesktopAnswersFromTheMachineAndGivesNothingForPhoneFacts) {
    std::string copied;
    Device desk(TargetPlatform::Other, {.totalMemory = [] { return std::optional<std::uint64_t>(1024 * 1024 + 1); },
                                        .freeMemory = [] { return std::optional<std::uint64_t>(); },
                                        .uuid = [] { return std::string("u-1"); },
                                        .clipboard = [] { return std::optional<std::string>("ABC123"); },
                                        .copy = [&](const std::string& text) { return copied = text, true; },
                                        .terminate = nullptr});
    EXPECT_EQ(desk.info.getCurAppVersion(), "1.0.0");
    // Memory is given in units of 1024 bytes, rounded up: 1024 * 1024 + 1 bytes are 1024 full
    // units and one byte more, hence 1025.
    EXPECT_EQ(desk.info.getTotalMem(), "1025");
    // A reading the machine could not supply stays absent and does not turn into "0".
    EXPECT_EQ(desk.info.getFreeMem(), std::nullopt);
    for (const auto& none : {desk.info.getSystemName(), desk.info.getMachineOnlyID(), desk.info.getSDPath(),
                             desk.info.getNetWorkType(), desk.info.getPackageName()})
        EXPECT_EQ(none, std::nullopt);
    EXPECT_EQ(desk.info.getUUID(), "u-1");
    EXPECT_EQ(desk.info.getResolution(), "1280x720");
    EXPECT_EQ(desk.info.getClipBoardText(), "ABC123");
    desk.info.copyToPasteBord("QQ 800");
    EXPECT_EQ(copied, "QQ 800");
    EXPECT_FALSE(desk.info.openUrl("https://example.org/"));
    LogCapture log;
    EXPECT_EQ(desk.info.getDeviceToken(), std::nullopt);
    EXPECT_TRUE(log.contains("android not support"));
    // None of the queries above went through the bridge, not even those that gave nothing.
    EXPECT_TRUE(desk.host->calls.empty());
}

TEST(DeviceInfo, AndroidQueriesTheHostAndKeepsOnlyUsefulAnswers) {
    Device phone(TargetPlatform::Android);
    phone.host->answerText("getSystemName", "Android");
    phone.host->answerText("getSDPath", "/");
    phone.host->answerText("getPackageName", "org.ninefold");
    EXPECT_EQ(phone.info.getSystemName(), "Android");
    // The signature is in JNI form: no arguments, and a String as the result.
    EXPECT_EQ(phone.host->last("getSystemName")->signature, "()Ljava/lang/String;");
    EXPECT_EQ(phone.info.getSDPath(), std::nullopt);  // a root of one character is none
    EXPECT_EQ(phone.info.getPackageName(), "org.ninefold");
    EXPECT_EQ(phone.info.getMachineName(), std::nullopt);  // the host failed

    // With both answers there the 2000 of the external storage is returned. Once that query fails
    // the 500 of the internal one is used, and when both fail there is no number at all.
    phone.host->answerNumber("getInternalMemLeftSize", 500);
    phone.host->answerNumber("getExternalMemLeftSize", 2000);
    EXPECT_EQ(phone.info.getMachineFreeSpace(), 2000);
    EXPECT_EQ(phone.host->last("getExternalMemLeftSize")->signature, "()I");
    EXPECT_EQ(phone.host->last("getExternalTotalMemSize"), nullptr);  // space left, never the total size
    phone.host->fail("getExternalMemLeftSize");
    EXPECT_EQ(phone.info.getMachineFreeSpace(), 500);
    phone.host->fail("getInternalMemLeftSize");
    EXPECT_EQ(phone.info.getMachineFreeSpace(), std::nullopt);

    phone.info.copyToPasteBord("code");
    // The V at the end stands for no return value, as copying reports nothing back.
    EXPECT_EQ(phone.host->last("copyToPasteBord")->signature, "(Ljava/lang/String;)V");
    // Without the publisher's SDK nothing opens a page on Android.
    EXPECT_FALSE(phone.info.openUrl("https://example.org/"));
    EXPECT_FALSE(phone.info.openSorvelWebUrl("https://example.org/"));
    // Both refusals came before the bridge, so the host never saw an openUrl call.
    EXPECT_EQ(phone.host->last("openUrl"), nullptr);
}

TEST(DeviceInfo, IosNamesItsArgumentsAndAsksThePublisherClassForVersionAndNetwork) {
    Device phone(TargetPlatform::Ios);
    phone.host->answerText("getNetWorkType", "WIFI");
    phone.host->answer("openUrl", {true, true});
    EXPECT_EQ(phone.info.getNetWorkType(), "WIFI");
    // The network type is asked of the publisher's class, so the class name is checked along with
    // the answer.
    EXPECT_EQ(phone.host->last("getNetWorkType")->className, QKDeviceInfo::kIosPublisherClass);
    EXPECT_TRUE(phone.info.openUrl("https://example.org/"));
    // On iOS the arguments travel as a table of names, so the host finds them by key; on Android
    // they are told apart by position.
    EXPECT_EQ(std::get<std::string>(phone.host->last("openUrl")->named->at("url")), "https://example.org/");
    phone.info.copyToPasteBord("x");
    EXPECT_TRUE(phone.host->last("copyToPasteBord")->named->contains("szContent"));
    LogCapture log;
    // A query that iOS lacks returns nothing and leaves a log line, so the caller needs no
    // platform check of its own.
    EXPECT_EQ(phone.info.getSDPath(), std::nullopt);
    EXPECT_TRUE(log.contains("ios not support"));
}

TEST(WebView, PlacesTheDesignRectangleOnTheDeviceAndClosesOnlyWhatIsShown) {
    const WebViewGeometry geometry{{1136, 640}, {2272, 1280}, 2, 2};
    // The device is twice the design size in both directions, so 145, 135, 660 and 350 become 290,
    // 270, 1320 and 700. The vertical origin is only scaled: measured from the other edge it would
    // be (640 - 135 - 350) * 2 = 310.
    const engine::Rect at = QKWebView::hostRect(geometry, {{145, 135}, {660, 350}});
    EXPECT_FLOAT_EQ(at.origin.x, 290);
    EXPECT_FLOAT_EQ(at.origin.y, 270);
    EXPECT_FLOAT_EQ(at.size.width, 1320);
    EXPECT_FLOAT_EQ(at.size.height, 700);

    auto host = std::make_shared<ScriptedHost>();
    QKNativeBridge bridge(TargetPlatform::Android, host);
    QKWebView view(bridge, [&] { return geometry; });
    // Closing depends on the shown state and sends nothing when no view is up, whereas
    // removeWebView below calls the host regardless.
    EXPECT_FALSE(view.close());
    EXPECT_TRUE(host->calls.empty());
    view.removeWebView();  // still reaches the host
    EXPECT_EQ(host->methods(), std::vector<std::string>{"removeWebView"});
    view.showWebView("https://example.org/a", 145, 135, 660, 350);
    EXPECT_TRUE(view.isShow);
    const auto* shown = host->last("displayWebView");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->signature, "(IIII)V");
    // Entry 2 is the width after scaling, 660 * 2. Numbers are carried as doubles even where the
    // signature declares them as integers.
    EXPECT_EQ(std::get<double>(shown->list.at(2)), 1320);
    // The address is not part of the display call; it follows in a call of its own once the view
    // is placed.
    EXPECT_EQ(host->methods().back(), "updateURL");
    EXPECT_TRUE(view.close());
    EXPECT_FALSE(view.isShow);
}

TEST(WebView, TheDesktopHandsTheAddressToTheBrowser) {
    QKNativeBridge bridge(TargetPlatform::Other);
    std::vector<std::string> opened;
    // The desktop path works without a geometry function, because the browser is given the address
    // and no rectangle.
    QKWebView view(bridge, nullptr, [&](const std::string& url) { return opened.push_back(url), true; });
    view.showWebView("https://example.org/notice", 0, 0, 100, 100);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/notice"});
    // Handing the address to the browser counts as shown, so the first close succeeds.
    EXPECT_TRUE(view.close());
}

TEST(WebView, OnlyWebAddressesReachTheBrowser) {
    // The scheme is matched without regard to case.
    for (const char* good : {"http://example.org/", "https://example.org/a?b=c&d=e", "HTTPS://EXAMPLE.ORG"})
        EXPECT_TRUE(host::isWebAddress(good)) << good;
    // The address must begin with http or https, name a host and hold no blank or line break. Text
    // that merely contains a web address further on does not pass.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "http://", "https://a b", "http://a\nb",
                            "--new-window http://a", "ftp://example.org/", ""})
        EXPECT_FALSE(host::isWebAddress(bad)) << bad;
    // The opener applies the same rule itself, so a caller that skipped the check is still
    // refused.
    EXPECT_FALSE(host::openInBrowser("file:///etc/passwd"));
}

TEST(PushServer, EveryOperationDoesNothingAndTheVersionIsOne) {
    QKPushServer push;
    push.setDebugMode(true);
    push.setAccount("10001");
    push.setTags("a,b,win32");
    push.setLocalTimer(1798848000, "体力已满", "1");
    push.cancelAllLocalTimer();
    EXPECT_EQ(push.getSDKVersion(), 1);
    EXPECT_EQ(push.deviceToken(), std::nullopt);
}

// Wires the plugin to the scripted host and counts its two notifications. The account is read
// inside the switch handler, since reading it after the callback returned could not show whether
// it was already renewed when the handler ran.
struct QuickPlugin {
    QuickPlugin() : bridge(TargetPlatform::Android, host), plugin("http://res/", bridge) {
        plugin.onLoggedOut = [this] { ++loggedOut; };
        plugin.onAccountSwitched = [this] {
            ++switched;
            accountAtSwitch = plugin.getUserID();
        };
    }
    std::shared_ptr<ScriptedHost> host = std::make_shared<ScriptedHost>();
    QKNativeBridge bridge;
    QKPluginsQuick plugin;
    int loggedOut = 0, switched = 0;
    std::optional<std::string> accountAtSwitch;
};

TEST(QuickPlugin, LogsInThroughTheHostAndReadsTheAccountBack) {
    QuickPlugin q;
    EXPECT_TRUE(q.plugin.isPluginExist());
    EXPECT_FALSE(q.plugin.isLogined());
    // Before a login the account and the token are absent, which is different from being empty.
    EXPECT_EQ(q.plugin.getUserID(), std::nullopt);
    EXPECT_EQ(q.plugin.getCheckServerToken(), std::nullopt);
    EXPECT_EQ(q.plugin.getSdkName(), "quick");
    EXPECT_EQ(q.plugin.getSdkVersion(), "quick");
    EXPECT_EQ(q.plugin.serverList_url, "http://res/nqo/list.txt");
    EXPECT_EQ(q.plugin.filePath, "http://res/nqo/source/");

    int logins = 0;
    // Login only starts the process and keeps the function; the result arrives later through
    // SorvelSDKCallBack.
    q.plugin.Login([&] { ++logins; });
    EXPECT_EQ(q.host->last("SDKLogin")->signature, "()V");
    // The account and the token are fetched from the host while the callback "0" is handled, so
    // the answers must be in place before it.
    q.host->answerText("getAcc", "acc-7");
    q.host->answerText("getToken", "tok-7");
    q.plugin.SorvelSDKCallBack("0");
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(q.plugin.isLogined());
    EXPECT_EQ(q.plugin.getUserID(), "acc-7");
    EXPECT_EQ(q.plugin.getCheckServerToken(), "tok-7");

    q.host->answerText("getAcc", "acc-8");
    // Code "2" reports a change of account.
    q.plugin.SorvelSDKCallBack("2");  // the new account is read before the scene changes
    EXPECT_EQ(q.switched, 1);
    EXPECT_EQ(q.accountAtSwitch, "acc-8");

    // Codes the plugin does not know are ignored: the sum stays at the 1 from the switch above.
    q.plugin.SorvelSDKCallBack("5");
    q.plugin.SorvelSDKCallBack("x");
    EXPECT_EQ(q.loggedOut + q.switched, 1);

    // Code "1" is a logout and clears the token together with the account.
    q.plugin.SorvelSDKCallBack("1");
    EXPECT_FALSE(q.plugin.isLogined());
    EXPECT_EQ(q.plugin.getCheckServerToken(), std::nullopt);
    q.plugin.SorvelSDKCallBack("1");  // logged out already: the road still returns to the update screen
    EXPECT_EQ(q.loggedOut, 2);

    // Setting an account by hand is enough to count as logged in, without any callback from the
    // host.
    q.plugin.setUserID("typed");
    EXPECT_TRUE(q.plugin.isLogined());
}

TEST(QuickPlugin, AFailedReadOfTheAccountLeavesThePlayerLoggedOut) {
    QuickPlugin q;
    int logins = 0;
    q.plugin.Login([&] { ++logins; });
    q.host->answerText("getAcc", "acc-7");
    // The account can be read but the token cannot. A login needs both, so the account already
    // fetched must not remain, and the waiting login function is not called.
    q.host->fail("getToken");
    q.plugin.SorvelSDKCallBack("0");
    EXPECT_FALSE(q.plugin.isLogined());
    EXPECT_EQ(q.plugin.getUserID(), std::nullopt);
    EXPECT_EQ(logins, 0);
}

TEST(QuickPlugin, RoleReportsAndPurchasesGoToTheHostWithTheirSignatures) {
    QuickPlugin q;
    q.plugin.setRole({10001, "沈无涯", 24, 2, "青云", 3, 2350, true});
    const auto* role = q.host->last("SDKSetRole");
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->signature, "(ILjava/lang/String;IILjava/lang/String;IIZ)V");
    ASSERT_EQ(role->list.size(), 8u);
    EXPECT_EQ(std::get<std::string>(role->list[1]), "沈无涯");
    EXPECT_EQ(std::get<bool>(role->list[7]), true);
    q.plugin.purchase({"B-1", 4, "月卡", 25});
    // The amounts are integers here, in the order text, number, text, number.
    EXPECT_EQ(q.host->last("SDKPay")->signature, "(Ljava/lang/String;ILjava/lang/String;I)V");
    q.plugin.LoginOut();
    EXPECT_EQ(q.host->last("SDKLogout")->signature, "()V");
}

TEST(DesktopPlugin, HasNoPluginAndKeepsTheDesktopTokenUntilReplaced) {
    QKPluginsWin32 stub("http://res", "Gate Open?");
    EXPECT_FALSE(stub.isPluginExist());
    EXPECT_FALSE(stub.isLogined());
    // The desktop stub always has a token to show, yet it does not count as logged in.
    EXPECT_EQ(stub.getCheckServerToken(), "Gate Open?");
    stub.setToken("t2");
    EXPECT_EQ(stub.getCheckServerToken(), "t2");
    // The base was given without a closing slash, and the path is still joined with exactly one.
    EXPECT_EQ(stub.zipCheckPath, "http://res/nqo/");
}

}  // namespace
}  // namespace nf::test
