// The encounters in the tour: the hub with the meals, the homestead and the escort challenge offered (on the
// homestead, and on the meals at lunch), the meals tab alone, stone gambling with two levels open and a bag of
// thirteen, its batch sizes, the sacrifice with its stones and the day's spirit to claim, its reward popup, the cost
// question of a stone bet with the uses left today, the sign-in calendar in the hub and in the town's popup with its
// rules, the store, gambling, sacrifice and certificate tabs, and the certificate card.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/features/encounters/GambleManager.h"
#include "game/features/encounters/GambleZXSure.h"
#include "game/features/encounters/IdentifyMainLayer.h"
#include "game/features/encounters/IdentifyMainManager.h"
#include "game/features/encounters/JiSiManager.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/features/encounters/RewardListMessageJiSi.h"
#include "game/features/login/SaveManager.h"
#include "game/model/MainPlayer.h"
#include "messages/encounters.h"
#include "messages/login.h"
#include "messages/top_up.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"
#include "widgets/QKLabel.h"

namespace nf::test {

TOUR_ENTRY("logic.qiyu.QiyuHomeLayer") {
    the<model::MainPlayer>().setLevel(30, 0);
    for (int offered : {7, 28, 10})
        the<net::Protocol>().dispatch(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{offered, true, 0, 0}});
    the<encounters::QiyuManager>().OpenHomeLayer(2);
}

namespace {

/// Lunch open, dinner and the night snack to come, as the server says at lunch.
void lunchTime() {
    the<net::Protocol>().dispatch(s2c::GET_DINING{"", std::vector<s2c::MealRecord>{{1, 2}, {2, 1}, {3, 1}}});
}

}  // namespace

TOUR_ENTRY("logic.qiyu.QiyuHomeLayer#meals") {
    the<model::MainPlayer>().setLevel(30, 0);
    for (int offered : {7, 28, 10, 11, 78, 38, 16})
        the<net::Protocol>().dispatch(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{offered, true, 0, 0}});
    lunchTime();
    the<encounters::QiyuManager>().OpenHomeLayer(1);
    lunchTime();
}

TOUR_ENTRY("logic.qiyu.EatPigLayer") {
    the<AlertManager>().addLayerByFile("logic.qiyu.EatPigLayer", LayerMode::BlockAndGray);
    the<AlertManager>().show();
    lunchTime();
}

namespace {

/// A bag of n places, cycling through what the level's draws give.
std::vector<s2c::GambleBagRecord> bagOf(std::vector<int> items, int n, bool stones) {
    std::vector<s2c::GambleBagRecord> bag;
    for (int i = 1; i <= n; ++i) {
        const int item = items[std::size_t(i - 1) % items.size()];
        bag.push_back({i, 1, item, 1, stones && item != 30197 ? std::optional(i % 4) : std::nullopt,
                       stones && item != 30197 ? std::optional(i * 7 % 30) : std::nullopt});
    }
    return bag;
}

}  // namespace

TOUR_ENTRY("logic.qiyu.GambleMainLayer") {
    auto& protocol = the<net::Protocol>();
    protocol.dispatch(s2c::GAMBLING_STATE_DETAILS{1 | 4, 3, 9, 0});
    protocol.dispatch(s2c::GAMBLING_ITEM_CACHE_LIST{bagOf({30195, 1211, 30196, 1222, 1233, 1241}, 13, false)});
    the<encounters::GambleManager>().openGambleMainLayer();
}

TOUR_ENTRY("logic.qiyu.GambleChoose") {
    the<AlertManager>().addLayerByFile("logic.qiyu.GambleChoose", LayerMode::BlockAndGray, LayerTween::Tween0);
    the<AlertManager>().show();
}

TOUR_ENTRY("logic.qiyu.JiSiMainLayer") {
    auto& protocol = the<net::Protocol>();
    protocol.dispatch(s2c::SACRIFICE_STATE_DETAILS{1 | 2 | 8, 3, 9, 0});
    protocol.dispatch(s2c::SACRIFICE_ITEM_CACHE_LIST{bagOf({8801, 30197, 8803, 8813, 8812, 8823, 8822}, 11, true)});
    protocol.dispatch(s2c::RESPONSE_LING_QI_TIME{0});
    the<encounters::JiSiManager>().openJiSiMainLayer();
}

TOUR_ENTRY("logic.common.RewardListMessageJiSi") {
    auto& popup = the<AlertManager>().addLayerByFile<encounters::RewardListMessageJiSi>(
        "logic.common.RewardListMessageJiSi", LayerMode::BlockAndGrayClose, LayerTween::Tween0);
    popup.loadData({{8801, 1, 2}, {8812, 1, 1}, {8823, 1, 3}, {0, 39, 45}});
    the<AlertManager>().show();
}

TOUR_ENTRY("logic.qiyu.GambleZXSure") {
    auto& dialog = the<connection::CommonManager>().showOperateCostSureTipLayer(
        [](const std::any&, bool) {}, nullptr,
        {.msg = "是否花费元宝再赌一次？", .costValue = 50, .costType = "ui_new/qiyu/dushi/img_sl.png"});
    dialog.showSureTip("今日剩余次数：3");
}

namespace {

/// The sign-in on 13 January at level 20 with twelve days signed and today still to do.
void signInMonth() {
    the<model::MainPlayer>().setLevel(20, 0);
    the<net::Protocol>().dispatch(s2c::GET_SIGN{12, 1, false, 31});
}

/// A tab screen of the hub on its own, as the meals' entry shows one.
void tabAlone(std::string_view path) {
    the<AlertManager>().addLayerByFile(path, LayerMode::BlockAndGray);
    the<AlertManager>().show();
}

/// A certificate of a player ranked 7th.
/// The card of 林清风 (id 1), whose best hero is the tour's 沈碧君 (instance 9001).
void certificate() {
    s2c::PLAYER_INFO me;
    me.playerId = 1, me.playerName = "林清风", me.level = 45;
    the<net::Protocol>().dispatch(me);
    the<LoadingService>().hideAllLoading();
    grantTourHeroes();
    the<net::Protocol>().dispatch(s2c::ROLE_AUTHENTICATE_RESPONES{9001, 1798848000, 7, 12, 86, 30, 18620, 9});
}

}  // namespace

TOUR_ENTRY("logic.qiyu.QiyuHomeLayer#sign") {
    signInMonth();
    the<net::Protocol>().dispatch(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{11, true, 0, 0}});
    the<encounters::QiyuManager>().OpenHomeLayer(5);
}

TOUR_ENTRY("logic.qiyu.QiyuHomeLayer#certificate") {
    the<model::MainPlayer>().setLevel(45, 0);
    for (int offered : {11, 38, 16})
        the<net::Protocol>().dispatch(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{offered, true, 0, 0}});
    the<encounters::QiyuManager>().OpenHomeLayer(8);
}

TOUR_ENTRY("logic.qiyu.NewSignLayer") {
    signInMonth();
    tabAlone("logic.qiyu.NewSignLayer");
}

TOUR_ENTRY("logic.qiyu.SignLayer") {
    signInMonth();
    the<AlertManager>().addLayerByFile("logic.qiyu.SignLayer", LayerMode::BlockAndGray, LayerTween::Tween1);
    the<AlertManager>().show();
}

// A new player's calendar: nothing stamped, the first slot glowing.
TOUR_ENTRY("logic.qiyu.SignLayer#new") {
    the<model::MainPlayer>().setLevel(20, 0);
    the<net::Protocol>().dispatch(s2c::GET_SIGN{0, 1, false, 31});
    the<AlertManager>().addLayerByFile("logic.qiyu.SignLayer", LayerMode::BlockAndGray, LayerTween::Tween1);
    the<AlertManager>().show();
}

TOUR_ENTRY("logic.qiyu.SignRuleLayer") {
    the<AlertManager>().addLayerByFile("logic.qiyu.SignRuleLayer", LayerMode::BlockAndGrayClose);
    the<AlertManager>().show();
}

TOUR_ENTRY("logic.qiyu.TmallLayer") { tabAlone("logic.qiyu.TmallLayer"); }
TOUR_ENTRY("logic.qiyu.GambleLayer") { tabAlone("logic.qiyu.GambleLayer"); }
TOUR_ENTRY("logic.qiyu.JiSiLayer") { tabAlone("logic.qiyu.JiSiLayer"); }
TOUR_ENTRY("logic.qiyu.IdentifyBaseLayer") { tabAlone("logic.qiyu.IdentifyBaseLayer"); }

// The card as it stands once its lines have come in one by one and the rating is stamped.
TOUR_ENTRY("logic.qiyu.IdentifyMainLayer") {
    certificate();
    player.waitFor(
        [&] {
            auto* card = dynamic_cast<encounters::IdentifyMainLayer*>(player.top());
            const int percent = the<encounters::IdentifyMainManager>().getRoleDetails().percent;
            auto* rating = dynamic_cast<QKLabel*>(player.find("txt_jb.txt_bfb"));
            return card && !card->revealing() && card->countingUp() == 0 && rating && rating->isVisible() &&
                   rating->getText() == std::to_string(percent);
        },
        "the rating");
}

TOUR_ENTRY("logic.qiyu.MonthCardBuyLayer") { the<encounters::QiyuManager>().EntryMonthCard(); }

TOUR_ENTRY("logic.qiyu.MonthCardGetLayer") {
    // A card bought two days ago for thirty days, today's reward still to claim.
    const auto now = std::int64_t(the<model::MainPlayer>().getNowtime()) * 1000;
    constexpr std::int64_t kDayMs = 86400000;
    the<net::Protocol>().dispatch(s2c::CONTRACT_INFO{
        std::vector<s2c::ContractRecord>{{1, now - 2 * kDayMs, now + 28 * kDayMs, now - kDayMs}}, std::nullopt});
    the<encounters::QiyuManager>().EntryMonthCard();
}

TOUR_ENTRY("logic.qiyu.JiayuanLoginCodeLayer") { the<encounters::QiyuManager>().openLoginAcceptLayer(); }

// The server, the name and the code meet the text area's edge, as they did for a new player: each stays whole.
TOUR_ENTRY("logic.qiyu.JiayuanInviteSendLayer") {
    if (auto* saves = Game::current().find<login::SaveManager>()) {
        login::ServerRecord server;
        server.serverId = server.zoneId = 1;
        server.name = "听雪";
        saves->setDownloadedLists({server}, {});
    }
    the<model::MainPlayer>().setPlayerName("江远山");
    the<net::Protocol>().dispatch(s2c::MY_NEW_INVITE_CODE_INFO{131203073, false, "", 2, ""});
    the<encounters::QiyuManager>().goShare();
}

TOUR_ENTRY("logic.qiyu.InviteFriendSendLayer") {
    the<net::Protocol>().dispatch(s2c::MY_NEW_INVITE_CODE_INFO{880001, false, "", 2, ""});
    the<AlertManager>().addLayerToQueueAndCacheByFile("logic.qiyu.InviteFriendSendLayer", LayerMode::BlockAndGray);
    the<AlertManager>().show();
}

TOUR_ENTRY("logic.qiyu.JiayuanShareLayer") { the<encounters::QiyuManager>().goShare2(); }

TOUR_ENTRY("logic.qiyu.JiayuanInviteSuccess") { the<encounters::QiyuManager>().openInviteSuccessLayer(); }

}  // namespace nf::test
