#pragma once
// Stone gambling: which of the five stones the server opens (a bit a stone) and the activity's own bag. What the
// screen shows comes from here; the bets themselves are not built yet, so nothing here asks the server.
#include <string_view>
#include <vector>

#include "game/common/Manager.h"

namespace nf::encounters {

/// A record of the gambling bag: its place and what it holds.
struct GambleBagItem {
    int index = 0;
    int resType = 0, resId = 0, resNum = 0;
};

class GambleManager final : public Manager {
public:
    static constexpr std::string_view kMainLayer = "logic.qiyu.GambleMainLayer";
    static constexpr int kLevels = 5;
    static constexpr int bagMaxNum = 40;

    void restart() override;

    /// Whether the stone of a level (1 to 5) is open: its bit, 2^(level - 1), is set in the server's mask.
    bool getStateByIndex(int level) const;
    int getBagNum() const { return static_cast<int>(itemArray.size()); }
    bool isBagFull() const { return getBagNum() >= bagMaxNum; }
    void openGambleMainLayer();

    std::vector<GambleBagItem> itemArray;
    int levelState = 0;
};

}  // namespace nf::encounters
