// The hero duel's screens in the tour, each with the answers it draws: the entrance with its champions, the main
// screen with four opponents, the line-ups side by side, the reports, the rankings, the rewards, a box and the
// rebate exchange.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/features/hero_duel/HeroDuelScreens.h"
#include "game/features/hero_duel/HeroMeetingManager.h"
#include "game/features/hubs/HubManagers.h"
#include "game/model/MainPlayer.h"
#include "messages/hero_duel.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

using namespace hero_duel;

// The instant that the guild wars' fixture takes as Saturday 08:00 UTC+8, in milliseconds. Divide
// by 1000 wherever seconds are wanted, as for the manager's endTime.
constexpr double kNowMs = 1798848000.0 * 1000;

// Ends the recursion below. It must stay declared before the template: a call with no arguments
// has no argument-dependent lookup and finds only what is visible there.
void dispatchAll() {}

// Dispatches the messages one by one in argument order, so each entry lists its answers in the
// order in which they should arrive.
template <class M, class... More>
void dispatchAll(const M& message, const More&... more) {
    the<net::Protocol>().dispatch(message);
    dispatchAll(more...);
}

// The four differ in their optional parts: the second has neither guild nor emblem string, only
// the third fills the last field, and the fourth has 0 where the others carry a face id.
std::vector<s2c::HeroDuelPlayer> opponents() {
    return {{900001, "燕无归", 46, 1180, 1, 58200, "听雪楼", "2_3_4_1", 77, std::nullopt},
            {900002, "白露横江", 38, 1120, 1, 41350, std::nullopt, std::nullopt, 78, std::nullopt},
            {900003, "程孤雁", 33, 1090, 1, 36810, "落霞山庄", "1_2_3_4", 80, 4},
            {900004, "花间客", 29, 1040, 1, 28990, "听雪楼", "2_3_4_1", 0, std::nullopt}};
}

// Asks the manager for the screen first and then plays the server's answer to it. The time sent is
// 10925 s after kNowMs, that is 3 h 2 min 5 s.
void openMainWithOpponents() {
    grantTourHeroes();
    the<HeroMeetingManager>().showHeroMeetingLayer();
    dispatchAll(s2c::GET_HERO_DUEL_INFO_RESPONSE{1, 7, 1160, std::int64_t(kNowMs) + 3 * 3600 * 1000 + 125000, 6,
                                                 std::vector<std::int32_t>{1}, opponents()});
}

}  // namespace

TOUR_ENTRY("logic.activity.WulinLayer#hero") {
    the<model::MainPlayer>().setLevel(40, 0);
    the<hubs::WulinManager>().showLayer(hubs::WulinManager::TAP_Hero);
    std::vector<s2c::HeroDuelChampionRole> roles{{0, std::nullopt}, {77, std::nullopt}, {78, 3},
                                                 {0, std::nullopt}, {80, std::nullopt}, {79, std::nullopt}};
    // The duel's status goes ahead of the champions' answer. Among the six roles two have id 0 and
    // one carries the optional value, so the drawing meets both filled and unfilled places.
    dispatchAll(s2c::NOTIVE_HERO_DUEL_STATUS{1, std::nullopt, std::nullopt},
                s2c::GET_HERO_DUEL_LAST_RESPONSE{s2c::HeroDuelChampion{77, "燕无归", 1, 58200},
                                                 s2c::HeroDuelGuildChampion{"S12", "听雪楼", "2_3_4_1"},
                                                 s2c::HeroDuelPersonalChampion{"S7", "程孤雁", roles}, true, 1});
    player.frames(3);
}

TOUR_ENTRY("logic.heromeeting.HeroMainLayer") { openMainWithOpponents(); }

// Nothing here adds a layer: the details answer itself brings up the line-up screen. The heroes
// and the player's name are therefore set beforehand, since they make up the own side. The
// opponent repeats the third one of opponents(), with the same id, power and score.
TOUR_ENTRY("logic.heromeeting.HeroArmyVSLayer") {
    grantTourHeroes();
    the<model::MainPlayer>().setPlayerName("林清风");
    dispatchAll(s2c::GET_HERODUEL_DETAILS_RESPONSE{
        900003, "程孤雁", 36810, 0, 2, 1090, 79, 0,
        std::vector<s2c::HeroDuelLineupHero>{{0, 4, 0}, {1, 7, 3}, {4, 11, 0}, {6, 19, 5}, {8, 20, 0}}});
}

// The group is set before the layer is added, and the answer comes once the layer is shown. The
// second report is ten minutes newer than the first, which lies an hour before kNowMs.
TOUR_ENTRY("logic.heromeeting.HeroRecordLayer") {
    auto& duel = the<HeroMeetingManager>();
    duel.myGroup = 2;
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(HeroRecordLayer::kPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
    // The present rank comes before the old one. The first report thus has a climb from 2 to 1
    // against a drop from 1 to 2; the second has an unranked fighter, 0 and 0, against one who
    // stays at 4.
    const auto role = [](const char* server, const char* name, long long power, int score, int rank, int old, int g) {
        return s2c::HeroDuelReportRole{server, name, power, score, rank, old, g};
    };
    const auto t = std::int64_t(kNowMs) - 3600 * 1000;
    dispatchAll(s2c::GET_HERO_DUEL_REPORT_RESPONSE{std::vector<s2c::HeroDuelMasterReport>{
        {"11", role("S3", "燕无归", 58200, 1240, 1, 2, 2), role("S7", "程孤雁", 36810, 1190, 2, 1, 2), true, t},
        {"12", role("S5", "花间客", 28990, 1100, 0, 0, 3), role("S2", "白露横江", 41350, 1160, 4, 4, 2), false,
         t + 600000}}});
}

// The master reports are answered empty and the own ones filled before the tap, so the second tab
// has its rows when it opens. The list is drawn reversed, which puts report 22, 50 minutes newer
// than 21, on top.
TOUR_ENTRY("logic.heromeeting.HeroRecordLayer#own") {
    the<HeroMeetingManager>().myGroup = 1;
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(HeroRecordLayer::kPath, LayerMode::BlockAndGray);
    alerts.show();
    const auto t = std::int64_t(kNowMs) - 7200 * 1000;
    dispatchAll(s2c::GET_HERO_DUEL_REPORT_RESPONSE{},
                s2c::GET_HERO_DUEL_MY_REPORT_RESPONSE{std::vector<s2c::HeroDuelMyReport>{
                    {"21", "S3", 900001, "燕无归", 58200, "听雪楼", false, 5, 7, true, t},
                    {"22", "S7", 900003, "程孤雁", 36810, "", true, 0, 5, false, t + 3000000}}});
    player.tap("tab2");
}

TOUR_ENTRY("logic.heromeeting.HeroListLayer") {
    the<HeroMeetingManager>().myGroup = 1;
    // In seconds, 90 minutes ahead, and set before the layer opens.
    the<HeroMeetingManager>().endTime = kNowMs / 1000 + 5400;
    the<HeroMeetingManager>().OpenHeroListLayer();
    std::vector<s2c::HeroDuelTopPlayer> tops;
    // Each wears a leading role's face of the player's sex, as the cast does (云逸 77 and 铁衣 80 men, 素心 78 and
    // 青鸾 79 women).
    const char* names[] = {"剑扫八荒", "寒江孤影", "醉卧云端", "铁衣夜行", "素手弄琴",
                           "北冥有鱼", "燕无归",   "程孤雁",   "花间客",   "白露横江"};
    const int faces[] = {77, 78, 79, 80, 78, 77, 77, 80, 77, 78};
    // Scores fall by 31 a row, from 1500 to 1221, which keeps them above the 1080 and 1010 of the
    // bands that follow. The third row has 1500 - 62 = 1438, the same rank and score that the
    // answer gives for the player.
    for (int i = 0; i < 10; ++i)
        tops.push_back({names[i], 50 - i, "听雪楼", 1500 - 31 * i, 90000 - 4100 * i, faces[i]});
    dispatchAll(s2c::GET_HERO_DUEL_RANK_RESPONSE{
        3, 1438, 0, tops, std::vector<s2c::HeroDuelRankBand>{{11, 20, "落英", 1080}, {21, 50, "寒山", 1010}}});
}

// The answer is dispatched before the tap, so the settlement tab opens with its data already
// there. This is the tab on which the journey claims its reward.
TOUR_ENTRY("logic.heromeeting.HeroRewardLayer") {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(HeroRewardLayer::kPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
    dispatchAll(s2c::GET_SETTLEMENT_REWARD_INFO_RESPONSE{6, 7, std::vector<std::int32_t>{13}});
    player.tap("tab_jsjl");
}

// This popup needs no server answer: it is built directly and filled from the reward table before
// it is added. The 10 picks the box that the journey opens second, whose title is formatted with
// the same number.
TOUR_ENTRY("logic.heromeeting.HeroBoxDetail") {
    auto popup = makeLayer<HeroBoxDetail>();
    popup->loadData(data::HeroDuelRewardData().boxRewards(), 10);
    the<AlertManager>().addLayer(popup, LayerMode::BlockAndGray, LayerTween::Tween1);
    the<AlertManager>().show();
}

// The layer is shown before the answer that fills it. Only offers 1 and 3 have an entry in the
// counts; the others are simply absent from the list, not sent as zero.
TOUR_ENTRY("logic.heromeeting.HeroDuiHuanLayer") {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(HeroDuiHuanLayer::kPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
    dispatchAll(s2c::GET_REBATE_CONVERT_INFO_RESPONSE{8, std::vector<s2c::HeroDuelConvertCount>{{1, 1}, {3, 1}}});
}

}  // namespace nf::test
