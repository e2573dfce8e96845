#pragma once
// One player in the friends lists, filled on a row cloned from the cell layout: head, level, name, VIP mark, badges,
// power and last login, and the buttons of its kind (gifts, application, answers, invitation). The row's widgets
// are bound through the screen that shows it, again on each fill.
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/features/friends/FriendManager.h"

namespace nf {
class BaseLayer;
class QKWidget;
}  // namespace nf

namespace nf::friends {

enum class CellKind { friendsList = 1, addFriend = 2, applicationList = 3, friendsTeam = 4 };

class FriendCell {
public:
    static constexpr std::string_view kLayout = "friends/FriendCell";
    static constexpr float kWidth = 731, kHeight = 148;
    static constexpr std::string_view kInviting = "ui_new/friend/btn_yqz.png", kInvite = "ui_new/friend/btn_yq.png";

    FriendCell(BaseLayer& owner, QKWidget& row) : owner_(owner), row_(row) {}

    /// Fills the row. The revenge dungeon's picker gives its flag and whether inviting is locked.
    void setInfo(CellKind kind, const PlayerSimpleInfo& info, bool isShiXinTai = false, bool inviteLocked = false);
    /// The team contest's picker: a player of the list is being invited.
    void setTeamListInfo(std::int64_t playerId, const std::vector<std::int64_t>& inviting);

private:
    QKWidget& widget(std::string_view name) const;
    void invite(const PlayerSimpleInfo& info, bool isShiXinTai);

    BaseLayer& owner_;
    QKWidget& row_;
};

}  // namespace nf::friends
