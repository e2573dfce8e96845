// The red packets' screens in the tour: the main screen with a packet held, sending one, the packet sent, the luck
// ranking of a packet grabbed by five, the senders' board, the score's achievements and the activity packets (one
// kind sent today).
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/data/TimeUtil.h"
#include "game/features/guild/RedPacketManager.h"
#include "game/guild/GuildScreensSupport.h"
#include "messages/guild.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

// In milliseconds, like the start times built from it: packet 3 starts three minutes later, at
// 08:03.
constexpr std::int64_t kSent = 1798848000000;  // a Saturday, 08:00 UTC+8

// Builds a packet whose remainder follows from its grabs, so the two cannot disagree: kind 1 holds
// 100, and one grab of 9 leaves 91. The kind must be 1 to 3, as it indexes the totals. The grabs
// are not checked against the shares or the total, so the caller keeps them within both.
s2c::RedPacketInfo packet(std::int64_t id, int kind, int type, const char* sender, const char* blessing, int shares,
                          std::vector<std::pair<const char*, int>> grabs) {
    s2c::RedPacketInfo p;
    p.id = id, p.redPacketId = kind, p.type = type, p.desc = blessing, p.startTime = kSent + id * 60000;
    p.personNum = shares;
    const int totals[] = {100, 300, 500};
    p.totalSycee = totals[kind - 1];
    int left = p.totalSycee.value_or(0);
    p.receiver.emplace();
    std::int64_t who = 300;
    for (const auto& [name, sycee] : grabs) {
        // Receivers get the ids 301, 302 and so on, and the fourth value cycles within 1 to 5: 301
        // gives 2, 304 gives 5 and 305 gives 1.
        p.receiver->push_back({++who, name, sycee, 1 + int(who % 5), 0});
        left -= sycee;
    }
    p.surplusSycee = left;
    // A packet of type 1 has no member behind it, so its sender's id is 0.
    p.sendPlayer = s2c::RedPacketSender{type == 1 ? 0 : 200, sender, 3, 42, 5, 2, 0};
    return p;
}

// Gives the screens their common data: the guild first, then three packets and the player's own
// score. Packet 1 is fully grabbed, its five grabs adding up to exactly 500; packet 2 has 91 left
// after one grab; packet 3 is untouched.
void tellPackets() {
    tellGuild();
    std::vector<s2c::RedPacketInfo> list{
        packet(1, 3, 0, "沈青崖", "新春大吉，帮派兴旺", 5,
               {{"林小楼", 162}, {"顾长风", 48}, {"苏晚晴", 131}, {"白墨", 95}, {"唐九", 64}}),
        packet(2, 1, 1, "铁衣门", "今日上香圆满，帮派同庆", 10, {{"林小楼", 9}}),
        packet(3, 2, 1, "铁衣门", "忠义满堂", 8, {})};
    auto& net = the<net::Protocol>();
    net.dispatch(s2c::RED_PACKET_REPONSE{list});
    net.dispatch(s2c::MY_RED_PACKET_REPONSE{1300, 268});
}

}  // namespace

TOUR_ENTRY("logic.redpacket.RedPacketMainLayer") {
    tellPackets();
    the<guild::RedPacketManager>().openMainLayer();
    player.waitFor("RedPacketMainLayer");
}

TOUR_ENTRY("logic.redpacket.RedPacketSendLayer") {
    tellPackets();
    the<guild::RedPacketManager>().openSendLayer(2, false);
    player.waitFor("RedPacketSendLayer");
}

TOUR_ENTRY("logic.redpacket.RedPacketSendSuccessLayer") {
    tellPackets();
    the<guild::RedPacketManager>().openSendSuccessLayer(1);
    player.waitFor("RedPacketSendSuccessLayer");
}

TOUR_ENTRY("logic.redpacket.RedPacketLuckRankLayer") {
    tellPackets();
    // Packet 1 is the one to rank, being the only one in the list with more than one grab.
    the<guild::RedPacketManager>().openLuckRankLayer(1);
    player.waitFor("RedPacketLuckRankLayer");
}

TOUR_ENTRY("logic.redpacket.RedPacketRankLayer") {
    tellPackets();
    s2c::RED_PACKET_RANKING_REPONSE board;
    board.type = 1;
    board.info.emplace();
    const char* names[] = {"沈青崖", "林小楼", "顾长风", "苏晚晴", "白墨", "唐九"};
    // The scores fall from 3000 to 1000 in steps of 400.
    for (int i = 0; i < 6; ++i) board.info->push_back({i + 1, 200 + i, names[i], 1 + i, 0, 3000 - i * 400});
    // Third place has 2200 and second 2600, so 401 is what it takes to pass, one more than the
    // gap.
    board.ranking = 3, board.lessIntegral = 401;
    the<guild::RedPacketManager>().openRankLayer();
    // The board is delivered after the screen is opened, so the screen has to fill itself from a
    // late answer.
    the<net::Protocol>().dispatch(board);
    player.waitFor("RedPacketRankLayer");
}

TOUR_ENTRY("logic.redpacket.RedPacketAcheivLayer") {
    tellPackets();
    the<guild::RedPacketManager>().openAchievementLayer();
    player.waitFor("RedPacketAcheivLayer");
}

TOUR_ENTRY("logic.redpacket.RedPacketHuoyueMainLayer") {
    tellPackets();
    // Today's small activity packet went out ten minutes ago: its kind's button is grey until tomorrow.
    auto today = packet(4, 1, 1, "铁衣门", "今日上香圆满，帮派同庆", 10, {});
    // Replaces the fixed start time from packet(), because the button depends on the current
    // server day. The cast comes before the multiplication, which keeps the milliseconds in 64
    // bits.
    today.startTime = std::int64_t(data::GetServerTime() - 600) * 1000;
    the<net::Protocol>().dispatch(s2c::SINGLE_RED_PACKET_REPONSE{today});
    the<net::Protocol>().dispatch(s2c::GAIN_GUILD_ACTIVE_RED_PACKET_INFO{360});
    the<guild::RedPacketManager>().openHuoYueMainLayer();
    player.waitFor("RedPacketHuoyueMainLayer");
}

}  // namespace nf::test
