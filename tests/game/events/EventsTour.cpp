// The events centre in the tour: opened on a single top-up with tiers claimable and one used up, then on the total
// top-up with its progress stamp, a claimed goal and one in ten thousands, and on the recruiting activity with its
// shortcut.
#include <algorithm>
#include <vector>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/common/LoadingView.h"
#include "game/common/kit/FramedDialog.h"
#include "game/common/kit/Part.h"
#include "game/connection/CommonManager.h"
#include "game/data/DropRecord.h"
#include "game/data/GameEnums.h"
#include "game/data/TimeUtil.h"
#include "game/features/events/Activity_Fanxian.h"
#include "game/features/events/Activity_TuanGou.h"
#include "game/features/events/Activity_exchangegoods.h"
#include "game/features/events/Activity_limitshop.h"
#include "game/features/events/Activity_scoreexchange.h"
#include "game/features/events/AnniversaryMainLayer.h"
#include "game/features/events/AnniversaryManager.h"
#include "game/features/events/GoldenCardManager.h"
#include "game/features/events/MyTrain.h"
#include "game/features/events/OpenServiceHomeLayer.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/model/CardRoleManager.h"
#include "messages/arena.h"
#include "messages/assist.h"
#include "messages/bag.h"
#include "messages/events.h"
#include "messages/formation_card.h"
#include "messages/heroes.h"
#include "messages/lineup.h"
#include "messages/login.h"
#include "messages/pets.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

using events::OperationActivitiesManager;

// Activity records carry their dates as text, so the Unix seconds used in these fixtures pass
// through here first. The anniversary, golden card and buy-back messages take milliseconds
// instead, which is why those call sites multiply by 1000 and don't use this helper.
std::string dateOf(std::int64_t t) { return data::GetCorrectDate("%Y-%m-%d %H:%M:%S", double(t)); }

// Builds one activity row whose window runs from a day before the game clock to thirteen days
// after it, so the activity is under way whenever the tour runs. The name is used for both text
// fields. Cross-server kinds set that flag on the returned record, since there is no parameter for
// it.
s2c::ActivityInfoRecord activity(int id, int type, const char* name, const char* details, const char* reward,
                                 int weight = 1) {
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    return {
        id, type,  name, name, details, reward, 2, false, false, false, dateOf(now - 86400), dateOf(now + 13 * 86400),
        "", weight};
}

// Loads the four activities that the first centre entries show. In a reward string ";" parts the
// tiers, "|" the fields of a tier and "&" the rewards within a field: "300|3,0,10000&1,30010,3|3"
// is the tier at 300 with two rewards and a limit of 3. The order of the rows matters, because two
// entries pick their page by a fixed place.
void activities() {
    s2c::ACTIVITY_INFO_LIST list;
    list.info = std::vector<s2c::ActivityInfoRecord>{
        activity(701, 7, "单笔充值", "活动期间单笔充值达到相应元宝数，即可领取一次对应奖励，次数有限。",
                 "300|3,0,10000&1,30010,3|3;680|4,0,100&1,1151,1|2;1980|4,0,300&1,1151,3&1,30012,2|1", 3),
        activity(601, 6, "累计充值", "活动期间累计充值达到相应元宝数，即可领取对应奖励。",
                 "600|3,0,20000&1,30010,5|1;3000|4,0,200&1,1151,2|1;100000|4,0,600|1"),
        activity(1801, 18, "连续充值", "活动期间每日充值达到当天要求。",
                 "60|3,0,10000|1;120|3,0,20000|1;300|1,1151,3|1"),
        // As the stand-in tells it: what the draws earn and where the score is spent.
        activity(3101, 31, "招募有礼",
                 "活动期间在酒馆招募侠客可获得招募积分，万里挑一与十连所得更多。积分达到各档要求后，可在酒馆的"
                 "「积分奖励」中用元宝购买该档奖励，其中有传说与神话侠客，每档限购数次。",
                 ""),
    };
    the<net::Protocol>().dispatch(list);
    s2c::ACTIVITY_PROGRESS_LIST progress;
    // These rows name their activity by id alone, so they follow the list that describes those
    // ids. For 701 the last string holds the claims tier by tier: "1,0,1" against the limits 3, 2
    // and 1 uses up the third tier and leaves the other two open. For 601 the stamp is 980, past
    // the goal of 600 and short of 3000, and its first tier is claimed.
    progress.progress = std::vector<s2c::ActivityProgressRecord>{
        {701, 0, "300,3|680,1|1980,1", "1,0,1"}, {601, 980, "", "1,0,0"}, {1801, 2, "60,30", "0,0,0"}};
    the<net::Protocol>().dispatch(progress);
}

/// The anniversary running over the week: one mission claimed and one reached, an exchange made twice, two days
/// signed (the last yesterday).
void anniversary() {
    auto& protocol = the<net::Protocol>();
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    protocol.dispatch(s2c::ANNIVERSARY_RESPONSE{std::vector<s2c::AnniversaryRecord>{
        {41, std::vector<s2c::AnniversaryMission>{{1, 2, 2, 1}, {2, 1, 6, 2}, {3, 1, 2, 3}, {4, 1, 6, 4}}},
        {42, std::vector<s2c::AnniversaryMission>{{5, 1, 1, 1}, {6, 1, 6, 2}}},
        {43, std::vector<s2c::AnniversaryMission>{{1, 1, 2, 0}, {2, 1, 0, 0}, {3, 1, 0, 0}, {4, 1, 1, 0}}}}});
    // The last signing is put one day back, in milliseconds, so that today's is still to be made
    // after two signed days.
    protocol.dispatch(s2c::SIGNER_INFO_RESPONSE{45, (now - 86400) * 1000, 2});
    std::vector<s2c::AnniversaryDates> dates;
    // All five kinds share one window, from yesterday to six days ahead. Kind 44 gets its dates
    // here but no missions or signing record above.
    for (const int type : {41, 42, 43, 44, 45}) dates.push_back({type, (now - 86400) * 1000, (now + 6 * 86400) * 1000});
    protocol.dispatch(s2c::ACTIVITIES_INFO_RESPONSE{dates});
}

/// The anniversary opened on the tab of that kind. The tabs stand in the order the kinds arrived, which a second
/// round of answers changes, so the kind is looked up rather than a place.
void anniversaryTab(JourneyPlayer& player, int type) {
    anniversary();
    auto& anniversaries = the<events::AnniversaryManager>();
    anniversaries.openHomeLayer();
    player.frames(3);
    // Read after the frames have run, so that the place is taken from the list as it stands when
    // the tab is chosen.
    const std::vector<int> types = anniversaries.getOpenAndShowActivityList();
    const auto it = std::ranges::find(types, type);
    auto* screen = dynamic_cast<events::AnniversaryMainLayer*>(player.top());
    // Tabs count from one while the iterator distance counts from zero, so a kind found at index 2
    // is tab 3. If another layer is on top or the kind is not listed, the screen keeps the tab it
    // opened on and the entry carries on.
    if (screen && it != types.end()) screen->select(int(it - types.begin()) + 1);
    player.frames(3);
}

}  // namespace

TOUR_ENTRY("logic.zhounianqing.AnniversaryMainLayer") {
    anniversaryTab(player, events::AnniversaryManager::Type_ZhouNianH);
}
// The part after "#" tells apart entries that show the same screen in a different state.
TOUR_ENTRY("logic.zhounianqing.AnniversaryMainLayer#exchange") {
    anniversaryTab(player, events::AnniversaryManager::Type_ZhouNianD);
}
TOUR_ENTRY("logic.zhounianqing.AnniversaryMainLayer#dates") {
    anniversaryTab(player, events::AnniversaryManager::Type_ZDZX);
}
TOUR_ENTRY("logic.zhounianqing.AnniversaryMainLayer#signin") {
    anniversaryTab(player, events::AnniversaryManager::Type_ZhouNianQ);
}

TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer") {
    activities();
    the<OperationActivitiesManager>().openHomeLayer(0);
    player.frames(3);
}

TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer#total") {
    activities();
    the<OperationActivitiesManager>().openHomeLayer(0);
    player.frames(3);
    // Places count from one, so 2 is the total top-up, activity 601. This relies on the order in
    // activities(): a row put in front of it there would move the page shown here.
    if (auto* centre = dynamic_cast<events::OpenServiceHomeLayer*>(player.top())) centre->select(2);
    player.frames(3);
}

TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer#recruiting") {
    activities();
    the<OperationActivitiesManager>().openHomeLayer(0);
    player.frames(3);
    // Place 4 is the recruiting activity 3101, the last row of activities(), and it moves if the
    // rows there are reordered.
    if (auto* centre = dynamic_cast<events::OpenServiceHomeLayer*>(player.top())) centre->select(4);
    player.frames(3);
}

}  // namespace nf::test

namespace nf::test {

TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer#anniversary") {
    anniversary();
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    // The ids and types 41 and 43 are the same numbers as the anniversary kinds dispatched just
    // before, which is how these rows of the centre match the mission and exchange records.
    the<net::Protocol>().dispatch(s2c::ACTIVITY_INFO_LIST{
        std::vector<s2c::ActivityInfoRecord>{{41, 41, "周年活跃", "周年活跃", "", "1_2_1|2_6_0|3_2_0", 2, false, false,
                                              false, dateOf(now - 86400), dateOf(now + 6 * 86400), "", 2},
                                             {43, 43, "周年兑换", "周年兑换", "", "1_2|2_0", 2, false, false, false,
                                              dateOf(now - 86400), dateOf(now + 6 * 86400), "", 1}}});
    anniversary();  // the list asks the anniversary again
    the<OperationActivitiesManager>().openHomeLayer(0);
    player.frames(3);
}

TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer#anniversaryexchange") {
    anniversary();
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    // Kind 43 stands alone in this list, so the centre has the exchange page to open on and no
    // select call is needed.
    the<net::Protocol>().dispatch(s2c::ACTIVITY_INFO_LIST{
        std::vector<s2c::ActivityInfoRecord>{{43, 43, "周年兑换", "周年兑换", "", "1_2|2_0", 2, false, false, false,
                                              dateOf(now - 86400), dateOf(now + 6 * 86400), "", 1}}});
    anniversary();
    the<OperationActivitiesManager>().openHomeLayer(0);
    player.frames(3);
}

}  // namespace nf::test

namespace nf::test {
namespace {

// Both arguments are in milliseconds, and zero for both gives the card that has not been bought.
// The activity itself ends in three days and two hours, so the time left is not a whole number of
// days.
void goldenCard(std::int64_t endMs, std::int64_t lastMs) {
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    the<net::Protocol>().dispatch(s2c::ACTIVITY_INFO_LIST{
        std::vector<s2c::ActivityInfoRecord>{{5001, 50, "至尊金卡", "至尊金卡", "", "", 2, false, false, false,
                                              dateOf(now - 86400), dateOf(now + 3 * 86400 + 7200), "", 1}}});
    using Items = std::vector<s2c::GoldenCardItem>;
    the<net::Protocol>().dispatch(s2c::GOLDEN_CARD_INFO{s2c::GoldenCardRecord{
        12, 1, endMs, lastMs,
        std::vector<s2c::GoldenCardTerm>{
            {1, 11000, Items{{4, 0, 50}}}, {2, 15000, Items{{3, 0, 100}}}, {3, 10000, Items{{1, 30010, 1}}}}}});
}

/// The card's screen opened; each drawing of the card asks the arena for the rank its terms weigh, and the arena
/// answers each (ranked 11th).
void openGoldenCard(JourneyPlayer& player) {
    the<events::GoldenCardManager>().openMainLayer();
    player.frames(3);
    // The count is taken once, before the first answer. Were it read again in the loop condition
    // and lowered by each answer, two requests would get one reply: after the first, the count
    // would be 1 and the index already 1.
    const int asked = the<LoadingService>().loadingCount();
    for (int ask = 0; ask < asked; ++ask) the<net::Protocol>().dispatch(s2c::ARENA_HOME_INFO{11, 9, 12, 7, 9, 6, 4});
    player.frames(3);
}

}  // namespace

TOUR_ENTRY("logic.gameactivity.GoldenCardLayer") {
    goldenCard(0, 0);
    openGoldenCard(player);
}

TOUR_ENTRY("logic.gameactivity.GoldenCardLayer#bought") {
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    // The bought card runs for twenty more days, well past the three days its activity has left,
    // and was last used yesterday.
    goldenCard((now + 20 * 86400) * 1000, (now - 86400) * 1000);
    openGoldenCard(player);
}

}  // namespace nf::test

// The pages of the centre's own kinds: online time part counted, a casino with a bet placed, a money shop with its
// second tier bought and a row claimed, recruit goals, the day-by-day top-up and the cross-server top-up ranking,
// the limited hot shop with a sold-out goods and a used-up limit, and the full cut with its history and money back.
namespace nf::test {
namespace {

// Gives null when the top layer is something other than the events centre, so callers test the
// result before using it.
events::OpenServiceHomeLayer* centreOf(JourneyPlayer& player) {
    return dynamic_cast<events::OpenServiceHomeLayer*>(player.top());
}

// Declared ahead because pageActivities() calls it and its body comes later.
void groupBuy();

// One fixture serves every page entry below, so a change to a row here can alter several of them.
// The list goes out first, then the progress by id. Activities 3401, 2601, 3501 and 3601 have an
// empty reward string; their contents come from the separate hot shop, fund, buy-back and
// group-buy messages sent afterwards.
void pageActivities() {
    auto& protocol = the<net::Protocol>();
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    // Ranking tiers begin with a range of places where other kinds have a goal: "2-3" covers
    // second and third. The record is kept in a variable so that its cross-server flag can be set
    // before it joins the list.
    auto ranking = activity(2201, 22, "充值排行", "活动期间跨服累计充值排名，活动结束后按名次发放奖励。",
                            "1-1|4,0,1000&1,1151,10|0|;2-3|4,0,500&1,1151,5|0|;4-10|4,0,200&1,30010,5|0|");
    ranking.crossServer = true;
    auto wood = activity(3301, 33, "木人行榜", "木人巷中行程越远排名越高，活动结束后按名次发放奖励。",
                         "1-1|4,0,600|0|;2-5|4,0,300&1,30010,2|0|");
    wood.crossServer = true;
    protocol.dispatch(s2c::ACTIVITY_INFO_LIST{std::vector<s2c::ActivityInfoRecord>{
        activity(301, 3, "在线有礼", "登录后在线达到相应时长，即可依次领取在线奖励。",
                 "60|3,0,2000|1;300|3,0,5000&1,30010,1|1;900|4,0,50|1"),
        activity(901, 9, "元宝赌坊", "每轮下注消耗元宝，开出的元宝多少全凭手气。", "20||4;50||4;100||4"),
        activity(1701, 17, "元宝商店", "购买任意一档后，按累计登录天数领取返还，每个活动只能购买一档。",
                 "1_100_1|4,0,40#2|4,0,40#3|4,0,60&1,30010,2;2_300_1|4,0,120#2|4,0,120#3|4,0,180&1,1151,2;"
                 "3_680_1|4,0,260#2|4,0,260#3|4,0,400&1,30012,3"),
        activity(1901, 19, "招募达人", "活动期间招募侠客达到要求，即可领取对应奖励。",
                 "1,1|3,0,10000|1;2,1|4,0,100|1;1,5&2,2|4,0,200&1,1151,2|1"),
        activity(2701, 27, "天天充值", "活动期间每天充值即可累计天数，充满五天且累计三千元宝可得终极大奖。",
                 "1|3,0,10000|0;2|4,0,60&1,30010,2|0;3|4,0,120|0;5|4,0,500&1,1151,5&1,30012,3&3,0,50000|3000"),
        ranking,
        activity(3401, 34, "限时热卖", "限时特价热卖，全服限量，先到先得。", ""),
        activity(1401, 14, "招募积分榜", "活动期间每招募一次侠客获得10积分，活动结束后按积分排名发放奖励。",
                 "1-1|4,0,800&1,1151,8&3,0,50000|500|1,30012,2&4,0,200;2-3|4,0,400&1,1151,4|0|;"
                 "4-10|4,0,150&1,30010,4|0|"),
        wood,
        activity(2601, 26, "成长基金", "购买成长基金，等级达到要求即可领取元宝返利。", ""),
        activity(1101, 11, "十连招募", "活动期间在招募殿进行十连招募，有机会获得以下奖励。",
                 "1_1151_5;1_30010_3;1_30012_2;4_0_100;3_0_20000;1_1151_10;1_30010_8"),
        activity(102, 2, "江湖老友",
                 "活动期间累计登录达到相应天数，即可领取对应奖励。久别重逢的侠客们，"
                 "每日上线便可积攒登录天数；天数越多，奖励越丰厚。奖励按天数分档，逐档领取，"
                 "活动结束后未领取的奖励将不再补发，请各位少侠及时领取。",
                 "1|3,0,5000|1;3|4,0,50|1;7|1,1151,3|1"),
        activity(3501, 35, "满额返利", "折扣购买，每买两件返还一件，累计消费满额再返元宝。", ""),
        activity(3601, 36, "全服团购", "全服玩家一起团购，售出越多价格越低，活动结束后返还差价。", ""),
    }});
    // The numbers are chosen to land between goals. Online time is 100, past 60 and short of 300.
    // Recruiting stands at "1,3|2,1", three of kind 1 and one of kind 2: that meets the goals
    // "1,1" and "2,1", the first of them claimed, but not "1,5&2,2". The day-by-day top-up has 2
    // of 5 days and 1280 of the 3000 its final prize asks for.
    protocol.dispatch(s2c::ACTIVITY_PROGRESS_LIST{std::vector<s2c::ActivityProgressRecord>{
        {301, 100, "1", "1,0,0"},
        {901, 1, "1", ""},
        {1701, 2, "2", "1,0,0"},
        {1901, 0, "1,3|2,1", "1,0,0"},
        {2701, 2, "1280", "1,0,0,0"},
        {2201, 980, "0|12800_沈青衣_云梦泽,6480_柳随风_洞庭,1980_苏小棠_", ""},
        {1401, 120, "4|860_沈青衣_,420-640_柳随风_,120-300_苏小棠_", ""},
        {3301, 36, "0|88_沈青衣_云梦泽,41_柳随风_", ""},
    }});
    const std::string goods = "1,1151,2";
    // Stock and personal limit run out separately. Goods 1 has sold 31 of 50 with 2 of 5 bought by
    // the player, so it is still on sale. Goods 2 has sold all 10. Goods 3 has stock left at 120
    // of 200, but the player has used all 10 of their own.
    protocol.dispatch(s2c::LIMIT_HOT_INFO_RESPONSE{
        std::vector<s2c::ShopGoodsConfig>{{1, 300, 150, 50, 5, 5, std::nullopt, std::nullopt, "1,1151,2"},
                                          {2, 200, 60, 10, 2, 3, std::nullopt, std::nullopt, "1,30012,3"},
                                          {3, 100, 80, 200, 10, 0, std::nullopt, std::nullopt, "1,30010,5"}},
        std::vector<s2c::ShopGoodsCount>{{1, 31, 2}, {2, 10, 1}, {3, 120, 10}}});
    s2c::BUY_BACK_INFO_RESPONSE cut;
    cut.config =
        std::vector<s2c::ShopGoodsConfig>{{11, 200, 100, 0, 3, 5, std::nullopt, std::nullopt, "1,1151,1"},
                                          {12, 120, 96, 0, 5, 0, std::nullopt, std::nullopt, "1,30010,3"},
                                          {13, 60, 60, 0, 2, std::nullopt, std::nullopt, std::nullopt, "1,30012,1"}};
    cut.rewardConfig = std::vector<s2c::BuyBackThreshold>{{1, 200, 20}, {2, 500, 60}, {3, 1000, 150}};
    // The last field marks a piece given back and not paid for. Goods 11 has three rows, one of
    // them marked, which leaves the 2 counted in buyBackData; goods 12 has five unmarked rows and
    // a count of 5. Keep the two in step when adding rows.
    cut.historyInfo = std::vector<s2c::BuyBackHistory>{
        {11, (now - 86400) * 1000, 0}, {11, (now - 86400) * 1000, 0}, {11, (now - 86400) * 1000, 1},
        {12, now * 1000, 0},           {12, now * 1000, 0},           {13, now * 1000, 0},
        {12, now * 1000, 0},           {12, now * 1000, 0},           {12, now * 1000, 0}};
    // Set directly, not added up from the history. At 392 the first money-back threshold of 200 is
    // passed and the next, 500, is not.
    cut.consumeNum = 392;
    cut.buyBack = "2_1";
    cut.buyBackData = std::vector<s2c::BuyBackCount>{{11, 2}, {12, 5}};
    protocol.dispatch(cut);
    groupBuy();
    // The fund: the first tier bought, its first row claimed.
    std::vector<s2c::FundInfo> fund;
    // Row 1 gets state 2, claimed; rows 2 to 6 get state 1, open to claim in the bought tier; rows
    // 7 to 18 get 0 and belong to tiers not bought.
    for (int id = 1; id <= 18; ++id) fund.push_back({id, id == 1 ? 2 : id <= 6 ? 1 : 0});
    protocol.dispatch(s2c::FUND_DATA{fund});
    (void)goods;
}

/// The group buy: the first goods past its first tier with the player among its buyers, the second on a four-tier
/// ladder, the third over (its button grey).
void groupBuy() {
    using Buyers = std::vector<s2c::GrouponBuyer>;
    // The last buyer is the player, whose 2 pieces agree with the 2 in the player's own figures
    // for goods 1 below.
    const Buyers first{
        {1, "沈青衣", "青云帮", 20}, {2, "柳随风", "青云帮", 12}, {3, "苏小棠", "", 8}, {4, "少侠", "", 2}};
    // A ladder such as "50_260;100_220;150_180" pairs a number sold with the price from there on.
    // Goods 1 has sold 62, so it stands at 260 and the next step is at 100. Goods 2 has sold 135
    // and is on its first step, price 100. Goods 3 has sold its whole 60, which reaches its last
    // step, price 40, and is flagged as over.
    the<net::Protocol>().dispatch(s2c::GROUPON_INFO_REPONSE{
        std::vector<s2c::GrouponConfig>{
            {1, 300, 8, 5, 200, std::nullopt, std::nullopt, "50_260;100_220;150_180", "1,1151,2"},
            {2, 120, 5, 120, 500, std::nullopt, std::nullopt, "100_100;250_80;400_60;480_50", "1,30010,3"},
            {3, 80, 3, 3, 60, std::nullopt, std::nullopt, "20_60;60_40", "1,30012,1"}},
        std::vector<s2c::GrouponState>{{1, s2c::GrouponMine{2, 5}, 62, false, first},
                                       {2, s2c::GrouponMine{0, 120}, 135, false, Buyers{{5, "白露", "听雨楼", 60}}},
                                       {3, s2c::GrouponMine{1, 3}, 60, true, Buyers{}}}});
}

// Loads the whole page fixture, opens the centre and turns to the activity with that id. The place
// is looked up in the centre's own index, so the entries don't depend on how the centre orders its
// pages.
void showActivity(JourneyPlayer& player, int id) {
    pageActivities();
    the<OperationActivitiesManager>().openHomeLayer(0);
    player.frames(3);
    auto* centre = centreOf(player);
    if (!centre) return;
    const auto& ids = centre->activityIndex();
    const auto it = std::ranges::find(ids, id);
    // The index counts from zero and select() from one. An id that is not listed leaves the centre
    // on the page it opened with.
    if (it != ids.end()) centre->select(int(it - ids.begin()) + 1);
    player.frames(3);
}

}  // namespace

TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer#online") { showActivity(player, 301); }
TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer#casino") { showActivity(player, 901); }
TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer#moneyshop") { showActivity(player, 1701); }
TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer#employ") { showActivity(player, 1901); }
TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer#daybyday") { showActivity(player, 2701); }
TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer#ranking") { showActivity(player, 2201); }
TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer#limitshop") { showActivity(player, 3401); }
TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer#fullcut") { showActivity(player, 3501); }
TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer#score") { showActivity(player, 1401); }
TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer#wood") { showActivity(player, 3301); }
TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer#fund") { showActivity(player, 2601); }
TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer#tendraw") { showActivity(player, 1101); }
// Activity 102 has the longest description in the page fixture, which puts the details text to the
// test.
TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer#longdetails") { showActivity(player, 102); }
TOUR_ENTRY("logic.gameactivity.ExtraReward") {
    showActivity(player, 1401);
    // Band 0 is first place, the one tier of 1401 with an extra reward: its string goes on with
    // "500|1,30012,2&4,0,200" where the others have 0 and nothing after it. The button is
    // dereferenced without a check, so the band must contain a part of that name.
    if (auto* centre = centreOf(player))
        if (auto* page = dynamic_cast<events::Activity_scoreexchange*>(centre->currentDetailsLayer()))
            if (auto* band = page->band(0)) player.tap(*kit::part(*band, "btn_extraReward"));
    player.frames(3);
}

TOUR_ENTRY("logic.gameactivity.CommShoppingLayer") {
    // Goods 1 of the hot shop is the one with both stock and personal limit left, so the dialog
    // opens on something that can still be bought.
    showActivity(player, 3401);
    // As the page's buy button opens it: over the page's frame.
    kit::openOverFrame(makeLayer<events::CommShoppingLayer>(events::CommShoppingLayer::Goods{3401, 1}));
    player.frames(3);
}

TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer#groupbuy") { showActivity(player, 3601); }

TOUR_ENTRY("logic.gameactivity.TuangouShoppingLayer") {
    // The page is shown first, which both puts the dialog over it and delivers the group-buy data
    // that the activity and goods pair refers to. Goods 1 is part way up its price ladder and not
    // yet over.
    showActivity(player, 3601);
    auto& alerts = the<AlertManager>();
    alerts.addLayer(makeLayer<events::TuangouShoppingLayer>(events::GrouponGoodsRef{3601, 1}), LayerMode::BlockAndGray);
    alerts.show();
}

TOUR_ENTRY("logic.gameactivity.MyTuanGouLayer") {
    showActivity(player, 3601);
    auto& alerts = the<AlertManager>();
    alerts.addLayer(makeLayer<events::MyTuanGouLayer>(3601), LayerMode::BlockAndGray);
    alerts.show();
}

TOUR_ENTRY("logic.gameactivity.TuangouHistoryLayer") {
    // Goods 1 has four buyers, the longest list of the three, so the history has several rows to
    // show.
    showActivity(player, 3601);
    auto& alerts = the<AlertManager>();
    alerts.addLayer(makeLayer<events::TuanGouHistoryLayer>(events::GrouponGoodsRef{3601, 1}), LayerMode::BlockAndGray);
    alerts.show();
}

TOUR_ENTRY("logic.gameactivity.Activity_FanxianHistory") {
    // The history layer is given no arguments, so the buy-back message sent inside this call has
    // to come before the layer is made.
    showActivity(player, 3501);
    auto& alerts = the<AlertManager>();
    alerts.addLayer(makeLayer<events::Activity_FanxianHistory>(), LayerMode::BlockAndGray);
    alerts.show();
}

TOUR_ENTRY("logic.gameactivity.Activity_MoneyBack") {
    showActivity(player, 3501);
    // The lookup can come back null; the dialog is then built with an empty list instead of
    // reading through the pointer.
    const auto* cut = the<OperationActivitiesManager>().getActivityInfo(3501);
    auto& alerts = the<AlertManager>();
    alerts.addLayer(
        makeLayer<events::Activity_MoneyBack>(cut ? cut->moneyBackList : std::vector<events::MoneyBackRow>{}),
        LayerMode::BlockAndGray);
    alerts.show();
}

}  // namespace nf::test

// The exchange group, with its my-cultivation button: a plain exchange, a pick-one exchange with a cost (two made), and
// a discounted one; the chooser on the pick-one row and the discount picker with two items held.
namespace nf::test {
namespace {

void exchangeActivity() {
    auto& protocol = the<net::Protocol>();
    protocol.dispatch(s2c::ACTIVITY_INFO_LIST{std::vector<s2c::ActivityInfoRecord>{
        activity(1001, 10, "道具兑换", "活动期间可用道具兑换珍稀物品，每项兑换次数有限；部分兑换可使用优惠符。",
                 "1,30010,5|1,1151,1|5|0;1,30010,10&1,30012,3&12,0,200#4,0,20|1,1151,3|3|8;4,0,100|1,30012,2|10|5"
                 "_30155,30156")}});
    // The last string counts the exchanges made row by row: 1 of 5 for the plain one, 2 of 3 for
    // the pick-one, which leaves a single exchange, and 0 of 10 for the discounted one.
    protocol.dispatch(s2c::ACTIVITY_PROGRESS_LIST{std::vector<s2c::ActivityProgressRecord>{{1001, 0, "", "1,2,0"}}});
}

events::Activity_exchangegoods* exchangePage(JourneyPlayer& player) {
    // A player past the tacit bond's level, with the my-cultivation button switched on; the player record's first
    // requests go unanswered here, and their veil would cover the centre.
    tourPlayer(7, 55);
    s2c::SwitchRecord cultivate;
    cultivate.switchType = int(data::ServerSwitchType::MyCultivate);
    cultivate.open = true;
    the<net::Protocol>().dispatch(s2c::SERVER_SWITCH_INFO{cultivate});
    if (auto* veil = loadingView()) veil->hideAllLoading();
    exchangeActivity();
    // The exchange group is opened with 3, where the other centre entries pass 0.
    the<OperationActivitiesManager>().openHomeLayer(3);
    player.frames(3);
    auto* centre = centreOf(player);
    // Null when the centre is not on top or shows another kind of page, so a caller that goes on
    // to use the page must check it.
    return centre ? dynamic_cast<events::Activity_exchangegoods*>(centre->currentDetailsLayer()) : nullptr;
}

}  // namespace

TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer#exchange") { exchangePage(player); }

TOUR_ENTRY("logic.gameactivity.exchangeSelectItemLayer") {
    // Row 1, counting from zero, is the pick-one exchange, the second in the fixture's string. The
    // size check keeps the index in range if the page has fewer rows.
    if (auto* page = exchangePage(player); page && page->rows().size() > 1)
        page->rows()[1]->onExSelectItemClickHandle();
    player.frames(3);
}

TOUR_ENTRY("logic.gameactivity.ActivityDiscountReplyLayer") {
    exchangePage(player);
    // Turns a kind, item and number into the form the picker displays. The result of getReward is
    // dereferenced unchecked, so the triples passed here must be ones it can resolve.
    const auto shown = [](int kind, int item, int number) {
        data::DropRecord drop;
        drop.type = kind;
        drop.itemId = item;
        drop.number = number;
        return *data::getReward(drop);
    };
    auto picker = makeLayer<events::ActivityDiscountReplyLayer>();
    // These repeat the third exchange of activity 1001: 100 of kind 4 for two of item 30012, with
    // 30155 and 30156 as the discount items. The closing 3 and 1001 are that row and its activity,
    // so change them together with the fixture.
    picker->setInfo({shown(4, 0, 100)}, {shown(1, 30012, 2)}, {shown(1, 30155, 2), shown(1, 30156, 1)}, 3, 1001);
    picker->choose(1);
    auto& alerts = the<AlertManager>();
    alerts.addLayer(picker, LayerMode::BlockAndGray);
    alerts.show();
}

}  // namespace nf::test

// The my-cultivation panel of a level-60 player whose main line-up has tacit levels 7, 12 and 3 in its first assist
// slots, a formation card at star 3, a pet at the top star a quality below the top, and two heroes with sky books;
// each tab of the panel.
namespace nf::test {
namespace {

// These ids tie the messages below together. The number 7 is both the player and the player's own
// hero; the two other heroes recur in the line-up and as the owners of their sky books.
constexpr std::int64_t kCultivator = 7, kSwordsman = 7001, kMonk = 7002, kCultivatedPet = 31;

// Things are sent before what refers to them: the heroes before the line-up that places them, and
// the formation card before the message that puts it on.
void cultivatedLineup() {
    auto& protocol = the<net::Protocol>();
    tourPlayer(kCultivator, 60, 3000);
    s2c::GET_BAG bag;
    bag.ItemInfo = std::vector<s2c::BagItemRecord>{{30098, 5}, {30094, 4}, {8201, 9}, {7201, 14}};
    protocol.dispatch(bag);
    auto swordsman = tourHero(21, kSwordsman, 40);
    // The last field names the hero wearing the book and has to equal the id of the hero record it
    // is stored in.
    swordsman.bibleInfo =
        std::vector<s2c::HeroSkyBookRecord>{{8002, 9001, 4, 7, std::vector<s2c::HoleGemRecord>{{1, 8101}}, kSwordsman}};
    auto monk = tourHero(27, kMonk, 38);
    monk.bibleInfo = std::vector<s2c::HeroSkyBookRecord>{{8003, 9002, 2, 2, std::vector<s2c::HoleGemRecord>{}, kMonk}};
    protocol.dispatch(s2c::GET_ROLE{std::vector<s2c::HeroRecord>{tourHero(77, kCultivator, 60), swordsman, monk}});
    // Places 4, 1 and 7 are the same three that the formation card lists further down.
    protocol.dispatch(
        s2c::WAR_MATIX_CONF{5, std::vector<s2c::WarMatixPlace>{{kCultivator, 4}, {kSwordsman, 1}, {kMonk, 7}}});
    // The first value is a bit mask equal to 23: bits 0, 1, 2 and 4 are set and bit 3 is clear.
    // The levels 7, 12 and 3 fill the first three of six slots.
    protocol.dispatch(s2c::ASSISTANT_INFO{1 | 2 | 4 | 16, std::vector<int>{7, 12, 3, 0, 0, 0}, {}, 78, 0});
    using Ints = std::vector<int>;
    protocol.dispatch(s2c::BATTLE_ARRAY_REPONSE{std::vector<s2c::BattleArrayInfo>{
        {7101, 6001, 12, 0, 3, 1, Ints{4, 1, 7}, Ints{200, 50, 0}, Ints{20, 0, 0}, Ints{500, 0, 0}, Ints{}}}});
    // 7101 is the id of the card sent just above, so the two must change together.
    protocol.dispatch(s2c::BATTLE_ARRAY_DATA_REPONSE{std::vector<s2c::BattleArrayDress>{{1, 7101}}});
    s2c::BattlePetRecord pet;
    pet.instanceId = kCultivatedPet;
    pet.templateId = 1;
    pet.quality = 3;
    pet.star = 5;
    pet.formationType = std::vector<int>{1};
    protocol.dispatch(s2c::BATTLE_PET_RESPONSE{std::vector<s2c::BattlePetRecord>{pet}});
    // The player record's first requests go unanswered here: their veil would cover the panel.
    if (auto* veil = loadingView()) veil->hideAllLoading();
}

// Tabs count from zero here, unlike the pages of the centre, so the four entries below pass 0 to
// 3. The line-up is loaded before the panel is made, so its data is in place by then.
void openCultivation(int tab) {
    cultivatedLineup();
    auto& alerts = the<AlertManager>();
    alerts.addLayer(makeLayer<events::MyTrain>(tab, -1));
    alerts.show();
}

}  // namespace

TOUR_ENTRY("logic.gameactivity.MyTrain") { openCultivation(0); }
TOUR_ENTRY("logic.gameactivity.MyTrain#formation") { openCultivation(1); }
TOUR_ENTRY("logic.gameactivity.MyTrain#pet") { openCultivation(2); }
TOUR_ENTRY("logic.gameactivity.MyTrain#skybooks") { openCultivation(3); }

}  // namespace nf::test
