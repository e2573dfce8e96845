#pragma once
// A reward or cost as the data tables write it: drop kind, goods or hero id and number, joined by "_", several of
// them joined by "|" ("1_1001_5|3_0_200").
#include <optional>
#include <string_view>
#include <vector>

namespace nf::data {

/// One drop triple. A part that is missing or no number is absent; what an absent number means is the reader's
/// (the reward display takes it as 1).
struct DropRecord {
    std::optional<int> type;  // an EnumDropType
    std::optional<int> itemId;
    std::optional<long long> number;
    bool operator==(const DropRecord&) const = default;
};

/// Every piece of a drop text in order, empty pieces included as bare records; "" and "0" give none.
std::vector<DropRecord> parseDropRecords(std::string_view text);

}  // namespace nf::data
