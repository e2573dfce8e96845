#pragma once
// The facade of the platform's login and payment plugin, with the addresses on the publisher's resource server that
// the login and update screens read. Which implementation serves is chosen at start; on the desktop it is the stub,
// which has no plugin behind it: the player types an account name.
#include <functional>
#include <optional>
#include <string>

#include "framework/core/Game.h"

namespace nf {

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
    void setToken(std::string token) { checkToken_ = std::move(token); }
    void setSdkName(std::string name) { sdkName_ = std::move(name); }
    void setSdkVersion(std::string version) { sdkVersion_ = std::move(version); }

private:
    std::optional<std::string> userId_, sdkName_, sdkVersion_;
    std::string checkToken_;
};

}  // namespace nf
