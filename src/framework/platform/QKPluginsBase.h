#pragma once
// The login plugin over an SDK aggregation package, whose agent picks the channel's user and payment plugins at run
// time. The package is the platform's: its agent and plugins are reached through the interfaces below. Its keys
// and the address of its login check are settings of the build, never written into the code.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/QKPlugins.h"

namespace nf {

/// What the package reports, by meaning (its own numbering is the package's).
enum class AgentAction {
    InitSucceeded,
    InitFailed,
    LoginSucceeded,
    LoginCancelled,
    LoginFailed,
    LogoutSucceeded,
    LogoutFailed,
    PlatformEntered,
    PlatformLeft,
    AccountSwitchSucceeded,
    AccountSwitchFailed,
    Other,
};

class AgentUserPlugin {
public:
    virtual ~AgentUserPlugin() = default;
    virtual bool isLogined() const = 0;
    virtual std::optional<std::string> getUserID() const = 0;
    virtual std::optional<std::string> getSdkVersion() const = 0;
    virtual std::optional<std::string> getPluginName() const = 0;
    virtual void login() = 0;
    virtual bool isFunctionSupported(const std::string& name) const = 0;
    virtual void callFunction(const std::string& name, const std::string& parameter = {}) = 0;
    virtual void setActionListener(std::function<void(AgentAction, int code, const std::string& message)>) = 0;
};

class AgentPayPlugin {
public:
    virtual ~AgentPayPlugin() = default;
    virtual void pay(const std::map<std::string, std::string>& product) = 0;
    virtual void setResultListener(
        std::function<void(int code, const std::string& message, const std::map<std::string, std::string>&)>) = 0;
};

class AggregationAgent {
public:
    virtual ~AggregationAgent() = default;
    virtual std::string channelId() const = 0;
    virtual void init(const std::string& appKey, const std::string& appSecret, const std::string& privateKey,
                      const std::string& loginCheckUrl) = 0;
    virtual void loadAllPlugins() = 0;
    virtual AgentUserPlugin* userPlugin() = 0;
    virtual std::vector<AgentPayPlugin*> payPlugins() = 0;
};

/// The four settings the agent is initialised with.
struct AgentSettings {
    std::string appKey, appSecret, privateKey, loginCheckUrl;
};

class QKPluginsBase final : public QKPlugins {
public:
    /// The channel that has no plugin.
    static constexpr const char* kNoPluginChannel = "999999";
    using PayCallback = std::function<void(int, const std::string&, const std::map<std::string, std::string>&)>;

    /// agent is the package's, or null where the build has no package; toast tells the player something.
    QKPluginsBase(const std::string& resourceUrl, std::shared_ptr<AggregationAgent> agent, AgentSettings settings,
                  std::function<void(const std::string&)> toast);

    void InitPlugins() override;
    bool isPluginExist() const override;
    bool isLogined() const override;
    void Login(std::function<void()> callback) override;
    void LoginOut() override;
    void accountSwitch() override;
    void hideToolBar() override { invoke("hideToolBar"); }
    void showToolBar(int place) override { invoke("showToolBar", std::to_string(place)); }
    void EnterPlatform() { invoke("enterPlatform"); }
    std::optional<std::string> getUserID() const override;
    void setUserID(std::string) override {}
    std::optional<std::string> getCheckServerToken() const override { return token_; }
    std::optional<std::string> getSdkName() const override;
    std::optional<std::string> getSdkVersion() const override;
    std::string getChannelId() const;
    void setToken(std::string token) override { token_ = std::move(token); }

    void setInitCallBack(ResultCallback callback) override;
    void setLoginOutCallBack(std::function<void()> callback) override;
    void setLeaveCallBack(std::function<void()> callback) override;
    /// Drops the kept login callback first, so a login without one leaves none.
    void setLoginCallBack(ResultCallback callback);
    void pay(const std::map<std::string, std::string>& product);
    void setPayCallback(PayCallback callback);

    void onActionListener(AgentAction action, int code, const std::string& message);

    static constexpr const char* kSwitchUnsupported = "渠道暂时不支持切换账号，请在用户中心切换账户";

private:
    AgentUserPlugin* user() const { return agent_ ? agent_->userPlugin() : nullptr; }
    void invoke(const std::string& name, const std::string& parameter = {});

    std::shared_ptr<AggregationAgent> agent_;
    AgentSettings settings_;
    std::function<void(const std::string&)> toast_;
    std::optional<std::string> token_;
    ResultCallback init_, login_, logout_, leave_;
    PayCallback pay_;
};

}  // namespace nf
