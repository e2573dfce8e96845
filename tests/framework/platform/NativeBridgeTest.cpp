/*
 * Checks how a static call with loosely typed arguments becomes a call on the phone's host, and
 * how its failures come back. On Android the bridge derives a JNI signature from the argument
 * list, on iOS it passes a named table, and on the desktop it calls nothing. A scripted host
 * records what arrives and supplies the answers. The device controls are tested last as users of
 * that same path, by the calls they leave on the host.
 */
#include <gtest/gtest.h>

#include "framework/platform/QKNativeBridge.h"
#include "support/LogCapture.h"
#include "support/ScriptedHost.h"

namespace nf::test {
namespace {

// The host is declared before the bridge because the bridge's constructor takes it, and members
// are built in the order of their declaration.
struct Phone {
    explicit Phone(TargetPlatform platform) : bridge(platform, host) {}
    std::shared_ptr<ScriptedHost> host = std::make_shared<ScriptedHost>();
    QKNativeBridge bridge;
};

TEST(NativeBridge, AndroidBuildsTheSignatureFromTheArgumentsUpToTheFirstMissingOne) {
    // The field signature is what the caller passes, if anything, and sent is what the host should
    // receive.
    struct Case {
        BridgeArgs args;
        std::optional<std::string> signature;
        std::string sent;
        std::size_t listSize;
    };
    // Having no arguments is not the same as an empty list: the first asks for a String, the
    // second for nothing. A number becomes F, a flag Z, a callback I, and a table travels as a
    // String. In the list 2.0, missing, true the letters stop after F, though all three entries
    // are still handed over.
    const Case cases[] = {
        {{}, "()Ljava/lang/String;", "()Ljava/lang/String;", 0},
        {BridgeList{}, std::nullopt, "()V", 0},
        {BridgeList{std::string("a"), 3.0, true}, std::nullopt, "(Ljava/lang/String;FZ)V", 3},
        {BridgeList{2.0, std::monostate{}, true}, std::nullopt, "(F)V", 3},
        {BridgeList{BridgeTable{{"k", "v"}}, BridgeCallback{}}, std::nullopt, "(Ljava/lang/String;I)V", 2},
        {BridgeNamed{{"x", 1.0}}, std::nullopt, "()V", 0},  // not a list: an empty one
        {BridgeList{1.0}, "(IIII)V", "(IIII)V", 1},         // a given signature stands as it is
    };
    for (const auto& c : cases) {
        // A fresh phone for each case keeps the count of recorded calls at one.
        Phone phone(TargetPlatform::Android);
        phone.host->answerText("m", "yes");
        const auto result = phone.bridge.callStaticMethod("a/B", "m", c.args, c.signature);
        ASSERT_TRUE(result.has_value()) << c.sent;
        // The host's answer comes back even where the signature ends in V, so the signature does
        // not filter the result.
        EXPECT_EQ(bridgeText(result), "yes");
        ASSERT_EQ(phone.host->calls.size(), 1u);
        EXPECT_EQ(phone.host->calls[0].signature, c.sent);
        EXPECT_EQ(phone.host->calls[0].list.size(), c.listSize);
    }
}

TEST(NativeBridge, IosFailuresLogTheCodeTextAndTheArgumentNamesButNeverTheirValues) {
    Phone phone(TargetPlatform::Ios);
    phone.host->fail("initSDK", -6);
    LogCapture log;
    const auto result =
        phone.bridge.callStaticMethod("SDK", "initSDK", BridgeNamed{{"AppSecrect", std::string("s3cr3t")}});
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    // A failed call still returns a result, and its value holds the error code as a number.
    EXPECT_EQ(std::get<double>(result->value), -6);
    ASSERT_FALSE(log.lines().empty());
    const std::string& line = log.lines().back();
    // Code -6 has no text of its own, so it is logged like any unlisted code, the same as -9 in
    // the table below.
    EXPECT_TRUE(line.ends_with("UNKNOWN")) << line;
    // The argument's name helps to find the failing call, while its value may be a secret and must
    // stay out of the log.
    EXPECT_NE(line.find("AppSecrect"), std::string::npos);
    EXPECT_EQ(line.find("s3cr3t"), std::string::npos);

    for (auto [code, text] : {std::pair{-1, "INVALID PARAMETERS"},
                              {-2, "CLASS NOT FOUND"},
                              {-3, "QKTHOD NOT FOUND"},
                              {-4, "EXCEPTION OCCURRED"},
                              {-5, "INVALID QKTHOD SIGNATURE"},
                              {-7, "PLATFORM NOT SUPPORT"},
                              {-9, "UNKNOWN"}})
        EXPECT_STREQ(QKNativeBridge::errorText(code), text);
}

TEST(NativeBridge, WithoutTheEngineBridgeAPhoneFailsAndTheDesktopCallsNothing) {
    QKNativeBridge ios(TargetPlatform::Ios);
    LogCapture log;
    const auto failed = ios.callStaticMethod("AppController", "x");
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->ok);
    // On iOS a missing host yields a failed result with its code, so callers can tell it from an
    // absent one.
    EXPECT_EQ(std::get<double>(failed->value), QKNativeBridge::kPlatformNotSupported);
    EXPECT_TRUE(log.lines().back().ends_with("PLATFORM NOT SUPPORT"));

    // Android gives no result at all in the same situation, so callers have to test for presence
    // before they look at ok.
    EXPECT_FALSE(QKNativeBridge(TargetPlatform::Android).callStaticMethod("a/B", "m").has_value());

    auto host = std::make_shared<ScriptedHost>();
    // A host is attached here on purpose: the platform alone keeps the desktop from calling it.
    QKNativeBridge desktop(TargetPlatform::Other, host);
    EXPECT_FALSE(desktop.callStaticMethod("a/B", "m").has_value());
    desktop.setScreenOrientation(SCREEN_ORIENTATION_PORTRAIT);
    desktop.disableDeviceSleep(true);
    EXPECT_TRUE(host->calls.empty());
}

TEST(NativeBridge, DeviceControlsReachTheHostActivityOrTheControllers) {
    Phone android(TargetPlatform::Android);
    android.bridge.setScreenOrientation(SCREEN_ORIENTATION_PORTRAIT);
    android.bridge.disableDeviceSleep(true);
    // Setting the orientation takes two calls, as automatic rotation is switched off first;
    // otherwise the device could turn the screen away from the chosen position. The sleep control
    // adds the third.
    ASSERT_EQ(android.host->calls.size(), 3u);
    EXPECT_EQ(android.host->methods(),
              (std::vector<std::string>{"enableScreenAutoRotate", "setScreenOrientation", "disableDeviceSleep"}));
    EXPECT_EQ(android.host->calls[0].signature, "(Z)V");
    EXPECT_EQ(std::get<bool>(android.host->calls[0].list.at(0)), false);
    EXPECT_EQ(android.host->calls[1].signature, "(F)V");
    // Portrait is sent as 1, and landscape as 0 in the iOS part below.
    EXPECT_EQ(std::get<double>(android.host->calls[1].list.at(0)), 1);
    EXPECT_EQ(android.host->calls[2].signature, "(Z)V");

    Phone ios(TargetPlatform::Ios);
    ios.bridge.setScreenOrientation(SCREEN_ORIENTATION_LANDSCAPE);
    ios.bridge.disableDeviceSleep(false);
    ASSERT_EQ(ios.host->calls.size(), 3u);
    // Orientation goes to the root view controller, while the sleep setting further down goes to
    // the application's controller.
    EXPECT_EQ(ios.host->calls[0].className, HostClass::kIosRootViewController);
    EXPECT_EQ(std::get<bool>(ios.host->calls[0].named->at("bautoRotate")), false);
    EXPECT_EQ(std::get<double>(ios.host->calls[1].named->at("norientation")), 0);
    EXPECT_EQ(ios.host->calls[2].className, HostClass::kIosAppController);
    // The flag is passed on as given: false means that sleep is not disabled.
    EXPECT_EQ(std::get<bool>(ios.host->calls[2].named->at("notSleep")), false);
}

}  // namespace
}  // namespace nf::test
