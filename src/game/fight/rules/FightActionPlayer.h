#pragma once
// What the round loop needs of the players that show and apply one action (animated or instant), and of the fight
// around it (controller and screen). The rules compute; a player applies a record's results and, once it has,
// calls FightRoundManager::OnActionEnd. The instant player does all of that before Execute returns.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/fight/rules/FightRecords.h"

namespace nf {
class Value;
}

namespace nf::fight {

class FightRole;

class FightActionPlayer {
public:
    virtual ~FightActionPlayer() = default;
    /// Starts the playback; false, playing nothing, when the actor is not alive (a pet counts), the target list is
    /// missing or empty, or the first target's slot is empty.
    virtual bool Execute() = 0;
    /// Puts a buff gained between actions at the head of the record's reported buffs.
    virtual void AddBuffInBeginToServer(const FightBuffEntry& entry) { actionInfo->buffList.push_back(entry); }
    /// Queues the heal-after-hurt reactions to the finished action.
    virtual void setHurtAddBloodAction() {}
    virtual void pause() {}

    FightActionPtr actionInfo;
    FightRole* attackerRole = nullptr;
    /// This action of the player's side leaves no enemy alive: the enemies it fells fly off the field.
    bool bEnemyAllDie = false;
};

/// The controller and the screen, as the round loop sees them. A fight with no view uses this base as it is.
class FightHost {
public:
    virtual ~FightHost() = default;
    /// A player for a record: the instant one in skip mode, the animated one otherwise.
    virtual std::unique_ptr<FightActionPlayer> newPlayer(FightActionPtr record, bool instant) = 0;
    virtual void EndFight(bool win) = 0;
    /// The player of the action being played, when it is not the round loop's own (a replay's).
    virtual const FightActionPlayer* currentPlayer() const { return nullptr; }
    /// Plays the overtime effect; when it has played the fight ends as a defeat.
    virtual void PlayOverTimeEffect() { EndFight(false); }
    /// Advances the skill AI by one tick of skip mode.
    virtual void updateTimeOut() {}
    virtual void CleanFightAi() {}
    virtual void OnSkillShowEnd() {}
    virtual void ChangeDark(bool) {}
    virtual void SetCurrRoundNum(int) {}
    /// The scripted fights' hook between actions: true when an entry fired at this step (the loop then waits for
    /// the script to call OnActionEnd again).
    virtual bool guideStep(int /*step*/) { return false; }
    virtual bool prologueStep(int /*step*/) { return false; }
    // What the rules tell the fight's controls (its skill icons and anger bar); nothing when none are shown.
    /// A buff of types 10 to 15 forbids (or no longer forbids) the fighter's skills.
    virtual void ForbidSkill(FightRole& /*role*/, bool /*forbidden*/) {}
    /// The skill was queued without a tap (auto play, a free cast).
    virtual void ReleaseSkillByAI(FightRole& /*role*/, bool /*angerSkill*/) {}
    /// The queued active (or own-anger) skill of the fighter at a slot started or was dropped.
    virtual void OnExecuteManualAction(int /*slot*/) {}
    virtual void OnExecuteAngerManualAction(int /*slot*/) {}
    /// The player's team anger changed.
    virtual void RefreshAngerBar() {}
    virtual void OnFightRoleDie(FightRole& /*role*/) {}
    virtual void OnFightRoleReLive(FightRole& /*role*/) {}
    /// Auto play: the skill AI casts the player's skills.
    virtual bool autoFight() const { return false; }
    /// Counts one active skill of the player's side queued in this fight.
    virtual void addManualActionNum() {}

    /// The attack suppression of fight modes that have one (towers, north cave, guild bosses): a factor for
    /// damage from a fighter of one side to one of the other, or nothing.
    virtual std::optional<double> atkSuppress(bool /*attackerSide*/, bool /*targetSide*/) { return std::nullopt; }
    /// The extra chance (per 100) of a bad buff from a fighter of one side on one of the other, in the same modes.
    virtual double bufRateSuppress(bool /*attackerSide*/, bool /*targetSide*/) { return 0; }
    /// The server's switch that fights every level as level 100 in the hit and crit rolls.
    virtual bool fightLevelSwitch() const { return false; }
    /// A short message over the fight (a content fault the rules met).
    virtual void toast(const std::string& /*text*/) {}
    /// The desktop build's fight logs: whether one listens (a log file is open, or the automated-test driver
    /// runs), and one line of values for the log of a kind (data::EnumFight_Log), written to the open log file
    /// too unless testOnly. They never change a fight.
    virtual bool fightLogOpen() const { return false; }
    virtual void addFightLog(std::string_view /*kind*/, std::span<const Value> /*values*/, bool /*testOnly*/) {}

    bool isTiaoGuo = false;
    bool callBackInterrupt = false;
    int maxRoundNum = 10;
};

}  // namespace nf::fight
