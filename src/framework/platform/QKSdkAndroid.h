#pragma once
// The Android member of the SDK layer. It drives two plugins of the native plugin manager, a user plugin and a
// payment plugin, exchanging JSON texts with them, and runs the account road over HTTP: the platform's login, then
// the publisher's user information, then its server list, each outcome handed to the caller's callback.
#include <map>
#include <memory>
#include <string>

#include "framework/core/Scope.h"
#include "framework/platform/QKSdk.h"

namespace nf {

/// The user plugin of the native plugin manager. Its answers come back as an action code and a JSON text.
class SdkUserPlugin {
public:
    virtual ~SdkUserPlugin() = default;
    virtual void configDeveloperInfo(const std::map<std::string, std::string>& info) = 0;
    virtual void setActionListener(std::function<void(int code, const std::string& message)> listener) = 0;
    virtual void login() = 0;
    virtual void logout() = 0;
    virtual void switchAccount() = 0;
    virtual void enterPlatform() = 0;
    virtual bool isLogined() const = 0;
    virtual void setDebugMode(bool on) = 0;
    /// A request of the layer's own (a JSON object with its "action").
    virtual void reserve(const std::string& json) = 0;
    virtual void createRole(const std::string& json) = 0;
    virtual void release() = 0;
};

/// The payment plugin: a purchase as a JSON text; the answer is a result code, an info text and a product text.
class SdkPayPlugin {
public:
    virtual ~SdkPayPlugin() = default;
    virtual void configDeveloperInfo(const std::map<std::string, std::string>& info) = 0;
    virtual void setResultListener(
        std::function<void(int code, const std::string& info, const std::string& product)> listener) = 0;
    virtual void payForProduct(const std::string& json) = 0;
    virtual void release() = 0;
};

/// The native plugin manager: loads a plugin by its name, null where the build has none of that name.
class QKSdkManager {
public:
    virtual ~QKSdkManager() = default;
    virtual SdkUserPlugin* initUserPlugin(const std::string& name) = 0;
    virtual SdkPayPlugin* initPayPlugin(const std::string& name) = 0;
};

/// The build's configuration of the layer: the plugins' names and the version, the two services' addresses and
/// the one channel that reports events. All are settings, empty unless a channel fills them.
struct SDKConfig {
    std::string versionName, versionCode, sdkuser, sdkiap;
    std::string SDK_LOGIN_URL, SDK_SERVER_URL;
    std::string eventChannel;
};

class QKSdkAndroid final : public QKSdk {
public:
    // Answers of the user plugin.
    static constexpr int ACTION_RET_INIT_SUCCEED = 0, ACTION_RET_INIT_FAILED = 1, ACTION_RET_LOGIN_SUCCEED = 2,
                         ACTION_RET_LOGIN_FAILED = 3, ACTION_RET_LOGOUT_SUCCEED = 4, ACTION_RET_LOGOUT_FAILED = 5,
                         ACTION_RET_ENTERPLATFORM_SUCCEED = 6, ACTION_RET_ENTERPLATFORM_FAILED = 7,
                         ACTION_RET_SWITCHACCOUNT_SUCCEED = 8, ACTION_RET_SWITCHACCOUNT_FAILED = 9,
                         ACTION_RET_GET_PRODUCT_LIST_SUCCESS = 10, ACTION_RET_GET_PRODUCT_LIST_FAILED = 11,
                         ACTION_RET_SHARE_SUCCESS = 12, ACTION_RET_SHARE_FAILED = 13;
    // Requests to it (the SDK version's answer comes under its request's code).
    static constexpr int ACTION_RET_REQUEST_GET_PRODUCT_LIST_METHOD = 100, ACTION_RET_REQUEST_GET_SDK_VERSION = 101,
                         ACTION_RET_ON_EVENT_ACTION_ID = 102, ACTION_RET_REQUEST_SHARE_METHOD = 103,
                         ACTION_RET_REQUESTINFO_SUCCEED = 1000, ACTION_RET_REQUESTINFO_FAILED = 1001;
    static constexpr int PAYRESULT_SUCCESS = 0, PAYRESULT_FAIL = 1, PAYRESULT_CANCEL = 2, PAYRESULT_TIMEOUT = 3;
    /// The result of a login road whose service answered nothing readable.
    static constexpr int kNoAnswer = -1;
    static constexpr long kHttpTimeoutMs = 30000;

    /// manager is the host's, null where the build has none; post reaches the shared HTTP client.
    QKSdkAndroid(std::shared_ptr<QKSdkManager> manager, SdkPost post, SDKConfig config = {});

    void init(SdkCallback callback) override;
    void login(SdkCallback callback) override;
    void logout(SdkCallback callback);
    void switchAccount(SdkCallback callback) override;
    void enterPlatform(SdkCallback callback);
    void enterPlatform() override { enterPlatform(nullptr); }
    void setLogoutCallback(SdkCallback callback) { logout_ = std::move(callback); }
    void setLeavePlatformCallback(SdkCallback callback);
    void getProductList(SdkCallback callback);
    /// The purchase with the account values added, as JSON, to the payment plugin.
    void payForProduct(const Value& info, SdkCallback callback) override;
    void createRole(const Value& info);
    void release();
    /// True turns the user plugin's debug mode on; false does nothing; any other value is logged.
    void setDebugMode(const Value& flag);
    void reserve();
    /// Asks the user plugin for its version (the answer reaches the callback); 0 without a user plugin.
    std::optional<int> getSdkVersion(SdkCallback callback);
    /// Reports an event id, only on the channel the configuration names.
    void onEventActionID(const std::string& eventId);
    void share(Value info, SdkCallback callback);

    std::optional<std::string> getSdkName() const override { return value("platform"); }
    std::optional<std::string> getPlatformToken() const override { return value("platformToken"); }
    std::optional<std::string> getCheckServerToken() const override { return value("token"); }
    std::optional<std::string> getUserID() const override { return value("userId"); }
    std::optional<std::string> getUserName() const override { return value("userName"); }
    std::optional<std::string> getAppID() const { return value("appId"); }
    bool getUserIsLogin() const { return user_ && user_->isLogined(); }

    /// The user plugin's answer: an action code and a JSON text.
    void usersdk_callback(int code, const std::string& message);
    /// The payment plugin's answer.
    void iapsdk_callback(int code, const std::string& info, const std::string& product);

    /// "null" counts as no value: "" for no value and for "null", the value otherwise.
    static std::string clean(const Value& value);

private:
    std::optional<std::string> value(const std::string& key) const;
    void send(const Value& request);
    void requestLoginInfo();
    void requestServerList();
    /// The reply body form-decoded, then read as JSON; nothing for a bodiless or unreadable reply.
    static std::optional<Value> decodeReply(int status, const std::string& body);
    void loginResult(int result, const std::string& msg, Value gameServers = "");
    static SdkRecord record(int result, const std::string& msg);

    std::shared_ptr<QKSdkManager> manager_;
    SdkPost post_;
    SDKConfig config_;
    SdkUserPlugin* user_ = nullptr;
    SdkPayPlugin* pay_ = nullptr;
    std::map<std::string, std::string> account_;
    SdkCallback init_, login_, logout_, enterPlatform_, switchAccount_, productList_, sdkVersion_, payCallback_, share_;
    Scope scope_;  // the HTTP answers end with the layer
};

}  // namespace nf
