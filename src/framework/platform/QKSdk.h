#pragma once
// The per-platform SDK layer: account and payment through the channel's own plugins, with a login road of its own
// (the platform's login, then the publisher's account check and server list over HTTP). Each platform has its
// member: Android drives the native plugin manager's user and payment plugins (QKSdkAndroid), iOS the host's SDK
// class (QKSdkIos), the desktop has none (QKSdkWin32). The game's login runs through the plugin facade instead, so
// no build selects a member; they stand ready for a channel that needs them.
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/core/Value.h"
#include "framework/platform/QKNativeBridge.h"

namespace nf {

/// What a layer hands its callbacks: `result` (0 for success), `msg`, and per operation its own fields
/// (`gameServers` for the login road, `productList`, `FriendList` ...).
using SdkRecord = Value;
using SdkCallback = std::function<void(const SdkRecord&)>;

/// A POST of a JSON body on the shared HTTP client: done(status, body) runs once, later (status 0: no answer).
using SdkPost = std::function<void(const std::string& url, const std::string& body, long timeoutMs,
                                   std::function<void(int status, const std::string& body)> done)>;

/// The keys of a payment record and of a share record.
namespace SdkKey {
inline constexpr const char *action = "action", *totalPrices = "totalPrices", *orderNo = "orderNo",
                            *orderTitle = "orderTitle", *payDescription = "payDescription", *productId = "productId",
                            *productName = "productName", *productCount = "productCount", *userBalance = "userBalance",
                            *roleId = "roleId", *roleName = "roleName", *serverId = "serverId",
                            *serverName = "serverName", *roleLevel = "roleLevel", *vipLevel = "vipLevel",
                            *partyName = "partyName", *goodRegistId = "goodRegistId", *productList = "productList",
                            *resultMsg = "resultMsg";
inline constexpr const char *name = "name", *caption = "caption", *description = "description", *shareUrl = "shareUrl",
                            *pictureUrl = "pictureUrl", *shareSytle = "shareSytle";
}  // namespace SdkKey

/// What the members share in reading and writing their JSON records.
namespace sdk {
/// An object of the members given.
Value object(std::initializer_list<std::pair<const char*, Value>> members);
/// The JSON text read, or null when it is not JSON.
Value readJson(std::string_view text);
/// A record's number as a whole number (a text of digits counts too), or the fallback.
int number(const Value& value, int fallback);
}  // namespace sdk

/// The operations every member offers; each member adds those of its platform.
class QKSdk {
public:
    virtual ~QKSdk() = default;
    virtual void init(SdkCallback callback) = 0;
    virtual void login(SdkCallback callback) = 0;
    virtual void payForProduct(const Value& info, SdkCallback callback) = 0;
    virtual void switchAccount(SdkCallback callback) = 0;
    virtual void enterPlatform() = 0;
    virtual std::optional<std::string> getSdkName() const = 0;
    virtual std::optional<std::string> getPlatformToken() const = 0;
    virtual std::optional<std::string> getUserID() const = 0;
    virtual std::optional<std::string> getUserName() const = 0;
    virtual std::optional<std::string> getCheckServerToken() const = 0;
};

/// The desktop member: no SDK behind it, so every operation does nothing and every query gives nothing.
class QKSdkWin32 final : public QKSdk {
public:
    static constexpr const char* SERVER_CHECK_URL = "serverCheckURL";

    void init(SdkCallback) override {}
    void login(SdkCallback) override {}
    void payForProduct(const Value&, SdkCallback) override {}
    void switchAccount(SdkCallback) override {}
    void enterPlatform() override {}
    void setLoginInCallBack(SdkCallback) {}
    void setLoginOutCallBack(SdkCallback) {}
    void setLeavePlatCallBack(SdkCallback) {}
    void setAppID(const std::string&) {}
    void setSdkName(const std::string&) {}
    void setPlatformToken(const std::string&) {}
    void setUserID(const std::string&) {}
    void setUserName(const std::string&) {}
    std::optional<std::string> getSdkName() const override { return std::nullopt; }
    std::optional<std::string> getPlatformToken() const override { return std::nullopt; }
    std::optional<std::string> getUserID() const override { return std::nullopt; }
    std::optional<std::string> getUserName() const override { return std::nullopt; }
    std::optional<std::string> getCheckServerToken() const override { return std::nullopt; }

    // The account values a layer starts with, and the keys of the payment record.
    std::string serverToken, platformToken, uId, uName;
};

}  // namespace nf
