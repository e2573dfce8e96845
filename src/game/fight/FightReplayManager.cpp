/*
 * Walks through the stored action list by position: ExecuteAction plays one record, and
 * OnActionEnd moves on to the next until the list runs out. They share nCurrActionIndex,
 * nCurrRoundIndex and currAction, which dispose resets.
 */
#include "game/fight/FightReplayManager.h"

#include "game/fight/FightManager.h"
#include "game/fight/rules/FightActionPlayer.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"

namespace nf::fight {

void FightReplayManager::ExecuteAction(int index) {
    FightRoundManager* rounds = fights_->getFightRoundMgr();
    if (!rounds || index > rounds->actionList.length()) {
        if (rounds && rounds->bOverTime)
            fights_->PlayOverTimeEffect();
        else
            fights_->EndFight();
        return;
    }
    // A copy: playing writes into the record (adjusted hurt, appended buffs), and the stored fight must stay as it
    // was for the next replay and for a report that may still be resent.
    auto record = std::make_shared<FightActionRecord>(**rounds->actionList.objectAt(index));
    record->backTarget = nullptr;
    record->_targetlist.reset();
    // An unset round counts as -1, so the first record announces its round. OnRoundStart is left
    // out for round 1.
    if (record->roundIndex != nCurrRoundIndex.value_or(-1)) {
        OnRoundChange(record->roundIndex);
        if (record->roundIndex != 1) fights_->getFightRoleMgr()->OnRoundStart();
    }
    nCurrActionIndex = index;
    currAction = fights_->newPlayer(record, false);
    // This second pointer keeps the player alive through Execute even if the action ends inside it
    // and currAction is reset or replaced.
    const std::shared_ptr<FightActionPlayer> player = currAction;
    if (!player->Execute()) fights_->OnActionEnd();
}

void FightReplayManager::OnRoundChange(int round) {
    nCurrRoundIndex = round;
    fights_->SetCurrRoundNum(round);
}

void FightReplayManager::OnActionEnd() {
    fights_->ChangeDark(false);
    const FightBeginInfo* info = fights_->description();
    // A skill demonstration stops here, without going on to another record.
    if (info && (info->bSkillShowFight || info->bPetSkillShowFight)) {
        fights_->OnSkillShowEnd();
        return;
    }
    fights_->getFightRoleMgr()->OnActionEnd(currAction.get());
    currAction.reset();
    ExecuteAction(nCurrActionIndex + 1);
}

// Looks one record ahead; before the first is played, that is record 1.
bool FightReplayManager::HaveBackAttackAction() const {
    const FightRoundManager* rounds = fights_->getFightRoundMgr();
    if (!rounds || nCurrActionIndex + 1 > rounds->actionList.length()) return false;
    return (*rounds->actionList.objectAt(nCurrActionIndex + 1))->bBackAttack.value_or(false);
}

void FightReplayManager::dispose() {
    currAction.reset();
    nCurrRoundIndex.reset();
    nCurrActionIndex = 0;
}

}  // namespace nf::fight
