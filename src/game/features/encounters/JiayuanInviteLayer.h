#pragma once
// The homestead's invitation screen: the own code to copy, the ways to accept a friend's code (while the player may
// still) and to share the invitation, and the inviter's reward ladder, each row with its target, its reward's
// preview, the rewards waiting and the claim.
#include <map>
#include <string>
#include <string_view>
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
/// One entry for each row of the ladder table: the record's i-th for row i, and for a row beyond the record's
/// entries the row itself with nothing reached.
std::vector<LadderEntry> ladderEntries(const std::string& record);

/// A ladder cell's labels for the rewards waiting and for the times reached against the most claimed, and its
/// target label's place as the layout has it (for a target that is no longer upright).
struct LadderCell {
    std::string_view waiting, reached;
    Vec2 targetAnchor, targetAt;
    /// The target's text area as laid out, for the rows not read upright.
    Size targetArea;
};
/// Fills a ladder cell with an entry and its table row: the target, the reward's preview, the counts and the claim.
void fillLadderCell(BaseLayer& screen, QKWidget& cell, const LadderEntry& entry, const LadderCell& look);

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

    /// Each panel's labels and target place as the layout has it.
    std::map<int, LadderCell> cells_;
};

}  // namespace nf::encounters
