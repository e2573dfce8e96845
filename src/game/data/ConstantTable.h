#pragma once
// Tunable numbers (level and VIP gates, cool-downs, costs), filed under text keys such as "Chat.Public.Level".
#include <string>
#include <string_view>

#include "game/data/StaticTable.h"
#include "tables/ConstantDataColumns.h"

namespace nf::data {

struct ConstantRow : ConstantDataColumns {
    /// `value` read as a number when the row is loaded; 0 for a text that is no number.
    double number = 0;
    void finish();
};

class ConstantTable final : public StaticTable<ConstantRow> {
public:
    /// The value under the key, 0 when there is no such row.
    double getValue(std::string_view key) const;
    /// The value under the key as written, "" when there is no such row.
    const std::string& getText(std::string_view key) const;
    /// `res_id` under the key, 0 when there is no such row.
    int getResID(std::string_view key) const;
};

const ConstantTable& ConstantData();

}  // namespace nf::data
