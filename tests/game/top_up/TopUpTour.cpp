// The top-up screens in the tour: the list with rows bought and not and a double offer, a result with offers left,
// the prompts, the month-card notice and screen, and the VIP privileges and level-up screens.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/data/TimeUtil.h"
#include "game/features/top_up/CardJihuoLayer.h"
#include "game/features/top_up/MonthCardManager.h"
#include "game/features/top_up/PayManager.h"
#include "game/features/top_up/RechargePaiLayer.h"
#include "game/features/top_up/RechargeTicketManager.h"
#include "game/model/MainPlayer.h"
#include "messages/events.h"
#include "messages/login.h"
#include "messages/top_up.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

using top_up::PayManager;

// Hands the client the messages a server would send, so a screen gets its figures without a
// payment being made. Purchase records name rows 1 and 2 and the offers name rows 3 and 5, so no
// row is both bought and on offer.
void records() {
    s2c::PAY_RECORD_LIST list;
    list.recordList = std::vector<s2c::PayRecord>{{1, 1}, {2, 3}};
    s2c::DOUBLE_RECHARGE_INFO_LIST offers;
    offers.list = std::vector<s2c::DoubleRecharge>{{3, 200}, {5, 150}};
    the<net::Protocol>().dispatch(offers);
    // A total of 36 at VIP 2, part of the way from that level to the next.
    the<net::Protocol>().dispatch(s2c::RECHARGE_INFO{36, 2});
    the<net::Protocol>().dispatch(list);
}

// Only level 1 is listed, as claimed. A screen at VIP 2 therefore still has its gift to claim,
// while one at VIP 1 shows it taken.
void giftRecords() {
    s2c::VIP_REWARD_LIST gifts;
    gifts.rewardList = std::vector<s2c::VipRewardState>{{1, true}};
    the<net::Protocol>().dispatch(gifts);
}

// Event records carry their start and end as text, so whole seconds are formatted here; a double
// holds times of this size exactly.
std::string dateOf(std::int64_t t) { return data::GetCorrectDate("%Y-%m-%d %H:%M:%S", double(t)); }

/// A card-flip board with three cards of board 1 open, one of them the big prize, and a running event.
void flipBoard() {
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    s2c::ACTIVITY_INFO_LIST list;
    // The event began an hour ago and ends in 3 days, 7 hours, 2 minutes and 5 seconds, so no unit
    // of the time left is zero.
    list.info =
        std::vector<s2c::ActivityInfoRecord>{{3701, 37, "充值翻牌", "", "", "", 2, false, false, false,
                                              dateOf(now - 3600), dateOf(now + 3 * 86400 + 7 * 3600 + 125), "", 1}};
    the<net::Protocol>().dispatch(list);
    s2c::RECHARGE_CARD_RESPONSE board;
    s2c::RechargeCardConfig config;
    // Matches the ten entries of `goods`, which both boards share.
    config.cardNum = 10;
    config.refreshConsume = 50;
    const std::vector<std::string> goods = {"1,1151,2",  "1,30010,2", "1,1001,5", "1,1003,5",  "3,0,20000",
                                            "1,1101,10", "1,1102,5",  "4,0,50",   "1,30012,2", "1,1211,1"};
    // The list is optional and has to hold a vector before the loop pushes through `->`. The
    // reward list of each board is given an empty vector for the same reason.
    config.cardConfig.emplace();
    for (int type = 0; type < 2; ++type) {
        // The second figure comes to 100 for board type 0 and 300 for type 1; the score of 260 set
        // below lies between them.
        s2c::RechargeCardBoardConfig rules{type, 100 + 200 * type, std::vector<s2c::RechargeCardReward>{}};
        // The first entry alone is flagged 1, the big prize, and the opened card with the same
        // goods string below carries that flag too. Change them together.
        for (std::size_t i = 0; i < goods.size(); ++i) rules.reward->push_back({goods[i], i == 0 ? 1 : 0});
        config.cardConfig->push_back(rules);
    }
    board.configInfo = config;
    s2c::RechargeCardUser user;
    user.scoreNum = 260;
    // Type 0 has three opened cards and a count of 3, which must agree; type 1 is present with an
    // empty list, a board not yet touched.
    user.dataInfo = std::vector<s2c::RechargeCardBoard>{
        {0, 3, std::vector<s2c::RechargeCardOpened>{{"1,1151,2", 1, 1}, {"1,30010,2", 4, 0}, {"3,0,20000", 8, 0}}},
        {1, 0, std::vector<s2c::RechargeCardOpened>{}}};
    board.dataInfo = std::vector<s2c::RechargeCardUser>{user};
    the<net::Protocol>().dispatch(board);
}

}  // namespace

TOUR_ENTRY("logic.pay.RechargePaiLayer") {
    flipBoard();
    the<PayManager>().openRechargePaiLayer();
    player.frames(3);
}

TOUR_ENTRY("logic.pay.RechargeRewardLayer") {
    flipBoard();
    auto& alerts = the<AlertManager>();
    // The layer is queued first and filled through the returned reference, before `show()` brings
    // it up.
    alerts.addLayerToQueueAndCacheByFile<top_up::RechargeRewardLayer>(PayManager::kRechargeRewardLayer).loadData(1);
    alerts.show();
    player.frames(3);
}

TOUR_ENTRY("logic.pay.ChaoJiFanLiLayer") {
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    s2c::ACTIVITY_INFO_LIST list;
    // The end lies 5 hours, 1 minute and 1 second ahead, less than a day, unlike the card-flip
    // event's.
    list.info = std::vector<s2c::ActivityInfoRecord>{{4001, 40, "超级返利", "", "", "", 2, false, false, false,
                                                      dateOf(now - 3600), dateOf(now + 5 * 3600 + 61), "", 1}};
    the<net::Protocol>().dispatch(list);
    the<PayManager>().openChaoJiFanLiLayer();
    // The event is dispatched before the screen is opened, but its items and state only
    // afterwards, as replies to an open screen would come.
    the<net::Protocol>().dispatch(s2c::SUPER_REBATE_CONFIG_RESPONSE{
        1, std::vector<s2c::SuperRebateItem>{{30010, 5, 1}, {1151, 2, 1}, {30012, 3, 1}}});
    the<net::Protocol>().dispatch(s2c::SUPER_REBATE_STAUS{1});
    player.frames(3);
}

TOUR_ENTRY("logic.pay.PayLayer") {
    // The list is opened first and the records follow, so the rows' marks have to come from
    // messages that arrive after the opening.
    the<PayManager>().showPayLayer();
    records();
    player.frames(3);
}

// A row tapped on the list: the desktop's test payment sheet over it.
TOUR_ENTRY("logic.pay.TestPaySheet") {
    the<PayManager>().showPayLayer();
    records();
    player.frames(3);
    // Asks for row 2 through the manager instead of a tap, once the list has had three frames to
    // stand under the sheet.
    the<PayManager>().pay(2);
    player.frames(3);
}

// A player who never topped up: the first top-up banner stands beside the VIP progress.
TOUR_ENTRY("logic.pay.PayLayer#first") {
    the<PayManager>().showPayLayer();
    // Zero total and level zero, followed by a record list with nothing filled in: both messages
    // agree that nothing was ever bought.
    the<net::Protocol>().dispatch(s2c::RECHARGE_INFO{0, 0});
    the<net::Protocol>().dispatch(s2c::PAY_RECORD_LIST{});
    player.frames(3);
}

TOUR_ENTRY("logic.pay.PayResultLayer") {
    records();
    // The records go first because the result lists the double offers that are left. Ingots and
    // bonus are both 680 here.
    the<PayManager>().showPayResult(680, 680, true, 0);
    player.frames(3);
}

// A doubled purchase, as most are: no offers to list, and no bonus plate.
TOUR_ENTRY("logic.pay.PayResultLayer#doubled") {
    records();
    // The same records are dispatched as for the result above, so the missing offers and bonus
    // plate come from the arguments alone: a bonus of 0 and `false`.
    the<PayManager>().showPayResult(60, 0, false, 0);
    player.frames(3);
}

TOUR_ENTRY("logic.pay.NeedFirstPayLayer") {
    // No recharge total is dispatched, so the call brings up the first top-up prompt; the same
    // call after a total of 36 brings up the ordinary one in the next entry.
    the<PayManager>().showNeedSycee();
    player.frames(3);
}

TOUR_ENTRY("logic.pay.NeedPayLayer") {
    the<net::Protocol>().dispatch(s2c::RECHARGE_INFO{36, 2});
    the<PayManager>().showNeedSycee();
    player.frames(3);
}

TOUR_ENTRY("logic.pay.CardJihuoLayer") {
    auto& alerts = the<AlertManager>();
    auto& notice = alerts.addLayerToQueueAndCacheByFile<top_up::CardJihuoLayer>(PayManager::kCardJihuoLayer);
    // The text is set before `show()`, while the notice is still only queued.
    notice.setTextMsg("恭喜激活大月卡，立即获得980元宝，之后每日可领取300元宝。");
    alerts.show();
    player.frames(3);
}

TOUR_ENTRY("logic.pay.TicketSuccessLayer") {
    auto& alerts = the<AlertManager>();
    auto& ticket = alerts.addLayerToQueueAndCacheByFile<top_up::TicketSuccessLayer>(
        PayManager::kTicketSuccessLayer, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    ticket.setValue(204);
    ticket.setIcon(3);
    alerts.show();
    player.frames(3);
}

TOUR_ENTRY("logic.pay.TicketBagLayer") {
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    // The four tickets run out after 1 hour, 2 hours, 2 hours and 100000 seconds, which is a
    // little over 27 hours. Two share an end time, and the last falls beyond a day.
    the<net::Protocol>().dispatch(s2c::RECHARGE_TICKET_INFO_RESPONSE{std::vector<s2c::TicketRecord>{
        {1, 1, now, now + 3600}, {3, 2, now, now + 7200}, {9, 3, now, now + 7200}, {4, 4, now, now + 100000}}});
    the<top_up::RechargeTicketManager>().openTicketLayer();
    player.frames(3);
}

TOUR_ENTRY("logic.pay.VipLayer") {
    // The level is dispatched before the screen opens and the gift records after it, so both the
    // opening and a later refresh are drawn.
    the<net::Protocol>().dispatch(s2c::RECHARGE_INFO{36, 2});
    the<PayManager>().showVipLayer();
    giftRecords();
    player.frames(3);
}

TOUR_ENTRY("logic.pay.VipChangeLayer") {
    the<net::Protocol>().dispatch(s2c::RECHARGE_INFO{36, 2});
    the<PayManager>().showVipChangeLayer();
    // The records cover level 1 only, so at VIP 2 the gift's claim button stays.
    giftRecords();
    player.frames(3);
}

// The level's gift claimed: 已领取 where the claim stood.
TOUR_ENTRY("logic.pay.VipChangeLayer#claimed") {
    // Level 1 is the one `giftRecords()` marks as claimed, which is what sets this picture apart
    // from the one above.
    the<net::Protocol>().dispatch(s2c::RECHARGE_INFO{6, 1});
    the<PayManager>().showVipChangeLayer();
    giftRecords();
    player.frames(3);
}

TOUR_ENTRY("logic.pay.MonthCardLayer") {
    const auto now = static_cast<std::int64_t>(the<model::MainPlayer>().getNowtime());
    s2c::CONTRACT_INFO info;
    // These times are in milliseconds, hence the factor of 1000, which needs the 64-bit `now`. The
    // future time, 12 days on, stands before the past one, a day ago.
    info.info = std::vector<s2c::ContractRecord>{{1, 1000, (now + 12 * 86400) * 1000, (now - 86400) * 1000}};
    the<net::Protocol>().dispatch(info);
    the<top_up::MonthCardManager>().openMonthCardLayer();
    player.frames(3);
}

TOUR_ENTRY("logic.pay.VipShopLayer") {
    the<net::Protocol>().dispatch(s2c::RECHARGE_INFO{36, 2});
    the<PayManager>().showVipShopLayer();
    s2c::REPONSE_VIP_SHOP shop;
    // Goods 2 and 8 end in 1 and the others in 0, so the shop shows both states side by side.
    shop.detil = std::vector<s2c::VipShopGoodRecord>{{1, 100, 0}, {2, 80, 1}, {3, 75, 0},  {4, 100, 0}, {5, 90, 0},
                                                     {6, 100, 0}, {7, 50, 0}, {8, 100, 1}, {9, 100, 0}, {10, 80, 0}};
    shop.vipScore = 150;
    the<net::Protocol>().dispatch(shop);
    giftRecords();
    player.frames(3);
}

TOUR_ENTRY("logic.pay.VipQQLayer") {
    the<PayManager>().showVipQQLayer();
    player.frames(3);
}

}  // namespace nf::test
