#pragma once
// The connection manager: connects to the chosen server, sends the login or re-login request with the account and
// device data, sets the two encode keys, tracks the connection, and after every drop decides between a silent
// reconnect, the reconnect dialog and a restart. It also answers the server's notice of a login elsewhere.
//
// Beside the connection it hosts what every screen shares (CommonManagerDialogs.cpp, CommonManagerRedPoints.cpp):
// the confirm dialogs and their openers, the buy-back of recoverable counters with its cheaper ways first, the
// fatal-error and update dialogs, and the red points, locked function buttons and the red-point cache.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/Math.h"

#include "framework/core/Event.h"
#include "framework/core/Timers.h"
#include "game/common/Manager.h"
#include "game/common/OperateSure.h"
#include "game/data/GameEnums.h"
#include "messages/common.h"
#include "messages/connection.h"

namespace s2c {
struct UPDATE_PLAYER_NAME_RESULT;
struct TEAM_LEVEL_CHANGE_NOTIFY;
}  // namespace s2c

namespace nf {
struct Settings;
class QKWidget;
class TuhaoPopLayer;
}  // namespace nf

namespace nf::encounters {
class GambleZXSure;
}  // namespace nf::encounters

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
    /// A development build that takes resources from a development server: no version gate.
    bool debugUpdate = false;

    /// The values of the settings file (the desktop build is platform 3).
    static ConnectionSettings from(const Settings& settings);
};

/// What an opener may change of the VIP declaration dialog.
struct TuhaoOptions {
    std::optional<std::string> title{}, msg{};
    /// The longest declaration, in bytes (40 when absent): a longer one keeps half as many characters.
    std::optional<int> MaxLength{};
    std::optional<LayerMode> showtype{};
    std::optional<LayerTween> tweentype{};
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
    /// Failed reconnections in a row: 0 again on entering the game and once a re-login completes.
    int TryReLoginFailTimes = 0;

    bool connectPending() const { return connectTimer_.has_value(); }

    /// Renames the player (UPDATE_PLAYER_NAME) under the loading veil; the answer renames the player model.
    void reName(const std::string& name);
    /// Opens the level-up popup. While a fight's scenes are on, the notice waits for the fight to be left (a popup
    /// opened there would go with them unseen), and the levels gained meanwhile show in one popup on the scene below.
    void showLevelUpLayer(const s2c::TEAM_LEVEL_CHANGE_NOTIFY& record);

    void restart() override;

    // --- confirm dialogs ------------------------------------------------------------------------------------
    /// The confirm dialog with the options' defaults filled in; returned so that the caller can adjust it.
    OperateSure& showOperateSureLayer(OperateSure::Handler onOk, OperateSure::Handler onCancel = nullptr,
                                      SureOptions options = {});
    OperateSureTip& showOperateSureTipLayer(OperateSureTip::Handler onOk, OperateSureTip::Handler onCancel = nullptr,
                                            SureOptions options = {});
    /// The fatal-error dialog: OK restarts the game.
    OperateSure& showErrorLayer();
    /// A newer client is required: OK goes to the update screen.
    OperateSure& showNeedUpdateLayer(const std::string& current, const std::string& newest);
    /// False (with the update dialog) when the client is older than the server's version, compared number by
    /// number ("1.10" is newer than "1.9"); true for an empty version, on the desktop and in development builds.
    bool checkServerVersion(const std::optional<std::string>& serverVersion);
    /// Newer resources exist: OK forgets the cached screens, closes the connection and restarts.
    OperateSure& showFindNewVersioDiag(const std::string& newest);
    void showNeedGemComfirmLayer();
    void showNeedRoleComfirmLayer();
    void showNeedZhenqiComfirmLayer();
    void showNeedEquipComfirmLayer();
    /// Opens a coin bag when the bag holds one, else the coin shop.
    void showNeedCoinComfirmLayer();
    void showBuyCoinComfirmLayer();

    /// The question before a token is spent, with the cost beside its resource's icon and a do-not-remind box.
    encounters::GambleZXSure& showOperateCostSureTipLayer(OperateSureTip::Handler onOk,
                                                          OperateSureTip::Handler onCancel = nullptr,
                                                          SureOptions options = {});
    /// Screens of other features opened by their module paths; until a feature registers its screen the player is
    /// told the function will open.
    void showReNameLayer();
    void showBuyCoinLayer();
    void openTmall(const std::string& address);
    /// The assist-fight side panel of a line-up type in the screen's "panel_assist"; null while the assist feature
    /// does not exist.
    BaseLayer* addAssistFightView(BaseLayer& screen, int lineUpType, std::function<void()> callback = {});
    /// The codex view of a hero at level 1: only on the main town, and only while no hero information is open.
    void openIllustrationRole(int templateId);
    /// Asks the package updater for newer resources: onUpToDate runs when there are none; newer ones, or a check
    /// that failed, offer the restart into the update screen instead. Without the updater the client is up to date.
    void checkResourceVersion(const std::function<void()>& onUpToDate);

    // --- the VIP declaration of the highest VIP levels ------------------------------------------------------------
    static constexpr int kFreeDeclarations = 2;
    /// The declaration dialog with its cost line: nothing below VIP 16, else the free declarations left, else the
    /// declaration item owned. OK hands the written text to okFunc.
    TuhaoPopLayer& showTuhaoPopLayer(std::function<void(const std::string&)> okFunc,
                                     std::function<void()> cancelFunc = nullptr, TuhaoOptions options = {});
    /// VIP 16, 17 and 18.
    bool isTuhao() const;
    int getTuhaoFreeTimes() const;
    /// The declaration item of the player's VIP level, absent below VIP 16; and how many the bag holds.
    std::optional<int> getTuhaoItemId() const;
    int getTuhaoItemNum() const;

    // --- the popups the main town opens after login, each when its condition holds ----------------------------
    /// The second-day teaser on the first day of the opening period.
    void openSecondDayDrawing();
    /// The first top-up teaser for a player of level 6 or more who has never topped up.
    void openFirstDrawing();
    /// The poster of the 2015 promotion week (20 to 26 November, UTC+8, on the server's clock).
    void openWeixinDrawing();
    bool weixinDrawingRunning(double serverTime) const;
    void openEverydayNotice();
    void openEverydayHaiBao();
    void openNoticeLayer();
    void openKaiFuDaLiLayer();

    /// The rules of a feature by its rule key.
    void showRuleLyaer(const std::string& ruleKey);
    /// The restart warning after an error reached the top (the error trap opens it in release builds).
    void openWarningLayer();

    // --- buy-back of recoverable counters ---------------------------------------------------------------------
    /// The road to more of a counter: owned items first, then the VIP gate, then today's purchases left, then
    /// the buy-back dialog. asked: the player chose to buy (false: the counter ran out).
    void showReplyLayer(data::EnumRecoverableResType type, bool asked = true);
    /// Buys one purchase of the counter (loading veil, request).
    void reply(data::EnumRecoverableResType type);

    // --- red points and function buttons ----------------------------------------------------------------------
    /// Shows (adds) or hides the widget's badge; nothing without a widget.
    void updateRedPoint(QKWidget* widget, bool show, Vec2 offset = {});
    void addRedPoint(QKWidget* widget, Vec2 offset = {});
    void removeRedPoint(QKWidget* widget);
    /// A badge for one source of marks: showing replaces a badge of the same key, hiding removes only that key's
    /// badge. With a function id the badge shows only once the function is open.
    void setRedPoint(QKWidget* widget, bool show, const std::string& key, Vec2 offset = {},
                     std::optional<int> functionId = std::nullopt);
    /// Mode 1 the red point, mode 2 the run-out mark (whose offset moves 3 right and up); the badge is placed again
    /// when an offset is given.
    void setRedPointMode(QKWidget* widget, int mode, std::optional<Vec2> offset = std::nullopt);
    /// A function button: below the function's level it is greyed and its tap only says the level; at the level it
    /// takes its own click (clickCallback) again and the badge follows show.
    void updateWidgetState(QKWidget* widget, std::optional<int> functionId, bool show, Vec2 offset = {},
                           std::function<void()> clickCallback = nullptr);
    /// True when the key's state is to be computed again.
    bool checkRedPointByKey(const std::string& key, double now);
    void setRedPointStateByKey(const std::string& key, bool state);
    bool getRedPointStateByKey(const std::string& key) const;
    void clearRedPoint();

private:
    std::set<std::uint64_t> lockedButtons_;  // buttons whose click only tells the opening level

    void onReceiveReplyResult(const s2c::BUY_TIME_RESULT& reply);
    void onGemUnMosaicResult(const s2c::GEM_UN_MOSAIC_RESULT& reply);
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
    /// The level-ups told during a fight or while a reward list shows: the levels gained, the stamina before the
    /// first and after the last.
    struct HeldLevelUp {
        int levels = 0, oldStamina = 0, newStamina = 0;
    };
    std::optional<HeldLevelUp> heldLevelUp_;
    std::optional<TimerId> levelUpCheck_;  // while a level-up waits behind a reward list
    bool levelUpWaits() const;
    void showHeldLevelUp();
    void waitForRewardList();
};

}  // namespace nf::connection
