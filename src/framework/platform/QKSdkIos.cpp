#include "framework/platform/QKSdkIos.h"

#include "framework/core/Log.h"
#include "host/Http.h"

namespace nf {
namespace {

/// A text of a record ("" when absent); numbers read as their JSON text.
std::string textOf(const Value& value) {
    if (value.isNull()) return {};
    return value.isString() ? value.asString() : value.toJson();
}

/// The reply of a check service: its body URL-decoded, then read as JSON; nothing unless a 200 reply says it.
std::optional<Value> decodeReply(int status, const std::string& body) {
    if (status != 200) return std::nullopt;
    auto reply = Value::parseJson(host::formDecode(body));
    if (!reply || !reply->isObject()) return std::nullopt;
    return reply;
}

SdkRecord startingLoginResult() {
    SdkRecord r;
    r.set("result", -1);
    r.set("gameServers", Value(Value::Array{}));
    r.set("lastGameServer", Value(Value::Object{}));
    return r;
}

}  // namespace

// --- the host's SDK class -------------------------------------------------------------------------------------------

QKSdkFunction::QKSdkFunction(QKNativeBridge& bridge, SdkInfo config, std::string eventChannel)
    : bridge_(bridge), config_(std::move(config)), eventChannel_(std::move(eventChannel)) {}

BridgeNamed QKSdkFunction::named(const Value& record) {
    BridgeNamed out;
    for (const auto& [key, value] : record.asObject()) {
        switch (value.type()) {
            case Value::Type::Number:
                out[key] = value.asNumber();
                break;
            case Value::Type::Bool:
                out[key] = value.asBool();
                break;
            case Value::Type::String:
                out[key] = value.asString();
                break;
            case Value::Type::Null:
                break;
            default:
                out[key] = value.toJson();
        }
    }
    return out;
}

std::optional<BridgeResult> QKSdkFunction::call(const std::string& method, const Value& args) {
    return bridge_.callStaticMethod(kHostClass, method, named(args));
}

bool QKSdkFunction::init(Value& initTab, Value& payTab, std::optional<std::string>& statistics) {
    if (!config_.initTab[SDK_NAME].isString()) return false;  // no SDK configured: the host never hears of us
    const std::string& name = config_.initTab[STATISTICS_NAME].asString();
    statistics = name.size() > 1 ? std::optional(name) : std::nullopt;
    initTab = config_.initTab;
    payTab = config_.payTab;
    BridgeNamed listener;
    listener["listener"] = BridgeCallback{[this](const std::string& text) {
        if (callback_) callback_(sdk::readJson(text));
    }};
    bridge_.callStaticMethod(kHostClass, "registerScriptHandler", listener);
    call("initSDK", initTab);
    return true;
}

std::optional<std::string> QKSdkFunction::getSdkVersion() {
    const auto result = call("getSdkVersion");
    if (!result || !result->ok) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&result->value)) return *text;
    if (const auto* number = std::get_if<double>(&result->value)) return Value(*number).toJson();
    return std::nullopt;
}

void QKSdkFunction::setAutoLogin(bool on) {
    bridge_.callStaticMethod(kHostClass, "setAutoLogin", BridgeNamed{{"autoLogin", on}});
}

void QKSdkFunction::onEventID(const std::string& eventId, const std::optional<std::string>& sdkName) {
    if (eventChannel_.empty() || sdkName != eventChannel_) return;
    bridge_.callStaticMethod(kHostClass, "onEventActionID", BridgeNamed{{"eventID", eventId}});
}

// --- the layer ------------------------------------------------------------------------------------------------------

QKSdkIos::QKSdkIos(QKNativeBridge& bridge, SdkPost post, SdkInfo config, Device device, std::string eventChannel)
    : loginResultTab(startingLoginResult()),
      bridge_(bridge),
      function_(bridge, std::move(config), std::move(eventChannel)),
      post_(std::move(post)),
      device_(std::move(device)) {}

void QKSdkIos::keep(SdkCallback& slot, SdkCallback callback, const char* what) {
    if (!callback) return logWarning(std::string("sdk: ") + what + " was given no function");
    slot = std::move(callback);
}

std::optional<std::string> QKSdkIos::getSdkName() const {
    const Value& name = initTab[QKSdkFunction::SDK_NAME];
    return name.isString() ? std::optional(name.asString()) : std::nullopt;
}

void QKSdkIos::init(SdkCallback callback) {
    if (bHasInited) return;
    if (callback) init_ = std::move(callback);
    bHasInited = true;
    function_.addCallback([this](const Value& event) { eventDispatch(event); });
    function_.init(initTab, payTab, szStatisticsName);
    bStatistics = szStatisticsName.has_value();
}

void QKSdkIos::login(SdkCallback callback) {
    if (bHasLoginIn) return;
    if (callback) login_ = std::move(callback);
    if (!bHasInited) return init(nullptr);  // with no init callback, the init event starts the host login
    function_.login();
}

void QKSdkIos::logout(SdkCallback callback) {
    if (callback) logout_ = std::move(callback);
    bHasLoginIn = false;
    function_.logout();
}

void QKSdkIos::payForProduct(const Value& info, SdkCallback callback) {
    if (callback) pay_ = std::move(callback);
    function_.payForProduct(info);
}

void QKSdkIos::getProductList(SdkCallback callback) {
    if (callback) productList_ = std::move(callback);
    function_.getProductList();
}

void QKSdkIos::share(const Value& info, SdkCallback callback) {
    if (callback) share_ = std::move(callback);
    function_.share(info);
}

void QKSdkIos::getFriends(const Value& info, SdkCallback callback) {
    if (callback) friends_ = std::move(callback);
    function_.getFriends(info);
}

void QKSdkIos::inviteFriends(const Value& info, SdkCallback callback) {
    if (callback) invite_ = std::move(callback);
    function_.inviteFriends(info);
}

void QKSdkIos::getSdkVersion(const SdkCallback& callback) {
    if (!callback) return logWarning("sdk: getSdkVersion was given no function");
    const auto version = function_.getSdkVersion();
    callback(version ? Value(*version) : Value());
}

void QKSdkIos::statistic(const std::string& method, const Value& record) {
    if (!bStatistics || !szStatisticsName) return;
    bridge_.callStaticMethod(*szStatisticsName, method, QKSdkFunction::named(record));
}

// --- host events ----------------------------------------------------------------------------------------------------

void QKSdkIos::eventDispatch(const Value& event) {
    SdkRecord record;
    record.set("result", event[QKSdkFunction::RESULT_CODE]);
    record.set("msg", event[QKSdkFunction::RESULT_MSG]);
    const std::string id = event[QKSdkFunction::EVENT_ID].asString();
    if (id == "SDK_INIT_PLATFORM") {
        if (init_) return init_(record);
        return function_.login();  // nobody waits for the initialisation: the login goes on
    }
    if (id == "SDK_LOGIN") return onLogin(record, event);
    if (id == "SDK_LOGOUT") {
        if (!logout_) return;
        bHasLoginIn = bServerCheckOK = bGetServerListOk = false;
        loginResultTab.set("gameServers", Value(Value::Array{}));
        return logout_(record);
    }
    if (id == "SDK_PAYFORPRODUCT") {
        if (!pay_) return;
        record.set("productList", event["GoodsInfo"]);
        return pay_(record);
    }
    if (id == "SDK_LEAVEPLATFORM") {
        if (leave_) leave_(record);
        return;
    }
    if (id == "SDK_GET_PRODUCT_LIST") {
        if (productList_) productList_(record);
        return;
    }
    if (id == "SDK_SHARE") {
        if (share_) share_(record);
        return;
    }
    if (id == "SDK_GET_FRIENDS") {
        if (!friends_) return;
        const std::string list = host::formDecode(textOf(event["FriendList"]));
        if (sdk::number(record["result"], -1) == 0) record.set("FriendList", sdk::readJson(list));
        return friends_(record);
    }
    if (id == "SDK_INVITE_FRIENDS") {
        if (invite_) invite_(record);
        return;
    }
    logInfo("sdk: host event \"" + id + "\" not handled");
}

void QKSdkIos::onLogin(const Value& record, const Value& event) {
    if (sdk::number(record["result"], -1) != 0) {
        loginResultTab.set("result", record["result"]);
        loginResultTab.set("msg", record["msg"]);
        bHasLoginIn = false;
        if (login_) login_(loginResultTab);
        return;
    }
    bHasLoginIn = true;
    platformToken = textOf(event[QKSdkFunction::SESSION_ID]);
    uId = textOf(event[QKSdkFunction::USER_ID]);
    uName = textOf(event[QKSdkFunction::USER_NAME]);
    if (bServerCheckOK) return requestServerList();
    serverCheck();
}

// --- the account check and the server list --------------------------------------------------------------------------

void QKSdkIos::serverCheck() {
    const Value& base = initTab[SERVER_CHECK_URL];
    const auto name = getSdkName();
    if (!base.isString() || !name || !post_) return checkFailed();
    const Value& appId = initTab[QKSdkFunction::APP_ID];
    const Value body = sdk::object({{"uin", uId.value_or("")},
                                    {"uname", uName.value_or("")},
                                    {"platform", *name},
                                    {"platformToken", platformToken.value_or("")},
                                    {"appId", appId.isNull() ? Value("0") : appId},
                                    {"deviceId", device_.machineId ? device_.machineId().value_or("") : ""},
                                    {"iosDeviceToken", device_.deviceToken ? device_.deviceToken().value_or("") : ""}});
    post_(base.asString() + "login", body.toJson(), kHttpTimeoutMs,
          [this, alive = scope_.weak()](int status, const std::string& text) {
              if (alive.expired() || !login_) return;
              const auto reply = decodeReply(status, text);
              if (!reply || sdk::number((*reply)["result"], -1) != 0) return checkFailed();
              serverToken = textOf((*reply)["token"]);
              uId = textOf((*reply)["uin"]);
              uName = textOf((*reply)["uname"]);
              bServerCheckOK = true;
              requestServerList();
          });
}

void QKSdkIos::checkFailed() {
    if (!login_) return;
    uId = "0";
    function_.setAutoLogin(false);
    bServerCheckOK = false;
    loginResultTab.set("result", kServerCheckFailed);
    loginResultTab.set("msg", "server check fail");
    login_(loginResultTab);
}

void QKSdkIos::requestServerList() {
    const Value body = sdk::object(
        {{"uin", uId.value_or("")}, {"platform", getSdkName().value_or("")}, {"token", serverToken.value_or("")}});
    post_(initTab[SERVER_CHECK_URL].asString() + "getgameserver", body.toJson(), kHttpTimeoutMs,
          [this, alive = scope_.weak()](int status, const std::string& text) {
              if (alive.expired() || !login_) return;
              // Only a readable 200 reply with result 0 is a list: any other keeps no earlier success either.
              const auto reply = decodeReply(status, text);
              if (reply) loginResultTab = *reply;
              bGetServerListOk = reply && sdk::number((*reply)["result"], -1) == 0;
              if (!bGetServerListOk) {
                  loginResultTab.set("result", kServerListFailed);
                  loginResultTab.set("msg", "get server list error");
              }
              handLoginResult();
          });
}

void QKSdkIos::handLoginResult() {
    if (login_) login_(loginResultTab);
}

}  // namespace nf
