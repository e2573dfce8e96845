/*
 * Takes a fight from its description through the fight scene to the report for the server and the
 * result scene. takeFightBegin stores the description and BeginFight changes the scene;
 * OnEnterFightScene starts the actions, and OnActionEnd moves them on until EndFight. The entry
 * points test isBattle first, then isReplayFight, and otherwise drive the live round loop. After a
 * live fight the report is kept until its result arrives, so that a reconnect can send it again.
 * What depends on the game's modes is asked through optional hooks in modes, with a fallback where
 * a hook is not set.
 */
#include "game/fight/FightManager.h"

#include <algorithm>
#include <string>

#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "framework/core/Log.h"
#include "framework/core/Random.h"
#include "framework/core/SceneManager.h"
#include "framework/core/Value.h"
#include "game/common/AutoTestManager.h"
#include "game/common/BaseScene.h"
#include "game/common/DeviceAdpter.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/FightModeTables.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/fight/FightMessages.h"
#include "game/fight/FightReplayManager.h"
#include "game/fight/battle/BattleRoundPlayer.h"
#include "game/fight/rules/FightAI.h"
#include "game/fight/rules/FightOutAction.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "game/fight/rules/FightSceneView.h"
#include "game/fight/view/FightHud.h"

namespace nf::fight {

namespace {

// Types that isNeedQuickEnd accepts by the list alone; type 1 is decided before the list is read,
// by whether its mission was passed.
constexpr int kQuickEndTypes[] = {1, 3, 8, 18, 20, 23, 26, 30, 32, 33, 34, 37};
// Types for which isNeedPause answers no before it asks about missions.
constexpr int kNoPauseTypes[] = {12, 17, 18, 34};

template <class T, std::size_t N>
bool contains(const T (&list)[N], int v) {
    return std::find(std::begin(list), std::end(list), v) != std::end(list);
}

// Calls a mode hook, or gives the fallback when it is not set. The fallback also shapes the
// result, since both branches need a common type. Arguments are evaluated either way, so a nested
// ask runs even when the outer hook is missing.
template <class F, class... Args>
auto ask(const F& f, auto fallback, Args&&... args) {
    return f ? f(std::forward<Args>(args)...) : fallback;
}

/// A boss index list: a number at or below 0 gives none, another number itself, a text its "|"-separated pieces.
std::vector<int> bossList(const std::string& text) {
    std::vector<int> out;
    // Pieces that hold no number are dropped along with those at or below 0: "3|0|5" gives 3 and
    // 5. The result's positions therefore need not match the pieces.
    for (const auto& n : data::stringToNumberTable(text, "|"))
        if (n && *n > 0) out.push_back(int(*n));
    return out;
}

}  // namespace

// The random source is the one passed in, else the shared RulesRandom, else one of its own. Only
// the last is owned here; the other two must outlive this object.
FightManager::FightManager(Random* rules) : rules_(rules) {
    if (!rules_) {
        if (auto* shared = Game::current().find<RulesRandom>()) {
            rules_ = shared;
        } else {
            // The fixed seed makes the fallback give the same sequence in every run.
            ownRules_ = std::make_unique<Random>(1);
            rules_ = ownRules_.get();
        }
    }
    // Made once and never left empty, which is why later code uses replay_ without the null test
    // that rounds_ and roles_ need.
    replay_ = std::make_unique<FightReplayManager>(*this);
    Reset();
    addProto(&FightManager::FightBeginMsgHandle);
    addProto(&FightManager::onFightResult);
    addProto(&FightManager::onTongRenResult);
    addProto(&FightManager::FightReplayMsgHandle);
    addProto(&FightManager::FightArenaReplayMsgHandle);
    addProto(&FightManager::FightReportMsgHandle);
    addProto(&FightManager::BattleCustomSkillMsgHandle);
    addProto(&FightManager::BattleStartMsg);
    addProto(&FightManager::RoundsBattleMsg);
    addProto(&FightManager::BattleReplayMsg);
    addProto(&FightManager::BattleResultMsgHandle);
    if (auto* errors = Game::current().find<connection::ErrorCodeManager>()) {
        // Not claimed: the error's own toast still shows.
        const auto onError = [this](std::uint16_t, int) {
            FightErrorHandle();
            return false;
        };
        // Both result messages end in FightResultMsgHandle, so errors on either protocol share one
        // handler as well.
        errors->addProtocolListener(s2c::FIGHT_RESULT::code, scope(), onError, "FightManager");
        errors->addProtocolListener(s2c::TONG_REN_FIGHT_RESULT::code, scope(), onError, "FightManager");
    }
    the<Director>().listen(scope(), LeaveFightCommand, [this] { callBackInterrupt = true; });
}

FightManager::~FightManager() { closeFightLog(); }

// A guide fight is left as it is. The test has to come before Reset, which throws the description
// away. Speed and auto play are set here because Reset does not touch them.
void FightManager::restart() {
    if (fightBeginInfo && fightBeginInfo->bGuideFight) return;
    fightSpeed = kSpeed0;
    isAutoFight = false;
    Reset();
}

// An id of 0 means no timer. The id is taken by reference and cleared, so a second call does
// nothing.
void FightManager::removeTimer(TimerId& id) {
    if (id != 0) the<Director>().timers().remove(id);
    id = 0;
}

// Clears what belongs to one fight. Speed and auto play are left alone and carry over to the next
// fight, and the role and round managers stay until CreateAllRole replaces them.
void FightManager::Reset() {
    bWaitResultMsg = false;
    isFighting = false;
    DeviceAdpter::setSkipMemoryWarning(false);
    isBattle = false;
    fightBeginInfo.reset();
    fightResultInfo.reset();
    lastEndFightMsg.reset();
    lastEndFightReport.clear();
    nCurrRoundNum = 0;
    manualActionNum = 0;
    // Pending timers must go with the data they use. The end timer would otherwise report a fight
    // whose description is gone, and the report timer would run on over the emptied chunks and
    // start the wait for a result.
    removeTimer(endTimer_);
    removeTimer(reportTimer_);
    maxRoundNum = 10;
    isTiaoGuo = false;
    callBackInterrupt = false;
    battleCustomSkill.reset();
    fightReportList.clear();
    sendResultState = false;
    removeTimer(watchdogTimer_);
    scriptWaiting_ = false;
    battleRounds_.reset();
    battlePackNum_ = 0;
}

// Scenes.

void FightManager::changeScene(std::string_view scene, std::optional<int> change) {
    // The request is noted before it is known whether the scene can be changed, as the scene's
    // name alone or as name@change.
    lastSceneChange = std::string(scene) + (change ? "@" + std::to_string(*change) : "");
    // Without a scene manager, or for an unknown scene, the change is only logged. The callers go
    // on, so the fight's state advances even when no scene follows.
    auto* scenes = Game::current().find<SceneManager>();
    if (!scenes || !SceneManager::hasScene(scene)) {
        logInfo("fight: no scene " + std::string(scene) + " to change to");
        return;
    }
    scenes->changeScene(std::string(scene), {}, change);
}

// A fight started from the fight or result scene replaces that scene; from elsewhere it is pushed
// on top. A series of fights thus adds no further scenes, and the PopBack in LeaveFight leads back
// to where the first one began.
void FightManager::pushOrReplaceFightScene() {
    const BaseScene* current = currentScene();
    const std::string name = current ? current->className() : "";
    if (name == "FightResultScene" || name == "FightScene")
        changeScene(SceneType::FIGHT);
    else
        changeScene(SceneType::FIGHT, QKSceneChangeType_PushBack);
}

// A computed fight.

void FightManager::FightBeginMsgHandle(const s2c::FIGHT_BEGIN& message) { takeFightBegin(toBeginInfo(message)); }

void FightManager::takeFightBegin(FightBeginInfo info) {
    // A description that arrives while a fight runs would corrupt the running fight's report: it is ignored.
    if (isFighting) {
        logInfo("fight: a description arrived during a fight and is ignored");
        return;
    }
    // Stored before the checks below, since they and BeginFight read the description from the
    // member.
    fightBeginInfo = std::move(info);
    // A strategy received earlier is matched against the new line-up before the AI of this fight
    // can use it.
    checkBattleCustomSkill(fightBeginInfo->rolelist);
    // Type 1 may be led by a prologue while the attacked mission is not yet passed. If
    // BeginPrologueFight reports that it started one, the normal start is skipped. Mission 0 means
    // there is none to ask about.
    if (fightBeginInfo->fighttype == 1) {
        const int mission = ask(modes.attackMissionId, 0);
        if (mission != 0 && !ask(modes.missionPassed, false, mission) && BeginPrologueFight()) return;
    }
    BeginFight();
}

// Only sends the request. The fight starts when its description comes in and reaches
// takeFightBegin.
void FightManager::requestFight(int fighttype, int targetId) {
    showLoading();
    send(c2s::FIGHT_REQUEST{fighttype, targetId});
}

// Settles the round limit, changes the scene and then marks the fight as running. Without a
// description the type counts as 1.
void FightManager::BeginFight() {
    openFightLog();
    isReplayFight = false;
    // Emptied here because CreateAllRole carries the old loop's list into the new one.
    if (rounds_) rounds_->actionList.clear();
    manualActionNum = 0;
    maxRoundNum = 10;
    const int type = fightBeginInfo ? fightBeginInfo->fighttype : 1;
    if (type == 16) {
        // Rows of type 2 among the floor options set the round limit; if several do, the last one
        // counts. Unknown ids are passed over.
        for (int option : ask(modes.northFloorOptions, std::vector<int>{})) {
            const data::BattleLimitedRow* row = data::BattleLimitedData().objectByID(option);
            if (row && row->type == 2) maxRoundNum = int(row->value);
        }
    }
    if (type == 10 && ask(modes.bossAllOut, 0) >= 1) maxRoundNum = 5;
    // Both a missing hook and a hook that gives no number leave the limit at 10.
    if (type == 28) maxRoundNum = ask(modes.wulinEnemyRound, std::optional<int>{}).value_or(10);
    // A guide fight uses the plain change whatever the current scene is; the others choose between
    // pushing and replacing.
    if (fightBeginInfo && fightBeginInfo->bGuideFight)
        changeScene(SceneType::FIGHT);
    else
        pushOrReplaceFightScene();
    // From here on takeFightBegin refuses new descriptions, until EndFight or Reset clears the
    // flag.
    isFighting = true;
    // The automated test driver plays every fight on auto.
    if (const AutoTestManager* tester = autoTester(); tester && tester->isAutoTest) isAutoFight = true;
    // Paired with the calls in EndFight and Reset that turn it off again.
    DeviceAdpter::setSkipMemoryWarning(true);
}

// Builds the grid, the round loop and the AI anew. The order matters: the loop is built on the
// role manager and the AI on both, so the old loop is disposed and dropped before its roles are
// replaced.
FightRoleManager& FightManager::CreateAllRole() {
    if (rounds_) rounds_->dispose();
    // The last fight's action list lives on in the new loop only until BeginFight clears it.
    QKArray<FightActionPtr> kept;
    if (rounds_) kept = rounds_->actionList;
    rounds_.reset();
    roles_ = std::make_unique<FightRoleManager>(*rules_);
    roles_->isReplayFight = isReplayFight;
    if (fightBeginInfo) {
        roles_->fighttype = fightBeginInfo->fighttype;
        roles_->bSkillShowFight = fightBeginInfo->bSkillShowFight;
        roles_->bossIndex = getBossIndex();
        if (fightBeginInfo->fighttype == 16) roles_->floorOptions = ask(modes.northFloorOptions, std::vector<int>{});
    }
    rounds_ = std::make_unique<FightRoundManager>(*roles_, *this);
    // The AI gets a callback instead of values, so a switch to auto play or skipping in mid-fight
    // shows at its next question. The strategy is handed out as a pointer into battleCustomSkill
    // and holds only until that member changes.
    ai_ = std::make_unique<FightAI>(*roles_, *rounds_, [this] {
        return FightAiSettings{isAutoFight, isTiaoGuo, battleCustomSkill ? &*battleCustomSkill : nullptr};
    });
    // Points into the stored description and copies nothing, so it is valid only as long as that
    // description stays in place.
    rounds_->beginInfo = fightBeginInfo ? &*fightBeginInfo : nullptr;
    rounds_->actionList = kept;
    if (fightBeginInfo) {
        // Fighters write into their description entries: each grid starts from copies, so a replay or the next
        // fight of the same description starts where the first one did.
        FightBeginInfo fresh = *fightBeginInfo;
        // Copying the description copies only the shared pointers; each role has to be cloned for
        // the stored entries to stay untouched.
        for (auto& role : fresh.rolelist) role = std::make_shared<FightRoleInfo>(*role);
        roles_->CreateAllRole(fresh);
    }
    // Tells OnEnterFightScene that a fresh grid is waiting. It uses the mark up, so the next fight
    // gets a grid of its own.
    gridBuilt_ = true;
    return *roles_;
}

// Applies the chosen speed and starts the actions. A battle is tested first, as it runs on its own
// player and needs no grid from here; a replay needs the grid but no first round.
void FightManager::OnEnterFightScene() {
    if (auto* director = Game::current().find<Director>()) director->setTimeScale(fightSpeed);
    if (isBattle) {
        if (battlePlayer_) battlePlayer_->ExecuteAction();
        return;
    }
    if (!gridBuilt_) CreateAllRole();
    gridBuilt_ = false;
    if (isReplayFight) {
        replay_->ExecuteAction(1);
        return;
    }
    rounds_->ExecuteFirstRound();
}

void FightManager::OnActionEnd() {
    // The view zooms out before the next action can begin.
    if (view_) view_->ZoomOut();
    if (isBattle) {
        if (battlePlayer_) battlePlayer_->OnActionEnd();
        return;
    }
    if (isReplayFight)
        replay_->OnActionEnd();
    else if (rounds_)
        rounds_->OnActionEnd();
}

// The pointer is borrowed from the replay or the loop and holds only while that action is the
// current one.
const FightActionPlayer* FightManager::currentPlayer() const {
    return isReplayFight ? replay_->currAction.get() : (rounds_ ? rounds_->currAction.get() : nullptr);
}

// Null when no action is running or the running one has no record.
const FightActionRecord* FightManager::GetCurrAction() const {
    const FightActionPlayer* player = currentPlayer();
    return player && player->actionInfo ? player->actionInfo.get() : nullptr;
}

bool FightManager::HaveBackAttackAction() const {
    if (isBattle) return battlePlayer_ && battlePlayer_->HaveBackAttackAction();
    if (isReplayFight) return replay_->HaveBackAttackAction();
    return rounds_ && rounds_->_HaveBackAttackAction();
}

// False during the opening, while the round index is still 0; a replay without an index counts the
// same. StartFightAi relies on this to pace the opening.
bool FightManager::IsRoundStart() const {
    if (isReplayFight) return replay_->nCurrRoundIndex.value_or(0) > 0;
    return rounds_ && rounds_->nCurrRoundIndex > 0;
}

// The outcome matters for a live fight only; battles and replays end in their own way. A live
// fight ends once: the cleared flag turns away a second call made during the delay.
void FightManager::EndFight(bool win) {
    if (isBattle) {
        logBattleRounds();
        EndReplayBattle();
        return;
    }
    if (isReplayFight) {
        logReplayActions();
        EndReplayFight();
        return;
    }
    if (!isFighting) return;
    isFighting = false;
    DeviceAdpter::setSkipMemoryWarning(false);
    removeTimer(endTimer_);
    // The delay can still be cancelled: Reset removes the timer, and then no report is sent. The
    // callback clears the id first, because a timer that has fired must not be removed later.
    endTimer_ = the<Director>().addTimer(scope(), kEndDelayMs, 1, nullptr, [this, win](double) {
        endTimer_ = 0;
        if (fightBeginInfo && fightBeginInfo->bGuideFight)
            OnGuideFightEnd(win);
        else
            SendEndFightMsg(win);
    });
}

// An end without an outcome counts as a win.
void FightManager::EndFight() { EndFight(true); }

void FightManager::SendEndFightMsg(bool win) {
    const BaseScene* scene = currentScene();
    const BaseLayer* top = scene ? scene->getTopLayer() : nullptr;
    // The loading cover is left alone while the reconnect layer is on top. Otherwise it stays
    // until a result, an error or the watchdog hides it.
    if (!top || top->className() != "ReconnectLayer") {
        hideAllLoading();
        for (int i = 0; i < 100; ++i) showLoading();
    }
    const int type = fightBeginInfo ? fightBeginInfo->fighttype : 1;
    FightEndReport report;
    // Without a loop and its roles there are no actions to report, so only the type and the
    // outcome go out.
    if (rounds_ && roles_) {
        report = buildEndReport(type, win, rounds_->actionList, *roles_);
    } else {
        report.fighttype = type;
        report.win = win;
    }
    // Each report carries its own chunks: a short report after a long one must not send the old chunks.
    lastEndFightReport = std::move(report.chunks);
    // A moved-from vector has no guaranteed content, so it is cleared before the report is stored.
    // The chunks live in lastEndFightReport alone.
    report.chunks.clear();
    lastEndFightMsg = std::move(report);
    // Set before sending, since a result counts only while this flag is up.
    bWaitResultMsg = true;
    sendStoredReport();
    logEndReport();
    isTiaoGuo = false;
}

// Sends the stored report in one message, or in timed chunks when it has chunks and no actions of
// its own. It needs lastEndFightMsg to be set, and it leaves the stored data in place for another
// sending.
void FightManager::sendStoredReport() {
    // A resend starts over, so a half-sent series must stop before the new one begins.
    removeTimer(reportTimer_);
    if (!lastEndFightReport.empty() && lastEndFightMsg->actions.empty()) {
        // One tick more than there are chunks: with 3 chunks, ticks 0 to 2 send them and tick 3
        // sends the closing message.
        const int ticks = int(lastEndFightReport.size()) + 1;
        // The count is shared because the callback cannot change a plain captured copy, and it
        // must last from tick to tick.
        auto sent = std::make_shared<int>(0);
        reportTimer_ = the<Director>().addTimer(scope(), kChunkIntervalMs, ticks, nullptr, [this, sent](double) {
            const std::size_t k = std::size_t((*sent)++);
            if (k < lastEndFightReport.size()) {
                send(toChunkRequest(lastEndFightReport[k]));
                return;
            }
            if (lastEndFightMsg) send(toEndRequest(*lastEndFightMsg));
            removeTimer(reportTimer_);
            // The wait for the result begins only now, so a long series of chunks does not use up
            // its time.
            setSendState();
        });
        return;
    }
    send(toEndRequest(*lastEndFightMsg));
    setSendState();
}

// Starts the watchdog for the result, replacing one that still runs from an earlier sending.
void FightManager::setSendState() {
    sendResultState = true;
    removeTimer(watchdogTimer_);
    watchdogTimer_ = the<Director>().addTimer(scope(), kResultWaitMs, 1, nullptr, [this](double) {
        watchdogTimer_ = 0;
        if (!sendResultState) return;
        hideAllLoading();
        // Only the sending is given up: bWaitResultMsg stays up, so OnReConnect can still send the
        // same report again.
        sendResultState = false;
        if (auto* common = Game::current().find<connection::CommonManager>()) common->showReconnectLayer();
    });
}

void FightManager::onFightResult(const s2c::FIGHT_RESULT& message) { FightResultMsgHandle(toResultInfo(message)); }
void FightManager::onTongRenResult(const s2c::TONG_REN_FIGHT_RESULT& message) {
    FightResultMsgHandle(toResultInfo(message));
}

// Stops the watchdog in any case, but takes the result only while one is awaited. A repeated
// result therefore does not change the scene a second time; the hero duel reports are refreshed
// either way.
void FightManager::FightResultMsgHandle(const FightResultInfo& result) {
    hideAllLoading();
    sendResultState = false;
    removeTimer(watchdogTimer_);
    if (bWaitResultMsg) {
        bWaitResultMsg = false;
        checkReportedWin(result);
        // Stored before the scene changes, so the result is in place when the result scene comes
        // up.
        fightResultInfo = result;
        changeScene(SceneType::FIGHTRESULT);
        if (result.championsInfo && modes.updateChampionsInfo) modes.updateChampionsInfo(*result.championsInfo);
    }
    if (modes.refreshHeroDuelReports) modes.refreshHeroDuelReports();
}

// Ends the wait as a result would, with an empty result, so the player does not stay behind the
// loading cover. An error that comes when nothing is awaited only clears the cover and the
// watchdog.
void FightManager::FightErrorHandle() {
    hideAllLoading();
    sendResultState = false;
    removeTimer(watchdogTimer_);
    if (!bWaitResultMsg) return;
    bWaitResultMsg = false;
    fightResultInfo = FightResultInfo{};
    changeScene(SceneType::FIGHTRESULT);
}

void FightManager::OnReConnect() {
    // Only the report that still waits for its result goes again; a report whose result came (or one rebuilt
    // from a replay) is not sent twice.
    if (!lastEndFightMsg || isFighting || !bWaitResultMsg) return;
    // Goes out from the first chunk again, and the watchdog restarts once the whole report is
    // sent.
    sendStoredReport();
}

// Listeners hear of the leaving only after the fight's state is cleared and the home scene has
// been asked for, so they find no trace of the old description or result.
void FightManager::LeaveFight() {
    closeFightLog();
    Reset();
    changeScene(SceneType::HOME, QKSceneChangeType_PopBack);
    the<Director>().dispatch(FightLeft);
    if (modes.clearBossAllOut) modes.clearBossAllOut();
    if (ask(modes.isInTrustOnekey, false)) the<Director>().dispatch(LeaveFightForOneKey);
    the<Director>().dispatch(LeaveFightForKingWar);
    if (modes.hideKingWarSkip) modes.hideKingWarSkip();
}

// Takes down the running parts but keeps the description, report and result, which Reset clears.
void FightManager::CleanFight() {
    // The time scale acts on the whole director, so it has to return to 1 for the scenes that
    // follow; fightSpeed keeps the player's choice and is saved.
    if (auto* director = Game::current().find<Director>()) director->setTimeScale(1);
    if (modes.saveFightSpeed) modes.saveFightSpeed(fightSpeed);
    // The AI's frame listener goes first, so that no tick reaches roles and rounds already
    // disposed.
    CleanFightAi();
    if (rounds_) rounds_->dispose();
    replay_->dispose();
    if (roles_) roles_->dispose();
    isTiaoGuo = false;
}

// Controls.

void FightManager::SwitchDoubleSpeed() {
    const int level = ask(modes.playerLevel, 0), vip = ask(modes.vipLevel, 0);
    // Either a sufficient level or a sufficient vip rank unlocks a speed; the toast appears only
    // when both fall short.
    const auto refused = [&](const char* lvKey, const char* vipKey) {
        const double lv = data::ConstantData().getValue(lvKey), vp = data::ConstantData().getValue(vipKey);
        if (level >= lv || vip >= vp) return false;
        toastMessage(data::stringUtils::format(data::text("fight_speed_locked"), lv, vp).value_or(""));
        return true;
    };
    if (fightSpeed == kSpeed0) {
        if (refused("BattleSpd1Lv", "BattleSpd1Vip")) return;
        fightSpeed = kSpeed1;
    } else if (fightSpeed == kSpeed1) {
        // A refusal here goes back to the first speed instead of staying put. A player who has
        // unlocked just the second speed can thus still switch between the two.
        fightSpeed = refused("BattleSpd2Lv", "BattleSpd2Vip") ? kSpeed0 : kSpeed2;
    } else {
        fightSpeed = kSpeed0;
    }
    if (auto* director = Game::current().find<Director>()) director->setTimeScale(fightSpeed);
    if (view_) view_->OnFightSpeedChange(fightSpeed);
}

// Leaves fightSpeed as it is, so OnEnterFightScene brings the chosen speed back.
void FightManager::backInitSpeed() {
    if (auto* director = Game::current().find<Director>()) director->setTimeScale(1);
}

// Does nothing for replays and battles, whose actions are already decided, nor when the ticker
// runs already. While skipping, no ticker is added and updateTimeOut moves the AI on instead.
void FightManager::StartFightAi() {
    if (aiTicking_ || isReplayFight || isBattle || !ai_) return;
    if (!isTiaoGuo) {
        // The AI looks at the fight every 1000 ms of the scheduler as it runs at the first speed, and counts the
        // fight's time that this is (1200 ms) off the enemy's cooldowns. Counted in the fight's time, the ticks
        // fall as often between two actions at every speed: on the scheduler's own clock a faster fight would give
        // the AI fewer looks at each action. The opening, which the AI sees too, plays at its own pace whatever
        // the speed: until the first round it counts as at the first speed.
        aiTicking_ = true;
        aiClockMs_ = 0;
        the<Director>().enterFrame().add(scope(), [this](double dt) {
            // At the first speed, 1200 ms of fight per 1000 ms, a frame of 0.05 s adds 60, so the
            // tick of 1200 is reached after 20 frames.
            aiClockMs_ += dt * 1000 * (IsRoundStart() ? fightSpeed : kSpeed0);
            const double tick = kAiTickMs * kSpeed0;
            if (aiClockMs_ < tick || !ai_) return;
            // After a long frame at most one tick is carried over: a clock of 3000 leaves 1800,
            // cut to 1200, so the next frame ticks at once and the other 600 are dropped.
            aiClockMs_ = std::min(aiClockMs_ - tick, tick);  // one tick a frame, as a timer's
            ai_->Update(tick);
        });
    }
    ai_->Start();
}

void FightManager::updateTimeOut() {
    if (ai_) ai_->Update(kAiSkipTickMs);
}

// May run when the game object is already gone, hence the test before it is asked for. The
// listener is removed by the same scope it was added with, and the flag falls in any case, so
// StartFightAi can add a new one.
void FightManager::CleanFightAi() {
    if (aiTicking_ && Game::exists())
        if (auto* director = Game::current().find<Director>()) director->enterFrame().remove(scope());
    aiTicking_ = false;
}

void FightManager::pause() {
    ispause = true;
    if (rounds_) rounds_->pause();
}

// What the screens ask.

bool FightManager::IsPVEFight() const {
    // Without a description the type is 0, which is no PVE type.
    const int t = fightBeginInfo ? fightBeginInfo->fighttype : 0;
    return t == 1 || t == 2 || t == 5 || t == 7 || t == 8 || t == 10;
}

// Decides on the text before a fight (begin) or after it. The closing text is left out after a
// loss; as long as no result is stored, the fight does not count as lost. Type 17 asks its own
// hook, and guide fights always show their text.
bool FightManager::NeedShowText(bool begin) const {
    if (isBattle || isReplayFight || !fightBeginInfo) return false;
    const FightBeginInfo& info = *fightBeginInfo;
    const bool lost = fightResultInfo && fightResultInfo->result == 0;
    if (info.fighttype == 17 && !info.bSkillShowFight) {
        if (info.bGuideFight) return true;
        if (begin) return ask(modes.factionHasTip, false, true);
        return !lost && ask(modes.factionHasTip, false, false);
    }
    if (info.fighttype != 1 && info.fighttype != 19 && info.fighttype != 23) return false;
    if (info.bSkillShowFight) return false;
    if (info.bGuideFight) return true;
    if (begin) return ask(modes.isHaveBeginTip, false);
    return !lost && ask(modes.isHaveEndTip, false);
}

// Covers the types of NeedShowText that share the mission hooks, but guide fights get no opening
// here.
bool FightManager::isNeedMoive() const {
    if (isBattle || isReplayFight || !fightBeginInfo) return false;
    const int t = fightBeginInfo->fighttype;
    if (t != 1 && t != 19 && t != 23) return false;
    if (fightBeginInfo->bSkillShowFight || fightBeginInfo->bGuideFight) return false;
    return ask(modes.isHaveBeginMoive, false);
}

bool FightManager::isHasSecondFight() const {
    if (!fightBeginInfo || fightBeginInfo->bSkillShowFight) return false;
    return fightBeginInfo->fighttype >= 19 && fightBeginInfo->fighttype <= 23;
}

bool FightManager::isNeedQuickEnd() const {
    if (isBattle || isReplayFight || !fightBeginInfo) return false;
    if (fightBeginInfo->bGuideFight || fightBeginInfo->bSkillShowFight) return false;
    // A mission can be ended quickly only once it has been passed; without the hook the answer is
    // no.
    if (fightBeginInfo->fighttype == 1) return ask(modes.missionPassed, false, ask(modes.attackMissionId, 0));
    return contains(kQuickEndTypes, fightBeginInfo->fighttype);
}

bool FightManager::isNeedPause() const {
    if (isBattle || isReplayFight || !fightBeginInfo || fightBeginInfo->bSkillShowFight) return false;
    if (contains(kNoPauseTypes, fightBeginInfo->fighttype)) return false;
    if (fightBeginInfo->bGuideFight) return false;
    // Type 19 depends on the stars of its own mission. The remaining types all hang on mission 8
    // having been passed, not on the mission being fought.
    if (fightBeginInfo->fighttype == 19) return ask(modes.travelMissionHasStars, false);
    return ask(modes.missionPassed, false, 8);
}

// The indexes go to the role manager when the grid is built. Only types 17 and 1 name bosses, and
// type 1 only outside skill shows and guide fights.
std::vector<int> FightManager::getBossIndex() const {
    if (!fightBeginInfo) return {};
    const FightBeginInfo& info = *fightBeginInfo;
    if (info.fighttype == 17) {
        const std::string list = ask(modes.guildZoneBossIndex, std::string{});
        if (list.empty()) logDebug("fight: the guild zone checkpoint names no boss");
        return bossList(list);
    }
    if (info.fighttype != 1 || info.bSkillShowFight || info.bGuideFight) return {};
    return bossList(ask(modes.missionBossIndex, std::string{}));
}

// Skill strategies.

void FightManager::BattleCustomSkillMsgHandle(const s2c::BATTLE_CUSTOM_SKILL& message) {
    BattleCustomSkillInfo info;
    if (message.atkInfo) info.atkInfo = toCustomSkill(*message.atkInfo);
    if (message.defInfo) info.defInfo = toCustomSkill(*message.defInfo);
    battleCustomSkill = std::move(info);
}

// Drops the strategy of a side that cannot use it and keeps the other, so one side's mismatch does
// not cost the opponent anything.
void FightManager::checkBattleCustomSkill(const std::vector<std::shared_ptr<FightRoleInfo>>& rolelist) {
    if (!battleCustomSkill) return;
    std::vector<int> attackers, defenders;
    // Positions 0 to 8 are the attackers and those from 9 the defenders: 8 goes to the first list,
    // 9 to the second.
    for (const auto& role : rolelist) (role->posindex < 9 ? attackers : defenders).push_back(role->roleId);
    if (battleCustomSkill->atkInfo && !_checkBattleCustomSkill(battleCustomSkill->atkInfo, attackers))
        battleCustomSkill->atkInfo.reset();
    if (battleCustomSkill->defInfo && !_checkBattleCustomSkill(battleCustomSkill->defInfo, defenders))
        battleCustomSkill->defInfo.reset();
}

// A strategy holds only if it is switched on and every hero it names is in the line-up. One absent
// hero rules out the whole of it: an order of 3, 5, 7 fails for heroes 3 and 5.
bool FightManager::_checkBattleCustomSkill(const std::optional<CustomSkillInfo>& info, const std::vector<int>& heroes) {
    if (!info || !info->isUse) return false;
    const auto in = [&](int id) { return std::find(heroes.begin(), heroes.end(), id) != heroes.end(); };
    for (int id : info->baseOrder)
        if (!in(id)) return false;
    for (const SpecialOrderInfo& slot : info->specialOrder)
        if (!in(slot.roleId)) return false;
    return true;
}

// FightHost.

std::unique_ptr<FightActionPlayer> FightManager::newPlayer(FightActionPtr record, bool instant) {
    // The view gets a copy of the record, as it may return no player; the record is then still
    // there for the plain player below.
    if (!instant && view_)
        if (auto animated = view_->newAnimatedPlayer(record, *this)) return animated;
    return std::make_unique<FightOutAction>(std::move(record), *this);
}

// Running out of time counts as a loss. With a view the end waits for the effect's callback;
// without one it must come at once, or the fight would not finish.
void FightManager::PlayOverTimeEffect() {
    if (view_)
        view_->PlayOverTimeEffect([this] { EndFight(false); });
    else
        EndFight(false);
}

void FightManager::OnSkillShowEnd() {
    if (view_) view_->OnSkillShowEnd();
}

void FightManager::ChangeDark(bool dark) {
    if (view_) view_->ChangeDark(dark);
}

// This call and the ones below pass on to controls_ when it is set and otherwise do nothing, so a
// fight can also run without controls on screen.
void FightManager::ForbidSkill(FightRole& role, bool forbidden) {
    if (controls_) controls_->ForbidSkill(role, forbidden);
}
void FightManager::ReleaseSkillByAI(FightRole& role, bool angerSkill) {
    if (controls_) controls_->ReleaseSkillByAI(role, angerSkill);
}
void FightManager::OnExecuteManualAction(int slot) {
    if (controls_) controls_->OnExecuteManualAction(slot);
}
void FightManager::OnExecuteAngerManualAction(int slot) {
    if (controls_) controls_->OnExecuteAngerManualAction(slot);
}
void FightManager::RefreshAngerBar() {
    if (controls_) controls_->RefreshAngerBar();
}
void FightManager::OnFightRoleDie(FightRole& role) {
    if (controls_) controls_->OnFightRoleDie(role);
}
void FightManager::OnFightRoleReLive(FightRole& role) {
    if (controls_) controls_->OnFightRoleReLive(role);
}

// The stored number stops at the limit while the view gets the round as it came: round 11 of 10 is
// stored as 10.
void FightManager::SetCurrRoundNum(int round) {
    nCurrRoundNum = std::min(round, maxRoundNum);
    if (view_) view_->SetCurrRoundNum(round);
}

// Without a hook or a description there is no value at all, which the caller can tell apart from a
// value of 0.
std::optional<double> FightManager::atkSuppress(bool attackerSide, bool targetSide) {
    if (!modes.atkSuppress || !fightBeginInfo) return std::nullopt;
    return modes.atkSuppress(fightBeginInfo->fighttype, attackerSide, targetSide);
}

void FightManager::toast(const std::string& text) { toastMessage(text); }

// Unlike atkSuppress, a missing hook or description gives a plain 0 here.
double FightManager::bufRateSuppress(bool attackerSide, bool targetSide) {
    if (!modes.bufRateSuppress || !fightBeginInfo) return 0;
    return modes.bufRateSuppress(fightBeginInfo->fighttype, attackerSide, targetSide);
}

}  // namespace nf::fight
