#pragma once
// The battle lines of a guild war as both wars keep them: the own guild's three lines of at most ten members with an
// elite each, the members not yet standing in a line, and the records of one match (the two guilds' six lines and
// the one-on-one fights of each line in order). Lines are numbered 1 to 3 here; requests carry 0 to 2.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace s2c {
struct BattleTeam;
struct GuildWarFight;
}  // namespace s2c

namespace nf::guild_wars {

inline constexpr int kLineCount = 3;
inline constexpr int kLineCapacity = 10;

/// A member standing in one of the own guild's lines, or a member of the guild not yet in one.
struct LineMember {
    std::int64_t playerId = 0;
    std::string playerName;
    int profession = 0;
    std::int64_t power = 0;
    int headPicFrame = 0;
};

/// A member of one of the two guilds of a match, as the records show him.
struct MatchMember {
    std::int64_t playerId = 0;
    std::string name;
    int profession = 0;
    /// The head across servers.
    int useIcon = 0;
    std::int64_t power = 0;
    int headPicFrame = 0;
    /// He is his line's elite.
    bool isLeader = false;
};

/// One fight of a match; the first of a line is the two elites' fight.
struct LineFight {
    int team = 0;  // the line from 0
    int scene = 0;
    int index = 0;
    std::int64_t atkPlayerId = 0, defPlayerId = 0;
    std::optional<std::int64_t> winPlayerId;
    std::int64_t replayId = 0;  // 0: nothing to replay
};

/// One of the two guilds of the match on show.
struct GuildHeader {
    std::string name;
    std::string bannerId;
    int peakAddition = 0;  // hundredths of a percent
};

/// How far one line of a match has got on the clock: ended, fights begun (the last of them running), seconds left.
struct LineProgress {
    bool ended = false;
    int count = 0;
    int secondsLeft = 0;
};

class BattleLineStore {
public:
    /// Which field orders a line's fights: `scene` in-server, `index` across servers.
    enum class FightOrder { Scene, Index };
    explicit BattleLineStore(FightOrder order) : order_(order) {}

    /// Forgets the lines, elites, match members, fights and guild headers (not the last match message's order).
    void clear();

    /// Stores the own guild's lines from a member-info message; a missing line is an empty one.
    void storeLines(const std::vector<s2c::BattleTeam>& lines);
    /// A line's members in slot order, none before the first member info.
    const std::vector<LineMember>* getMemberDataByIndex(int line) const;
    /// A line's elite, absent when it has none or it stands in none of its places; none before the first member
    /// info (the outer optional).
    std::optional<std::optional<LineMember>> getLeaderDataByIndex(int line) const;
    bool linesLoaded() const { return loaded_; }
    /// The guild's members (in the guild list's order) that stand in no line.
    std::vector<LineMember> getUnSignupMemberData() const;

    /// Splits a match message: the first three lines are the attacker's, the next three the defender's.
    void resetFightRecordInfo(const std::vector<s2c::BattleTeam>& teams, const std::vector<s2c::GuildWarFight>& fights);
    const std::vector<LineFight>& getTeamInfoByIndex(int line) const;
    const std::vector<MatchMember>& getAtkMemberInfo(int line) const;
    const std::vector<MatchMember>& getDefMemberInfo(int line) const;

    void setGuildDataInfo(GuildHeader attacker, GuildHeader defender);
    const GuildHeader& attackerHeader() const { return attacker_; }
    const GuildHeader& defenderHeader() const { return defender_; }

    /// Where line L (1 to 3) stands when fight n of the match (numbered across lines 1, 2, 3) is running.
    LineProgress lineAt(int line, int runningFight, int secondsLeft) const;

private:
    static std::size_t slot(int line);

    FightOrder order_;
    bool loaded_ = false;
    std::array<std::vector<LineMember>, kLineCount> members_;
    std::array<std::optional<LineMember>, kLineCount> elites_;
    std::array<std::vector<MatchMember>, kLineCount> attackers_, defenders_;
    std::array<std::vector<LineFight>, kLineCount> fights_;
    GuildHeader attacker_, defender_;
};

}  // namespace nf::guild_wars
