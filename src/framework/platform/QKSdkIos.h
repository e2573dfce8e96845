#pragma once
// The iOS member of the SDK layer. QKSdkFunction wraps the calls to the host's SDK class and names the keys of its
// dictionaries; QKSdkIos builds the layer on it: the platform's login, then the publisher's account check and the
// server list over HTTP, the host's events sent to the caller's callbacks, and statistics through a host class that
// the configuration names.
#include <functional>
#include <optional>
#include <string>

#include "framework/core/Scope.h"
#include "framework/platform/QKSdk.h"

namespace nf {

/// The layer's configuration (its init and pay tables): the channel's values, settings of the build.
struct SdkInfo {
    Value initTab, payTab;
};

/// The host's SDK class, called with named arguments; its events come back through one registered listener.
class QKSdkFunction {
public:
    static constexpr const char* kHostClass = "SDK";
    // Keys of the host's dictionaries, and two mode values each for friends and sharing.
    static constexpr const char *APP_AMOUNT = "AppAmount", *APP_ID = "AppId", *APP_KEY = "AppKey",
                                *APP_SECRECT = "AppSecrect",
                                *AUTO_CHECK_APP_UPDATE_ENABLED = "AutoCheckAppUpdateEnabled", *CHANNEL_ID = "ChannelId",
                                *CLOSE_RECHARGE_ALERT_MESSAGE = "CloseRechargeAlertMessage", *DEBUG_MODE = "DebugMode",
                                *DEVICE_ORIENTATION = "DeviceOrientation", *EVENT_ID = "EventID",
                                *FORCE_UPDATE = "ForceUpdate", *FRIENDS_IDS = "FriendIds",
                                *FRIENDS_INVITE_MSG = "InviteMsg", *FRIENDS_INVITE_TITLE = "InviteTitle",
                                *FRIENDS_STLYE = "FriendStlye", *GAME = "game", *GAMESVR = "gamesvr",
                                *IS_AUTO_ROTATE = "IsAutoRotate",
                                *IS_CONTINUE_WHEN_CHECKUPDATE_FAILED = "isContinueWhenCheckUpdateFailed",
                                *IS_LOGOUT_PUSH_LOGINVIEW = "IsLogOutPushLoginView", *IS_LONG_COMET = "IsLongComet",
                                *IS_NSLOG_DATA = "IsNSlogData", *IS_OPEN_RECHARGE = "IsOpenRecharge",
                                *MD5KEY = "md5Key", *ORDER_EXTRAL_INFO = "OrderExtralInfo", *ORDER_NO = "OrderNo",
                                *PAY_DESCRIPTION = "ProductDescription", *PRODUCT_COUNT = "ProductCount",
                                *PRODUCT_ID = "ProductId", *PRODUCT_NAME = "ProductName",
                                *PRODUCT_PRICE = "ProductPrice", *PRODUCT_REGISTER_ID = "ProductRegId",
                                *RESULT_CODE = "Result", *RESULT_MSG = "ResultMsg", *ROLE_ID = "RoleId",
                                *SDK_NAME = "sdk_name", *SERVER_ID = "ServerId", *SESSION_ID = "SessionId",
                                *SHARE_CAPTION = "caption", *SHARE_DESCRIPTION = "description", *SHARE_NAME = "name",
                                *SHARE_PICTURE_URL = "pictureUrl", *SHARE_STYLE = "shareSytle", *SHARE_URL = "shareUrl",
                                *STATISTICS_NAME = "statistics_name", *SUBJECT = "subject", *TJAGE = "age",
                                *TJAMOUNT = "amount", *TJBLOGENABLE = "bLogEnable", *TJCASH = "cash", *TJCOIN = "coin",
                                *TJITEM = "item", *TJLEVEL = "level", *TJPLATFORM = "platform", *TJPRICE = "price",
                                *TJSEX = "sex", *TJSOURCE = "source", *TJUSERID = "userId", *URLSCHEME = "urlScheme",
                                *USER_ID = "UserId", *USER_NAME = "UserName";
    static constexpr int FRIENDS_GET_INVITE = 1, FRIENDS_GET_NORMAL = 0, SHARE_STYLE_API = 0,
                         SHARE_STYLE_WEB_DIALOG = 1;

    /// eventChannel: the one channel whose SDK name turns event reporting on (a setting; empty: none).
    QKSdkFunction(QKNativeBridge& bridge, SdkInfo config, std::string eventChannel = {});

    /// Loads the configuration into the layer's tables, registers the event listener and initialises the host
    /// SDK; false (and no host call) when the configuration names no SDK. statistics: the statistics class, when
    /// the configuration names one longer than a character.
    bool init(Value& initTab, Value& payTab, std::optional<std::string>& statistics);
    void addCallback(std::function<void(const Value& event)> callback) { callback_ = std::move(callback); }
    void removeCallback() { callback_ = nullptr; }

    void login() { call("login"); }
    void logout() { call("logout"); }
    void enterPlatform() { call("enterPlatform"); }
    void getProductList() { call("getProductList"); }
    void enterRechargeRecord() { call("enterRechargeRecord"); }
    void payForProduct(const Value& info) { call("payForProduct", info); }
    void share(const Value& info) { call("share", info); }
    void getFriends(const Value& info) { call("getFriends", info); }
    void inviteFriends(const Value& info) { call("inviteFriends", info); }
    std::optional<std::string> getSdkVersion();
    void setAutoLogin(bool on);
    /// Reports an event id, only when sdkName is the configured channel's.
    void onEventID(const std::string& eventId, const std::optional<std::string>& sdkName);

    /// A record as the host's named arguments (numbers, flags and texts as they are, anything else as JSON text).
    static BridgeNamed named(const Value& record);

private:
    std::optional<BridgeResult> call(const std::string& method, const Value& args = Value(Value::Object{}));

    QKNativeBridge& bridge_;
    SdkInfo config_;
    std::string eventChannel_;
    std::function<void(const Value&)> callback_;
};

class QKSdkIos final : public QKSdk {
public:
    static constexpr const char* SERVER_CHECK_URL = "serverCheckURL";
    static constexpr int kServerCheckFailed = -1001, kServerListFailed = -1002;
    static constexpr long kHttpTimeoutMs = 30000;

    /// What the login road sends of the device: its machine id and its push token.
    struct Device {
        std::function<std::optional<std::string>()> machineId, deviceToken;
    };

    QKSdkIos(QKNativeBridge& bridge, SdkPost post, SdkInfo config, Device device = {}, std::string eventChannel = {});

    /// Once only: the init callback, the host's event listener, the host SDK's initialisation.
    void init(SdkCallback callback) override;
    /// Nothing while logged in; before the initialisation, the init event starts the host login.
    void login(SdkCallback callback) override;
    void logout(SdkCallback callback);
    void payForProduct(const Value& info, SdkCallback callback) override;
    void getProductList(SdkCallback callback);
    void share(const Value& info, SdkCallback callback);
    void getFriends(const Value& info, SdkCallback callback);
    void inviteFriends(const Value& info, SdkCallback callback);
    /// The callback gets the host's version at once.
    void getSdkVersion(const SdkCallback& callback);
    void enterPlatform() override { function_.enterPlatform(); }
    void enterRechargeRecord() { function_.enterRechargeRecord(); }
    void switchAccount(SdkCallback) override {}
    void setLoginInCallBack(SdkCallback callback) { keep(login_, std::move(callback), "setLoginInCallBack"); }
    void setLogoutCallback(SdkCallback callback) { keep(logout_, std::move(callback), "setLogoutCallback"); }
    void setLeavePlatformCallback(SdkCallback callback) {
        keep(leave_, std::move(callback), "setLeavePlatformCallback");
    }
    void setPlatformToken(std::string token) { platformToken = std::move(token); }
    void setUserID(std::string id) { uId = std::move(id); }
    void setUserName(std::string name) { uName = std::move(name); }
    /// Set the app id and the SDK name the configuration is read under.
    void setAppID(const std::string& id) { initTab.set(QKSdkFunction::APP_ID, id); }
    void setSdkName(const std::string& name) { initTab.set(QKSdkFunction::SDK_NAME, name); }

    std::optional<std::string> getSdkName() const override;
    std::optional<std::string> getPlatformToken() const override { return platformToken; }
    std::optional<std::string> getUserID() const override { return uId; }
    std::optional<std::string> getUserName() const override { return uName; }
    std::optional<std::string> getCheckServerToken() const override { return serverToken; }
    bool getUserIsLogin() const { return bHasLoginIn; }
    bool getServerListResult() const { return bGetServerListOk; }
    bool getServerCheckResult() const { return bServerCheckOK; }

    // Statistics: only with a statistics class configured, each its method of the same name with the record.
    void recharge(const Value& r) { statistic("recharge", r); }
    void rechargeAndBuy(const Value& r) { statistic("rechargeAndBuy", r); }
    void buyProp(const Value& r) { statistic("buyProp", r); }
    void useProp(const Value& r) { statistic("useProp", r); }
    void bonusGold(const Value& r) { statistic("bonusGold", r); }
    void bonusProp(const Value& r) { statistic("bonusProp", r); }
    void startLevel(const Value& r) { statistic("startLevel", r); }
    void finishLevel(const Value& r) { statistic("finishLevel", r); }
    void failLevel(const Value& r) { statistic("failLevel", r); }
    void setUserLevel(const Value& r) { statistic("setUserLevel", r); }
    void setUserInfo(const Value& r) { statistic("setUserInfo", r); }
    void setLogEnable(const Value& r) { statistic("setLogEnable", r); }
    void onEventActionID(const std::string& eventId) { function_.onEventID(eventId, getSdkName()); }

    /// A host event: {result, msg} to the callback its EventID chooses.
    void eventDispatch(const Value& event);

    std::optional<std::string> serverToken, platformToken, uId, uName;
    Value initTab, payTab;
    bool bHasInited = false, bHasLoginIn = false, bGetServerListOk = false, bServerCheckOK = false;
    bool bStatistics = false;
    std::optional<std::string> szStatisticsName;
    /// What the login callback is handed.
    SdkRecord loginResultTab;

private:
    static void keep(SdkCallback& slot, SdkCallback callback, const char* what);
    void statistic(const std::string& method, const Value& record);
    void onLogin(const Value& record, const Value& event);
    void serverCheck();
    void checkFailed();
    void requestServerList();
    void handLoginResult();

    QKNativeBridge& bridge_;
    QKSdkFunction function_;
    SdkPost post_;
    Device device_;
    SdkCallback init_, login_, logout_, pay_, leave_, productList_, share_, friends_, invite_;
    Scope scope_;  // the HTTP answers end with the layer
};

}  // namespace nf
