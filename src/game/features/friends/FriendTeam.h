#pragma once
// The picker in which a player of the cross-server team contest invites friends into his contest team: the friends
// of the contest's level who are not in the team, those already invited marked, and the count of the others. The
// revenge dungeon's team invites through the same picker, over its own team and invitations.
#include <string_view>
#include <vector>

#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/friends/FriendManager.h"

namespace nf::friends {

class FriendTeam final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.friends.FriendTeam";
    static constexpr std::string_view kLayout = "friends/FriendTeam";
    static constexpr std::string_view kRevengePath = "logic.shixintai.ShiXinTaiFriendTeam";
    static constexpr int kContestFunction = 2217;

    /// For the revenge dungeon's team, or the contest's.
    explicit FriendTeam(bool revenge = false);
    static FriendTeam& open();

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void dispose() override;
    const std::vector<PlayerSimpleInfo>& rows() const { return rows_; }

private:
    void refresh();

    bool revenge_ = false;
    std::vector<PlayerSimpleInfo> rows_;
    kit::RowList list_;
};

}  // namespace nf::friends
