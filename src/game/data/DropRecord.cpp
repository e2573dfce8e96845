/*
 * Splits a drop text into pieces and each piece into up to three whole numbers, leaving unreadable
 * parts absent.
 */
#include "game/data/DropRecord.h"

#include <cmath>

#include "game/data/StringUtil.h"

namespace nf::data {
namespace {

std::optional<long long> wholePart(const std::vector<std::string>& parts, std::size_t i) {
    if (i >= parts.size()) return std::nullopt;
    const auto n = toNumber(parts[i]);
    // A fraction counts as no number, so "2.5" is left absent rather than cut to 2.
    if (!n || *n != std::floor(*n)) return std::nullopt;
    return static_cast<long long>(*n);
}

}  // namespace

std::vector<DropRecord> parseDropRecords(std::string_view text) {
    std::vector<DropRecord> records;
    for (const auto& piece : stringToTable(text, "|")) {
        // "1_1001" gives type 1, item 1001 and no number; parts after the third are ignored.
        const auto parts = splitAll(piece, "_");
        DropRecord record;
        if (const auto t = wholePart(parts, 0)) record.type = static_cast<int>(*t);
        if (const auto id = wholePart(parts, 1)) record.itemId = static_cast<int>(*id);
        record.number = wholePart(parts, 2);
        records.push_back(record);
    }
    return records;
}

}  // namespace nf::data
