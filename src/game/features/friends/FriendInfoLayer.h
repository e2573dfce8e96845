#pragma once
// The player information popup: another player's head, level, name, VIP mark, badges, power, guild and last login,
// with the social actions that fit where his head was tapped (private chat, duel, his heroes, delete or add as a
// friend, report, guild invitation). The plain form serves the friends list and the guild's applications, the
// context form every registered head by its show type, the cross-server form players of other servers.
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "game/common/BaseLayer.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/friends/PlayerHeader.h"
#include "game/features/lineup/OtherArmyLayer.h"

namespace nf::friends {

class FriendInfoLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.friends.FriendInfoLayer";
    static constexpr std::string_view kLayout = "friends/Info";
    /// The show types whose buttons the context form knows.
    static constexpr int kFriends = 1, kVersus = 2, kGuild = 3, kPublicChat = 4, kOtherServer = 5, kContest = 6,
                         kCrossOpponent = 8;

    /// The action buttons, in the order that also decides their slots.
    enum Action { Chat, Pk, View, Del, Add, Report, Invite, kActions };
    /// The places of the context forms.
    enum class Slot { UpperLeft, UpperRight, LowerLeft, LowerRight, Corner };

    FriendInfoLayer();

    /// The popup from the screen cache: the plain form.
    static FriendInfoLayer& open(const PlayerSimpleInfo& record);
    /// The context form of a show type.
    static FriendInfoLayer& openByType(const PlayerSimpleInfo& record, int showType);
    /// The cross-server form; the hero is the one view opens.
    static FriendInfoLayer& openByServerType(const lineup::OtherLineup& details, int heroId, int showType);

    /// Set by the guild's applications list: no guild line and no invitation.
    void setFromFaction(bool fromFaction) { isFromFaction = fromFaction; }
    void setInfo(const PlayerSimpleInfo& record);
    void setInfoByType(const PlayerSimpleInfo& record, std::optional<int> showType);
    void setInfoByServerType(const lineup::OtherLineup& details, int heroId, int showType);

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    /// What the popup shows, for the tests: a friend's record or another server's details.
    const std::variant<std::monostate, PlayerSimpleInfo, lineup::OtherLineup>& shown() const { return info; }

private:
    void drawHeader(const PlayerHeader& header, long long power);
    /// Every button back to the layout's look and places, with its ordinary action.
    void resetButtons();
    void place(Action action, Slot slot);
    /// The cross-server form's greyed buttons take no touch (set again after the events are bound).
    void applyServerTouches();
    QKWidget& button(Action action) const;
    std::int64_t shownPlayerId() const;

    void onChat();
    void onPK();
    void onView();
    void onDel();
    void onAdd();
    void onJbwj();
    void btnInviteClickHandle();

    std::variant<std::monostate, PlayerSimpleInfo, lineup::OtherLineup> info;
    bool isFromFaction = false;
    /// The cross-server form: its hero for view, and whether challenge opens the duel.
    std::optional<int> serverHero_;
    bool serverChallenge_ = false;
    struct Home {
        Vec2 position;
        bool visible = false;
    };
    Home homes_[kActions];
};

}  // namespace nf::friends
