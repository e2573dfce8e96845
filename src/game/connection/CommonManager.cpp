#include "game/connection/CommonManager.h"

#include <fmt/format.h>

#include <charconv>

#include "framework/core/ErrorTrap.h"
#include "framework/core/Log.h"
#include "framework/core/Settings.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/FeatureCalls.h"
#include "game/common/RewardManager.h"
#include "game/connection/ConnectionHost.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/Texts.h"
#include "game/features/profile/MainLevelUpLayer.h"
#include "game/fight/FightManager.h"
#include "game/model/MainPlayer.h"
#include "messages/login.h"

namespace nf::connection {
namespace {

constexpr std::string_view kNull = "NULL";
constexpr std::string_view kReconnectLayer = "ReconnectLayer";
constexpr std::string_view kLoginNoticePage = "LoginNoticePage";
constexpr std::string_view kCreatePlayer = "CreatePlayerNew";
constexpr std::string_view kRestartMode = "CompleteUpdate";
constexpr int kConnectFailed = -1;
// A level-up held behind a reward list looks every frame whether the list has gone.
constexpr double kEveryFrame = 0;

std::string orNull(const std::optional<std::string>& value, std::string_view fallback = kNull) {
    return value && !value->empty() ? *value : std::string(fallback);
}

}  // namespace

ConnectionSettings ConnectionSettings::from(const Settings& settings) {
    constexpr int kDesktopPlatform = 3;
    return {settings.connectKey,
            settings.loginKey,
            settings.defaultToken,
            settings.testGame,
            settings.platformId == kDesktopPlatform,
            settings.debugUpdate};
}

CommonManager::CommonManager(ConnectionSettings settings) : settings_(std::move(settings)) {
    addProto(&CommonManager::onReconnectCom);
    addProto(&CommonManager::onReloginNotify);
    addProto(&CommonManager::onReceiveGroupId);
    addProto(&CommonManager::onRenamed);
    addProto(&CommonManager::onReceiveReplyResult);
    if (auto* trap = Game::current().find<ErrorTrap>()) trap->setWarningOpener(scope(), [this] { openWarningLayer(); });
    addProto(&CommonManager::onGemUnMosaicResult);
    // A refused re-login leaves a session the server holds as not logged in, which would refuse every request after
    // it: it is ended as a dead one, so that the silent retry, the dialog and the restart follow as after a drop. The
    // refusal's text is still shown; the end of service and a ban have closed the connection already.
    if (auto* errors = Game::current().find<ErrorCodeManager>())
        errors->addProtocolListener(c2s::RE_CONNECT_REQUEST::code, scope(), [this](std::uint16_t, int) {
            if (connectionStatus_ != 0) heartBeatcloseConnection();
            return false;
        });
    if (auto* director = Game::current().find<Director>())
        director->listen(scope(), fight::FightManager::FightLeft, [this] { showHeldLevelUp(); });
}

CommonManager::~CommonManager() = default;

ConnectionHost& CommonManager::host() { return the<ConnectionHost>(); }

bool CommonManager::getConnectionStatus() const { return settings_.desktopBuild || connectionStatus_ != 0; }

void CommonManager::loginServer() {
    if (connectionStatus_ == 0) {
        if (autoConnect_) connectServer(true);
        return;
    }
    firstLoginMark_ ? sendLogin() : sendRelogin();
}

void CommonManager::connectServer(bool requestLogin) {
    if (connectionStatus_ != 0) return;
    const auto server = host().currentServer();
    if (!server) return host().toast(data::text("CommonManager_choose_server"));
    the<net::NetClient>().closeSocket();
    for (int i = 0; i < kLongLoadingRaises; ++i) showLongLoading();
    if (connectTimer_) return;  // one attempt at a time
    auto connect = [this, requestLogin, address = server->address] {
        const auto colon = address.rfind(':');
        int port = 0;
        const char* end = address.data() + address.size();
        const bool parsed =
            colon != std::string::npos && std::from_chars(address.data() + colon + 1, end, port).ptr == end && port > 0;
        if (parsed) {
            the<net::NetClient>().connect(
                address.substr(0, colon), port, [this, requestLogin](int r) { connectHandle(r, requestLogin); }, {},
                [this](int r) { connectionClosedCallback(r); });
        } else {
            logError(fmt::format("CommonManager: bad server address \"{}\"", address));
            connectHandle(kConnectFailed, requestLogin);
        }
    };
    // A paused game (a fight's pause panel) runs no timers, while the veil raised above covers the panel that would
    // resume it: the connect goes at once then, or the player would wait for good.
    if (the<Director>().isPaused()) return connect();
    connectTimer_ = the<Director>().addTimer(scope(), kConnectDelayMs, Timers::kForever, nullptr,
                                             [this, connect = std::move(connect)](double) {
                                                 auto run = connect;  // removing the timer drops this closure
                                                 the<Director>().removeTimer(*connectTimer_);
                                                 connectTimer_.reset();
                                                 run();
                                             });
}

void CommonManager::connectHandle(std::optional<int> result, bool requestLogin) {
    the<net::NetClient>().setEncodeKeys(settings_.connectKey);
    if (!result) return showDisconnectDialog();
    if (*result == 1) {
        connectionStatus_ = 1;
        if (requestLogin) firstLoginMark_ ? sendLogin() : sendRelogin();
        dispatch(TRY_RECONNECT_NET);
        return;
    }
    if (*result != -1 && *result != -2) return;
    if (host().inTutorialFight()) {
        host().resetFight();
        host().backToLogin();
        // Said on the login scene: a toast on the fight's scene would leave with it, unseen.
        host().toast(data::text("common_net_wrong"));
        return;
    }
    const auto top = host().topLayerName();
    if (top == kLoginNoticePage) {
        hideAllLoading();
        host().toast(data::text("common_net_wrong"));
    } else if (top == kCreatePlayer) {
        hideAllLoading();
        host().toast(data::text("common_net_desc"));
    } else {
        showDisconnectDialog();
    }
}

template <class Request>
Request CommonManager::loginFields(bool relogin) {
    const LoginSources s = host().loginSources();
    const auto server = host().currentServer();
    Request r;
    r.userId = s.pluginUserId && !s.pluginUserId->empty() ? *s.pluginUserId : orNull(s.savedUserName);
    std::string token = settings_.defaultToken;
    if (!settings_.testGame) {
        if (s.savedToken && !s.savedToken->empty()) token = *s.savedToken;
        if (s.pluginServerToken && !s.pluginServerToken->empty()) token = *s.pluginServerToken;
    }
    r.token = token;
    r.serverId = server ? server->id : 0;
    // The re-login sends an empty push token as it is; the login sends "NULL" for it.
    r.pushToken = relogin && s.pushToken ? *s.pushToken : orNull(s.pushToken);
    r.machineName = orNull(s.machineName);
    r.systemName = settings_.desktopBuild ? "Win32Simulator" : orNull(s.systemName);
    r.systemVersion = orNull(s.systemVersion);
    r.sdkName = orNull(s.sdkName, "NAN");
    r.sdkNameAgain = r.sdkName;
    r.machineId = settings_.desktopBuild ? "Win32Simulator_001" : orNull(s.machineId);
    r.sdkVersion = settings_.desktopBuild             ? std::string("Win32Simulator_V1.0")
                   : s.sdkName && !s.sdkName->empty() ? orNull(s.sdkVersion)
                                                      : std::string(kNull);
    r.spare1 = std::string(kNull);
    r.spare2 = std::string(kNull);
    return r;
}

void CommonManager::sendLogin() {
    for (int i = 0; i < kLongLoadingRaises; ++i) showLongLoading();
    const auto result = send(loginFields<c2s::LOGIN>(false));
    // Every server message after the login request comes under the after-login key.
    the<net::NetClient>().setEncodeKeys(settings_.loginKey);
    if (result && *result < 0) showDisconnectDialog();
}

void CommonManager::sendRelogin() {
    for (int i = 0; i < kLongLoadingRaises; ++i) showLongLoading();
    const auto result = send(loginFields<c2s::RE_CONNECT_REQUEST>(true));
    the<net::NetClient>().setEncodeKeys(settings_.loginKey);
    if (result && *result < 0) showDisconnectDialog();
}

void CommonManager::connectionClosedCallback(int) {
    connectionStatus_ = 0;
    hideAllLoading();
    const auto top = host().topLayerName();
    if (top == kCreatePlayer || top == kLoginNoticePage) return;
    if (++TryReLoginFailTimes >= kFailuresBeforeRestart) return showDisconnectDialog();
    if (autoConnect_)
        loginServer();
    else
        showDisconnectDialog();
}

void CommonManager::showDisconnectDialog() {
    hideAllLoading();
    // Before the game is entered a failure is only said, since the login screens log in again themselves, and so it
    // is while a planned close closes the socket. In the game the dialog comes even on a login that has not entered
    // it: else the player is left with no connection and no screen that would make one.
    const bool beforeTheGame = firstLoginMark_ && !host().playerEnteredGame();
    if (beforeTheGame || disableDisconnectLayerShow_ || host().topLayerName() == kReconnectLayer) {
        if (disableDisconnectLayerShow_) host().toast(data::text("common_net_wrong"));
        return;
    }
    if (++TryReLoginFailTimes >= kFailuresBeforeRestart) return host().restartGame(kRestartMode);
    showReconnectLayer();
}

void CommonManager::showReconnectLayer() {
    hideAllLoading();
    host().openReconnectLayer();
}

void CommonManager::closeConnection() {
    autoConnect_ = false;
    firstLoginMark_ = true;
    // A reconnect the game had scheduled must not log in behind the login scene that follows.
    if (connectTimer_) {
        the<Director>().removeTimer(*connectTimer_);
        connectTimer_.reset();
    }
    disableDisconnectLayerShow_ = true;
    the<net::NetClient>().closeSocket();
    connectionStatus_ = 0;
    disableDisconnectLayerShow_ = false;
}

void CommonManager::heartBeatcloseConnection() {
    autoConnect_ = true;
    firstLoginMark_ = false;
    the<net::NetClient>().closeSocket();
    connectionStatus_ = 0;
    disableDisconnectLayerShow_ = false;
}

void CommonManager::onReconnectCom(const s2c::RE_CONNECT_COMPLETE&) {
    hideAllLoading();
    TryReLoginFailTimes = 0;  // the count is of failures in a row: drops hours apart never add up to a restart
    host().reshowScene();
    if (host().topLayerName() == kReconnectLayer) host().closeTopLayer();
    dispatch(RE_CONNECT_COMPLETE);
    host().runGuide();
}

void CommonManager::onReloginNotify(const s2c::RELOGON_NOTIFY&) {
    hideAllLoading();
    autoConnect_ = false;
    host().openOtherLoginDialog([this] {
        closeConnection();
        host().backToLogin();
    });
    TryReLoginFailTimes = 0;
}

void CommonManager::onReceiveGroupId(const s2c::SERVER_GROUP_ID& message) { groupId_ = message.groupId; }

void CommonManager::reName(const std::string& name) {
    showLoading();
    send(c2s::UPDATE_PLAYER_NAME{name});
}

void CommonManager::onRenamed(const s2c::UPDATE_PLAYER_NAME_RESULT& message) {
    hideLoading();
    if (auto* player = Game::current().find<model::MainPlayer>()) player->setPlayerName(message.newName.value_or(""));
    host().toast(data::text("CommonManager_change_name"));
    if (auto* alerts = Game::current().find<AlertManager>()) alerts->close();
}

bool CommonManager::levelUpWaits() const {
    if (inFightScene()) return true;
    const auto* rewards = Game::current().find<RewardManager>();
    return rewards && rewards->isShowingList();
}

void CommonManager::showLevelUpLayer(const s2c::TEAM_LEVEL_CHANGE_NOTIFY& record) {
    // A fight, or the list of what a claim gave, comes before the level it brought.
    if (!levelUpWaits()) {
        profile::MainLevelUpLayer::open(record);
        return;
    }
    if (!heldLevelUp_) heldLevelUp_ = HeldLevelUp{0, record.oldStamina.value_or(0), 0};
    heldLevelUp_->levels += record.levelUp.value_or(0);
    heldLevelUp_->newStamina = record.newStamina.value_or(0);
    waitForRewardList();
}

void CommonManager::showHeldLevelUp() {
    if (!heldLevelUp_) return;
    if (levelUpWaits()) return waitForRewardList();
    const HeldLevelUp held = *heldLevelUp_;
    heldLevelUp_.reset();
    profile::MainLevelUpLayer::open(s2c::TEAM_LEVEL_CHANGE_NOTIFY{held.levels, held.oldStamina, held.newStamina});
}

void CommonManager::waitForRewardList() {
    // A fight's level-up comes as the fight is left; behind a reward list it comes once the list has gone, its
    // closing included.
    if (inFightScene() || levelUpCheck_) return;
    levelUpCheck_ = the<Director>().addTimer(scope(), kEveryFrame, Timers::kForever, nullptr, [this](double) {
        if (levelUpWaits() && heldLevelUp_) return;
        the<Director>().removeTimer(*std::exchange(levelUpCheck_, std::nullopt));
        showHeldLevelUp();
    });
}

void CommonManager::restart() {
    heldLevelUp_.reset();
    if (levelUpCheck_) the<Director>().removeTimer(*std::exchange(levelUpCheck_, std::nullopt));
}

}  // namespace nf::connection
