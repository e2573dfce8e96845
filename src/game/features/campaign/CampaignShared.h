#pragma once
// What the campaign's screens share: a number of the constants table, whole.
#include <string_view>

#include "game/data/ConstantTable.h"

namespace nf::campaign {

inline int constant(std::string_view key) { return static_cast<int>(data::ConstantData().getValue(key)); }

}  // namespace nf::campaign
