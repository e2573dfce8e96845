#include "game/features/growth/MartialManager.h"

#include <vector>

#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/MartialTables.h"
#include "game/features/heroes/CardRoleManager.h"
#include "game/model/CardRole.h"
#include "game/model/MainPlayer.h"

namespace nf::growth {

namespace {

bool heroMayUse(const model::CardRole& hero, int bookItemId) {
    const auto* goods = data::ItemData().objectByID(bookItemId);
    return goods && goods->itemType() == data::EnumGameItemType::Book && hero.level >= goods->use_level;
}

}  // namespace

std::optional<int> MartialManager::expectedBook(const model::CardRole& hero, int slot) {
    const auto* rank = data::MartialRoleConfigure().findByRoleIdAndMartialLevel(hero.id, hero.martialLevel);
    if (!rank || slot < 1) return std::nullopt;
    const auto& books = rank->getMartialTable();
    const auto at = static_cast<std::size_t>(slot - 1);
    if (at >= books.size() || !books[at]) return std::nullopt;
    return static_cast<int>(*books[at]);
}

bool MartialManager::bookIsCanBeLearn(const model::CardRole& hero, int bookItemId) const {
    if (!heroMayUse(hero, bookItemId)) return false;
    for (int slot = 1; slot <= model::CardRole::kMartialSlots; ++slot)
        if (!hero.findMartialByPosition(slot) && expectedBook(hero, slot) == bookItemId) return true;
    return false;
}

bool MartialManager::isHaveBook(const model::CardRole& hero) const {
    auto* me = Game::current().find<model::MainPlayer>();
    if (!me) return false;
    for (int slot = 1; slot <= model::CardRole::kMartialSlots; ++slot) {
        if (hero.findMartialByPosition(slot)) continue;
        const auto book = expectedBook(hero, slot);
        if (book && heroMayUse(hero, *book) && me->bagCount(*book) > 0) return true;
    }
    return false;
}

bool MartialManager::dropRewardRedPoint(int dropType, int itemId) const {
    if (dropType != static_cast<int>(data::EnumDropType::GOODS)) return false;
    auto* heroes = Game::current().find<heroes::CardRoleManager>();
    if (!heroes) return false;
    // Held apart: the list may be rebuilt while it is asked.
    const std::vector<heroes::HeroPtr> lineUp(heroes->getUsedCardList().begin(), heroes->getUsedCardList().end());
    for (const heroes::HeroPtr& hero : lineUp)
        if (hero && bookIsCanBeLearn(*hero, itemId)) return true;
    return false;
}

bool MartialManager::isCanSynthesisById(int bookItemId, int count) const {
    const auto* book = data::MartialData().objectByID(bookItemId);
    auto* me = Game::current().find<model::MainPlayer>();
    if (!book || !me || count <= 0) return false;
    for (const auto& [goods, need] : book->getMaterialTable().values)
        if (me->bagCount(goods) < need * count) return false;
    return me->getCoin() >= static_cast<std::int64_t>(book->copper) * count;
}

}  // namespace nf::growth
