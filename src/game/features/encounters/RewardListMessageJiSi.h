#pragma once
// The sacrifice's reward popup: the common reward popup (its class name too) given the server's raw entries, whose
// names, icons and qualities it looks up itself: an id that names goods shows those goods whatever the entry's kind.
// It presents no heroes and its long strips start at their first cell.
#include <string_view>
#include <vector>

#include "game/common/RewardListMessage.h"
#include "game/features/encounters/JiSiManager.h"

namespace nf::encounters {

class RewardListMessageJiSi final : public RewardListMessage {
public:
    static constexpr std::string_view kPath = "logic.common.RewardListMessageJiSi";

    using RewardListMessage::loadData;
    /// Shows the entries (the count line when showCount).
    void loadData(const std::vector<JiSiReward>& entries, bool showCount = false);
    /// The display record of an entry.
    static data::RewardDisplay displayOf(const JiSiReward& entry);

protected:
    /// Nine entries or more fill the width from its first cell.
    bool leadsWithEmptyCell() const override { return false; }
};

}  // namespace nf::encounters
