// The per-platform SDK layers against scripted hosts: the Android member over a plugin manager that the test drives,
// the iOS member over the scripted host's SDK class; both run their login road against answers the test gives.
#include <gtest/gtest.h>

#include <deque>

#include "framework/platform/QKSdkAndroid.h"
#include "framework/platform/QKSdkIos.h"
#include "host/Http.h"
#include "support/LogCapture.h"
#include "support/ScriptedHost.h"

namespace nf::test::sdk_layer_test {
namespace {

/// The requests a layer posted, each answered when the test says.
struct Posts {
    struct Request {
        std::string url;
        Value body;
        std::function<void(int, const std::string&)> done;
    };
    // The returned function keeps a pointer to this object, so a Posts must stay in place and
    // outlive the layer that uses it. Both rigs declare posts before sdk, which destroys it after.
    // A body that does not parse is kept as a default Value, so a bad request shows up as a failed
    // comparison and not as a crash.
    SdkPost poster() {
        return [this](const std::string& url, const std::string& body, long, auto done) {
            requests.push_back({url, Value::parseJson(body).value_or(Value()), std::move(done)});
        };
    }
    /// Answers the oldest open request with a form-encoded JSON body.
    void answer(int status, const Value& reply) { answerRaw(status, host::percentEncode(reply.toJson())); }
    // The request leaves the queue before its callback runs, because that callback may post the
    // next step at once. After the login answer, for example, requests holds just the server-list
    // post and a test can read it as requests[0]. On an empty queue the assertion fails the test
    // but returns from this helper alone, so the caller's remaining lines still run.
    void answerRaw(int status, const std::string& body) {
        ASSERT_FALSE(requests.empty());
        auto request = std::move(requests.front());
        requests.pop_front();
        done.push_back(request.url);
        request.done(status, body);
    }
    std::deque<Request> requests;
    // Addresses of the answered requests in answer order; its size tells how many steps of the
    // road were posted and answered.
    std::vector<std::string> done;
};

Value object(std::initializer_list<std::pair<const char*, Value>> members) {
    Value v(Value::Object{});
    for (const auto& [key, value] : members) v.set(key, value);
    return v;
}

// --- Android --------------------------------------------------------------------------------------------------------

struct FakeUser final : SdkUserPlugin {
    void configDeveloperInfo(const std::map<std::string, std::string>&) override {}
    void setActionListener(std::function<void(int, const std::string&)> l) override { listener = std::move(l); }
    void login() override { calls.push_back("login"); }
    void logout() override { calls.push_back("logout"); }
    void switchAccount() override { calls.push_back("switchAccount"); }
    void enterPlatform() override { calls.push_back("enterPlatform"); }
    // Stays false even after a successful login answer, so a test cannot rely on the plugin to
    // remember the login.
    bool isLogined() const override { return false; }
    void setDebugMode(bool) override { calls.push_back("debug"); }
    // Version queries and events both arrive here as JSON and are told apart by their "action"
    // member.
    void reserve(const std::string& json) override { requests.push_back(Value::parseJson(json).value_or(Value())); }
    void createRole(const std::string&) override {}
    void release() override {}
    // Plays the platform's callback synchronously, so the layer has handled the answer when this
    // returns. The layer must have registered its listener first.
    void answer(int code, const Value& message) { listener(code, message.toJson()); }

    std::function<void(int, const std::string&)> listener;
    std::vector<std::string> calls;
    std::vector<Value> requests;
};

struct FakePay final : SdkPayPlugin {
    void configDeveloperInfo(const std::map<std::string, std::string>&) override {}
    void setResultListener(std::function<void(int, const std::string&, const std::string&)> l) override {
        listener = std::move(l);
    }
    void payForProduct(const std::string& json) override { orders.push_back(Value::parseJson(json).value_or(Value())); }
    void release() override {}
    std::function<void(int, const std::string&, const std::string&)> listener;
    std::vector<Value> orders;
};

struct FakeManager final : QKSdkManager {
    // Hands out a pointer to a member, so the manager keeps ownership and must outlive its use.
    // The name has to match sdkuser in config(); another name gives null.
    SdkUserPlugin* initUserPlugin(const std::string& name) override { return name == "user" ? &user : nullptr; }
    SdkPayPlugin* initPayPlugin(const std::string& name) override { return name == "pay" ? &pay : nullptr; }
    FakeUser user;
    FakePay pay;
};

struct AndroidRig {
    // Initialises and logs in straight away, so a test starts with one "login" in the plugin's
    // calls and a login callback waiting. The manager and posts are declared before sdk because
    // its constructor takes them.
    AndroidRig() : sdk(manager, posts.poster(), config()) {
        sdk.init(nullptr);
        sdk.login([this](const SdkRecord& r) { logins.push_back(r); });
    }
    static SDKConfig config() {
        SDKConfig c;
        c.sdkuser = "user";
        c.sdkiap = "pay";
        c.SDK_LOGIN_URL = "http://pub/login";
        c.SDK_SERVER_URL = "http://pub/servers";
        // Differs on purpose from the "channel-b" in the login answers: events are sent when the
        // platform last reported equals this value.
        c.eventChannel = "channel-a";
        return c;
    }
    FakeUser& user() { return manager->user; }

    std::shared_ptr<FakeManager> manager = std::make_shared<FakeManager>();
    Posts posts;
    QKSdkAndroid sdk;
    std::vector<SdkRecord> logins;
};
struct AndroidLayer : ::testing::Test, AndroidRig {};

TEST_F(AndroidLayer, ThePlatformLoginTheUserInformationAndTheServerListReachTheCallbackOnce) {
    EXPECT_EQ(user().calls, std::vector<std::string>{"login"});
    // The text "null" counts as a missing value: the appId then reads "0" and the token reads
    // empty, as the next two checks show.
    user().answer(QKSdkAndroid::ACTION_RET_LOGIN_SUCCEED, object({{"appId", "null"},
                                                                  {"userId", "u1"},
                                                                  {"userName", "云"},
                                                                  {"platform", "channel-b"},
                                                                  {"platformToken", "pt"},
                                                                  {"token", "null"}}));
    EXPECT_EQ(sdk.getAppID(), "0");
    EXPECT_EQ(sdk.getCheckServerToken(), "");
    ASSERT_EQ(posts.requests.size(), 1u);
    EXPECT_EQ(posts.requests[0].url, "http://pub/login");
    // The fields come from the platform's answer, with appID already in its replaced form "0" and
    // the two device fields empty.
    EXPECT_EQ(posts.requests[0].body, object({{"deviceID", ""},
                                              {"iosDeviceToken", ""},
                                              {"uin", "u1"},
                                              {"uname", "云"},
                                              {"platform", "channel-b"},
                                              {"appID", "0"},
                                              {"platformToken", "pt"}}));
    // This answer brings a new platformToken: "pt2" replaces the "pt" that was just posted, which
    // the last line of the test confirms.
    posts.answer(200,
                 object({{"result", 0}, {"token", "tk"}, {"uin", "u1"}, {"uname", "云"}, {"platformToken", "pt2"}}));
    // The size is 1 again, not 2: the login request was removed when it was answered, and its
    // callback posted the server-list request before answer returned.
    ASSERT_EQ(posts.requests.size(), 1u);
    EXPECT_EQ(posts.requests[0].url, "http://pub/servers");
    EXPECT_EQ(posts.requests[0].body, object({{"uin", "u1"}, {"platform", "channel-b"}, {"token", "tk"}}));
    posts.answer(200, object({{"result", 0}, {"msg", "ok"}, {"gameServers", "1,2"}}));
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]["result"].asNumber(), 0);
    EXPECT_EQ(logins[0]["gameServers"].asString(), "1,2");
    EXPECT_EQ(sdk.getPlatformToken(), "pt2");
}

TEST_F(AndroidLayer, EachFailingStepEndsTheRoadWithItsResultAndNoServers) {
    // One way for the login to fail. The field posted is the number of requests answered on the
    // way; as no request may be left open at the end, it is also the number the layer sent.
    struct Case {
        const char* what;
        std::function<void(AndroidRig&)> play;
        int result;
        std::size_t posted;
    };
    const std::vector<Case> cases{
        {"platform login fails",
         [](AndroidRig& t) {
             // A code other than success ends the login at once: the 3 becomes the result as it
             // is, and nothing is posted.
             t.user().answer(3, object({{"resultMsg", "no"}}));
         },
         3, 0},
        {"user information refused",
         [](AndroidRig& t) {
             t.user().answer(2, object({{"userId", "u1"}}));
             // The HTTP status is fine, so the refusal is read from the body: its result 1 goes to
             // the callback, and no server-list request follows.
             t.posts.answer(200, object({{"result", 1}, {"msg", "bad"}}));
         },
         1, 1},
        {"user information without a body",
         [](AndroidRig& t) {
             t.user().answer(2, object({{"userId", "u1"}}));
             // A 200 without a body counts as no answer, so the callback gets kNoAnswer instead of
             // a success.
             t.posts.answerRaw(200, "");
         },
         QKSdkAndroid::kNoAnswer, 1},
        {"server list never answers",
         [](AndroidRig& t) {
             // With isRequestLoginInfo set, one request is answered in all, against two on the
             // full road, and its failure already ends the login.
             t.user().answer(2, object({{"userId", "u1"}, {"isRequestLoginInfo", true}}));
             t.posts.answerRaw(0, "");
         },
         QKSdkAndroid::kNoAnswer, 1},
    };
    for (const auto& c : cases) {
        // A fresh rig for each case, apart from the fixture's own, so that the counts of logins
        // and requests start at zero.
        AndroidRig t;
        c.play(t);
        ASSERT_EQ(t.logins.size(), 1u) << c.what;
        EXPECT_EQ(t.logins[0]["result"].asNumber(), c.result) << c.what;
        EXPECT_EQ(t.logins[0]["gameServers"].asString(), "") << c.what;
        EXPECT_EQ(t.posts.done.size(), c.posted) << c.what;
        EXPECT_TRUE(t.posts.requests.empty()) << c.what;
    }
}

TEST_F(AndroidLayer, APurchaseCarriesTheAccountAndItsAnswerHoldsTheCodeBeforeTheCallback) {
    // The request this login posts is never answered. The order below can still carry the account,
    // because those fields are taken from the platform's answer and do not wait for the server.
    user().answer(2, object({{"userId", "u1"}, {"userName", "云"}, {"platform", "channel-b"}}));
    std::optional<Value> seen;
    sdk.payForProduct(object({{"productId", "p6"}}), [&](const SdkRecord& r) { seen = r; });
    ASSERT_EQ(manager->pay.orders.size(), 1u);
    // A reference into the vector: a second order could reallocate it and leave this dangling.
    const Value& order = manager->pay.orders[0];
    EXPECT_EQ(order["productId"].asString(), "p6");
    EXPECT_EQ(order["userId"].asString(), "u1");
    // The login answer held neither an appId nor a platformToken, so the order gets the defaults
    // "0" and empty text.
    EXPECT_EQ(order["appId"].asString(), "0");
    EXPECT_EQ(order["platformToken"].asString(), "");
    // The code comes beside the JSON and not inside it; the layer puts it into the record as
    // "action" before it calls back, so the callback can read the code and orderNo from one value.
    manager->pay.listener(QKSdkAndroid::PAYRESULT_CANCEL, object({{"orderNo", "b1"}}).toJson(), "");
    ASSERT_TRUE(seen);
    EXPECT_EQ((*seen)["action"].asNumber(), QKSdkAndroid::PAYRESULT_CANCEL);
    EXPECT_EQ((*seen)["orderNo"].asString(), "b1");
}

TEST_F(AndroidLayer, RequestsGoToTheUserPluginAndEventsOnlyOnTheConfiguredChannel) {
    LogCapture log;
    sdk.setDebugMode(false);
    // Neither false nor the number 1 gets through to the plugin, whose calls still hold just the
    // rig's login.
    sdk.setDebugMode(Value(1));
    EXPECT_TRUE(log.contains("debug is invalid , please check this value type"));
    EXPECT_EQ(user().calls, std::vector<std::string>{"login"});
    std::string version;
    // The return value is no version yet: the query goes out through reserve, and the text reaches
    // the callback when the platform answers.
    EXPECT_FALSE(sdk.getSdkVersion([&](const SdkRecord& v) { version = v.asString(); }));
    user().answer(QKSdkAndroid::ACTION_RET_REQUEST_GET_SDK_VERSION, object({{"sdkVersion", "null"}}));
    EXPECT_EQ(version, "0");
    // An answer with code 0 still updates the platform the layer holds. "channel-b" does not match
    // the configured "channel-a", so e1 is dropped; after the next answer they match and e2 goes
    // out.
    user().answer(0, object({{"platform", "channel-b"}}));
    sdk.onEventActionID("e1");  // another channel: nothing
    user().answer(0, object({{"platform", "channel-a"}}));
    sdk.onEventActionID("e2");
    // Two requests, the version query and e2, which also proves that e1 was not merely delayed.
    ASSERT_EQ(user().requests.size(), 2u);
    EXPECT_EQ(user().requests[0]["action"].asNumber(), QKSdkAndroid::ACTION_RET_REQUEST_GET_SDK_VERSION);
    EXPECT_EQ(user().requests[1], object({{"action", 102}, {"eventId", "e2"}}));

    // Without a manager there is no plugin to ask, so the calls must fall back to 0 and false,
    // even with a null callback.
    QKSdkAndroid bare(nullptr, posts.poster());
    bare.init(nullptr);
    EXPECT_EQ(bare.getSdkVersion(nullptr), 0);
    EXPECT_FALSE(bare.getUserIsLogin());
}

// --- iOS ------------------------------------------------------------------------------------------------------------

struct IosRig {
    // The bridge and posts must be declared before sdk, whose constructor takes them. The two
    // functions at the end supply the device values: "idfa-1" arrives in the login request as
    // deviceId, and the missing second one as an empty iosDeviceToken.
    explicit IosRig(Value init = defaultInit())
        : bridge(TargetPlatform::Ios, host),
          sdk(bridge, posts.poster(), SdkInfo{std::move(init), Value(Value::Object{})},
              {[] { return std::optional<std::string>("idfa-1"); }, [] { return std::optional<std::string>(); }}) {}
    static Value defaultInit() {
        return object({{"sdk_name", "ios-store"}, {"serverCheckURL", "http://check/"}, {"AppId", "9"}});
    }
    /// The host's event, through the listener the layer registered.
    void event(const Value& e) {
        // The handler exists once the layer has registered it, so a test has to start an
        // initialisation or login before it sends an event.
        const auto* registered = host->last("registerScriptHandler");
        ASSERT_TRUE(registered && registered->named);
        std::get<BridgeCallback>(registered->named->at("listener")).call(e.toJson());
    }
    // The order matters: login registers the handler and starts the initialisation, the init event
    // lets the host login go out, and the login event completes it. If a check address is
    // configured, one request is then left open for the test to answer.
    void loginToTheCheck() {
        sdk.login([this](const SdkRecord& r) { logins.push_back(r); });
        event(object({{"EventID", "SDK_INIT_PLATFORM"}, {"Result", 0}}));
        event(object({{"EventID", "SDK_LOGIN"}, {"Result", 0}, {"SessionId", "s1"}, {"UserId", "u1"}}));
    }

    std::shared_ptr<ScriptedHost> host = std::make_shared<ScriptedHost>();
    QKNativeBridge bridge;
    Posts posts;
    QKSdkIos sdk;
    std::vector<SdkRecord> logins;
};
struct IosLayer : ::testing::Test, IosRig {};

TEST_F(IosLayer, ALoginBeforeTheInitialisationStartsTheHostLoginOnTheInitEvent) {
    loginToTheCheck();
    // login comes last although sdk.login was called before anything else: it was held back until
    // the init event.
    EXPECT_EQ(host->methods(), (std::vector<std::string>{"registerScriptHandler", "initSDK", "login"}));
    EXPECT_EQ(std::get<std::string>(host->last("initSDK")->named->at("sdk_name")), "ios-store");
    ASSERT_EQ(posts.requests.size(), 1u);
    EXPECT_EQ(posts.requests[0].url, "http://check/login");
    // The host's SessionId is sent as platformToken and its UserId as uin, while the absent user
    // name becomes empty text.
    EXPECT_EQ(posts.requests[0].body, object({{"uin", "u1"},
                                              {"uname", ""},
                                              {"platform", "ios-store"},
                                              {"platformToken", "s1"},
                                              {"appId", "9"},
                                              {"deviceId", "idfa-1"},
                                              {"iosDeviceToken", ""}}));
    // The server may rename the account: it answers "u9" for "u1", and the list request below
    // already uses "u9".
    posts.answer(200, object({{"result", 0}, {"token", "st"}, {"uin", "u9"}, {"uname", "云"}}));
    EXPECT_TRUE(sdk.getServerCheckResult());
    EXPECT_EQ(sdk.getCheckServerToken(), "st");
    ASSERT_EQ(posts.requests.size(), 1u);
    EXPECT_EQ(posts.requests[0].url, "http://check/getgameserver");
    EXPECT_EQ(posts.requests[0].body, object({{"uin", "u9"}, {"platform", "ios-store"}, {"token", "st"}}));
    posts.answer(200, object({{"result", 0}, {"gameServers", Value(Value::Array{Value(3)})}}));
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]["result"].asNumber(), 0);
    EXPECT_TRUE(sdk.getServerListResult());

    sdk.login([this](const SdkRecord& r) { logins.push_back(r); });  // logged in: nothing
    EXPECT_EQ(host->methods().size(), 3u);
}

TEST_F(IosLayer, AFailedListIsReportedAsSuchWhateverTheStatus) {
    // The body's own result 3 must not reach the caller. With either status the layer reports
    // kServerListFailed and its fixed message.
    for (const int status : {200, 500}) {
        IosRig t;
        t.loginToTheCheck();
        t.posts.answer(200, object({{"result", 0}, {"token", "st"}}));
        t.posts.answer(status, object({{"result", 3}}));
        ASSERT_EQ(t.logins.size(), 1u) << status;
        EXPECT_EQ(t.logins[0]["result"].asNumber(), QKSdkIos::kServerListFailed) << status;
        EXPECT_EQ(t.logins[0]["msg"].asString(), "get server list error") << status;
        EXPECT_FALSE(t.sdk.getServerListResult()) << status;
    }
    // A list that fails after one that worked does not hand the old success back.
    loginToTheCheck();
    posts.answer(200, object({{"result", 0}, {"token", "st"}}));
    // A list answer without gameServers still counts as a success, which gives logins[0] its
    // result 0.
    posts.answer(200, object({{"result", 0}}));
    sdk.logout([](const SdkRecord&) {});
    // The logout event clears the check result, so the login that follows goes through the check
    // and the list again.
    event(object({{"EventID", "SDK_LOGOUT"}, {"Result", 0}}));
    EXPECT_FALSE(sdk.getServerCheckResult());
    loginToTheCheck();
    posts.answer(200, object({{"result", 0}, {"token", "st"}}));
    posts.answerRaw(502, "");
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[0]["result"].asNumber(), 0);
    EXPECT_EQ(logins[1]["result"].asNumber(), QKSdkIos::kServerListFailed);
}

TEST(IosLayerConfiguration, WithoutACheckAddressTheLoginFailsRightAfterTheHostLogin) {
    // Leaves out serverCheckURL, so the login ends with kServerCheckFailed without a request being
    // posted.
    IosRig t(object({{"sdk_name", "ios-store"}, {"statistics_name", "T"}}));
    t.loginToTheCheck();
    EXPECT_TRUE(t.posts.requests.empty());
    ASSERT_EQ(t.logins.size(), 1u);
    EXPECT_EQ(t.logins[0]["result"].asNumber(), QKSdkIos::kServerCheckFailed);
    EXPECT_EQ(t.logins[0]["msg"].asString(), "server check fail");
    // The host reported "u1", but after the failed check the user ID reads "0", and the host is
    // told to turn its automatic login off.
    EXPECT_EQ(t.sdk.getUserID(), "0");
    EXPECT_FALSE(std::get<bool>(t.host->last("setAutoLogin")->named->at("autoLogin")));
    // A one-character statistics class turns statistics off.
    EXPECT_FALSE(t.sdk.bStatistics);
    // With statistics off the recharge stays inside the layer; last gives null because the host
    // never got such a call.
    t.sdk.recharge(object({{"amount", 6}}));
    EXPECT_EQ(t.host->last("recharge"), nullptr);

    IosRig unnamed(object({{"serverCheckURL", "http://check/"}}));
    unnamed.sdk.init(nullptr);
    EXPECT_TRUE(unnamed.host->calls.empty());  // no SDK configured: the host hears nothing
}

}  // namespace
}  // namespace nf::test::sdk_layer_test
