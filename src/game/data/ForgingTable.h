#pragma once
// The forging manuals: by the manual's goods id, the forging level it needs, the equipment it makes and that
// equipment's slot (product_type). Not read at start: the table loads and binds on its first request (ForgingData()).
#include <cstdint>
#include <unordered_map>

#include "game/data/StaticTable.h"
#include "tables/ForgingDataColumns.h"

namespace nf::data {

struct ForgingRow : ForgingDataColumns {};

class ForgingTable final : public StaticTable<ForgingRow> {
public:
    void bind(BaseDataManager&) override;
    /// The first manual in table order with this level and slot; nullptr when there is none.
    const ForgingRow* getForgingByLevelAndKind(int level, int productType) const;

private:
    static std::int64_t levelKind(int level, int productType) {
        return (static_cast<std::int64_t>(level) << 32) | static_cast<std::uint32_t>(productType);
    }
    std::unordered_map<std::int64_t, const ForgingRow*> byLevelKind_;
};

const ForgingTable& ForgingData();

}  // namespace nf::data
