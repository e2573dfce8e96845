/*
 * Holds the player's sky books in one list and brings them in line with what the server reports. A
 * request shows the loading state and sends a message without changing a book; the handler of the
 * reply hides the loading, looks the book up by instance id, changes it and then sends an event,
 * so that listeners read the finished state. Who wears what is kept on the hero and on the book,
 * and wear moves a book between heroes so that the two sides agree. Queries hand out new lists of
 * the same shared books, which leaves the order of the stored list alone.
 */
#include "game/features/growth/SkyBookManager.h"

#include "framework/core/Log.h"
#include "game/common/ToastMessage.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/features/growth/GrowthShared.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "messages/growth.h"

namespace nf::growth {

using data::text;

bool skyBookQualityOrder(const BookPtr& a, const BookPtr& b) {
    if (a->quality != b->quality) return a->quality > b->quality;
    return a->getpower() >= b->getpower();
}

// Quality counts only within one kind, and power only within one quality, weakest first: two books
// of kind 1 and quality 3 with powers 500 and 200 come as 200, then 500, and a kind 2 book of
// quality 5 follows both.
bool skyBookKindOrder(const BookPtr& a, const BookPtr& b) {
    if (a->getConfigKind() != b->getConfigKind()) return a->getConfigKind() < b->getConfigKind();
    if (a->quality != b->quality) return a->quality > b->quality;
    return a->getpower() < b->getpower();
}

// Power only breaks ties of quality: quality 5 with power 100 goes before quality 4 with power
// 900.
bool skyBookWornOrder(const BookPtr& a, const BookPtr& b) {
    if (a->quality != b->quality) return a->quality > b->quality;
    return a->getpower() > b->getpower();
}

SkyBookManager::SkyBookManager() {
    addProto(&SkyBookManager::onReceiveBibleEquip);
    addProto(&SkyBookManager::onReceiveBibleUnEquip);
    addProto(&SkyBookManager::onEssentialMosaic);
    addProto(&SkyBookManager::onEssentialUnMosaic);
    addProto(&SkyBookManager::onBibleBreach);
    addProto(&SkyBookManager::onEssentialExplode);
    addProto(&SkyBookManager::onBibleReset);
    addProto(&SkyBookManager::onBibleLevelUp);
    addProto(&SkyBookManager::onBibleAdd);
    addProto(&SkyBookManager::onEssentialAllMosaic);
    registerExtras();
    addProto(&SkyBookManager::onBibleFenJie);
}

SkyBookManager::~SkyBookManager() = default;

void SkyBookManager::restart() {
    sortType = SortSkyBookType;
    // Clearing the list only drops its own pointers, and a hero may still share a book, so each
    // one is disposed explicitly first.
    for (const auto& book : books_) book->dispose();
    books_.clear();
    canWuAttrInfo.clear();
    askedCanWuInfo_.reset();
    miYaoList.clear();
}

// ---- the list ------------------------------------------------------------------------------------------------------

BookPtr SkyBookManager::addBookByRecord(const s2c::HeroSkyBookRecord& record) {
    const std::int64_t instanceId = record.instanceId.value_or(0);
    BookPtr book = getItemByInstanceId(instanceId);
    const bool held = book != nullptr;
    // A held book is refilled rather than replaced, so a hero that points at it goes on seeing the
    // same object.
    if (!held) book = std::make_shared<CardSkyBook>(record.id.value_or(0));
    book->setData(record);
    // The record names its wearer by instance id; the book keeps the wearer's template id.
    book->equip = {};
    if (const model::HeroGmId wearer = record.roleId.value_or(0); wearer != 0)
        if (auto* heroes = heroList())
            if (const auto hero = heroes->getRoleByGmid(wearer)) book->equip = model::WearerId{hero->id};
    if (!held && !AddSkyBook(book)) return nullptr;
    return book;
}

bool SkyBookManager::AddSkyBook(const BookPtr& book) {
    if (!book || book->getConfigType() != kSkyBookType) return false;
    // One object per instance id: the bag and the heroes' records both name the books.
    if (getItemByInstanceId(book->instanceId)) return false;
    books_.push(book);
    return true;
}

// Callers pass 0 for an id the message left out; that finds nothing as long as no book carries 0.
BookPtr SkyBookManager::getItemByInstanceId(std::int64_t instanceId) const {
    for (const auto& book : books_)
        if (book->instanceId == instanceId) return book;
    return nullptr;
}

int SkyBookManager::getNumByInstanceId(std::int64_t instanceId) const {
    int n = 0;
    for (const auto& book : books_) n += book->instanceId == instanceId ? 1 : 0;
    return n;
}

BookList SkyBookManager::getAllSkyBook() const {
    BookList all = books_;
    all.sort(skyBookQualityOrder);
    return all;
}

BookList SkyBookManager::getAllUnEquippedBook() const {
    BookList free;
    for (const auto& book : books_)
        if (!book->isWorn()) free.push(book);
    free.sort(skyBookQualityOrder);
    return free;
}

BookList SkyBookManager::getEquippedBookList() const {
    BookList worn;
    for (const auto& book : books_)
        if (book->isWorn()) worn.push(book);
    worn.sort(skyBookWornOrder);
    return worn;
}

BookList SkyBookManager::getSkyBookByType(std::optional<int> kind) const {
    BookList list;
    // Kind 0 and an absent kind both mean every kind; the optional is read only once both are
    // ruled out.
    for (const auto& book : books_)
        if (kind.value_or(0) == 0 || book->getConfigKind() == *kind) list.push(book);
    list.sort(sortType == SortSkyBookQuality ? skyBookQualityOrder : skyBookKindOrder);
    return list;
}

BookList SkyBookManager::getSkyBookByTypeAndUsed(std::optional<int> kind, std::optional<bool> worn,
                                                 bool keepOrder) const {
    BookList list;
    if (!worn) return list;
    for (const auto& book : books_)
        if ((kind.value_or(0) == 0 || book->getConfigKind() == *kind) && book->isWorn() == *worn) list.push(book);
    // With keepOrder the books stay in the order of the stored list. Otherwise any sortType but
    // SortSkyBookQuality sorts by kind.
    if (!keepOrder) list.sort(sortType == SortSkyBookQuality ? skyBookQualityOrder : skyBookKindOrder);
    return list;
}

// ---- requests ------------------------------------------------------------------------------------------------------

void SkyBookManager::requestBibleEquip(model::HeroGmId roleId, std::int64_t bibleId, int itemId) {
    showLoading();
    send(c2s::EQUIP_BILBLE_REQUEST{roleId, bibleId, itemId});
}

void SkyBookManager::requestBibleUnEquip(model::HeroGmId roleId, std::int64_t bibleId) {
    showLoading();
    send(c2s::UNEQUIP_BIBLE_REQUEST{roleId, bibleId});
}

void SkyBookManager::requestEssentialMosaic(std::optional<std::int64_t> bibleId, int essentialId, int hole) {
    // Stops before showLoading: with nothing sent, no reply would come to hide it again.
    if (!bibleId) return;
    showLoading();
    send(c2s::ESSENTIAL_MOSAIC_REQUEST{*bibleId, essentialId, hole});
}

void SkyBookManager::requestEssentialUnMosaic(std::optional<std::int64_t> bibleId, int hole) {
    if (!bibleId) return;
    showLoading();
    send(c2s::ESSENTIAL_UN_MOSAIC_REQUEST{*bibleId, hole});
}

void SkyBookManager::requestEssentialAllMosaic(std::int64_t bibleId) {
    // Each empty hole takes its own essential: holding none that any of them takes, the player hears the first one's
    // name rather than the reply's bare failure, and nothing is asked.
    if (const BookPtr book = getItemByInstanceId(bibleId)) {
        std::optional<int> firstWanted;
        bool anyHeld = false;
        // Holes count from 1, and the search ends at the first essential the bag holds. Say hole 1
        // is filled, hole 2 takes item 501 and hole 3 item 502: with only 502 in the bag, hole 3
        // sets anyHeld and the request goes out; with neither, the toast names 501.
        for (int hole = 1; hole <= book->maxStoneNum && !anyHeld; ++hole) {
            const auto wanted = book->getStonePos(hole).value_or(0) > 0 ? std::nullopt : essentialOfHole(*book, hole);
            if (!wanted) continue;
            anyHeld = the<model::BagManager>().getItemNumById(*wanted) > 0;
            if (!firstWanted) firstWanted = wanted;
        }
        // When no hole wants anything, for instance because all are filled, firstWanted stays
        // empty and the request is still sent.
        if (!anyHeld && firstWanted) return model::BagManager::toastShortOf(*firstWanted);
    }
    showLoading();
    send(c2s::ESSENTIAL_MOSAIC_ALL{bibleId});
}

void SkyBookManager::requestEssentialExplode(const std::vector<ItemNeed>& list) {
    std::vector<c2s::EssentialCount> pairs;
    for (const ItemNeed& entry : list) pairs.push_back({entry.id, entry.num});
    showLoading();
    send(c2s::ESSENTIAL_EXPLODE_REQUEST{pairs});
}

void SkyBookManager::requestBibleBreach(std::optional<std::int64_t> bibleId) {
    if (!bibleId) return;
    showLoading();
    send(c2s::REQUEST_BIBLE_BREACH_REQUEST{*bibleId});
}

void SkyBookManager::requestBibleLevelUp(std::optional<std::int64_t> bibleId) {
    if (!bibleId) return;
    showLoading();
    send(c2s::BIBLE_LEVEL_UP_REQUEST{*bibleId});
}

// The token check needs a book held here and a token count for its quality; if either is missing,
// the request goes out without it.
void SkyBookManager::requestBibleReset(std::optional<std::int64_t> bibleId) {
    if (!bibleId) return;
    // A reset is paid in reset tokens by the book's quality: short of them the player hears so and nothing is asked.
    if (const BookPtr book = getItemByInstanceId(*bibleId))
        if (const auto tokens = getCongzhifuNumByQality(book->quality);
            tokens && the<model::BagManager>().tellShort(kResetTokenId, *tokens))
            return;
    showLoading();
    send(c2s::BIBLE_RESET_REQUEST{*bibleId});
}

void SkyBookManager::requestBibleFenJie(std::optional<std::int64_t> bibleId) {
    if (!bibleId) return;
    showLoading();
    send(c2s::BIBLE_RESOLVE_REQUEST{*bibleId});
}

void SkyBookManager::requestEssentialMerge(std::optional<int> essentialId) {
    if (!essentialId) return;
    // Merging is an operation of the bag, so the bag manager sends the request and no loading is
    // shown from here.
    the<model::BagManager>().requestEquipMerge(*essentialId);
}

// ---- replies -------------------------------------------------------------------------------------------------------

bool SkyBookManager::wearByInstanceId(std::int64_t instanceId, model::HeroGmId heroGmId) {
    const BookPtr book = getItemByInstanceId(instanceId);
    auto* heroes = heroList();
    // wear returns silently for an unknown hero, so hero and book are checked here to give the
    // caller a true answer. No event is sent on this path.
    if (!book || !heroes || !heroes->getRoleByGmid(heroGmId)) return false;
    wear(book, heroGmId);
    return true;
}

// Both old links are cut before the new one is made. Say hero 1 wears book A and hero 2 book B,
// and B goes to hero 1: hero 2 loses B, hero 1 loses A, then hero 1 gets B and its attributes are
// worked out again. A former wearer that by now holds another book keeps it.
void SkyBookManager::wear(const BookPtr& book, model::HeroGmId heroGmId) {
    auto* heroes = heroList();
    const auto hero = heroes ? heroes->getRoleByGmid(heroGmId) : nullptr;
    if (!hero) return;
    // A book moving from another hero leaves that hero first, so that no two heroes count it.
    if (book->equip && book->equip.templateId != hero->id)
        if (const auto previous = heroes->getRoleById(book->equip.templateId); previous && previous->bible == book)
            previous->delSkyBook();
    // A hero wears one book: the one it wore becomes free.
    if (hero->bible && hero->bible != book) hero->delSkyBook();
    hero->setSkyBook(book);
    hero->updateSkyBookAttr();
}

void SkyBookManager::onReceiveBibleEquip(const s2c::EQUIP_BIBLE_RESULT& reply) {
    hideLoading();
    if (!succeeded(reply.result)) {
        toastMessage(text("SkyBookManager_text1"));
        return;
    }
    auto* heroes = heroList();
    const auto hero = heroes ? heroes->getRoleByGmid(reply.roleId.value_or(0)) : nullptr;
    const BookPtr book = getItemByInstanceId(reply.bible.value_or(0));
    if (!hero || !book) return;
    // An id not held here is ignored. When the reply names no dropped book, wear still frees the
    // one the hero had on.
    if (getItemByInstanceId(reply.drop.value_or(0))) hero->delSkyBook();
    wear(book, hero->gmId);
    dispatch(EQUIP_OPERATION, BookWearing{hero->gmId, book});
    dispatch(SkyBookChangeEnd);
}

void SkyBookManager::onReceiveBibleUnEquip(const s2c::UNEQUIP_BIBLE_RESULT& reply) {
    hideLoading();
    if (!succeeded(reply.result)) {
        toastMessage(text("SkyBookManager_text2"));
        return;
    }
    auto* heroes = heroList();
    // The wearer is found through the book, so this must come before delSkyBook cuts the link
    // between them.
    const auto hero = heroes ? heroes->getRoleByBibleInstanceId(reply.drop.value_or(0)) : nullptr;
    const BookPtr book = getItemByInstanceId(reply.drop.value_or(0));
    if (!hero || !book) return;
    hero->delSkyBook();
    hero->updateSkyBookAttr();
    dispatch(UNEQUIP_OPERATION, BookWearing{hero->gmId, book});
    dispatch(SkyBookChangeEnd);
}

void SkyBookManager::onEssentialMosaic(const s2c::ESSENTIAL_MOSAIC_RESULT& reply) {
    hideLoading();
    if (!succeeded(reply.result) || !reply.essential || !reply.itemId || !reply.pos) {
        toastMessage(text("SkyBookManager_text3"));
        return;
    }
    // In this reply the field named essential carries the book's instance id; the essential itself
    // is itemId.
    const BookPtr book = getItemByInstanceId(*reply.essential);
    if (!book) return;
    book->setStonePos(*reply.pos, *reply.itemId);
    book->updatePower();
    dispatch(ESSENTIAL_MOSAIC_RESULT, *reply.pos);
}

void SkyBookManager::onEssentialAllMosaic(const s2c::ESSENTIAL_MOSAIC_ALL_RESULT& reply) {
    hideLoading();
    if (!reply.mosaic) return;
    int filled = 0;
    for (const auto& record : *reply.mosaic) {
        // A failed or incomplete record is passed over without a toast, so a partial fill counts
        // as success: of three records with the second failed, two holes are filled, each with its
        // own event, and one closing event follows.
        if (!succeeded(record.result) || !record.essential || !record.itemId || !record.pos) continue;
        const BookPtr book = getItemByInstanceId(*record.essential);
        if (!book) return;
        book->setStonePos(*record.pos, *record.itemId);
        book->updatePower();
        ++filled;
        dispatch(ESSENTIAL_MOSAIC_RESULT, *record.pos);
    }
    if (filled > 0)
        dispatch(ESSENTIAL_MOSAIC_ALL_RESULT);
    else
        toastMessage(text("SkyBookManager_text3"));
}

void SkyBookManager::onEssentialUnMosaic(const s2c::ESSENTIAL_UN_MOSAIC_RESULT& reply) {
    hideLoading();
    if (!succeeded(reply.result) || !reply.bible || !reply.pos) {
        toastMessage(text("SkyBookManager_text2"));
        return;
    }
    const BookPtr book = getItemByInstanceId(*reply.bible);
    if (!book) return;
    book->setStonePos(*reply.pos, std::nullopt);
    book->updatePower();
    dispatch(ESSENTIAL_UN_MOSAIC_RESULT);
}

void SkyBookManager::onBibleBreach(const s2c::BIBLE_BREACH_RESULT& reply) {
    hideLoading();
    if (!succeeded(reply.result)) {
        toastMessage(text("SkyBookManager_text4"));
        return;
    }
    // The reply carries no level: one more, within the quality's maximum.
    if (const BookPtr book = getItemByInstanceId(reply.instanceId.value_or(0));
        book && book->tupoLevel < kMaxStarLevel) {
        // The bound is the same for every quality: a book at 6 goes to 7, while one at 7 stays
        // there and only the event goes out.
        book->setTupoLevel(book->tupoLevel + 1);
        book->updatePower();
    }
    dispatch(BIBLE_BREACH_RESULT);
}

void SkyBookManager::onEssentialExplode(const s2c::ESSENTIAL_EXPLODE_RESULT& reply) {
    hideLoading();
    if (!succeeded(reply.result)) {
        toastMessage(text("SkyBookManager_text5"));
        return;
    }
    dispatch(ESSENTIAL_EXPLODE_RESULT, reply.itemId);
}

void SkyBookManager::onBibleLevelUp(const s2c::BIBLE_LEVEL_UP_RESULT& reply) {
    hideLoading();
    if (!succeeded(reply.result)) {
        toastMessage(text("SkyBookManager_text7"));
        return;
    }
    const BookPtr book = getItemByInstanceId(reply.instanceId.value_or(0));
    // A reply without a level changes nothing, so the essentials stay in their holes too.
    if (!book || !reply.level) return;
    // The essentials of the old level are used up: the new level starts with empty holes.
    book->resetStone();
    book->setLevel(*reply.level);
    // Comes after both changes, so that the power reflects the new level with empty holes.
    book->updatePower();
    dispatch(BIBLE_LEVEL_UP_RESULT);
}

void SkyBookManager::onBibleReset(const s2c::BIBLE_RESET_RESULT& reply) {
    hideLoading();
    if (!succeeded(reply.result)) {
        toastMessage(text("SkyBookManager_text6"));
        return;
    }
    const BookPtr book = getItemByInstanceId(reply.bible.value_or(0));
    if (!book) return;
    // The refund popup works from the level and essentials the book had, which the next lines wipe
    // out: a book reset from level 8 must still be shown to it as level 8. Hence the copy is taken
    // first and handed over after the reset.
    const auto before = book->clone();
    book->resetStone();
    book->setLevel(1);
    book->updatePower();
    showChongzhiRewardLayer(*before, book->instanceId);
    dispatch(BIBLE_RESET_RESULT);
}

void SkyBookManager::onBibleFenJie(const s2c::BIBLE_RESOLVE_RESPONSE& reply) {
    hideLoading();
    // The local pointer keeps the book alive while the list drops its own. A book not held here
    // leaves the list as it is, and the event is sent either way.
    if (const BookPtr book = getItemByInstanceId(reply.instanceId.value_or(0))) books_.removeObject(book);
    dispatch(BIBLE_RESOLVE_RESPONSE);
}

void SkyBookManager::onBibleAdd(const s2c::BIBLE_ADD_RESULT& reply) {
    // A new book starts at level 1 before any breakthrough, whatever the record says.
    s2c::HeroSkyBookRecord record{reply.id, reply.instanceId, 1, 0, reply.essential, reply.roleId};
    // An instance id already held does not give a second book: the held one is refilled from this
    // record and sent with the event.
    const BookPtr book = addBookByRecord(record);
    if (!book) {
        logWarning("BIBLE_ADD_RESULT: " + std::to_string(reply.id.value_or(0)) + " is not a sky book");
        return;
    }
    dispatch(BIBLE_ADD_RESULT, book);
}

}  // namespace nf::growth
