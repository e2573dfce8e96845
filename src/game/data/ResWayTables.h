#pragma once
// Where resources are obtained: per resource the ways (scanned in table order), and each way's kind, target, text
// and icon. Only the where-to-get service reads them; they load on first use.
#include <vector>

#include "game/data/StaticTable.h"
#include "tables/ResWayDataColumns.h"
#include "tables/ResWayInfoDataColumns.h"

namespace nf::data {

struct ResWayRow : ResWayDataColumns {
    void finish();
    /// The way ids of `way`, in text order, read once.
    const std::vector<int>& wayIds() const { return ways; }
    std::vector<int> ways;
};

class ResWayTable final : public StaticTable<ResWayRow> {
public:
    /// The first row of that resource, in table order.
    const ResWayRow* getGetWayInfo(int resId, int resType) const {
        return findFirst([&](const ResWayRow& r) { return r.res_id == resId && r.res_type == resType; });
    }
};

struct ResWayInfoRow : ResWayInfoDataColumns {};
class ResWayInfoTable final : public StaticTable<ResWayInfoRow> {};

}  // namespace nf::data
