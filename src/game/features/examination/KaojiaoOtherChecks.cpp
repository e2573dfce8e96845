// The sky book checks of a hero, and the formation-card and pet checks of the line-up a hero stands in.
#include <algorithm>
#include <cmath>

#include "game/data/ConstantTable.h"
#include "game/data/DropRecord.h"
#include "game/data/GameEnums.h"
#include "game/data/SkyBookComprehendTables.h"
#include "game/data/SkyBookPracticeTables.h"
#include "game/data/SkyBookTables.h"
#include "game/features/examination/KaojiaoManager.h"
#include "game/features/examination/KaojiaoShared.h"
#include "game/features/formation_card/StrategyCardManager.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/pets/EudemonManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardEudemon.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/CardSkyBook.h"
#include "game/model/CardStrategy.h"
#include "game/model/MainPlayer.h"

namespace nf::examination {
namespace {

using data::EnumDropType;
using data::EnumFightStrategyType;
using model::CardSkyBook;

/// What an essence hole of a sky book holds or could hold.
enum EssenceStatus { STATUS_NOT_ENOUGH = 1, STATUS_PIECE_ENOUGH, STATUS_JINGYAO_ENOUGH, STATUS_EQUIPPED };

constexpr int kTopBookQuality = 5;
constexpr int kTopBookLevel = 16;
// The scored ceiling of the essence check for every book, so a book with fewer holes cannot reach
// the full score.
constexpr int kAllHoles = 9;
constexpr int kPracticeTop = 300;
constexpr int kPracticeFullPositions = 5;  // five positions at their ceiling end the practice, not six
constexpr int kComprehensionStages = 5;
constexpr int kComprehensionSlots = 5;
// Spread over five stages of five slots this is 100 a slot, so an average proportion of 100 in all
// 25 slots gives 100 percent.
constexpr double kComprehensionTotal = 2500;
constexpr int kTopCardQuality = 5;
constexpr int kTopCardStar = 5;
// Stands in only when the level constant has an empty text.
constexpr double kDefaultCardLevel = 120;
constexpr int kTopTrainerQuality = 6;

// Null both for an unknown hero and for a hero without a book; the checks treat the two alike.
std::shared_ptr<CardSkyBook> bookOf(HeroGmId gmId) {
    const auto hero = the<model::CardRoleManager>().getRoleByGmid(gmId);
    return hero ? hero->getSkyBook() : nullptr;
}

// Sets the shown and the scored pair to the same numbers. A check that is scored against another
// ceiling overwrites max1 afterwards.
Progress record(double cur, double max, std::vector<std::int64_t> funcData) {
    Progress p;
    p.cur = cur;
    p.max = max;
    p.cur1 = cur;
    p.max1 = max;
    p.funcData = std::move(funcData);
    return p;
}

/// The fixed answer of a kind whose hero wears no book (or a book too low for it).
CheckResult noBook(double cur1, double max) {
    // The shown progress is 0 of max, while cur1 alone enters the score. The level check passes 1
    // here, so a hero without a book shows 0/16 but carries 1/16. The jump arguments stay empty,
    // and there is room to improve but nothing to do now.
    Progress p = record(0, max, {});
    p.cur1 = cur1;
    return checked(false, p, true);
}

/// Coins and yueli of a list of costs.
std::pair<long long, long long> coinsAndYueli(const std::vector<data::DropRecord>& costs) {
    // A cost without a number counts as 0, and cost types other than these two are ignored.
    long long coins = 0, yueli = 0;
    for (const auto& cost : costs) {
        if (cost.type == static_cast<int>(EnumDropType::COIN)) coins += cost.number.value_or(0);
        if (cost.type == static_cast<int>(EnumDropType::YUELI)) yueli += cost.number.value_or(0);
    }
    return {coins, yueli};
}

// Null when the line-up has no card; each caller then measures from level, star or quality 0.
formation_card::CardPtr cardOf(HeroGmId gmId, int mode) {
    return the<formation_card::StrategyCardManager>().getStrategyCardByStrategyType(
        KaojiaoManager::lineupTypeOf(gmId, mode));
}

}  // namespace

// Any mode other than kSingle is taken as the double line-up. A hero found in neither double
// line-up is measured against the first, and one found in both against the second, since the later
// match overwrites the earlier.
int KaojiaoManager::lineupTypeOf(HeroGmId gmId, int mode) {
    if (mode == kSingle) return static_cast<int>(EnumFightStrategyType::StrategyType_PVE);
    auto& lineups = the<lineup::ZhengbaManager>();
    int type = static_cast<int>(EnumFightStrategyType::StrategyType_DOUBLE_1);
    for (const auto candidate :
         {EnumFightStrategyType::StrategyType_DOUBLE_1, EnumFightStrategyType::StrategyType_DOUBLE_2})
        if (lineups.getIndexByRole(static_cast<int>(candidate), gmId) != 0) type = static_cast<int>(candidate);
    return type;
}

// --- sky book -------------------------------------------------------------------------------------------------------

CheckResult KaojiaoManager::checkGenghuanTianshu(HeroGmId gmId) {
    // This kind exists only while the hero wears nothing and a loose book is at hand. Otherwise
    // the empty result has no record at all, which differs from a record of 0 progress.
    if (bookOf(gmId) || the<growth::SkyBookManager>().getAllUnEquippedBook().empty()) return {};
    // Built by hand instead of through record(), so cur1 and max1 stay unset.
    Progress p;
    p.cur = 0;
    p.max = 1;
    p.funcData = {gmId};
    return checked(true, p, false);
}

// Compares quality only. Without a worn book any loose one is an improvement; with one, a loose
// book must be strictly better: wearing quality 4, another 4 changes nothing but a 5 does. With no
// loose books the answer is no.
CheckResult KaojiaoManager::checkGenghuanTianshu2(HeroGmId gmId) {
    const auto book = bookOf(gmId);
    const int q = book ? book->quality : 0;
    const auto loose = the<growth::SkyBookManager>().getAllUnEquippedBook();
    bool better = false;
    for (const auto& other : loose) better = better || !book || other->quality > q;
    return checked(better, record(q, kTopBookQuality, {gmId}), q < kTopBookQuality);
}

CheckResult KaojiaoManager::checkXiangqianJingyao(HeroGmId gmId) {
    const auto book = bookOf(gmId);
    if (!book) return noBook(0, kAllHoles);
    const auto& books = the<growth::SkyBookManager>();
    // May be shorter than the number of holes, or empty when the book has no configuration; both
    // cases are caught by the bounds test in the loop.
    const auto essentials = book->bibleConfig ? book->bibleConfig->getJingyaoIdTable() : std::vector<std::string>{};
    bool flag = false;
    int filled = 0;
    for (int hole = 1; hole <= book->maxStoneNum; ++hole) {
        // Holes count from 1 and the list from 0. A hole past the end of the list, or one whose
        // text is unreadable, gets id 0 and so counts as having no essence to fill it.
        const int essential =
            hole <= static_cast<int>(essentials.size()) ? static_cast<int>(numberOf(essentials[hole - 1])) : 0;
        // The order matters: a filled hole is settled first, a whole essence in the bag comes
        // before one that could be composed, and id 0 never reaches the bag or composing queries.
        const EssenceStatus status = book->getStonePos(hole).value_or(0) > 0             ? STATUS_EQUIPPED
                                     : essential && held(essential) >= 1                 ? STATUS_JINGYAO_ENOUGH
                                     : essential && books.isJingyaoCanHecheng(essential) ? STATUS_PIECE_ENOUGH
                                                                                         : STATUS_NOT_ENOUGH;
        if (status == STATUS_EQUIPPED) ++filled;
        // Only a hole that can be filled now asks its cost: a filled hole's cost is paid already. A later fillable
        // hole the player cannot pay for still clears what an earlier one set.
        if (status != STATUS_JINGYAO_ENOUGH && status != STATUS_PIECE_ENOUGH) continue;
        flag = true;
        // The cost belongs to this hole alone and is compared with the whole purse; costs of other
        // holes are not added to it.
        const auto [coins, yueli] = coinsAndYueli(book->bibleConfig ? book->bibleConfig->getMosaicCosts(hole)
                                                                    : std::vector<data::DropRecord>{});
        if (!me().isEnoughCoin(coins, false) || !me().isEnoughYueLi(yueli, false)) flag = false;
    }
    Progress p = record(filled, book->maxStoneNum, {book->instanceId});
    // Shown against the book's own holes but scored against all nine. With 4 of 6 holes filled the
    // screen shows 4/6 and the score takes 4/9; with all 6 filled no room is left on this book,
    // yet the score stays at 6/9.
    p.max1 = kAllHoles;
    return checked(flag, p, filled < book->maxStoneNum);
}

CheckResult KaojiaoManager::checkTianshuTupo(HeroGmId gmId) {
    const auto book = bookOf(gmId);
    if (!book) return noBook(0, growth::SkyBookManager::kMaxStarLevel);
    const auto& books = the<growth::SkyBookManager>();
    const auto need = books.getTupoNeedPieceNumByInstance(*book);
    // Pieces are counted by the quality of the book, and a book at its highest breakthrough is
    // refused however many pieces are held.
    bool improve = books.getBiblePieceNumByQuality(book->quality).held >= need.pieces && !books.isInTupoMaxLevel(*book);
    // The second material is optional; when absent or of amount 0 it adds no condition.
    if (need.extra && need.extra->num > 0) improve = improve && held(need.extra->id) >= need.extra->num;
    const int level = book->getTupoLevel();
    return checked(improve, record(level, growth::SkyBookManager::kMaxStarLevel, {book->instanceId}),
                   level < growth::SkyBookManager::kMaxStarLevel);
}

CheckResult KaojiaoManager::checkTianshuShengchong(HeroGmId gmId) {
    const auto book = bookOf(gmId);
    if (!book) return noBook(1, kTopBookLevel);
    // A quality without a known top level gives 0, and then a book of level 1 or more reports
    // neither an improvement nor room.
    const int top = growth::SkyBookManager::getMaxLevelByQuality(book->quality).value_or(0);
    Progress p = record(book->level, top, {book->instanceId});
    // The shown ceiling depends on the book's quality, the scored one does not: level 8 with a top
    // of 10 shows 8/10 and scores 8/16.
    p.max1 = kTopBookLevel;
    bool improve = book->level < top;
    // Every hole must be filled before the book can rise; the loop ends at the first empty one.
    for (int hole = 1; hole <= book->maxStoneNum && improve; ++hole) improve = book->getStonePos(hole).value_or(0) > 0;
    if (improve && book->bibleConfig) {
        long long coins = 0, goodsNeeded = 0;
        int goodsId = 0;
        for (const auto& cost : book->bibleConfig->getConsume()) {
            if (cost.type == static_cast<int>(EnumDropType::COIN)) coins += cost.number.value_or(0);
            if (cost.type == static_cast<int>(EnumDropType::GOODS)) {
                goodsId = cost.itemId.value_or(0);
                goodsNeeded += cost.number.value_or(0);
            }
        }
        // A cost list without goods leaves the id at 0, and then coins alone decide.
        improve = me().isEnoughCoin(coins, false) && (goodsId == 0 || held(goodsId) >= goodsNeeded);
    }
    return checked(improve, p, book->level < top);
}

CheckResult KaojiaoManager::checkTianshuYanxiu(HeroGmId gmId) {
    const auto book = bookOf(gmId);
    if (!book || book->quality < 4) return noBook(0, kPracticeTop);
    const auto& practice = data::BiblePracticeData();
    double levels = 0, ceilings = 0;
    int atTop = 0;
    // Starts true and is cleared by the first missing material, so every unfinished position must
    // be payable, each judged on its own against the bag.
    bool improve = true;
    for (const auto& slot : book->getChongzhuData()) {
        const int top = practice.getChongzhuMaxLevel(book->quality, slot.pos);
        // Finished positions are summed too, so the progress covers the whole book and not just
        // what is left.
        levels += slot.level;
        ceilings += top;
        if (slot.level >= top) {
            ++atTop;
            continue;
        }
        // Once a material is missing, the remaining rounds only go on adding up levels and
        // finished positions.
        if (!improve) continue;
        const auto* next = practice.getItem(book->quality, slot.pos, slot.level + 1);
        // A position without a row for its next level asks for nothing and leaves the answer as it
        // is.
        if (!next) continue;
        for (const auto& need : next->getConsume())
            if (holding(need.type.value_or(0), need.itemId.value_or(0)) < need.number.value_or(0)) improve = false;
    }
    if (atTop >= kPracticeFullPositions) improve = false;
    return checked(improve, record(levels, ceilings, {book->instanceId}), levels < ceilings);
}

CheckResult KaojiaoManager::checkTianshuCanWu(HeroGmId gmId) {
    const auto book = bookOf(gmId);
    if (!book || book->quality < growth::SkyBookManager::CanWuOpenQuality) return noBook(0, 100);
    const auto& books = the<growth::SkyBookManager>();
    // Null when nothing is recorded for this book; the result is then 0 percent, no improvement,
    // and room left.
    const auto* info = books.getByIdCanWuInfo(book->instanceId);
    double total = 0;
    bool improve = false;
    if (info) {
        for (int stage = 1; stage <= kComprehensionStages; ++stage) {
            if (const auto it = info->bibleStageInfo.find(stage); it != info->bibleStageInfo.end())
                for (int slot = 1; slot <= kComprehensionSlots; ++slot) {
                    const std::size_t i = std::size_t(slot - 1);
                    // The stored lists may be shorter than five: a slot without an attribute is
                    // skipped, and an attribute without a value counts with value 0.
                    if (i >= it->second.attIndex.size()) continue;
                    const double value = i < it->second.value.size() ? it->second.value[i] : 0;
                    total +=
                        growth::SkyBookManager::getAttrProportion(book->quality, stage, it->second.attIndex[i], value);
                }
            // Placed after the summing on purpose of the total: later stages still add their share
            // once an improvement is found, and only the cost lookup is skipped.
            if (improve) continue;
            if (const auto* rank = growth::SkyBookManager::getSkyBookRankData(book->quality, stage)) {
                const auto parts = data::parseDropRecords(rank->consume);
                // One stage whose first listed material is held in full is enough; further
                // materials of the row are not looked at.
                if (!parts.empty() && parts.front().itemId &&
                    held(*parts.front().itemId) >= parts.front().number.value_or(0))
                    improve = true;
            }
        }
    }
    // Rounded down, so 100 appears only once the total reaches 2500: a total of 2499 gives 99.96
    // and shows 99.
    const double percent = std::floor(total / kComprehensionTotal * 100);
    return checked(improve, record(percent, 100, {book->instanceId}), percent < 100);
}

// --- formation card -------------------------------------------------------------------------------------------------

CheckResult KaojiaoManager::checkZhenfaEquip(HeroGmId gmId, int mode) {
    const auto card = cardOf(gmId, mode);
    const int quality = card ? card->getQuality() : 0;
    auto& cards = the<formation_card::StrategyCardManager>();
    std::vector<formation_card::CardPtr> candidates;
    for (const auto& other : cards.getCardList(1, lineupTypeOf(gmId, mode))) {
        // A card once taken off keeps a false placement flag: placed means some flag is true.
        const bool placed = other->checkInStrategy();
        // A candidate must be strictly better than the placed card, or than quality 0 when there
        // is none, and must not stand in a line-up already.
        if (other->getQuality() > quality && !placed && (!card || other->getGmId() != card->getGmId()))
            candidates.push_back(other);
    }
    // Best quality first; the stable sort keeps the manager's order among equals, so the jump
    // below gets the same card each time for the same list.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a->getQuality() > b->getQuality(); });
    // Also guards front() below, which must not be called on an empty list.
    const bool improve = !candidates.empty();
    return checked(
        improve,
        record(quality, kTopCardQuality,
               improve ? std::vector<std::int64_t>{candidates.front()->getGmId()} : std::vector<std::int64_t>{}),
        quality < kTopCardQuality);
}

CheckResult KaojiaoManager::checkZhenfaQianghua(HeroGmId gmId, int mode) {
    const auto card = cardOf(gmId, mode);
    const std::string& written = data::ConstantData().getText("BattleArrayMaxLevel");
    // An unreadable text gives 0 instead of the default, and then no level counts as having room.
    const double top = written.empty() ? kDefaultCardLevel : numberOf(written);
    const int level = card ? card->getLevel() : 0;
    const bool improve = card && card->canInstenify();
    return checked(
        improve, record(level, top, improve ? std::vector<std::int64_t>{card->getGmId()} : std::vector<std::int64_t>{}),
        level < top);
}

CheckResult KaojiaoManager::checkZhenfaTupo(HeroGmId gmId, int mode) {
    const auto card = cardOf(gmId, mode);
    const int star = card ? card->getStarLevel() : 0;
    const bool improve = card && card->canStarUp();
    return checked(
        improve,
        record(star, kTopCardStar, improve ? std::vector<std::int64_t>{card->getGmId()} : std::vector<std::int64_t>{}),
        star < kTopCardStar);
}

// Sums the reached and highest deduction levels over all attribute slots. The ceiling is that of
// the card's own quality, so a better card may raise max as well as cur.
CheckResult KaojiaoManager::checkZhenfaTuiYan(HeroGmId gmId, int mode) {
    const auto card = cardOf(gmId, mode);
    auto& cards = the<formation_card::StrategyCardManager>();
    double cur = 0, max = 0;
    if (card) {
        for (int slot = 1; slot <= formation_card::StrategyCardManager::extAttributeMax; ++slot) {
            const auto [reached, top] = cards.getByExpLevel(card->getDeduceExp(slot), card->getQuality());
            cur += reached;
            max += top;
        }
    } else {
        // Without a card the ceiling is what a card of top quality could reach, so the progress is
        // 0 of a real maximum instead of 0/0. The experience of 0 is irrelevant, as only the
        // ceiling is read.
        max = formation_card::StrategyCardManager::extAttributeMax * cards.getByExpLevel(0, kTopCardQuality).second;
    }
    const bool improve = card && card->canTuiYan();
    return checked(improve,
                   record(cur, max, improve ? std::vector<std::int64_t>{card->getGmId()} : std::vector<std::int64_t>{}),
                   cur < max);
}

// --- pet ------------------------------------------------------------------------------------------------------------

namespace {
pets::EudemonManager& petsOf() { return the<pets::EudemonManager>(); }
// Gives the list a type, since a bare braced list cannot be an operand of the conditional
// operator.
std::vector<std::int64_t> idOf(std::int64_t id) { return {id}; }
}  // namespace

CheckResult KaojiaoManager::checkEudemonQuality(HeroGmId gmId, int mode) {
    auto& pets = petsOf();
    const auto pet = pets.getEudemonInfoByFightId(lineupTypeOf(gmId, mode));
    const int quality = pet ? pet->getQuality() : 0;
    bool improve = false;
    if (pet) {
        // The sort orders the pet manager's own list, as its screens then show it.
        auto& list = pets.getEudemonList();
        // Must run before the lookup, which relies on the best pet having been moved to the front.
        pets::EudemonManager::sortLevelList(list);
        const auto* best = list.objectAt(1);
        // The entry may be missing or null. The best pet counts only if it is another pet of
        // strictly higher quality than the one in the line-up.
        improve = best && *best && (*best)->getId() != pet->getId() && (*best)->getQuality() > quality;
    } else {
        improve = pets.getEudemonCount() > 0;
    }
    // The jump gets the pet now in the line-up, not the better one found; 0 tells it that the
    // line-up has none, and an empty list that there is nothing to improve.
    const std::vector<std::int64_t> data = !improve ? std::vector<std::int64_t>{} : pet ? idOf(pet->getId()) : idOf(0);
    return checked(improve, record(quality, pets::EudemonManager::MAX_QUALITY, data),
                   quality < pets::EudemonManager::MAX_QUALITY);
}

CheckResult KaojiaoManager::checkEudemonTupo(HeroGmId gmId, int mode) {
    auto& pets = petsOf();
    const auto pet = pets.getEudemonInfoByFightId(lineupTypeOf(gmId, mode));
    // Stars run from 0 to MAX_LEVEL, which makes MAX_LEVEL + 1 steps in each quality.
    constexpr int kSteps = pets::EudemonManager::MAX_LEVEL + 1;
    const int top = pets::EudemonManager::MAX_QUALITY * kSteps;
    // Turns quality and star into one running step. If a quality had 6 steps, quality 3 with 2
    // stars would be (3 - 1) * 6 + 2 + 1 = 15. The final 1 sets a pet of quality 1 without stars,
    // step 1, apart from no pet, step 0, and lets the highest star of the highest quality land
    // exactly on top.
    const int cur = pet ? (pet->getQuality() - 1) * kSteps + pet->getStarLevel() + 1 : 0;
    const bool improve = pet ? pets.isShowEudemonRedPoint(pet->getId()) : pets.getEudemonCount() > 0;
    // Without a pet the list stays empty even when improvement is possible, unlike the quality
    // check, which passes 0.
    const std::vector<std::int64_t> data = improve && pet ? idOf(pet->getId()) : std::vector<std::int64_t>{};
    return checked(improve, record(cur, top, data), cur < top);
}

CheckResult KaojiaoManager::checkEudemonTrain(HeroGmId gmId, int mode) {
    auto& pets = petsOf();
    const auto pet = pets.getEudemonInfoByFightId(lineupTypeOf(gmId, mode));
    // Stays 0 without a pet and also when the pet's training hero cannot be found; both leave full
    // room.
    int quality = 0;
    if (pet)
        if (const auto trainer = the<model::CardRoleManager>().getRoleByGmid(pet->getTrainingRoleId()))
            quality = trainer->quality;
    // Only a line-up without a pet is told to get one; a pet's trainer is raised on the pet's own screen.
    const bool improve = !pet && pets.getEudemonCount() > 0;
    return checked(improve, record(quality, kTopTrainerQuality, {}), quality < kTopTrainerQuality);
}

}  // namespace nf::examination
