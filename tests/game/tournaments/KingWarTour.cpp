// The team contest's screens in the tour: the container after the contest with the last champion team, the champion
// list, the team creation popup, the bet popup at a ratio of 25.5%, the report feed with lost and won fights and a
// long streak, and a red packet opening over the town; the sign-up pane with a team and without, the order editor,
// the inspiration of a finalist team, and the tournaments' reward tables; the score stage, the final while bets are
// taken and a score match's duels.
#include <array>
#include <utility>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/tournaments/KingWarFightScreens.h"
#include "game/features/tournaments/KingWarScreens.h"
#include "game/features/tournaments/KingWarTeamScreens.h"
#include "game/features/tournaments/TournamentPopups.h"
#include "game/model/MainPlayer.h"
#include "messages/tournaments.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

template <class M>
void deliver(const M& message) {
    the<net::Protocol>().dispatch(message);
}

tournaments::KingOfWarManager& contest() { return the<tournaments::KingOfWarManager>(); }

constexpr std::int64_t kServer = 131072;

s2c::ContestChampion champion() {
    s2c::ContestChampion team;
    team.name = "青锋剑阁", team.serverId = 2012, team.leaderId = 2012 * kServer + 2, team.number = 4;
    const char* const names[] = {"燕无归", "白露横江", "程孤雁"};
    std::vector<s2c::ContestChampionMember> members;
    for (int i = 0; i < 3; ++i)
        members.push_back({2012 * kServer + 1 + i, names[i], 77 + i, 3 - i, std::nullopt, 77 + i, 1 + i});
    team.member = members;
    return team;
}

/// The contest over, and the answers its screens ask for: the last champion, every edition's, the win count.
void contestOver(JourneyPlayer& player, std::string_view open) {
    deliver(s2c::CONTEST_STATUS_RESPONSE{tournaments::KingOfWarManager::ActivityState_End});
    if (!open.empty()) {
        auto& alerts = the<AlertManager>();
        alerts.addLayerByFile(open);
        alerts.show();
    }
    player.frames(2);
    deliver(s2c::REPONSE_WIN_COUNT{3, 1, std::vector<int>{1, 0}});
    deliver(s2c::CONTEST_HISTORY_LEI_ZHU_RESPONSE{champion(), 2, 1799078400000});
    auto second = champion();
    second.name = "听雪楼", second.number = 3;
    deliver(s2c::CONTEST_HISTORY_ALL_LEI_ZHU_RESPONSE{std::vector<s2c::ContestChampion>{champion(), second}});
    player.frames(3);
}

/// The player's own team of three, founded by him: a member who last logged in a day ago and an empty place.
s2c::ContestTeam ownTeam() {
    const std::int64_t me = the<model::MainPlayer>().getPlayerId();
    s2c::ContestTeam t;
    t.id = 7, t.name = "青锋剑阁", t.leader = me, t.type = 1, t.serverId = 1001;
    s2c::ContestMember leader, mate;
    leader.playerId = me, leader.name = "沈无涯", leader.power = 18620, leader.useIcon = 77, leader.position = "1";
    leader.loginTime = static_cast<std::int64_t>(the<model::MainPlayer>().getNowtime() * 1000);
    mate.playerId = 2012 * kServer + 3, mate.name = "程孤雁", mate.power = 21400, mate.useIcon = 80;
    mate.position = "3", mate.loginTime = leader.loginTime.value_or(0) - 86400000;
    t.member = std::vector<s2c::ContestMember>{leader, mate};
    return t;
}

/// A team of another server, its leader in slot 1; each member with the head he or she wears (a hero of his or her
/// own sex).
s2c::ContestTeam castTeam(std::int64_t id, const char* name, int server,
                          std::array<std::pair<const char*, int>, 3> members) {
    s2c::ContestTeam t;
    t.id = id, t.name = name, t.serverId = server, t.type = 1;
    std::vector<s2c::ContestMember> list;
    for (int i = 0; i < 3; ++i) {
        s2c::ContestMember m;
        m.playerId = server * kServer + id * 10 + i, m.name = members[std::size_t(i)].first,
        m.useIcon = members[std::size_t(i)].second;
        m.position = std::to_string(i + 1), m.power = 18000 + i * 1300, m.inspireNum = i;
        list.push_back(m);
    }
    t.leader = list.front().playerId;
    t.member = list;
    return t;
}

s2c::ContestFight match(const s2c::ContestTeam& atk, const s2c::ContestTeam& def, std::vector<int> result,
                        std::int64_t agoSeconds) {
    s2c::ContestFight f;
    f.atkTeam = atk, f.defTeam = def, f.result = std::move(result);
    f.replayId = std::vector<std::int64_t>{0, 0, 0};
    f.createTime = static_cast<std::int64_t>(the<model::MainPlayer>().getNowtime() - double(agoSeconds)) * 1000;
    return f;
}

/// The score stage with the own team signed up: eight ranked teams, four matches (two of them the own team's), and
/// the boxes' counts.
void scoreStage(JourneyPlayer& player, std::string_view open) {
    deliver(s2c::CONTEST_STATUS_RESPONSE{tournaments::KingOfWarManager::ActivityState_Score});
    s2c::MY_CONTEST_TEAM_RESPONSE record;
    record.team = ownTeam();
    record.signUp = 1;
    deliver(record);
    if (!open.empty()) {
        auto& alerts = the<AlertManager>();
        alerts.addLayerByFile(open);
        alerts.show();
    }
    player.frames(2);
    const auto own = ownTeam();
    const auto a = castTeam(21, "听雪楼", 2003, {{{"花间客", 77}, {"寒江孤影", 79}, {"白露横江", 78}}});
    const auto b = castTeam(22, "铁衣门", 2017, {{{"燕无归", 1}, {"莫问天", 80}, {"沈千山", 77}}});
    s2c::CONTEST_TEAM_RANKING_RESPONSE ranking;
    const char* const names[] = {"听雪楼", "铁衣门", "青锋剑阁", "落霞山庄", "断水流", "天机阁", "飞云堡", "长风镖局"};
    std::vector<s2c::ContestRankTeam> info;
    for (int i = 0; i < 8; ++i)
        info.push_back({i == 2 ? 7 : 30 + i, names[i], 120 - i * 10, "S" + std::to_string(3 + i), 2003 + i});
    ranking.info = info;
    ranking.replays = std::vector<s2c::ContestFight>{match(a, b, {0, 1, 0}, 600), match(own, a, {0, 0, 1}, 7200),
                                                     match(b, own, {0, 1, 1}, 14400), match(b, a, {1, 1, 0}, 300)};
    ranking.atkWin = 1, ranking.atkLost = 0, ranking.atkWinStreak = 1;
    ranking.defWin = 1, ranking.defLost = 0, ranking.defWinStreak = 1;
    ranking.ranking = 3, ranking.integral = 100;
    deliver(ranking);
    deliver(s2c::REPONSE_WIN_COUNT{3, 2, std::vector<int>{1, 0}});
    player.frames(3);
}
}  // namespace

TOUR_ENTRY("logic.activity.WulinLayer#kingwar") {
    the<model::MainPlayer>().setLevel(50, 0);
    deliver(s2c::CONTEST_STATUS_RESPONSE{tournaments::KingOfWarManager::ActivityState_Score});
    the<hubs::WulinManager>().showLayer(3);
    player.frames(2);
    deliver(s2c::CONTEST_HISTORY_LEI_ZHU_RESPONSE{champion(), 2, 1799078400000});
    player.frames(3);
}

TOUR_ENTRY("logic.kingofwar.KingWarMyTeamLayer") {
    s2c::MY_CONTEST_TEAM_RESPONSE record;
    record.team = ownTeam();
    record.signUp = 0;
    deliver(record);
    contest().openMyTeamLayer();
    player.frames(3);
}

/// The sign-up stage with the own team or without: the container, or its pane alone.
static void signUpStage(JourneyPlayer& player, bool withTeam, std::string_view open) {
    deliver(s2c::CONTEST_STATUS_RESPONSE{tournaments::KingOfWarManager::ActivityState_SignUp});
    s2c::MY_CONTEST_TEAM_RESPONSE record;
    if (withTeam) record.team = ownTeam();
    record.signUp = 0;
    deliver(record);
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerByFile(open);
    if (auto* pane = dynamic_cast<tournaments::KingWarPane*>(&screen)) pane->setLayerType(withTeam ? 1 : 0);
    alerts.show();
    player.frames(3);
    deliver(s2c::REPONSE_WIN_COUNT{3, 1, std::vector<int>{1, 0}});
    player.frames(2);
}

TOUR_ENTRY("logic.kingofwar.KingWarSignUpLayer") { signUpStage(player, true, tournaments::KingWarSignUpLayer::kPath); }

TOUR_ENTRY("logic.kingofwar.KingWarSignUpLayer#forming") {
    signUpStage(player, false, tournaments::KingWarSignUpLayer::kPath);
}

TOUR_ENTRY("logic.kingofwar.KingWarTeamEditLayer") {
    signUpStage(player, true, tournaments::KingWarMainLayer::kPath);
    tournaments::KingWarTeamEditLayer::open();
    player.frames(3);
}

TOUR_ENTRY("logic.kingofwar.KingWarInspireLayer") {
    s2c::MY_CONTEST_TEAM_RESPONSE record;
    auto team = ownTeam();
    auto& members = *team.member;
    members[0].inspireNum = 3, members[0].inspireSycee = 60;
    members[1].inspireNum = 1, members[1].inspireSycee = 40;
    record.team = team;
    record.signUp = 1;
    deliver(record);
    tournaments::KingWarInspireLayer::open();
    player.frames(3);
}

TOUR_ENTRY("logic.kingofwar.KingWarRewardLayer") {
    contest().openRewardLayer();
    player.frames(3);
}

TOUR_ENTRY("logic.multiServerFight.KuaFuRewardLayer") {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(tournaments::KuaFuRewardLayer::kPath);
    alerts.show();
    player.frames(3);
}

TOUR_ENTRY("logic.kingofwar.KingWarOtherTeamLayer") {
    auto team = champion();
    s2c::ContestTeam other;
    other.id = 9, other.name = team.name, other.leader = team.leaderId, other.serverId = 2012;
    std::vector<s2c::ContestMember> members;
    for (const auto& m : *team.member) {
        s2c::ContestMember c;
        c.playerId = m.playerId, c.name = m.name, c.useIcon = m.useIcon,
        c.power = 20000 + m.playerId.value_or(0) % 7 * 900;
        members.push_back(c);
    }
    other.member = members;
    tournaments::KingWarOtherTeamLayer::open(tournaments::KingOfWarManager::teamOf(other));
    player.frames(3);
}

TOUR_ENTRY("logic.kingofwar.KingWarMainLayer") { contestOver(player, tournaments::KingWarMainLayer::kPath); }

// The pane alone, as the container shows it.
TOUR_ENTRY("logic.kingofwar.KingWarCrossArenaResult") {
    contestOver(player, tournaments::KingWarCrossArenaResult::kPath);
}

TOUR_ENTRY("logic.kingofwar.KingWarCrossArenaList") { contestOver(player, tournaments::KingWarCrossArenaList::kPath); }

TOUR_ENTRY("logic.kingofwar.KingWarCreateTeamLayer") {
    tournaments::KingWarCreateTeamLayer::open();
    player.frames(3);
}

TOUR_ENTRY("logic.kingofwar.KingWarBetsLayer") {
    tournaments::KingWarBetsLayer::open(0, 2550);
    player.frames(3);
}

TOUR_ENTRY("logic.kingofwar.KingWarBattlefieldLayer") {
    deliver(s2c::CONTEST_STATUS_RESPONSE{tournaments::KingOfWarManager::ActivityState_Result});
    deliver(s2c::CONTEST_TEAM_GRAND_RESPONSE{1, "青锋剑阁,0,20", std::nullopt});
    deliver(s2c::CONTEST_TEAM_GRAND_RESPONSE{3, "白露横江", std::nullopt});
    deliver(s2c::CONTEST_TEAM_GRAND_RESPONSE{4, "花间客,10", std::nullopt});
    deliver(s2c::CONTEST_TEAM_GRAND_RESPONSE{2, "寒江孤影", std::nullopt});
    deliver(s2c::CONTEST_TEAM_GRAND_RESPONSE{5, std::nullopt, "燕无归,12"});
    tournaments::KingWarBattlefieldLayer::open();
    player.frames(3);
}

TOUR_ENTRY("logic.kingofwar.KingWarRedPackLayer") {
    deliver(s2c::CONTEST_RED_PACKET_RESPONSE{7, 2017, "燕无归"});
    tournaments::KingWarRedPackLayer::open(contest().redPackets().back());
    player.wait(3);
}

TOUR_ENTRY("logic.kingofwar.KingWarMainLayer#score") { scoreStage(player, tournaments::KingWarMainLayer::kPath); }

TOUR_ENTRY("logic.kingofwar.KingWarScoreFightLayer") { scoreStage(player, tournaments::KingWarScoreFightLayer::kPath); }

namespace {
// Betting: the first final match's two teams, no bet yet, and the ranking of the finals.
void finalsBetting(JourneyPlayer& player) {
    deliver(s2c::CONTEST_STATUS_RESPONSE{tournaments::KingOfWarManager::ActivityState_Betting});
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(tournaments::KingWarFinalFightLayer::kPath);
    alerts.show();
    player.frames(2);
    const auto a = castTeam(21, "听雪楼", 2003, {{{"花间客", 77}, {"寒江孤影", 79}, {"白露横江", 78}}});
    const auto b = castTeam(22, "铁衣门", 2017, {{{"燕无归", 1}, {"莫问天", 80}, {"沈千山", 77}}});
    s2c::CONTEST_FINALS_RESPONSE finals;
    const char* const names[] = {"听雪楼", "铁衣门", "青锋剑阁", "落霞山庄", "断水流"};
    std::vector<s2c::ContestRankTeam> rank;
    for (int i = 0; i < 5; ++i) rank.push_back({30 + i, names[i], 150 - i * 10, "S" + std::to_string(3 + i), 2003 + i});
    finals.rank = rank;
    finals.first = 0, finals.leizhuCount = 2, finals.ranking = 3, finals.integral = 130;
    auto pairing = match(a, b, {}, 0);
    pairing.result.reset();
    finals.info = std::vector<s2c::ContestFight>{pairing, pairing, pairing};
    deliver(finals);
    player.frames(3);
}
}  // namespace

TOUR_ENTRY("logic.kingofwar.KingWarFinalFightLayer") { finalsBetting(player); }

// The same with the ranking slid out from the right edge.
TOUR_ENTRY("logic.kingofwar.KingWarFinalFightLayer#ranking") {
    finalsBetting(player);
    player.tap("btn_jifen");
    player.wait(0.5);
}

TOUR_ENTRY("logic.kingofwar.KingWarFightDetailsLayer") {
    scoreStage(player, "");
    contest().openScoreFightDetailLayer(contest().getScoreRankInfo()->replays.at(1).createTime);
    player.frames(3);
}

}  // namespace nf::test
