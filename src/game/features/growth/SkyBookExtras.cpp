// The smaller growth of a sky book: notes (a chapter and entry that add attributes), practice (five slots and the
// percentage bonus once all are of the high grade), gems (two holes) and the exchange of a book for another.
#include <algorithm>
#include <map>

#include "game/data/EquipTables.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/SkyBookPracticeTables.h"
#include "game/data/SkyBookTables.h"
#include "game/features/growth/GrowthShared.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/model/BagManager.h"
#include "messages/growth.h"

namespace nf::growth {

namespace {

// Carries the smaller growth steps between the server, the books and the screens. Requests show
// the loading mark and send without touching the book; replies find the book by instance id, write
// the new state into it and, where a message follows, dispatch it afterwards, so listeners meet
// the updated book. registerExtras has to run before these replies can be handled. The gem checks
// compare the bag with the book: gemMaxLevel sets the limit for the first hole, checkGemState
// grades a hole, and the upgrade check and the choice of the best gem build on the same helpers.
std::vector<PracticeLevel> levelsOf(const std::optional<std::vector<s2c::BiblePracticeSlot>>& data) {
    std::vector<PracticeLevel> out;
    if (data)
        for (const auto& slot : *data) out.push_back({slot.position.value_or(0), slot.level.value_or(0)});
    return out;
}

/// The gems of the bag (goods type Gem) with a count above 0.
std::vector<std::shared_ptr<model::GameItem>> bagGems() {
    // Goods listed with a count of 0 are dropped, so checkGemEnough can take a non-empty list as a
    // gem in hand.
    std::vector<std::shared_ptr<model::GameItem>> gems;
    for (const auto& item : the<model::BagManager>().getItemByType(kGemType))
        if (item->num > 0) gems.push_back(item);
    return gems;
}

/// A gem's level: its gem row's, else its goods row's.
int gemLevel(int gemId) {
    if (const auto* gem = data::GemData().objectByID(gemId)) return gem->level;
    const auto* row = data::ItemData().objectByID(gemId);
    return row ? row->level : 0;
}

// The limit depends on the breakthrough level and the quality. Without a row it is 0, so gems of
// level 1 and up do not fit.
int gemMaxLevel(const CardSkyBook& book) {
    const auto* row = data::BibleGemData().getItemByStarAndQuality(book.tupoLevel, book.quality);
    return row ? row->getGemMaxLevel() : 0;
}

}  // namespace

// No message is named here: it follows from the parameter type of the handler, so changing that
// parameter changes what the handler receives. The comprehension handlers are bound here as well.
void SkyBookManager::registerExtras() {
    addProto(&SkyBookManager::onReceiveUnMosaicGem);
    addProto(&SkyBookManager::onReceiveMosaicGem);
    addProto(&SkyBookManager::onReceiveBibleGemInfo);
    addProto(&SkyBookManager::onReceiveAllBiblePractice);
    addProto(&SkyBookManager::onReceiveSingleBiblePractice);
    addProto(&SkyBookManager::onReceiveBibleExchange);
    addProto(&SkyBookManager::onReceiveSingleBibleGemReponse);
    addProto(&SkyBookManager::onReceiveBibleComprehendInfoReponse);
    addProto(&SkyBookManager::onReceiveBibleComprehendReponse);
    addProto(&SkyBookManager::onReceiveBibleComprehendReplaceReponse);
    addProto(&SkyBookManager::onReceiveBibleZhuJie);
    addProto(&SkyBookManager::onReceiveBibleZhuJieList);
    addProto(&SkyBookManager::onReceiveInsetMiYao);
    addProto(&SkyBookManager::onReceiveUnloadMiYao);
    addProto(&SkyBookManager::onReceiveMiYaList);
    addProto(&SkyBookManager::onReceiveMiYaUp);
}

// ---- notes ---------------------------------------------------------------------------------------------------------

void SkyBookManager::requestBibleZhuJieReplace(std::int64_t instanceId, std::int64_t keyId) {
    // The notes change in onReceiveBibleZhuJie, once the server reports success.
    showLoading();
    send(c2s::BIBLE_NOTE_REQUEST{instanceId, keyId});
}

void SkyBookManager::onReceiveBibleZhuJie(const s2c::BIBLE_NOTE_RESULT& reply) {
    hideLoading();
    // A refusal keeps the notes and sends no message. The loading mark is taken down before this
    // test, so it goes away in both cases.
    if (!succeeded(reply.result)) return;
    if (reply.config)
        if (const BookPtr book = getItemByInstanceId(reply.config->bibleId.value_or(0))) book->setNotes(*reply.config);
    dispatch(UpdateZhuJieMsg);
}

// The message goes out once per book found: a reply with three known books dispatches three times,
// and one with unknown ids alone not at all.
void SkyBookManager::onReceiveBibleZhuJieList(const s2c::BIBLE_NOTE_DATE& reply) {
    if (!reply.bible) return;
    for (const auto& config : *reply.bible)
        if (const BookPtr book = getItemByInstanceId(config.bibleId.value_or(0))) {
            book->setNotes(config);
            dispatch(UpdateInsetMsg, KeyInsert{});
        }
}

// ---- practice ------------------------------------------------------------------------------------------------------

void SkyBookManager::requestBiblePractice(std::int64_t instanceId, int position) {
    showLoading();
    send(c2s::BIBLE_PRACTICE_REQUEST{instanceId, position});
}

// Works on the levels it is given and stores nothing, so a set of levels can be evaluated without
// changing the book.
std::optional<int> SkyBookManager::practicePercentOf(const CardSkyBook& book, const std::vector<PracticeLevel>& slots) {
    // Each slot once with its last level, as the book itself takes them.
    std::map<int, int> levels;
    // Later entries overwrite earlier ones: {1, 3} followed by {1, 5} leaves slot 1 at level 5.
    for (const PracticeLevel& slot : slots) levels[slot.position] = slot.level;
    return book.practicePercent(levels);
}

// Updates the books without a message; ids that match no book are passed over.
void SkyBookManager::onReceiveAllBiblePractice(const s2c::ALL_BIBLE_PRACTICE_REPONSE& reply) {
    if (!reply.info) return;
    for (const auto& info : *reply.info)
        if (const BookPtr book = getItemByInstanceId(info.bibleId.value_or(0))) book->setPractice(info, false);
}

void SkyBookManager::onReceiveSingleBiblePractice(const s2c::SINGLE_BIBLE_PRACTICE_REPONSE& reply) {
    hideLoading();
    if (!reply.info) return;
    // The slots come from the reply and not from the book, so listeners get them even when the
    // book is not held.
    const auto slots = levelsOf(reply.info->data);
    if (const BookPtr book = getItemByInstanceId(reply.info->bibleId.value_or(0))) book->setPractice(*reply.info, true);
    dispatch(SINGLE_BIBLE_PRACTICE_REPONSE, slots);
}

// Scans the table once per position and answers later calls from maxPointLvl. A position without
// rows is remembered as 0, so it is not scanned again either.
int SkyBookManager::getMaxPointLvl(int position) {
    if (const auto it = maxPointLvl.find(position); it != maxPointLvl.end()) return it->second;
    int top = 0;
    for (const auto& row : data::BiblePracticeData())
        if (row.position == position) top = std::max(top, row.level);
    maxPointLvl[position] = top;
    return top;
}

// ---- gems ----------------------------------------------------------------------------------------------------------

void SkyBookManager::mosaicGem(std::int64_t instanceId, int gemId, int pos) {
    showLoading();
    send(c2s::BIBLE_GEM_MOSAIC{instanceId, gemId, pos});
}

void SkyBookManager::unmosaicGem(std::int64_t instanceId, int pos) {
    showLoading();
    send(c2s::BIBLE_GEM_UN_MOSAIC{instanceId, pos});
}

void SkyBookManager::onReceiveMosaicGem(const s2c::BIBLE_GEM_RESULT& reply) {
    hideLoading();
    // Success alone is not enough: without a book id or gem data there is nothing to store, and no
    // message goes out.
    if (!succeeded(reply.result) || !reply.bibleId || !reply.info) return;
    const BookPtr book = getItemByInstanceId(*reply.bibleId);
    if (!book) return;
    book->setGems(*reply.info);
    std::vector<GemSlot> slots;
    if (reply.info->info)
        for (const auto& slot : *reply.info->info) slots.push_back({slot.pos.value_or(0), slot.itemId.value_or(0)});
    dispatch(GEM_MOSAIC_RESULT, slots);
}

void SkyBookManager::onReceiveUnMosaicGem(const s2c::BIBLE_GEM_UN_RESULT& reply) {
    hideLoading();
    if (!succeeded(reply.result) || !reply.bibleId || !reply.pos) return;
    const BookPtr book = getItemByInstanceId(*reply.bibleId);
    if (!book) return;
    // Read before the hole is cleared, as the message has to say which gem came out.
    const auto taken = book->getGemPos(*reply.pos);
    book->setGemPos(*reply.pos, std::nullopt);
    // Must follow the clearing, or the power would still be worked out with the gem in place.
    book->updatePower();
    dispatch(GEM_UN_MOSAIC_RESULT, GemTaken{taken, book->instanceId});
}

void SkyBookManager::onReceiveSingleBibleGemReponse(const s2c::SINGLE_BIBLE_GEM_REPONSE& reply) {
    hideLoading();
    if (!reply.info) return;
    const BookPtr book = getItemByInstanceId(reply.info->bibleId.value_or(0));
    if (!book) return;
    // The star is stored as the breakthrough level, which also feeds gemMaxLevel. A reply without
    // it keeps the old level.
    if (reply.star) book->setTupoLevel(*reply.star);
    book->setGems(*reply.info);
}

void SkyBookManager::onReceiveBibleGemInfo(const s2c::BIBLE_GEM_REPONSE& reply) {
    if (!reply.info) return;
    for (const auto& info : *reply.info)
        if (const BookPtr book = getItemByInstanceId(info.bibleId.value_or(0))) book->setGems(info);
}

// The order of the tests matters: closed, then filled, then a fitting gem in the bag. A filled
// hole reports STATUS_EQUIPPED even when a better gem is at hand, which isHaveMosaicGem looks for
// itself. No book counts as locked, and a hole other than 1 or 2 as not enough.
SkyBookManager::EnumGemStatus SkyBookManager::checkGemState(const CardSkyBook* book, int hole) const {
    if (!book) return EnumGemStatus::STATUS_LOCKED;
    if (hole == 1) {
        if (!book->isGemOpen(1)) return EnumGemStatus::STATUS_LOCKED;
        if (book->isGemEquipped(1)) return EnumGemStatus::STATUS_EQUIPPED;
        if (checkGemEnough(*book)) return EnumGemStatus::STATUS_ENOUGH;
    } else if (hole == 2) {
        if (!book->getSecondGemOpen()) return EnumGemStatus::STATUS_LOCKED;
        if (book->isGemEquipped(2)) return EnumGemStatus::STATUS_EQUIPPED;
        if (checkGemEnough(*book, 2)) return EnumGemStatus::STATUS_ENOUGH;
    }
    return EnumGemStatus::STATUS_NOT_ENOUGH;
}

// Hole 1 needs a gem within the book's limit, while hole 2 takes one of whatever level. With a
// limit of 4 and a single level 6 gem in the bag, hole 1 gets false and hole 2 true.
bool SkyBookManager::checkGemEnough(const CardSkyBook& book, int hole) const {
    const auto gems = bagGems();
    if (hole == 2) return !gems.empty();
    if (hole != 1) return false;
    const int top = gemMaxLevel(book);
    return std::any_of(gems.begin(), gems.end(), [top](const auto& gem) { return gemLevel(gem->id) <= top; });
}

// Concerns hole 1. A filled hole is accepted too, so a gem can be swapped. The level of this very
// gem is tested last, because STATUS_ENOUGH says no more than that some gem fits.
bool SkyBookManager::isCanMosaicGem(const CardSkyBook& book, int gemId) const {
    if (the<model::BagManager>().getItemNumById(gemId) <= 0) return false;
    const auto state = checkGemState(&book, 1);
    if (state != EnumGemStatus::STATUS_ENOUGH && state != EnumGemStatus::STATUS_EQUIPPED) return false;
    return gemLevel(gemId) <= gemMaxLevel(book);
}

bool SkyBookManager::isHaveMosaicGem(std::int64_t instanceId) const {
    const BookPtr book = getItemByInstanceId(instanceId);
    // A missing book gives STATUS_LOCKED and leaves at the second test below, so the code after it
    // can use the book without a null check.
    const auto state = checkGemState(book.get(), 1);
    if (state == EnumGemStatus::STATUS_ENOUGH) return true;
    if (state != EnumGemStatus::STATUS_EQUIPPED) return false;
    const auto* worn = data::ItemData().objectByID(book->getGemPos(1).value_or(0));
    if (!worn) return false;
    const int top = gemMaxLevel(*book);
    // An upgrade must match the worn gem in type and kind, be of a higher level and stay within
    // the limit. With level 3 worn and a limit of 5, levels 4 and 5 count, 3 and 6 do not.
    for (const auto& gem : bagGems()) {
        const auto* row = data::ItemData().objectByID(gem->id);
        if (row && row->type == worn->type && row->kind == worn->kind && gemLevel(gem->id) > gemLevel(worn->id) &&
            gemLevel(gem->id) <= top)
            return true;
    }
    return false;
}

// Lowest level among the worn gems of the same kind, over the holes of all books: levels 2 and 5
// give 2. The result is 0 both for an item that is no gem and when no such gem is worn.
int SkyBookManager::getGemMinLevel(const data::ItemRow* gemItem) const {
    if (!gemItem || gemItem->type != kGemType) return 0;
    std::optional<int> lowest;
    for (const auto& book : books_)
        for (const auto& [slot, gem] : book->gemId) {
            const auto* row = data::ItemData().objectByID(gem);
            if (row && row->kind == gemItem->kind && (!lowest || gemLevel(gem) < *lowest)) lowest = gemLevel(gem);
        }
    return lowest.value_or(0);
}

// Picks the highest level within the limit: with a limit of 5, gems of levels 3, 5 and 7 give the
// one of level 5. Between equal levels the first in the bag stays, since the test is strict. A
// result of 0 means that nothing fits.
int SkyBookManager::bestGemFor(const CardSkyBook& book) const {
    int best = 0, bestLevel = 0;
    const int top = gemMaxLevel(book);
    for (const auto& gem : bagGems())
        if (const int l = gemLevel(gem->id); l <= top && l > bestLevel) {
            best = gem->id;
            bestLevel = l;
        }
    return best;
}

// ---- exchange ------------------------------------------------------------------------------------------------------

void SkyBookManager::BibleExchange(std::int64_t instanceId, int targetId) {
    showLoading();
    send(c2s::BIBLE_EXCHANGE_REQUEST{instanceId, targetId});
}

void SkyBookManager::onReceiveBibleExchange(const s2c::BIBLE_EXCHANGE_REPONSE& reply) {
    hideLoading();
    // A reply without gains still dispatches, with an empty list, so listeners learn that the
    // exchange was answered.
    std::vector<data::DropRecord> drops;
    if (reply.info)
        for (const auto& gain : *reply.info) drops.push_back({gain.type, gain.id, gain.number});
    dispatch(BIBLE_EXCHANGE_REPONSE, drops);
}

}  // namespace nf::growth
