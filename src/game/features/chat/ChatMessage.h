#pragma once
// One entry of a chat channel: a line as the server sends it or as the game builds it (system notices, red packets,
// guild records, the own private line), or a date separator between two days.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace s2c {
struct ChatMessage;
}

namespace nf::chat {

struct ChatMessage {
    std::optional<int> chatType;
    std::optional<std::string> content;
    /// The sender; 0 or absent for the system's lines.
    std::optional<std::int64_t> playerId;
    std::optional<std::string> name;
    /// 0 marks a system line; absent is a player's (guild records carry none).
    std::optional<int> roleId;
    std::optional<int> icon, headPicFrame, quality;
    /// 127: the sender hides the VIP mark.
    std::optional<int> vipLevel, level;
    /// Milliseconds of the server clock.
    std::optional<std::int64_t> timestamp;
    /// Place 1-10 on the power list; 20 or absent: none.
    std::optional<int> titleType;
    std::optional<int> starHeroRanking, ladderGrade;
    std::optional<std::int64_t> guildId;
    std::optional<std::string> guildName;
    std::optional<int> competence;
    std::optional<int> serverId;
    std::optional<std::string> serverName;
    std::optional<int> guideType;

    // Filled by the game.
    /// The partner of a private conversation's line.
    std::optional<std::int64_t> sourceID;
    /// Guilds that invited this sender since login.
    std::vector<std::int64_t> invitationGuilds;
    /// Guild invitations: a system entry, with accept and ignore buttons; 1 shows the guild's name, 2 the post.
    bool systemMsg = false, showInviteBtns = false;
    int showGuidNameOrPosition = 0;
    /// A guild record.
    bool inviteMsg = false;
    std::optional<std::int64_t> redPacketGmId;
    std::optional<int> redPacketId;
    // The team channel's invitations.
    bool isAssist = false;
    std::optional<int> showType;
    std::optional<std::int64_t> leader, teamId;
    std::optional<std::string> teamName;

    /// A date separator: the day (UTC+8, "%Y-%m-%d") of the line before it, whose timestamp it carries.
    bool spilt = false;
    std::string expression;

    static ChatMessage fromWire(const s2c::ChatMessage& wire);
    /// A line of the system (roleId 0, sender 0) in a channel, stamped now.
    static ChatMessage system(int chatType, std::string content, std::string name);
    bool isSystem() const { return roleId && *roleId == 0; }
};

/// A guild red packet as the guild channel shows it: the red-packet model hands these over.
struct RedPacketRecord {
    struct Sender {
        std::int64_t playerId = 0;
        int icon = 0;
        std::string name;
        int vipLevel = 0, level = 0, competence = 0;
        std::optional<int> frame;
    };
    /// 1: a system red packet.
    int type = 0;
    std::string desc;
    Sender sendPlayer;
    /// Milliseconds.
    std::int64_t startTime = 0;
    std::optional<std::int64_t> guildId;
    std::optional<std::string> guildName;
    std::optional<int> starHeroRanking, ladderGrade;
    std::int64_t id = 0;
    int redPacketId = 0;
};

}  // namespace nf::chat
