#include "game/features/lineup/LineupSources.h"

#include "game/features/assist/AssistFightManager.h"
#include "game/features/codex/IllustrationManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/top_up/MonthCardManager.h"

namespace nf::lineup {

namespace {
ZhengbaManager* store() { return Game::current().find<ZhengbaManager>(); }
assist::AssistFightManager* assistList() { return Game::current().find<assist::AssistFightManager>(); }
}  // namespace

std::vector<model::HeroGmId> LineupSources::lineup(int fightType) const {
    auto* lineups = store();
    if (!lineups) return {};
    const LineupRecord& list = lineups->getFightList(fightType);
    return {list.ids.begin(), list.ids.end()};
}

std::optional<std::vector<model::HeroGmId>> LineupSources::assists(int fightType) const {
    auto* assists = assistList();
    const auto* slots = assists ? assists->getAssistRoleList(fightType) : nullptr;
    if (!slots) return std::nullopt;
    return *slots;
}

std::optional<int> LineupSources::friendRoleId() const {
    auto* assists = assistList();
    return assists ? assists->friendRoleId() : std::nullopt;
}

bool LineupSources::freshRoleInStrategyPower(int fightType, model::HeroGmId gmId) {
    auto* assists = assistList();
    return assists && assists->freshRoleInStrategyPower(fightType, gmId);
}

std::vector<int> LineupSources::lineupTemplateOrder(int fightType, std::optional<int> sortType) const {
    auto* lineups = store();
    if (!lineups) return {};
    const QKArray<int> ids = lineups->lineupTemplateIds(fightType, sortType);
    return {ids.begin(), ids.end()};
}

void LineupSources::removeFromLineups(model::HeroGmId gmId) {
    if (auto* lineups = store()) lineups->delRoleByGmid(gmId);
}

std::vector<int> LineupSources::linkedTemplateIds(int fightType) const {
    auto* assists = assistList();
    return assists ? assists->combinedIds(fightType) : std::vector<int>{};
}

model::LineupBonus LineupSources::memberBonus(int, const model::CardRole&) const {
    model::LineupBonus bonus;
    if (auto* codex = Game::current().find<codex::IllustrationManager>()) {
        model::GameAttributeData biography;
        for (const auto& [type, value] : codex->getZhuanJiAllAttri()) biography.addAttr(type, value);
        bonus.attributes.setAddAttData(biography);
    }
    return bonus;
}

int LineupSources::monthCardState() const {
    auto* cards = Game::current().find<top_up::MonthCardManager>();
    return cards ? cards->getCardState() : 0;
}

}  // namespace nf::lineup
