#pragma once
// The monthly sign-in's days: one row a day of each month, with its reward and the VIP level that multiplies it.
#include <vector>

#include "game/data/StaticTable.h"
#include "tables/SignDataColumns.h"

namespace nf::data {

struct SignRow : SignDataColumns {};

class SignTable final : public StaticTable<SignRow> {
public:
    /// The days of a month (1 to 12), sorted by id.
    std::vector<const SignRow*> daysOf(int month) const;
    int daysOfMonth(int month) const { return int(daysOf(month).size()); }
};

const SignTable& SignData();

}  // namespace nf::data
