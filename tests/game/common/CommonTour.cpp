// The shared screens in the tour: the toast, the loading veil in both looks, the reconnect dialog, and the reward
// screens (the item tip, the reward list and its bonus look, the got-hero screen, the gift preview), every look of
// the confirm dialogs and the buy-back dialog.
#include "framework/core/QKArray.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/EquipSellPop.h"
#include "game/common/GetHeroResultLayer.h"
#include "game/common/GiftListMessage.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/LoadingLayer.h"
#include "game/common/MessagePopups.h"
#include "game/common/NoticeLayer.h"
#include "game/common/OperateSure.h"
#include "game/common/ReconnectLayer.h"
#include "game/common/ReplyLayer.h"
#include "game/common/RewardListMessage.h"
#include "game/common/RuleLayer.h"
#include "game/common/TipsMessage.h"
#include "game/common/ToastMessage.h"
#include "game/common/TuhaoPopLayer.h"
#include "game/common/WarningLayer.h"
#include "game/common/YuanfenUsedLayer.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/ResourceUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "messages/bag.h"
#include "support/Tour.h"
#include "widgets/QKImage.h"

namespace nf::test {
namespace {

using data::EnumDropType;

// Starter-world rows the reward screens show: a pill, two heroes, the seven-day login gift and a box to choose from.
constexpr int kPill = 1001, kHero = 1, kSecondHero = 2, kLoginGift = 2, kBox = 5001, kChoosingBox = 5007;
// The tour calls GetPath() straight on what objectByID returns for this id, so the static data
// must keep a row for it.
constexpr int kBigPill = 30010;     // the stamina pill the buy-back offers first
constexpr int kTowerStone = 30014;  // five of the tower's challenges each

// Turns drop records into display rewards through data::getReward. A record for which it returns
// nothing is left out, so the list holds at most three entries and no blank one.
QKArray<data::RewardDisplay> someRewards() {
    QKArray<data::RewardDisplay> rewards;
    // Each record reads type, id, count. Coins and sycee pass id 0 because the type alone names
    // them. DropRecord has to be spelled out per element: a range-for cannot deduce its list type
    // from bare nested braces.
    for (const data::DropRecord record : {data::DropRecord{static_cast<int>(EnumDropType::GOODS), kPill, 5},
                                          data::DropRecord{static_cast<int>(EnumDropType::COIN), 0, 12000},
                                          data::DropRecord{static_cast<int>(EnumDropType::SYCEE), 0, 300}})
        if (auto reward = data::getReward(record)) rewards.push(*reward);
    return rewards;
}

// Shared opening for the reward looks that take the same data. T needs a loadData that accepts the
// reward list, and path is the name the alert manager opens the layer by.
template <class T>
void openList(std::string_view path) {
    auto& alerts = the<AlertManager>();
    // addLayerByFile returns the new layer as a T, so it can be filled before alerts.show() puts
    // it on the screen.
    alerts.addLayerByFile<T>(path, LayerMode::BlockAndGrayClose).loadData(someRewards());
    alerts.show();
}

TOUR_ENTRY("logic.common.ToastMessage") { toastMessage(data::text("common_net_reset_connnet")); }

// The argument of show() picks the look of the veil: 1 here, 2 in the dark entry below.
TOUR_ENTRY("logic.common.LoadingLayer") { the<LoadingService>().show(1); }

TOUR_ENTRY("logic.common.LoadingLayer#dark") { the<LoadingService>().show(2); }

TOUR_ENTRY("logic.common.ReconnectLayer") { ReconnectLayer::open(); }

// The id is read together with the type: 1001 is a pill only as GOODS. The last argument is the
// count, five here, and the entries below leave it at its default.
TOUR_ENTRY("logic.common.ItemTipLayer") { ShowItemTipLayer(kPill, static_cast<int>(EnumDropType::GOODS), 5); }

// The same number could name another thing under another type; ROLE is what makes id 1 a hero.
TOUR_ENTRY("logic.common.ItemTipLayer#hero") { ShowItemTipLayer(kHero, static_cast<int>(EnumDropType::ROLE)); }

TOUR_ENTRY("logic.common.ItemTipLayer#box") {
    ShowItemTipLayer(kChoosingBox, static_cast<int>(EnumDropType::GOODS));  // with the look at what it holds
}

TOUR_ENTRY("logic.common.RewardListMessage") { openList<RewardListMessage>("logic.common.RewardListMessage"); }

// With its count line, as the gambling's automatic bets show it: the band gives the line room above 确定.
TOUR_ENTRY("logic.common.RewardListMessage#count") {
    auto& alerts = the<AlertManager>();
    // The layer is kept by reference because it gets two calls before it is shown: the rewards,
    // then the count line.
    auto& list =
        alerts.addLayerByFile<RewardListMessage>("logic.common.RewardListMessage", LayerMode::BlockAndGrayClose);
    list.loadData(someRewards());
    // format gives an optional; should the text be missing its pattern or the arguments not fit,
    // value_or leaves the count line empty. The arguments here are 3 and 10.
    list.setTextSHow(data::stringUtils::format(data::text("GambleMainLayer_OneKeyTxt"), 3, 10).value_or(""));
    alerts.show();
}

TOUR_ENTRY("logic.common.GodDropRewardListMessage") {
    openList<GodDropRewardListMessage>("logic.common.GodDropRewardListMessage");
}

TOUR_ENTRY("logic.shop.GetHeroResultLayer") {
    auto& alerts = the<AlertManager>();
    // The mode is Block, where the reward lists use BlockAndGrayClose. The hero must be set before
    // show(), as with the rewards above.
    alerts.addLayerByFile<GetHeroResultLayer>(GetHeroResultLayer::kPath, LayerMode::Block).setHero(kSecondHero);
    alerts.show();
}

TOUR_ENTRY("logic.common.GiftListMessage") {
    auto& alerts = the<AlertManager>();
    // kLoginGift has the same value as kSecondHero, 2, but is a gift's id and not a hero's. The
    // empty lambda fills the callback slot, so nothing follows in the tour.
    alerts.addLayerByFile<GiftListMessage>("logic.common.GiftListMessage", LayerMode::BlockAndGray)
        .loadData(kLoginGift, true, [] {});
    alerts.show();
}

TOUR_ENTRY("logic.common.OperateSure") {
    // No options are passed, so this entry shows the dialog with its default layout and texts. The
    // handler ignores its argument: the tour only needs the look.
    OperateSure::open([](const std::any&) {});
}

// A message of two clauses that wraps: its first line ends with the first clause.
TOUR_ENTRY("logic.common.OperateSure#clauses") {
    // Fields not named in the braces keep their defaults. Those that are named must follow the
    // order of declaration, uiconfig, title, msg, isRich, or the designated initialisers do not
    // compile.
    OperateSure::open([](const std::any&) {}, nullptr, {.msg = "一键扫荡将扫荡所有可扫荡的层数，是否继续？"});
}

// A long message of several clauses: the sky book's reset question.
TOUR_ENTRY("logic.common.OperateSure#reset") {
    OperateSure::open([](const std::any&) {}, nullptr,
                      {.msg = "重置需消耗天书重置令×5（持有5），天书回到一级，返还：阅历 60、墨玉精要 1、青玉精要 1、"
                              "赤石精要 1。是否重置？"});
}

TOUR_ENTRY("logic.common.OperateSure#rich") {
    // This msg carries a font tag, so isRich is set along with it. The other entries pass plain
    // text and leave the flag alone.
    OperateSure::open([](const std::any&) {}, nullptr,
                      {.msg = "花费<font color='#B5372A'>200元宝</font>刷新商店？", .isRich = true});
}

TOUR_ENTRY("logic.common.OperateSure#OperateSure1") {
    // uiconfig swaps the layout while the dialog class stays the same. The optional that format
    // returns goes into msg as it is, without the value_or used for the count line above.
    OperateSure::open([](const std::any&) {}, nullptr,
                      {.uiconfig = "common/OperateSure1",
                       .msg = data::stringUtils::format(data::text("CommonManager_need_up_vip2"), 3, 6)});
}

TOUR_ENTRY("logic.common.OperateSure#OperateSure2") {
    OperateSure::open([](const std::any&) {}, nullptr,
                      {.uiconfig = "common/OperateSure2", .msg = data::text("CommonManager_relogin")});
}

TOUR_ENTRY("logic.common.OperateSure#NeedTpPayLayer") {
    OperateSure::open([](const std::any&) {}, nullptr,
                      {.uiconfig = "common/NeedTpPayLayer",
                       .msg = data::stringUtils::format(data::text("CommonManager_need_up_vip"), 2, 4)});
}

TOUR_ENTRY("logic.common.OperateSure#UseCoinComfirmLayer") {
    // open() returns the finished dialog, so the images can be set afterwards. In the texts two
    // pills give 120, which is 60 for each.
    auto& dialog = OperateSure::open(
        [](const std::any&) {}, nullptr,
        {.uiconfig = "common/UseCoinComfirmLayer", .title = "拥有大还丹×2", .msg = "全部使用可获得120，是否使用？"});
    // The item and the counter it fills, as the buy-back road shows them.
    dialog.find<QKImage>("img1")->setTexture(data::ItemData().objectByID(kBigPill)->GetPath());
    // This icon shows the PUSH_MAP counter; the tower's variant below takes CLIMB instead, so
    // picture and item have to be changed together.
    dialog.find<QKImage>("img2")->setTexture(data::GetResourceIconForGeneralHead(data::HeadResType::PUSH_MAP));
}

// More owned than the counter's ceiling takes: the offer names what fits.
TOUR_ENTRY("logic.common.OperateSure#UseCoinComfirmLayer#ceiling") {
    // Worked numbers: 17 stones at five challenges each give the 85 in the message, under the
    // ceiling of 99. All 36 stones would give 180.
    auto& dialog = OperateSure::open(
        [](const std::any&) {}, nullptr,
        {.uiconfig = "common/UseCoinComfirmLayer",
         .title = "拥有无量山石×36",
         .msg = data::stringUtils::format(data::text("CommonManager_good_duihuan_max"), "无量山石", 99, 17, 85)});
    dialog.find<QKImage>("img1")->setTexture(data::ItemData().objectByID(kTowerStone)->GetPath());
    dialog.find<QKImage>("img2")->setTexture(data::GetResourceIconForGeneralHead(data::HeadResType::CLIMB));
}

TOUR_ENTRY("logic.common.OperateSure#NeedGemComfirmLayer") {
    // Only the layout is named; title and msg stay at their defaults. The three entries after this
    // one do the same with their own layouts.
    OperateSure::open([](const std::any&) {}, nullptr, {.uiconfig = "common/NeedGemComfirmLayer"});
}

TOUR_ENTRY("logic.common.OperateSure#NeedRoleComfirmLayer") {
    OperateSure::open([](const std::any&) {}, nullptr, {.uiconfig = "common/NeedRoleComfirmLayer"});
}

TOUR_ENTRY("logic.common.OperateSure#NeedZhenqiComfirmLayer") {
    OperateSure::open([](const std::any&) {}, nullptr, {.uiconfig = "common/NeedZhenqiComfirmLayer"});
}

TOUR_ENTRY("logic.common.OperateSure#NeedEquipComfirmLayer") {
    OperateSure::open([](const std::any&) {}, nullptr, {.uiconfig = "common/NeedEquipComfirmLayer"});
}

TOUR_ENTRY("logic.common.OperateSure#BuyCoinResultLayer") {
    // The numbers are literals and must agree with each other: three bags for 30000 means 10000 a
    // bag.
    OperateSure::open(
        [](const std::any&) {}, nullptr,
        {.uiconfig = "common/BuyCoinResultLayer", .title = "拥有金币袋×3", .msg = "全部使用可获得30000，是否使用？"});
}

TOUR_ENTRY("logic.common.OperateSureTip") {
    // The handler of this dialog takes a bool besides the std::any, so a handler written for
    // OperateSure does not fit. The tip line is set on the dialog that open() returns.
    OperateSureTip::open([](const std::any&, bool) {}).showFreshTip("今日还可免费刷新3次");
}

TOUR_ENTRY("logic.common.WarningLayer") { WarningLayer::open(); }

// The rule is looked up by this key. A key the tables do not know leaves the popup empty instead
// of failing, so a typing error shows only in the picture.
TOUR_ENTRY("logic.common.RuleLayer") { RuleLayer::open("bangpaizhan"); }

TOUR_ENTRY("logic.common.TipsMessage") {
    // 90061 seconds are 86400 + 3600 + 60 + 1, so the time left shows one day, one hour, one
    // minute and one second, with every part of the format filled.
    TipsMessage::open(data::text("notice_title"), "活动期间，江湖征战获得的经验翻倍。", 90061);
}

// Nothing in the game opens the five-line notice yet; the tour does.
TOUR_ENTRY("logic.common.NoticeLayer") {
    auto& alerts = the<AlertManager>();
    auto& notice = alerts.addLayerByFile<NoticeLayer>(NoticeLayer::kPath, LayerMode::BlockAndGray);
    notice.setTitle("维护公告");
    // Five strings, one for each of the notice's five lines.
    notice.setMsg({"各位少侠：", "本服将于今晚二十四时停机维护一小时。", "维护期间无法登录游戏。",
                   "维护结束后将发放补偿。", "感谢各位少侠的支持！"});
    notice.setBtnHandle([] {});
    alerts.show();
}

// Nothing in the game opens the sale and batch-use popups or the message folder's popups yet; the tour does.
TOUR_ENTRY("logic.common.EquipSellPop") {
    auto& alerts = the<AlertManager>();
    auto& pop = alerts.addLayerByFile<EquipSellPop>(EquipSellPop::kPath, LayerMode::BlockAndGrayClose);
    // The layout is chosen before the texts and the handler are set. No pieces are handed over
    // with setDataTable, as the tour only shows the popup and sells nothing.
    pop.setUIConfig(EquipSellPop::kLayout);
    pop.setMsg("出售选中的3件装备，可获得1200金币。");
    pop.setMsgRed("其中有紫色装备，出售后无法找回。");
    pop.setBtnHandle([] {});
    alerts.show();
}

TOUR_ENTRY("logic.common.YuanfenUsedLayer") {
    s2c::GET_BAG bag;  // seven pills to use
    bag.ItemInfo = std::vector<s2c::BagItemRecord>{{kPill, 7}};
    // The bag has to arrive before the chooser opens: the chooser takes its upper count from what
    // is owned, and for an item that is not in the bag it stays unfilled.
    the<net::Protocol>().dispatch(bag);
    YuanfenUsedLayer::open(kPill);
}

// The first value is the dialog's type. Type 1 has a btn_cancel beside the OK button; the entry
// below passes nullopt for the look with one button.
TOUR_ENTRY("logic.message.ErrorCodeLayer") { ErrorCodeLayer::open({1, data::errorCode("package_fully")}); }

TOUR_ENTRY("logic.message.ErrorCodeLayer#one") { ErrorCodeLayer::open({std::nullopt, data::errorCode("BAN")}); }

TOUR_ENTRY("logic.message.GeneralReward") {
    auto& alerts = the<AlertManager>();
    // Two records take the pair of icon places, layer_reward_2 and layer_reward_3; a single record
    // would use layer_reward_1.
    alerts.addLayerByFile<GeneralReward>(GeneralReward::kPath, LayerMode::BlockAndGray)
        .setReward({{static_cast<int>(EnumDropType::GOODS), kPill, 3}, {static_cast<int>(EnumDropType::COIN), 0, 500}});
    alerts.show();
}

TOUR_ENTRY("logic.message.GeneralMoreReward") {
    auto& alerts = the<AlertManager>();
    // Three records fill three of the four lines, in the order given here, and the unused line is
    // hidden.
    alerts.addLayerByFile<GeneralMoreReward>(GeneralMoreReward::kPath, LayerMode::BlockAndGray)
        .setReward({{static_cast<int>(EnumDropType::COIN), 0, 12000},
                    {static_cast<int>(EnumDropType::SYCEE), 0, 300},
                    {static_cast<int>(EnumDropType::GOODS), kPill, 2}});
    alerts.show();
}

TOUR_ENTRY("logic.message.BoxInfoLayer") {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile<BoxInfoLayer>(BoxInfoLayer::kPath, LayerMode::BlockAndGray).setItemid(kBox);
    alerts.show();
}

TOUR_ENTRY("logic.message.UnMosaicLayer") {
    auto& alerts = the<AlertManager>();
    // The arguments are the equipment's id and the gem's position. They matter only when btn_ok is
    // tapped, which passes both on to gemUnMosaic.
    alerts.addLayerByFile<UnMosaicLayer>(UnMosaicLayer::kPath, LayerMode::BlockAndGray).setEquipIdAndPos(1, 1);
    alerts.show();
}

TOUR_ENTRY("logic.main.TuhaoPopLayer") {
    // Opened through the connection manager, so there is no addLayerByFile and show() pair here.
    // Both handlers are null, and MaxLength is the only option set.
    the<connection::CommonManager>().showTuhaoPopLayer(nullptr, nullptr, {.MaxLength = 30});
}

TOUR_ENTRY("logic.common.ReplyLayer") { ReplyLayer::open(data::EnumRecoverableResType::PUSH_MAP, true); }

}  // namespace
}  // namespace nf::test
