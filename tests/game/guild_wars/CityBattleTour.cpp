// The city battle's screens in the tour: the map in its sign-up and fight views, a city's sign-up popup, a city's
// fight, the guild ranking, the war reports and a match's records, the qualifying and result views, the rewards,
// the battle lines' sign-up, elite chooser and editor, and the entry panes of both guild wars and of the escort race.
#include <string>
#include <vector>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/features/escort/BiaoCheEntranceLayer.h"
#include "game/features/guild_wars/CrossGuildBattleManager.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/features/guild_wars/FactionSignUpChoose.h"
#include "game/features/guild_wars/FactionSignUpEditor.h"
#include "game/features/guild_wars/FightSignUp.h"
#include "game/features/guild_wars/GuildWarScreens.h"
#include "game/features/hubs/HubPanes.h"
#include "game/guild/GuildScreensSupport.h"
#include "game/guild_wars/GuildWarTourSupport.h"
#include "game/model/MainPlayer.h"
#include "messages/escort.h"
#include "messages/guild.h"
#include "messages/guild_wars.h"
#include "messages/login.h"
#include "support/Tour.h"

namespace nf::test::city_battle_tour {
namespace {

using guild_wars::CrossGuildBattleManager;

// The index ties a guild together across the messages: kGuilds[i] mostly goes with id 500 + i and
// banner(i), so index 0 is the player's own guild 500. The ranking entry reads twelve names, so a
// shorter table would be read past its end.
constexpr const char* kGuilds[] = {"听雨楼", "铁衣门", "青崖剑派", "落霞山庄", "白鹿书院", "寒江帮",
                                   "飞云堡", "天机阁", "醉仙居",   "金刀门",   "玄武堂",   "碧波宫"};
// Indexed with i % 3 or directly with 0 to 2, so the table has to keep three names.
constexpr const char* kServers[] = {"S1 天下第一", "S2 烟雨江南", "S3 塞北风云"};
/// Monday 00:00 of the tour's week (its clock stands at Saturday 08:00, week second 460800).
constexpr std::int64_t kMonday = 1798848000 - 460800;

// Hands a message straight to the protocol's dispatch, so a screen gets its data without a
// connection. The entries use it both for the state of the week and for the answer to a request
// they have just made.
template <class M>
void tell(const M& message) {
    the<net::Protocol>().dispatch(message);
}

// Builds a banner id of four numbers joined by underscores. For i = 7 that is 1 + 7 % 5 = 3, 1 + 7
// % 6 = 2, 8 and a fixed 2, giving "3_2_8_2". The third number differs for each i, so two guilds
// never share a banner.
std::string banner(int i) {
    return std::to_string(1 + i % 5) + "_" + std::to_string(1 + i % 6) + "_" + std::to_string(1 + i) + "_2";
}

/// The clock at a week second of the tour's week, and the own guild (id 500) with the player leading it.
void at(std::int64_t weekSecond) {
    // The guild is told before the player info. Entries call at() first because what follows leans
    // on it: the clock, the guild, and the player id 5 that crossLines() reads back.
    tellGuild({.post = 1});
    s2c::PLAYER_INFO info;
    info.playerId = 5, info.playerName = "林清风", info.level = 40;
    // The server time is in milliseconds. Thursday 12:00 is week second 3 * 86400 + 12 * 3600 =
    // 302400, added to kMonday and multiplied by 1000; kMonday is 64 bits wide, so the product
    // does not overflow.
    info.serverTime = (kMonday + weekSecond) * 1000;
    tell(info);
    // The same step follows the requests below: the loading service is cleared between asking and
    // telling the answer, since the answer here is dispatched by hand.
    the<LoadingService>().clearForCuurentScene();
}

/// The four qualified guilds, each showing three members of its own with heads of their own, each a hero's of the
/// member's sex (the heroes 1 to 12 are a man and a woman by turns).
void qualified() {
    // Twelve names for four guilds of three, read as kMembers[3 * i + k]. A fifth guild or a
    // fourth member would need more names here.
    constexpr const char* kMembers[] = {"沈青崖", "苏晚照", "顾长歌", "杜若衡", "萧远山", "柳如烟",
                                        "楚长歌", "白若雪", "段青云", "穆清和", "韩铁衣", "洛清秋"};
    std::vector<s2c::QualifyingInfo> infos;
    for (int i = 0; i < 4; ++i) {
        std::vector<s2c::QualifyingMember> members;
        // The hero number is the name's index plus one. Guild i = 1 and member k = 1 give
        // kMembers[4], 萧远山, with hero 5, an odd number and so a man. Reordering the names without
        // keeping this alternation would give a member a head of the wrong sex.
        for (int k = 0; k < 3; ++k) members.push_back({kMembers[3 * i + k], 1 + 3 * i + k, 0});
        // The ids run from 500 to 503, so the own guild is among the qualified ones. The sign-up
        // views need that, because outside the fights the manager answers from this list whether
        // the guild may apply.
        infos.push_back({s2c::QualifyingGuild{500 + i, kGuilds[i], banner(i)}, members});
    }
    tell(s2c::QUALIFYING_INFO_LIST{infos});
}

// Nine guilds spread over cities 1 to 3 by i % 3, so each city gets three. City 1 holds 500, 503
// and 506 with 900, 690 and 480 points, already in falling order.
std::vector<s2c::CityRank> cityGuilds() {
    std::vector<s2c::CityRank> ranks;
    for (int i = 0; i < 9; ++i)
        ranks.push_back({1 + i % 3, 500 + i, 900 - 70 * i, kGuilds[i], kServers[i % 3], banner(i), 6 - i / 2, i % 4});
    return ranks;
}

// Brings up the fight of city 1 on Friday at 20:30, in stage 3. Both record entries call it first,
// because reports() neither sets the clock nor tells the stage itself.
void cityFight() {
    at(4 * 86400 + 20 * 3600 + 30 * 60);
    tell(s2c::GUILD_BATTLE_CURRENT_STATE{3});
    auto& battle = the<CrossGuildBattleManager>();
    // The city has to be asked for before the answer is told: the manager's ranking keeps the
    // guilds of the requested city, and the answer carries guilds of three cities.
    battle.gainCityBattleInfos(1);
    the<LoadingService>().clearForCuurentScene();
    // The queue starts with city 1's own three guilds, 500, 503 and 506, and goes on with 501 and
    // 504, which rank in city 2.
    tell(s2c::CITY_BATTLE_INFOS{cityGuilds(), std::vector<std::int64_t>{500, 503, 506, 501, 504}, 0});
}

/// The own guild's three city-battle lines: the player leads line 1, with two more members in it and one in line 2.
void crossLines() {
    const auto me = the<model::MainPlayer>().getPlayerId();
    s2c::CROSS_GUILD_BATTLE_MEMBER_INFO lines;
    // A line is its elite's id followed by its members. The third has elite 0 and an empty member
    // list, so the screens also show a line nobody has joined.
    lines.infos = std::vector<s2c::BattleTeam>{{me, std::vector<s2c::BattleSlot>{{me, "林清风", 1, 186400, 0, 0},
                                                                                 {31, "沈青崖", 2, 152300, 0, 0},
                                                                                 {32, "苏晚照", 3, 98700, 0, 0}}},
                                               {41, std::vector<s2c::BattleSlot>{{41, "顾长歌", 4, 143900, 0, 0}}},
                                               {0, std::vector<s2c::BattleSlot>{}}};
    tell(lines);
}

/// The city battle's reports of the fight window, the first of them between the own guild (500) and guild 501.
void reports() {
    std::vector<s2c::CityWarInfo> infos;
    // The same Friday 20:30 that cityFight() sets. The two are written out separately, so moving
    // one means moving the other, or the reports would lie at the wrong distance from the clock.
    const std::int64_t now = kMonday + 4 * 86400 + 20 * 3600 + 30 * 60;
    // The reports are seven minutes apart, starting half an hour before now: 20:00, 20:07, 20:14
    // and 20:21, with ids 1101 to 1104. The third guild id alternates between the two opponents:
    // 500 for the first report, 502 for the second.
    for (int i = 0; i < 4; ++i)
        infos.push_back(
            {1101 + i, (now - 1800 + 420 * i) * 1000, 500 + i + 1, 500 + i, 500 + i + (i % 2), i == 1 ? 250 : 0, 0});
    the<CrossGuildBattleManager>().gainGuildBattleWarInfos(1);
    the<LoadingService>().clearForCuurentScene();
    tell(s2c::CROSS_GUILD_BATTLE_WAR_INFOS{infos});
}

}  // namespace

TOUR_ENTRY("logic.crossfight.CrossFightMapLayer") {
    at(3 * 86400 + 12 * 3600);
    tell(s2c::GUILD_BATTLE_CURRENT_STATE{2});
    // Told before the map's data, so that guild 500 already counts as qualified in stage 2.
    qualified();
    std::vector<s2c::ApplyCity> cities;
    // Number 4 is skipped, which leaves one city on the map without a guild. The other five take
    // the guild, name and banner of index k, and k % 3 + 1 gives them 2, 3, 1, 3 and 1.
    for (int k = 1; k <= 6; ++k)
        if (k != 4) cities.push_back({k % 3 + 1, s2c::ApplyCityGuild{k, kGuilds[k], banner(k)}});
    the<CrossGuildBattleManager>().gainApplySimpleInfo();
    the<LoadingService>().clearForCuurentScene();
    // The leading 2 is the city the own guild has signed up for.
    tell(s2c::APPLY_SIMPLE_INFO{2, cities});
}

TOUR_ENTRY("logic.crossfight.CrossFightMapLayer#fights") {
    at(4 * 86400 + 20 * 3600 + 30 * 60);
    tell(s2c::GUILD_BATTLE_CURRENT_STATE{3});
    std::vector<s2c::CityFight> cities;
    // Odd cities get a pair and even ones a single guild, so the map shows both cases. City 3 sets
    // kGuilds[3] with 3 wins against kGuilds[8] with 1; city 5 reaches the highest index used
    // here, 10.
    for (int k = 1; k <= 6; ++k) {
        std::vector<s2c::CityFightGuild> duel{{kGuilds[k], banner(k), k}};
        if (k % 2 == 1) duel.push_back({kGuilds[k + 5], banner(k + 5), 1});
        cities.push_back({k, duel});
    }
    // Filled by field because the message also has a city id, which is left unset here.
    s2c::CITY_BATTLE_SIMPLE_INFO fights;
    fights.simpleInfos = cities;
    the<CrossGuildBattleManager>().gainCityBattleSimpleInfo();
    the<LoadingService>().clearForCuurentScene();
    tell(fights);
}

TOUR_ENTRY("logic.crossfight.CrossFightGuildSignUp") {
    at(3 * 86400 + 12 * 3600);
    tell(s2c::GUILD_BATTLE_CURRENT_STATE{2});
    qualified();
    std::vector<s2c::CityGuild> guilds;
    for (int i = 0; i < 5; ++i) guilds.push_back({kGuilds[i], kServers[i % 3], banner(i)});
    // Asks for city 3, and the answer below is told as that city's: five guilds, the own one
    // first.
    the<CrossGuildBattleManager>().gainCityInfo(3);
    the<LoadingService>().clearForCuurentScene();
    // The second value is a moment in milliseconds, ten minutes before the clock: Thursday 11:50.
    tell(s2c::CITY_INFO{guilds, (kMonday + 3 * 86400 + 12 * 3600 - 600) * 1000});
}

// No layer is added here: the manager's request and the answer told to it are the whole entry.
TOUR_ENTRY("logic.crossfight.CrossFightMessage") { cityFight(); }

TOUR_ENTRY("logic.crossfight.CrossFightList") {
    at(4 * 86400 + 21 * 3600);
    std::vector<s2c::AllCityGuild> guilds;
    // Scores fall by 110 a place, from 1800 for the own guild to 1800 - 110 * 11 = 590 for the
    // twelfth, so the list comes in already ranked and no score turns negative.
    for (int i = 0; i < 12; ++i) guilds.push_back({500 + i, 1800 - 110 * i, kGuilds[i], kServers[i % 3]});
    the<CrossGuildBattleManager>().gainAllCityInfo();
    the<LoadingService>().clearForCuurentScene();
    tell(s2c::ALL_CITY_INFO{guilds});
}

// The reports belong to the city fight, so the fight is brought up first and the reports are asked
// for on top of it.
TOUR_ENTRY("logic.crossfight.CrossFightRecords") {
    cityFight();
    reports();
}

TOUR_ENTRY("logic.crossfight.CrossFightRecordNew") {
    // A match of the window, every line ended: line 1 won two fights of three, line 2 lost its elite fight.
    cityFight();
    // Has to come before the replay request further down, which names report 1101, the first one
    // told here.
    reports();
    std::vector<s2c::GuildWarFight> fights;
    const auto fight = [&fights](int team, int scene, std::int64_t atk, std::int64_t def, bool atkWon) {
        fights.push_back(recordFight(team, scene, atk, def, atkWon, 8000));
    };
    fight(0, 1, 100, 205, true), fight(0, 2, 101, 206, false), fight(0, 3, 102, 207, true);
    fight(1, 1, 110, 215, false), fight(1, 2, 111, 216, true);
    fight(2, 1, 120, 225, true);
    the<CrossGuildBattleManager>().sendGainCrossGuildBattleReplayInfos(1101);
    the<LoadingService>().clearForCuurentScene();
    s2c::CROSS_GUILD_BATTLE_REPLAY_INFOS m;
    // Six lines in a fixed order, the attackers' three and then the defenders' three. The sizes 3,
    // 2 and 1 match the number of fights in each line, and the first ids are those of the opening
    // fights, so the players of a fight can be found in their line.
    m.atkGuildTeamInfos = std::vector<s2c::BattleTeam>{recordLine(100, 3), recordLine(110, 2), recordLine(120, 1),
                                                       recordLine(205, 3), recordLine(215, 2), recordLine(225, 1)};
    m.replays = fights;
    tell(m);
}

TOUR_ENTRY("logic.crossfight.CrossFightMainLayer") {
    at(2 * 86400 + 15 * 3600);
    tell(s2c::GUILD_BATTLE_CURRENT_STATE{1});
    // Asked for on a Wednesday at 15:00 in stage 1, while qualifying still runs; qualified() then
    // plays the server's answer.
    the<CrossGuildBattleManager>().gainQualifyingInfoList();
    the<LoadingService>().clearForCuurentScene();
    qualified();
    player.wait(1.5);  // the countdown to the sign-up shows its number from its first tick on
}

TOUR_ENTRY("logic.crossfight.CrossFightMainLayer#result") {
    at(5 * 86400 + 12 * 3600);
    tell(s2c::GUILD_BATTLE_CURRENT_STATE{4});
    s2c::LAST_RANK_INFO last;
    // The order of the list is the ranking: the own guild stands second, which is why serverRank
    // and myRank are set to 2 below. Change them together.
    last.infos = std::vector<s2c::LastRankGuild>{{kGuilds[2], kServers[1], banner(2)},
                                                 {kGuilds[0], kServers[0], banner(0)},
                                                 {kGuilds[5], kServers[2], banner(5)}};
    last.members = std::vector<s2c::LastRankMember>{{"沈青崖", 1, 0}, {"苏晚照", 2, 0}, {"顾长歌", 3, 0}};
    last.serverInfo = s2c::LastRankGuild{kGuilds[0], kServers[0], banner(0)};
    last.serverRank = 2, last.myRank = 2;
    // Friday 20:00 in milliseconds, the evening before the Saturday noon the clock shows.
    last.lastOpenTime = (kMonday + 4 * 86400 + 20 * 3600) * 1000;
    the<CrossGuildBattleManager>().gainLastRankInfo(true);
    the<LoadingService>().clearForCuurentScene();
    tell(last);
}

// Needs neither clock nor stage nor any message: the manager opens the rewards directly.
TOUR_ENTRY("logic.crossfight.CrossFightRewardLayer") { the<CrossGuildBattleManager>().openRewardLayer(); }

TOUR_ENTRY("logic.crossfight.CrossFightSignUp") {
    at(3 * 86400 + 12 * 3600);
    tell(s2c::GUILD_BATTLE_CURRENT_STATE{2});
    auto& alerts = the<AlertManager>();
    auto& signUp = alerts.addLayerByFile<guild_wars::CrossFightSignUp>(guild_wars::kCrossSignUpPath,
                                                                       LayerMode::BlockAndGray, LayerTween::None);
    // Called while no lines have been told yet. The layer is then shown, runs ten frames, and
    // receives the lines only afterwards, as it would when a server answers an open popup.
    signUp.updateMemberInfo();
    alerts.show();
    player.frames(10);
    crossLines();
}

TOUR_ENTRY("logic.crossfight.CrossFightSignUpChoose") {
    at(3 * 86400 + 12 * 3600);
    tell(s2c::GUILD_BATTLE_CURRENT_STATE{2});
    // Here the lines come before the layer, the reverse of the sign-up entry, because dataReady()
    // is called once on creation and needs members to offer.
    crossLines();
    auto& alerts = the<AlertManager>();
    auto& chooser = alerts.addLayerByFile<guild_wars::CrossFightSignUpChoose>(
        guild_wars::kCrossChoosePath, LayerMode::BlockAndGray, LayerTween::None);
    chooser.dataReady(1);
    alerts.show();
}

TOUR_ENTRY("logic.crossfight.CrossFightSignUpEditor") {
    at(3 * 86400 + 12 * 3600);
    tell(s2c::GUILD_BATTLE_CURRENT_STATE{2});
    auto& alerts = the<AlertManager>();
    auto& editor = alerts.addLayerByFile<guild_wars::CrossFightSignUpEditor>(guild_wars::kCrossEditorPath,
                                                                             LayerMode::BlockAndGray, LayerTween::None);
    editor.updateMemberInfo();
    alerts.show();
    player.frames(10);
    // The lines are told, then the members standing in none, then the same lines again. The last
    // update therefore reaches the editor when both groups are known.
    crossLines();
    tellUnsignedMembers();
    crossLines();
}

TOUR_ENTRY("logic.crossfight.CrossFightEntrance") {
    at(5 * 86400 + 12 * 3600);
    tell(s2c::GUILD_BATTLE_CURRENT_STATE{4});
    // The pane is built and shown before the ranking is told, so it has to fill itself from a
    // message that arrives while it is open. The manager is not asked, so there is no request to
    // clear either.
    auto pane = hubs::buildPane(guild_wars::kCrossEntrancePath);
    auto& alerts = the<AlertManager>();
    alerts.addLayer(pane, LayerMode::BlockAndGray, LayerTween::None);
    alerts.show();
    s2c::LAST_RANK_INFO last;
    last.infos = std::vector<s2c::LastRankGuild>{{kGuilds[2], kServers[1], banner(2)}};
    last.members = std::vector<s2c::LastRankMember>{{"沈青崖", 1, 0}, {"苏晚照", 2, 0}, {"顾长歌", 3, 0}};
    last.serverInfo = s2c::LastRankGuild{kGuilds[0], kServers[0], banner(0)};
    last.serverRank = 2;
    tell(last);
}

TOUR_ENTRY("logic.faction.fight.FactionFightEntrance") {
    at(5 * 86400 + 12 * 3600);
    // The in-server war has a state message of its own; the city battle's
    // GUILD_BATTLE_CURRENT_STATE would not set this pane's stage.
    tell(s2c::GUILD_BATTLE_STATE{4});
    auto pane = hubs::buildPane(guild_wars::kFightEntrancePath);
    auto& alerts = the<AlertManager>();
    alerts.addLayer(pane, LayerMode::BlockAndGray, LayerTween::None);
    alerts.show();
    s2c::GUILD_BATTLE_LAST_WINER_INFO winner;
    winner.guildId = 500, winner.guildName = kGuilds[2], winner.bannerId = banner(2);
    // Professions, names and figures are three parallel lists, matched by position. The names
    // travel as one string that the manager splits at commas, so a name must not contain one, and
    // the figures below need three entries as well.
    winner.professions = std::vector<int>{1, 2, 3};
    winner.names = "沈青崖,苏晚照,顾长歌";
    winner.info = std::vector<s2c::WinnerFigure>{{3, 0}, {2, 0}, {5, 0}};
    tell(winner);
}

TOUR_ENTRY("logic.faction.fight.FactionFightEntrance#closed") {
    at(5 * 86400 + 12 * 3600);
    tell(s2c::GUILD_BATTLE_STATE{0});
    auto pane = hubs::buildPane(guild_wars::kFightEntrancePath);
    auto& alerts = the<AlertManager>();
    alerts.addLayer(pane, LayerMode::BlockAndGray, LayerTween::None);
    alerts.show();
    s2c::GUILD_BATTLE_LAST_WINER_INFO winner;
    // State 0 comes without a winner, so the winner's fields stay unset and these three are told
    // instead. The time is twelve days before the week's Monday, a Wednesday at 00:00.
    winner.maxGuildLevel = 3, winner.guildSize = 14, winner.openTime = (kMonday - 12 * 86400) * 1000;
    tell(winner);
}

TOUR_ENTRY("logic.biaoche.BiaoCheEntranceLayer") {
    at(5 * 86400 + 12 * 3600);
    auto pane = hubs::buildPane(escort::BiaoCheEntranceLayer::kPath);
    auto& alerts = the<AlertManager>();
    alerts.addLayer(pane, LayerMode::BlockAndGray, LayerTween::None);
    alerts.show();
    // The last race's results: 青崖剑派's gold cart ahead of the servers, the own 听雨楼 third on this one.
    s2c::EscortCart cart;
    // Guild 502, kServers[1] and banner(2) all describe kGuilds[2]; the champion's entry below
    // repeats the server and adds the name, so the two must agree.
    cart.guildId = 502, cart.score = 980, cart.quality = 4, cart.serverName = kServers[1], cart.bannerId = banner(2);
    s2c::EscortCartRank champion;
    champion.rank = 1, champion.serverId = 1002, champion.serverName = kServers[1], champion.guildName = kGuilds[2];
    champion.cardInfo = cart;
    s2c::EscortCartRankInfo carts;
    // The own rank and score travel beside the list rather than in it. The list therefore holds
    // just the champion, while the own guild can still be shown third with 640.
    carts.myRanking = 3, carts.lastScore = 640, carts.cardRank = std::vector<s2c::EscortCartRank>{champion};
    carts.myGuildId = 500, carts.myGuildName = kGuilds[0], carts.bannerId = banner(0);
    s2c::ESCORT_AGENCY_RANK_HISTORY_RESPONSE history;
    history.cardRankInfo = carts;
    tell(history);
}

}  // namespace nf::test::city_battle_tour
