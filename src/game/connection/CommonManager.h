#pragma once
// The connection manager: connects to the chosen server, sends the login or re-login request with the account and
// device data, sets the two encode keys, tracks the connection, and after every drop decides between a silent
// reconnect, the reconnect dialog and a restart. It also answers the server's notice of a login elsewhere.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "framework/core/Event.h"
#include "framework/core/Timers.h"
#include "game/common/Manager.h"
#include "messages/connection.h"

namespace s2c {
struct UPDATE_PLAYER_NAME_RESULT;
struct TEAM_LEVEL_CHANGE_NOTIFY;
}  // namespace s2c

namespace nf {
struct Settings;
}

namespace nf::connection {

class ConnectionHost;

/// Values of the client's configuration that must match the game server.
struct ConnectionSettings {
    std::array<std::uint8_t, 8> connectKey{61, 32, 250, 18, 95, 140, 7, 222};
    std::array<std::uint8_t, 8> loginKey{9, 4, 7, 2, 8, 5, 3, 6};
    std::string defaultToken = "Gate Open?";
    /// A test server: the login token is always the default one.
    bool testGame = false;
    /// The desktop build reports itself as the simulator and counts as always connected.
    bool desktopBuild = true;

    /// The values of the settings file (the desktop build is platform 3).
    static ConnectionSettings from(const Settings& settings);
};

class CommonManager final : public Manager {
public:
    static constexpr Event<> TRY_RECONNECT_NET{"CommonManager.TRY_RECONNECT_NET"};
    static constexpr Event<> RE_CONNECT_COMPLETE{"MainPlayer.RE_CONNECT_COMPLETE"};
    static constexpr double kConnectDelayMs = 1000;
    static constexpr int kLongLoadingRaises = 100;
    static constexpr int kFailuresBeforeRestart = 3;

    explicit CommonManager(ConnectionSettings settings = {});
    ~CommonManager() override;

    void loginServer();
    void connectServer(bool requestLogin);
    void connectHandle(std::optional<int> result, bool requestLogin);
    void sendLogin();
    void sendRelogin();
    void connectionClosedCallback(int result);
    void showDisconnectDialog();
    void showReconnectLayer();
    bool getConnectionStatus() const;
    void setAutoConnect(bool on) { autoConnect_ = on; }
    bool autoConnect() const { return autoConnect_; }
    void closeConnection();
    void heartBeatcloseConnection();
    void setLoginCompleteState(bool done) { loginCompleteState_ = done; }
    bool checkLoginCompleteState() const { return loginCompleteState_ == true; }
    std::optional<int> getServerGroupId() const { return groupId_; }
    bool IsOpenServerGroup() const { return groupId_ && *groupId_ > 0; }

    /// True until the server's enter-game message, and again after closeConnection: the next request after
    /// connecting is the login, not the re-login. The player model sets it false on entering the game.
    bool firstLoginMark() const { return firstLoginMark_; }
    void setFirstLoginMark(bool first) { firstLoginMark_ = first; }
    /// Failed reconnections in a row; the player model sets it to 0 on entering the game.
    int TryReLoginFailTimes = 0;

    bool connectPending() const { return connectTimer_.has_value(); }

    /// Renames the player (UPDATE_PLAYER_NAME) under the loading veil; the answer renames the player model.
    void reName(const std::string& name);
    /// The shared dialogs that other features open: not built yet, so they only log.
    void showNeedCoinComfirmLayer();
    void showNeedZhenqiComfirmLayer();
    void showLevelUpLayer(const s2c::TEAM_LEVEL_CHANGE_NOTIFY& record);

    void restart() override {}

private:
    void onReconnectCom(const s2c::RE_CONNECT_COMPLETE&);
    void onReloginNotify(const s2c::RELOGON_NOTIFY&);
    void onReceiveGroupId(const s2c::SERVER_GROUP_ID& message);
    void onRenamed(const s2c::UPDATE_PLAYER_NAME_RESULT& message);
    template <class Request>
    Request loginFields(bool relogin);
    ConnectionHost& host();

    ConnectionSettings settings_;
    bool autoConnect_ = true;
    int connectionStatus_ = 0;
    bool disableDisconnectLayerShow_ = false;
    std::optional<TimerId> connectTimer_;
    std::optional<bool> loginCompleteState_;
    std::optional<int> groupId_;
    bool firstLoginMark_ = true;
};

}  // namespace nf::connection
