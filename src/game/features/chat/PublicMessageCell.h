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
/// A team invitation's line: a text, the team's or inviter's name in red, a text.
std::string teamInvitationText(std::string_view before, const std::string& name, std::string_view after);
/// A guild red packet's picture by its kind (1 to 3; any other the first).
std::string redPacketPicture(int kind);
/// A red packet's line: its picture, then the sender's blessing as text.
std::string redPacketText(int kind, const std::string& blessing);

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
    /// The guild red packet a line stands for: view, grab or send one, its ground and its picture.
    void drawRedPacket();
    void answerInvitation(bool accept);
    /// Answers the team channel's invitation: the dungeon's while one is pending, else the contest's.
    void answerTeamInvitation(int answer);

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

/// The separator before the lines of an earlier visit; drawn like the date separator, on a layout of its own.
class OldSpilt final : public BaseLayer {
public:
    static constexpr std::string_view kModule = "logic.chat.OldSpilt";
    static constexpr std::string_view kLayout = "chat/OldSpilt";
    OldSpilt();
    void setMessage(const ChatMessage& separator);
};

/// A reduced cell for GM lines: head on its quality frame, level, VIP mark, name, the text as it stands and the time.
class GMMessageCell final : public BaseLayer {
public:
    static constexpr std::string_view kModule = "logic.chat.GMMessageCell";
    GMMessageCell();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void setMessage(const ChatMessage& message);
    void refreshUI();

private:
    ChatMessage message_;
    Vec2 nameHome_, tagHome_, titleHome_;
};

}  // namespace nf::chat
