/*
 * Works out which books a hero's empty slots ask for at the current martial rank and uses that for
 * red points, crafting checks and requests. The queries read the tables, the hero and the player's
 * bag without changing them. The requests first check for missing books and send only if that
 * check lets them through. The hero changes when the server's message arrives, and one handler
 * serves the replies to equipping, one-key equipping and rank rises, told apart by the message's
 * kind.
 */
#include "game/features/growth/MartialManager.h"

#include <string>
#include <vector>

#include "framework/core/Log.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/MartialTables.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/HeroStrength.h"
#include "game/model/MainPlayer.h"
#include "game/model/MartialInstance.h"
#include "messages/heroes.h"

namespace nf::growth {

namespace {

/// The kinds of a martial record: one book put on, books put on in one go, a rank risen.
constexpr int kEquipped = 1, kOneKeyEquipped = 2, kRankRisen = 3;

bool heroMayUse(const model::CardRole& hero, int bookItemId) {
    const auto* goods = data::ItemData().objectByID(bookItemId);
    // The order matters: an unknown id stops at the null test, and goods of another type fail
    // before the level is compared. A hero exactly at use_level may use the book.
    return goods && goods->itemType() == data::EnumGameItemType::Book && hero.level >= goods->use_level;
}

/// The books the hero's rank asks for in its empty slots, in slot order.
std::vector<int> booksWanted(const model::CardRole& hero) {
    std::vector<int> wanted;
    const auto* rank = data::MartialRoleConfigure().findByRoleIdAndMartialLevel(hero.id, hero.martialLevel);
    if (!rank) return wanted;
    const auto& books = rank->getMartialTable();
    // The table counts from 0 and the slots from 1, so books[0] belongs to slot 1. Entries beyond
    // the hero's slots and entries without a value are passed over. With slots 1 and 3 filled and
    // a full table, the books of slots 2, 4, 5 and 6 are returned.
    for (std::size_t at = 0; at < books.size() && at < std::size_t{model::CardRole::kMartialSlots}; ++at)
        if (books[at] && !hero.findMartialByPosition(static_cast<int>(at) + 1))
            wanted.push_back(static_cast<int>(*books[at]));
    return wanted;
}

/// Short of every book the empty slots ask for: the player hears the first one's name, and true.
bool noBookToWear(const model::CardRole& hero) {
    const std::vector<int> wanted = booksWanted(hero);
    auto& bag = the<model::BagManager>();
    // One held book is enough to go ahead, even if the other slots stay empty. With nothing wanted
    // the result is false and no message appears, so the caller still sends its request.
    for (int book : wanted)
        if (bag.getItemNumById(book) > 0) return false;
    if (!wanted.empty()) model::BagManager::toastShortOf(wanted.front());
    return !wanted.empty();
}

}  // namespace

std::optional<int> MartialManager::expectedBook(const model::CardRole& hero, int slot) {
    const auto* rank = data::MartialRoleConfigure().findByRoleIdAndMartialLevel(hero.id, hero.martialLevel);
    // Slots below 1 are turned away before the subtraction is converted to an unsigned index.
    if (!rank || slot < 1) return std::nullopt;
    const auto& books = rank->getMartialTable();
    const auto at = static_cast<std::size_t>(slot - 1);
    if (at >= books.size() || !books[at]) return std::nullopt;
    // The rank names martial ids; the goods a slot takes is the goods row of that martial row.
    const auto* book = data::MartialData().objectByID(static_cast<int>(*books[at]));
    const auto* goods = book ? book->goodsTemplate() : nullptr;
    if (!goods) return std::nullopt;
    return goods->id;
}

bool MartialManager::bookIsCanBeLearn(const model::CardRole& hero, int bookItemId) const {
    if (!heroMayUse(hero, bookItemId)) return false;
    // An absent expected book never equals a number, so a slot without one cannot match. Comparing
    // per empty slot also means that a book already worn in its only slot is not learnable again.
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
        // Holding the book does not suffice: the hero must also have reached its level of use.
        if (book && heroMayUse(hero, *book) && me->bagCount(*book) > 0) return true;
    }
    return false;
}

bool MartialManager::dropRewardRedPoint(int dropType, int itemId) const {
    if (dropType != static_cast<int>(data::EnumDropType::GOODS)) return false;
    auto* heroes = Game::current().find<model::CardRoleManager>();
    if (!heroes) return false;
    // Held apart: the list may be rebuilt while it is asked.
    const std::vector<model::HeroPtr> lineUp(heroes->getUsedCardList().begin(), heroes->getUsedCardList().end());
    for (const model::HeroPtr& hero : lineUp)
        if (hero && bookIsCanBeLearn(*hero, itemId)) return true;
    return false;
}

bool MartialManager::isCanSynthesisById(int bookItemId, int count) const {
    const auto* book = data::MartialData().objectByID(bookItemId);
    auto* me = Game::current().find<model::MainPlayer>();
    if (!book || !me || count <= 0) return false;
    // Each material must cover the whole batch: with a need of 3 and a count of 4, the bag must
    // hold 12. Only direct materials are counted, not what could be made into them.
    for (const auto& [goods, need] : book->getMaterialTable().values)
        if (me->bagCount(goods) < need * count) return false;
    // The price is widened before the multiplication, since a large batch could exceed an int:
    // 1,000,000 coins times 3,000 is 3,000,000,000.
    return me->getCoin() >= static_cast<std::int64_t>(book->copper) * count;
}

MartialManager::MartialManager() { addProto(&MartialManager::onMartialInfo); }

void MartialManager::requestEquip(const model::CardRole& hero, int bookItemId, int position, bool /*oneKey*/) {
    // The shortage check comes before showLoading, because the loading display is taken down by
    // the reply and without a request none would come.
    if (the<model::BagManager>().tellShort(bookItemId, 1)) return;
    showLoading();
    send(c2s::MARTIAL_EQUIP{hero.gmId, position, bookItemId});
}

void MartialManager::RequestOneKeyEquipMartial(std::int64_t heroGmId) {
    const model::HeroPtr hero = the<model::CardRoleManager>().getRoleByGmid(heroGmId);
    // A hero not found here skips the check, and the request goes out all the same.
    if (hero && noBookToWear(*hero)) return;
    showLoading();
    send(c2s::MARTIAL_ONE_KEY_EQUIP{heroGmId});
}

void MartialManager::requestMartialLevelUp(const model::CardRole& hero) {
    // The rank rises with all six books worn: an empty slot whose book is not held is what is short.
    for (int book : booksWanted(hero))
        if (the<model::BagManager>().tellShort(book, 1)) return;
    showLoading();
    send(c2s::MARTIAL_LEVEL_UP{hero.gmId});
}

void MartialManager::onMartialInfo(const s2c::HERO_MARTIAL_INFO& message) {
    hideLoading();
    auto* heroes = Game::current().find<model::CardRoleManager>();
    const model::HeroPtr hero = heroes ? heroes->getRoleByGmid(message.userid.value_or(0)) : nullptr;
    if (!hero) return logInfo("HERO_MARTIAL_INFO: no hero " + std::to_string(message.userid.value_or(0)));
    // A message without a rank keeps the hero's present one, while a message without books counts
    // as an empty list.
    model::applyMartial(*hero, message.martialLevel.value_or(hero->martialLevel),
                        message.books.value_or(std::vector<s2c::MartialSlotRecord>{}));
    // Fate is refreshed after the new books and rank are in place and before any event, so
    // listeners find both up to date.
    hero->updateFate();
    // A message without a kind counts as a single book put on, for which no event is raised here.
    const int kind = message.kind.value_or(kEquipped);
    if (kind == kRankRisen)
        dispatch(MSG_MartialLevelUp);
    else if (kind == kOneKeyEquipped)
        dispatch(OneKeyEquipMartialResult);
}

}  // namespace nf::growth
