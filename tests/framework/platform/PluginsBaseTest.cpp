/*
 * Drives QKPluginsBase through an in-memory agent whose user plugin records logins and function
 * calls instead of reaching a platform. The Agent rig joins the two and runs InitPlugins, after
 * which a test fires the stored listener by hand to play the platform's answer. Channel, login
 * state and supported functions are plain fields, so a test can change them between two calls on
 * the plugins.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/platform/QKPluginsBase.h"

namespace nf::test {
namespace {

struct FakeUser final : AgentUserPlugin {
    bool isLogined() const override { return logged; }
    std::optional<std::string> getUserID() const override { return "agent-user"; }
    std::optional<std::string> getSdkVersion() const override { return "2.0"; }
    std::optional<std::string> getPluginName() const override { return "channel-x"; }
    void login() override { ++logins; }
    bool isFunctionSupported(const std::string& name) const override { return supported.contains(name); }
    void callFunction(const std::string& name, const std::string&) override { called.push_back(name); }
    void setActionListener(std::function<void(AgentAction, int, const std::string&)> l) override { listener = l; }
    bool logged = false;
    int logins = 0;
    std::set<std::string> supported;
    std::vector<std::string> called;
    std::function<void(AgentAction, int, const std::string&)> listener;
};

struct FakeAgent final : AggregationAgent {
    std::string channelId() const override { return channel; }
    void init(const std::string& k, const std::string& s, const std::string& p, const std::string& u) override {
        initArgs = {k, s, p, u};
    }
    void loadAllPlugins() override {}
    AgentUserPlugin* userPlugin() override { return &user; }
    std::vector<AgentPayPlugin*> payPlugins() override { return {}; }
    std::string channel = "1001";
    std::vector<std::string> initArgs;
    FakeUser user;
};

struct Agent {
    Agent()
        : plugins("http://res/", agent, {"KEY", "SECRET", "PRIVATE", "http://check/"},
                  [this](const std::string& t) { toasts.push_back(t); }) {
        // Must stay in the constructor body: toasts is declared after plugins and does not exist
        // yet while plugins is being built, so a toast raised from the initialiser list would
        // write to an unconstructed vector.
        plugins.InitPlugins();
    }
    std::shared_ptr<FakeAgent> agent = std::make_shared<FakeAgent>();
    QKPluginsBase plugins;
    std::vector<std::string> toasts;
};

TEST(PluginsBase, TheAgentIsInitialisedWithTheBuildsSettingsAndItsLoginBecomesTheToken) {
    Agent a;
    EXPECT_EQ(a.agent->initArgs, (std::vector<std::string>{"KEY", "SECRET", "PRIVATE", "http://check/"}));
    EXPECT_TRUE(a.plugins.isPluginExist());
    EXPECT_EQ(a.plugins.getSdkName(), "channel-x");
    std::vector<std::pair<int, std::string>> results;
    a.plugins.setLoginCallBack([&](int code, const std::string& message) { results.emplace_back(code, message); });
    // Needs the rig's InitPlugins to have run, since calling an empty std::function throws
    // std::bad_function_call.
    a.agent->user.listener(AgentAction::LoginSucceeded, 2, "token-9");
    EXPECT_EQ(a.plugins.getCheckServerToken(), "token-9");
    EXPECT_EQ(results, (std::vector<std::pair<int, std::string>>{{2, "token-9"}}));

    // A login without a callback drops the earlier one: a later success calls nothing.
    a.plugins.Login(nullptr);
    a.agent->user.listener(AgentAction::LoginSucceeded, 2, "token-10");
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(a.agent->user.logins, 1);
}

TEST(PluginsBase, TheNoPluginChannelOrNoPackageMeansNoPlugin) {
    Agent a;
    // The channel changes after InitPlugins and the agent stays set, so a false answer shows that
    // the channel is read at the time of the query and not remembered from the start.
    a.agent->channel = QKPluginsBase::kNoPluginChannel;
    EXPECT_FALSE(a.plugins.isPluginExist());
    QKPluginsBase none("http://res/", nullptr, {}, nullptr);
    none.InitPlugins();
    EXPECT_FALSE(none.isPluginExist());
    EXPECT_FALSE(none.isLogined());
    EXPECT_EQ(none.getUserID(), std::nullopt);
    EXPECT_EQ(none.getChannelId(), "");
}

TEST(PluginsBase, UnsupportedOperationsAreSkippedAndOnlyTheAccountSwitchSaysSo) {
    Agent a;
    a.plugins.LoginOut();
    a.plugins.hideToolBar();
    EXPECT_TRUE(a.agent->user.called.empty());
    a.plugins.accountSwitch();
    EXPECT_EQ(a.toasts, std::vector<std::string>{QKPluginsBase::kSwitchUnsupported});
    // With both names supported the same two calls arrive in callFunction, in call order, and the
    // toast count stays at the 1 left by the refused switch.
    a.agent->user.supported = {"logout", "accountSwitch"};
    a.plugins.LoginOut();
    a.plugins.accountSwitch();
    EXPECT_EQ(a.agent->user.called, (std::vector<std::string>{"logout", "accountSwitch"}));
    EXPECT_EQ(a.toasts.size(), 1u);
}

}  // namespace
}  // namespace nf::test
