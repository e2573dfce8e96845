#include "framework/platform/QKPluginsBase.h"

#include "framework/core/Log.h"

namespace nf {

QKPluginsBase::QKPluginsBase(const std::string& resourceUrl, std::shared_ptr<AggregationAgent> agent,
                             AgentSettings settings, std::function<void(const std::string&)> toast)
    : QKPlugins(resourceUrl), agent_(std::move(agent)), settings_(std::move(settings)), toast_(std::move(toast)) {}

void QKPluginsBase::InitPlugins() {
    if (!agent_) return;
    logInfo("plugin channel: " + agent_->channelId());
    agent_->init(settings_.appKey, settings_.appSecret, settings_.privateKey, settings_.loginCheckUrl);
    agent_->loadAllPlugins();
    if (auto* plugin = user())
        plugin->setActionListener([this](AgentAction action, int code, const std::string& message) {
            onActionListener(action, code, message);
        });
}

bool QKPluginsBase::isPluginExist() const { return agent_ && agent_->channelId() != kNoPluginChannel; }
bool QKPluginsBase::isLogined() const { return user() && user()->isLogined(); }
std::optional<std::string> QKPluginsBase::getUserID() const { return user() ? user()->getUserID() : std::nullopt; }
std::optional<std::string> QKPluginsBase::getSdkName() const { return user() ? user()->getPluginName() : std::nullopt; }
std::optional<std::string> QKPluginsBase::getSdkVersion() const {
    return user() ? user()->getSdkVersion() : std::nullopt;
}
std::string QKPluginsBase::getChannelId() const { return agent_ ? agent_->channelId() : std::string(); }

void QKPluginsBase::invoke(const std::string& name, const std::string& parameter) {
    if (auto* plugin = user(); plugin && plugin->isFunctionSupported(name)) plugin->callFunction(name, parameter);
}

void QKPluginsBase::Login(std::function<void()> callback) {
    setLoginCallBack(callback ? ResultCallback([callback](int, const std::string&) { callback(); }) : nullptr);
    if (auto* plugin = user()) plugin->login();
}

void QKPluginsBase::LoginOut() { invoke("logout"); }

void QKPluginsBase::accountSwitch() {
    auto* plugin = user();
    if (plugin && plugin->isFunctionSupported("accountSwitch"))
        plugin->callFunction("accountSwitch");
    else if (toast_)
        toast_(kSwitchUnsupported);
}

void QKPluginsBase::setInitCallBack(ResultCallback callback) {
    if (callback) init_ = std::move(callback);
}
void QKPluginsBase::setLoginOutCallBack(std::function<void()> callback) {
    if (callback) logout_ = [callback](int, const std::string&) { callback(); };
}
void QKPluginsBase::setLeaveCallBack(std::function<void()> callback) {
    if (callback) leave_ = [callback](int, const std::string&) { callback(); };
}
void QKPluginsBase::setLoginCallBack(ResultCallback callback) { login_ = std::move(callback); }

void QKPluginsBase::pay(const std::map<std::string, std::string>& product) {
    const auto plugins = agent_ ? agent_->payPlugins() : std::vector<AgentPayPlugin*>{};
    if (plugins.empty() || !plugins.front()) {
        logInfo("plugin: no payment plugin");
        return;
    }
    plugins.front()->pay(product);
}

void QKPluginsBase::setPayCallback(PayCallback callback) {
    if (callback) pay_ = std::move(callback);
    if (!agent_) return;
    for (auto* plugin : agent_->payPlugins())
        if (plugin)
            plugin->setResultListener(
                [this](int code, const std::string& message, const std::map<std::string, std::string>& info) {
                    logInfo("pay result " + std::to_string(code) + " " + message);
                    if (pay_) pay_(code, message, info);
                });
}

void QKPluginsBase::onActionListener(AgentAction action, int code, const std::string& message) {
    const auto call = [&](const ResultCallback& callback) {
        if (callback) callback(code, message);
    };
    switch (action) {
        case AgentAction::InitSucceeded:
        case AgentAction::InitFailed:
            call(init_);
            break;
        case AgentAction::LoginSucceeded:
            token_ = message;
            call(login_);
            break;
        case AgentAction::LoginCancelled:
        case AgentAction::LoginFailed:
            call(login_);
            break;
        case AgentAction::LogoutSucceeded:
        case AgentAction::LogoutFailed:
            call(logout_);
            break;
        case AgentAction::PlatformEntered:
        case AgentAction::PlatformLeft:
            call(leave_);
            break;
        default:
            break;
    }
}

}  // namespace nf
