#pragma once
// The VIP rules: how many paid uses of a counted function the player's VIP level allows a day, the offers of more
// uses of the recoverable counters, and the VIP bonuses others add to their figures.
#include <string_view>

#include "game/common/Manager.h"
#include "game/data/GameEnums.h"

namespace nf::top_up {

class VipRuleManager final : public Manager {
public:
    /// The uses the player's VIP level allows a day under a rule code; 0 without a row for it.
    static int allowedUses(int code, int vipLevel);
    /// True while today's uses are below the allowance; otherwise the player is told, and false.
    bool showUsedGoldTimeLayer(int used, int code, std::string_view title);
    /// Offers more uses of a counter (the buy-back); asked is false when the counter ran short by itself.
    void showReplyLayer(data::EnumRecoverableResType counter, bool asked = true);
    void showBuyReplyLayer(data::EnumRecoverableResType counter) { showReplyLayer(counter, true); }
    /// True while the robbing counter can still be bought today.
    bool showMineTimesLayer();
    /// No VIP level of the starter rules adds prayers, attributes or inspiration: the base figures hold.
    int getQiYuanTimesAddNum() const { return 0; }
    double addMainPlayerAttr() const { return 0; }
    double addInspireEffect() const { return 0; }
    /// The most friends a player may have (the constant Friend.Max.Num).
    int getFriendNum() const;
};

}  // namespace nf::top_up
