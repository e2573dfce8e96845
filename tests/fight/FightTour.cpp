// The fight's screens in the tour: the controls over a fight the stand-in describes, and the damage statistics of
// that fight once it has been reported.
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/features/fight/FightUiLayer.h"
#include "game/fight/FightManager.h"
#include "game/fight/rules/FightRoleManager.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

fight::FightManager& fightsOf(JourneyPlayer& player) { return player.game().get<fight::FightManager>(); }

/// Logs in and asks the stand-in for a fight against its first bandits; true once the description is in.
bool describedFight(JourneyPlayer& player) {
    player.loginAs("tourist");
    auto& fights = fightsOf(player);
    fights.requestFight(2, 1);
    return player.waitFor([&fights] { return fights.isFighting; }, "a fight description");
}

// The controls stand over the scene at the fight's first round, as the fight scene shows them.
TOUR_ENTRY_WITH("logic.fight.FightUiLayer", {.start = JourneyOptions::Start::Game}) {
    if (!describedFight(player)) return;
    auto& fights = fightsOf(player);
    fights.CreateAllRole();
    auto hud = makeLayer<fight::FightUiLayer>();
    hud->setSizeType(SizeType::Absolute);
    hud->setContentSize(player.designSize());
    currentScene()->addLayer(hud);
    hud->SetCurrRoundNum(2);
    hud->ShowSkillName("破军", *fights.getFightRoleMgr()->GetRoleByGirdIndex(0));
}

TOUR_ENTRY_WITH("logic.fight.Shanghaitongji", {.start = JourneyOptions::Start::Game}) {
    if (!describedFight(player)) return;
    auto& fights = fightsOf(player);
    fights.setTiaoGuo();
    fights.OnEnterFightScene();
    player.waitFor([&fights] { return fights.lastEndFightMsg.has_value(); }, "the fight's report");
    fights.openHurtCount();
}

}  // namespace
}  // namespace nf::test
