#pragma once
// The facade of the platform's login and payment plugin, with the addresses on the publisher's resource server that
// the login and update screens read. Which implementation serves is chosen at start; on the desktop it is the stub,
// which has no plugin behind it: the player types an account name.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/Game.h"

namespace nf {

class QKNativeBridge;

/// The role report of entering the game and of every level-up.
struct PluginRole {
    std::int64_t playerId = 0;
    std::string name;
    int level = 0, serverId = 0;
    std::string serverName;
    int vipLevel = 0;
    std::int64_t sycee = 0;
    bool newRole = false;
};

/// A purchase, as the server's bill gave it.
struct PluginPurchase {
    std::string billNo;
    int rechargeId = 0;
    std::string goodsName;
    int price = 0;
};

class QKPlugins : public Service {
public:
    /// The addresses below the resource server's root.
    explicit QKPlugins(const std::string& resourceUrl);

    /// True selects the plugin road: the account comes from the plugin and logout goes through it.
    virtual bool isPluginExist() const = 0;
    virtual bool isLogined() const = 0;
    /// Starts the platform login; the callback runs once it has finished.
    virtual void Login(std::function<void()> callback) = 0;
    virtual void LoginOut() = 0;
    virtual void accountSwitch() = 0;
    virtual void hideToolBar() = 0;
    virtual void showToolBar(int /*place*/) {}
    /// Reports the role to the platform; the stub has no platform to tell.
    virtual void setRole(const PluginRole&) {}
    /// Pays through the platform; whether it went through is known from the server's completion message only.
    virtual void purchase(const PluginPurchase&) {}
    /// Asks the player to confirm a purchase before its bill is asked for. A platform shows its own payment sheet
    /// with the bill and goes straight on here; the desktop's stand-in shows its test payment's sheet instead.
    virtual void confirmPurchase(const PluginPurchase&, std::function<void()> confirmed) { confirmed(); }
    /// What draws the desktop's sheet (the game's screen): the purchase, and what confirming it does.
    std::function<void(const PluginPurchase&, std::function<void()>)> paymentSheet;
    /// The account data that a publisher SDK hands over after its login; a plugin with its own keeps that.
    virtual void setToken(std::string) {}
    virtual void setSdkName(std::string) {}
    virtual void setSdkVersion(std::string) {}
    virtual std::optional<std::string> getUserID() const = 0;
    virtual void setUserID(std::string id) = 0;
    virtual std::optional<std::string> getCheckServerToken() const = 0;
    virtual std::optional<std::string> getSdkName() const = 0;
    virtual std::optional<std::string> getSdkVersion() const = 0;

    /// The platform's answers to the start-up: its initialisation result (code, message), a logout made through the
    /// platform and the player leaving through it. A plugin that has none of these events drops the handlers.
    using ResultCallback = std::function<void(int code, const std::string& message)>;
    virtual void setInitCallBack(ResultCallback) {}
    virtual void setLoginOutCallBack(std::function<void()>) {}
    virtual void setLeaveCallBack(std::function<void()>) {}
    virtual void InitPlugins() {}
    /// The initialisation results the init handler is given.
    static constexpr int ACTION_RET_INIT_SUCCEED = 0, ACTION_RET_INIT_FAILED = 1;

    std::string serverList_url, Config_url, versionPath, filePath, zipCheckPath;
};

/// The live plugin: the platform's own login and payment, reached through the host activity on Android. The host
/// answers through SorvelSDKCallBack: 0 login finished, 1 logged out, 2 account switched.
class QKPluginsQuick final : public QKPlugins {
public:
    static constexpr const char* kSdkName = "quick";

    QKPluginsQuick(const std::string& resourceUrl, QKNativeBridge& bridge);

    bool isPluginExist() const override { return true; }
    bool isLogined() const override { return acc_.has_value(); }
    void Login(std::function<void()> callback) override;
    void LoginOut() override;
    void accountSwitch() override {}
    void hideToolBar() override {}
    std::optional<std::string> getUserID() const override { return acc_; }
    void setUserID(std::string id) override { acc_ = std::move(id); }
    std::optional<std::string> getCheckServerToken() const override { return token_; }
    std::optional<std::string> getSdkName() const override { return kSdkName; }
    std::optional<std::string> getSdkVersion() const override { return kSdkName; }
    void setRole(const PluginRole& role) override;
    void purchase(const PluginPurchase& order) override;

    /// The host's answer, its code as text.
    void SorvelSDKCallBack(const std::string& code);
    /// What a logout (code 1) and an account switch (code 2) lead to: the game's return to the update screen and
    /// to the login notice page.
    std::function<void()> onLoggedOut, onAccountSwitched;

private:
    /// Reads the account id and the token; a failed read leaves the plugin logged out.
    bool readAccount();

    QKNativeBridge& bridge_;
    std::optional<std::string> acc_, token_;
    std::function<void()> loginCallback_;
};

/// The desktop stub: no plugin, never logged in, a stored user id and the desktop check token.
class QKPluginsWin32 final : public QKPlugins {
public:
    QKPluginsWin32(const std::string& resourceUrl, std::string checkToken);

    bool isPluginExist() const override { return false; }
    bool isLogined() const override { return false; }
    void Login(std::function<void()>) override {}
    void LoginOut() override {}
    void accountSwitch() override {}
    void hideToolBar() override {}
    std::optional<std::string> getUserID() const override { return userId_; }
    void setUserID(std::string id) override { userId_ = std::move(id); }
    std::optional<std::string> getCheckServerToken() const override { return checkToken_; }
    std::optional<std::string> getSdkName() const override { return sdkName_; }
    std::optional<std::string> getSdkVersion() const override { return sdkVersion_; }
    void setToken(std::string token) override { checkToken_ = std::move(token); }
    void setSdkName(std::string name) override { sdkName_ = std::move(name); }
    void setSdkVersion(std::string version) override { sdkVersion_ = std::move(version); }
    /// No payment is made on the desktop: the sheet says it is a test payment and asks before the bill.
    void confirmPurchase(const PluginPurchase& order, std::function<void()> confirmed) override;

private:
    std::optional<std::string> userId_, sdkName_, sdkVersion_;
    std::string checkToken_;
};

}  // namespace nf
