/*
 * Sends the mining requests, keeps what the server answers and tells the screens through events. A
 * request raises the loading mask, and the handler that takes its answer lowers it, stores the
 * data and then opens a screen or dispatches an event. Two open flags decide between those last
 * two: a closed screen is opened, an open one is told to refresh. Screens are opened by path
 * without arguments, so what they need is stored here first. Mine, side and grid numbers count
 * from 1, while the vectors behind them count from 0.
 */
#include "game/features/mines/MiningManager.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "framework/core/Random.h"
#include "framework/ui/QKAudio.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/GameSounds.h"
#include "game/common/ToastMessage.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/mines/MiningScreens.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/arena.h"

namespace nf::mines {
namespace {

constexpr double kLoopMs = 2000;
constexpr int kMine1Type = int(data::EnumFightStrategyType::StrategyType_MINE1_DEF);
constexpr int kMine2Type = int(data::EnumFightStrategyType::StrategyType_MINE2_DEF);

// Every index except 2 gives the first mine's type.
int defenceType(int mineIndex) { return mineIndex == 2 ? kMine2Type : kMine1Type; }

/// Opens a mining screen over the current ones.
void open(std::string_view path, LayerMode mode, LayerTween tween) {
    the<AlertManager>().addLayerByFile(path, mode, tween);
    the<AlertManager>().show();
}

lineup::LineupRecord lineupOf(const std::vector<std::int64_t>& formation) {
    lineup::LineupRecord record;
    // Vector entry 0 goes to grid position 1. The loop stops at the shorter of grid and formation,
    // so a short formation leaves the later positions unset and a long one is cut off.
    for (int p = 1; p <= lineup::kGridCells && p <= int(formation.size()); ++p)
        record.set(p, formation[std::size_t(p - 1)]);
    return record;
}

double heroFullBlood(const model::CardRole& hero) {
    return hero.getTotalAttribute(int(data::EnumAttributeType::Blood));
}

}  // namespace

MiningManager::MiningManager() {
    addProto(&MiningManager::onMine);
    addProto(&MiningManager::onRefreshMine);
    addProto(&MiningManager::onMineResult);
    addProto(&MiningManager::onUnlockMine);
    addProto(&MiningManager::onMineReward);
    addProto(&MiningManager::onBrokerage);
    addProto(&MiningManager::onGuardRecords);
    addProto(&MiningManager::onFreshMineList);
    addProto(&MiningManager::onGuardMine);
    addProto(&MiningManager::onFormationInfo);
    addProto(&MiningManager::onUnlockPlayerMine);
    addProto(&MiningManager::onResetChallenge);
    addProto(&MiningManager::onReplayResults);
    addProto(&MiningManager::onBattleReports);
    addProto(&MiningManager::onGuardPlayers);
    addProto(&MiningManager::onRemind);
    addProto(&MiningManager::onRobSuccess);
    // A refused lock (told under the answer's code) leaves the list stale: ask again; the refusal's text still shows.
    if (auto* errors = Game::exists() ? Game::current().find<connection::ErrorCodeManager>() : nullptr)
        errors->addProtocolListener(s2c::MINE_FORMATION_INFO::code, scope(), [this](std::uint16_t, int) {
            // The answer replaces the target list and draws new places, so the mine that could not
            // be locked is shown as the server now sees it.
            requestFreshMineList();
            return false;
        });
    // A new manager takes its starting state from the same code that clears it later, so a field
    // added to restart() is covered in both cases.
    restart();
}

// The timer's callback captures this manager, so the timer must not outlive it.
MiningManager::~MiningManager() { stopMiningLoop(); }

// Optionals go back to empty, which readers take as not received yet, as distinct from a list that
// came with no entries.
void MiningManager::restart() {
    roleMineInfo_.reset();
    mineListResult_.clear();
    guardRecordList_.reset();
    mineFormationInfo_ = {};
    // With the flags down, the next mine answer and the next formation answer open their screens
    // again instead of just sending an event.
    isOpenMiningLayer_ = isOpenBuzhenLayer_ = false;
    lootTarget_.reset();
    randomposArr_ = {1, 2, 3, 4, 5, 6};
    randomPos_.clear();
    protectPlayList_ = {0, 0};
    // What belongs to the account that logged out goes with it: its red point, guards and reports.
    mineStatus_.reset();
    guardPlayerList_.clear();
    mineReplayResult_.reset();
    reportList_.reset();
    replayId_ = 0;
    enterpage_ = 0;
    cardRoleList_.clear();
    stopMiningLoop();
    miningmineEffect_.reset();
}

// --- requests ---------------------------------------------------------------------------------------------------

void MiningManager::requestMiningInfo() {
    send(c2s::QUERY_MINE{});
    showLoading();
}
void MiningManager::requestRefreshMine(int mineIndex) {
    send(c2s::REFRESH_MINE{mineIndex});
    showLoading();
}
void MiningManager::requestMine(int mineIndex, std::int64_t guardPlayerId) {
    send(c2s::MINE{mineIndex, guardPlayerId});
    showLoading();
}
void MiningManager::requestGetMineReward(int mineIndex) {
    send(c2s::GET_MINE_REWARD{mineIndex});
    showLoading();
}
void MiningManager::requestUnlockMine() {
    send(c2s::UNLOCK_MINE{});
    showLoading();
}
void MiningManager::requestBrokerage() {
    send(c2s::GET_BROKERAGE{});
    showLoading();
}
void MiningManager::requestGuardRecord(int page) {
    send(c2s::GUARD_RECORD_LIST{page});
    showLoading();
}
void MiningManager::requestFreshMineList() {
    send(c2s::FRESH_MINE_LIST{});
    showLoading();
}
void MiningManager::reauestGuardMine(std::int64_t guardPlayerId, int mineIndex) {
    send(c2s::GUARD_MINE{guardPlayerId, mineIndex});
    showLoading();
}
void MiningManager::requestLockPlayerMine(std::int64_t minePlayerId, int mineIndex) {
    send(c2s::LOCK_PLAYER_MINE{minePlayerId, mineIndex});
    showLoading();
}
void MiningManager::requestUnlockPlayerMine(std::int64_t minePlayerId, int mineIndex) {
    send(c2s::UNLOCK_PLAYER_MINE{minePlayerId, mineIndex});
    showLoading();
}
void MiningManager::requestChallengeMine(std::int64_t minePlayerId, int mineIndex, int side) {
    send(c2s::CHALLENGE_MINE{minePlayerId, mineIndex, side});
    showLoading();
}
void MiningManager::requestResetChallengeMine(int mineIndex, std::int64_t minePlayerId) {
    send(c2s::RESET_CHALLENGE_MINE{mineIndex, minePlayerId});
    showLoading();
}
void MiningManager::requestChongbo(std::int64_t reportId) {
    send(c2s::PLAY_ARENA_TOP_BATTLE_REPORT{reportId});
    showLoading();
}
void MiningManager::requestReplayList() {
    showLoading();
    send(c2s::GAIN_RELPYS{});
}
void MiningManager::requestReplayDetail(std::int64_t reportId) {
    // Kept because the answer's handler stores the fights but not the report's id, and
    // requestBattleVideo has to send both.
    replayId_ = reportId;
    showLoading();
    send(c2s::GAIN_MINE_BATTLE_REPORT{reportId});
}
void MiningManager::requestGuardPlayer() {
    showLoading();
    send(c2s::GUARD_MINE_PLAYER{});
}
void MiningManager::requestBattleVideo(std::int64_t fightReportId) {
    showLoading();
    // Relies on requestReplayDetail having run first; until then replayId_ is 0.
    send(c2s::GAIN_BATTLE_VIDEO{replayId_, fightReportId});
}

// --- openers ----------------------------------------------------------------------------------------------------

void MiningManager::showMiningLayer() {
    // The layer may come from the cache with its old pages, which is why loadData runs on every
    // opening and not just the first.
    auto& layer = the<AlertManager>().addLayerToQueueAndCacheByFile(kMiningLayerPath);
    the<AlertManager>().show();
    // From here on onMine refreshes the screen instead of opening it, until the screen's
    // removeEvents lowers the flag.
    isOpenMiningLayer_ = true;
    // The my-mines page when a mine waits to be started or harvested, else the rob page.
    bool waiting = false;
    for (const auto& mine : getMineralDetailInfo()) {
        // A record without a status counts as idle. Statuses 1 and 2 give page 2 because the
        // second mine is finished; 1 and 1 give page 1, and so does an empty list.
        const int status = mine.status.value_or(kIdle);
        waiting = waiting || status == kIdle || status == kFinished;
    }
    enterpage_ = waiting ? 2 : 1;
    // The manager knows the screen just through the MiningHome interface, so a layer that does not
    // implement it is opened but gets no page.
    if (auto* home = dynamic_cast<MiningHome*>(&layer)) home->loadData(enterpage_);
}

void MiningManager::gotoAskForHelp(int mineIndex) {
    // Must be set before the screen opens, as the path carries no argument and the screen can
    // learn its mine from getPendingMineIndex().
    pendingMineIndex_ = mineIndex;
    open(kAskForHelpPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
}
void MiningManager::gotoFightReport() { open(kFightReportPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1); }
void MiningManager::gotoMoreFightReport() {
    open(kFightReportMorePath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
}
void MiningManager::gotoMiningResult() { open(kProtectRecordPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1); }
void MiningManager::gotoMiningArmyLayer(int mineIndex) {
    // Collects the heroes used by the other mine before the screen opens, so that the list is
    // ready when it is first read.
    updateRoleList(mineIndex);
    pendingMineIndex_ = mineIndex;
    open(kMiningArmyPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
}
void MiningManager::showOwnMiningformation(int mineIndex) {
    pendingMineIndex_ = mineIndex;
    open(kMiningTeamPath, LayerMode::BlockAndGrayClose, LayerTween::Tween0);
}
void MiningManager::EnterMainArmy() { the<model::CardRoleManager>().openRoleList(false); }

// --- state ------------------------------------------------------------------------------------------------------

const std::vector<s2c::MineRecord>& MiningManager::getMineralDetailInfo() const {
    // The function returns a reference, so the empty case needs a vector that outlives the call.
    // It serves both a missing message and a message without a list.
    static const std::vector<s2c::MineRecord> kNone;
    return roleMineInfo_ && roleMineInfo_->info ? *roleMineInfo_->info : kNone;
}

// The pointer leads into the stored message. The next mine answer or a restart replaces that
// message, so do not keep the pointer across either.
const s2c::MineRecord* MiningManager::mineRecord(int mineIndex) const {
    const auto& mines = getMineralDetailInfo();
    return mineIndex >= 1 && mineIndex <= int(mines.size()) ? &mines[std::size_t(mineIndex - 1)] : nullptr;
}

// Points into the stored formation, which the next formation answer replaces; use it at once
// rather than keeping it.
const s2c::MineDefenceTeam* MiningManager::getOtherPlayerInfoByIndex(int side) const {
    const auto& teams = mineFormationInfo_.infos;
    return teams && side >= 1 && side <= int(teams->size()) ? &(*teams)[std::size_t(side - 1)] : nullptr;
}

// Returns a copy, so the result stays valid after the formation changes.
s2c::MineDefenderRecord MiningManager::getDetailInfoByIndex(int side) const {
    const auto* team = getOtherPlayerInfoByIndex(side);
    return team && team->details ? *team->details : s2c::MineDefenderRecord{};
}

const s2c::MineParatRecord* MiningManager::getMineParatInfoByPos(int side, int position) const {
    const auto* team = getOtherPlayerInfoByIndex(side);
    if (!team || !team->paratInfo) return nullptr;
    const s2c::MineParatRecord* found = nullptr;
    // The wire counts positions from 0, so an entry with index 4 answers for position 5. There is
    // no early exit: with two entries for one position the later one wins.
    for (const auto& entry : *team->paratInfo)
        if (entry.index && *entry.index + 1 == position) found = &entry;
    return found;
}

double MiningManager::getArmyTotalBloodByIndex(int side) const {
    double total = 0;
    // Adds up by position and not by entry, so a position is counted once. Two entries for
    // position 1 with 300 and 200 add 200, and entries outside the grid add nothing.
    for (int p = 1; p <= lineup::kGridCells; ++p)
        if (const auto* entry = getMineParatInfoByPos(side, p)) total += double(entry->currHp.value_or(0));
    return total;
}

double MiningManager::getOwnBloodByPos(std::int64_t instanceId) const {
    // An entry with 0 hit points returns 0, so a fallen hero stays fallen. An entry without a
    // value is passed over, and the hero then counts with full hit points, as one that has not
    // fought does.
    if (mineFormationInfo_.myInfos)
        for (const auto& entry : *mineFormationInfo_.myInfos)
            if (entry.instanceId.value_or(0) == instanceId && entry.currHp) return double(*entry.currHp);
    const auto hero = the<model::CardRoleManager>().getRoleByGmid(instanceId);
    return hero ? heroFullBlood(*hero) : 0;
}

std::optional<double> MiningManager::getOwnTotalBlood() const {
    // Stays empty until the first hero is found, so an empty line-up can be told from one whose
    // heroes are all at 0.
    std::optional<double> total;
    for (int p = 1; p <= lineup::kGridCells; ++p)
        if (const auto hero = the<lineup::StrategyManager>().getRoleByIndex(p))
            total = total.value_or(0) + getOwnBloodByPos(hero->gmId);
    return total;
}

bool MiningManager::getOwnBloodIsMax() const {
    // A hero without a carried entry compares its full value with itself and passes. An empty
    // line-up has nobody to fail the test and counts as full.
    for (int p = 1; p <= lineup::kGridCells; ++p)
        if (const auto hero = the<lineup::StrategyManager>().getRoleByIndex(p))
            if (getOwnBloodByPos(hero->gmId) != heroFullBlood(*hero)) return false;
    return true;
}

// Changes just the copy held here: nothing is sent and no event goes out, so the caller has to
// redraw. Entries of heroes the player no longer has keep their old value.
void MiningManager::resetOwnBlood() {
    if (!mineFormationInfo_.myInfos) return;
    for (auto& entry : *mineFormationInfo_.myInfos)
        if (const auto hero = the<model::CardRoleManager>().getRoleByGmid(entry.instanceId.value_or(0)))
            entry.currHp = float(heroFullBlood(*hero));
}

// An entry without a value is not counted as dead; one at 0 or below is.
int MiningManager::getMyDeadRoleNum() const {
    int dead = 0;
    if (mineFormationInfo_.myInfos)
        for (const auto& entry : *mineFormationInfo_.myInfos)
            if (entry.currHp && *entry.currHp <= 0) ++dead;
    return dead;
}

void MiningManager::updateRoleList(int mineIndex) {
    // The reverse of defenceType(): for mine 2 it takes the first mine's line-up, for any other
    // index the second's.
    const int other = mineIndex == 2 ? kMine1Type : kMine2Type;
    cardRoleList_.clear();
    const auto& record = the<lineup::ZhengbaManager>().getFightList(other);
    // The line-up stores instance ids, while the list is filled with hero->id. Empty positions and
    // heroes the player no longer has are skipped.
    for (int p = 1; p <= lineup::kGridCells; ++p)
        if (const auto id = record.at(p))
            if (const auto hero = the<model::CardRoleManager>().getRoleByGmid(id)) cardRoleList_.pushBack(hero->id);
}

bool MiningManager::getIsHaveRoleListByIndex(int mineIndex) {
    return !the<lineup::ZhengbaManager>().getFightList(defenceType(mineIndex)).empty();
}

// Writes into the remind list, so redPoint() follows a change without waiting for the next remind
// message. Before the first such message, or for an index outside the list, the call does nothing.
void MiningManager::setMineStauts(int mineIndex, int status, std::int64_t endTime) {
    if (!mineStatus_ || mineIndex < 1 || mineIndex > int(mineStatus_->size())) return;
    auto& entry = (*mineStatus_)[std::size_t(mineIndex - 1)];
    entry.status = status;
    entry.endTime = endTime;
}

bool MiningManager::redPoint() const {
    auto& player = the<model::MainPlayer>();
    // Without a remind list nothing is known about the mines, so no point is shown.
    if (player.getLevel() < getMineOpenLevel() || !mineStatus_) return false;
    const double now = player.getNowtime();
    for (const auto& entry : *mineStatus_) {
        // A missing status is skipped here, whereas showMiningLayer counts it as idle.
        if (!entry.status) continue;
        if (*entry.status == kIdle || *entry.status == kFinished) return true;
        // The end time is in milliseconds and the clock in seconds. Rounding up keeps the point
        // from showing early: an end at 10500 ms becomes 11, so second 10 is still mining and
        // second 11 counts as done.
        if (*entry.status == kMining && entry.endTime && std::ceil(double(*entry.endTime) / 1000) <= now) return true;
    }
    return false;
}

void MiningManager::setLootPlayerIndexAndMine(int mineIndex, std::int64_t minePlayerId, int index) {
    lootTarget_ = LootTarget{mineIndex, minePlayerId, index};
}

void MiningManager::setMyProtectPlayer(int mineIndex, std::int64_t playerId) {
    // Other indexes are ignored, which keeps the write inside the two-element array.
    if (mineIndex == 1 || mineIndex == 2) protectPlayList_[std::size_t(mineIndex - 1)] = playerId;
}

int MiningManager::getRefreshNeedYuanbao() const { return int(data::ConstantData().getValue("Mine.Refresh.Cost")); }
int MiningManager::getMineTwoUnlockLevel() const { return int(data::ConstantData().getValue("Mine.Unlock.Level")); }
int MiningManager::getMineOpenLevel() const {
    // A function without a configured level gives 0, so the level checks then let every player in.
    return data::FunctionOpenConfigure().getOpenLevel(kMiningFunction).value_or(0);
}

long long MiningManager::outputEstimate(int rewardNumber, int level) {
    // For a reward number of 100 at level 40 the root of 380 is about 19.49, less 10 is 9.49, and
    // the result rounds up to 950. The factor is above zero from level 11 on, where the root of
    // 104.5 is about 10.22.
    return static_cast<long long>(std::ceil(double(rewardNumber) * (std::sqrt(double(level) * 9.5) - 10)));
}

// --- the mining sound -------------------------------------------------------------------------------------------

void MiningManager::playMiningSound() {
    auto* scene = currentScene();
    auto* top = scene ? scene->getTopLayer() : nullptr;
    // Matches the name that MiningLayer gives itself in its constructor; if the two differ, the
    // sound stays silent without any error. A scene that is missing or has no layer is silent too.
    if (!top || top->className() != "MiningLayer") return;
    // Ends the previous effect before its handle is overwritten; otherwise two could overlap and
    // the older one could no longer be stopped.
    stopMiningSound();
    miningmineEffect_ = play_daicaikuang();
}

void MiningManager::stopMiningSound() {
    if (miningmineEffect_) QKAudio::stopEffect(*miningmineEffect_);
    // Clearing the handle makes a second stop harmless and keeps an old handle from being used
    // again.
    miningmineEffect_.reset();
}

void MiningManager::startMiningLoop() {
    // One timer at a time: calling this while the loop runs changes nothing, so several screens
    // may ask for it. The first sound comes after the two-second delay, not at once.
    if (miningTimer_ || !Game::exists()) return;
    // The callback holds no page: the loop is the manager's until someone stops it.
    miningTimer_ = the<Director>().addTimer(scope(), kLoopMs, 1,
                                            [this](double) {
                                                // The id of the timer that just fired must be
                                                // cleared first. startMiningLoop returns early while
                                                // one is set, so the loop would otherwise end after
                                                // a single sound.
                                                miningTimer_.reset();
                                                playMiningSound();
                                                // Arms the next round even when playMiningSound
                                                // stayed silent, so the sound returns once the home
                                                // screen is on top again.
                                                startMiningLoop();
                                            },
                                            {});
}

// Also called from the destructor, so it copes with a game or director that is already gone. The
// id is dropped in either case.
void MiningManager::stopMiningLoop() {
    if (miningTimer_ && Game::exists())
        if (auto* director = Game::current().find<Director>()) director->removeTimer(*miningTimer_);
    miningTimer_.reset();
}

// --- server messages --------------------------------------------------------------------------------------------

void MiningManager::onMine(const s2c::MINE& message) {
    hideLoading();
    // Stored before anything else, because showMiningLayer picks its page from this data and the
    // screen reads its totals from it.
    roleMineInfo_ = message;
    // An answer without a list leaves the defence line-ups and guards as they were.
    if (message.info) {
        auto& lineups = the<lineup::ZhengbaManager>();
        const auto& mines = *message.info;
        for (int m = 1; m <= 2; ++m) {
            const auto* mine = m <= int(mines.size()) ? &mines[std::size_t(m - 1)] : nullptr;
            // When the answer holds fewer than two mines, the absent mine keeps its line-up but
            // its guard is set to 0, meaning none.
            if (mine)
                lineups.qunHaoDefFormationSet(defenceType(m),
                                              lineupOf(mine->formation.value_or(std::vector<std::int64_t>{})));
            protectPlayList_[std::size_t(m - 1)] = mine && mine->guardInfo ? mine->guardInfo->playerId.value_or(0) : 0;
        }
    }
    // An open screen is not loaded again, so the player stays on the page in view and the event
    // alone redraws it.
    if (!isOpenMiningLayer_) showMiningLayer();
    dispatch(EVENT_UPDATE_MINERALINFO);
}

void MiningManager::onRefreshMine(const s2c::REFRESH_MINE_RESULT&) { hideLoading(); }

void MiningManager::onMineResult(const s2c::MINE_RESULT&) {
    hideLoading();
    dispatch(EVENT_UPDATE_MINERESULT);
    // The result itself is not stored: the new mine state comes with the answer to this request.
    // It follows hideLoading so that the mask it raises stays up.
    requestMiningInfo();
}

void MiningManager::onUnlockMine(const s2c::UNLOCK_MINE_RESULT&) {
    hideLoading();
    toastMessage(data::text("common_unlock_suc"));
}

void MiningManager::onMineReward(const s2c::GET_MINE_REWARD_RESULT&) {
    hideLoading();
    // The harvested mine's new state is fetched instead of being worked out here.
    requestMiningInfo();
}

void MiningManager::onBrokerage(const s2c::GET_BROKERAGE_RESULT&) {
    hideLoading();
    play_lingquyongjin();
}

void MiningManager::onGuardRecords(const s2c::GUARD_RECORD_LIST_RESULT& message) {
    // Stored before the event, since the listeners read it back through the getter. A missing list
    // stays empty and is not turned into a list of no entries.
    guardRecordList_ = message.recordList;
    hideLoading();
    dispatch(EVENT_UPDATE_HISTORY);
}

void MiningManager::onFreshMineList(const s2c::FRESH_MINE_LIST_RESULT& message) {
    // A missing list becomes an empty one, so old targets do not stay on offer, and the player is
    // told that nobody was found.
    mineListResult_ = message.info.value_or(std::vector<s2c::LootTargetRecord>{});
    if (!message.info) toastMessage(data::text("MiningManager_no_mine_user"));
    // New places are drawn for every answer, even an empty one, and before the event, so that
    // listeners see the list and its places together.
    drawRandomSlots();
    dispatch(EVENT_UPDATE_QIANXING);
    hideLoading();
}

void MiningManager::drawRandomSlots() {
    // Draws without putting back, so the six slots get six different places. With 1 to 6 in the
    // pool, a draw of 3 takes place 3 and leaves 1, 2, 4, 5, 6; another 3 then takes place 4. The
    // pool must hold at least kSlots numbers, or a later draw would find it empty.
    randomPos_ = {1, 2, 3, 4, 5, 6};
    auto& dice = the<LooksRandom>();
    for (int k = 0; k < kSlots; ++k) {
        const int r = dice.range(1, int(randomPos_.size()));
        randomposArr_[std::size_t(k)] = randomPos_[std::size_t(r - 1)];
        randomPos_.erase(randomPos_.begin() + (r - 1));
    }
}

void MiningManager::onGuardMine(const s2c::GUARD_MINE_RESULT&) {
    hideLoading();
    dispatch(EVENT_ASK_FOR_HELP_RESULT);
}

void MiningManager::onFormationInfo(const s2c::MINE_FORMATION_INFO& message) {
    hideLoading();
    mineFormationInfo_ = message;
    // The first answer opens the line-up screen; later ones, while the flag is up, just announce
    // the new state. The flag falls through setIsOpenBuzhenLayer or a restart.
    if (!isOpenBuzhenLayer_) {
        the<AlertManager>().addLayerByFile(kLootEmbattlePath, LayerMode::Block, LayerTween::None);
        the<AlertManager>().show();
        isOpenBuzhenLayer_ = true;
    } else {
        // The same event follows a replay list in onReplayResults, so a listener cannot tell from
        // it which of the two has changed.
        dispatch(EVENT_GET_REPLAY_RESULT);
    }
}

void MiningManager::onUnlockPlayerMine(const s2c::UNLOCK_PLAYER_MINE_RESULT&) { hideLoading(); }

void MiningManager::onResetChallenge(const s2c::RESET_CHALLENGE_MINE_RESULT&) {
    hideLoading();
    dispatch(EVENT_UPDATE_CHONGZHI);
    play_lingqu();
}

void MiningManager::onReplayResults(const s2c::MINE_REPLAY_RESULTS& message) {
    hideLoading();
    // A report without a time sorts as 0: times 50, none and 80 end up as 80, 50, none.
    mineReplayResult_ = message.results;
    // Kept newest first; reports of one time keep the order they came in.
    if (mineReplayResult_)
        std::stable_sort(mineReplayResult_->begin(), mineReplayResult_->end(),
                         [](const auto& a, const auto& b) { return a.time.value_or(0) > b.time.value_or(0); });
    dispatch(EVENT_GET_REPLAY_RESULT);
}

void MiningManager::onBattleReports(const s2c::MINE_BATTLE_REPORT_LIST& message) {
    hideLoading();
    // Stored before the check, so a refused report does not leave the fights of an earlier one
    // behind. A list that is present but empty still opens the screen.
    reportList_ = message.report;
    if (!message.report) {
        toastMessage(data::text("MiningManager_no_fight_report"));
        return;
    }
    gotoMoreFightReport();
}

void MiningManager::onGuardPlayers(const s2c::GUARD_MINE_PLAYER_RESULT& message) {
    hideLoading();
    // A missing list is stored as an empty one, so readers need no separate check for it.
    guardPlayerList_ = message.guardPlayerIds.value_or(std::vector<std::int64_t>{});
    dispatch(EVENT_GUARD_REPLAY_LIST_RESULT);
}

// Replaces the whole list, including what setMineStauts wrote into it. No event goes out from
// here, so the new state shows when redPoint() is next asked.
void MiningManager::onRemind(const s2c::MINE_REMIND& message) { mineStatus_ = message.remind; }

// Passes the news on without storing anything or touching the loading mask.
void MiningManager::onRobSuccess(const s2c::ROB_MINE_SUCCESS&) { dispatch(EVENT_RUBMINE_SUCCESS); }

}  // namespace nf::mines
