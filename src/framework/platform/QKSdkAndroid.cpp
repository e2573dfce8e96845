#include "framework/platform/QKSdkAndroid.h"

#include "framework/core/Log.h"
#include "host/Http.h"

namespace nf {
namespace {

constexpr const char* kNull = "null";

}  // namespace

QKSdkAndroid::QKSdkAndroid(std::shared_ptr<QKSdkManager> manager, SdkPost post, SDKConfig config)
    : manager_(std::move(manager)), post_(std::move(post)), config_(std::move(config)) {}

std::string QKSdkAndroid::clean(const Value& value) {
    if (value.isNull()) return {};
    const std::string text = value.isString() ? value.asString() : value.toJson();
    return text == kNull ? std::string() : text;
}

std::optional<std::string> QKSdkAndroid::value(const std::string& key) const {
    const auto it = account_.find(key);
    if (it == account_.end()) return std::nullopt;
    return it->second;
}

SdkRecord QKSdkAndroid::record(int result, const std::string& msg) {
    SdkRecord r;
    r.set("result", result);
    r.set("msg", msg);
    return r;
}

// --- operations -----------------------------------------------------------------------------------------------------

void QKSdkAndroid::init(SdkCallback callback) {
    init_ = std::move(callback);
    const std::map<std::string, std::string> developer{{"versionName", config_.versionName},
                                                       {"versionCode", config_.versionCode}};
    user_ = manager_ ? manager_->initUserPlugin(config_.sdkuser) : nullptr;
    if (!user_) {
        logInfo("sdk: no user plugin \"" + config_.sdkuser + "\"");
        return;
    }
    user_->configDeveloperInfo(developer);
    user_->setActionListener([this](int code, const std::string& message) { usersdk_callback(code, message); });
    pay_ = manager_->initPayPlugin(config_.sdkiap);
    if (!pay_) {
        logInfo("sdk: no payment plugin \"" + config_.sdkiap + "\"");
        return;
    }
    pay_->configDeveloperInfo(developer);
    pay_->setResultListener([this](int code, const std::string& info, const std::string& product) {
        iapsdk_callback(code, info, product);
    });
}

void QKSdkAndroid::login(SdkCallback callback) {
    login_ = std::move(callback);
    if (!user_) return logInfo("sdk: login without a user plugin");
    user_->login();
}

void QKSdkAndroid::logout(SdkCallback callback) {
    logout_ = std::move(callback);
    if (!user_) return logInfo("sdk: logout without a user plugin");
    user_->logout();
}

void QKSdkAndroid::switchAccount(SdkCallback callback) {
    switchAccount_ = std::move(callback);
    if (!user_) return logInfo("sdk: account switch without a user plugin");
    user_->switchAccount();
}

void QKSdkAndroid::enterPlatform(SdkCallback callback) {
    enterPlatform_ = std::move(callback);
    if (!user_) return logInfo("sdk: user centre without a user plugin");
    user_->enterPlatform();
}

void QKSdkAndroid::setLeavePlatformCallback(SdkCallback) {
    logInfo("sdk: a leave-platform callback has no effect on Android");
}

void QKSdkAndroid::send(const Value& request) {
    if (!user_) return logInfo("sdk: request without a user plugin");
    user_->reserve(request.toJson());
}

void QKSdkAndroid::getProductList(SdkCallback callback) {
    productList_ = std::move(callback);
    send(sdk::object({{"action", ACTION_RET_REQUEST_GET_PRODUCT_LIST_METHOD}}));
}

void QKSdkAndroid::payForProduct(const Value& info, SdkCallback callback) {
    payCallback_ = std::move(callback);
    Value order = info.isObject() ? info : Value(Value::Object{});
    for (const char* key : {"appId", "userName", "userId", "platformToken", "platform"})
        order.set(key, value(key).value_or(""));
    if (!pay_) return logInfo("sdk: purchase without a payment plugin");
    pay_->payForProduct(order.toJson());
}

void QKSdkAndroid::createRole(const Value& info) {
    if (!user_) return logInfo("sdk: role report without a user plugin");
    user_->createRole(info.toJson());
}

void QKSdkAndroid::release() {
    if (user_) user_->release();
    if (pay_) pay_->release();
}

void QKSdkAndroid::setDebugMode(const Value& flag) {
    if (!flag.isBool()) return logWarning("debug is invalid , please check this value type");
    if (flag.asBool() && user_) user_->setDebugMode(true);
}

void QKSdkAndroid::reserve() { logInfo("sdk: reserve"); }

std::optional<int> QKSdkAndroid::getSdkVersion(SdkCallback callback) {
    sdkVersion_ = std::move(callback);
    if (!user_) return 0;
    send(sdk::object({{"action", ACTION_RET_REQUEST_GET_SDK_VERSION}}));
    return std::nullopt;
}

void QKSdkAndroid::onEventActionID(const std::string& eventId) {
    if (config_.eventChannel.empty() || value("platform") != config_.eventChannel) return;
    send(sdk::object({{"action", ACTION_RET_ON_EVENT_ACTION_ID}, {"eventId", eventId}}));
}

void QKSdkAndroid::share(Value info, SdkCallback callback) {
    share_ = std::move(callback);
    if (!info.isObject()) info = Value(Value::Object{});
    info.set(SdkKey::action, ACTION_RET_REQUEST_SHARE_METHOD);
    send(info);
}

// --- answers --------------------------------------------------------------------------------------------------------

void QKSdkAndroid::usersdk_callback(int code, const std::string& message) {
    const Value m = sdk::readJson(message);
    const std::string msg = clean(m[SdkKey::resultMsg]);
    const auto call = [&](const SdkCallback& callback, int result) {
        if (callback) callback(record(result, msg));
    };
    switch (code) {
        case ACTION_RET_INIT_SUCCEED:
            if (m.has("platform")) account_["platform"] = clean(m["platform"]);
            return call(init_, 0);
        case ACTION_RET_INIT_FAILED:
            return call(init_, ACTION_RET_INIT_FAILED);
        case ACTION_RET_LOGIN_SUCCEED: {
            const std::string appId = clean(m["appId"]);
            account_["appId"] = appId.empty() ? "0" : appId;
            for (const char* key : {"userName", "userId", "token", "platform", "platformToken"})
                account_[key] = clean(m[key]);
            // Set means present and not false: the plugin has done the user-information step itself.
            const Value& done = m["isRequestLoginInfo"];
            const bool infoDone = !done.isNull() && !(done.isBool() && !done.asBool());
            return infoDone ? requestServerList() : requestLoginInfo();
        }
        case ACTION_RET_LOGIN_FAILED:
            return loginResult(ACTION_RET_LOGIN_FAILED, msg);
        case ACTION_RET_LOGOUT_SUCCEED:
            return call(logout_, 0);
        case ACTION_RET_LOGOUT_FAILED:
            return call(logout_, ACTION_RET_LOGOUT_FAILED);
        case ACTION_RET_ENTERPLATFORM_SUCCEED:
            return call(enterPlatform_, 0);
        case ACTION_RET_ENTERPLATFORM_FAILED:
            return call(enterPlatform_, ACTION_RET_ENTERPLATFORM_FAILED);
        case ACTION_RET_SWITCHACCOUNT_SUCCEED:
            return call(switchAccount_, 0);
        case ACTION_RET_SWITCHACCOUNT_FAILED:
            return call(switchAccount_, ACTION_RET_SWITCHACCOUNT_FAILED);
        case ACTION_RET_GET_PRODUCT_LIST_SUCCESS: {
            if (!productList_) return;
            SdkRecord r = record(0, msg);
            r.set(SdkKey::productList, clean(m[SdkKey::productList]));
            return productList_(r);
        }
        case ACTION_RET_GET_PRODUCT_LIST_FAILED:
            return call(productList_, ACTION_RET_GET_PRODUCT_LIST_FAILED);
        case ACTION_RET_REQUEST_GET_SDK_VERSION: {
            const std::string version = clean(m["sdkVersion"]);
            account_["sdkVersion"] = version.empty() ? "0" : version;
            if (sdkVersion_) sdkVersion_(Value(account_["sdkVersion"]));
            return;
        }
        case ACTION_RET_SHARE_SUCCESS:
            return call(share_, 0);
        case ACTION_RET_SHARE_FAILED:
            return call(share_, ACTION_RET_SHARE_FAILED);
        default:
            logInfo("sdk: user plugin answer " + std::to_string(code) + " not handled");
    }
}

void QKSdkAndroid::iapsdk_callback(int code, const std::string& info, const std::string& /*product*/) {
    static constexpr const char* kOutcome[] = {"success", "failure", "cancel", "time-out"};
    logInfo(std::string("sdk: payment ") +
            (code >= PAYRESULT_SUCCESS && code <= PAYRESULT_TIMEOUT ? kOutcome[code] : "unknown"));
    Value result = sdk::readJson(info);
    if (!result.isObject()) result = Value(Value::Object{});
    // The code is in the record before the callback reads it.
    result.set(SdkKey::action, code);
    if (payCallback_) payCallback_(result);
}

// --- the login road over HTTP ---------------------------------------------------------------------------------------

std::optional<Value> QKSdkAndroid::decodeReply(int status, const std::string& body) {
    if (status == 0 || body.empty()) return std::nullopt;
    auto reply = Value::parseJson(host::formDecode(body));
    if (!reply || !reply->isObject()) return std::nullopt;
    return reply;
}

void QKSdkAndroid::loginResult(int result, const std::string& msg, Value gameServers) {
    if (!login_) return;
    SdkRecord r = record(result, msg);
    r.set("gameServers", std::move(gameServers));
    login_(r);
}

void QKSdkAndroid::requestLoginInfo() {
    const Value body = sdk::object({{"deviceID", ""},
                                    {"iosDeviceToken", ""},
                                    {"uin", value("userId").value_or("")},
                                    {"uname", value("userName").value_or("")},
                                    {"platform", value("platform").value_or("")},
                                    {"appID", value("appId").value_or("")},
                                    {"platformToken", value("platformToken").value_or("")}});
    if (!post_) return loginResult(kNoAnswer, "no HTTP client");
    post_(config_.SDK_LOGIN_URL, body.toJson(), kHttpTimeoutMs,
          [this, alive = scope_.weak()](int status, const std::string& text) {
              if (alive.expired()) return;
              // A reply that says nothing is a failed login, not a silence that leaves the player waiting.
              const auto reply = decodeReply(status, text);
              if (!reply) return loginResult(kNoAnswer, "user information: no answer");
              account_["token"] = clean((*reply)["token"]);
              account_["userName"] = clean((*reply)["uname"]);
              account_["userId"] = clean((*reply)["uin"]);
              account_["platformToken"] = clean((*reply)["platformToken"]);
              const int result = sdk::number((*reply)["result"], kNoAnswer);
              if (result != 0) return loginResult(result, clean((*reply)["msg"]));
              requestServerList();
          });
}

void QKSdkAndroid::requestServerList() {
    const Value body = sdk::object({{"uin", value("userId").value_or("")},
                                    {"platform", value("platform").value_or("")},
                                    {"token", value("token").value_or("")}});
    if (!post_) return loginResult(kNoAnswer, "no HTTP client");
    post_(config_.SDK_SERVER_URL, body.toJson(), kHttpTimeoutMs,
          [this, alive = scope_.weak()](int status, const std::string& text) {
              if (alive.expired()) return;
              const auto reply = decodeReply(status, text);
              if (!reply) return loginResult(kNoAnswer, "server list: no answer");
              loginResult(sdk::number((*reply)["result"], kNoAnswer), clean((*reply)["msg"]), (*reply)["gameServers"]);
          });
}

}  // namespace nf
