// Worship, make-friends and the guild hall's red points; the back mountain's zone records and what is derived
// from them.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>

#include "fmt/format.h"
#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/GameSounds.h"
#include "game/common/ToastMessage.h"
#include "game/data/ConstantTable.h"
#include "game/data/FightModeTables.h"
#include "game/data/GuildRuleTables.h"
#include "game/data/GuildTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/data/VipTable.h"
#include "game/features/back_mountain/HoushanManager.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/model/MainPlayer.h"
#include "messages/arena.h"
#include "messages/guild.h"

namespace nf::guild {

using model::MainPlayer;

namespace {

/// The three VIP levels of a privilege, in table order (a missing step never opens).
int stepOf(int code) {
    const auto rows = data::VipData().getVipListByType(code);
    const int vip = Game::current().find<MainPlayer>() ? the<MainPlayer>().getVipLevel() : 0;
    int step = 1;
    for (std::size_t i = 1; i < std::min<std::size_t>(rows.size(), 3); ++i)
        if (vip >= rows[i]->vip_level) step = static_cast<int>(i) + 1;
    return step;
}

/// The thresholds of the boxes a worship plan row shows (its `number` of box1..box5).
std::vector<int> boxThresholds(const data::WorshipPlanRow& row) {
    const std::string* boxes[] = {&row.box1, &row.box2, &row.box3, &row.box4, &row.box5};
    std::vector<int> out;
    const int shown = std::clamp(row.number, 0, 5);
    for (int i = 0; i < shown; ++i) {
        const auto comma = boxes[i]->find(',');
        if (comma != std::string::npos) out.push_back(std::atoi(boxes[i]->c_str() + comma + 1));
    }
    return out;
}

}  // namespace

// --- worship -------------------------------------------------------------------------------------------------------

void FactionManager::worship(int kind) {
    showLoading();
    send(c2s::WORSHIP{kind});
}

void FactionManager::OpenWorshipBox(int threshold) {
    showLoading();
    send(c2s::OPEN_WORSHIP_BOX{threshold});
}

void FactionManager::requestWorshipRecode() {
    showLoading();
    send(c2s::GET_WORSHIP_RECORD{});
}

void FactionManager::onStateInfo(const s2c::GUILD_STAT_INFO_REULT& m) {
    WorshipUpdate update{"info", m.worshipCount.value_or(0), m.secondlyProgress.value_or(0),
                         m.lastPlayerName.value_or("")};
    dispatch(updateZhongYiLayer, update);
    currWorshipCount = update.worshipCount;
    secondlyProgress = update.secondlyProgress;
    hideLoading();
    dispatch(updateRedPoint);
}

void FactionManager::onWorshipped(const s2c::WORSHIP_REULT&) {
    dispatch(updateZhongYiLayer, WorshipUpdate{"worship", 0, 0, ""});
    play_jibaichenggong();
    hideLoading();
}

void FactionManager::onBoxOpened(const s2c::OPEN_WORSHIP_BOX_REULT&) {
    dispatch(updateZhongYiLayer, WorshipUpdate{"worshipbox", 0, 0, ""});
    play_lingqu();
    hideLoading();
}

void FactionManager::onWorshipRecords(const s2c::WORSHIP_RECORDS& m) {
    myWorshipRecode.clear();
    std::vector<GuildWorshipRecord> records;
    for (const auto& w : m.infos.value_or(std::vector<s2c::GuildWorshipRecord>{}))
        records.push_back({w.time.value_or(0), w.position.value_or(0), w.worshipType.value_or(0), w.name.value_or(""),
                           w.consume.value_or(0), w.consumeType.value_or(0), w.loyaltyNum.value_or(0),
                           w.boomValue.value_or(0), w.experience.value_or(0), w.contribution.value_or(0), false, ""});
    hideLoading();
    std::stable_sort(records.begin(), records.end(),
                     [](const GuildWorshipRecord& a, const GuildWorshipRecord& b) { return a.time > b.time; });
    std::optional<std::int64_t> day;
    for (auto& r : records) {
        const double t = static_cast<double>(r.time) / 1000.0;
        if (!day || data::calculateDayNumber(t) != *day) {
            day = data::calculateDayNumber(t);
            const auto d = data::GetCorrectDateRecord(t);
            GuildWorshipRecord separator;
            separator.spilt = true;
            separator.date = fmt::format("{}-{}-{}", d.year, d.month, d.day);
            myWorshipRecode.push_back(separator);
        }
        myWorshipRecode.push_back(std::move(r));
    }
    openJiBaiJiLuLayer();
}

void FactionManager::updateDataAfterWorship(int exp, int boom, int dedication, int kind) {
    record().exp += exp;
    record().boom += boom;
    personalInfo.dedication += dedication;
    personalInfo.worship = kind;
}

void FactionManager::updateDataAfterOpenWorshipBox(int threshold) {
    personalInfo.drawTreasureChests.push_back(threshold);
}

int FactionManager::getWorshipMaxCount() const { return getFactionMaxMember(getFactionInfo().level); }

bool FactionManager::isCanWorShip() const {
    return currWorshipCount < getWorshipMaxCount() && personalInfo.worship == 0;
}

void FactionManager::openZhongYiLayer() {
    the<AlertManager>().addLayerToQueueAndCacheByFile("logic.faction.ZhongYi", LayerMode::BlockAndGray,
                                                      LayerTween::None);
    the<AlertManager>().show();
}

void FactionManager::openJiBaiJiLuLayer() {
    the<AlertManager>().addLayerByFile("logic.faction.JiBaiJiLu", LayerMode::BlockAndGray, LayerTween::Tween1);
    the<AlertManager>().show();
}

// --- make-friends --------------------------------------------------------------------------------------------------

void FactionManager::makePlayerIdSet(std::int64_t playerId) {
    makePlayerId = playerId;
    the<AlertManager>().addLayerByFile("logic.faction.MakeFriends", LayerMode::BlockAndGray, LayerTween::None);
    the<AlertManager>().show();
}

void FactionManager::requestMakePlayer(int kind) {
    makePlayerType = kind;
    showLoading();
    send(c2s::MAKE_PLAYER{kind, makePlayerId});
}

void FactionManager::requestCoin() {
    showLoading();
    send(c2s::DRAW_MAKE_PLAYER_AWARD{});
}

void FactionManager::onMadePlayer(const s2c::MAKE_PLAYER_REULT&) {
    hideLoading();
    personalInfo.makePlayers.push_back(makePlayerId);
    updateMemberMakePlayerTimes(makePlayerId);
    if (makePlayerType) {
        static constexpr int kCoins[] = {5, 10, 20};
        const int coins = kCoins[std::clamp(*makePlayerType, 1, 3) - 1];
        toastMessage(data::stringUtils::format(data::text("FactionManager_jiejiao_fation"), coins).value_or(""));
    }
    makePlayerType.reset();
    dispatch(refreshWindowAndClose);
}

void FactionManager::onCoinDrawn(const s2c::DRAW_MAKE_PLAYER_AWARD_REULT&) {
    const int amount = personalInfo.coin;
    personalInfo.coin = 0;
    dispatch(getCoinUpdate, amount);
    hideLoading();
}

void FactionManager::onMakeCoin(const s2c::UPDATE_MAKE_COIN& m) {
    personalInfo.coin = m.coin.value_or(0);
    dispatch(updateRedPoint);
}

int FactionManager::getTotalMakePlayerTimes() { return stepOf(7001); }
int FactionManager::getCurrMakePlayerType() { return stepOf(7000); }

bool FactionManager::isMakePlayerDoneWithID(std::int64_t playerId) const {
    return std::find(personalInfo.makePlayers.begin(), personalInfo.makePlayers.end(), playerId) !=
           personalInfo.makePlayers.end();
}

int FactionManager::getMemberMakePlayerTimes(std::int64_t playerId) const {
    for (const auto& m : memberInfo)
        if (m.playerId == playerId) return std::max(0, getFactionMaxMember(getFactionInfo().level) - 1 - m.makedCoubt);
    return 0;
}

void FactionManager::updateMemberMakePlayerTimes(std::int64_t playerId) {
    if (auto* m = getMemberInfoByPlayerid(playerId)) ++m->makedCoubt;
}

// --- red points ----------------------------------------------------------------------------------------------------

bool FactionManager::canRedPointWorShip() const {
    if (!factionInfo || factionInfo->level == 0) return false;
    // The boxes the worship hall shows: those of its own level's plan row.
    if (const auto* row = data::WorshipPlanConfig().getDataByLevel(getZhongyiLevel()))
        for (int threshold : boxThresholds(*row))
            if (secondlyProgress >= threshold &&
                std::find(personalInfo.drawTreasureChests.begin(), personalInfo.drawTreasureChests.end(), threshold) ==
                    personalInfo.drawTreasureChests.end())
                return true;
    return isCanWorShip();
}

bool FactionManager::canViewRedPointMakeFriends() const {
    if (personalInfo.coin > 0) return true;
    if (getTotalMakePlayerTimes() - getCurrMakePlayerTimes() <= 0) return false;
    const int myLevel = Game::current().find<MainPlayer>() ? the<MainPlayer>().getLevel() : 0;
    const int limit = getFactionMaxMember(getFactionInfo().level) - 1;
    for (const auto& m : memberInfo)
        if (m.level > myLevel && limit - m.makedCoubt > 0 && !isMakePlayerDoneWithID(m.playerId)) return true;
    return false;
}

bool FactionManager::canViewRedPointApply() const {
    if (getPostInFaction() == Member) return false;
    return otherListInfoNew || !otherListInfo.empty();
}

bool FactionManager::canViewRedLevelUp() const {
    if (getPostInFaction() == Member || !factionInfo) return false;
    if (factionInfo->level >= kLevelUpRedPointCap) return false;
    return factionInfo->exp >= getFactionLevelUpExp(factionInfo->level + 1);
}

bool FactionManager::canViewRedPointInHomeLayer() const {
    return canViewRedPointMakeFriends() || canViewRedPointApply() || canViewRedLevelUp();
}

// --- the back mountain ---------------------------------------------------------------------------------------------

void FactionManager::requestGuildZoneInfo(std::string screen) {
    needOpenChapterListLayer = std::move(screen);
    showLoading();
    send(c2s::GUILD_ZONE_INFO{});
}

void FactionManager::requestGuildZone(int zoneId) {
    showLoading();
    send(c2s::GAIN_GUILD_ZONE_INFO{zoneId});
}

void FactionManager::requestOpenZone(int zoneId, int cost) {
    openZoneId = zoneId, openZoneCost = cost;
    showLoading();
    send(c2s::OPEN_ZONE{zoneId});
}

void FactionManager::requestResetZone(int zoneId, int cost) {
    resetZoneId = zoneId, resetZoneCost = cost;
    showLoading();
    send(c2s::RESET_ZONE{zoneId});
}

void FactionManager::requestDrawDpsAwardSucess(int zoneId, int awardId) {
    DpsAwardZoneId = zoneId, DpsAwardAwardId = awardId;
    showLoading();
    send(c2s::DRAW_DPS_AWARD{zoneId, awardId});
}

void FactionManager::requestGuildZonePassRank(int zoneId, int checkpointId) {
    showLoading();
    send(c2s::QUERY_RANKING_BASE_INFO{1, 0, 3, 1, zoneId, checkpointId});
}

void FactionManager::requestGuildCheckPointRank(int zoneId, int checkpointId) {
    showLoading();
    send(c2s::QUERY_RANKING_BASE_INFO{1, 0, 30, 2, zoneId, checkpointId});
}

void FactionManager::enterHoushanLayer() {
    const int open = getHoushanOpenLevel();
    if (open == 0) return toast("common_function_will_open");
    if (getFactionInfo().level < open) {
        toastMessage(data::stringUtils::format(data::text("FactionManager_houshan_dengji"), open).value_or(""));
        return;
    }
    requestGuildZoneInfo("logic.faction.ChapterListLayer");
}

namespace {
GuildZoneRecord zoneOf(const s2c::GuildZoneRecord& w) {
    GuildZoneRecord z;
    z.zoneId = w.zoneId.value_or(0);
    z.pass = w.pass.value_or(false);
    z.resetCount = w.resetCount.value_or(0);
    z.bastPassTime = w.bastPassTime.value_or(0);
    z.lockPlayerId = w.lockPlayerId.value_or(0);
    z.lockTime = w.lockTime.value_or(0);
    z.lockPlayerName = w.lockPlayerName.value_or("");
    z.profession = w.profession.value_or(0);
    for (const auto& c : w.checkpoints.value_or(std::vector<s2c::GuildCheckpointRecord>{})) {
        GuildCheckpointRecord cp{c.checkpointId.value_or(0), c.pass.value_or(false), {}};
        for (const auto& s : c.states.value_or(std::vector<s2c::GuildEnemyState>{}))
            cp.states.push_back({s.index.value_or(0), s.hp.value_or(0), s.maxHp.value_or(0)});
        z.checkpoints.push_back(std::move(cp));
    }
    return z;
}
}  // namespace

void FactionManager::onZones(const s2c::GUILD_ZONE_INFO& m) {
    hideLoading();
    guildZoneInfo = {};
    for (const auto& z : m.guildZones.value_or(std::vector<s2c::GuildZoneRecord>{}))
        guildZoneInfo.guildZones.push_back(zoneOf(z));
    for (const auto& p : m.playerZones.value_or(std::vector<s2c::PlayerZoneRecord>{})) {
        PlayerZoneRecord z;
        z.zoneId = p.zoneId.value_or(0);
        z.challengeCount = p.challengeCount.value_or(0);
        z.dropAwards = p.dropAwards.value_or(std::vector<int>{});
        for (const auto& c : p.checkpoints.value_or(std::vector<s2c::PlayerCheckpointRecord>{}))
            z.checkpoints.push_back({c.checkpointId.value_or(0), c.hurt.value_or(0)});
        guildZoneInfo.playerZones.push_back(std::move(z));
    }
    if (!needOpenChapterListLayer.empty()) {
        needOpenChapterListLayer.clear();
        the<back_mountain::HoushanManager>().showChapterListLayer();
        return;
    }
    dispatch(EVENT_UPDATE_HOUSHANDETAIL);
    dispatch(EVENT_UPDATE_HOUSHAN);
}

void FactionManager::onZone(const s2c::GUILD_ZONE& m) {
    hideLoading();
    if (!m.info) return;
    auto zone = zoneOf(*m.info);
    for (auto& z : guildZoneInfo.guildZones)
        if (z.zoneId == zone.zoneId) {
            z = std::move(zone);
            break;
        }
    dispatch(EVENT_UPDATE_HOUSHANDETAIL);
    dispatch(EVENT_UPDATE_HOUSHAN);
}

void FactionManager::onZoneOpened(const s2c::OPEN_ZONE_SUCESS&) {
    hideLoading();
    useFactionBoom(openZoneCost);
    dispatch(OpenZoneSucess, openZoneId);
    play_zhaomu_chouquxiake();
}

void FactionManager::onZoneReset(const s2c::RESET_ZONE_SUCESS&) {
    hideLoading();
    useFactionBoom(resetZoneCost);
    dispatch(ResetZoneSucess, resetZoneId);
    play_zhaomu_chouquxiake();
}

void FactionManager::onDpsAward(const s2c::DRAW_DPS_AWARD_SUCESS&) {
    hideLoading();
    // Without a record of the zone nothing is noted: the next zone message brings the claim.
    PlayerZoneRecord* own = nullptr;
    for (auto& z : guildZoneInfo.playerZones)
        if (z.zoneId == DpsAwardZoneId) own = &z;
    if (own) own->dropAwards.push_back(DpsAwardAwardId);
    dispatch(guildDpsAwardSucess);
    dispatch(EVENT_UPDATE_HOUSHANREWARDEFFECT);
}

void FactionManager::onPassRank(const s2c::GUILD_ZONE_PASS_INFO& m) {
    hideLoading();
    dispatch(guildZonePassRank, m);
}

void FactionManager::onHurtRank(const s2c::GUILD_CHECKPOINT_RANK_INFOS& m) {
    hideLoading();
    dispatch(guildCheckPointRank, m);
}

const GuildZoneRecord* FactionManager::getZoneInfoByID(int zoneId) const {
    for (const auto& z : guildZoneInfo.guildZones)
        if (z.zoneId == zoneId) return &z;
    return nullptr;
}

std::int64_t FactionManager::getMyGuildPassTime(int zoneId) const {
    const auto* z = getZoneInfoByID(zoneId);
    return z ? z->bastPassTime : 0;
}

namespace {
const GuildCheckpointRecord* checkpointOf(const GuildZoneRecord* z, int checkpointId) {
    if (!z) return nullptr;
    for (const auto& c : z->checkpoints)
        if (c.checkpointId == checkpointId) return &c;
    return nullptr;
}
}  // namespace

std::vector<ZonePercent> FactionManager::getZonePercentList() const {
    const int zones = data::GuildZoneData().length();
    std::vector<ZonePercent> list(static_cast<std::size_t>(zones) + 1);
    for (int z = 1; z <= zones; ++z) {
        auto& line = list[static_cast<std::size_t>(z)];
        line = {0, 0, 4};
        const auto* r = getZoneInfoByID(z);
        const auto* previous = z > 1 ? getZoneInfoByID(z - 1) : nullptr;
        if (!r) {
            line.state = previous && previous->bastPassTime > 0 ? 2 : 4;
            continue;
        }
        line.resetCount = r->resetCount;
        if (r->pass) {
            line.state = 3, line.percent = 100;
            continue;
        }
        auto checkpoints = r->checkpoints;
        std::stable_sort(checkpoints.begin(), checkpoints.end(),
                         [](const auto& a, const auto& b) { return a.checkpointId < b.checkpointId; });
        line.state = 3, line.percent = 100;
        for (std::size_t k = 0; k < checkpoints.size(); ++k)
            if (!checkpoints[k].pass) {
                const int left = getCheckPointPercentHp(z, checkpoints[k].checkpointId);
                line.percent = (100 - left) * 25 / 100 + static_cast<int>(k) * 25;
                line.state = 1;
                break;
            }
    }
    if (zones >= 1 && list[1].state == 4) list[1].state = 2;
    return list;
}

int FactionManager::getCheckPointPercentHp(int zoneId, int checkpointId) const {
    const auto* c = checkpointOf(getZoneInfoByID(zoneId), checkpointId);
    if (!c) return 100;
    std::int64_t hp = 0, maxHp = 0;
    for (const auto& s : c->states) hp += s.hp, maxHp += s.maxHp;
    if (maxHp <= 0) return 100;  // no hit points known: shown whole
    return static_cast<int>(std::min<std::int64_t>(100, hp * 100 / maxHp));
}

int FactionManager::getNpcPercentHp(int zoneId, int checkpointId, int index) const {
    if (const auto* c = checkpointOf(getZoneInfoByID(zoneId), checkpointId))
        for (const auto& s : c->states)
            if (s.index == index) return s.maxHp > 0 ? static_cast<int>(s.hp * 100 / s.maxHp) : 100;
    return 100;
}

std::int64_t FactionManager::getZoneTotalHp(int zoneId) const {
    const auto* z = getZoneInfoByID(zoneId);
    if (!z) return 100;
    std::int64_t total = 0;
    for (const auto& c : z->checkpoints)
        for (const auto& s : c.states) total += s.maxHp;
    return total;
}

std::int64_t FactionManager::getCheckpointTotalHp(int zoneId, int checkpointId) const {
    const auto* c = checkpointOf(getZoneInfoByID(zoneId), checkpointId);
    if (!c) return 100;
    std::int64_t total = 0;
    for (const auto& s : c->states) total += s.maxHp;
    return total;
}

int FactionManager::getZoneCheckPointState(int zoneId, int checkpointId) const {
    const auto* z = getZoneInfoByID(zoneId);
    if (!z) return 0;
    if (const auto* c = checkpointOf(z, checkpointId);
        c && std::all_of(c->states.begin(), c->states.end(), [](const auto& s) { return s.hp == 0; }))
        return 1;
    const double lockEnd = std::floor(z->lockTime / 1000.0);
    const std::int64_t me = Game::current().find<MainPlayer>() ? the<MainPlayer>().getPlayerId() : 0;
    if (z->lockPlayerId == 0 || lockEnd < data::GetServerTime() || z->lockPlayerId == me) return 2;
    return 3;
}

std::int64_t FactionManager::getTotalHurtByZoneId(int zoneId) const {
    std::int64_t total = 0;
    for (const auto& p : guildZoneInfo.playerZones)
        if (p.zoneId == zoneId)
            for (const auto& c : p.checkpoints) total += c.hurt;
    return total;
}

std::vector<int> FactionManager::getAwardGetList(int zoneId) const {
    for (const auto& p : guildZoneInfo.playerZones)
        if (p.zoneId == zoneId) return p.dropAwards;
    return {};
}

bool FactionManager::isCanGetRewardByZoneId(int zoneId) const {
    const auto hurt = getTotalHurtByZoneId(zoneId);
    const auto taken = getAwardGetList(zoneId);
    for (const auto* row : data::GuildZoneDpsAwardData().GetInfoByZoneId(zoneId))
        if (row->hurt <= hurt && std::find(taken.begin(), taken.end(), row->id) == taken.end()) return true;
    return false;
}

std::int64_t FactionManager::getMaxHurtOutPut(int zoneId) const {
    std::int64_t best = 0;
    for (const auto* row : data::GuildZoneDpsAwardData().GetInfoByZoneId(zoneId))
        best = std::max<std::int64_t>(best, row->hurt);
    return best;
}

bool FactionManager::canRedPointHouShan() const {
    const int zones = data::GuildZoneData().length();
    for (int z = 1; z <= zones; ++z)
        if (isCanGetRewardByZoneId(z)) return true;
    return false;
}

int FactionManager::getHoushanOpenLevel() {
    for (const auto& row : data::FactionLevelUpData())
        if (row.hills_level != 0) return row.id;
    return 0;
}

int FactionManager::getFactionBoom() const { return getFactionInfo().boom; }

void FactionManager::useFactionBoom(int amount) {
    if (factionInfo) factionInfo->boom = std::max(0, factionInfo->boom - amount);
}

void FactionManager::addFactionBoom(int amount) {
    if (factionInfo) factionInfo->boom += amount;
}

bool FactionManager::isFirstTimeInZone(int zoneId, int checkpointId) const {
    for (const auto& p : guildZoneInfo.playerZones)
        if (p.zoneId == zoneId)
            return std::none_of(p.checkpoints.begin(), p.checkpoints.end(),
                                [&](const auto& c) { return c.checkpointId == checkpointId; });
    return true;
}

bool FactionManager::hasZoneTip(int type) const {
    auto* houshan = Game::current().find<back_mountain::HoushanManager>();
    auto* missions = Game::current().find<campaign::MissionManager>();
    if (!houshan || !missions) return false;
    const auto current = houshan->getHoushanChapterAndBossId();
    if (!current.chapter || current.checkpointid == 0) return false;
    return isFirstTimeInZone(*current.chapter, current.checkpointid) &&
           missions->isHaveTipInMissionForYouli(current.checkpointid, type);
}

void FactionManager::showTip(int type, std::function<void()> done) {
    if (!hasZoneTip(type)) {
        if (done) done();
        return;
    }
    const int checkpoint = the<back_mountain::HoushanManager>().getHoushanChapterAndBossId().checkpointid;
    the<campaign::MissionManager>().playTip(checkpoint, type, std::move(done));
}

void FactionManager::openHoushanRewardLayer(int zoneId) {
    the<back_mountain::HoushanManager>().showRewardLayer(zoneId);
}

void FactionManager::openZonePassRank(int zoneId) { the<back_mountain::HoushanManager>().showPassRankLayer(zoneId); }

void FactionManager::openCheckPointRank(int zoneId) { the<back_mountain::HoushanManager>().showHurtRankLayer(zoneId); }

double FactionManager::getAtkSuppress(bool attackerIsEnemy, bool targetIsEnemy, int checkpointId, double power,
                                      double recommended) {
    if (recommended <= 0) return 1;
    return data::ClimbRuleConfigure()
        .suppress(data::ClimbRuleTable::kBackMountain, checkpointId, power / recommended, attackerIsEnemy,
                  targetIsEnemy)
        .atk;
}

double FactionManager::getBufRateSuppress(bool attackerIsEnemy, bool targetIsEnemy, int checkpointId, double power,
                                          double recommended) {
    if (recommended <= 0) return 0;
    return data::ClimbRuleConfigure()
        .suppress(data::ClimbRuleTable::kBackMountain, checkpointId, power / recommended, attackerIsEnemy,
                  targetIsEnemy)
        .bufRate;
}

}  // namespace nf::guild
