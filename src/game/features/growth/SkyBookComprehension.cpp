// Comprehension of the sky books of quality 4 and up: the per-book cache of the current and pending records, the
// three requests and their replies, applying the current record to the book, and the lookups that grade rolled
// values into colour ranks and find the bonuses a book has reached.
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "game/data/SkyBookComprehendTables.h"
#include "game/features/growth/GrowthShared.h"
#include "game/features/growth/SkyBookManager.h"
#include "messages/growth.h"

namespace nf::growth {

namespace {

// Keeps two records per book in canWuAttrInfo, the one in force and the one waiting to be
// accepted, and turns them into rolls, colour ranks and bonuses. A request shows the loading mark
// and sends; its reply hides the mark, writes a slot through setSkyBookInfoData, hands the current
// record to the book through addSkyBookCanWuAttr and dispatches a message. A comprehension reply
// fills the pending slot, a replace reply the current one, and an info reply rebuilds both.
// addCanWuInfo must have set up the two records before a slot is written, as setSkyBookInfoData
// ignores a book without them.
constexpr int kComprehensionStages = 5;
// Slots count from 1, so slot s sits at index s - 1 of a book's records.
constexpr int kCurrent = 1, kPending = 2;
constexpr double kRatioUnit = 10000;

CanWuStage stageOf(const s2c::BibleStageRecord& record) {
    return {record.stage.value_or(0), record.isReplace.value_or(0), record.attIndex.value_or(std::vector<int>{}),
            record.value.value_or(std::vector<int>{})};
}

// Empty when the quality and stage have no row or the row does not list the attribute; the graders
// test for that, and for 0, before they divide.
std::optional<double> stageMax(int quality, int stage, int attrId) {
    const auto* row = SkyBookManager::getSkyBookRankData(quality, stage);
    if (!row) return std::nullopt;
    for (const auto& attr : row->stageAttributes)
        if (attr.id == attrId) return attr.max;
    return std::nullopt;
}

int countAtLeast(const CanWuStage& stage, int quality, int colour) {
    int n = 0;
    for (std::size_t k = 0; k < stage.attIndex.size(); ++k) {
        // An attribute without a matching value is passed on as empty and grades like a roll of 0,
        // so the value list is not read past its end.
        const std::optional<double> value =
            k < stage.value.size() ? std::optional<double>(stage.value[k]) : std::nullopt;
        if (SkyBookManager::getReachConditionAttrRank(quality, stage.stage, stage.attIndex[k], int(k + 1), value) >=
            colour)
            ++n;
    }
    return n;
}

SpecialAddition additionOf(const data::BibleComprehendSpecialRow& row) {
    return {row.colorRank, row.addAttribute, row.quality, row.id, row.power};
}

}  // namespace

// ---- requests and replies ------------------------------------------------------------------------------------------

void SkyBookManager::requestBibleComprehendInfo(std::int64_t instanceId) {
    // One asked book is remembered, so a second request sent before the reply takes the place of
    // the first.
    showLoading();
    // The records are replaced when the reply comes: a refusal keeps the cache, and the book its power.
    askedCanWuInfo_ = instanceId;
    send(c2s::BIBLE_COMPREHEND_INFO_REQUEST{instanceId});
}

void SkyBookManager::requestBibleComprehend(std::int64_t instanceId, int stage) {
    showLoading();
    send(c2s::BIBLE_COMPREHEND_REQUEST{instanceId, stage});
}

void SkyBookManager::requestBibleComprehendReplace(std::int64_t instanceId, int stage) {
    showLoading();
    send(c2s::BIBLE_COMPREHEND_REPLACE_REQUEST{instanceId, stage});
}

void SkyBookManager::onReceiveBibleComprehendInfoReponse(const s2c::BIBLE_COMPREHEND_INFO_REPONSE& reply) {
    hideLoading();
    // The book asked about and not listed has no comprehension: its old records go now, not at the request.
    const std::optional<std::int64_t> asked = std::exchange(askedCanWuInfo_, std::nullopt);
    // A reply without a list counts as not listing the asked book. With no asked id the test below
    // is false too, so a reply that answers no request clears nothing here.
    const bool listed = asked && reply.info && std::ranges::any_of(*reply.info, [&](const auto& record) {
                            return record.bibleId.value_or(0) == *asked;
                        });
    if (asked && !listed) {
        canWuAttrInfo.erase(*asked);
        if (const BookPtr book = getItemByInstanceId(*asked)) book->setComprehension({}, 0, {});
    }
    if (!reply.info) {
        dispatch(UpdateSkyBookInfoMsg);
        return;
    }
    const auto& infos = *reply.info;
    const std::vector<s2c::BibleComprehendRecord> none;
    // Entry k of changeInfo holds the pending rolls of the book in entry k of info. Where that
    // list is missing or shorter, the book keeps a zeroed pending record.
    const auto& changes = reply.changeInfo ? *reply.changeInfo : none;
    for (std::size_t k = 0; k < infos.size(); ++k) {
        const auto& record = infos[k];
        const std::int64_t id = record.bibleId.value_or(0);
        const BookPtr book = getItemByInstanceId(id);
        if (!book) continue;  // a book the list does not hold has no cache to fill
        // Starts both records from zero, so stages the reply leaves out show zero rolls and not
        // those of an earlier reply.
        addCanWuInfo(id, book->quality);
        const auto* pending = k < changes.size() ? &changes[k] : nullptr;
        // The conditional gives a temporary, and the reference keeps it alive to the end of the
        // loop body.
        const auto& stages = record.bibleStageInfo ? *record.bibleStageInfo : std::vector<s2c::BibleStageRecord>{};
        for (std::size_t j = 0; j < stages.size(); ++j) {
            const int s = stages[j].stage.value_or(0);
            setSkyBookInfoData(id, s, kCurrent, record, false, j);
            // The pending stage is paired by position, not by its own stage number.
            if (pending && pending->bibleStageInfo && j < pending->bibleStageInfo->size())
                setSkyBookInfoData(id, s, kPending, *pending, false, j);
        }
        // Runs after the stages are in, so the book gets its rolls in one call and not stage by
        // stage.
        addSkyBookCanWuAttr(id, std::nullopt);
    }
    dispatch(UpdateSkyBookInfoMsg);
}

// Stores the one returned stage as pending and then reapplies the current record, whose rolls stay
// as they were. A reply without use-count ids puts {0} in place of the current list.
void SkyBookManager::onReceiveBibleComprehendReponse(const s2c::BIBLE_COMPREHEND_REPONSE& reply) {
    hideLoading();
    if (!reply.info) return dispatch(UpdateOpenSkyBookMsg);
    const auto& info = *reply.info;
    const std::int64_t id = info.bibleId.value_or(0);
    const BookPtr book = getItemByInstanceId(id);
    if (book && info.bibleStageInfo && !info.bibleStageInfo->empty()) {
        // The contains test comes first so that the index operator cannot insert an empty entry. A
        // book that has both records keeps them, since a new setup would wipe its other stages.
        if (!canWuAttrInfo.contains(id) || canWuAttrInfo[id].size() < 2) addCanWuInfo(id, book->quality);
        setSkyBookInfoData(id, info.bibleStageInfo->front().stage.value_or(0), kPending, info, true, 0);
    }
    // A use-count bonus reached by this comprehension counts at once; the rolls wait in the pending record.
    if (book && canWuAttrInfo.contains(id)) addSkyBookCanWuAttr(id, info.useCountReachId.value_or(std::vector<int>{0}));
    dispatch(UpdateOpenSkyBookMsg);
}

// Puts the returned stage into the current slot under its own stage number, then gives the book
// the new rolls. The other current stages and the pending record stay as they are.
void SkyBookManager::onReceiveBibleComprehendReplaceReponse(const s2c::BIBLE_COMPREHEND_REPLACE_REPONSE& reply) {
    hideLoading();
    if (!reply.info) return dispatch(UpdateSetSkyBookMsg);
    const auto& info = *reply.info;
    const std::int64_t id = info.bibleId.value_or(0);
    const BookPtr book = getItemByInstanceId(id);
    if (book && info.bibleStageInfo && !info.bibleStageInfo->empty()) {
        if (!canWuAttrInfo.contains(id) || canWuAttrInfo[id].size() < 2) addCanWuInfo(id, book->quality);
        setSkyBookInfoData(id, info.bibleStageInfo->front().stage.value_or(0), kCurrent, info, true, 0);
    }
    if (book && canWuAttrInfo.contains(id)) addSkyBookCanWuAttr(id, std::nullopt);
    dispatch(UpdateSetSkyBookMsg);
}

// ---- building blocks -----------------------------------------------------------------------------------------------

CanWuRecord SkyBookManager::getInitData(int quality) {
    CanWuRecord record;
    for (int s = 1; s <= kComprehensionStages; ++s) {
        CanWuStage stage{s, 0, {}, {}};
        // A stage without a row stays in the map with empty lists, so a lookup by stage number
        // finds it and counts nothing.
        if (const auto* row = getSkyBookRankData(quality, s))
            for (const auto& attr : row->stageAttributes) {
                stage.attIndex.push_back(attr.id);
                stage.value.push_back(0);
            }
        record.bibleStageInfo[s] = std::move(stage);
    }
    return record;
}

void SkyBookManager::addCanWuInfo(std::int64_t instanceId, int quality) {
    // The assignment drops what the book had. The first entry is the current record, the second
    // the pending one.
    canWuAttrInfo[instanceId] = {getInitData(quality), getInitData(quality)};
}

// Writes the header and one stage of the chosen record. The stage is filed under the number the
// caller gives, which for a pending stage of an info reply is that of the current stage at the
// same position. An unknown book or slot changes nothing.
void SkyBookManager::setSkyBookInfoData(std::int64_t instanceId, int stage, int slot,
                                        const s2c::BibleComprehendRecord& source, bool single, std::size_t position) {
    auto it = canWuAttrInfo.find(instanceId);
    if (it == canWuAttrInfo.end() || slot < 1 || slot > static_cast<int>(it->second.size())) return;
    CanWuRecord& record = it->second[static_cast<std::size_t>(slot - 1)];
    record.bibleId = source.bibleId;
    record.useCount = source.useCount.value_or(0);
    record.stageId = source.stageId.value_or(0);
    record.reachId = source.reachId.value_or(0);
    record.useCountReachId =
        source.useCountReachId && !source.useCountReachId->empty() ? *source.useCountReachId : std::vector<int>{0};
    // With single set the first stage of the source is taken, whatever position says. If the
    // source has no stage there, the header is still updated and the old stage stays.
    const std::size_t at = single ? 0 : position;
    if (source.bibleStageInfo && at < source.bibleStageInfo->size())
        record.bibleStageInfo[stage] = stageOf((*source.bibleStageInfo)[at]);
}

void SkyBookManager::addSkyBookCanWuAttr(std::int64_t instanceId, const std::optional<std::vector<int>>& useCountIds) {
    const BookPtr book = getItemByInstanceId(instanceId);
    auto it = canWuAttrInfo.find(instanceId);
    if (!book || it == canWuAttrInfo.end() || it->second.empty()) return;
    CanWuRecord& current = it->second.front();
    // Puts the stored ids highest first: {3, 7} becomes {7, 3}.
    if (current.useCountReachId.size() > 1)
        std::stable_sort(current.useCountReachId.begin(), current.useCountReachId.end(), std::greater<>());
    // Ids handed in go into the cache too, so they hold until the current record is next written.
    if (useCountIds) current.useCountReachId = *useCountIds;
    // One pair per roll, not per attribute: rolls of 10 and 15 for the same attribute in two
    // stages stay two entries. The shorter of the two lists sets the end.
    std::vector<std::pair<int, double>> rolls;
    for (const auto& [number, stage] : current.bibleStageInfo)
        for (std::size_t k = 0; k < stage.attIndex.size() && k < stage.value.size(); ++k)
            rolls.emplace_back(stage.attIndex[k], stage.value[k]);
    book->setComprehension(rolls, current.reachId, current.useCountReachId);
}

// ---- lookups -------------------------------------------------------------------------------------------------------

const CanWuRecord* SkyBookManager::getByIdCanWuInfo(std::int64_t instanceId, bool pending) const {
    const auto it = canWuAttrInfo.find(instanceId);
    if (it == canWuAttrInfo.end() || it->second.empty()) return nullptr;
    if (pending && it->second.size() > 1) return &it->second[1];
    return &it->second.front();
}

const CanWuStage* SkyBookManager::getByRankCanWuInfo(std::int64_t instanceId, int stage, bool pending) const {
    const CanWuRecord* record = getByIdCanWuInfo(instanceId, pending);
    if (!record) return nullptr;
    const auto it = record->bibleStageInfo.find(stage);
    return it == record->bibleStageInfo.end() ? nullptr : &it->second;
}

// A comprehension reply updates the count of the pending record and a replace reply that of the
// current one, so the higher is taken: 12 and 15 give 15.
int SkyBookManager::getByIdCanWuCount(std::int64_t instanceId) const {
    const auto it = canWuAttrInfo.find(instanceId);
    if (it == canWuAttrInfo.end()) return 0;
    int most = 0;
    for (const CanWuRecord& record : it->second) most = std::max(most, record.useCount);
    return most;
}

// Stage 1 is open even without a cache. Later stages are measured against stageId of the current
// record: 3 opens stages 2 and 3 but not 4.
bool SkyBookManager::isOpenSkyBookRank(std::int64_t instanceId, int /*quality*/, int stage) const {
    if (stage == 1) return true;
    const CanWuRecord* current = getByIdCanWuInfo(instanceId);
    return current && stage <= current->stageId;
}

// Walks down from stage 5 to the first open one, so a stageId of 3 gives 3 and a book without a
// cache gives 1.
int SkyBookManager::getSkyBookCanWuRank(std::int64_t instanceId, int quality) const {
    for (int s = kComprehensionStages; s >= 2; --s)
        if (isOpenSkyBookRank(instanceId, quality, s)) return s;
    return 1;
}

const data::BibleComprehendRow* SkyBookManager::getSkyBookRankData(int quality, int stage) {
    return data::BibleComprehendData().getRow(quality, stage);
}

const data::BibleComprehendOpenRow* SkyBookManager::getRankOpenData(int stage) {
    return data::BibleComprehendOpenData().getByStage(stage);
}

// Share of the maximum on the kPercent scale, rounded up so that a small positive roll gives at
// least 1. Nothing caps it: a roll above the maximum goes past kPercent.
int SkyBookManager::getAttrProportion(int quality, int stage, int attrId, std::optional<double> value) {
    const auto max = stageMax(quality, stage, attrId);
    if (!max || *max == 0) return 0;
    return static_cast<int>(std::ceil(value.value_or(0) / *max * kPercent));
}

// Scales the roll to parts of 10000, rounded up, and takes the highest colour among the stage's
// bands that start at or below it. A roll of 1 with a maximum of 3 gives 3334, so a band from 3000
// matches and one from 5000 does not.
int SkyBookManager::getReachConditionAttrRank(int quality, int stage, int attrId, int /*index*/,
                                              std::optional<double> value) {
    const auto max = stageMax(quality, stage, attrId);
    if (!max || *max == 0) return RANK_1;
    const double ratio = std::ceil(value.value_or(0) / *max * kRatioUnit);
    // Taking the maximum makes the order of the bands irrelevant, and RANK_1 stands when no band
    // matches.
    int rank = RANK_1;
    for (const auto& band : data::BibleComprehendQualityData())
        if (band.stage == stage && band.low <= ratio) rank = std::max(rank, band.color);
    return rank;
}

int SkyBookManager::getReachConditionCount(std::int64_t instanceId, int stage, int quality, int colour,
                                           bool pending) const {
    const CanWuStage* record = getByRankCanWuInfo(instanceId, stage, pending);
    return record ? countAtLeast(*record, quality, colour) : 0;
}

// Grades a stage table supplied by the caller, so rolls can be counted without being in the cache.
int SkyBookManager::getInfoReachConditionCount(std::int64_t /*instanceId*/, int stage, int quality, int colour,
                                               const std::map<int, CanWuStage>& stageTable) {
    const auto it = stageTable.find(stage);
    return it == stageTable.end() ? 0 : countAtLeast(it->second, quality, colour);
}

const data::BibleComprehendUsecountRow* SkyBookManager::getByIdUsecount(int id) {
    return data::BibleComprehendUsecountData().objectByID(id);
}

// Finds the bonus that follows the given one within a quality. With ids 11, 12 and 13, no id or 0
// gives 11, 12 gives 13, and 13 gives null, as does an id the quality does not have.
const data::BibleComprehendUsecountRow* SkyBookManager::getByQualityUsecountOneId(int quality, std::optional<int> id) {
    QKArray<const data::BibleComprehendUsecountRow*> rows;
    for (const auto& row : data::BibleComprehendUsecountData())
        if (row.quality == quality) rows.push(&row);
    // Stepping to the next row relies on id order. QKArray counts from 1, hence objectAt(1) for
    // the first.
    rows.sort([](const auto* a, const auto* b) { return a->id < b->id; });
    if (id.value_or(0) == 0) return rows.empty() ? nullptr : *rows.objectAt(1);
    for (int k = 1; k <= rows.length(); ++k)
        if ((*rows.objectAt(k))->id == *id) return k < rows.length() ? *rows.objectAt(k + 1) : nullptr;
    return nullptr;
}

std::vector<SpecialAddition> SkyBookManager::getByQualitySpecialAddition(int quality, std::optional<int> id) {
    std::vector<SpecialAddition> list;
    for (const auto& row : data::BibleComprehendSpecialData()) {
        // A given id decides alone: the quality is not compared, and the list ends up with one
        // entry or none.
        if (id) {
            if (row.id != *id) continue;
            list.push_back(additionOf(row));
            break;
        }
        if (row.quality == quality) list.push_back(additionOf(row));
    }
    return list;
}

std::optional<SpecialAddition> SkyBookManager::getByIdSpecialAddition(int id) {
    const auto* row = data::BibleComprehendSpecialData().objectByID(id);
    return row ? std::optional<SpecialAddition>(additionOf(*row)) : std::nullopt;
}

// Finds the bonuses whose colour demands the five stages meet together, using the given stage
// table or, without one, the current record of the cache.
std::vector<SpecialAddition> SkyBookManager::getSubHurtAddition(std::int64_t instanceId, int quality,
                                                                const std::map<int, CanWuStage>* stageTable) const {
    if (quality < CanWuOpenQuality) return {};
    std::map<int, int> count;
    // The counts are cumulative, as a roll counts for its own rank and for those below. Rolls of
    // ranks 2, 4 and 4 give 3 for rank 2, and 2 for ranks 3 and 4.
    for (int colour = RANK_1; colour <= RANK_MAX; ++colour)
        for (int s = 1; s <= kComprehensionStages; ++s)
            count[colour] += stageTable ? getInfoReachConditionCount(instanceId, s, quality, colour, *stageTable)
                                        : getReachConditionCount(instanceId, s, quality, colour, false);
    std::vector<SpecialAddition> reached;
    for (const auto& row : data::BibleComprehendSpecialData()) {
        if (row.quality != quality) continue;
        bool met = true;
        // The demands of a row must hold together. A colour outside the counted range reads as 0
        // from the map.
        for (const auto& [colour, needed] : row.colorRank) met = met && count[colour] >= needed;
        if (met) reached.push_back(additionOf(row));
    }
    // Highest id first; getSkyBookSubHurtAttrData relies on this when it takes the front entry.
    std::stable_sort(reached.begin(), reached.end(), [](const auto& a, const auto& b) { return a.id > b.id; });
    return reached;
}

std::optional<SpecialAddition> SkyBookManager::getSkyBookSubHurtAttrData(std::int64_t instanceId, int quality) const {
    const auto reached = getSubHurtAddition(instanceId, quality);
    return reached.empty() ? std::nullopt : std::optional<SpecialAddition>(reached.front());
}

}  // namespace nf::growth
