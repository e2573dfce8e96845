// The back mountain's screens in the tour: the zone list with a zone under way, one cleared and one to open; the map
// of a zone under way with one checkpoint killed and another member fighting the next; the detail of a wounded
// checkpoint; the two rankings and the damage rewards with their replies.
#include <string>
#include <vector>

#include "framework/net/Protocol.h"
#include "game/features/back_mountain/HoushanManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/guild/GuildScreensSupport.h"
#include "game/model/MainPlayer.h"
#include "messages/guild.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

using back_mountain::HoushanManager;

s2c::GuildCheckpointRecord point(int id, bool pass, double share) {
    s2c::GuildCheckpointRecord p;
    p.checkpointId = id, p.pass = pass;
    std::vector<s2c::GuildEnemyState> states;
    for (int index : {1, 4, 7}) states.push_back({index, pass ? 0 : std::int64_t(10000 * share), 10000});
    p.states = states;
    return p;
}

/// Zone 1 cleared, zone 2 with its first checkpoint killed and the second wounded, held by another member.
void tellZones(bool held) {
    tellGuild({.level = 5, .post = 1, .boom = 860});
    const auto now = std::int64_t(the<model::MainPlayer>().getNowtime());
    s2c::GuildZoneRecord one;
    one.zoneId = 1, one.pass = true, one.bastPassTime = 5400000;
    one.checkpoints = std::vector{point(101, true, 0), point(102, true, 0), point(103, true, 0), point(104, true, 0)};
    s2c::GuildZoneRecord two;
    two.zoneId = 2;
    two.checkpoints =
        std::vector{point(201, true, 0), point(202, false, 0.55), point(203, false, 1), point(204, false, 1)};
    if (held)
        two.lockPlayerId = 77, two.lockTime = (now + 90) * 1000, two.lockPlayerName = "燕无归", two.profession = 5;
    s2c::PlayerZoneRecord mine;
    mine.zoneId = 2, mine.challengeCount = 1;
    mine.checkpoints = std::vector<s2c::PlayerCheckpointRecord>{{201, 22000}, {202, 9000}};
    the<net::Protocol>().dispatch(s2c::GUILD_ZONE_INFO{std::vector{one, two}, std::vector{mine}});
}

}  // namespace

TOUR_ENTRY("logic.faction.ChapterListLayer") {
    tellZones(false);
    the<HoushanManager>().showChapterListLayer();
}

TOUR_ENTRY("logic.faction.HoushanLayer") {
    tellZones(true);
    the<HoushanManager>().showHoushanLayer(2);
}

TOUR_ENTRY("logic.faction.HoushanBossDetail") {
    tellZones(false);
    the<HoushanManager>().showDetailLayer(2, 2);
}

TOUR_ENTRY("logic.faction.HoushanReward") {
    tellZones(false);
    the<HoushanManager>().showRewardLayer(2);
}

TOUR_ENTRY("logic.faction.HoushanChapterRank") {
    tellZones(false);
    the<HoushanManager>().showPassRankLayer(1);
    s2c::GuildPassRow first{"听雪楼", 6, 1850000, "沈青崖", 1798700000000};
    std::vector<s2c::GuildPassRow> ranks{{"听雪楼", 6, 1850000, "沈青崖", 3723000},
                                         {"青云阁", 5, 1420000, "白落衡", 5460000},
                                         {"铁衣门", 5, 1250000, "沈青崖", 90061000}};
    the<net::Protocol>().dispatch(s2c::GUILD_ZONE_PASS_INFO{first, ranks, 3});
}

TOUR_ENTRY("logic.faction.HoushanDamageRank") {
    tellZones(false);
    the<HoushanManager>().showHurtRankLayer(2);
    const char* names[] = {"沈青崖", "燕无归", "白落衡", "柳如是", "林清风"};
    std::vector<s2c::GuildHurtRow> rows;
    std::int64_t total = 0;
    for (int i = 0; i < 5; ++i) {
        const std::int64_t hurt = 42000 - i * 7300;
        total += hurt;
        rows.push_back({names[i], 40 - i, hurt, 1000 + i, 1 + i, 0});
    }
    the<net::Protocol>().dispatch(s2c::GUILD_CHECKPOINT_RANK_INFOS{rows, total});
}

}  // namespace nf::test
