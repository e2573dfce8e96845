// The login road on the model side: the entry announcement, the player record, the entry into the main town and the
// re-login announcement that decides whether the client's state may be kept.
#include <algorithm>
#include <cmath>

#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/connection/CommonManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/RoleTable.h"
#include "game/data/TopUpTables.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/hubs/HubManagers.h"
#include "game/fight/FightManager.h"
#include "game/model/MainPlayer.h"
#include "game/model/ManagerRegistry.h"
#include "game/model/RoleNameStore.h"
#include "game/model/ServerNumbers.h"
#include "messages/login.h"

namespace nf::model {
namespace {

constexpr int kGuideStepForNewPlayer = 10;

std::int64_t roundUpSeconds(std::int64_t milliseconds) {
    return static_cast<std::int64_t>(std::ceil(static_cast<double>(milliseconds) / 1000.0));
}

std::optional<std::int64_t> logonMark(const std::optional<std::int64_t>& startup,
                                      const std::optional<std::int64_t>& lastLogon) {
    if (!startup && !lastLogon) return std::nullopt;
    return std::max(startup.value_or(0), lastLogon.value_or(0));
}

connection::CommonManager* connectionManager() { return Game::current().find<connection::CommonManager>(); }

}  // namespace

bool MainPlayer::firstLoginMark() const {
    const auto* connection = connectionManager();
    return connection ? connection->firstLoginMark() : true;
}

void MainPlayer::setFirstLoginMark(bool first) {
    if (auto* connection = connectionManager()) connection->setFirstLoginMark(first);
}

void MainPlayer::onBeforeEnterGame(const s2c::BEFORE_ENTER_GAME& message) {
    restart();
    logonTime_ = logonMark(message.serverStartup, message.lastLogon);
}

void MainPlayer::onPlayerInfo(const s2c::PLAYER_INFO& m) {
    PlayerRecord& r = record_;
    // 1. the record
    r.playerId = m.playerId.value_or(0);
    r.name = m.playerName.value_or("");
    r.sex = m.sex.value_or(0);
    if (m.profession) r.profession = *m.profession;
    r.useIcon = m.useIcon.value_or(0);
    r.frameId = m.headPicFrame.value_or(0);
    r.level = m.level ? inRange(*m.level, 0, getLevelMax(), "player level").value_or(r.level) : 0;
    r.curExp = m.exp.value_or(0);
    r.maxExp = data::LevelData().getMaxPlayerExp(r.level);
    r.vipLevel =
        m.vipLevel ? inRange(*m.vipLevel, 0, highestId(data::VipLevelData()), "VIP level").value_or(r.vipLevel) : 0;
    r.totalRecharge = m.totalRecharge.value_or(0);
    r.sycee = m.sycee.value_or(0);
    r.coin = m.coin.value_or(0);
    r.genuine_qi = m.inspiration.value_or(0);
    r.errantry = m.errantry;
    r.huixinCoin = m.wisdom.value_or(0);
    r.weiwang = m.prestige.value_or(0);
    r.vesselBreachValue = m.jingLu.value_or(0);
    r.climbStar = m.climbStar.value_or(0);
    r.yueliNum = m.experience.value_or(0);
    r.lowHonor = m.lowHonor.value_or(0);
    r.seniorHonor = m.seniorHonor.value_or(0);
    r.tianxiangCoin = m.serdangTianXiangCoin.value_or(0);
    r.tianjiCoin = m.serdangTianJiCoin.value_or(0);
    if (m.registTime) r.registTime = roundUpSeconds(*m.registTime);
    // 2. the guides done, and the guide engine collects what waits for its screens
    r.guideList = m.openlist.value_or("");
    if (auto* guides = Game::current().find<guide::PlayerGuideManager>()) guides->initGuideLayers();
    // 3. recruit points, the guide step (only while none is known), the hero-list score
    r.recruitIntegral = m.integral.value_or(0);
    if (!r.guideStep) {
        int step = m.beginnersGuide.value_or(0);
        if (step == 0 && r.level == 1 && r.curExp == 0) step = kGuideStepForNewPlayer;
        r.guideStep = step;
    }
    r.qunHaoScore = 0;
    // 4. the clock
    const double serverSeconds = m.serverTime ? static_cast<double>(roundUpSeconds(*m.serverTime)) : deviceSeconds();
    timeDifference_ = serverSeconds - std::floor(deviceSeconds());
    // 5.-7. the hubs' standard entries, the main hero's name, the first fight speed
    hubs::addHubEntries(r.level, [this](int type) { return getServerSwitchStatue(type); });
    nameMainHero();
    if (auto* fights = Game::current().find<fight::FightManager>(); fights && r.level >= 1)
        fights->fightSpeed = fight::kSpeed0;
    // 8.
    loginTime_ = serverSeconds;
    computeVerticalName();
    r.bIsWeixinRedPoint = true;
    r.playerProperties = m.properties;
    // 9. the first requests of other features
    if (const auto* registry = Game::current().find<ManagerRegistry>()) registry->run(lifecycle::playerInfoRequests());
    // 10.-11. item 5000 shows the main hero; the custom hero names of this player
    resetFushebaoxueIcon();
    applyRoleNames();
    // 12.-13.
    r.LEVEL_OPEN_HISTORY.reset();
    startHeartBeat();
}

void MainPlayer::applyRoleNames() {
    roleSql_.reset();
    auto* data = Game::current().find<data::BaseDataManager>();
    if (!data) return;
    auto& names = data->overlay().roleNames;
    names.clear();  // the last player's names are not this one's
    if (options_.userDir.empty()) return;
    roleSql_ = RoleNameStore::open(options_.userDir, record_.playerId);
    if (!roleSql_) return;
    for (const auto& row : data::RoleData())
        if (auto custom = roleSql_->getData(row.id)) names[row.id] = std::move(*custom);
}

void MainPlayer::enterGame() {
    enteredGame_ = true;
    if (auto* alerts = Game::current().find<AlertManager>()) alerts->changeScene(std::string(SceneType::HOME));
    setFirstLoginMark(false);
    reportRole();
    newRole_ = false;
    if (platform_.setPushAccount) platform_.setPushAccount(std::to_string(record_.playerId));
    if (platform_.setPushTags) platform_.setPushTags(platform_.pushPlatformTag);
    if (auto* connection = connectionManager()) connection->TryReLoginFailTimes = 0;
}

void MainPlayer::onEnterGame(const s2c::ENTER_GAME&) { enterGame(); }

void MainPlayer::onBeforeReconnect(const s2c::BEFORE_RECONNECT& message) {
    reload();
    if (logonMark(message.serverStartup, message.lastLogon) == logonTime_) return;
    // The server was restarted, or the player logged on again since the entry: the old state cannot be kept.
    logInfo("re-login: the server's logon mark changed; back to the login scene");
    reset();
    if (auto* connection = connectionManager()) connection->closeConnection();
    if (auto* alerts = Game::current().find<AlertManager>()) alerts->changeSceneForce(std::string(SceneType::LOGIN));
}

}  // namespace nf::model
