#pragma once
// Friends: the friend list as the server last sent it, which the assists read for their friends' names and rows,
// and the answers to what the player did to friends. The friends screen itself is not built yet.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"

namespace s2c {
struct FRIEND_INFO_LIST;
struct SUCESS_FRIEND_EXEC;
}  // namespace s2c

namespace nf::friends {

/// A player as the friends list shows one.
struct PlayerSimpleInfo {
    std::int64_t playerId = 0;
    std::string name;
    int level = 0;
    int vip = 0;
    int icon = 0;
    long long power = 0;
};

struct FriendEntry {
    PlayerSimpleInfo info;
    bool give = false;
    bool assistantGive = false;
};

class FriendManager final : public Manager {
public:
    static constexpr Event<> UpdateList{"FriendManager.UpdateList"};
    /// What a SUCESS_FRIEND_EXEC of type 8 reports: assist gifts drawn.
    static constexpr int kAssistGiftsDrawn = 8;

    FriendManager();

    const std::vector<FriendEntry>& getFriendInfoList() const { return friendInfoList; }
    const PlayerSimpleInfo* getFriendInfoByID(std::int64_t playerId) const;
    bool isInFriendList(std::int64_t playerId) const { return getFriendInfoByID(playerId) != nullptr; }

    void requestFriendList();
    void reloadFriendList() { requestFriendList(); }
    /// The friends screen on its assist page.
    void openFriendZhuzhanLayer();
    void openFriendMainLayer();

private:
    void onList(const s2c::FRIEND_INFO_LIST& message);
    void onExec(const s2c::SUCESS_FRIEND_EXEC& message);

    std::vector<FriendEntry> friendInfoList;
    std::vector<std::int64_t> givePlayers, drawPlayers, drawAssistantPlayers;
};

}  // namespace nf::friends
