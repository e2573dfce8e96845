// The start's guild: the guild and its back mountain, practice, red packets and hall, the error codes that the guild
// answers, and the guild's timed events.
#include <functional>
#include <optional>

#include "framework/core/Game.h"
#include "game/StartSteps.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/features/back_mountain/HoushanManager.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/features/guild/FactionJiShiTangManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild/RedPacketManager.h"
#include "game/features/guild_boss/GuildBossManager.h"
#include "game/features/guild_practice/FactionPracticeManager.h"
#include "game/features/guild_wars/CrossGuildBattleManager.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/features/trials/BloodFightManager.h"
#include "game/fight/FightManager.h"
#include "game/model/ManagerRegistry.h"

namespace nf::init {
namespace {

// The fixed reactions of a few error codes, each answered by its feature's manager.
class GameErrorHooks final : public connection::ErrorCodeHooks, public Service {
public:
    void guildGone() override {
        if (auto* guild = Game::current().find<guild::FactionManager>()) guild->initPersonalInfo(0, 3);
    }
    void guildZoneBusy() override {
        if (auto* guild = Game::current().find<guild::FactionManager>()) guild->requestGuildZoneInfo();
    }
    void quickPassClosed() override {
        if (auto* blood = Game::current().find<trials::BloodFightManager>()) blood->showQuickPassLayer = false;
    }
};

// The back mountain, and what its checkpoint fight (type 17) asks of it: the checkpoint, its bosses, its begin tips
// and the power suppression; the towers' suppression stays as it was for their own types.
void startBackMountain(Game& game, model::ManagerRegistry& registry, guild::FactionManager& faction) {
    constexpr int kGuildZoneFight = 17;
    auto& houshan = registry.add("HoushanManager", game.emplace<back_mountain::HoushanManager>());
    auto& modes = game.get<fight::FightManager>().modes;
    modes.guildCheckPoint = [&houshan] { return houshan.fightCheckPoint(); };
    modes.guildZoneBossIndex = [&houshan] { return houshan.fightBossIndex(); };
    modes.factionHasTip = [&faction](bool begin) { return begin ? faction.isHaveBeginTip() : faction.isHaveEndTip(); };
    modes.showFactionBeginTip = [&faction](std::function<void()> done) {
        faction.showTip(guild::FactionManager::kZoneTipBegin, std::move(done));
    };
    auto towers = modes.atkSuppress;
    modes.atkSuppress = [&houshan, towers](int type, bool attacker, bool target) -> std::optional<double> {
        if (type == kGuildZoneFight) return houshan.fightAtkSuppress(attacker, target);
        return towers ? towers(type, attacker, target) : std::nullopt;
    };
    auto towerBuffs = modes.bufRateSuppress;
    modes.bufRateSuppress = [&houshan, towerBuffs](int type, bool attacker, bool target) {
        if (type == kGuildZoneFight) return houshan.fightBufRateSuppress(attacker, target);
        return towerBuffs ? towerBuffs(type, attacker, target) : 0.0;
    };
}

void startGuild(Game& game, model::ManagerRegistry& registry) {
    auto& faction = registry.add("FactionManager", game.emplace<guild::FactionManager>());
    startBackMountain(game, registry, faction);
    registry.add("FactionPracticeManager", game.emplace<guild_practice::FactionPracticeManager>());
    registry.add("RedPacketManager", game.emplace<guild::RedPacketManager>());
    registry.add("FactionJiShiTangManager", game.emplace<guild::FactionJiShiTangManager>());
    game.emplace<GameErrorHooks, connection::ErrorCodeHooks>();
    // The timed events whose stages the town's event row follows.
    registry.add("FactionFightManager", game.emplace<guild_wars::FactionFightManager>());
    registry.add("CrossGuildBattleManager", game.emplace<guild_wars::CrossGuildBattleManager>());
    registry.add("BiaoCheManager", game.emplace<escort::BiaoCheManager>());
    registry.add("GuildBossManager", game.emplace<guild_boss::GuildBossManager>());
}

const StartStep guild{800, "guild", &startGuild};

}  // namespace
}  // namespace nf::init
