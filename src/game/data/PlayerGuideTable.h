#pragma once
// Tutorial guides, filed by the screen whose appearance starts them.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/StaticTable.h"
#include "tables/PlayerGuideDataColumns.h"

namespace nf::data {

struct PlayerGuideRow : PlayerGuideDataColumns {};

class PlayerGuideTable final : public StaticTable<PlayerGuideRow> {
public:
    void bind(BaseDataManager&) override;
    /// The guides that a screen class triggers, in table order; absent when it triggers none.
    const std::vector<const PlayerGuideRow*>* getByLayerName(std::string_view layer) const;

private:
    std::map<std::string, std::vector<const PlayerGuideRow*>, std::less<>> layers_;
};

const PlayerGuideTable& PlayerGuideData();

}  // namespace nf::data
