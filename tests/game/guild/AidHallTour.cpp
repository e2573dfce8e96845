// The aid hall's screens in the tour: the main screen with an open request of the player's and members' cards (one
// member without a request, one full), the request chooser, the count chooser for a gift, the giving rank, the gifts
// received over two days and the achievements with one new.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/features/guild/FactionJiShiTangManager.h"
#include "game/guild/GuildScreensSupport.h"
#include "messages/guild.h"
#include "messages/login.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

namespace nf::test::aid_hall_tour {
namespace {

constexpr std::int64_t kDay = 1798848000;  // a Saturday, 08:00 UTC+8

// The values fill the message by position, so their order must follow its fields. The update time
// is an hour before kDay, 07:00 of the same UTC+8 day, which makes each request one of today's.
s2c::GuildGiveInfo request(std::int64_t id, const char* name, int type, int item, int limit, int current,
                           int received) {
    return {id, name, type, item, limit, current, received, kDay - 3600};
}

// Feeds the guild first and then what the hall's screens read. The player's own request has 1 of 5
// taken and 2 copies waiting. Among the members 203 has template 0 and so no request, 204 is full
// at 5 of 5, and 202 is open with 2 copies unclaimed.
void tellHall() {
    tellGuild();
    auto& net = the<net::Protocol>();
    net.dispatch(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{46, true, 0, 0}});
    net.dispatch(s2c::GUILD_GIVE_RESPONSE{
        request(1, "我", 7, 4001, 5, 1, 2),
        std::vector{request(201, "沈青崖", 7, 4004, 3, 1, 0), request(202, "林小楼", 7, 4002, 5, 0, 2),
                    request(203, "顾长风", 0, 0, 0, 0, 0), request(204, "苏晚晴", 8, 2129, 5, 5, 0),
                    request(205, "白墨", 7, 4007, 5, 2, 0)}});
    // Sets achievement 2 as the known one; the achievements entry later delivers 3 on top of it.
    net.dispatch(s2c::GUILD_GIVE_ACHIEVEMENT_RESPONSE{2});
}

}  // namespace

TOUR_ENTRY("logic.faction.JiShiTangMainLayer") {
    tellHall();
    auto& hall = the<guild::FactionJiShiTangManager>();
    hall.openJiShiTameMainLayer();
    player.waitFor("JiShiTangMainLayer");
    tellHall();  // the reply the opening asked for
    player.wait(0.5);
}

TOUR_ENTRY("logic.faction.JiShiTangChooseLayer") {
    tellHall();
    // The heroes come before the chooser opens, because its soul list is drawn from the heroes the
    // player owns.
    grantTourHeroes();
    the<guild::FactionJiShiTangManager>().openJiShiTangChooseLayer();
    player.waitFor("JiShiTangChooseLayer");
    player.wait(0.5);
}

TOUR_ENTRY("logic.faction.JiShiTangNumberLayer") {
    tellHall();
    auto& hall = the<guild::FactionJiShiTangManager>();
    // Open requests are listed in the reverse of the server's order, so the front one is 205, the
    // last open request in tellHall. It needs 5 and has 2, which leaves 3 copies to give. Another
    // member order in tellHall changes which gift this screen shows.
    hall.openJiShiTangGiveLayer(hall.memberInfo().front(), guild::FactionJiShiTangManager::TYPE_GIVE, false);
    player.waitFor("JiShiTangNumberLayer");
}

TOUR_ENTRY("logic.faction.JiShiBang") {
    tellHall();
    // The empty vector is needed: it gives guildGiveRank a value, and the loop below reaches
    // through it with an arrow, which an empty optional does not allow.
    s2c::GUILD_GIVE_RANK_RESPONSE rank{7, 85, "铁衣门", "我", 1, 0, std::vector<s2c::GuildGiveRankRow>{}};
    const char* names[] = {"沈青崖", "林小楼", "顾长风", "苏晚晴", "白墨", "唐九", "我"};
    const char* guilds[] = {"铁衣门", "听雪楼", "铁衣门", "落霞谷", "飞鸿堂", "铁衣门", "铁衣门"};
    // Yields ranks 1 to 7 with player ids 200 to 206 and scores falling by 120 from 900 to 180.
    // The second-last value runs 1 to 5 and starts again at 1 for the sixth row.
    for (int i = 0; i < 7; ++i)
        rank.guildGiveRank->push_back({i + 1, 200 + i, names[i], guilds[i], 900 - i * 120, 1 + i % 5, 0});
    the<guild::FactionJiShiTangManager>().openJiShiBangLayer();
    the<net::Protocol>().dispatch(rank);
    player.waitFor("JiShiBang");
}

TOUR_ENTRY("logic.faction.ShouZengJiLu") {
    tellHall();
    // In UTC+8 these stand at 10:00 and 08:01 of January 2 and at 09:00 of January 1, so the list
    // needs two day headings. The second name holds angle brackets, which rich text could take for
    // a tag.
    std::vector<s2c::GuildGiveRecord> gifts{
        {kDay + 7200, "沈青崖", 4001, 2}, {kDay + 60, "林<小楼>", 4001, 1}, {kDay - 86400 + 3600, "顾长风", 2129, 3}};
    the<guild::FactionJiShiTangManager>().openShouZengJiLuLayer();
    the<net::Protocol>().dispatch(s2c::GUILD_GIVE_RECORD_RESPONSE{gifts});
    player.waitFor("ShouZengJiLu");
}

TOUR_ENTRY("logic.faction.JiShiTangchengjiuLayer") {
    tellHall();
    // Delivered before the layer opens, so that 3 already follows tellHall's 2 and one achievement
    // is new when the screen is built.
    the<net::Protocol>().dispatch(s2c::GUILD_GIVE_ACHIEVEMENT_RESPONSE{3});
    the<guild::FactionJiShiTangManager>().openChengjiuLayer();
    the<net::Protocol>().dispatch(
        s2c::GUILD_GIVE_RANK_RESPONSE{7, 620, "铁衣门", "我", 1, 0, std::vector<s2c::GuildGiveRankRow>{}});
    player.waitFor("JiShiTangchengjiuLayer");
}

}  // namespace nf::test::aid_hall_tour
