#pragma once
// The popup of the cross-server ladder's rank list: another player's head, level, name, VIP mark, badges and power
// over his line-up on the grid, with add as friend and guild invitation for players of the player's own server.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/features/lineup/OtherArmyLayer.h"

namespace nf::friends {

class FriendInfoNewLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.friends.FriendInfoNewLayer";
    static constexpr std::string_view kLayout = "friends/InfoNew";

    FriendInfoNewLayer();
    static FriendInfoNewLayer& open(const lineup::OtherLineup& details);

    void loadData(lineup::OtherLineup details) { details_ = std::move(details); }
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    /// The player is of the server logged into.
    bool isOwnServer() const;

private:
    void refreshUI();
    void refreshDesc();
    void refreshRoles();

    lineup::OtherLineup details_;
};

}  // namespace nf::friends
