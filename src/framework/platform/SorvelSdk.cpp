#include "framework/platform/SorvelSdk.h"

#include <charconv>

#include "framework/core/Log.h"
#include "framework/platform/QKPlugins.h"

namespace nf {
namespace {
std::string whole(long long value) { return std::to_string(value); }
}  // namespace

SorvelSdkAndroid::SorvelSdkAndroid(QKNativeBridge& bridge, QKPlugins& plugin,
                                   std::function<void(double, std::function<void()>)> schedule)
    : bridge_(bridge),
      plugin_(plugin),
      schedule_(std::move(schedule)),
      classname_(bridge.platform() == TargetPlatform::Ios ? kIosClass : kAndroidClass) {}

std::optional<std::string> SorvelSdkAndroid::checkResult(const char* method,
                                                         const std::optional<BridgeResult>& result) {
    if (result && result->ok) {
        if (const auto* text = std::get_if<std::string>(&result->value)) return *text;
        if (const auto* flag = std::get_if<bool>(&result->value)) return *flag ? "true" : "false";
        if (const auto* number = std::get_if<double>(&result->value)) return whole(static_cast<long long>(*number));
        return std::string();
    }
    logInfo(std::string("SorvelSdk: ") + method + " failed");
    return std::nullopt;
}

std::optional<std::string> SorvelSdkAndroid::plain(const char* method, std::optional<std::string> signature) {
    if (ios()) return checkResult(method, bridge_.callStaticMethod(classname_, method));
    return checkResult(method, bridge_.callStaticMethod(classname_, method, BridgeList{}, signature));
}

void SorvelSdkAndroid::flagCall(const char* method, bool flag) {
    if (ios())
        checkResult(method, bridge_.callStaticMethod(classname_, method, BridgeNamed{{"enable", flag}}));
    else
        checkResult(method, bridge_.callStaticMethod(classname_, method, BridgeList{flag}));
}

void SorvelSdkAndroid::textCall(const char* method, const char* name, const std::string& value) {
    if (ios())
        checkResult(method, bridge_.callStaticMethod(classname_, method, BridgeNamed{{name, value}}));
    else
        checkResult(method, bridge_.callStaticMethod(classname_, method, BridgeList{value}));
}

void SorvelSdkAndroid::SorvelSDKCallBack(const std::string& code, const std::string& message) {
    logInfo("SorvelSDKCallBack " + code + " " + message);
    int value = 0;
    std::from_chars(code.data(), code.data() + code.size(), value);
    callback(value, message);
}

void SorvelSdkAndroid::callback(int code, const std::string&) {
    switch (code) {
        case LOGIN_IN_SUC:
        case LOGIN_IN_FAIL:
            // One timer at a time: logins answered twice within it hand the account over once.
            if (code == LOGIN_IN_SUC && !loginDataPending_ && schedule_) {
                loginDataPending_ = true;
                schedule_(kLoginDataDelayMs, [this] { handOverAccount(); });
            }
            if (loginCallback) loginCallback(code, code == LOGIN_IN_SUC ? "登录成功" : "登录失败");
            break;
        case LOGIN_OUT_SUC:
        case LOGIN_OUT_FAIL:
            if (logoutCallback) logoutCallback();
            break;
        case LOGIN_PAY_SUC:
        case LOGIN_PAY_FAIL:
            if (payCallback) payCallback(code);
            break;
        case LOGIN_SHARE_SUCESS:
        case LOGIN_SHARE_FAIL:
            if (shareCallback) shareCallback(code);
            break;
        default:
            break;
    }
}

void SorvelSdkAndroid::handOverAccount() {
    loginDataPending_ = false;
    const auto user = getuserid();
    getplatformUserId();
    const auto platform = getplatformId();
    const auto token = gettoken();
    const auto version = getSDKVersion();
    plugin_.setSdkVersion(version.value_or(""));
    plugin_.setSdkName(platform.value_or(""));
    if (user) plugin_.setUserID(*user);
    plugin_.setToken(token.value_or(""));
}

void SorvelSdkAndroid::login() {
    if (bFirstLogin_) return;
    bFirstLogin_ = true;
    plain("login", "()V");
}

void SorvelSdkAndroid::pay(const Payment& p) {
    if (ios()) {
        checkResult("pay", bridge_.callStaticMethod(classname_, "pay",
                                                    BridgeNamed{{"price", whole(p.price)},
                                                                {"rate", whole(p.rate)},
                                                                {"count", whole(p.count)},
                                                                {"fixedMoney", p.fixedMoney},
                                                                {"unitName", p.unitName},
                                                                {"productId", p.productId},
                                                                {"serverId", whole(p.serverId)},
                                                                {"callbackUrl", p.callbackUrl},
                                                                {"description", p.description},
                                                                {"cpExtendInfo", p.extendInfo},
                                                                {"sycee", double(p.sycee)},
                                                                {"level", double(p.level)},
                                                                {"viplevel", double(p.vipLevel)},
                                                                {"month", double(p.month)},
                                                                {"party", p.party}}));
        return;
    }
    const std::string unit = p.month == 1 ? "月卡" : p.unitName;
    checkResult("pay", bridge_.callStaticMethod(
                           classname_, "pay",
                           BridgeList{double(p.price), double(p.rate), double(p.count), 1.0, unit, p.productId,
                                      whole(p.serverId), p.extendInfo},
                           "(IIIILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"));
}

void SorvelSdkAndroid::ShowFunctionMenu(bool flag) { flagCall("ShowFunctionMenu", flag); }

std::optional<bool> SorvelSdkAndroid::startGame() {
    const auto answer = plain("startGame", "()Z");
    if (!answer) return std::nullopt;
    return *answer == "true";
}

void SorvelSdkAndroid::enterGame(std::int64_t roleId, const std::string& roleName, int level, bool isNewRole) {
    const std::string newRole = isNewRole ? "1" : "0";
    if (ios()) {
        checkResult("enterGame", bridge_.callStaticMethod(classname_, "enterGame",
                                                          BridgeNamed{{"serverid", whole(serverId_)},
                                                                      {"servername", serverName_},
                                                                      {"roleid", whole(roleId)},
                                                                      {"rolename", roleName},
                                                                      {"level", whole(level)},
                                                                      {"isNewRole", newRole}}));
        return;
    }
    checkResult("enterGame", bridge_.callStaticMethod(classname_, "enterGame",
                                                      BridgeList{whole(serverId_), serverName_, whole(roleId), roleName,
                                                                 whole(level), newRole}));
}

void SorvelSdkAndroid::GameLevelChanged(int level) {
    if (ios())
        checkResult("GameLevelChanged",
                    bridge_.callStaticMethod(classname_, "GameLevelChanged", BridgeNamed{{"level", double(level)}}));
    else
        checkResult("GameLevelChanged",
                    bridge_.callStaticMethod(classname_, "GameLevelChanged", BridgeList{double(level)}, "(I)V"));
}

void SorvelSdkAndroid::setServerInfo(int serverId, std::string serverName) {
    serverId_ = serverId;
    serverName_ = std::move(serverName);
}

bool SorvelSdkAndroid::shareGameInfo(int type, const std::string& text) {
    if (!ios()) return false;
    const auto result =
        bridge_.callStaticMethod(classname_, "shareGameInfo", BridgeNamed{{"type", double(type)}, {"shareText", text}});
    return result && result->ok;
}

}  // namespace nf
