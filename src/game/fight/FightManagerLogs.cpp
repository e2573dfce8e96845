// The desktop build's fight logs. On the development build (the setting debug.version, desktop platform) a fight
// opens a set of log files in the user folder, one per kind of line (hit points, buffs, the reported actions ...),
// and the log is also written to the set's "_print.log" until the fight is left. In the automated-test mode the same
// lines are collected for the test driver, which gets the report and, when the server's result contradicts it,
// the collected logs. None of it ever changes a fight.
#include <ctime>
#include <memory>

#include "engine/FileUtils.h"
#include "framework/core/BaseFunctions.h"
#include "framework/core/Settings.h"
#include "framework/core/Value.h"
#include "game/common/AutoTestManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/DebugWriters.h"
#include "game/data/FightEnums.h"
#include "game/fight/FightManager.h"
#include "game/fight/FightMessages.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"

namespace nf::fight {

namespace {

constexpr int kDesktopPlatform = 3;

// Gives false when no Settings object is registered, so both callers, openFightLog and
// checkReportedWin, then do nothing that belongs to the debug build.
bool desktopDebugBuild() {
    const Settings* settings = Game::current().find<Settings>();
    return settings && settings->versionDebug && settings->platformId == kDesktopPlatform;
}

// Turns an action into a nested array in which a field is known by its position alone, so a reader
// breaks if the order changes or a field is left out. Counting from 0, the targets sit at index 6
// and the buffs at 7. An action with no targets still puts an empty array at 6, which keeps
// triggerType at 8.
Value toValue(const FightActionTuple& a) {
    Value targets{Value::Array{}};
    for (const FightTargetTuple& t : a.targets)
        targets.push(Value::Array{t.targetpos, t.effect, t.hurt, t.triggerBufferID, t.triggerBufferLevel,
                                  t.passiveEffect, t.passiveEffectValue, t.activeEffect, t.activeEffectValue});
    Value buffs{Value::Array{}};
    for (const FightBuffEntry& b : a.buffs)
        buffs.push(Value::Array{b.frompos, b.targetpos, b.stateId, b.skillId, b.skillLevel, b.bufferId, b.bufferLevel});
    return Value::Array{a.bManualAction, a.roundIndex, a.attackerpos, a.skillId,    a.skillLevel,
                        a.bBackAttack,   targets,      buffs,         a.triggerType};
}

// The actions come in already converted because r.actions holds only part of them when the report
// was split: logEndReport adds those of the chunks first and passes the whole list.
Value toValue(const FightEndReport& r, const std::vector<Value>& actions) {
    Value finalState{Value::Array{}};
    for (const FightFinalState& f : r.finalState) finalState.push(Value::Array{f.posindex, f.currHp, f.role_anger});
    Value damage{Value::Array{}};
    for (const FightDamageEntry& d : r.damage) damage.push(Value::Array{d.posindex, d.hurt});
    return Value::Array{r.fighttype, r.win, Value::Array(actions), finalState, r.selfAnger, r.enemyAnger, damage};
}

}  // namespace

// Opens the log itself, so it can run before anything else has been logged. The file name stays
// empty on other builds or without a writable folder, and then no round is written.
void FightManager::logBattleRounds() {
    openFightLog();
    if (log_fileName.empty()) return;
    int index = 0;
    for (const s2c::BattleRound& round : battleRounds()) {
        // Counted before the actions are looked at, so a round without actions still uses up its
        // number: if round 2 is empty, the next lines say 3.
        ++index;
        for (const s2c::BattleRoundAction& action : round.action.value_or(std::vector<s2c::BattleRoundAction>{})) {
            Value targets{Value::Array{}};
            for (const s2c::BattleRoundTarget& t : action.target.value_or(std::vector<s2c::BattleRoundTarget>{}))
                targets.push(
                    Value::Array{t.position.value_or(0), t.effectType.value_or(0), double(t.effectValue.value_or(0))});
            const Value line[] = {"round", index, "type", action.type.value_or(0), "from", action.fromPos.value_or(0),
                                  targets};
            data::Debug_fightWriteFile(log_fileName, data::EnumFight_Log::Battle, "a+", line);
        }
    }
}

// Writes the actions held by the round manager in the same nine-field form as the reported ones,
// so the Replay and FightAct logs can be compared line by line.
void FightManager::logReplayActions() {
    if (log_fileName.empty() || !rounds_) return;
    QKArray<FightActionPtr> played;
    for (const FightActionPtr& a : rounds_->actionList) {
        FightActionRecord copy = *a;
        // The flag is cleared on a copy. Clearing it on the shared record would change the action
        // that the round manager still holds.
        copy.unExecute = false;
        played.pushBack(std::make_shared<FightActionRecord>(std::move(copy)));
    }
    for (const FightActionTuple& a : reportActions(played)) {
        const Value record = toValue(a);
        data::Debug_fightWriteFile(log_fileName, data::EnumFight_Log::Replay, "a+", {&record, 1});
    }
}

AutoTestManager* FightManager::autoTester() const { return Game::current().find<AutoTestManager>(); }

// True also when only the automated test is running. It therefore does not promise a file name,
// and code that writes to a file must test log_fileName again, as logEndReport does.
bool FightManager::fightLogOpen() const {
    if (!log_fileName.empty()) return true;
    const AutoTestManager* tester = autoTester();
    return tester && tester->isAutoTest;
}

// Feeds two receivers: the file gets the values as one text joined by single spaces, the tester
// gets them unjoined. testOnly holds back the file line only.
void FightManager::addFightLog(std::string_view kind, std::span<const Value> values, bool testOnly) {
    if (!testOnly && !log_fileName.empty()) {
        std::string line;
        for (const Value& v : values) line += (line.empty() ? "" : " ") + serialize(v);
        const Value text[] = {line};
        data::Debug_fightWriteFile(log_fileName, kind, "a+", text);
    }
    if (AutoTestManager* tester = autoTester()) tester->addFightLog(kind, values);
}

void FightManager::openFightLog() {
    if (AutoTestManager* tester = autoTester()) tester->initFightLog();
    // printSink_ doubles as the mark of an open log. A second call during the same fight keeps the
    // file name and does not wrap the log sink again, which would print each line twice. The
    // tester above is initialised on every call.
    if (printSink_ || !desktopDebugBuild()) return;
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    const engine::FileUtils* files = engine::FileUtils::current();
    if (!files || files->getWritablePath().empty()) return;  // nowhere to write them
    // tm_mon counts from 0, hence the 1 added. The parts are not padded: 5 March, 09:07:02 gives
    // FightReport3_5_9_7_2.
    log_fileName = files->getWritablePath() + "FightReport" + std::to_string(t.tm_mon + 1) + "_" +
                   std::to_string(t.tm_mday) + "_" + std::to_string(t.tm_hour) + "_" + std::to_string(t.tm_min) + "_" +
                   std::to_string(t.tm_sec);
    const Value header[] = {"fight", fightBeginInfo ? fightBeginInfo->fighttype : 0};
    data::Debug_fightWriteFile(log_fileName, data::EnumFight_Log::BUFF, "w", header);
    // While the fight log is open, every log line also goes to its "_print.log", with the time.
    const std::string printFile = log_fileName + "_print.log";
    // The new sink has to call the old one, but setLogSink returns the old one only after the new
    // one has been built. The shared holder closes that gap: the lambda captures it empty and it
    // is filled by the assignment.
    auto previous = std::make_shared<LogSink>();
    *previous = setLogSink([previous, printFile](LogLevel level, std::string_view text) {
        if (*previous)
            (*previous)(level, text);
        else
            writeToStandardError(level, text);
        data::Debug_fightPrintLine(printFile, text);
    });
    // Set even when the earlier sink was empty. The two cases differ: no value means that no log
    // is open, an empty sink means that there was nothing to forward to.
    printSink_ = *previous;
}

// Puts back the sink that was in place when the log was opened, so a sink installed in between is
// dropped. Clearing the file name stops the file writes of addFightLog and logEndReport.
void FightManager::closeFightLog() {
    if (!printSink_) return;
    setLogSink(*printSink_ ? *printSink_ : LogSink{});
    printSink_.reset();
    log_fileName.clear();
}

void FightManager::logEndReport() {
    // Cleared before the early return, so that checkReportedWin cannot send the actions of an
    // earlier fight.
    reportedActions_.clear();
    if (!fightLogOpen() || !lastEndFightMsg) return;
    // Works on a copy, leaving the stored report as it is. The chunks follow in their order: 30
    // actions in the message and chunks of 20 and 5 give 55 records.
    std::vector<FightActionTuple> actions = lastEndFightMsg->actions;
    for (const FightReportChunk& chunk : lastEndFightReport)
        actions.insert(actions.end(), chunk.actions.begin(), chunk.actions.end());
    for (const FightActionTuple& a : actions) {
        const Value record = toValue(a);
        if (!log_fileName.empty())
            data::Debug_fightWriteFile(log_fileName, data::EnumFight_Log::FightAct, "a+", {&record, 1});
        reportedActions_.push_back(record);
    }
    if (AutoTestManager* tester = autoTester())
        tester->sendAutoTestmsg("FightMsg", toValue(*lastEndFightMsg, reportedActions_));
    if (roles_) roles_->FightEndHpLog();
}

// Depends on logEndReport having run for this fight, since reportedActions_ is filled there.
void FightManager::checkReportedWin(const FightResultInfo& result) {
    if (!desktopDebugBuild() || !lastEndFightMsg) return;
    // Any result other than 0 counts as won; a 3, for instance, agrees with a reported win.
    const bool serverWin = result.result != 0;
    if (serverWin == lastEndFightMsg->win) return;
    toastMessage(lastEndFightMsg->win ? "Error--> Client:true server:false" : "Error--> Client:false Server:true");
    if (AutoTestManager* tester = autoTester()) {
        tester->sendFightLog();
        tester->sendAutoTestmsg("Client_FightMsg", Value::Array(reportedActions_));
    }
}

}  // namespace nf::fight
