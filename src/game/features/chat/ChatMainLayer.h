#pragma once
// The chat window: one channel of the chat model at a time in a table of message and separator rows, the channel
// buttons on the left (the private one opening the partner list beneath it), emoticons by page, the input with a
// paste button, and the send. The selected side and the private panel's flag are the manager's, shared by windows.
#include <memory>
#include <optional>

#include "game/common/BaseLayer.h"
#include "game/features/chat/ChatMessage.h"

namespace nf {
class QKTableView;
class QKTextField;
class QKPageView;
}  // namespace nf

namespace nf::chat {

class ChatFriendsTableView;
class ChatManager;

class ChatMainLayer final : public BaseLayer {
public:
    static constexpr const char* kModule = "logic.chat.ChatMainLayer";
    static constexpr std::string_view kLayout = "chat/ChatMainLayer";
    static constexpr int kMaxInput = 60;
    static constexpr float kTextAreaWidth = 459, kKeyboardLift = 400;
    static constexpr double kPasteShownMs = 3000;
    static constexpr int kSmilesPerPage = 30, kSmileColumns = 10;
    static constexpr float kSmileStepX = 71, kSmileStepY = 70;
    static constexpr int kFriendsFunction = 1102, kGuildFunction = 1201;

    ChatMainLayer();
    ~ChatMainLayer() override;
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void onHide() override;
    void dispose() override;

    /// Selects a side from outside (1 public, 2 guild, 3 cross-server, 4 private, 5 team); nothing when selected.
    void changeGroupChoice(int side);
    /// The channel on show (1, 2, 5, 4 or 8).
    int getSelectedChannelIndex() const;
    /// Redraws the speakers, the messages and the hint; mode 0 keeps the rows in view, anything else scrolls down.
    void refreshUI(int scrollMode = 1);
    void refreshTableView(int scrollMode = 1);
    /// The selection step of a side button; false when the side is locked.
    bool selectSideButton(int side);
    ChatFriendsTableView& friendTableView() { return *friendTableView_; }

    /// The side a channel's button stands for, and its button's name.
    static int channelOfSide(int side);
    static const char* buttonOfSide(int side);

private:
    void clickSide(int side, bool fromOutside);
    void buildSmiles();
    void showSmilePanel(bool show);
    void send();
    void markSides();
    /// The team side shows while either team feature wants it.
    void showTeamSide();
    /// How far down the channel the oldest red packet still to grab stands; none without one.
    std::optional<float> heightAboveFirstOpenPacket() const;
    std::shared_ptr<QKTableViewCell> rowAt(QKTableView& table, int index);
    ChatManager& chat() const;

    std::shared_ptr<QKTableView> table_;
    std::shared_ptr<QKPageView> smilePages_;
    std::shared_ptr<ChatFriendsTableView> friendTableView_;
    QKTextField* input_ = nullptr;
    const std::vector<ChatMessage>* messageList_ = nullptr;
    std::vector<ChatMessage> teamRows_;
    int vipChatTimes_ = 0;
    bool firstLoad_ = true, smilesBuilt_ = false, raised_ = false;
    std::optional<TimerId> pasteTimer_;
    Vec2 home_;
};

}  // namespace nf::chat
