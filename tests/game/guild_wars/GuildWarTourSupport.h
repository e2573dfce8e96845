#pragma once
// What both guild wars' tour entries draw alike: a line of a match's record, its fights, and the guild's members
// standing in no battle line yet.
#include <cstdint>
#include <vector>

#include "framework/core/Game.h"
#include "framework/net/Protocol.h"
#include "messages/guild.h"
#include "messages/guild_wars.h"

namespace nf::test {

/// A line of n fighters from id `first` on, the first its elite.
inline s2c::BattleTeam recordLine(std::int64_t first, int n) {
    static constexpr const char* names[] = {"林清风", "沈青崖", "苏晚照", "顾长歌",   "柳如烟", "秦无衣",
                                            "萧雨歇", "温如玉", "陆青",   "慕容千山", "白小楼", "独孤一剑"};
    s2c::BattleTeam t;
    t.eliteId = first;
    t.battleInfo.emplace();
    for (int i = 0; i < n; ++i) {
        const auto id = first + i;
        t.battleInfo->push_back({id, names[id % 12], int(1 + id % 6), 90000 + 1000 * id, 0, 0});
    }
    return t;
}

/// A fight of a record: line `team` (from 0), its place in the line, the two fighters and who won; its replay id
/// counts from `replayBase`.
inline s2c::GuildWarFight recordFight(int team, int scene, std::int64_t atk, std::int64_t def, bool atkWon,
                                      std::int64_t replayBase) {
    return {team, scene, scene, atk, def, atkWon ? atk : def, replayBase + team * 10 + scene};
}

/// Four members of the guild who stand in no line.
inline void tellUnsignedMembers() {
    const char* names[] = {"秦无衣", "萧雨歇", "温如玉", "陆青"};
    s2c::GUILD_MEMBER_INFO_LIST members;
    members.infos.emplace();
    for (int i = 0; i < 4; ++i) {
        s2c::GuildMemberInfo m;
        m.playerId = 60 + i, m.name = names[i], m.level = 40 - i, m.power = 120000 - 9000 * i, m.competence = 3;
        m.profession = 1 + i;
        members.infos->push_back(m);
    }
    the<net::Protocol>().dispatch(members);
}

}  // namespace nf::test
