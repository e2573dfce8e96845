/*
 * Turns the server's guild boss messages into state the screens can read, and sends the activity's
 * requests. Each request shows the loading sign and returns at once; the handler registered for
 * the reply hides it, stores what later reads need and dispatches an event, on which listeners
 * fetch the data through the queries. The messages name bosses by npc id, so records and helpers
 * are matched to boss types through the boss table. Two members carry context from a request to
 * its reply: isShow_ and the queue of helper boss types.
 */
#include "game/features/guild_boss/GuildBossManager.h"

#include <string_view>
#include <utility>

#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "game/common/ToastMessage.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild_boss/GuildBossScreens.h"
#include "game/features/guild_boss/GuildBossShared.h"
#include "game/features/guild_boss/GuildBossTables.h"
#include "game/model/MainPlayer.h"

namespace nf::guild_boss {
namespace {

// Kept apart from show() so that a caller can hand the new layer its boss type or data between the
// two calls.
BaseLayer* open(std::string_view path, LayerMode mode, LayerTween tween) {
    return &the<AlertManager>().addLayerByFile(path, mode, tween);
}

void show() { the<AlertManager>().show(); }

// An absent field becomes 0. battleTime keeps its default here because it travels outside this
// record; onMainInfo adds it afterwards.
GuildBossInfo infoOf(const s2c::GuildBossInfo& r) {
    return {.status = r.status.value_or(0),
            .stage = r.stage.value_or(0),
            .passStage = r.passStage.value_or(0),
            .secondlyProgress = r.secondlyProgress.value_or(0),
            .triggerTime = r.triggerTime.value_or(0),
            .openTime = r.openTime.value_or(0),
            .endTime = r.endTime.value_or(0),
            .result = r.result.value_or(0),
            .helpBattleTime = r.helpBattleTime.value_or(0)};
}

GuildBossHelper helperOf(const s2c::GuildBossHelper& r) {
    return {.playerId = r.playerId.value_or(0),
            .npcId = r.npcId.value_or(0),
            .playerName = r.playerName.value_or(""),
            .power = r.power.value_or(0),
            .useCoin = r.useCoin.value_or(0),
            .frameId = r.frameId.value_or(0)};
}

}  // namespace

// The tests on parts ask whether a number was read, not whether it is nonzero, so a fighter at 0
// hit points stays in: "11_250,,12_0" gives {11, 250} and {12, 0}. Numbers after the second are
// ignored.
std::vector<std::pair<int, double>> currentBloodPieces(const std::string& currentBlood) {
    std::vector<std::pair<int, double>> out;
    for (const auto& piece : data::split(currentBlood, ",")) {
        if (piece.empty()) continue;
        const auto parts = data::stringToNumberTable(piece, "_");
        if (parts.size() < 2 || !parts[0] || !parts[1]) continue;
        out.emplace_back(int(*parts[0]), *parts[1]);
    }
    return out;
}

// Current hit points are summed as sent; only the full ones are scaled. With "11_250,12_400", full
// values of 500 and 600 and a coefficient of 1500, curHp is 650 and maxHp is 1100 * 1500 * 0.001 =
// 1650.
BossHp bossHp(const std::string& currentBlood, int mainCoefficient) {
    BossHp hp;
    for (const auto& [npc, current] : currentBloodPieces(currentBlood)) {
        const auto full = npcFullHp(npc);
        // A fighter without known full hit points is left out of both sums; adding just its
        // current ones would make the boss look healthier than it is.
        if (!full) continue;
        hp.curHp += current;
        hp.maxHp += *full;
    }
    hp.maxHp = hp.maxHp * mainCoefficient * 0.001;
    return hp;
}

GuildBossManager::GuildBossManager() {
    addProto(&GuildBossManager::onMainInfo);
    addProto(&GuildBossManager::onChooseStage);
    addProto(&GuildBossManager::onRank);
    addProto(&GuildBossManager::onHurtPush);
    addProto(&GuildBossManager::onHelpList);
    addProto(&GuildBossManager::onHelpChange);
    addProto(&GuildBossManager::onHurtRank);
    addProto(&GuildBossManager::onAttNumRank);
    addProto(&GuildBossManager::onStatus);
    // A refused main request leaves the screens' refresh waiting for a reply that never comes; a refused helper
    // change has no answer to take its boss type. Neither claims the refusal: its text still shows.
    if (auto* errors = Game::exists() ? Game::current().find<connection::ErrorCodeManager>() : nullptr) {
        errors->addProtocolListener(c2s::GUILD_BOSS_REQUEST::code, scope(), [this](std::uint16_t, int) {
            isShow_ = false;
            dispatch(MAIN_INFO_REFUSED);
            return false;
        });
        errors->addProtocolListener(c2s::GUILD_BOSS_HELP_REQUEST::code, scope(), [this](std::uint16_t, int) {
            // Keeps the front of the queue in step with the answers: with types 2 and 3 waiting, a
            // refusal of the first removes 2, and the next reply finds 3. This relies on answers
            // arriving in sending order.
            if (!addOrCutBossHelpType_.empty()) addOrCutBossHelpType_.pop_front();
            return false;
        });
    }
}

void GuildBossManager::restart() {
    activityState_ = ActivityState_0;
    rankList_.clear();
    for (auto& list : bossHelpList_) list.clear();
    hurtRank_ = {};
    addOrCutBossHelpType_.clear();
}

// --- requests -------------------------------------------------------------------------------------------------------

void GuildBossManager::requestMainInfo(bool show) {
    // Remembered until the answer: onMainInfo reads and clears it, and a refusal clears it too.
    isShow_ = show;
    showLoading();
    send(c2s::GUILD_BOSS_REQUEST{});
}

void GuildBossManager::requestChooseStage(int stage) {
    showLoading();
    send(c2s::GUILD_BOSS_STAGE_REQUEST{stage});
}

void GuildBossManager::requestRank(int rankType) {
    showLoading();
    send(c2s::GUILD_BOSS_RANK_REQUEST{rankType});
}

void GuildBossManager::requestHurtRank() {
    showLoading();
    send(c2s::GUILD_BOSS_DAMAGE_RANK_REQUEST{});
}

void GuildBossManager::requestAttNumRank() {
    showLoading();
    send(c2s::GUILD_BOSS_ATTACK_RANK_REQUEST{});
}

// Takes an npc id, not a boss type; getBossNpcIdByType gives the id for a type.
void GuildBossManager::requireAttackBoss(int npcId) {
    showLoading();
    send(c2s::GUILD_BOSS_CHALLENGE_REQUEST{npcId});
}

void GuildBossManager::requireHelpAttack() {
    showLoading();
    send(c2s::GUILD_BOSS_HELP_BATTLE_REQUEST{});
}

void GuildBossManager::requireBossHelpList() {
    showLoading();
    send(c2s::GUILD_BOSS_HELP_LIST_REQUEST{});
}

void GuildBossManager::addOrCutBossHelp(const std::array<std::int64_t, 3>& fields) {
    showLoading();
    const auto* row = getBossDataByNpcid(int(fields[1]));
    // One entry goes in per request, even for an npc id the table does not know, or later replies
    // would take the wrong type. The 0 lies outside types 1 to 4, so onHelpChange then clears no
    // list.
    addOrCutBossHelpType_.push_back(row ? row->type : 0);
    send(c2s::GUILD_BOSS_HELP_REQUEST{fields[0], int(fields[1]), int(fields[2])});
}

// --- replies --------------------------------------------------------------------------------------------------------

void GuildBossManager::onMainInfo(const s2c::GUILD_BOSS_RESPONSE& reply) {
    hideLoading();
    const auto info = reply.guildBossinfo.value_or(s2c::GuildBossInfo{});
    activityState_ = info.status.value_or(ActivityState_0);
    mainInfo_ = infoOf(info);
    mainInfo_.battleTime = reply.battleTime.value_or(0);
    // The records are rebuilt on every main reply, so a pointer from getBossInfoByType must not be
    // kept across one. A reply without npcInfo leaves the list empty.
    bossInfo_.clear();
    if (reply.npcInfo) {
        const auto* stage = getStageData(mainInfo_.stage);
        for (const auto& r : *reply.npcInfo) {
            GuildBossRecord boss{.npcId = r.npcId.value_or(0),
                                 .currentBlood = r.currentBlood.value_or(""),
                                 .bossBuff = r.bossBuff.value_or(0),
                                 .dieCount = r.dieCount.value_or(0),
                                 .dieTime = r.dieTime.value_or(0)};
            // Without a stage row the full hit points cannot be scaled: the boss is drawn full.
            if (stage) {
                const auto hp = bossHp(boss.currentBlood, stage->main_coefficient);
                boss.curHp = hp.curHp;
                boss.maxHp = hp.maxHp;
            }
            bossInfo_.push_back(std::move(boss));
        }
    }
    // Listeners read the state through the queries, so all of it must be in place before this
    // event. A main screen still to be opened is created after it, with the same fresh state.
    dispatch(RECEIVE_MAIN_INFO);
    if (isShow_) {
        isShow_ = false;
        showMainLayer();
    }
}

// The reply serves as a bare confirmation. The chosen stage reaches mainInfo_ with the next main
// reply.
void GuildBossManager::onChooseStage(const s2c::GUILD_BOSS_STAGE_RESPONSE&) {
    hideLoading();
    dispatch(RECEIVE_CHOOSE_STAGE);
}

// A rank request ends in a screen: the ranking is stored first, so that the screen opened next can
// find it through getRankInfo. A missing type counts as RankType_1, a missing record as an empty
// one.
void GuildBossManager::onRank(const s2c::GUILD_BOSS_RANK_RESPONSE& reply) {
    hideLoading();
    const int type = reply.type.value_or(RankType_1);
    rankList_[type] = reply.rankInfo.value_or(s2c::GuildBossRankInfo{});
    openRankLayer(type);
    dispatch(RECEIVE_RANK_INFO);
}

// The hit travels with the event and is not stored; the hit points in bossInfo_ stay those of the
// last main reply.
void GuildBossManager::onHurtPush(const s2c::GUILD_BOSS_PUSH_RESPONSE& push) {
    hideLoading();
    dispatch(RECEIVE_HURT_PUSH, push);
}

// The type is used as an index into five slots, so the range check keeps a table row of another
// type from writing past the array or into the unused slot 0. A helper whose npc id is not in the
// table is dropped.
void GuildBossManager::appendHelper(const s2c::GuildBossHelper& record) {
    const auto* row = getBossDataByNpcid(record.npcId.value_or(0));
    if (!row || row->type < BossType_1 || row->type > BossType_4) return;
    bossHelpList_[std::size_t(row->type)].push_back(helperOf(record));
}

void GuildBossManager::onHelpList(const s2c::GUILD_BOSS_HELP_LIST_RESPONSE& reply) {
    hideLoading();
    for (auto& list : bossHelpList_) list.clear();
    for (const auto& r : reply.player.value_or(std::vector<s2c::GuildBossHelper>{})) appendHelper(r);
    dispatch(RECEIVE_BOSS_HELP_LIST);
}

// Replaces one boss's helpers and leaves the others alone: with 2 at the front of the queue, list
// 2 is emptied and refilled from the reply. The type has to come from the queue because a reply
// without helpers, as after removing the last one, holds no record whose npc id could tell the
// boss.
void GuildBossManager::onHelpChange(const s2c::GUILD_BOSS_HELP_RESPONSE& reply) {
    hideLoading();
    int type = 0;
    if (!addOrCutBossHelpType_.empty()) {
        type = addOrCutBossHelpType_.front();
        addOrCutBossHelpType_.pop_front();
    }
    if (type >= BossType_1 && type <= BossType_4) bossHelpList_[std::size_t(type)].clear();
    for (const auto& r : reply.player.value_or(std::vector<s2c::GuildBossHelper>{})) appendHelper(r);
    dispatch(RECEIVE_BOSS_HELP_ADD_OR_CUT);
}

// An unset mark compares unequal, so ordinary refreshes stay silent. The mark is used up by the
// first ranking reply of either kind, which gives one toast per manual refresh.
void GuildBossManager::manualRefreshToast() {
    if (requireHurtRankType_ != kManualRefresh) return;
    requireHurtRankType_.reset();
    toastMessage(data::text("GuildBoss_rank_shuaxin_tip"));
}

void GuildBossManager::onHurtRank(const s2c::GUILD_BOSS_DAMAGE_RANK_RESPONSE& reply) {
    hideLoading();
    hurtRank_ = reply;
    dispatch(RECEIVE_BOSS_HURT_RANK);
    manualRefreshToast();
}

void GuildBossManager::onAttNumRank(const s2c::GUILD_BOSS_ATTACK_RANK_RESPONSE& reply) {
    hideLoading();
    attNumRank_ = reply;
    dispatch(RECEIVE_BOSS_ATTNUM_RANK);
    manualRefreshToast();
}

// Changes activityState_ alone. mainInfo_, with its own status and times, still holds the last
// main reply, so the two can differ until requestMainInfo is answered.
void GuildBossManager::onStatus(const s2c::GUILD_BOSS_STATUS& push) {
    hideLoading();
    activityState_ = push.status.value_or(ActivityState_0);
    dispatch(RECEIVE_ACTIVITY_STATE);
}

// --- queries --------------------------------------------------------------------------------------------------------

const GuildBossRow* GuildBossManager::getBossDataByNpcid(int npcId) {
    // Null when no row has this npc id; callers must test for it.
    return GuildBossData().findFirst([&](const GuildBossRow& r) { return r.npc_id == npcId; });
}

std::optional<int> GuildBossManager::getBossNpcIdByType(int bossType) {
    const auto* row = GuildBossData().findFirst([&](const GuildBossRow& r) { return r.type == bossType; });
    return row ? std::optional<int>(row->npc_id) : std::nullopt;
}

// The records carry no type, so each is resolved through the boss table. Null when the last main
// reply had no boss of this type.
const GuildBossRecord* GuildBossManager::getBossInfoByType(int bossType) const {
    for (const auto& boss : bossInfo_) {
        const auto* row = getBossDataByNpcid(boss.npcId);
        if (row && row->type == bossType) return &boss;
    }
    return nullptr;
}

const GuildBossBuffRow* GuildBossManager::getBuffDataByid(int buffId) { return GuildBossBuffData().objectByID(buffId); }

const GuildBossStageRow* GuildBossManager::getStageData(int stage) { return GuildBossStageData().objectByID(stage); }

int GuildBossManager::getStageSize() { return int(GuildBossStageData().size()); }

const s2c::GuildBossRankInfo* GuildBossManager::getRankInfo(int rankType) const {
    const auto it = rankList_.find(rankType);
    return it == rankList_.end() ? nullptr : &it->second;
}

// Gives write access to the stored ranking itself; changes last until the next reply of the same
// type or restart().
s2c::GuildBossRankInfo* GuildBossManager::getRankInfo(int rankType) {
    const auto it = rankList_.find(rankType);
    return it == rankList_.end() ? nullptr : &it->second;
}

// 0 both before a ranking of this type has arrived and when it came without a list.
int GuildBossManager::getRankSize(int rankType) const {
    const auto* info = getRankInfo(rankType);
    return info && info->guildBossRank ? int(info->guildBossRank->size()) : 0;
}

bool GuildBossManager::getServerSwitch() const {
    const auto* me = Game::current().find<model::MainPlayer>();
    return me && me->getServerSwitchStatue(data::ServerSwitchType::GuildBoss);
}

// Needs both the post and the state: a deputy gets the point in ActivityState_2 but not in
// ActivityState_1, an ordinary member in neither. It reads activityState_, so a pushed status
// counts without a main reply.
bool GuildBossManager::checkRedPoint() const {
    const auto* faction = Game::current().find<guild::FactionManager>();
    if (!faction) return false;
    const int post = faction->getPostInFaction();
    return (post == kLeader || post == kDeputy) && activityState_ == ActivityState_2;
}

// --- screens --------------------------------------------------------------------------------------------------------

void GuildBossManager::openMainLayer() { requestMainInfo(true); }

// Opens on the state already held. openMainLayer asks the server first and gets here through
// onMainInfo.
void GuildBossManager::showMainLayer() {
    if (open(kMainPath, LayerMode::BlockAndGray, LayerTween::Tween1)) show();
}

void GuildBossManager::openChooseStageLayer() {
    if (open(kChooseStagePath, LayerMode::BlockAndGrayClose, LayerTween::Tween1)) show();
}

void GuildBossManager::openRewardLayer() {
    if (open(kRewardPath, LayerMode::BlockAndGray, LayerTween::Tween1)) show();
}

// Types other than RankType_1 share the first-kill screen and its layer mode.
void GuildBossManager::openRankLayer(int rankType) {
    const bool guilds = rankType == RankType_1;
    if (open(guilds ? kRankPath : kFirstKillPath, guilds ? LayerMode::BlockAndGray : LayerMode::BlockAndGrayClose,
             LayerTween::Tween1))
        show();
}

void GuildBossManager::openVSLayer(int bossType) {
    auto* layer = open(kVSPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    if (!layer) return;
    // Set before show(), so that the screen knows its boss when it appears. The cast goes to an
    // interface, which spares the manager the concrete screen class.
    if (auto* screen = dynamic_cast<BossTypeScreen*>(layer)) screen->setBossType(bossType);
    show();
}

void GuildBossManager::openYanWuZhaoJiLayer() {
    auto& faction = the<guild::FactionManager>();
    if (faction.getMemberInfo().empty()) faction.requestMemberInfo();
    auto* layer = open(kZhaoJiPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    if (!layer) return;
    // Helpers already held are handed to the screen at once. With none for boss type 1 the server
    // is asked instead, and RECEIVE_BOSS_HELP_LIST announces the answer.
    if (bossHelpList_[BossType_1].empty())
        requireBossHelpList();
    else if (auto* screen = dynamic_cast<HelperSummaryScreen*>(layer))
        screen->loadData();
    show();
}

void GuildBossManager::openYanWuEditorLayer(int bossType) {
    auto* layer = open(kEditorPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    if (!layer) return;
    if (auto* screen = dynamic_cast<HelperEditorScreen*>(layer)) screen->setTypeIndex(bossType);
    show();
}

}  // namespace nf::guild_boss
