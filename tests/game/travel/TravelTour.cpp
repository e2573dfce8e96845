// The travel screens in the tour: the mission screen on the first map with two missions passed, the map with six
// nearby players and an event, a nearby player's card, the versus screen, the battle log, the enemies, the massacre
// record and a mission's drops; the dig and burial records, a treasure's story, the dig achievements, the album
// at its first area and the album bag with its trade.
#include "framework/net/Protocol.h"
#include "game/data/TimeUtil.h"
#include "game/features/travel/AdventureManager.h"
#include "game/features/travel/AdventureMissionLayer.h"
#include "game/features/travel/AdventureTreasureManager.h"
#include "game/model/MainPlayer.h"
#include "messages/campaign.h"
#include "messages/lineup.h"
#include "messages/login.h"
#include "messages/travel.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

namespace nf::test::travel_tour {

TOUR_ENTRY("logic.youli.AdventureMissionLayer") {
    s2c::MISSION_LIST list;
    list.missionlist = std::vector<s2c::MissionStateRecord>{{20001, 0, 3, 0, 0}, {20002, 1, 2, 0, 0}};
    the<net::Protocol>().dispatch(list);
    if (auto* screen = the<travel::AdventureManager>().openMissLayer()) screen->showMissionById(20002);
}

namespace {

std::vector<s2c::AdventureHero> heroes(int first) {
    std::vector<s2c::AdventureHero> out;
    for (int p : {0, 2, 4, 7}) out.push_back({p, first + p, 3});
    return out;
}

s2c::ADVENTURE_INTERFACE home() {
    // Each wears a face of his or her own sex: the heads 1 to 6 are a man's and a woman's by turns.
    const char* names[] = {"沈砚秋", "柳如烟", "顾长风", "苏晚晴", "萧北辰", "叶清歌"};
    s2c::ADVENTURE_INTERFACE reply;
    reply.opponent.emplace();
    for (int i = 0; i < 6; ++i)
        reply.opponent->push_back({1001 * 131072 + 10 + i, names[i], 12000 + 800 * i, 9000 + 500 * i, 1 + i, 1,
                                   heroes(1 + i), heroes(8 + i), 30 + i});
    const auto now = static_cast<std::int64_t>(data::GetServerTime());
    reply.refreshOpponentTime = (now + 1500) * 1000;
    reply.refresheventTime = (now + 600) * 1000;
    reply.eventId = 30002;
    return reply;
}

}  // namespace

TOUR_ENTRY("logic.youli.AdventureHomeLayer") {
    the<model::MainPlayer>().setLevel(40, 0);
    the<travel::AdventureManager>().openHomeLayer();
    the<net::Protocol>().dispatch(home());
}

TOUR_ENTRY("logic.youli.ShaLuNearbyInfoLayer") {
    the<net::Protocol>().dispatch(home());
    the<travel::AdventureManager>().openShaNuLayer(1001 * 131072 + 12, 0);
}

// The fight against a traveller: the player's two travel teams, each of some tour heroes, against his.
TOUR_ENTRY("logic.youli.ShaLuArmyVSLayer") {
    grantTourHeroes();
    using Ids = std::vector<std::int64_t>;
    the<net::Protocol>().dispatch(s2c::ALL_FORMATION_DATA{
        std::vector<s2c::FormationRecord>{{3, Ids{9005, 0, 9006, 0, 9001}}, {4, Ids{0, 9007, 0, 9008, 0, 0, 9011}}}});
    the<net::Protocol>().dispatch(home());
    the<travel::AdventureManager>().openShaluVsLayer(1001 * 131072 + 11, travel::AdventureManager::fightType_0);
}

TOUR_ENTRY("logic.youli.ShaLuRecordLayer") {
    const auto now = static_cast<std::int64_t>(data::GetServerTime()) * 1000;
    the<net::Protocol>().dispatch(s2c::ADVENTURE_BATTLE_LOG{
        std::vector<s2c::AdventureLog>{{1001 * 131072 + 10, "沈砚秋", 1, now - 60000, 11, 12, 20, 12000},
                                       {1001 * 131072 + 13, "苏晚晴", 0, now - 3600000, 13, 0, 21, 14400}}});
}

TOUR_ENTRY("logic.youli.AdventureEnemyLayer") {
    the<travel::AdventureManager>().openAdventureEnemyLayer();
    the<net::Protocol>().dispatch(s2c::ADVENTURE_ENEMY{home().opponent});
}

TOUR_ENTRY("logic.youli.ShaLuInfoLayer") { the<net::Protocol>().dispatch(s2c::ADVENTURE_MASSACRE{7, 12, 35, 9}); }

TOUR_ENTRY("logic.youli.AdventureMissionDetailLayer") {
    the<travel::AdventureManager>().openAdventureMissionDetailLayer(20001);
}

TOUR_ENTRY("logic.youli.AdventureRandomDetailLayer") {
    the<travel::AdventureManager>().openAdventureRandomDetailLayer(30002);
}

}  // namespace nf::test::travel_tour

namespace nf::test::travel_tour {
namespace {

std::int64_t tourNow() { return static_cast<std::int64_t>(data::GetServerTime()) * 1000; }

/// The album of the content with some places taken, three treasures in its bag, and the album switched on.
void tourAlbum() {
    s2c::SERVER_SWITCH_INFO_RESULT switches;
    switches.switchList = std::vector<s2c::SwitchRecord>{{50, true, 0, 0}, {72, true, 0, 0}};
    the<net::Protocol>().dispatch(switches);
    s2c::TREASURES_OF_ADVENTURE album;
    album.treasureAlbum.emplace();
    const int kinds[] = {39107, 39108, 39101, 39102, 39103, 39104, 39105, 39106};
    for (int area = 1; area <= 2; ++area)
        for (int index = 1; index <= 6; ++index)
            album.treasureAlbum->push_back({area, index, kinds[((area - 1) * 6 + index - 1) % 8], index % 3 == 1});
    album.hasGotTreasure = std::vector<s2c::AlbumBagEntry>{{1, 39107}, {2, 39102}, {3, 39104}};
    album.count = 0;
    the<net::Protocol>().dispatch(album);
    the<net::Protocol>().dispatch(s2c::TREASURE_BAG{std::vector<s2c::TreasureHold>{{39108, 1}, {39103, 2}}});
}

}  // namespace

TOUR_ENTRY("logic.youli.WaBaoRecordLayer") {
    the<net::Protocol>().dispatch(s2c::DIG_HISTORY{std::vector<s2c::TreasureHistory>{
        {1, 39104, "沈砚秋", tourNow() - 60000, 140, 420, 1}, {2, 39107, "顾长风", tourNow() - 7200000, 300, 250, 1}}});
}

TOUR_ENTRY("logic.youli.MaiBaoRecordLayer") {
    the<net::Protocol>().dispatch(s2c::BURIED_HISTORY{std::vector<s2c::TreasureHistory>{
        {3, 39101, "", tourNow() - 60000, 460, 440, 0}, {4, 39105, "柳如烟", tourNow() - 86400000, 560, 240, 1}}});
}

TOUR_ENTRY("logic.youli.WaBaoRecordXiangLayer") {
    the<net::Protocol>().dispatch(
        s2c::TREASURE_DETAILS{4, 39105, "林清风", tourNow() - 86400000, "柳如烟", tourNow() - 3600000, 560, 240});
}

TOUR_ENTRY("logic.youli.WaBaoChengJiuLayer") {
    the<net::Protocol>().dispatch(s2c::SEND_PLAYER_ADVENTURE_INFO{102, 201, 2, 1});
    the<net::Protocol>().dispatch(s2c::SEND_PLAYER_ADVENTURE_INFO{103, 201, 3, 1});
    the<travel::AdventureTreasureManager>().openWaBaoChengJiuLayer(
        travel::AdventureTreasureManager::openDigAchievement);
}

TOUR_ENTRY("logic.youli.YiWenLuChooseLayer") {
    tourAlbum();
    the<travel::AdventureManager>().openYiWenLuLayer(1, 0);
}

TOUR_ENTRY("logic.youli.YiWenLuMainLayer") {
    tourAlbum();
    the<travel::AdventureManager>().openYiWenLuMainLayer();
}

}  // namespace nf::test::travel_tour
