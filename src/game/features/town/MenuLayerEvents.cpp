// The town's clocks, the events it listens to and what each button opens.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "engine/Armature.h"
#include "framework/core/Director.h"
#include "framework/core/Settings.h"
#include "framework/net/NetClient.h"
#include "framework/platform/QKDeviceInfo.h"
#include "framework/platform/QKPlugins.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/FeatureCalls.h"
#include "game/common/NothingOpened.h"
#include "game/common/OperateSure.h"
#include "game/common/RedPoint.h"
#include "game/common/ReplyLayer.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/Countdown.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/FittedText.h"
#include "game/common/kit/IconMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/data/TownTables.h"
#include "game/features/arena/StarHeroManager.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/codex/IllustrationManager.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/features/events/AnniversaryManager.h"
#include "game/features/events/GoldenCardManager.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/examination/KaojiaoManager.h"
#include "game/features/floor_breaking/LongMenPoManager.h"
#include "game/features/fortune_wheel/TianJiLunManager.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/gathering/JiangHuJuHuiManager.h"
#include "game/features/gold_egg/GoldEggManager.h"
#include "game/features/growth/XinFaManager.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild/RedPacketManager.h"
#include "game/features/guild_boss/GuildBossManager.h"
#include "game/features/guild_wars/CrossGuildBattleManager.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/features/hubs/ActivityTipManager.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/login/SaveManager.h"
#include "game/features/mall/MallManager.h"
#include "game/features/new_year_beast/DaNianShouManager.h"
#include "game/features/new_year_beast/NianShouManager.h"
#include "game/features/pets/EudemonManager.h"
#include "game/features/prayer_wheel/LangHuanManager.h"
#include "game/features/rankings/RankManager.h"
#include "game/features/recruit/GetCardManager.h"
#include "game/features/recruit/QiYuanManager.h"
#include "game/features/returning/PlayBackManager.h"
#include "game/features/settings/SettingManager.h"
#include "game/features/tasks/SevenDayPowerManager.h"
#include "game/features/tasks/SevenDaysManager.h"
#include "game/features/tasks/TaskManager.h"
#include "game/features/top_up/MonthCardManager.h"
#include "game/features/top_up/PayManager.h"
#include "game/features/top_up/RechargeTicketManager.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/tournaments/MultiServerFightManager.h"
#include "game/features/town/MenuLayer.h"
#include "game/features/town/TownPlayer.h"
#include "game/features/travel/AdventureManager.h"
#include "game/features/treasure_hunt/TreasureManager.h"
#include "game/features/trials/ShiXinTaiManager.h"
#include "game/features/trials/WuLinEnemyManager.h"
#include "game/features/wooden_man/WoodActivityManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/GameItem.h"
#include "game/model/MainPlayer.h"
#include "host/Http.h"
#include "messages/common.h"
#include "messages/mall.h"
#include "messages/town.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::town {

namespace {

// Timer periods, in milliseconds as addTimer takes them; the animation times below are in seconds.
// The first drives onClockTick once a second, the second onActivityTipTick once a minute.
constexpr double kClockMs = 1000, kTipMs = 60000;
// Hours of the server's day. Night holds from 18:00 up to, but not including, 06:00: hour 5 is
// night, 6 is day, 17 is day and 18 is night again.
constexpr int kNightFrom = 18, kDayFrom = 6;
// How far the next-unlock tip's button stands to the right of its home place, opennewPos_, while
// the tip is folded.
constexpr float kTipSlide = 130;
constexpr double kTipSeconds = 0.5, kTipFoldDelay = 6;
// Play time in seconds at which the notices come: 10800 and 18000. Reaching the limit exactly
// counts as past it, since refreshAnti compares with >=.
constexpr double kPlayLimitShort = 3 * 3600, kPlayLimitLong = 5 * 3600;
// 45 minutes of play between two showings of the event bubble; onActivityTipTick divides the play
// time by it.
constexpr double kTipPlaySeconds = 2700;
// Seconds. Together the bubble's run lasts 1 + 0.5 + 20 + 0.5 = 22 s, well inside the 60 s between
// two checks of onActivityTipTick.
constexpr double kBubbleDelay = 1, kBubbleFade = 0.5, kBubbleStay = 20;
// The id under which this layer's countdown listener is registered. removeEvents takes the
// listener off by this same number, so the two must stay equal.
constexpr int kCountdownListener = 1001;
// The task line's text at the layout's size, the smallest it shrinks to before it is cut, and the gap it keeps
// before 前往 or the line's end.
constexpr float kTaskTextSize = 18, kTaskTextSmallest = 14, kTaskTextGap = 8;
constexpr std::string_view kOnlineGlow =
    "onlinereward";  // the town's entry in the online-time and fourteen-day countdowns

using model::MainPlayer;

// A screen of another feature by its module path.
void openScreen(std::string_view path) {
    // A path without a screen is reported through nothingOpened, and the alert queue is left
    // untouched.
    if (!hasScreen(path)) return nothingOpened(path);
    auto& alerts = the<AlertManager>();
    // Queued first and shown by the call after it; the queue alone puts nothing on the town.
    alerts.addLayerToQueueAndCacheByFile(path, LayerMode::BlockAndGray);
    alerts.show();
}

// Changes the state stored under the key. Where this layer also has to change a button's mark
// itself, it calls setRedPoint on the widget as well, with the same key.
void clearKey(std::string_view key) { redPoints().setRedPointStateByKey(key, false); }

// What each button opens, and the red-point keys its tap turns off.
struct Target {
    // The button's name is both the widget looked up by wireButtons and the word openBuilt
    // compares, so it must match in all three places. The feature's name serves nothingOpened,
    // when neither openBuilt nor a screen path takes the tap.
    std::string_view button, feature;
    // The list does not own its keys: the array behind it lives as long as kTargets because it is
    // written in braces inside that namespace-scope table. A Target put together inside a function
    // and kept longer would be left with a dangling list.
    std::initializer_list<std::string_view> clears;
    // Left empty, there is no fallback screen. Where it is set, it opens when openBuilt returns
    // false for the button, as for setingBtn without a SettingManager.
    std::string_view screen = {};
    int report = 0;  // the tap's point number for new players at level 5
};
// onBtnClick walks this table from the top and stops at the first row with the tapped name, so a
// second row for the same button would be wired but not reached. openBtn, btn_change, btn_opennew
// and img_qipao are absent because wireButtons gives them handlers of their own.
const Target kTargets[] = {
    {"btn_add_1", "buy-back", {}},
    {"btn_add_2", "coin purchase", {}},
    {"btn_add_3", "top_up", {}},
    {"btn_touxiang", "profile", {}, "logic.main.MainPlayerLayer"},
    {"btn_chat", "chat", {"isHaveNewChat"}},
    {"setingBtn", "settings", {}, "logic.setting.SettingLayer"},
    {"infoBtn", "mail", {"isHaveUnReadMail"}},
    {"roleBtn", "heroes", {"isHaveBook"}},
    {"equipBtn", "smithy", {}},
    {"bagBtn", "bag", {"bagBtnRedPoint"}},
    {"btn_employ", "pets", {}},
    {"mallBtn", "mall", {"isHaveNewGif", "isHaveNewGoods"}},
    {"zhaomuBtn", "recruit", {"isHaveGetCardFree", "isHaveQiYuanFree"}},
    {"taskBtn", "tasks", {"taskBtnRedPoint"}},
    {"btn_youli", "travel", {}},
    {"pvpBtn", "hubs", {"pvpBtn"}},
    {"pveBtn", "campaign", {}},
    {"qiyuBtn", "encounters", {"isCodeCanGetReward"}},
    {"btn_pay", "top_up", {}, {}, 12},
    {"btn_firstpay", "top_up", {}, {}, 13},
    {"WeixinBtn", "wechat", {"btn_weixin"}, "logic.home.WeixinLayer"},
    {"btn_yueka", "month card", {"IsMonthCardCanGet"}, {}, 14},
    {"btn_qiandao", "sign-in", {"IsSignToday"}, "logic.qiyu.SignLayer"},
    {"btn_tujian", "codex", {"illustrationZhuanji"}},
    {"btn_gonglue", "strategy page", {}},
    {"btn_youfang", "travelling merchant", {}},
    {"btn_vip", "vip guest service", {}},
    {"btn_zhengbasai", "guild war", {}},
    {"btn_kfFight", "cross-server tournament", {}},
    {"btn_crossGuildBattle", "cross-server guild battle", {}},
    {"btn_wulin", "hubs", {"peakHaveTimes"}},
    {"btn_goldEgg", "golden eggs", {"btn_goldEgg"}},
    {"btn_xunbao", "treasure hunt", {"btn_xunbao"}},
    {"btn_longmenpo", "floor breaking", {"btn_longmenpo"}},
    {"btn_tianjilun", "wheel of fortune", {"btn_tianjilun"}},
    {"btn_mingrentang", "star-hero hall", {}},
    {"btn_murenzhuang", "wooden-man journey", {"btn_murenzhuang"}},
    {"btn_cjfl", "super rebate", {}},
    {"btn_goldenCard", "gold card", {}},
    {"btn_zhouNianQing", "anniversary", {}},
    {"btn_kfdl", "opening gift", {}},
    {"btn_gns", "new-year beast", {}},
    {"btn_dns", "world new-year beast", {}},
    {"btn_jhjh", "gathering exchange", {}},
    {"btn_paihang", "leaderboards", {}},
    {"btn_huodong", "events", {"OperationActivitiesManager"}, {}, 15},
    {"btn_import_huodong", "events", {"OperationActivitiesManager_outside"}},
    {"btn_limitExchange", "events", {}},
    {"btnTimeLimitMall", "time-limited mall", {}},
    {"btn_zaixian", "online-time rewards", {}, {}, 10},
    {"btn_fcm", "real-name", {"btn_fcm"}, "logic.main.FcmLayer"},
    {"sevenday", "fourteen-day goals", {"isCodeCanGetReward1"}, {}, 11},
    {"btn_friends", "friends", {"btn_friends"}},
    {"btn_faction", "guild", {"btn_faction"}},
    {"playerBackBtn", "returning players", {"playerBackBtn"}},
    {"btn_kaojiao", "power examination", {}},
    {"btn_sevenDayPower", "first-week power goals", {}},
    {"rechargeCard", "card-flip board", {}},
    {"btn_langHuan", "prayer wheel", {}},
};

}  // namespace

// Connects the town to its buttons, signals and clocks; removeEvents is its counterpart. The
// handlers capture this, so whatever is registered outside the layer's own scope, as the
// online-time countdown is, needs its own removal there.
void MenuLayer::registerEvents() {
    wireButtons();
    // The guild invitations waiting for the player, asked once a login.
    if (auto* guild = Game::current().find<guild::FactionManager>()) guild->gainGuildInvitation();
    // The handler ignores the signal's payload and passes the level read from the player at that
    // moment.
    listen(MainPlayer::LevelChange, [this](const auto&) { onLevelChange(player::level()); });
    listen(model::CardRoleManager::LEVEL_INFO, [this] { setInfo(); });  // a hero's level-up moves the power
    listen(MainPlayer::ResourceUpdateNotifyBatch, [this](const auto&) { refreshBaseUI(true); });
    listen(MainPlayer::ChallengeTimesChange, [this](int) { refreshBaseUI(true); });
    listen(MainPlayer::TotalRechargeChange, [this](int) { refreshUIPayBtn(); });
    // A stage won with the stars its special drop asks moves the drop hint on, whenever its update comes.
    listen(campaign::MissionManager::EVENT_UPDATE_MISSION, [this](const auto&) { refreshReward(); });
    // The online-time countdown starts once the list has come: the listener is registered again on each list.
    listen(events::OperationActivitiesManager::MSG_ACTIVITY_UPDATE, [this] {
        // The buttons are refreshed from the new list before the countdown starts, because the
        // countdown's ticks then show or hide btn_zaixian themselves.
        refreshEventButtons();
        if (auto* activities = Game::current().find<events::OperationActivitiesManager>())
            activities->addOnlineRewardListener(
                this, kCountdownListener, [this](const events::OnlineRewardTick& tick) { onOnlineRewardTick(tick); });
    });
    listen(events::AnniversaryManager::MSG_ACTIVITY_UPDATE, [this] {
        refreshAnniversaryButton();
        const bool on =
            askFeature<events::AnniversaryManager>(false, [](auto& days) { return days.isHaveRewardCanGet(); });
        // Stored state and drawn mark are set from the same value under the same key, here and in
        // the handlers for btn_gns and btn_kfdl. Changing one alone would let a later reading of
        // the key disagree with what the button shows.
        redPoints().setRedPointStateByKey("btn_zhouNianQing", on);
        setRedPoint(*widget("btn_zhouNianQing"), on, "btn_zhouNianQing");
    });
    listen(events::OperationActivitiesManager::SUPER_REBATE_STAUS, [this] { refreshEventButtons(); });
    listen(events::GoldenCardManager::RefreshLayer, [this] { refreshEventButtons(); });
    // The VIP guest entry reads the purchases per row, which come after the total.
    listen(top_up::PayManager::RECORD_LIST, [this](const auto&) { refreshUIPayBtn(); });
    listen(top_up::RechargeTicketManager::RECHARGE_TICKET_CHANGE_RESPONSE, [this](const auto&) { refreshUIPayBtn(); });
    listen(MainPlayer::GAME_RESET, [this] {
        // Zero is a state that refreshAnti does not compute, its own being 1 to 3. The next tick
        // therefore sees a change, paints the picture again and, past a limit, repeats the notice.
        antiState_ = 0;
        refreshUI();
    });
    listen(MainPlayer::ServerSwitchChange, [this](int type) { onServerSwitchChange(type); });
    listen(settings::SettingManager::changeProfessionSuccess, [this] { refreshBaseUI(true); });
    listen(codex::IllustrationManager::IllustrationUpdate, [this] { refreshUI(); });
    // The recruit button's point follows the free draws and prayers.
    listen(recruit::GetCardManager::UpdateScoreInfo, [this] { refreshUI(); });
    listen(recruit::QiYuanManager::Init_Data, [this] { refreshUI(); });
    listen(recruit::QiYuanManager::Refresh_Data, [this] { refreshUI(); });
    listen(codex::IllustrationManager::UpdateZhuanJiInfo, [this] { refreshUI(); });
    // A claim in the events centre makes the town's events button work its red point out again.
    listen(events::OperationActivitiesManager::MSG_ACTIVITY_GET_REWARD, [this](int, int) {
        clearKey("OperationActivitiesManager");
        refreshUI();
    });
    listen(lineup::StrategyManager::UPDATE_GENERRAL_LIST, [this] { isLoadRoleList_ = true; });
    // The campaign button's long-time hand stands only while the town is the top screen: a screen over it, a login
    // popup among them, takes the hand away, and the town's refresh brings it back when the town is on top again.
    listen(AlertManager::TOP_CHANGED, [this] {
        auto* guides = Game::current().find<guide::PlayerGuideManager>();
        if (guides && !guides->shouldLongTimeGuideShow(1)) guides->addLongTimeGuide(*this, widget("pveBtn"), 1, false);
    });
    // The sign-in's and the encounters' points follow the day's sign-in, wherever it was done, and the new day.
    for (const auto* signIn : {&encounters::QiyuManager::signResult, &encounters::QiyuManager::getSignRequest})
        listen(*signIn, [this] {
            // Both keys go off before the refresh, so refreshUI works from cleared states. The
            // loop gives the same handler to the player's sign-in and to the request's answer.
            clearKey("IsSignToday");
            clearKey("isCodeCanGetReward");
            refreshUI();
        });
    // A new player who came with an inviter's code sees the reward it brought.
    listen(encounters::QiyuManager::UpdateInviteCodeInfo, [] {
        auto& qiyu = the<encounters::QiyuManager>();
        // Three conditions together: the invitation page is open, the player was invited, and the
        // level is still 0 or 1. An invited player who is already level 2 when the answer comes
        // sees no reward screen.
        if (qiyu.QiyuFuctionIsOpenByIndex(static_cast<int>(data::QiYuType::JiaYuan)) &&
            qiyu.GetInviteCodeData().invited && player::level() <= 1)
            qiyu.openInviteSuccessLayer();
    });
    listen(lineup::ZhengbaManager::UPADTECHAMPIONSSTATUS, [this] { refreshZhengbaBtn(); });
    listen(tournaments::MultiServerFightManager::updateActivityState, [this] { refreshZhengbaBtn(); });
    listen(guild_wars::FactionFightManager::activityStateChange, [this] { refreshZhengbaBtn(); });
    listen(guild_wars::CrossGuildBattleManager::GuildBattleCurrentStateNotice, [this] { refreshZhengbaBtn(); });
    listen(tournaments::KingOfWarManager::NeedSwitchLayerMsg, [this] {
        refreshZhengbaBtn();
        chatRedPoint();
    });
    // The contest's team chat and invitations light the chat button.
    listen(tournaments::KingOfWarManager::UpdateNewChatMsg, [this] { chatRedPoint(); });
    listen(tournaments::KingOfWarManager::UpdateInvitationMsg, [this] { chatRedPoint(); });
    // A red packet handed out in the contest opens over the town when the town is on top.
    listen(tournaments::KingOfWarManager::UpdateRedPacketMsg,
           [this] { the<tournaments::KingOfWarManager>().checkRedPacketState(*this); });
    listen(trials::ShiXinTaiManager::UpdateInvitationMsg, [this] { chatRedPoint(); });
    listen(guild_boss::GuildBossManager::RECEIVE_ACTIVITY_STATE, [this] { refreshZhengbaBtn(); });
    // The public enemy's opening and closing bring its button in and take it away.
    listen(trials::WuLinEnemyManager::RECEIVE_ACTIVITY_STATE, [this] { refreshZhengbaBtn(); });
    // The day's claims change the daily-task button's point, which the town otherwise works out only when shown.
    listen(tasks::TaskManager::UpdateDailyMissionProgressSuccess, [this] {
        redPoint("dailyTaskBtnRedPoint", *widget("openBtn"),
                 [] { return the<tasks::TaskManager>().isCanGetRewardForType(tasks::TaskManager::kDailyCategory); });
    });
    listen(wooden_man::WoodActivityManager::WOOD_MAN_PROGRESS, [] { clearKey("btn_murenzhuang"); });
    listen(new_year_beast::NianShouManager::UpdateRedPoint, [this] {
        // The point is asked of the manager again on each signal, so the same handler both lights
        // the mark and puts it out.
        const bool on =
            askFeature<new_year_beast::NianShouManager>(false, [](auto& b) { return b.getBeastRedPoint(); });
        redPoints().setRedPointStateByKey("btn_gns", on);
        setRedPoint(*widget("btn_gns"), on, "btn_gns");
    });
    listen(tasks::SevenDaysManager::UpdateRedPoint, [this] {
        const bool on = the<tasks::SevenDaysManager>().isKaiFuDaLiRedPoint();
        redPoints().setRedPointStateByKey("btn_kfdl", on);
        setRedPoint(*widget("btn_kfdl"), on, "btn_kfdl");
    });
    // An application to the guild marks the guild button under the key that the guild's refresh clears.
    listen(guild::FactionManager::newGuildApply, [this] {
        setRedPoint(
            *widget("btn_faction"),
            askFeature<guild::FactionManager>(false, [](auto& guild) { return guild.canViewRedPointInMainLayer(); }),
            "btn_faction");
    });
    // Friends' news while their screen is closed marks the friends button.
    listen(friends::FriendManager::TownRedPoint, [this] {
        setRedPoint(*widget("btn_friends"), the<friends::FriendManager>().isShowRedPoint(), "btn_friends");
    });
    listen(chat::ChatManager::ShowBubbleMsg, [this](int) { showChatBubble(); });
    listen(chat::ChatManager::NewMarkChange, [this](int) { chatRedPoint(); });
    listen(chat::NotifyManager::RETURN_NOTIFY_NUM, [this] {
        redPoint("isHaveUnReadMail", *widget("infoBtn"), [] { return the<chat::NotifyManager>().isHaveUnReadMail(); });
    });
    listen(guild::RedPacketManager::RECEIVE_SEND_ATTRIBUTE_BRUSH, [this] {
        refreshBuffEffectShow();
        setInfo();
    });
    listen(guide::PlayerGuideManager::BUTTON_OPEN, [this](QKWidget* target) {
        // The guide may signal without a widget; then there is nothing to bring in.
        if (target) onButtonOpen(*target);
    });
    // Registered here as well as on the list's arrival: a list that came before this layer existed
    // raises no further signal for it, and the countdown would otherwise stand still until the
    // next one.
    if (auto* activities = Game::current().find<events::OperationActivitiesManager>())
        activities->addOnlineRewardListener(this, kCountdownListener,
                                            [this](const events::OnlineRewardTick& tick) { onOnlineRewardTick(tick); });
    ADD_KEYBOARD_CLOSE_LISTENER(*this, *ui());
    // The handle is the guard: a second registerEvents without a removeEvents between leaves the
    // running clock alone instead of adding another. An endless timer passes its callback last,
    // while the chat bubble's one-run timer passes it in the place before.
    if (!nTimerId_) nTimerId_ = addTimer(kClockMs, Timers::kForever, nullptr, [this](double) { onClockTick(); });
    if (!activityTipTimerId_)
        activityTipTimerId_ = addTimer(kTipMs, Timers::kForever, nullptr, [this](double) { onActivityTipTick(); });
}

// The order is listeners and timers first, then the countdowns held by other managers, then the
// handles. Empty handles are what let a later registerEvents start the clocks again.
void MenuLayer::removeEvents() {
    BaseLayer::removeEvents();  // the scope ends every listener and timer, the staged loads among them
    // This listener is held by the manager and calls into this layer through a captured pointer,
    // so it must be gone before the layer is. The manager is looked up with find, as it may
    // already have been taken down.
    if (auto* activities = Game::current().find<events::OperationActivitiesManager>())
        activities->removeOnlineRewardTimer(kCountdownListener);
    // The fourteen-day countdown is taken off by the same id, on its own manager.
    if (auto* goals = Game::current().find<tasks::SevenDaysManager>())
        goals->removeOnlineRewardTimer(kCountdownListener);
    showDelay_.reset();
    addLoad_.reset();
    showRole_.reset();
    bubbleDelayTime_.reset();
    bubbleMoveTime_.reset();
    dropHintTimer_.reset();
    timeId_.reset();
    loginQueueTimer_.reset();
    // Without these last two resets the checks at the end of registerEvents would take the ended
    // timers for running ones, and the town's clock would stay stopped after the layer came back.
    nTimerId_.reset();
    activityTipTimerId_.reset();
}

// Gives every row of kTargets the one handler onBtnClick, told apart by name, then wires the four
// widgets that need something else.
void MenuLayer::wireButtons() {
    for (const Target& target : kTargets) {
        QKWidget* button = widget(target.button);
        // A name that yields no widget is passed over, so a layout need not hold every button of
        // the table.
        if (!button) continue;
        // The portrait button is the one row of the table that is not given the click scaling.
        if (target.button != "btn_touxiang") button->setClickScaleEnabled(true);
        // The captured name is a view, not a copy. It stays valid because it points at a literal
        // in kTargets, not at the loop's variable.
        onClick(*button, [this, name = target.button] { onBtnClick(name); });
    }
    // Kept out of the table because its tap first has to pass a level check, and its red-point key
    // may be cleared only after that.
    onClick("openBtn", [this] { onBtnClick("openBtn"); });
    onClick("btn_change", [this] { changeBtnClickHandle(); });
    // Toggles the tip: a visible title stands for unfolded, so the tap folds it, and a hidden one
    // makes it unfold.
    onClick("btn_opennew", [this] { setNextOpenShow(!find<QKWidget>("txt_newopen")->isVisible()); });
    onClick("img_qipao", [this] { img_qipaoClickHandle(); });
}

// Carries one tap through its steps: the level-five report, the row's red-point keys, then
// openBuilt, then the row's screen path, and last nothingOpened. The name need not come from a
// real tap: the time-limited item's icon passes "bagBtn" to get the same effects. A name that no
// row holds does nothing.
void MenuLayer::onBtnClick(std::string_view name) {
    if (name == "openBtn") {
        // Function 1001 carries the level the daily tasks ask for. Without an entry the level is 0
        // and the check lets everyone through; with an entry of 10, a player of level 9 gets the
        // toast and level 10 passes.
        const int level = data::FunctionOpenConfigure().getOpenLevel(1001).value_or(0);
        if (player::level() < level) {
            toastMessage(data::stringUtils::format(data::text("common_function_openlevel"), level).value_or(""));
            return;
        }
        // Past the level check on purpose: a player who was turned away keeps the red point.
        clearKey("dailyTaskBtnRedPoint");
        return the<tasks::TaskManager>().ShowTaskLayer(tasks::TaskManager::kDailyCategory);
    }
    // Side effects of two particular buttons, done before the row is looked up and so independent
    // of which screen then opens.
    if (name == "btn_touxiang") requestFirstLogin();
    if (name == "pveBtn") reportGuideStep();
    for (const Target& target : kTargets) {
        if (target.button != name) continue;
        if (target.report) player::reportAtLevelFive(target.report);
        // Cleared before anything opens, so these points go off even if the feature then shows
        // nothing. A key that must survive a refused tap belongs in openBuilt instead, as
        // btn_starhero does.
        for (std::string_view key : target.clears) clearKey(key);
        // True means the tap was dealt with, not that a screen appeared. On false the fallback
        // path is tried.
        if (openBuilt(name)) return;
        if (!target.screen.empty()) return openScreen(target.screen);
        return nothingOpened(target.feature);
    }
}

void MenuLayer::requestFirstLogin() {
    auto* me = Game::current().find<MainPlayer>();
    if (!me || !me->getFirstLogin()) return;
    if (auto* client = Game::current().find<net::NetClient>()) client->send(c2s::FIRST_ONLINE_PROMPT_REQUEST{});
    // Dropping the flag makes the request a one-time matter: the next tap on the portrait leaves
    // at the check above.
    me->setFirstLogin(false);
}

void MenuLayer::reportGuideStep() {
    // New players' road: the campaign opened from the tutorial's first and later campaign steps.
    constexpr int kFirstCampaignStep = 5001, kLaterCampaignStep = 516, kFirstReport = 24, kLaterReport = 31;
    const auto* guides = Game::current().find<guide::PlayerGuideManager>();
    auto* client = Game::current().find<net::NetClient>();
    if (!guides || !client) return;
    // Step 5001 sends report 24 and step 516 sends report 31. The step holds one value, so at most
    // one of the two goes out, and at other steps the tap on the campaign button sends nothing.
    if (guides->now_step == kFirstCampaignStep) client->send(c2s::DATA_COLLECT_REQUEST{kFirstReport});
    if (guides->now_step == kLaterCampaignStep) client->send(c2s::DATA_COLLECT_REQUEST{kLaterReport});
}

// The targets that are built: true when the button's tap was handled here.
bool MenuLayer::openMiniGame(std::string_view name) {
    if (name == "btn_goldEgg") {
        openFeature<gold_egg::GoldEggManager>("golden eggs", [](auto& eggs) { eggs.openGoldEggMainLayer(); });
    } else if (name == "btn_xunbao") {
        openFeature<treasure_hunt::TreasureManager>("treasure hunt", [](auto& hunt) { hunt.requestConfigMessage(); });
    } else if (name == "btn_longmenpo") {
        openFeature<floor_breaking::LongMenPoManager>("floor breaking", [](auto& floors) { floors.openMainLayer(); });
    } else if (name == "btn_tianjilun") {
        openFeature<fortune_wheel::TianJiLunManager>("wheel of fortune",
                                                     [](auto& wheel) { wheel.requestTianJiLunInfo(true); });
    } else if (name == "btn_murenzhuang") {
        openFeature<wooden_man::WoodActivityManager>("wooden-man journey",
                                                     [](auto& wood) { wood.requestActivityInfo(true); });
    } else if (name == "btn_gns") {
        openFeature<new_year_beast::NianShouManager>("new-year beast",
                                                     [](auto& beast) { beast.requestOpenNianShouMainLayer(); });
    } else if (name == "btn_dns") {
        // The ranking goes out first: the screen reads it as it opens.
        openFeature<new_year_beast::DaNianShouManager>("world new-year beast", [](auto& beast) {
            beast.requireRankRefresh();
            beast.requestOpenDaNianShouMainLayer();
        });
    } else if (name == "btn_jhjh") {
        openFeature<gathering::JiangHuJuHuiManager>("gathering exchange",
                                                    [](auto& exchange) { exchange.openJiangHuJuHuiLayer(); });
    } else if (name == "btn_langHuan") {
        openFeature<prayer_wheel::LangHuanManager>("prayer wheel", [](auto& wheel) { wheel.openLangHuanMainLayer(); });
    } else {
        // The name is none of the small games'; openBuilt goes on with its remaining buttons.
        return false;
    }
    return true;
}

// Opens the feature behind a button and tells onBtnClick whether the tap is dealt with. A branch
// that decides to open nothing still returns true, or the caller would go on to the fallback
// screen or to nothingOpened. The tests compare whole names, so their order does not matter.
bool MenuLayer::openBuilt(std::string_view name) {
    if (name == "btn_add_1") {
        ReplyLayer::open(data::EnumRecoverableResType::PUSH_MAP, true);
        return true;
    }
    if (name == "btn_friends") {
        the<friends::FriendManager>().openFriendMainLayer();
        return true;
    }
    if (name == "btn_tujian") {
        the<codex::IllustrationManager>().openIllustrationLayer();
        return true;
    }
    if (name == "btn_chat") {
        the<chat::ChatManager>().showChatLayer();
        return true;
    }
    if (name == "btn_faction") {
        the<guild::FactionManager>().openFactionFromHomeIcon();
        return true;
    }
    if (name == "infoBtn") {
        the<chat::NotifyManager>().ShowNotifyInfoLayer();
        return true;
    }
    if (name == "btn_kaojiao") {
        the<examination::KaojiaoManager>().openKaojiaoLayer();
        return true;
    }
    if (name == "taskBtn") {
        the<tasks::TaskManager>().ShowTaskLayer(tasks::TaskManager::kMainCategory);
        return true;
    }
    if (name == "sevenday") {
        the<tasks::SevenDaysManager>().enterSevenDaysLayer();
        return true;
    }
    if (name == "btn_kfdl") {
        the<tasks::SevenDaysManager>().openKaiFuDaLiLayer();
        return true;
    }
    if (name == "btn_sevenDayPower") {
        the<tasks::SevenDayPowerManager>().openSevenDaysPowerLayer();
        return true;
    }
    if (name == "mallBtn") {
        openFeature<mall::MallManager>("mall", [](auto& mall) {
            // The mall's own red-point flag is put out before its layer opens, in addition to the
            // two keys the table has already cleared for this button.
            mall.setShowMallRedPointState(false);
            mall.openMallLayer();
        });
        return true;
    }
    if (name == "btn_youfang") {
        openFeature<mall::MallManager>("mall", [](auto& mall) { mall.openYouFangLayer(); });
        return true;
    }
    if (name == "zhaomuBtn") {
        openFeature<mall::MallManager>("mall", [](auto& mall) { mall.openRecruitLayer(); });
        return true;
    }
    if (name == "btn_employ") {
        openFeature<pets::EudemonManager>("pets", [](auto& pets) { pets.openEudemonListLayer(); });
        return true;
    }
    if (name == "bagBtn") {
        openFeature<model::BagManager>("bag", [](auto& bag) { bag.ShowBagLayer(); });
        return true;
    }
    if (name == "equipBtn") {
        openFeature<model::EquipmentManager>("smithy", [](auto& smithy) { smithy.OpenSmithyMainLaye(); });
        return true;
    }
    if (name == "pvpBtn") {
        the<hubs::ActivityManager>().showLayer(hubs::ActivityManager::TAP_Arena);
        return true;
    }
    if (name == "btn_zhengbasai") {
        // The championship while it runs; otherwise the button is the guild war's.
        auto& championship = the<lineup::ZhengbaManager>();
        // Either condition hands the button to the guild war: a championship that is closed, or a
        // player below its opening level even while it runs. The rest see the championship.
        if (championship.getActivityStatus() == lineup::ZhengbaManager::kClosedStatus ||
            player::level() < lineup::ZhengbaManager::kOpenLevel)
            the<guild_wars::FactionFightManager>().openCurrLayer();
        else
            championship.openZhengbaMainLayer();
        return true;
    }
    if (name == "btn_goldenCard") {
        openFeature<events::GoldenCardManager>("gold card", [](auto& cards) { cards.openMainLayer(); });
        return true;
    }
    if (name == "btn_zhouNianQing") {
        openFeature<events::AnniversaryManager>("anniversary", [](auto& days) { days.openHomeLayer(); });
        return true;
    }
    if (openMiniGame(name)) return true;
    if (name == "playerBackBtn") {
        openFeature<returning::PlayBackManager>("returning players",
                                                [](auto& back) { back.showPlayerBackMainLayer(); });
        return true;
    }
    if (name == "btn_zaixian") {
        the<events::OperationActivitiesManager>().requestReceiveOnlineReward();
        return true;
    }
    if (name == "btn_paihang") {
        the<rankings::RankManager>().openLeaderboard();
        return true;
    }
    if (name == "btn_mingrentang") {
        // Closed in the first minutes of the day: the toast and nothing else.
        auto& stars = the<arena::StarHeroManager>();
        // The valid time is asked before anything changes, so a tap outside it leaves the hall's
        // red point as it was.
        if (!stars.isOnValidTime()) {
            toastMessage(data::text("star_hero_invalid_time_tip"));
            return true;
        }
        // This key is not in the button's table row, since there it would go off before the time
        // check.
        clearKey("btn_starhero");
        stars.openMainLayer();
        return true;
    }
    if (name == "btn_kfFight") {
        auto& tournament = the<tournaments::MultiServerFightManager>();
        // Both ends of the range count as running. At another stage the tap opens nothing and says
        // nothing, yet true is returned so that the fallback message does not appear.
        if (const int stage = tournament.getActivityState();
            stage >= tournaments::MultiServerFightManager::kFirstRunning &&
            stage <= tournaments::MultiServerFightManager::kLastRunning)
            tournament.openCurrLayer();
        return true;
    }
    if (name == "btn_crossGuildBattle") {
        constexpr int kFirst = 1, kLast = 3;
        auto& battle = the<guild_wars::CrossGuildBattleManager>();
        // Stages 1, 2 and 3 open the battle. At 0 or 4 the tap is swallowed quietly, as for the
        // cross-server tournament.
        if (const int stage = battle.getActivityState(); stage >= kFirst && stage <= kLast) battle.openCurrLayer(false);
        return true;
    }
    if (name == "btn_wulin") {
        the<hubs::WulinManager>().showLayer(hubs::WulinManager::TAP_ZhengBaSai);
        return true;
    }
    if (name == "qiyuBtn") {
        openFeature<encounters::QiyuManager>("encounters", [](auto& qiyu) { qiyu.OpenHomeLayer(); });
        return true;
    }
    if (name == "roleBtn") {
        the<model::CardRoleManager>().openRoleList();
        return true;
    }
    if (name == "pveBtn") {
        openFeature<campaign::MissionManager>("campaign", [](auto& missions) { missions.showHomeLayer(); });
        return true;
    }
    if (name == "btn_youli") {
        openFeature<travel::AdventureManager>("travel", [](auto& travel) { travel.openHomeLayer(); });
        return true;
    }
    // The plus sign beside the currency and the pay button lead to the same screen; what sets them
    // apart is the table, where btn_pay alone carries a report number.
    if (name == "btn_add_3" || name == "btn_pay") {
        openFeature<top_up::PayManager>("top_up", [](auto& pay) { pay.showPayLayer(); });
        return true;
    }
    if (name == "rechargeCard") {
        openFeature<top_up::PayManager>("top_up", [](auto& pay) { pay.openRechargePaiLayer(); });
        return true;
    }
    if (name == "btn_cjfl") {
        openFeature<top_up::PayManager>("top_up", [](auto& pay) { pay.openChaoJiFanLiLayer(); });
        return true;
    }
    if (name == "btn_vip") {
        openFeature<top_up::PayManager>("top_up", [](auto& pay) { pay.showVipQQLayer(); });
        return true;
    }
    if (name == "btn_firstpay") {
        openFeature<top_up::PayManager>("top_up", [](auto& pay) {
            // The flag is put out first and the pay row refreshed after the call, so the refresh
            // already works with the new value.
            pay.setOpenFirstPay(false);
            pay.showFirstPayLayer();
        });
        refreshUIPayBtn();
        return true;
    }
    if (name == "btn_huodong" || name == "btn_import_huodong" || name == "btnTimeLimitMall" ||
        name == "btn_limitExchange") {
        // The events centre is one screen opened on one of four groups. The last branch of the
        // choice stands for btn_limitExchange only because the condition above admits just these
        // four names; a fifth added there without its own branch would open group 3.
        const int group = name == "btn_huodong"          ? 0
                          : name == "btn_import_huodong" ? 1
                          : name == "btnTimeLimitMall"   ? 2
                                                         : 3;
        // Only the main events button brings the anniversary's activities up to date, and it does
        // so before the centre opens.
        if (name == "btn_huodong") refreshAnniversaryActivities();
        openFeature<events::OperationActivitiesManager>("events", [group](auto& e) { e.openHomeLayer(group); });
        return true;
    }
    if (name == "btn_yueka") {
        openFeature<top_up::MonthCardManager>("month card", [](auto& cards) { cards.openMonthCardLayer(); });
        return true;
    }
    if (name == "btn_gonglue") {
        openStrategyPage();
        return true;
    }
    if (name == "btn_add_2") {
        the<connection::CommonManager>().showNeedCoinComfirmLayer();
        return true;
    }
    // Looked up with find, because without the manager both buttons have another way: the function
    // returns false and onBtnClick opens the screen path in their table rows.
    auto* settings = Game::current().find<settings::SettingManager>();
    if (name == "btn_fcm" && settings) {
        settings->openFcmLayer();
        return true;
    }
    if (name == "setingBtn" && settings) {
        settings->showSettingLayer();
        return true;
    }
    return false;
}

// Appends to the page those of the three values that are known. With "win2015", 7 and "u1" the
// result ends in ?pfid=win2015&psid=7&uid=u1; with an empty platform and server 0 it ends in
// ?uid=u1. With none of them the page comes back unchanged.
std::string strategyAddress(std::string_view page, std::string_view platformId, int serverId, std::string_view userId) {
    std::string address(page);
    // The first value added takes the question mark and turns the separator into an ampersand for
    // those after it, whichever of them comes first. The page is expected to carry no query of its
    // own.
    char separator = '?';
    const auto add = [&](std::string_view key, std::string_view value) {
        address += separator;
        address += key;
        address += '=';
        address += value;
        separator = '&';
    };
    // Platform and user are free text and are percent-encoded, so that an ampersand or equals sign
    // inside them cannot break the query apart. The server's number has only digits, and perhaps a
    // sign, and goes in as it is.
    if (!platformId.empty()) add("pfid", host::percentEncode(platformId));
    if (serverId != 0) add("psid", std::to_string(serverId));
    if (!userId.empty()) add("uid", host::percentEncode(userId));
    return address;
}

// Gathers the values for strategyAddress and hands the result to the device. Each source may be
// absent: the page then comes from a default Settings, the server is 0 and the user empty, and the
// last two are simply left out of the query.
void MenuLayer::openStrategyPage() {
    // The desktop has no publisher SDK: its platform is "win2015" and the user the login plugin's.
    constexpr std::string_view kDesktopPlatform = "win2015";
    const auto* settings = Game::current().find<Settings>();
    const auto* plugin = Game::current().find<QKPlugins>();
    const auto* save = Game::current().find<login::SaveManager>();
    const std::string user = plugin ? plugin->getUserID().value_or("") : std::string();
    // The page is passed straight into the call: if the choice makes a temporary string, it lives
    // until the whole expression ends, so the view parameter stays valid. Storing it in a
    // string_view beforehand would lose that.
    const std::string address =
        strategyAddress(settings ? settings->strategyUrl : Settings{}.strategyUrl, kDesktopPlatform,
                        save ? save->getUserInfo().currentServerId() : 0, user);
    // Without a device object the tap ends here and no page opens.
    if (const auto* device = Game::current().find<QKDeviceInfo>()) device->openSorvelWebUrl(address);
}

// Jumps to a screen by number: 1 recruit, 2 the lead hero, 3 the hero list, 4 the smithy, 5 the
// examination. It goes past onBtnClick, so no red-point keys from the table are cleared and no tap
// is reported.
void MenuLayer::gotoLayerByType(int type) {
    // Done before the type is looked at, so an unknown type still closes the open screens and
    // leaves the player in the town.
    the<AlertManager>().closeAll();
    switch (type) {
        case 1:
            return openFeature<mall::MallManager>("mall", [](auto& mall) { mall.openRecruitLayer(); });
        case 2:
            // The player's own lead hero.
            return openFeature<model::CardRoleManager>("heroes", [](auto& heroes) {
                // The player's profession serves as the id of the lead hero's role. Without a
                // player, or without such a role, nothing opens after the screens have closed.
                const auto* me = Game::current().find<model::MainPlayer>();
                if (auto lead = me ? heroes.getRoleById(me->getProfession()) : nullptr) heroes.openRoleInfo(lead->gmId);
            });
        case 3:
            return openFeature<model::CardRoleManager>("heroes", [](auto& heroes) { heroes.openRoleList(); });
        case 4:
            return openFeature<model::EquipmentManager>("smithy", [](auto& smithy) { smithy.OpenSmithyMainLaye(); });
        case 5:
            return openFeature<examination::KaojiaoManager>("examination", [](auto& m) { m.openKaojiaoLayer(); });
        default:
            return;
    }
}

void MenuLayer::onLevelChange(int) {
    refreshBtnVisibleWithLevel();
    refreshZhengbaBtn();
    setInfo();     // the level and the power it brings
    showTipBox();  // the next unlock's tip names what lies past the new level, not the function it just opened
    refreshPlaceMarkers();
}

void MenuLayer::refreshAnniversaryActivities() {
    using S = data::ServerSwitchType;
    // With either anniversary switch open the anniversary is asked for again; otherwise its activities go.
    if (player::switchOn(S::AnniversaryActivity) || player::switchOn(S::AnniversaryDuihuan)) {
        // One open switch is enough to ask again, and then nothing is removed here, even if the
        // other switch is closed. Removing the activities of a single closed switch is left to
        // onServerSwitchChange.
        if (auto* days = Game::current().find<events::AnniversaryManager>()) days->requestAnniversaryList();
        return;
    }
    if (auto* activities = Game::current().find<events::OperationActivitiesManager>()) {
        activities->removeAnniversaryActicity();
        activities->removeAnniversaryActicityD();
    }
}

// Applies one changed switch to the town. A case that returns has done its whole work, most of
// them by laying out their own row; a case that breaks, or an unnamed type, goes on to the
// anniversary, the encounters button and the right column at the end. A new case has to choose
// between the two.
void MenuLayer::onServerSwitchChange(int type) {
    using S = data::ServerSwitchType;
    const auto on = [](S s) { return player::switchOn(s); };
    switch (static_cast<S>(type)) {
        case S::WeiXin:
            // Hidden whatever the switch's new value is: unlike its neighbours, this case does not
            // read it.
            widget("WeixinBtn")->setVisible(false);
            return refreshBtnList();
        case S::GongLv:
            widget("btn_gonglue")->setVisible(on(S::GongLv));
            return refreshBtnList();
        case S::MonthCard:
            // The month card's visibility comes from the encounters' manager and not from the
            // switch's value directly.
            widget("btn_yueka")->setVisible(askFeature<encounters::QiyuManager>(false, [](auto& qiyu) {
                return qiyu.MonthCardIsOpen();
            }));
            return refreshBtnList();
        // The level is function 2207's. Without an entry it counts as 0, so the switch alone
        // decides. This case returns without laying out a row.
        case S::KaoJiao:
            // The examination's level applies as well as the switch.
            widget("btn_kaojiao")
                ->setVisible(on(S::KaoJiao) &&
                             player::level() >= data::FunctionOpenConfigure().getOpenLevel(2207).value_or(0));
            return;
        case S::SevenDayPower:
            // An open switch is not enough: a status of 0 from the goals' manager keeps the button
            // hidden.
            widget("btn_sevenDayPower")
                ->setVisible(on(S::SevenDayPower) && the<tasks::SevenDayPowerManager>().sevenDaysOpenSatus() != 0);
            return refreshBtnList();
        case S::VipIcon:
            // The purchase thresholds apply as well as the switch; the row is laid out again.
            return refreshUIPayBtn();
        // Below the level, 62 where the table has no entry for function 2222, the button's
        // visibility is left as it stands, but the row is laid out again in either case.
        case S::Eudemon:
            if (player::level() >= data::FunctionOpenConfigure().getOpenLevel(2222).value_or(62))
                widget("btn_employ")->setVisible(on(S::Eudemon));
            return refreshLeftDownBtnList();
        case S::FangCM:
            // The button goes when the switch is closed or when the real-name reward stands at 1;
            // otherwise it is shown.
            if (!on(S::FangCM) || player::realNameReward() == 1) {
                widget("btn_fcm")->setVisible(false);
            } else {
                // refreshAnti paints this button's picture only while it is visible and the state
                // changes. Setting the state back to 0 makes the next tick paint the newly shown
                // button instead of leaving an old picture on it.
                antiState_ = 0;
                widget("btn_fcm")->setVisible(true);
            }
            return refreshBtnList();
        case S::XinFaNingLian:
            // The heart methods' refining screens follow their own switch.
            if (auto* methods = Game::current().find<growth::XinFaManager>()) methods->ServerSwitchChange();
            break;
        default:
            break;
    }
    // The anniversary's activities leave the events centre when their switches close.
    if (auto* activities = Game::current().find<events::OperationActivitiesManager>()) {
        // Each of the two switches removes its own activities, and only on closing. Opening one
        // adds nothing here.
        if (static_cast<S>(type) == S::AnniversaryActivity && !on(S::AnniversaryActivity))
            activities->removeAnniversaryActicity();
        if (static_cast<S>(type) == S::AnniversaryDuihuan && !on(S::AnniversaryDuihuan))
            activities->removeAnniversaryActicityD();
    }
    // Forced, so the top row is laid out again even if the button's visibility comes out the same.
    if (static_cast<S>(type) == S::Anniversary) refreshAnniversaryButton(true);
    QKWidget* button = widget("qiyuBtn");
    button->setVisible(isOpen(*button) &&
                       askFeature<encounters::QiyuManager>(false, [](auto& qiyu) { return qiyu.QiyuFuctionIsOpen(); }));
    // The right column closes up over what it now hides or opens room for what it now shows.
    refreshRightMiddleBtnList();
}

void MenuLayer::onButtonOpen(QKWidget& target) {
    // A button already in view needs no opening animation, and a repeated signal for it is
    // harmless.
    if (target.isVisible()) return;
    // The lower left row is tried first. Its animation reports whether it took the button, and on
    // false the button is passed to the right column.
    if (!showLeftDownButtonOpenAni(target)) showRightMiddeleButtonOpenAni(target);
}

// ---- clocks ----------------------------------------------------------------------------------------------------

void MenuLayer::onClockTick() {
    refreshStamina();
    refreshAnti();
    refreshTimeLimit(false);
    refreshTimeCjfl();
    const double now = player::now();
    // The seconds since the server's midnight: the zone offset is added before the remainder is
    // taken, so the clock follows the server's day and not the device's. A value of 66300 gives
    // hour 18 and, from the remaining 1500 s, minute 25.
    const auto daySeconds = static_cast<long long>(std::floor(now + data::kServerZoneOffset)) % data::kSecondsPerDay;
    const int hour = static_cast<int>(daySeconds / 3600), minute = static_cast<int>(daySeconds % 3600 / 60);
    // "18:25" with its terminator takes 6 of the 8 characters; snprintf cuts whatever would go
    // past the end.
    char clock[8];
    std::snprintf(clock, sizeof clock, "%02d:%02d", hour, minute);
    find<QKLabel>("txt_time")->setText(clock);
    initNightScene(hour < kDayFrom || hour >= kNightFrom);
    // The travelling merchant's button shows while the shop's merchant record is within its window; the top row is
    // laid out again only when that changes.
    const auto* mall = Game::current().find<mall::MallManager>();
    const s2c::MYSTERY_SHOP_LIST* business = mall && mall->travelBusiness() ? &*mall->travelBusiness() : nullptr;
    // The record counts only with its info and both times present, and the window includes both
    // its first and its last second. A missing field hides the merchant.
    const bool merchant = business && business->info && business->beginTime && business->endTime &&
                          double(*business->beginTime) <= now && now <= double(*business->endTime);
    if (QKWidget* youfang = widget("btn_youfang"); youfang->isVisible() != merchant) {
        youfang->setVisible(merchant);
        refreshBtnList();
    }
    // The anniversary's dates come after its list and raise nothing, and its window opens and ends with the clock.
    refreshAnniversaryButton();
}

// Brings the button in line with the anniversary's manager. The clock calls it each second, so it
// normally stops when nothing has changed; always skips that check for a caller that wants the row
// laid out regardless.
void MenuLayer::refreshAnniversaryButton(bool always) {
    QKWidget* button = widget("btn_zhouNianQing");
    const bool shown = askFeature<events::AnniversaryManager>(false, [](auto& days) { return days.isShowInMenu(); });
    if (!always && button->isVisible() == shown) return;
    button->setVisible(shown);
    refreshBtnList();
}

void MenuLayer::onActivityTipTick() {
    // Once per 2700 s of play the bubble may come again; without a play-time count it does not come back.
    auto& tips = the<hubs::ActivityTipManager>();
    // Compares the whole 2700 s periods played with the number of the next showing. With tipNumber
    // at 1, 2699 s gives 0 and stops, 2700 s gives 1 and passes; the number then becomes 2, and
    // the next chance comes at 5400 s.
    if (std::floor(player::playSeconds() / kTipPlaySeconds) < tips.tipNumber) return;
    // A permission that refreshActivityBubbles uses up. If there is no notice to show, it stays
    // raised and a later call may still show the bubble, although this period's number has been
    // counted.
    tips.isCanTip = true;
    refreshActivityBubbles();
    ++tips.tipNumber;
}

void MenuLayer::refreshActivityBubbles() {
    auto* tips = Game::current().find<hubs::ActivityTipManager>();
    if (!tips || !tips->isCanTip) return;
    tips->sortByStatus();
    const hubs::EventNotice* notice = tips->getMostRventNotice();
    // Leaves before the permission is taken back, so a bubble that found nothing to say is not
    // lost.
    if (!notice) return;
    auto* bubble = find<QKWidget>("img_qipao");
    find<QKLabel>("img_qipao.txt_time")
        ->setText(data::stringUtils::format(data::text("activity_time_tip"), notice->TimeBegin.hourText,
                                            notice->TimeBegin.minuteText, notice->TimeEnd.hourText,
                                            notice->TimeEnd.minuteText)
                      .value_or(""));
    find<QKLabel>("img_qipao.txt_miaoshu")->setText(notice->row->name);
    // Used up now that there is a notice: further refreshes cannot start the bubble again until
    // onActivityTipTick allows it.
    tips->isCanTip = false;
    // An earlier run may still have its fade-out and Hide ahead of it, and these would cut the new
    // bubble short.
    bubble->stopAllActions();
    // Visible but transparent from the start, so that nothing shows during the first second's
    // delay and the fade-in has something to bring up.
    bubble->setOpacity(0);
    bubble->setVisible(true);
    using engine::FiniteActionPtr;
    // Waits 1 s, fades in, stays 20 s, fades out, then hides. The closing Hide makes the widget
    // invisible in state too, not merely transparent.
    bubble->runAction(engine::Sequence::create(FiniteActionPtr(std::make_shared<engine::DelayTime>(kBubbleDelay)),
                                               FiniteActionPtr(std::make_shared<engine::FadeIn>(kBubbleFade)),
                                               FiniteActionPtr(std::make_shared<engine::DelayTime>(kBubbleStay)),
                                               FiniteActionPtr(std::make_shared<engine::FadeOut>(kBubbleFade)),
                                               FiniteActionPtr(std::make_shared<engine::Hide>())));
}

// The line's place at a given tick of its cycle. It rests at 0 through tick 3, then moves left one
// kStep a tick until it is steps + 1 of them out. With 4 steps, tick 3 gives 0, tick 4 gives -1
// kStep, tick 8 gives -5 kStep, and later ticks stay there.
float ChatScroll::xAt(int tick) const {
    constexpr int kHold = 3;
    if (tick <= kHold) return 0;
    // One step more than the excess needs, so the end of the text comes clear of the clip's edge.
    // The minimum keeps later ticks from carrying the line further.
    return -kStep * static_cast<float>(std::min(tick - kHold, steps + 1));
}

std::optional<ChatScroll> chatScrollFor(float excess) {
    // Text that fits, exactly or with room to spare, needs no scrolling.
    if (excess <= 0) return std::nullopt;
    // Rounded up, so a part of a step still gets a whole one: an excess of 2.5 kStep makes 3
    // steps, and xAt then goes as far as -4 kStep.
    return ChatScroll{static_cast<int>(std::ceil(excess / ChatScroll::kStep))};
}

// Ends the hiding timer and the scrolling one together. Both have to leave the Director as well as
// this layer's handles, since an emptied handle alone would not stop the timer. Handles that hold
// nothing are passed over.
void MenuLayer::removeBubbleTimers() {
    for (auto* timer : {&bubbleDelayTime_, &bubbleMoveTime_}) {
        if (*timer) the<Director>().removeTimer(**timer);
        timer->reset();
    }
}

void MenuLayer::showChatBubble() {
    using chat::ChatManager;
    using data::EnumChatType;
    constexpr double kBubbleMs = 30000;
    auto* bubble = find<QKWidget>("bg_chat");
    const auto line =
        askFeature<ChatManager>(std::optional<chat::ChatMessage>{}, [](auto& c) { return c.getLatestMsg(); });
    // A message without a type counts as type 0. No message at all counts as the server's channel,
    // which has no title below and so leads to a hidden bubble.
    const auto channel = line ? static_cast<EnumChatType>(line->chatType.value_or(0)) : EnumChatType::Server;
    const char* title = channel == EnumChatType::Public        ? "menuLayer_chat1"
                        : channel == EnumChatType::Gang        ? "menuLayer_chat2"
                        : channel == EnumChatType::PrivateChat ? "menuLayer_chat3"
                                                               : nullptr;
    // Nothing is shown without a message, for one whose player id is 0 or missing, or for a
    // channel other than the public, guild and private ones.
    if (!line || line->playerId.value_or(0) == 0 || !title) return bubble->setVisible(false);
    // The previous message's timers go first; otherwise its 30 s would hide this message early and
    // its scrolling would move the new text.
    removeBubbleTimers();
    auto* text = find<QKLabel>("txt_chat");
    // An earlier message may have been stopped halfway through its scroll, so the line starts from
    // 0 again.
    text->setPosition({0, text->getPositionY()});
    find<QKLabel>("txt_chattitle")->setText(data::text(title));
    text->setText(line->name.value_or("") + ":" + line->content.value_or(""));
    bubble->setVisible(true);
    // A single run of 30 s. It ends the scrolling along with itself before hiding, or the line
    // would go on moving in a hidden bubble.
    bubbleDelayTime_ = addTimer(
        kBubbleMs, 1,
        [this](double) {
            removeBubbleTimers();
            find<QKWidget>("bg_chat")->setVisible(false);
        },
        nullptr);
    // Measured after setText, so the width is the new message's. The difference from the clip's
    // width is what sticks out.
    const auto scroll = chatScrollFor(text->getSize().width - find<QKWidget>("panel_chatclip")->getSize().width);
    if (!scroll) return;
    // Shared rather than captured by value: the count has to last from tick to tick, and a copied
    // callback then goes on with the same number.
    auto tick = std::make_shared<int>(0);
    // The count runs from 1 to ticks() and starts at 1 again: with 8 ticks, after 8 % 8 + 1 it is
    // back at 1. Zero occurs only before the first tick.
    bubbleMoveTime_ = addTimer(ChatScroll::kTickMs, Timers::kForever, nullptr, [this, scroll = *scroll, tick](double) {
        *tick = *tick % scroll.ticks() + 1;
        auto* shown = find<QKLabel>("txt_chat");
        // The cycle's end puts the line back at its place for the next.
        shown->setPositionX(*tick == scroll.ticks() ? 0 : scroll.xAt(*tick));
    });
}

void MenuLayer::chatRedPoint() {
    // The chat counts the contest's team chat too, and the revenge dungeon's team channel.
    redPoint("isHaveNewChat", *widget("btn_chat"), [] {
        return askFeature<chat::ChatManager>(false, [](auto& c) { return c.isHaveNewChat(); }) ||
               askFeature<trials::ShiXinTaiManager>(false, [](auto& r) { return r.getTeamChatRedState(); });
    });
    // A second mark on the chat button for the revenge dungeon, with its own condition and a shift
    // of 5 to the left, drawn independently of the ordinary red point above.
    if (auto* revenge = Game::current().find<trials::ShiXinTaiManager>())
        trials::ShiXinTaiManager::setIslandRedPoint(widget("btn_chat"), revenge->needShowChatRed(), {-5, 0});
}

// Puts the bag's time-limited item into the panel, or hides the panel without one. It and
// refreshTimeLimit call each other: an item that has run out brings the next one in with noRecheck
// set, and the flag stops the second refresh from coming back here again.
void MenuLayer::showTimeLimitItem(bool noRecheck) {
    auto* panel = find<QKWidget>("Panel_daoqi");
    auto* bag = Game::current().find<model::BagManager>();
    const auto item = bag ? bag->getTimeLimitItem() : nullptr;
    if (!item) {
        // The id goes together with the panel, so the clock's tick has nothing left to count.
        timeLimitItem_.reset();
        return panel->setVisible(false);
    }
    panel->setVisible(true);
    // The id is kept and not the item: each tick looks it up again, and an item used up or sold
    // meanwhile shows itself as missing.
    timeLimitItem_ = item->GetId();
    auto* icon = find<QKButton>("Panel_daoqi.btn_icon");
    icon->setTextureNormal(data::GetColorIconByQuality_82(item->getQuality()));
    // The icon opens the bag as its button does, and the warning counts as seen for today.
    onClick(*icon, [this] {
        // Goes through the button's own handler, so the bag's red-point key is cleared as with a
        // tap on the bag.
        onBtnClick("bagBtn");
        if (auto* goods = Game::current().find<model::BagManager>()) goods->timeLimitState3();
    });
    auto* picture = find<QKImage>("Panel_daoqi.btn_icon.img_skill_icon");
    picture->setTexture(item->GetPath());
    kit::addPieceImg(*picture, kit::MarkedGoods{item->type, item->GetId()});
    // Fills in the time at once rather than leaving the old text until the next tick.
    refreshTimeLimit(noRecheck);
}

// Counts the panel's item down. The clock passes false, so an item that ends is replaced at once;
// showTimeLimitItem may pass true, which writes the zeros and stops.
void MenuLayer::refreshTimeLimit(bool noRecheck) {
    if (!find<QKWidget>("Panel_daoqi")->isVisible() || !timeLimitItem_) return;
    auto* text = find<QKLabel>("Panel_daoqi.txt_time");
    auto& bag = the<model::BagManager>();
    const auto item = bag.getItemById(*timeLimitItem_);
    // An item no longer in the bag has 0 seconds left and takes the same way as one that ran out.
    const double left = item ? item->limitTimestamp - player::now() : 0;
    if (!item || left <= 0) {
        text->setText("00:00:00");
        // Breaks the circle with showTimeLimitItem: if the replacement has run out too, the panel
        // keeps its zeros for now, and the next tick, which passes false, looks again.
        if (noRecheck) return;
        showTimeLimitItem(true);
        // The item left the bag some other way, so there is no expiry to mark; the panel has
        // already been updated.
        if (!item) return;
        // The item ran out: the bag's point is worked out again, as the expiry mark while others are left.
        const bool on = bag.checkBagRedPoint() && bag.isBagRedPoint();
        redPoints().setRedPointStateByKey("bagBtnRedPoint", on);
        setRedPoint(*widget("bagBtn"), on, "bagBtnRedPoint");
        return markBagExpiry();
    }
    text->setText(data::clockText(left));
}

void MenuLayer::refreshTaskInfo() {
    auto* tasks = Game::current().find<tasks::TaskManager>();
    const data::TaskRow* task = tasks ? tasks->GetFirstDailyTask() : nullptr;
    auto* line = find<QKWidget>("taskPanel.textImg");
    line->setVisible(task != nullptr);
    if (!task) return;
    // Taken by value, so the button's handler can keep it without holding on to the task's row.
    const tasks::TaskJump jump = tasks::TaskManager::jumpOf(*task);
    auto* go = find<QKWidget>("taskPanel.textImg.goBtn");
    // With false the call only answers whether the task has somewhere to go; the handler below
    // passes true to go there. A task without a destination shows no button.
    go->setVisible(tasks->CanGoToLayer(jump, false));
    onClick(*go, [jump] { the<tasks::TaskManager>().CanGoToLayer(jump, true); });
    // A long task shrinks, then is cut, so that it ends before 前往 rather than run under it.
    auto* name = find<QKLabel>("taskPanel.textImg.nameLabel");
    // The button's visibility has to be settled before this, for it decides the limit: the
    // button's left edge, or the line's full width without it.
    const float end = go->isVisible() ? go->getBoundingBox().minX() : line->getContentSize().width;
    // The width is what lies between the label's start and the limit, less the gap: with the limit
    // at 300 and the label at 20 it is 300 - 8 - 20 = 272. Text too wide for that at size 18
    // shrinks towards 14 before it is cut.
    kit::fitText(
        *name, task->desc,
        {.width = end - kTaskTextGap - name->getPositionX(), .size = kTaskTextSize, .smallest = kTaskTextSmallest});
}

void MenuLayer::refreshTimeCjfl() {
    // Called each second, so a hidden button costs no search through the activities.
    if (!widget("btn_cjfl")->isVisible()) return;
    auto* events = Game::current().find<events::OperationActivitiesManager>();
    const auto rebate =
        events ? events->ActivityWithType(events::OperationActivitiesManager::Type_ChaoJiFanLi) : std::nullopt;
    if (!rebate) return;
    const auto now = static_cast<std::int64_t>(player::now());
    // An activity without an end time counts as ending now and shows the text for 0 seconds left.
    if (auto* label = dynamic_cast<QKLabel*>(widget("cjfltxt_time")))
        label->setText(kit::countdownText(rebate->endTime.value_or(now) - now));
}

// Turns one tick of the online-time countdown into the button's look: the remaining time while it
// runs, the glow once a prize waits.
void MenuLayer::onOnlineRewardTick(const events::OnlineRewardTick& tick) {
    auto* countdown = dynamic_cast<QKLabel*>(widget("txt_onlinetime"));
    if (!countdown) return;
    countdown->setText(tick.desc);
    // Shown first, because stopOnlineEffect below may hide the button again when all the rewards
    // are taken. The other way round, a finished button would come back on each tick.
    widget("btn_zaixian")->setVisible(true);
    // Both are needed: a count of 0 without a prize is not a reward to collect, and a prize with
    // time left is not due yet.
    const bool ready = tick.bPrize && tick.timeCount == 0;
    countdown->setVisible(!ready);
    if (ready)
        playOnlineEffect();
    else
        stopOnlineEffect();
}

void MenuLayer::playOnlineEffect() {
    QKWidget* button = widget("btn_zaixian");
    // The ticks keep coming while the reward waits. The glow's name on the button tells that it is
    // already playing, so a second one is not laid over it.
    if (button->getChildByName(kOnlineGlow)) return;
    constexpr Vec2 kGlowAt{0, -70};
    // Behind the button's picture, so that it rings the button and leaves its caption legible.
    kit::EffectPlayer::play(*button, "effect/onlinereward.xml",
                            {.at = kGlowAt, .behindPicture = true, .name = std::string(kOnlineGlow)});
}

void MenuLayer::stopOnlineEffect() {
    QKWidget* button = widget("btn_zaixian");
    // Stopped by the same name under which playOnlineEffect started it.
    kit::EffectPlayer::stop(*button, kOnlineGlow);
    if (askFeature<events::OperationActivitiesManager>(true, [](auto& e) { return e.AllOnlineRewardIsReceived(); }))
        button->setVisible(false);
}

void MenuLayer::img_qipaoClickHandle() {
    auto* bubble = find<QKWidget>("img_qipao");
    // Cuts the bubble's 20 s stay and what follows it; the short fade and Hide start at once
    // instead. The permission to show it was used up earlier, so it stays away until the next
    // period of play.
    bubble->stopAllActions();
    using engine::FiniteActionPtr;
    bubble->runAction(engine::Sequence::create(FiniteActionPtr(std::make_shared<engine::FadeOut>(kBubbleFade)),
                                               FiniteActionPtr(std::make_shared<engine::Hide>())));
}

// Written anew each second by the clock, so stamina that comes back with time shows without a
// signal of its own.
void MenuLayer::refreshStamina() { find<QKLabel>("txt_number_1")->setText(player::staminaText()); }

// Works out the play-time state and acts when it changes: 1 below three hours, 2 from three, 3
// from five. The change gives the button its picture, and states 2 and 3 also raise a notice.
void MenuLayer::refreshAnti() {
    auto* fcm = widget("btn_fcm");
    const auto mark = [&](int state) {
        // A hidden button is left unpainted, which is why the handlers that show it set antiState_
        // back to 0.
        if (fcm->isVisible())
            find<QKImage>("img_fcm")->setTexture("ui_new/home/img_sy" + std::to_string(state) + ".png");
    };
    const auto code = player::antiCode();
    // With the switch closed, or without a positive code, the player is not limited: the state
    // stands at 1 and no notice comes, however long the play has lasted.
    if (!player::switchOn(data::ServerSwitchType::FangCM) || !code || *code <= 0) {
        antiState_ = 1;
        return mark(1);
    }
    const auto* scene = currentScene();
    if (!scene || scene->className() != "HomeScene") return;  // counted again on the first tick back in the town
    // In seconds: 10799 gives state 1, 10800 gives 2 and 18000 gives 3. The longer limit has to be
    // tested first, since a time past it is past the shorter one too.
    const double t = player::playSeconds();
    const int state = t >= kPlayLimitLong ? 3 : t >= kPlayLimitShort ? 2 : 1;
    // What keeps the notice from coming back each second: it appears once on entering a state, and
    // again only after antiState_ has been changed elsewhere.
    if (state == antiState_) return;
    antiState_ = state;
    mark(state);
    if (state == 1) return;
    SureOptions options;
    options.uiconfig = "common/OperateSure1";
    options.title = data::text("common_tips");
    // State 1 has already left, so this choice is between the three-hour text for 2 and the
    // five-hour text for 3.
    options.msg = data::text(state == 2 ? "Anti_Tip_time3" : "Anti_Tip_time5");
    // The two handlers answer the dialog's two outcomes: the first does nothing further, the
    // second closes the dialog through the alerts.
    the<connection::CommonManager>().showOperateSureLayer(
        [](const std::any&) {}, [](const std::any&) { the<AlertManager>().close(); }, std::move(options));
}

// Folds or unfolds the next-unlock tip. Unfolding widens the picture while the button slides in
// from the right, shows the texts at the end of the slide and folds by itself six seconds after
// the start; folding plays the picture and button back without the texts.
void MenuLayer::setNextOpenShow(bool unfold) {
    QKWidget* panel = findOptional<QKWidget>("panel_opennew");
    // Without the panel in the layout, or with it hidden, there is no tip to move and posRight_
    // keeps its value.
    if (!panel || !panel->isVisible()) return;
    auto* image = find<QKWidget>("img_opennew");
    auto* button = find<QKWidget>("btn_opennew");
    auto* title = find<QKWidget>("txt_newopen");
    auto* level = find<QKWidget>("txt_openlevel");
    // A tap may come in the middle of a slide, so the running actions end first. Stopping the
    // title's also cancels a pending self-folding, which would otherwise close a tip that has just
    // been opened again.
    image->stopAllActions();
    button->stopAllActions();
    title->stopAllActions();
    // The texts are off in both directions; unfolding brings them back once the button has
    // arrived.
    title->setVisible(false);
    level->setVisible(false);
    // The button's remembered home and not its present position, so a slide broken off halfway
    // does not shift the places the next one starts from and ends at.
    const Vec2 x0 = opennewPos_;
    if (unfold) {
        image->setScaleX(0.1f);
        image->runAction(std::make_shared<engine::ScaleTo>(kTipSeconds, 1.0f, 1.0f));
        // Starts 130 to the right of home and takes half a second to get there, in step with the
        // picture's growth from a tenth of its width.
        button->setPosition(x0.x + kTipSlide, x0.y);
        button->runAction(
            engine::Sequence::create(engine::FiniteActionPtr(std::make_shared<engine::MoveTo>(kTipSeconds, x0)),
                                     engine::FiniteActionPtr(std::make_shared<engine::CallFunc>([title, level] {
                                         title->setVisible(true);
                                         level->setVisible(true);
                                     }))));
        // Runs on the title as a clock. Its 6 s count from the start of the slide, so the texts
        // can be read for about 5.5 s.
        title->runAction(
            engine::Sequence::create(engine::FiniteActionPtr(std::make_shared<engine::DelayTime>(kTipFoldDelay)),
                                     engine::FiniteActionPtr(std::make_shared<engine::CallFunc>([this] {
                                         // Folds only a tip that is still unfolded; posRight_ is
                                         // true while it is folded.
                                         if (!posRight_) setNextOpenShow(false);
                                     }))));
    } else {
        image->setScaleX(1);
        image->runAction(std::make_shared<engine::ScaleTo>(kTipSeconds, 0.1f, 1.0f));
        button->setPosition(x0);
        button->runAction(std::make_shared<engine::MoveTo>(kTipSeconds, Vec2{x0.x + kTipSlide, x0.y}));
    }
    // The new state, which the delayed fold reads when its time comes. It is set at once and does
    // not wait for the slide to end.
    posRight_ = !unfold;
}

}  // namespace nf::town
