#pragma once
// The homestead's invitation screen: the own code to copy, the ways to accept a friend's code (while the player may
// still) and to share the invitation, and the inviter's reward ladder, each row with its target, its reward's
// preview, the rewards waiting and the claim.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/common/BaseLayer.h"

namespace nf::encounters {

/// A row of the ladder as the record tells it: reached numTotal times, its reward claimed numGet times.
struct LadderEntry {
    int id = 0, numTotal = 0, numGet = 0;
    int times() const { return numTotal - numGet; }
};

/// The ladder of "id_reached_claimed" entries joined by "&", in the text's order (malformed entries skipped).
std::vector<LadderEntry> parseLadder(const std::string& record);

class JiayuanInviteLayer final : public BaseLayer {
public:
    static constexpr int kJiangliNum = 10;

    JiayuanInviteLayer();
    void registerEvents() override;
    void onShow() override;

    /// Whether a ladder row's claim is offered: claims left under its count and completions not all claimed.
    static bool claimable(const LadderEntry& entry, int rewardGetCount);

private:
    void redraw();

    /// Each target's place as the layout has it, for a row that is no longer upright.
    std::map<int, std::pair<Vec2, Vec2>> layoutTargets_;
};

}  // namespace nf::encounters
