#pragma once
// The private channel's partners beside the messages: friends with whom lines were exchanged first, newest first,
// then the other friends; choosing one switches the conversation. Its state belongs to every window (the manager
// holds one list), since one window is open at a time.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/features/friends/FriendManager.h"

namespace nf {
class QKTableView;
}

namespace nf::chat {

/// The partners to list: partners who are friends in the partner list's order, then the other friends.
std::vector<friends::PlayerSimpleInfo> partnerEntries(const std::vector<std::int64_t>& partners,
                                                      const friends::FriendManager& friends);

class ChatFriendListCell final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "chat/ChatFriendListCell";
    ChatFriendListCell();
    void setPlayerInfo(const friends::PlayerSimpleInfo& info);
    const friends::PlayerSimpleInfo& getPlayerInfo() const { return info_; }
    void selected();
    void unselected();
    void showRedPoint();
    bool isNeedShowRedPoint() const { return needShowRedPoint_; }
    std::function<void(std::int64_t)> onTap;
    void registerEvents() override;

private:
    friends::PlayerSimpleInfo info_;
    bool needShowRedPoint_ = false, bound_ = false;
};

class ChatFriendsTableView final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "chat/ChatFriendsTableView";
    static constexpr float kRowHeight = 64, kRowWidth = 148;

    ChatFriendsTableView();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void refreshUI();
    void selectCell(std::int64_t playerId);
    const friends::PlayerSimpleInfo* getFriendInfoByID(std::int64_t playerId) const;
    void onHide() override;
    std::int64_t selectedPlayerID() const { return selected_; }

private:
    std::shared_ptr<QKTableViewCell> cellAt(QKTableView& table, int index);

    std::vector<friends::PlayerSimpleInfo> friendList_;
    std::shared_ptr<QKTableView> table_;
    std::int64_t selected_ = 0;
    bool anyRow_ = false;
};

}  // namespace nf::chat
