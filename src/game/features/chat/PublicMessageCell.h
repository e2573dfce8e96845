#pragma once
// The chat window's rows: a message cell that draws one chat entry of any channel (head and frame, the name row with
// level, VIP mark, tag, title and badges, the cleaned text with its emoticons, the time) and a date separator.
#include <memory>
#include <optional>

#include "game/common/BaseLayer.h"
#include "game/features/chat/ChatMessage.h"

namespace nf {
class QKRichText;
class QKWidget;
}  // namespace nf

namespace nf::chat {

class ChatMainLayer;

/// The text a message cell shows: emoji stripped, a player's angle brackets escaped (a system line keeps its
/// markup), the emoticons' markup, all in the line paragraph.
std::string cellText(const ChatMessage& message);
/// The tag after the name: the guild of a public line, the post of a guild line, the server of a cross-server line.
std::optional<std::string> cellTag(const ChatMessage& message);

class PublicMessageCell final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "chat/PublicMessageCell";
    static constexpr float kWidth = 758, kHeight = 112;
    /// A guild invitation answers for a day.
    static constexpr double kInvitationSeconds = 86400;

    PublicMessageCell();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void setLogic(ChatMainLayer* logic) { logic_ = logic; }
    void setMessage(const ChatMessage& message);
    const ChatMessage& message() const { return message_; }
    void refreshUI();

private:
    void drawVip(int vipLevel);
    void placeBadges();
    void answerInvitation(bool accept);
    /// A guild red packet the model knows: its picture and blessing, view, and grab or send one.
    void drawRedPacket();

    ChatMessage message_;
    ChatMainLayer* logic_ = nullptr;
    std::shared_ptr<QKRichText> text_, special_;
    Vec2 nameHome_, tagHome_, titleHome_;
    std::weak_ptr<QKWidget> starBadge_, ladderBadge_;
    bool registered_ = false;
};

class TimeSpilt final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "chat/TimeSpilt";
    static constexpr float kHeight = 40;
    TimeSpilt();
    void setMessage(const ChatMessage& separator);
};

}  // namespace nf::chat
