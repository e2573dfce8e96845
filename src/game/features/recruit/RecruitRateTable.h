#pragma once
// What pays for a draw of each kind besides sycee: a recruit item and how many of it one draw takes (row id = kind).
#include "game/data/StaticTable.h"
#include "tables/RecruitRateDataColumns.h"

namespace nf::recruit {

struct RecruitRateRow : data::RecruitRateDataColumns {};
class RecruitRateTable final : public data::StaticTable<RecruitRateRow> {};
const RecruitRateTable& RecruitRateData();

}  // namespace nf::recruit
