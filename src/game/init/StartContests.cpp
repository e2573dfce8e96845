// The start's contests: the cross-server tournaments, the trials and the world boss with what their fights ask of
// them, the mines and the summit.
#include <optional>

#include "framework/core/Game.h"
#include "game/StartSteps.h"
#include "game/data/TrialTables.h"
#include "game/features/mines/MiningManager.h"
#include "game/features/summit/PeakManager.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/tournaments/MultiServerFightManager.h"
#include "game/features/tournaments/WeekRaceManager.h"
#include "game/features/trials/BloodFightManager.h"
#include "game/features/trials/BossFightManager.h"
#include "game/features/trials/WuLinEnemyManager.h"
#include "game/fight/FightManager.h"
#include "game/model/ManagerRegistry.h"

namespace nf::init {
namespace {

// The world boss, and what its fight (type 10) and the boss result screen ask of it: the all-out flag, the boss of a
// weekday and the public enemy's borrowed boss look.
void startBossFight(Game& game, model::ManagerRegistry& registry) {
    auto& boss = registry.add("BossFightManager", game.emplace<trials::BossFightManager>());
    auto& modes = game.get<fight::FightManager>().modes;
    modes.bossAllOut = [&boss] { return boss.isAllOut(); };
    modes.clearBossAllOut = [&boss] { boss.clearAllOut(); };
    const auto look = [](const data::BossBattleRow* row) -> std::optional<fight::FightBossLook> {
        if (!row) return std::nullopt;
        return fight::FightBossLook{row->fightresult, row->result_talk};
    };
    modes.weekdayBoss = [&boss, look](int weekday) { return look(boss.findBossWithDayIndex(weekday)); };
    modes.publicEnemyBoss = [&boss, look](int id) { return look(boss.getDataByID(id)); };
}

void startContests(Game& game, model::ManagerRegistry& registry) {
    registry.add("MultiServerFightManager", game.emplace<tournaments::MultiServerFightManager>());
    registry.add("KingOfWarManager", game.emplace<tournaments::KingOfWarManager>());
    registry.add("WeekRaceManager", game.emplace<tournaments::WeekRaceManager>());
    auto& enemy = registry.add("WuLinEnemyManager", game.emplace<trials::WuLinEnemyManager>());
    game.get<fight::FightManager>().modes.wulinEnemyRound = [&enemy] { return enemy.getFightRound(); };
    registry.add("BloodFightManager", game.emplace<trials::BloodFightManager>());
    startBossFight(game, registry);
    registry.add("MiningManager", game.emplace<mines::MiningManager>());
    registry.add("PeakManager", game.emplace<summit::PeakManager>());
}

const StartStep contests{900, "contests", &startContests};

}  // namespace
}  // namespace nf::init
