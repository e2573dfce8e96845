#pragma once
// The decisions of the guild hall's tabs and the banner editor, apart from their widgets: which buttons a member row
// shows, the order of the applications, and how far the editor's lists scroll to the working choice.
#include <cstdint>
#include <string>
#include <vector>

#include "game/features/guild/FactionManager.h"

namespace nf::guild {

// --- the members tab -------------------------------------------------------------------------------------------------

/// What is known of a member row when it is drawn.
struct MemberRowFacts {
    bool own = false;
    int memberPost = FactionManager::Member;
    int myPost = FactionManager::Member;
    /// The guild's pending operation: 1 hand-over, 3 impeachment.
    int currState = 0;
    /// The member is the pending operation's player (the hand-over's receiver); for an impeachment: the player is
    /// the impeaching member.
    bool handoverReceiver = false;
    bool iAmImpeacher = false;
    bool canImpeach = false;
    /// The make-friends reward waiting on the own row.
    int coin = 0;
    /// The member may be befriended today: above the player's level, tries left, not befriended today, and able
    /// to receive more.
    bool befriendable = false;
};

/// The buttons a member row shows; the five of the left slot move to the right one when make-friends is hidden.
struct MemberRowButtons {
    bool claim = false, makeFriends = false, appoint = false, impeach = false, cancelImpeach = false,
         impeaching = false, cancelHandover = false;
    /// Whether the pending operation's time shows (cancel hand-over, cancel impeachment, impeachment in progress).
    bool timeShown() const { return cancelImpeach || impeaching || cancelHandover; }
};
MemberRowButtons memberRowButtons(const MemberRowFacts& facts);

// --- the applications tab --------------------------------------------------------------------------------------------

/// The applications, the oldest first (the list's own sort: ties keep no promised order).
std::vector<GuildApplyInfo> applicationsInOrder(const std::vector<GuildApplyInfo>& list);

// --- the banner editor -----------------------------------------------------------------------------------------------

struct BannerListGeometry {
    static constexpr float kBgCellWidth = 252, kBgCellHeight = 243;
    static constexpr int kBgCells = 5;
    static constexpr float kIconCellWidth = 145, kIconCellHeight = 155, kIconGap = 140;
    static constexpr int kIconColumns = 10;
    static constexpr int kBackgrounds = 5, kColours = 6, kEmblems = 20;
    /// The cross extent of both lists' cells.
    static constexpr float kCellHeight = 300;
    /// The colour the list draws the backgrounds not chosen in.
    static constexpr int kUnchosenColour = 7;
};

/// How far left the list of a step moves so that the working choice shows: the background list for step 1, the
/// emblem list (columns of two) for step 2; never before the start nor past the end.
float bannerListOffset(int step, const BannerChoice& working, float listWidth);

}  // namespace nf::guild
