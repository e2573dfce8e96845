// What a sky-book step costs and what a reset gives back: fragments and the next breakthrough, level and hole limits,
// essentials and their pieces, the refund of a reset with its popup, and the one-key making of an essential, which
// sweeps a travel stage that drops the missing pieces.
#include <map>

#include "game/common/RewardManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/BaseDataManager.h"
#include "game/data/EquipmentRowTables.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/SkyBookTables.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/growth/GrowthShared.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/features/travel/AdventureMissionManager.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"

namespace nf::growth {

namespace {

using data::EnumDropType;

// Works out prices and refunds from table rows, the book and the bag, and leaves the book
// unchanged. The essential lookups rest on piecesOf, which reads the cost text of an essential's
// row. resetRefund adds up what the filled holes and the levels below the current one cost, and
// the popup shows that list. One-key making tries up to three times with wider permissions:
// oneKeyToHechengAndGetById goes from the essential to its pieces and keeps the wanted totals in
// oneKeyTbl, and getItemByShowWay then looks for a travel stage to sweep.
constexpr int kYueli = static_cast<int>(EnumDropType::YUELI);
constexpr int kCoin = static_cast<int>(EnumDropType::COIN);
// The type of way that getItemByShowWay follows; ways of other types are skipped.
constexpr int kTravelStageWay = 22;
/// Highest level and reset tokens by book quality 1 to 5.
constexpr int kMaxLevels[] = {8, 10, 10, 12, 16};
// Both tables are indexed by quality - 1, so quality 4 reads a limit of 12 levels and a price of 5
// tokens.
constexpr int kResetTokens[] = {1, 2, 3, 5, 10};

// Without a running game or a bag the count is 0, so the checks built on it answer "not enough".
int bagCount(int itemId) {
    auto* bag = Game::exists() ? Game::current().find<model::BagManager>() : nullptr;
    return bag ? bag->getItemNumById(itemId) : 0;
}

// Keeps one entry per item, in the order the items first came: 2 and later 3 of the same item
// leave a single entry of 5.
void addTo(ItemTally& tally, int itemId, long long count) {
    for (auto& [id, n] : tally)
        if (id == itemId) {
            n += count;
            return;
        }
    tally.emplace_back(itemId, count);
}

/// The essential and its pieces as the essential's row writes them.
std::optional<ItemNeed> piecesOf(const data::EssentialRow& row) {
    // The text is an id and a number joined by an underscore: 12_30 means 30 pieces of item 12.
    // With fewer than two parts, or a part that is no number, the result is empty and
    // isJingyaoCanHecheng says no.
    const auto parts = data::stringToNumberTable(row.comsume, "_");
    if (parts.size() < 2 || !parts[0] || !parts[1]) return std::nullopt;
    return ItemNeed{static_cast<int>(*parts[0]), static_cast<int>(*parts[1])};
}

/// The yueli of the first cost of a hole, when it is yueli.
long long holeYueli(const data::BibleRow& row, int hole) {
    // Looks at the first cost alone, unlike getMosaicCost, which adds up the whole list.
    const auto costs = row.getMosaicCosts(hole);
    if (costs.empty() || costs.front().type.value_or(0) != kYueli) return 0;
    return costs.front().number.value_or(0);
}

int qualityOf(int itemId) {
    const auto* row = data::ItemData().objectByID(itemId);
    return row ? row->quality : 0;
}

// Sorts one tally with the highest quality first and appends it, so what out already holds keeps
// its place. Goods without a row count as quality 0.
void appendByQuality(std::vector<data::DropRecord>& out, const ItemTally& tally) {
    QKArray<std::pair<int, long long>> sorted;
    for (const auto& entry : tally) sorted.push(entry);
    sorted.sort([](const auto& a, const auto& b) { return qualityOf(a.first) > qualityOf(b.first); });
    for (const auto& [id, n] : sorted) out.push_back({kGoods, id, n});
}

}  // namespace

// Fragment ids run in step with quality: quality 1 is kFirstFragmentId itself, quality 3 is two
// above it. The quality is not checked, so the caller must pass one that has a fragment.
PieceCount SkyBookManager::getBiblePieceNumByQuality(int quality) const {
    const int itemId = kFirstFragmentId + quality - 1;
    return {bagCount(itemId), itemId};
}

std::shared_ptr<model::GameItem> SkyBookManager::getBiblePieceByQuality(int quality) const {
    return the<model::BagManager>().getItemById(kFirstFragmentId + quality - 1);
}

const data::ItemRow* SkyBookManager::getBiblePieceTemplateByQuality(int quality) const {
    return data::ItemData().objectByID(kFirstFragmentId + quality - 1);
}

// Costs are read by position: the first gives the number of fragments, the second the extra item
// if it names one. A book without a breach row gets the default need.
BreakthroughNeed SkyBookManager::getTupoNeedPieceNumByInstance(const CardSkyBook& book) const {
    BreakthroughNeed need;
    if (!book.breachConfig) return need;
    const auto costs = book.breachConfig->getConsume();
    if (!costs.empty()) need.pieces = static_cast<int>(costs[0].number.value_or(0));
    if (costs.size() > 1 && costs[1].itemId)
        need.extra = ItemNeed{*costs[1].itemId, static_cast<int>(costs[1].number.value_or(0))};
    return need;
}

bool SkyBookManager::isInTupoMaxLevel(const CardSkyBook& book) const {
    return book.tupoLevel >= data::BibleBreachData().getMaxTupoLevel(book.quality);
}

// Outside 1 to 5 the result is empty, and levelCapOf then goes by the level table alone.
std::optional<int> SkyBookManager::getMaxLevelByQuality(int quality) {
    if (quality < 1 || quality > static_cast<int>(std::size(kMaxLevels))) return std::nullopt;
    return kMaxLevels[quality - 1];
}

std::optional<int> SkyBookManager::getCongzhifuNumByQality(int quality) {
    if (quality < 1 || quality > static_cast<int>(std::size(kResetTokens))) return std::nullopt;
    return kResetTokens[quality - 1];
}

int SkyBookManager::getCurChongzhifuNum() const { return bagCount(kResetTokenId); }

long long SkyBookManager::getCurYueli() const { return the<model::MainPlayer>().getYueliValue(); }

// Goes the other way from getPieceIdByJingyaoId by scanning the essentials; the first row whose
// cost names the piece wins.
std::optional<int> SkyBookManager::getJingyaoIdByPieceId(int pieceId) const {
    for (const data::EssentialRow& row : data::EssentialData())
        if (const auto pieces = piecesOf(row); pieces && pieces->id == pieceId) return row.id;
    return std::nullopt;
}

std::optional<ItemNeed> SkyBookManager::getPieceIdByJingyaoId(int essentialId) const {
    const auto* row = data::EssentialData().objectByID(essentialId);
    return row ? piecesOf(*row) : std::nullopt;
}

std::optional<int> SkyBookManager::getJingyaoNeedPieceNum(int essentialId) const {
    const auto pieces = getPieceIdByJingyaoId(essentialId);
    return pieces ? std::optional<int>(pieces->num) : std::nullopt;
}

// Holding exactly the needed number is enough. An essential whose cost cannot be read counts as
// one that cannot be made.
bool SkyBookManager::isJingyaoCanHecheng(int essentialId) const {
    const auto pieces = getPieceIdByJingyaoId(essentialId);
    return pieces && bagCount(pieces->id) >= pieces->num;
}

// Starts from the pieces in the bag and not from the table of essentials; a piece that leads to no
// essential is passed over.
bool SkyBookManager::isHaveJingyaoCanHecheng() const {
    const auto pieces = the<model::BagManager>().getItemByType(static_cast<int>(data::EnumGameItemType::SBStonePiece));
    for (const auto& piece : pieces)
        if (const auto essential = getJingyaoIdByPieceId(piece->id); essential && isJingyaoCanHecheng(*essential))
            return true;
    return false;
}

// One entry per filled hole, so an essential worn in two holes is listed twice. Higher quality
// comes first, and within a quality the lower id: 5 before 8.
QKArray<EquippedEssential> SkyBookManager::getEquippedJingyaoList() const {
    QKArray<EquippedEssential> list;
    for (const auto& book : getAllSkyBook())
        for (int hole = 1; hole <= book->maxStoneNum; ++hole)
            if (const auto essential = book->getStonePos(hole); essential && *essential > 0)
                list.push({*essential, book->id, book->equip});
    list.sort([](const EquippedEssential& a, const EquippedEssential& b) {
        const int qa = qualityOf(a.id), qb = qualityOf(b.id);
        if (qa != qb) return qa > qb;
        return a.id < b.id;
    });
    return list;
}

// The lower of two limits holds. Quality 4 allows 12, so a level table ending at 10 gives 10 and
// one ending at 15 gives 12.
int SkyBookManager::levelCapOf(const CardSkyBook& book) {
    const int rows = data::BibleData().getMaxLevel(book.id);
    const auto cap = getMaxLevelByQuality(book.quality);
    return cap ? std::min(*cap, rows) : rows;
}

// ---- the refund of a reset -----------------------------------------------------------------------------------------

long long SkyBookManager::calculateChongzhiGetYueli(const CardSkyBook& book) {
    // Two sums: the filled holes of the current level, then the holes of the levels already
    // passed. A level 3 book counts its filled holes plus the holes of levels 2 and 1.
    long long yueli = 0;
    if (book.bibleConfig)
        for (int hole = 1; hole <= book.maxStoneNum; ++hole)
            if (book.getStonePos(hole).value_or(0) > 0) yueli += holeYueli(*book.bibleConfig, hole);
    // For passed levels the holes come from the table row, without asking the book which are
    // filled. A level without a row is skipped and the sum goes on.
    for (int level = book.level - 1; level >= 1; --level) {
        const auto* row = data::BibleData().getBibleInfoByIdAndLevel(book.id, level);
        if (!row) continue;
        for (int hole = 1; hole <= static_cast<int>(row->holeCosts.size()); ++hole) yueli += holeYueli(*row, hole);
    }
    return yueli;
}

// Sums the goods in the rows from the level below the current one down to 1, so a level 1 book
// gives an empty list. Costs of other types or without an item id are left out.
ItemTally SkyBookManager::calculateChongzhiGetItem(const CardSkyBook& book) {
    ItemTally goods;
    for (int level = book.level - 1; level >= 1; --level) {
        const auto* row = data::BibleData().getBibleInfoByIdAndLevel(book.id, level);
        if (!row) continue;
        for (const auto& cost : row->getConsume())
            if (cost.type.value_or(0) == kGoods && cost.itemId) addTo(goods, *cost.itemId, cost.number.value_or(0));
    }
    return goods;
}

ItemTally SkyBookManager::calculateChongzhiGetJingyaoList(const CardSkyBook& book) {
    ItemTally essentials;
    // The id for a hole sits at index hole - 1. The size test covers a book with more holes than
    // ids, and text that is no number adds nothing.
    const auto ids = book.getJingyaoIdTable();
    for (int hole = 1; hole <= book.maxStoneNum; ++hole)
        if (book.getStonePos(hole).value_or(0) > 0 && hole <= static_cast<int>(ids.size()))
            if (const auto id = data::toNumber(ids[static_cast<std::size_t>(hole - 1)]))
                addTo(essentials, static_cast<int>(*id), 1);
    for (int level = book.level - 1; level >= 1; --level) {
        const auto* row = data::BibleData().getBibleInfoByIdAndLevel(book.id, level);
        if (!row) continue;
        // Passed levels give back one of each essential they list. An id worn now and listed at
        // two lower levels comes out as one entry of 3.
        for (const auto& text : row->getJingyaoIdTable())
            if (const auto id = data::toNumber(text)) addTo(essentials, static_cast<int>(*id), 1);
    }
    return essentials;
}

// Yueli stands first even when it is 0, then goods, then essentials; the last two blocks are
// sorted separately.
std::vector<data::DropRecord> SkyBookManager::resetRefund(const CardSkyBook& book) {
    std::vector<data::DropRecord> out{{kYueli, 0, calculateChongzhiGetYueli(book)}};
    appendByQuality(out, calculateChongzhiGetItem(book));
    appendByQuality(out, calculateChongzhiGetJingyaoList(book));
    return out;
}

// The sums depend on the level and the filled holes, so the copy must hold the book as it stood
// before the reset.
void SkyBookManager::showChongzhiRewardLayer(const CardSkyBook& copy, std::int64_t /*instanceId*/) const {
    QKArray<data::RewardDisplay> rewards;
    auto& tables = the<data::BaseDataManager>();
    // A drop for which the tables give no display is left out of the popup.
    for (const auto& drop : resetRefund(copy))
        if (auto reward = tables.getReward(drop)) rewards.push(*reward);
    the<RewardManager>().showRewardListLayer(rewards);
}

std::optional<int> SkyBookManager::essentialOfHole(const CardSkyBook& book, int hole) {
    const auto ids = book.getJingyaoIdTable();
    if (hole < 1 || hole > static_cast<int>(ids.size())) return std::nullopt;
    const auto id = data::toNumber(ids[static_cast<std::size_t>(hole - 1)]);
    return id ? std::optional<int>(static_cast<int>(*id)) : std::nullopt;
}

// Adds up the coin and yueli entries of a hole and ignores other types. The pair is coin first,
// then yueli; without a config row both are 0.
std::pair<long long, long long> SkyBookManager::getMosaicCost(const CardSkyBook& book, int hole) {
    long long coin = 0, yueli = 0;
    if (!book.bibleConfig) return {coin, yueli};
    for (const auto& cost : book.bibleConfig->getMosaicCosts(hole)) {
        if (cost.type.value_or(0) == kCoin) coin += cost.number.value_or(0);
        if (cost.type.value_or(0) == kYueli) yueli += cost.number.value_or(0);
    }
    return {coin, yueli};
}

// ---- one-key making ------------------------------------------------------------------------------------------------

void SkyBookManager::oneKeyToHechengAndGet(int essentialId) {
    // The tries widen what is permitted: neither a reset nor the VIP prompt, then the reset, then
    // both. The first that succeeds ends the search.
    const bool tries[][2] = {{false, false}, {true, false}, {true, true}};
    for (const auto& [allowReset, allowVipPrompt] : tries) {
        // The totals must start empty, or the second try would add to the first and want 2 of the
        // essential instead of 1.
        oneKeyTbl.clear();
        if (oneKeyToHechengAndGetById(essentialId, 1, allowReset, allowVipPrompt, true)) return;
    }
    // When the bag already holds enough pieces, the recursion ends at its owned check with false
    // in all three tries, so that case is told apart here by its own message.
    const auto code =
        isJingyaoCanHecheng(essentialId) ? data::errorCode("Sweep_Synthesis") : data::errorCode("Sweep_No_Martial");
    if (code) toastMessage(data::errorText(*code));
}

// Asks for an item and then, if it is made of pieces, for those. For an essential of 30 pieces the
// first call records 1 and the second 30, which ends with false if the bag has 30. The essential
// itself skips the owned check, so holding one does not stop the making of another.
bool SkyBookManager::oneKeyToHechengAndGetById(int itemId, int count, bool allowReset, bool allowVipPrompt,
                                               bool skipOwnedCheck) {
    oneKeyTbl[itemId] += count;
    // The total of the whole try is compared with the bag, not the count of this call.
    const int wanted = oneKeyTbl[itemId];
    if (!skipOwnedCheck && bagCount(itemId) >= wanted) return false;
    if (auto* missions = Game::current().find<campaign::MissionManager>())
        missions->quickPassToGetFGoods(itemId, wanted);
    const auto pieces = getPieceIdByJingyaoId(itemId);
    if (!pieces) return getItemByShowWay(itemId, allowReset, allowVipPrompt);
    return oneKeyToHechengAndGetById(pieces->id, pieces->num * count, allowReset, allowVipPrompt, false);
}

bool SkyBookManager::getItemByShowWay(int itemId, bool allowReset, bool allowVipPrompt) {
    const auto* row = data::ItemData().objectByID(itemId);
    if (!row || row->show_way.empty()) return false;
    auto* travel = Game::current().find<travel::AdventureMissionManager>();
    // Ways are separated by a bar and written as type and id: in 22_301|5_7 the first leads to
    // travel stage 301 and the second is skipped.
    for (const auto& way : data::stringToTable(row->show_way, "|")) {
        const auto parts = data::stringToNumberTable(way, "_");
        if (parts.size() < 2 || !parts[0] || !parts[1] || static_cast<int>(*parts[0]) != kTravelStageWay) continue;
        travel::AdventureMission* stage = travel ? travel->getMissionById(static_cast<int>(*parts[1])) : nullptr;
        // An unknown stage or an absent travel manager ends the search, whereas a stage at
        // STARLEVEL0 is passed over and the next way is tried.
        if (!stage) return false;
        if (stage->starLevel == campaign::MissionManager::STARLEVEL0) continue;
        if (quickMission(*stage, allowReset, allowVipPrompt)) return true;
    }
    return false;
}

}  // namespace nf::growth
