/*
 * Answers lookups on practice levels and annotation entries by scanning the tables on each call,
 * without an index or a cache. Single-row finders return the first match, and the totals parse the
 * text column of the matching rows again and add the results up. The annotation total also depends
 * on the order of the table's rows.
 */
#include "game/data/SkyBookPracticeTables.h"

#include <algorithm>

#include "game/data/BaseDataManager.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<BiblePracticeTable, BiblePracticeExtraTable, BibleNoteTable, BibleKeyQualityTable>
    skyBookPracticeStartTables;
}  // namespace

std::vector<DropRecord> BiblePracticeRow::getConsume() const {
    std::vector<DropRecord> costs;
    for (const auto& piece : stringToTable(consume, ",")) {
        const auto one = parseDropRecords(piece);
        // A piece that gives no record still takes its place as an empty DropRecord, so the costs
        // after it keep their positions.
        costs.push_back(one.empty() ? DropRecord{} : one.front());
    }
    return costs;
}

const BiblePracticeRow* BiblePracticeTable::getItem(int bookQuality, int position, int level) const {
    return findFirst([&](const BiblePracticeRow& r) {
        return r.bible_quality == bookQuality && r.position == position && r.level == level;
    });
}

AttrMap BiblePracticeTable::getTotalBaseAttribute(int bookQuality, int position, int level) const {
    AttrMap total;
    if (bookQuality <= 0 || position <= 0 || level <= 0) return total;
    // The given level is included: level 3 adds the rows of levels 1, 2 and 3. Ids shared by
    // several rows add up.
    for (const BiblePracticeRow& row : *this)
        if (row.bible_quality == bookQuality && row.position == position && row.level <= level)
            for (const auto& [id, value] : GetAttrByString(row.attribute)) total[id] += value;
    return total;
}

double BiblePracticeTable::getTotalPercent(int bookQuality, int position, int level) const {
    double total = 0;
    if (bookQuality <= 0 || position <= 0 || level <= 0) return total;
    // An extra_attribute that is not a number adds 0 instead of ending the sum.
    for (const BiblePracticeRow& row : *this)
        if (row.bible_quality == bookQuality && row.position == position && row.level <= level)
            total += toNumber(row.extra_attribute).value_or(0);
    return total;
}

int BiblePracticeTable::getChongzhuMaxLevel(int bookQuality, int position) const {
    // Stays 0 when no row has this quality and position.
    int top = 0;
    for (const BiblePracticeRow& row : *this)
        if (row.bible_quality == bookQuality && row.position == position) top = std::max(top, row.level);
    return top;
}

std::optional<NoteAttr> BibleNoteTable::GetSkyBookZhuJieAttr(int chapter, int entry, int quality) const {
    const auto* row = findFirst([&](const BibleNoteRow& r) {
        // The last test makes a request for entry 0 find nothing, even where a chapter's own row
        // exists.
        return r.chapter == chapter && r.entry == entry && r.quality == quality && r.entry != 0;
    });
    if (!row) return std::nullopt;
    const auto parts = splitAll(row->attributes, "_");
    // splitAll returns at least one piece, so parts[0] exists even for an empty text. "5_30" gives
    // attribute 5 with value 30; a missing or unreadable part becomes 0.
    return NoteAttr{toNumber(parts[0]).value_or(0), parts.size() > 1 ? toNumber(parts[1]).value_or(0) : 0};
}

const BibleNoteRow* BibleNoteTable::GetSkyBookZhuJieInfo(int chapter, int entry, int quality) const {
    return findFirst(
        [&](const BibleNoteRow& r) { return r.chapter == chapter && r.entry == entry && r.quality == quality; });
}

AttrMap BibleNoteTable::GetSkyBookZhuJieAllAttr(int chapter, int entry, int quality) const {
    AttrMap total;
    for (const BibleNoteRow& row : *this) {
        if (row.quality != quality) continue;
        // Stopping here needs the rows of one quality to stand in ascending chapter and entry
        // order. For chapter 2, entry 3 the sum takes all of chapter 1 and chapter 2 up to entry
        // 3. Quality is tested first so that another quality's rows cannot end the scan.
        if (row.chapter > chapter || (row.chapter == chapter && row.entry > entry)) break;
        if (row.entry != 0)
            for (const auto& [id, value] : GetAttrByString(row.attributes)) total[id] += value;
    }
    return total;
}

const BiblePracticeTable& BiblePracticeData() { return db().table<BiblePracticeTable>(); }
const BiblePracticeExtraTable& BiblePracticeExtraData() { return db().table<BiblePracticeExtraTable>(); }
const BibleNoteTable& BibleNoteData() { return db().table<BibleNoteTable>(); }
const BibleKeyQualityTable& BibleKeyQualityData() { return db().table<BibleKeyQualityTable>(); }

}  // namespace nf::data
