#pragma once
// What every reward list, icon and tip shows for a drop record: a name, quality, number, icon and description, with
// the kind and id passed through. Goods and heroes take theirs from their templates; the currencies are fixed.
#include <optional>
#include <string>

#include "game/data/DropRecord.h"

namespace nf::data {

struct RewardDisplay {
    std::optional<std::string> name;
    std::optional<int> quality;
    std::optional<long long> number;
    std::optional<std::string> path;
    std::optional<std::string> desc;
    std::optional<int> itemid;
    std::optional<int> type;
    /// Set by callers that show a multiplied reward: above 0 its cell carries a corner tag with the number.
    std::optional<int> multiple{};
    bool operator==(const RewardDisplay&) const = default;
};

/// The display record of a drop record; absent (and logged) when its goods or hero template is missing. A kind that
/// is no currency, or goods or a hero without an id, gives a record holding only the kind and id.
std::optional<RewardDisplay> getReward(const DropRecord& record);

}  // namespace nf::data
