/*
 * Answers fate and team-level questions from the managers the running game has, and builds up
 * line-up bonuses for its callers. Lookups test for a game before asking it for a service, so a
 * missing one gives an empty answer, 0 or no action. The add functions write into the caller's
 * structure on top of the attributes already there.
 */
#include "game/model/HeroSources.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/FateMessage.h"
#include "game/data/BonusTables.h"
#include "game/model/CardStrategy.h"
#include "game/model/FateManager.h"
#include "game/model/MainPlayer.h"

namespace nf::model {

void HeroSources::showFateTitle(const std::string& title) {
    if (Game::exists() && Game::current().find<AlertManager>()) fateMessage(title);
}

// No value means no record was found. The end time is passed on unchecked, so a caller has to
// compare it with the clock itself.
std::optional<FateItem> HeroSources::fateItem(int heroId, int fateId) const {
    const auto* fates = Game::exists() ? Game::current().find<model::FateManager>() : nullptr;
    const auto* record = fates ? fates->getFateItemInfo(heroId, fateId) : nullptr;
    if (!record) return std::nullopt;
    return FateItem{record->forever, static_cast<double>(record->endTime)};
}

int HeroSources::teamLevel() const {
    const auto* player = Game::exists() ? Game::current().find<MainPlayer>() : nullptr;
    return player ? player->getLevel() : 0;
}

void HeroSources::removeFateItem(int heroId, int fateId) {
    if (auto* fates = Game::exists() ? Game::current().find<model::FateManager>() : nullptr)
        fates->removeFateItemInfo(heroId, fateId);
}

void addAccountBonus(LineupBonus& bonus, const std::map<int, double>& biography, const std::map<int, double>& homestead,
                     const data::TreasureBonus& treasures) {
    // Each source's map goes into a vector of its own by addAttr, so its negative entries end at 0.
    for (const auto* map : {&biography, &homestead, &treasures.attributes}) {
        GameAttributeData v;
        for (const auto& [type, value] : *map) v.addAttr(type, value);
        bonus.attributes.setAddAttData(v);
    }
    // Assigned, not added: a second call on the same bonus would count the attributes twice but
    // the power once.
    bonus.digPower = treasures.power;
}

void addCardBonus(LineupBonus& bonus, const CardStrategy& card, int cell) {
    bonus.attributes.setAddAttData(card.getTotalAttrArray());
    // A null slot means nothing is bound to this cell; the card's total attributes still count.
    if (const auto* slot = card.getPositonAttributeByRolePos(cell)) bonus.attributes.setAddAttData(*slot);
    bonus.teamPower += cardPower(card, cell);
}

void addCardEffects(LineupEffects& effects, const CardStrategy& card, int cell) {
    const CardExtra extra = card.getTotalExtAttr(cell);
    effects.immune.add(extra.immune);
    effects.effect.add(extra.active);
    effects.beEffect.add(extra.passive);
    // The flag tells whether the cell is covered; the pair holds the active effects first and the
    // passive ones second.
    if (const auto [covered, research] = card.getShenYanEffectAttr(cell); covered) {
        effects.effect.add(research.first);
        effects.beEffect.add(research.second);
    }
}

long long cardPower(const CardStrategy& card, int cell) {
    return card.getSkillDesAndPower(cell).second + card.getShenYanPower(cell);
}

std::vector<int> linkedTemplates(const std::vector<int>& cells, const std::vector<int>& assistSlots, int friendRole) {
    // Offsets are zero-based, so position 11 is index 10 and position 19 is index 18. Nine cells
    // fill 0..8 and six assists fill 10..15; indexes 9, 16, 17 and 19 stay 0. Longer inputs are
    // cut to these lengths so they can't run into the next range.
    constexpr std::size_t kLength = 20, kCells = 9, kFirstAssist = 10, kAssists = 6, kFriend = 18;
    std::vector<int> ids(kLength, 0);
    std::copy_n(cells.begin(), std::min(cells.size(), kCells), ids.begin());
    std::copy_n(assistSlots.begin(), std::min(assistSlots.size(), kAssists), ids.begin() + kFirstAssist);
    ids[kFriend] = friendRole;
    return ids;
}

// True marks a type that takes no lent hero.
bool isCloseFriendType(int fightType) {
    return std::ranges::find(kCloseFriendTypes, fightType) != kCloseFriendTypes.end();
}

HeroSources& heroSources() {
    // The closed answers hold no state, so one instance serves every game that registers none.
    static HeroSources closed;
    if (Game::exists())
        if (auto* sources = Game::current().find<HeroSources>()) return *sources;
    return closed;
}

}  // namespace nf::model
