#pragma once
// Friends: the player's friendships as the server last sent them (friends with their gift flags, who was given to
// and drawn from today, recommendations, applications) and the red points that announce news, the requests that
// change them, and the openers of the friends screen. Every change of a list is told by UpdateList.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"

namespace s2c {
struct FRIEND_INFO_LIST;
struct SUCESS_FRIEND_EXEC;
struct RECOMMEND_FRIEND_LIST;
struct FRIEND_APPLY_LIST;
struct APPLY_FRIEND_SUCESS;
struct RECOMMEND_FRIEND;
struct NEW_APPLY;
struct NEW_FRIEND;
struct PlayerSimpleInfo;
}  // namespace s2c

namespace nf::friends {

/// The summary of a player as the friends messages and the player information carry it. The last three fields are
/// the screens' own: copies of the entry's flags for the row that shows it.
struct PlayerSimpleInfo {
    std::int64_t playerId = 0;
    std::string name;
    int level = 0;
    int vip = 0;
    int icon = 0;
    std::optional<int> headPicFrame{};
    long long power = 0;
    bool online = false;
    /// Milliseconds on the server clock.
    std::int64_t lastLoginTime = 0;
    int starHeroRanking = 0;
    int ladderGrade = 0;
    std::optional<std::int64_t> guildId{};
    std::string guildName;
    /// The power of the team the player would guard a mine with; absent when the server does not say.
    std::optional<long long> minePower{};

    bool give = false;
    bool apply = false;
    bool isInvitation = false;
};

/// A record of the wire as the model keeps it.
PlayerSimpleInfo fromMessage(const s2c::PlayerSimpleInfo& message);

struct FriendEntry {
    PlayerSimpleInfo info;
    /// This friend gave the player a gift that the player may draw.
    bool give = false;
    bool assistantGive = false;
};

/// A recommended or searched player.
struct RecommendEntry {
    PlayerSimpleInfo info;
    /// The player applied to be this player's friend.
    bool apply = false;
};

/// The tabs of the friends screen; None while it is not shown.
enum class FriendPage { None = 0, friendsList = 1, addFriend = 2, applicationList = 3, friendAssist = 4 };

/// What an EXEC_APPLY_FRIEND answers.
enum class ApplyAnswer { AcceptOne = 1, AcceptAll = 2, RefuseOne = 3, RefuseAll = 4 };

/// The friends screen as the model reaches it: its tab red points are set again when news arrives on another tab,
/// and an opener may turn it to the assist tab.
class FriendScreen {
public:
    virtual ~FriendScreen() = default;
    virtual void updateRedPoint() = 0;
    virtual void showZhuzhanPage() = 0;
};

class FriendManager final : public Manager {
public:
    static constexpr Event<> UpdateList{"FriendManager.UpdateList"};
    /// The main town's mark lit: news arrived while the friends screen was closed.
    static constexpr Event<> TownRedPoint{"FriendManager.TownRedPoint"};

    /// The kinds of a SUCESS_FRIEND_EXEC.
    static constexpr int kApplicationsAnswered = 1, kGiftsGiven = 2, kGiftsDrawn = 3, kDeletedByPlayer = 4,
                         kGiftsReceived = 5, kFriendsRemoved = 6, kAssistGiftsReceived = 7, kAssistGiftsDrawn = 8;

    FriendManager();
    /// A fresh login to this or another account: everything of the last account goes.
    void restart() override;
    /// A silent re-login to the same account: the applications are asked again and the red points go out.
    void reload();
    void dailyReset() override { reloadFriendList(); }

    const std::vector<FriendEntry>& getFriendInfoList() const { return friendInfoList; }
    const std::vector<RecommendEntry>& getRecommendFriendList() const { return recommendFriendList; }
    const std::vector<PlayerSimpleInfo>& getFriendApplyList() const { return friendApplyList; }
    const PlayerSimpleInfo* getFriendInfoByID(std::int64_t playerId) const;
    bool isInFriendList(std::int64_t playerId) const { return getFriendInfoByID(playerId) != nullptr; }
    bool isInGivePlayers(std::int64_t playerId) const;
    bool isInDrawPlayers(std::int64_t playerId) const;
    /// Some friend gave an assist gift not drawn yet.
    bool isAssitAwardGet() const;
    /// That friend first, the others in their order; no event.
    void moveFriendInfoToFront(std::int64_t playerId);

    void requestFriendList();
    void reloadFriendList() { requestFriendList(); }
    void requestRecommendFriend();
    /// Asks once a login.
    void requestFriendApplyList();
    void queryPlayer(const std::string& name);
    void requestFriend(std::int64_t playerId);
    /// Applies to every recommended player not applied to yet.
    void requestAllFriend();
    /// Player id 0 answers every pending application.
    void excuteFriendApply(ApplyAnswer type, std::int64_t playerId);
    void deleteFriend(std::int64_t playerId);
    /// Gives a gift; 0 gives to every friend.
    void send(std::int64_t playerId);
    void sendAll();
    /// Draws a friend's gift; 0 draws every one.
    void get(std::int64_t playerId);
    void getAll();
    void friendChallenge(std::int64_t playerId);

    /// The friends screen reports its tab, None when it hides.
    void setSelectedPageIndex(FriendPage page) { selectedPageIndex = page; }
    FriendPage getSelectedPageIndex() const { return selectedPageIndex; }
    bool isShowRedPoint() const { return showRedPoint; }
    void hideRedPoint() { showRedPoint = false; }
    bool isShowNewFriendRedPoint() const { return showNewFriendRedPoint; }
    void hideNewFriendRedPoint() { showNewFriendRedPoint = false; }
    bool isShowNewApplyRedPoint() const { return showNewApplyRedPoint; }
    void hideNewApplyRedPoint() { showNewApplyRedPoint = false; }

    void openFriendMainLayer();
    /// The friends screen on its assist tab.
    void openFriendZhuzhanLayer();
    /// The friends screen that the model tells of news: the screen sets itself while it exists, and none after.
    void setFriendLayer(FriendScreen* screen) { friendLayer = screen; }

    /// The time since a last login, in seconds: "n minutes ago" up to "2 weeks ago".
    static std::string formatTimeToString(double seconds);
    /// The same in the short form of the contest screens.
    static std::string formatTimeToStringWithOut(double seconds);

private:
    void onList(const s2c::FRIEND_INFO_LIST& message);
    void onExec(const s2c::SUCESS_FRIEND_EXEC& message);
    void onRecommendList(const s2c::RECOMMEND_FRIEND_LIST& message);
    void onApplyList(const s2c::FRIEND_APPLY_LIST& message);
    void onApplied(const s2c::APPLY_FRIEND_SUCESS& message);
    void onSearched(const s2c::RECOMMEND_FRIEND& message);
    void onNewApply(const s2c::NEW_APPLY& message);
    void onNewFriend(const s2c::NEW_FRIEND& message);

    /// News for a tab: lights the marks by the screen's state; true when the screen shows that tab.
    bool newsFor(FriendPage page, bool& tabFlag);
    void removeFriends(const std::vector<std::int64_t>& ids);

    std::vector<FriendEntry> friendInfoList;
    std::vector<std::int64_t> givePlayers, drawPlayers, drawAssistantPlayers;
    std::vector<RecommendEntry> recommendFriendList;
    std::vector<PlayerSimpleInfo> friendApplyList;
    std::vector<std::int64_t> applyFriendID;
    ApplyAnswer excuteType = ApplyAnswer::AcceptOne;
    bool isRequestFriendApplyList = false;
    FriendPage selectedPageIndex = FriendPage::None;
    bool showRedPoint = false, showNewFriendRedPoint = false, showNewApplyRedPoint = false;
    FriendScreen* friendLayer = nullptr;
};

}  // namespace nf::friends
