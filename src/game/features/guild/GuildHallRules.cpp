/*
 * Pure functions that turn facts passed in by the caller into what the guild hall shows; they keep
 * no state and touch no widget.
 */
#include "game/features/guild/GuildHallRules.h"

#include <algorithm>
#include <cmath>

#include "framework/core/QKArray.h"

namespace nf::guild {

MemberRowButtons memberRowButtons(const MemberRowFacts& f) {
    MemberRowButtons b;
    // The own row can only offer the claim, so it leaves before any rule about posts.
    if (f.own) {
        b.claim = f.coin > 0;
        return b;
    }
    if (f.myPost == FactionManager::Leader) {
        b.makeFriends = true;
        b.appoint = true;
        // A pending hand-over swaps appoint for its cancel button, on the receiver's row only.
        if (f.currState == 1 && f.handoverReceiver) {
            b.appoint = false;
            b.cancelHandover = true;
        }
    } else if (f.memberPost == FactionManager::Leader) {
        b.makeFriends = true;
        b.impeach = f.canImpeach;
        // A running impeachment hides the impeach button even when canImpeach holds; the impeacher
        // may cancel, others see it in progress.
        if (f.currState == 3) {
            b.impeach = false;
            b.cancelImpeach = f.iAmImpeacher;
            b.impeaching = !f.iAmImpeacher;
        }
    } else {
        b.makeFriends = true;
    }
    // Comes last so that it overrules every branch above.
    if (!f.befriendable) b.makeFriends = false;
    return b;
}

std::vector<GuildApplyInfo> applicationsInOrder(const std::vector<GuildApplyInfo>& list) {
    QKArray<GuildApplyInfo> array;
    for (const auto& a : list) array.pushBack(a);
    array.sort([](const GuildApplyInfo& a, const GuildApplyInfo& b) { return a.applyTime < b.applyTime; });
    std::vector<GuildApplyInfo> out;
    // QKArray counts from 1 up to and including its length.
    for (int i = 1; i <= array.length(); ++i) out.push_back(*array.objectAt(i));
    return out;
}

float bannerListOffset(int step, const BannerChoice& working, float listWidth) {
    using G = BannerListGeometry;
    float offset = 0, content = 0;
    if (step == 1) {
        offset = G::kBgCellWidth * float(working.bannerBg - 2);
        content = G::kBgCells * G::kBgCellWidth;
    } else {
        // Two emblems share a column: 9 and 10 both give column 5, an offset of 145.
        const int column = (working.bannerIcon + 1) / 2;
        offset = G::kIconCellWidth * float(column - 4);
        content = G::kIconColumns * G::kIconCellWidth;
    }
    offset = std::max(offset, 0.f);
    // Background 4 asks for 504, but a list 900 wide over 1260 of content stops at 360; a list
    // wider than its content stays at 0.
    return std::min(offset, std::max(content - listWidth, 0.f));
}

}  // namespace nf::guild
