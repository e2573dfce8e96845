// The summit's screens in the tour: the hub's entrance with the last champion, the map on an ordinary and on a
// union floor with the own position, the versus screen before a held and an empty position, both rankings, the
// battle record, the rewards, the own position, the floor's two bonuses and the guild bonus popups.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/summit/PeakMainLayer.h"
#include "game/features/summit/PeakManager.h"
#include "game/features/summit/PeakScreens.h"
#include "game/model/MainPlayer.h"
#include "messages/login.h"
#include "messages/summit.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

constexpr int kOwnServer = 1, kSummitSwitch = 25, kSummitCounter = 13;

// The id comes from the player model, so what is built from it after summitOpen carries the
// dispatched record's id, 1.
std::int64_t me() { return the<model::MainPlayer>().getPlayerId(); }
double now() { return the<model::MainPlayer>().getNowtime(); }
// Turns an age in seconds into a millisecond timestamp, the unit of the messages' time fields:
// msAgo(40 * 60) lies 2,400,000 ms before now.
std::int64_t msAgo(double seconds) { return std::int64_t((now() - seconds) * 1000); }

/// A level-45 player, the summit open, four challenges of five left.
void summitOpen() {
    // Dispatching hands a message straight to its handlers as if it had just arrived, which is how
    // these entries feed the managers without a connection.
    auto& protocol = the<net::Protocol>();
    s2c::PLAYER_INFO record;
    record.playerId = 1;
    record.playerName = "林清风";
    record.level = 45;
    // The model's own current time goes back to it in milliseconds, so the record leaves the clock
    // where it was and ages taken with msAgo stay true.
    record.serverTime = std::int64_t(now() * 1000);
    protocol.dispatch(record);
    // What the player record asks of the other features stays unanswered here: no server.
    the<LoadingService>().hideAllLoading();
    protocol.dispatch(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{kSummitSwitch, true, 0, 0}});
    // Status 0 is the running summit; the screens opened afterwards read it from the manager.
    protocol.dispatch(s2c::PEAK_IS_OPEN_REPONSE{0});
    s2c::ChallengeTime counter;
    counter.type = kSummitCounter, counter.currentValue = 4, counter.maxValue = 5;
    protocol.dispatch(s2c::CHALLENGE_TIME{counter});
}

s2c::PeakHolder holder(int pos, std::int64_t id, int server, const char* name, long long power, int icon) {
    // The values fill the struct by position, so they must follow its field order. The last one
    // cycles through 1 to 4 with the position: position 1 gives 2, position 4 gives 1, position 7
    // gives 4.
    return {pos, id, server, name, power, icon, 1 + pos % 4};
}

/// A floor reply: the player holds position 2 of floor 3 since 40 minutes, the union floors are held by a server.
s2c::OPEN_PEAK_REPONSE floorReply(int layer, int page, std::vector<s2c::PeakHolder> holders) {
    s2c::OPEN_PEAK_REPONSE reply;
    s2c::PeakMyInfo mine;
    // The own holding stays on floor 3 whatever floor the reply is for, so a reply for floor 5
    // shows a map without the player's seat.
    mine.layer = 3, mine.pos = 2, mine.serverId = kOwnServer;
    mine.startTime = msAgo(40 * 60), mine.settleTime = msAgo(10 * 60), mine.integral = 1320;
    reply.myInfo = mine;
    reply.info = std::move(holders);
    reply.guildInfo = std::vector<s2c::PeakGuildPosition>{{3, me(), kOwnServer, "林清风", 77, 1},
                                                          {4, 9001, kOwnServer, "司空雪", 78, 2}};
    reply.united = std::vector<s2c::PeakUnited>{{5, 2003, "烟雨楼"}, {6, 2003, "烟雨楼"}};
    reply.page = page;
    reply.layer = layer;
    return reply;
}

/// The map as the manager opens it on a floor reply (the tour has no server to ask).
void openMap(int layer, int page, std::vector<s2c::PeakHolder> holders) {
    // This comes first because floorReply reads the player's id and the clock. The reply is
    // dispatched before the layer exists, so the manager already has the floor when drawPage runs.
    summitOpen();
    grantTourHeroes();
    the<net::Protocol>().dispatch(floorReply(layer, page, std::move(holders)));
    auto& alerts = the<AlertManager>();
    auto& map =
        alerts.addLayerByFile<summit::PeakMainLayer>(summit::kMainPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    // The braces take the page first and the floor second, the reverse of this function's
    // parameters.
    map.drawPage({page, layer});
    alerts.show();
}

// Positions 3 and 6 are left out, so a page of seven shows both held and empty seats. Position 2
// matches the holding in floorReply. Foreign ids are the server number times 131072 plus a small
// number: 2003 * 131072 + 11 = 262537227, which still fits an int.
std::vector<s2c::PeakHolder> floorThree() {
    return {holder(1, 2003 * 131072 + 11, 2003, "风满楼", 86420, 78), holder(2, me(), kOwnServer, "林清风", 52300, 77),
            holder(4, 2015 * 131072 + 7, 2015, "白露横江", 61280, 0),
            holder(5, 2007 * 131072 + 3, 2007, "燕无归", 70110, 80),
            holder(7, 2011 * 131072 + 5, 2011, "程孤雁", 48800, 79)};
}

s2c::OCCUPIED_PEAK_REPONSE heldPosition() {
    s2c::OCCUPIED_PEAK_REPONSE reply;
    // The same player as at position 1 of floorThree, with the same power and icon; the closing 2
    // is what holder() works out for that position.
    reply.info = s2c::PeakOccupier{2003 * 131072 + 11, 2003, "风满楼", 86420, "烟雨楼", 78, 2};
    reply.formation =
        std::vector<s2c::PeakFormationHero>{{0, 78, 50, 4}, {4, 79, 48, 3}, {6, 80, 47, 5}, {8, 77, 45, 2}};
    return reply;
}

s2c::PeakBattleLogRow logRow(int type, double ago, int layer, int pos) {
    s2c::PeakBattleLogRow row;
    // The age doubles as the record id, so rows of one log need different ages to keep their ids
    // distinct.
    row.recordId = std::int64_t(ago);
    row.type = type;
    row.playerId = 2003 * 131072 + 11 + type;
    row.serverId = 2003;
    row.serverName = "烟雨楼";
    // The type alone varies the opponent: type 3 gives the second name, power 83420, icon 80 and
    // old floor 4.
    row.name = type % 2 == 0 ? "风满楼" : "燕无归";
    row.power = 86420 - type * 1000;
    row.useIcon = 77 + type % 4;
    row.headPicFrame = 2;
    row.oldLayer = 3 + type % 2;
    row.layer = layer;
    row.pos = pos;
    row.battleTime = msAgo(ago);
    return row;
}

s2c::PEAK_RANKING_REPONSE ranking() {
    s2c::PEAK_RANKING_REPONSE reply;
    // The row list is optional and starts unset; it has to be created before push_back may reach
    // into it.
    reply.info.emplace();
    const char* names[] = {"风满楼", "燕无归", "白露横江", "程孤雁", "花间客",
                           "司空雪", "东方晓", "慕云深",   "南宫野", "欧阳青"};
    // Scores fall by 910 a row, from 12800 to 4610. The player's 1320 lies below the last row, in
    // keeping with ranking 0, no place.
    for (int i = 0; i < 10; ++i)
        reply.info->push_back(
            {i + 1, names[i], i % 2 ? "烟雨楼" : "听雪阁", i % 3 ? "青山服" : "烟雨服", std::int64_t(12800 - i * 910)});
    reply.myRanking = 0, reply.myIntegral = 1320, reply.bestIntegral = 12800, reply.guildIntegral = 5400;
    return reply;
}

}  // namespace

TOUR_ENTRY("logic.activity.WulinLayer#peak") {
    summitOpen();
    the<hubs::WulinManager>().showLayer(hubs::WulinManager::TAP_Peak);
    // The page gets three frames to come up before the champions arrive, as an answer would reach
    // a page already shown.
    player.frames(3);
    s2c::PEAK_RANKING_HISTORY_REPONSE last;
    last.serverBest = s2c::PeakChampion{"烟雨服",
                                        "风满楼",
                                        186420,
                                        78,
                                        2,
                                        "78,0,79,80,77,78",
                                        std::vector<s2c::PeakSuit>{{1, 2}, {2, 0}, {3, 4}, {4, 5}}};
    last.best = s2c::PeakBest{"林清风", 52300, 77, 1, 37};
    the<net::Protocol>().dispatch(last);
}

TOUR_ENTRY("logic.peak.PeakMainLayer") {
    openMap(3, 1, floorThree());
    player.frames(480);  // the ticker's first items come in from the right
}

TOUR_ENTRY("logic.peak.PeakMainLayer#union") {
    // Floor 5 is one of the two that floorReply lists as united under server 2003.
    openMap(5, 1,
            {holder(1, 2003 * 131072 + 21, 2003, "风满楼", 96420, 78),
             holder(3, 2009 * 131072 + 4, 2009, "花间客", 88110, 80)});
}

TOUR_ENTRY("logic.peak.PeakVSLayer") {
    summitOpen();
    grantTourHeroes();
    the<summit::PeakManager>().openVSlayer(heldPosition(), 3, 1);
}

TOUR_ENTRY("logic.peak.PeakVSLayer#empty") {
    summitOpen();
    grantTourHeroes();
    // An empty reply means nobody holds the position; 3 is also one of the free seats in
    // floorThree.
    the<summit::PeakManager>().openVSlayer({}, 3, 3);
}

TOUR_ENTRY("logic.peak.LunJianRank") {
    summitOpen();
    the<net::Protocol>().dispatch(ranking());  // opens the ranking
}

TOUR_ENTRY("logic.peak.PeakFactionRankLayer") {
    summitOpen();
    s2c::PEAK_GUILD_RANKS ranks;
    ranks.ranks = std::vector<s2c::PeakGuildRankRow>{{"烟雨楼", "烟雨服", 38200},
                                                     {"听雪阁", "青山服", 31050},
                                                     {"落霞山庄", "烟雨服", 26400},
                                                     {"铁剑门", "长河服", 19870},
                                                     {"青竹帮", "青山服", 12400}};
    // The player's guild repeats the third row, so score and rank agree with the list.
    ranks.myIntegra = 26400;
    ranks.myRank = 3;
    the<net::Protocol>().dispatch(ranks);
    // Unlike the personal ranking, this screen is added by hand, after its data has been
    // dispatched.
    the<AlertManager>().addLayerByFile(summit::kFactionRankPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    the<AlertManager>().show();
}

TOUR_ENTRY("logic.peak.LunJianRecord") {
    summitOpen();
    // One row of each type from 0 to 3, aged 25 minutes, 2 hours, 26 hours and 30 seconds, so the
    // ages span different units. Only the type 3 row names a floor and position.
    the<net::Protocol>().dispatch(s2c::PEAK_BATTLE_LOG_REPONSE{std::vector<s2c::PeakBattleLogRow>{
        logRow(3, 25 * 60, 4, 6), logRow(0, 2 * 3600, 0, 0), logRow(2, 26 * 3600, 0, 0), logRow(1, 30, 0, 0)}});
}

TOUR_ENTRY("logic.peak.LunJianJiangli") {
    summitOpen();
    auto reply = ranking();
    reply.info.reset();
    reply.myRanking = 37;
    the<net::Protocol>().dispatch(reply);
    // The ranking reply also opens the ranking screen, which is closed here so that the rewards
    // stand alone.
    the<AlertManager>().closeLayerByName(summit::kRankPath);
    the<summit::PeakManager>().openRewardLayer();
}

TOUR_ENTRY("logic.peak.PeakInfoLayer") {
    openMap(3, 1, floorThree());
    the<summit::PeakManager>().openMyInfolayer();
}

TOUR_ENTRY("logic.peak.PeakSJBuffLayer") {
    openMap(3, 1, floorThree());
    // The argument is the floor, the same one the map beneath shows.
    the<summit::PeakManager>().openSJBufflayer(3);
}

TOUR_ENTRY("logic.peak.PeakZZCCBuffLayer") {
    summitOpen();
    auto reply = floorReply(5, 1, {});
    // floorReply always fills myInfo, so it can be changed directly. The holding moves to floor 5
    // to match the popup's floor.
    reply.myInfo->layer = 5, reply.myInfo->pos = 1, reply.myInfo->startTime = msAgo(80 * 60);
    // 62 minutes and 5 seconds ago is 3725 seconds, or 01:02:05, so hours, minutes and seconds are
    // all non-zero.
    reply.myInfo->unitedTime = msAgo(62 * 60 + 5);
    the<net::Protocol>().dispatch(reply);
    the<summit::PeakManager>().openZZCClayer(5);
}

// The figure is passed in directly, so no message is dispatched first.
TOUR_ENTRY("logic.peak.PeakBuffLayer") { the<summit::PeakManager>().openBuffLayer0(1250); }

TOUR_ENTRY("logic.peak.LunJianBPBuff") {
    auto& peak = the<summit::PeakManager>();
    // Only the last value, the guild's score, is set; the row list is present but empty.
    the<net::Protocol>().dispatch(s2c::PEAK_RANKING_REPONSE{std::vector<s2c::PeakRankRow>{}, 0, 0, 0, 2860});
    peak.openBPBuffLayer();
}

TOUR_ENTRY("logic.peak.LunJianBPBuffMore") {
    s2c::OPEN_PEAK_REPONSE floor;
    // Seven members in two uneven groups, two under 2 and five under 6. Both this list and the
    // guild's score below are dispatched before the popup opens.
    floor.guildInfo = std::vector<s2c::PeakGuildPosition>{{2, 1, 1001, "司空雪", 78, 1}, {2, 2, 1001, "东方晓", 79, 2},
                                                          {6, 3, 1001, "慕云深", 80, 3}, {6, 4, 1001, "南宫野", 77, 1},
                                                          {6, 5, 1001, "欧阳青", 78, 2}, {6, 6, 1001, "上官燕", 79, 4},
                                                          {6, 7, 1001, "令狐霜", 80, 5}};
    the<net::Protocol>().dispatch(floor);
    the<net::Protocol>().dispatch(s2c::PEAK_RANKING_REPONSE{std::vector<s2c::PeakRankRow>{}, 0, 0, 0, 9420});
    the<summit::PeakManager>().openBPBuffMoreLayer();
}

}  // namespace nf::test
