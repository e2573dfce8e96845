#pragma once
// The invitation screens that show the own code on the homestead tab's ground: the list variant (the inviter's
// ladder as a list, most rewards waiting first, with the ways to accept a friend's code and to invite friends) and
// the four-tier variant (four reward tiers by the number of friends invited, and the field to verify a friend's
// code). Both are named "InviteLayer" and open by their module paths.
#include <string>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/encounters/JiayuanInviteLayer.h"

namespace nf {
class QKTextField;
}

namespace nf::encounters {

/// What both variants share of the layout: the invitation's half shown, the homestead tab's and the other variant's
/// widgets hidden, and the close button.
class CodeInviteLayer : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "encounters/CodeLayer";

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

protected:
    explicit CodeInviteLayer(std::vector<std::string> othersWidgets);

private:
    std::vector<std::string> others_;
};

namespace invite_list {

/// The ladder in the list's order: more rewards waiting first; equal waiting, the lower row id first.
void sortLadder(std::vector<LadderEntry>& entries);

class InviteLayer final : public CodeInviteLayer {
public:
    static constexpr float kCellWidth = 194;

    InviteLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    /// The ladder as drawn, and the cell that shows an entry (null when it is out of view).
    const std::vector<LadderEntry>& entries() const { return entries_; }
    QKWidget* cell(int index) const { return ladder_.itemAt(index); }

private:
    void refresh();

    kit::RowList ladder_;
    std::vector<LadderEntry> entries_;
    LadderCell cell_;
};

}  // namespace invite_list

namespace invite_tiers {

/// A tier as the record tells it: the friends still needed (0 once complete) and whether its reward was claimed.
struct TierState {
    int needed = 0;
    bool claimed = false;
    bool complete() const { return needed == 0; }
};
/// Tier `tier` needing `inviteTime` friends, with `inviteCount` invited and the claimed tiers joined by ",".
TierState tierState(int tier, int inviteTime, int inviteCount, const std::string& claimedTiers);

class InviteLayer final : public CodeInviteLayer {
public:
    static constexpr int kTiers = 4;

    InviteLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    void refresh();
    void verify();

    QKTextField* field_ = nullptr;
};

}  // namespace invite_tiers

}  // namespace nf::encounters
