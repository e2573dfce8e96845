/*
 * Answers the heroes' questions about line-ups from the managers of the features that own the
 * data, looked up anew on each call, so nothing is cached here. A manager that is absent
 * contributes a neutral answer, such as an empty list, 0 or no bonus, instead of failing the whole
 * query. The member functions combine several sources: attributes and team power go through
 * memberBonus, additional power through memberPower, and effects through memberEffects and
 * teamEffects. They share the small lookups for a hero's cell, the worn card and the treasure
 * bonus, which keeps them agreed on what applies.
 */
#include "game/features/lineup/LineupSources.h"

#include "game/common/FeatureCalls.h"
#include "game/data/BonusTables.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/codex/IllustrationManager.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/features/formation_card/StrategyCardManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/pets/EudemonManager.h"
#include "game/features/top_up/MonthCardManager.h"
#include "game/features/travel/AdventureTreasureManager.h"
#include "game/features/trials/BloodFightManager.h"
#include "game/model/CardRole.h"
#include "game/model/TacitBonus.h"

namespace nf::lineup {

namespace {
// Returns null while the store does not exist, so each caller checks the result before use.
ZhengbaManager* zhengbaStore() { return Game::current().find<ZhengbaManager>(); }
assist::AssistFightManager* assistList() { return Game::current().find<assist::AssistFightManager>(); }
}  // namespace

std::vector<model::HeroGmId> LineupSources::lineup(int fightType) const {
    auto* lineups = zhengbaStore();
    if (!lineups) return {};
    const LineupRecord& list = lineups->getFightList(fightType);
    // The ids are copied out, so the caller's list stays unchanged when the line-up is edited
    // later.
    return {list.ids.begin(), list.ids.end()};
}

// No value means there is no assist list for the type, or no assist manager; a list that exists
// but is empty comes back as an empty vector. Callers can tell the two apart.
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

std::optional<int> LineupSources::hiredRoleId(model::HeroGmId gmId, int fightType) const {
    // The first argument is the answer to fall back on when the mercenaries cannot be asked.
    return askFeature<mercenaries::EmployManager>(
        std::optional<int>{}, [gmId, fightType](auto& employ) { return employ.hiredRoleId(gmId, fightType); });
}

bool LineupSources::inBloodyBattle() const {
    return askFeature<trials::BloodFightManager>(false, [](auto& bloody) { return bloody.bPlayerIsInBloodFighting(); });
}

bool LineupSources::freshRoleInStrategyPower(int fightType, model::HeroGmId gmId) {
    auto* assists = assistList();
    return assists && assists->freshRoleInStrategyPower(fightType, gmId);
}

// The sort is handed on as it came, and the order of the result is the store's; it must not be
// sorted again here.
std::vector<int> LineupSources::lineupTemplateOrder(int fightType, std::optional<int> sortType) const {
    auto* lineups = zhengbaStore();
    if (!lineups) return {};
    const QKArray<int> ids = lineups->lineupTemplateIds(fightType, sortType);
    return {ids.begin(), ids.end()};
}

void LineupSources::removeFromLineups(model::HeroGmId gmId) {
    if (auto* lineups = zhengbaStore()) lineups->delRoleByGmid(gmId);
}

std::vector<int> LineupSources::linkedTemplateIds(int fightType) const {
    auto* assists = assistList();
    return assists ? assists->combinedIds(fightType) : std::vector<int>{};
}

namespace {

/// The hero's grid position in a type's line-up; 0 when he stands in none.
int cellOf(int fightType, const model::CardRole& hero) {
    // A missing store also gives 0, the same answer as for a hero outside the line-up, so callers
    // have one case to test.
    auto* lineups = zhengbaStore();
    return lineups ? lineups->getFightList(fightType).indexOf(hero.gmId) : 0;
}

// Null when there is no card manager or when it has no card for the type; both mean that no card
// bonus, power or effect is added.
formation_card::CardPtr cardOf(int fightType) {
    auto* cards = Game::current().find<formation_card::StrategyCardManager>();
    return cards ? cards->getStrategyCardByStrategyType(fightType) : nullptr;
}

/// The bonus of the treasure achievements reached, while the server has them switched on.
data::TreasureBonus treasureBonus() {
    return askFeature<travel::AdventureTreasureManager>(data::TreasureBonus{}, [](auto& treasures) {
        using travel::AdventureTreasureManager;
        // The lookup takes the dig and the bury achievement together. One without an id is passed
        // as 0, so the other can still be looked up.
        return data::WabaoAchievementData().getDigAndBuryAchievementAttr(
            treasures.getWaBaoChengJiuBYServent(),
            treasures.giveAchievementId(AdventureTreasureManager::openDigAchievement).value_or(0),
            treasures.giveAchievementId(AdventureTreasureManager::openBuryAchievement).value_or(0));
    });
}

}  // namespace

// Adds up the tacit bonus, the worn card and the account-wide bonuses. Only the card depends on
// where the hero stands; the rest is the same for each hero asked about with this type.
model::LineupBonus LineupSources::memberBonus(int fightType, const model::CardRole& hero) const {
    model::LineupBonus bonus;
    // Each source's map goes into a vector of its own by addAttr, so its negative entries end at 0.
    if (auto* assists = assistList()) {
        const model::QihePreview tacit = assists->getQihePreviewInfo(fightType);
        // The tacit map is gathered here first and then added to the bonus as one vector.
        model::GameAttributeData shares;
        for (const auto& [type, value] : tacit.attributes) shares.addAttr(type, value);
        bonus.attributes.setAddAttData(shares);
        bonus.teamPower += model::tacitPower(tacit);
    }
    if (const auto card = cardOf(fightType)) model::addCardBonus(bonus, *card, cellOf(fightType, hero));
    auto* codex = Game::current().find<codex::IllustrationManager>();
    auto* qiyu = Game::current().find<encounters::QiyuManager>();
    // A missing codex or homestead manager passes an empty map, so the remaining account bonuses
    // still count.
    model::addAccountBonus(bonus, codex ? codex->getZhuanJiAllAttri() : data::AttrMap{},
                           qiyu ? qiyu->getJiayuanAttr() : data::AttrMap{}, treasureBonus());
    return bonus;
}

// Tacit and treasure power count even for a hero outside the line-up, card power only for one on
// the grid. With tacit 200, card 50 and treasure 30, a hero on a cell gets 280 and one outside
// gets 230.
long long LineupSources::memberPower(int fightType, const model::CardRole& hero) const {
    long long power = 0;
    if (auto* assists = assistList()) power += model::tacitPower(assists->getQihePreviewInfo(fightType));
    if (const auto card = cardOf(fightType); card && cellOf(fightType, hero) != 0)
        power += model::cardPower(*card, cellOf(fightType, hero));
    return power + treasureBonus().power;
}

// Merges the achievements' immune, active and passive maps with the card's effects. The treasure
// effects are left to teamEffects, and adding them here as well would count them twice for a
// caller that sums both.
model::LineupEffects LineupSources::memberEffects(int fightType, const model::CardRole& hero) const {
    model::LineupEffects effects;
    if (auto* assists = assistList()) {
        const assist::AchieveExtra extra = assists->getAchieveTotalExtAttr();
        effects.immune.add(extra.immune);
        effects.effect.add(extra.active);
        effects.beEffect.add(extra.passive);
    }
    if (const auto card = cardOf(fightType)) model::addCardEffects(effects, *card, cellOf(fightType, hero));
    return effects;
}

// The type is ignored because the treasure bonus belongs to the account, so each line-up type gets
// the same effects.
model::LineupEffects LineupSources::teamEffects(int /*fightType*/) const {
    const data::TreasureBonus treasures = treasureBonus();
    model::LineupEffects effects;
    effects.effect.add(treasures.active);
    effects.beEffect.add(treasures.passive);
    return effects;
}

void LineupSources::refreshAssistRoleList() {
    // Types start at 1 and LineUp_MAX itself is included, so it has to remain the highest type for
    // the refresh to reach them all.
    if (auto* assists = assistList())
        for (int type = 1; type <= LineUp_MAX; ++type) assists->refreshAssistRoleList(type);
}

model::GameAttributeData LineupSources::petBonus(int fightType) const {
    auto* pets = Game::current().find<pets::EudemonManager>();
    const auto pet = pets ? pets->getEudemonInfoByFightId(fightType) : nullptr;
    // Without a pet manager, or a pet serving this type, the result is an empty attribute vector
    // that can be added without a check.
    return pet ? pet->getTeamAttribute() : model::GameAttributeData{};
}

int LineupSources::monthCardState() const {
    auto* cards = Game::current().find<top_up::MonthCardManager>();
    // A missing manager reads as state 0.
    return cards ? cards->getCardState() : 0;
}

}  // namespace nf::lineup
