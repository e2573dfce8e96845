// The championship's screens in the tour, for a joined player with a score, hosting on, a rank list and reports.
#include "framework/net/Protocol.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/tournaments/ChampionshipScreens.h"
#include "messages/lineup.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

template <class M>
void deliver(const M& message) {
    the<net::Protocol>().dispatch(message);
}

void joinedChampion() {
    deliver(s2c::UPADTE_CHAMPIONS_STATUS{2});
    s2c::ChampionsRecord info;
    info.score = 236, info.atkWinStreak = 3, info.atkMaxWinStreak = 5, info.atkWinCount = 9, info.atkLostCount = 2;
    info.defWinStreak = 1, info.defMaxWinSteak = 4, info.defWinCount = 6, info.defLostCount = 3;
    deliver(s2c::GAIN_CHAMPIONS_INFO{info, 11, std::vector<std::int32_t>{1, 0, 0, 0}, true});
    deliver(s2c::CHAMPIONS_RANK{std::vector<s2c::ChampionsRank>{{1, "燕无归", 412, 0},
                                                                {2, "苏晚照", 377, 0},
                                                                {3, "林清风", 236, 0},
                                                                {4, "柳青锋", 198, 0},
                                                                {5, "顾长河", 150, 0}},
                                3});
    for (const auto& [type, msg] : std::vector<std::pair<int, std::string>>{
             {1, "柳青锋,3,10"}, {4, "顾长河,12"}, {3, "燕无归"}, {2, "苏晚照"}, {5, "燕无归,8"}, {6, "苏晚照,12"}})
        deliver(s2c::GRAND{type, msg, std::nullopt});
}

}  // namespace

TOUR_ENTRY("logic.zhengba.ZhengbaLayer") {
    joinedChampion();
    tournaments::ZhengbaLayer::open();
}

// Before joining: the entry button, the note and an empty rank list.
TOUR_ENTRY("logic.zhengba.ZhengbaLayer#unjoined") {
    deliver(s2c::UPADTE_CHAMPIONS_STATUS{2});
    tournaments::ZhengbaLayer::open();
}

// The second match box before its matches: its contents and condition.
TOUR_ENTRY("logic.zhengba.ZhengbasaiBox") {
    the<lineup::ZhengbaManager>().openTournamentBox(
        2, 1, [](int) { return false; }, "ZhengbaManager_liansheng_ed");
}

TOUR_ENTRY("logic.zhengba.ZhenbashaiRuleLayer") { tournaments::ZhenbashaiRuleLayer::open(); }

TOUR_ENTRY("logic.zhengba.ZhenbashaiBattlefieldLayer") {
    joinedChampion();
    tournaments::ZhenbashaiBattlefieldLayer::open();
}

}  // namespace nf::test
