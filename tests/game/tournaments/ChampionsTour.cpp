// The champions tournament's screens in the tour: the record list with round 1 over and round 2's first game told
// (a match won two to one, summit bonuses, head frames); the qualification list of ten on its first page; the score
// stage with a ranking and two own fights; round 1's bracket with bets and round 2's before its games; the bet
// popup; the report feed; the result; and the Wulin hall's page of the tournament.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/tournaments/ChampionsScreens.h"
#include "game/features/tournaments/MultiServerFightManager.h"
#include "game/model/MainPlayer.h"
#include "messages/tournaments.h"
#include "support/Tour.h"
#include "support/TourEvents.h"

namespace nf::test::champions_tour {
namespace {

constexpr std::int64_t kServer = 131072;

s2c::ChampionsWarInfo match(int round, int index, int atkMask, int defMask) {
    static const char* const names[] = {"燕无归",   "白露横江", "程孤雁", "花间客",
                                        "寒江孤影", "剑扫八荒", "沈听澜", "陆照夜"};
    s2c::ChampionsWarInfo w;
    w.round = round, w.index = index;
    const int a = (index * 2 + round) % 8, d = (index * 2 + round + 3) % 8;
    w.atkPlayerId = (2000 + a + 1) * kServer + a, w.defPlayerId = (2000 + d + 1) * kServer + d;
    w.atkPlayerName = names[a], w.defPlayerName = names[d];
    w.atkIcon = 77 + a % 4, w.defIcon = 77 + d % 4;
    w.atkHeadPicFrame = 1 + a % 3, w.defHeadPicFrame = 1 + d % 3;
    w.atkPeakAddition = a % 3 == 0 ? 1250 : 0, w.defPeakAddition = d % 2 == 0 ? 800 : 0;
    w.atkWinRound = atkMask, w.defWinRound = defMask;
    w.replayId = std::vector<std::int64_t>{1, 2, 3};
    return w;
}

template <class M>
void deliver(const M& message) {
    the<net::Protocol>().dispatch(message);
}

const char* const kNames[] = {"燕无归",   "白露横江", "程孤雁", "花间客", "寒江孤影",
                              "剑扫八荒", "沈听澜",   "陆照夜", "听雪",   "秋水"};

/// The whole knock-out so far: round 1 decided, round 2 paired.
std::vector<s2c::ChampionsWarInfo> bracket() {
    std::vector<s2c::ChampionsWarInfo> out;
    for (int i = 1; i <= 8; ++i) out.push_back(match(1, i, i % 2 ? 3 : 2, i % 2 ? 0 : 5));
    for (int i = 1; i <= 4; ++i) {
        auto w = match(2, i, 0, 0);
        w.replayId.reset();
        out.push_back(w);
    }
    out[1].betPlayerId = out[1].defPlayerId;
    return out;
}

s2c::PREVIOUS_CROSS_INFO_RESP previous() {
    s2c::PREVIOUS_CROSS_INFO_RESP r;
    r.name_ = "燕无归", r.serverName = "S12", r.power = 286400, r.useCoin = 77, r.framId = 2;
    r.formation = "77,78,79,78,77";
    r.info = std::vector<s2c::PreviousChampionHero>{{77, 5}, {78, 0}};
    r.myRank = 0, r.serverRank = 9, r.serverPlayerName = "沈无涯", r.serverServerName = "S1", r.serverPower = 98000;
    r.serverUseCoin = 79, r.serverFramId = 1;
    r.lastOpenTime = static_cast<std::int64_t>(the<model::MainPlayer>().getNowtime() - 2 * 86400) * 1000;
    return r;
}

}  // namespace

// Monday 10:47:30, the sign-up open: the list counts down to the score stage at 14:00.
TOUR_ENTRY("logic.multiServerFight.FightMainLayer") {
    tourClockAtWeekSecond(10 * 3600 + 2850);
    s2c::QUALIFICATION_INFOS q;
    std::vector<s2c::QualificationPlace> places;
    for (int i = 0; i < 10; ++i)
        places.push_back({(2001 + i) * kServer + i, kNames[i], 320000 - i * 9000,
                          i % 3 ? std::optional<std::string>("青锋剑阁") : std::nullopt});
    q.rankInfos = places, q.myRank = 0;
    deliver(q);  // the qualification record opens its screen
}

TOUR_ENTRY("logic.multiServerFight.ScoreFightLayer") {
    s2c::CROSS_CHAMPIONS_INFOS r;
    r.myRank = 4, r.score = 45, r.atkWin = 3, r.atkLost = 1, r.atkWinStreak = 2, r.defWin = 2, r.defLost = 1;
    std::vector<s2c::ChampionsScorePlace> ranks;
    for (int i = 0; i < 10; ++i) ranks.push_back({kNames[i], 90 - i * 7, "S" + std::to_string(i + 2)});
    r.ranks = ranks;
    const auto now = static_cast<std::int64_t>(the<model::MainPlayer>().getNowtime());
    s2c::ChampionsScoreFight a{"沈无涯", "白露横江", 77, 78, 1, 2, true, 11, (now - 1500) * 1000};
    s2c::ChampionsScoreFight b{"花间客", "沈无涯", 80, 77, 3, 1, true, 12, (now - 300) * 1000};
    r.replays = std::vector<s2c::ChampionsScoreFight>{b, a};
    the<tournaments::MultiServerFightManager>().requestCrossChampionsInfos(2);
    deliver(r);
}

// Tuesday 20:20, round 1 over: the bracket shows its results and counts down to the pairing of round 2.
TOUR_ENTRY("logic.multiServerFight.KuaFuFirstRoundLayer") {
    tourClockAtWeekSecond(86400 + 20 * 3600 + 1200);
    deliver(s2c::CROSS_CHAMPIONS_WAR_INFOS{bracket()});
    deliver(s2c::REPONSE_BET_WIN_COUNT{0, 1});
}

// Wednesday 10:10, round 2 paired: its bracket counts down to the first game.
TOUR_ENTRY("logic.multiServerFight.KuaFuSecondRoundLayer") {
    tourClockAtWeekSecond(2 * 86400 + 10 * 3600 + 600);
    the<tournaments::MultiServerFightManager>().requestCrossChampionInfosWar(2);
    deliver(s2c::CROSS_CHAMPIONS_WAR_INFOS{bracket()});
    deliver(s2c::REPONSE_BET_WIN_COUNT{1, 0});
}

TOUR_ENTRY("logic.multiServerFight.KuaFuBetsLayer") {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile<tournaments::KuaFuBetsLayer>(tournaments::KuaFuBetsLayer::kPath, LayerMode::BlockAndGrayClose)
        .setData(7, 2, 1, 2550);
    alerts.show();
    player.frames(3);
}

TOUR_ENTRY("logic.multiServerFight.KuaFuBattlefieldLayer") {
    deliver(s2c::CROSS_GRAND{1, "白露横江,0,10", std::nullopt});
    deliver(s2c::CROSS_GRAND{2, "花间客", std::nullopt});
    deliver(s2c::CROSS_GRAND{4, "程孤雁,5", std::nullopt});
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(tournaments::KuaFuBattlefieldLayer::kPath, LayerMode::BlockAndGray);
    alerts.show();
    player.frames(3);
}

TOUR_ENTRY("logic.multiServerFight.KuaFuCheckLayer") {
    auto& alerts = the<AlertManager>();
    alerts
        .addLayerByFile<tournaments::KuaFuCheckLayer>(tournaments::KuaFuCheckLayer::kPath, LayerMode::BlockAndGrayClose)
        .setPlayer("燕无归", "S12", 286400, 77, 2);
    alerts.show();
    player.frames(3);
}

TOUR_ENTRY("logic.multiServerFight.KuaFuResultLayer") {
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerByFile(tournaments::KuaFuResultLayer::kPath);
    dynamic_cast<tournaments::ChampionsStageScreen&>(layer).setInfo(previous());
    alerts.show();
    player.frames(3);
}

TOUR_ENTRY("logic.activity.WulinLayer#champions") {
    the<model::MainPlayer>().setLevel(50, 0);
    deliver(s2c::CURRENT_STATE{tournaments::MultiServerFightManager::ActivityState_6});
    the<hubs::WulinManager>().showLayer(2);
    player.frames(2);
    // The hall builds the page as it opens and again as it shows: each page asks for the last tournament.
    for (int asked = 0; asked < 2; ++asked) {
        deliver(previous());
        player.frames(3);
    }
}

TOUR_ENTRY("logic.multiServerFight.KuaFuRecordLayer") {
    the<net::Protocol>().dispatch(s2c::CROSS_CHAMPIONS_WAR_INFOS{std::vector<s2c::ChampionsWarInfo>{
        match(1, 1, 3, 0), match(1, 2, 1 | 4, 2), match(1, 3, 0, 3), match(2, 1, 1, 0), match(2, 2, 0, 1)}});
    player.wait(1);
    deliver(s2c::REPONSE_BET_WIN_COUNT{0, 0});
    the<tournaments::MultiServerFightManager>().openReportLayer(2, 2);
}

}  // namespace nf::test::champions_tour
