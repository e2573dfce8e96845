// The start's heroes: the player's heroes, their equipment, bag and growth, then the line-ups and their assists and
// what they read of friends, hired heroes, chat and the arena.
#include "framework/core/Game.h"
#include "game/StartSteps.h"
#include "game/common/ChatButtonSource.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/arena/OtherPlayerManager.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/formation_card/StrategyCardManager.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/growth/LianTiManager.h"
#include "game/features/growth/QianXiuManager.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/features/growth/TianMingManager.h"
#include "game/features/growth/XinFaManager.h"
#include "game/features/lineup/LineupSources.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/tournaments/CrossZhengBaManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/FateManager.h"
#include "game/model/HeroSources.h"
#include "game/model/ManagerRegistry.h"
#include "game/model/OtherPlayerHeroes.h"

namespace nf::init {
namespace {

void startHeroes(Game& game, model::ManagerRegistry& registry) {
    registry.add("CardRoleManager", game.emplace<model::CardRoleManager>());
    registry.add("EquipmentManager", game.emplace<model::EquipmentManager>());
    registry.add("BagManager", game.emplace<model::BagManager>());
    registry.add("SkyBookManager", game.emplace<growth::SkyBookManager>());
    registry.add("XinFaManager", game.emplace<growth::XinFaManager>());
    registry.add("TianMingManager", game.emplace<growth::TianMingManager>());
    registry.add("LianTiManager", game.emplace<growth::LianTiManager>());
    registry.add("QianXiuManager", game.emplace<growth::QianXiuManager>());
    registry.add("FateManager", game.emplace<model::FateManager>());
}

// The line-ups and their assists, which the heroes read for their fates and their power in a line-up.
void startLineups(Game& game, model::ManagerRegistry& registry) {
    registry.add("StrategyManager", game.emplace<lineup::StrategyManager>());
    registry.add("ZhengbaManager", game.emplace<lineup::ZhengbaManager>());
    registry.add("AssistFightManager", game.emplace<assist::AssistFightManager>());
    registry.add("StrategyCardManager", game.emplace<formation_card::StrategyCardManager>());
    registry.add("FriendManager", game.emplace<friends::FriendManager>());
    // Heroes hired from other players and the own ones out for hire, which line-ups and bonds ask after.
    registry.add("EmployManager", game.emplace<mercenaries::EmployManager>());
    // Chat and its announcements, which the town's strip, the mail button and every chat button read.
    registry.add("ChatManager", game.emplace<chat::ChatManager, ChatButtonSource>());
    registry.add("NotifyManager", game.emplace<chat::NotifyManager>());
    // Another player's line-up, and the arena's challenge list that sets it beside the own.
    registry.add("OtherPlayerManager", game.emplace<arena::OtherPlayerManager, model::OtherPlayerHeroes>());
    registry.add("ArenaManager", game.emplace<arena::ArenaManager>());
    // The ladder's own grade, which sets how many heroes its line-up holds.
    registry.add("CrossZhengBaManager", game.emplace<tournaments::CrossZhengBaManager>());
    game.emplace<lineup::LineupSources, model::HeroSources>();
}

const StartStep heroes{200, "heroes", &startHeroes};
const StartStep lineups{210, "lineups", &startLineups};

}  // namespace
}  // namespace nf::init
