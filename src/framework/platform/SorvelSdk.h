#pragma once
// The publisher's account-and-payment SDK, reached through its host class on iOS and Android alike. A build that
// binds it (a service of the game) hands the account of each successful login on to the login plugin and pays each
// top-up's bill through it; this build binds none, so the game's branches that would use it are skipped.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/core/Game.h"
#include "framework/platform/QKNativeBridge.h"

namespace nf {

class QKPlugins;

class SorvelSdkAndroid final : public Service {
public:
    enum ResultCode {
        LOGIN_IN_SUC = 1,
        LOGIN_IN_FAIL = 2,
        LOGIN_OUT_SUC = 3,
        LOGIN_OUT_FAIL = 4,
        LOGIN_PAY_SUC = 5,
        LOGIN_PAY_FAIL = 6,
        LOGIN_SHARE_SUCESS = 7,
        LOGIN_SHARE_FAIL = 8,
    };
    enum ShareTarget { Share_WeiXinGroup = 1, Share_QQGroup = 2, Share_WeiBo = 3, Share_WeiXin = 4, Share_QQ = 5 };
    static constexpr const char* kIosClass = "SorvelManager";
    static constexpr const char* kAndroidClass = "org/ninefold/client/SorvelManager";
    /// How long after a login success the account data is read.
    static constexpr double kLoginDataDelayMs = 500;

    /// schedule runs a function once after a delay (the director's timers); plugin receives the account data.
    SorvelSdkAndroid(QKNativeBridge& bridge, QKPlugins& plugin,
                     std::function<void(double ms, std::function<void()>)> schedule);

    const std::string& classname() const { return classname_; }

    /// The host's answer; the global host callback of a build that binds this SDK.
    void SorvelSDKCallBack(const std::string& code, const std::string& message);
    void callback(int code, const std::string& message);

    void login();
    std::optional<std::string> loginOut() { return plain("loginOut", "()V"); }
    std::optional<std::string> loginExit() { return plain("loginExit", "()V"); }
    std::optional<std::string> getuserid() { return plain("getuserid", "()Ljava/lang/String;"); }
    std::optional<std::string> getplatformUserId() { return plain("getplatformUserId", "()Ljava/lang/String;"); }
    std::optional<std::string> getplatformId() { return plain("getplatformId", "()Ljava/lang/String;"); }
    std::optional<std::string> gettoken() { return plain("gettoken", "()Ljava/lang/String;"); }
    std::optional<std::string> getcustom() { return plain("getcustom", "()Ljava/lang/String;"); }
    std::optional<std::string> getSDKVersion() { return plain("getSDKVersion", std::nullopt); }
    std::optional<std::string> getChannelSDKVersion() { return plain("getChannelSDKVersion", std::nullopt); }

    struct Payment {
        int price = 0, rate = 10, count = 1;
        bool fixedMoney = true;
        std::string unitName, productId;
        int serverId = 0;
        std::string goodsName, callbackUrl, description, extendInfo;
        std::int64_t sycee = 0;
        int level = 0, vipLevel = 0, month = 0;
        std::string party;
    };
    void pay(const Payment& payment);
    void ShowFunctionMenu(bool flag);
    /// True when the host answers yes.
    std::optional<bool> startGame();
    void enterGame(std::int64_t roleId, const std::string& roleName, int level, bool isNewRole);
    void GameLevelChanged(int level);
    void setDebugEnable(bool flag) { flagCall("setDebugEnable", flag); }
    void setLogEnable(bool flag) { flagCall("setLogEnable", flag); }
    void openQQClient(const std::string& number) { textCall("openQQ", "qq", number); }
    void onUseGiftCode(const std::string& code) { textCall("onUseGiftCode", "code", code); }
    void setServerInfo(int serverId, std::string serverName);
    /// iOS only: the success flag; Android gives false without a host call.
    bool shareGameInfo(int type, const std::string& text);

    std::function<void(int code, const std::string& text)> loginCallback;
    std::function<void()> logoutCallback;
    std::function<void(int code)> payCallback, shareCallback;

private:
    bool ios() const { return bridge_.platform() == TargetPlatform::Ios; }
    std::optional<std::string> plain(const char* method, std::optional<std::string> signature);
    /// The host's result when the call succeeded; otherwise a log line and nothing.
    std::optional<std::string> checkResult(const char* method, const std::optional<BridgeResult>& result);
    void flagCall(const char* method, bool flag);
    void textCall(const char* method, const char* name, const std::string& value);
    void handOverAccount();

    QKNativeBridge& bridge_;
    QKPlugins& plugin_;
    std::function<void(double, std::function<void()>)> schedule_;
    std::string classname_;
    bool bFirstLogin_ = false, loginDataPending_ = false;
    int serverId_ = 0;
    std::string serverName_;
};

}  // namespace nf
