// What the town recomputes: which buttons show and which carry a red point, the player's plate and counters, and
// the top-up buttons. Features that are not built answer closed: their buttons stay hidden and unmarked.
#include <algorithm>
#include <cmath>

#include "framework/core/Log.h"
#include "game/common/DialogHost.h"
#include "game/common/FeatureCalls.h"
#include "game/common/RedPoint.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/connection/CommonManager.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/MenuBtnOpenTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TownTables.h"
#include "game/features/arena/StarHeroManager.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/codex/IllustrationManager.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/features/events/AnniversaryManager.h"
#include "game/features/events/GoldenCardManager.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/floor_breaking/LongMenPoManager.h"
#include "game/features/fortune_wheel/TianJiLunManager.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/gathering/JiangHuJuHuiManager.h"
#include "game/features/gold_egg/GoldEggManager.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/hero_duel/HeroMeetingManager.h"
#include "game/features/mall/MallManager.h"
#include "game/features/mines/MiningManager.h"
#include "game/features/new_year_beast/DaNianShouManager.h"
#include "game/features/new_year_beast/NianShouManager.h"
#include "game/features/pets/EudemonManager.h"
#include "game/features/profile/HeadPicFrameManager.h"
#include "game/features/recruit/GetCardManager.h"
#include "game/features/recruit/QiYuanManager.h"
#include "game/features/returning/PlayBackManager.h"
#include "game/features/tasks/SevenDayPowerManager.h"
#include "game/features/tasks/SevenDaysManager.h"
#include "game/features/tasks/TaskManager.h"
#include "game/features/top_up/MonthCardManager.h"
#include "game/features/top_up/PayManager.h"
#include "game/features/top_up/RechargeTicketManager.h"
#include "game/features/town/MenuLayer.h"
#include "game/features/town/TownPlayer.h"
#include "game/features/travel/AdventureManager.h"
#include "game/features/treasure_hunt/TreasureManager.h"
#include "game/features/wooden_man/WoodActivityManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::town {

namespace {

using S = data::ServerSwitchType;

// A mini-game's activity runs, and the game has the mini-game's manager.
template <class M>
bool eventOpen(int type) {
    auto* activities = Game::current().find<events::OperationActivitiesManager>();
    return Game::current().find<M>() && activities && activities->ActivityTypeIsOpen(type);
}

int functionOpenLevel(int functionId, int fallback = 0) {
    return data::FunctionOpenConfigure().getOpenLevel(functionId).value_or(fallback);
}

bool sevenDaysOpen() {
    const auto* goals = Game::current().find<tasks::SevenDaysManager>();
    return goals && goals->sevenDaysOpenSatus() != 0;
}
bool giftDaysOpen() {
    const auto* goals = Game::current().find<tasks::SevenDaysManager>();
    return goals && goals->isOpenStatue();
}
bool encountersOpen() {
    return askFeature<encounters::QiyuManager>(false, [](auto& qiyu) { return qiyu.QiyuFuctionIsOpen(); });
}
bool refreshStarHeroOpen() {
    return askFeature<arena::StarHeroManager>(false, [](auto& stars) { return stars.IsOpen(); });
}
bool powerGoalsOpen() {
    const auto* power = Game::current().find<tasks::SevenDayPowerManager>();
    return power && power->sevenDaysOpenSatus() != 0;
}

constexpr Vec2 kHeadPointOffset{15, -5};
constexpr std::string_view kNewOpenIcon = "ui_new/home/imgnew_xin.png";
constexpr int kTravelFunction = 2203, kExamFunction = 2207, kFloorFunction = 2208, kDailyFunction = 1001;

}  // namespace

void MenuLayer::redPoint(std::string_view key, QKWidget& target, const std::function<bool()>& condition, Vec2 offset,
                         bool store) {
    RedPointCache& cache = redPoints();
    if (store && !cache.checkRedPointByKey(key, player::now())) return;
    const bool on = condition();
    if (store) cache.setRedPointStateByKey(key, on);
    setRedPoint(target, on, key, offset);
}

void MenuLayer::refreshUI() {
    if (!isShow) return;
    showTimeLimitItem();
    widget("btn_yueka")->setVisible(askFeature<encounters::QiyuManager>(false, [](auto& qiyu) {
        return qiyu.MonthCardIsOpen();
    }));
    // The encounters button waits for its level as well as for its switch.
    widget("qiyuBtn")->setVisible(encountersOpen() && isOpen(*widget("qiyuBtn")));
    widget("btn_huodong")->setVisible(askFeature<encounters::QiyuManager>(false, [](auto& qiyu) {
        return qiyu.ActivityFuctionIsOpen();
    }));
    refreshRightMiddleBtnList();
    widget("btn_zaixian")->setVisible(askFeature<events::OperationActivitiesManager>(false, [](auto& e) {
        return e.ActivityOnlineIsOpen() && !e.AllOnlineRewardIsReceived();
    }));
    widget("btn_fcm")->setVisible(player::switchOn(S::FangCM) && player::realNameReward() != 1);
    redPoint("btn_fcm", *widget("btn_fcm"), [] {
        const auto code = player::antiCode();
        return code == 2 || (code == 0 && player::realNameReward() == 0);
    });
    widget("btnTimeLimitMall")->setVisible(false);

    redPoint("IsSignToday", *widget("btn_qiandao"),
             [] { return askFeature<encounters::QiyuManager>(false, [](auto& qiyu) { return qiyu.IsSignToday(); }); },
             {-10, -10});
    redPoint("isCodeCanGetReward", *widget("qiyuBtn"), [] {
        return askFeature<encounters::QiyuManager>(false, [](auto& qiyu) { return qiyu.isHaveRedPoint(); });
    });
    redPoint("pvpBtn", *widget("pvpBtn"),
             [] { return askFeature<mines::MiningManager>(false, [](auto& mining) { return mining.redPoint(); }); });
    redPoint("isHaveUnReadMail", *widget("infoBtn"),
             [] { return askFeature<chat::NotifyManager>(false, [](auto& mail) { return mail.isHaveUnReadMail(); }); });
    redPoint("btn_friends", *widget("btn_friends"), [] {
        return askFeature<friends::FriendManager>(false, [](auto& friends) { return friends.isShowRedPoint(); });
    });
    redPoint("btn_faction", *widget("btn_faction"), [] {
        return askFeature<guild::FactionManager>(false, [](auto& guild) { return guild.canViewRedPointInMainLayer(); });
    });
    redPoint("playerBackBtn", *widget("playerBackBtn"), [] {
        return askFeature<returning::PlayBackManager>(false, [](auto& back) { return back.checkRedPoint(); });
    });
    // The events centre's buttons: a claimable reward in the ordinary group, or in the featured one.
    const auto claimable = [](int group) {
        return [group] {
            return askFeature<events::OperationActivitiesManager>(
                false, [group](auto& e) { return e.isHaveRewardCanGet(group); });
        };
    };
    redPoint("OperationActivitiesManager", *widget("btn_huodong"), claimable(0));
    redPoint("OperationActivitiesManager_outside", *widget("btn_import_huodong"), claimable(1));
    redPoint("isCodeCanGetReward1", *widget("sevenday"), [] {
        auto* goals = Game::current().find<tasks::SevenDaysManager>();
        return goals && goals->checkRedPoint();
    });
    redPoint("btn_eudemon", *widget("btn_employ"),
             [] { return askFeature<pets::EudemonManager>(false, [](auto& pets) { return pets.isShowRedPoint(); }); });
    // The mall button: marked from each login until the player first opens the mall.
    redPoint("isHaveNewGif", *widget("mallBtn"), [] {
        return askFeature<mall::MallManager>(false, [](auto& mall) { return mall.isShowMallRedPointState(); });
    });
    // The recruit button: a free draw, or a free prayer.
    redPoint("isHaveGetCardFree", *widget("zhaomuBtn"), [] {
        return askFeature<recruit::GetCardManager>(false, [](auto& cards) { return cards.isHaveGetCardFree(); });
    });
    redPoint("isHaveQiYuanFree", *widget("zhaomuBtn"), [] {
        return askFeature<recruit::QiYuanManager>(false, [](auto& prayer) { return prayer.isHaveQiYuanFree(); });
    });
    chatRedPoint();
    refreshTicketPoint();
    redPoint("IsMonthCardCanGet", *widget("btn_yueka"),
             [] {
                 auto* cards = Game::current().find<top_up::MonthCardManager>();
                 return cards && cards->IsMonthCardCanGet();
             },
             {-10, 0});
    redPoint("taskBtnRedPoint", *widget("taskBtn"), [] {
        auto* tasks = Game::current().find<tasks::TaskManager>();
        return tasks && tasks->isHaveCanGetReward();
    });
    redPoint("illustrationZhuanji", *widget("btn_tujian"), [] {
        auto* codex = Game::current().find<codex::IllustrationManager>();
        return codex && codex->checkRedPoint();
    });
    redPoint("equipBtnRedPoint", *widget("equipBtn"), [] {
        auto* smithy = Game::current().find<model::EquipmentManager>();
        return smithy && smithy->checkPVEStrategyEquip();
    });
    redPoint("bagBtnRedPoint", *widget("bagBtn"), [] {
        auto* bag = Game::current().find<model::BagManager>();
        return bag && bag->isBagRedPoint() && bag->checkBagRedPoint();
    });
    redPoint("isHaveBook", *widget("roleBtn"),
             [] { return askFeature<model::CardRoleManager>(false, [](auto& h) { return h.isHaveBook(); }); });
    markBagExpiry();
    if (player::level() >= functionOpenLevel(kDailyFunction))
        redPoint("dailyTaskBtnRedPoint", *widget("openBtn"), [] {
            auto* tasks = Game::current().find<tasks::TaskManager>();
            return tasks && tasks->isCanGetRewardForType(tasks::TaskManager::kDailyCategory);
        });

    refreshBtnVisible();
    widget("sevenday")->setVisible(sevenDaysOpen());
    widget("playerBackBtn")->setVisible(askFeature<returning::PlayBackManager>(false, [](auto& back) {
        return back.playerBackOpenSatus();
    }));

    miniGamePoints();
    widget("btn_mingrentang")->setVisible(refreshStarHeroOpen());
    redPoint("btn_starhero", *widget("btn_mingrentang"), [] {
        return askFeature<arena::StarHeroManager>(false, [](auto& stars) { return stars.checkRedPoint(); });
    });
    // The Wulin hall's mark: a hero duel that waits for the player.
    redPoint("peakHaveTimes", *widget("btn_wulin"), [] {
        return askFeature<hero_duel::HeroMeetingManager>(false, [](auto& duel) { return duel.getRedPointState(); });
    });
    refreshEventButtons();
    widget("btn_kaojiao")
        ->setVisible(player::level() >= functionOpenLevel(kExamFunction) && player::switchOn(S::KaoJiao));
    redPoint("sevenDayPower", *widget("btn_sevenDayPower"), [] {
        auto* power = Game::current().find<tasks::SevenDayPowerManager>();
        return power && power->getRedPoint();
    });
    redPoint("btn_kfdl", *widget("btn_kfdl"), [] {
        auto* goals = Game::current().find<tasks::SevenDaysManager>();
        return goals && goals->isKaiFuDaLiRedPoint();
    });
    redPoint("btn_zhouNianQing", *widget("btn_zhouNianQing"), [] {
        return askFeature<events::AnniversaryManager>(false, [](auto& days) { return days.isHaveRewardCanGet(); });
    });

    refreshBtnList();
    refreshBuffEffectShow();
    showTipBox();
    // The campaign button keeps the tutorial's hand while the campaign's guide stages are not all passed.
    if (auto* guides = Game::current().find<guide::PlayerGuideManager>()) {
        const auto* missions = Game::current().find<campaign::MissionManager>();
        const bool show = missions && !missions->checkIsPassGuideMission() && guides->shouldLongTimeGuideShow(1);
        guides->addLongTimeGuide(*this, widget("pveBtn"), 1, show);
    }
}

void MenuLayer::markBagExpiry() {
    // A time-limited item in the bag marks it with the expiry mark, whatever its ordinary point says.
    constexpr int kOrdinaryMark = 1, kExpiryMark = 2;
    auto* bag = Game::current().find<model::BagManager>();
    const bool expiring = bag && bag->isHaveTimeLimitItem();
    if (expiring) setRedPoint(*widget("bagBtn"), true, "bagBtnRedPoint");
    setRedPointMode(*widget("bagBtn"), expiring ? kExpiryMark : kOrdinaryMark);
}

void MenuLayer::delayedLoad_1() {
    const int level = player::level();
    // The featured and the exchange groups of the events centre, each while it shows an activity.
    auto* activities = Game::current().find<events::OperationActivitiesManager>();
    widget("btn_import_huodong")->setVisible(activities && !activities->getOpenAndShowActivityList(1).empty());
    widget("btn_limitExchange")->setVisible(activities && !activities->getOpenAndShowActivityList(3).empty());
    refreshMiniGameButtons();
    widget("btnTimeLimitMall")->setVisible(false);
    widget("WeixinBtn")->setVisible(false);
    widget("btn_gonglue")->setVisible(player::switchOn(S::GongLv));
    // The examination's level applies as well as its switch.
    widget("btn_kaojiao")->setVisible(player::switchOn(S::KaoJiao) && level >= functionOpenLevel(kExamFunction));
    widget("btn_sevenDayPower")->setVisible(player::switchOn(S::SevenDayPower) && powerGoalsOpen());
    widget("btn_kfdl")->setVisible(player::switchOn(S::KaiFuDaLi) && giftDaysOpen());
    widget("btn_mingrentang")->setVisible(refreshStarHeroOpen());
    refreshBtnList();
}

void MenuLayer::refreshBtnVisible() {
    const int level = player::level();
    buttonsLevel_ = level;
    for (const data::MenuBtnOpenRow* menu : data::MenuBtnOpenData().filter([](const auto&) { return true; })) {
        const data::MenuBtnOpenRow& row = *menu;
        QKWidget* target = widget(row.btnName);
        if (!target) {
            logWarning("a menu row names no widget of the town: " + row.btnName);
            continue;
        }
        // A row that names a guide waits until that guide is done.
        const bool open = level >= row.level && (row.guide == 0 || dialogHost().isFunctionOpen(row.guide));
        const bool shown = open || isOpen(*target);
        setOpen(*target, shown);
        target->setVisible(shown);
    }
    if (!encountersOpen()) widget("qiyuBtn")->setVisible(false);
    if (!sevenDaysOpen()) widget("sevenday")->setVisible(false);
    refreshLevelledBtns(level);
    refreshLeftDownBtnList();
    refreshRightMiddleBtnList();
}

void MenuLayer::refreshLevelledBtns(int level) {
    // The daily tasks' button stands from the start and is grey until its function opens; its tap names the level.
    widget("openBtn")->setGrayEnabled(level < functionOpenLevel(kDailyFunction));
    // Travel opens at its function's level; until then the arena button stands in its place.
    QKWidget* travel = widget("btn_youli");
    QKWidget* arena = widget("pvpBtn");
    const bool travelOpen = level >= functionOpenLevel(kTravelFunction);
    travel->setVisible(travelOpen);
    arena->setPosition(travelOpen ? arenaPos_ : travel->getPosition());
    if (travelOpen)
        redPoint("btn_youli", *travel, [] {
            return askFeature<travel::AdventureManager>(false, [](auto& trips) { return trips.isYouLiRedPoint(); });
        });
}

void MenuLayer::refreshBtnVisibleWithLevel() {
    // A sweep or a claim may raise several levels at once: the buttons of every level passed show, not only the
    // last one's.
    const int level = player::level();
    for (int passed = buttonsLevel_.value_or(level - 1) + 1; passed <= level; ++passed)
        for (const data::MenuBtnOpenRow* row : data::MenuBtnOpenData().getOpenBtnByLevel(passed)) {
            QKWidget* target = widget(row->btnName);
            if (!target) {
                logWarning("a menu row names no widget of the town: " + row->btnName);
                continue;
            }
            setOpen(*target, true);
            target->setVisible(true);
        }
    buttonsLevel_ = std::max(level, buttonsLevel_.value_or(level));
    // Travel's button follows its function's level, not a menu row: a level reached in the town opens it too.
    refreshLevelledBtns(level);
    refreshLeftDownBtnList();
    refreshRightMiddleBtnList();
}

void MenuLayer::refreshBaseUI(bool keepHeroes) {
    find<QKLabel>("txt_number_1")->setText(player::staminaText());
    find<QKLabel>("txt_number_2")->setText(player::resourceText(data::EnumDropType::COIN));
    find<QKLabel>("txt_number_3")->setText(player::resourceText(data::EnumDropType::SYCEE));
    setInfo();
    if (!keepHeroes || isLoadRoleList_) InitRoleList();
    isLoadRoleList_ = false;
}

void MenuLayer::setInfo() {
    find<QKLabel>("txt_name")->setText(player::name());
    find<QKLabel>("txt_level")->setText("Lv " + std::to_string(player::level()));
    const int vip = player::vipLevel();
    auto* vipText = find<QKLabel>("txt_vip");
    vipText->setVisible(vip <= kVipTextMax);
    vipText->setText("VIP " + std::to_string(vip));
    auto* vipImage = find<QKWidget>("img_vip");
    vipImage->setVisible(vip > kVipTextMax);
    if (vip > kVipTextMax) addVipEffect(*vipImage);
    // A new line-up power re-sorts the hero list, once, as it changes.
    if (const double power = player::power(); power != totalPower_) {
        totalPower_ = power;
        if (auto* heroes = Game::current().find<model::CardRoleManager>()) heroes->reSortStrategy();
    }
    // Until the login has counted every hero's totals the line-up weighs only the heroes' bare figures: the header
    // tells no power rather than a wrong one.
    const auto* common = Game::current().find<connection::CommonManager>();
    const bool counted = !common || common->checkLoginCompleteState();
    find<QKLabel>("txt_zhanlizhi")
        ->setText(counted ? data::text("town_power") + " " + formatNumber(std::floor(totalPower_)) : std::string());
    auto* me = Game::current().find<model::MainPlayer>();
    if (const std::string icon = me ? me->getIconPath() : std::string(); !icon.empty())
        find<QKImage>("headImg")->setTexture(icon);
    // The head is marked for a new frame, or for a big spender's free declarations while this login's first-login
    // prompt waits.
    const auto* frames = Game::current().find<profile::HeadPicFrameManager>();
    const bool mark = (frames && frames->haveFirstGetFrame()) ||
                      (common && common->isTuhao() && common->getTuhaoFreeTimes() > 0 && me && me->getFirstLogin());
    setRedPoint(*widget("btn_touxiang"), mark, "isFirstGet", kHeadPointOffset);
}

void MenuLayer::addVipEffect(QKWidget& image) {
    if (!vipEffect_.empty()) kit::EffectPlayer::stop(image, vipEffect_);
    vipEffect_.clear();
    const int vip = player::vipLevel();
    if (vip < kVipEffectFirst || vip > kVipEffectLast) return;
    vipEffect_ = "vip_" + std::to_string(vip);
    const Size size = image.getSize();
    kit::EffectPlayer::play(image, vipEffect_,
                            {.at = {size.width / 2, size.height / 2}, .z = kVipEffectZ, .scale = kVipEffectScale});
}

void MenuLayer::refreshTicketPoint() {
    // A ticket usable today marks the top-up button.
    setRedPoint(*widget("btn_pay"),
                askFeature<top_up::RechargeTicketManager>(false, [](auto& tickets) { return tickets.haveTodayUse(); }),
                "rechargeTicket");
}

void MenuLayer::refreshEventButtons() {
    using Events = events::OperationActivitiesManager;
    auto* events = Game::current().find<Events>();
    widget("rechargeCard")->setVisible(events && events->ActivityTypeIsOpen(Events::Type_Recharge_Cord));
    // The super rebate: while it runs and its gift is not claimed; marked while the gift waits.
    constexpr int kRebateClaimable = 1, kRebateClaimed = 2;
    const auto rebate = events ? events->ChaojiFanLiLq() : std::nullopt;
    widget("btn_cjfl")
        ->setVisible(events && events->ActivityTypeIsOpen(Events::Type_ChaoJiFanLi) && rebate != kRebateClaimed);
    setRedPoint(*widget("btn_cjfl"), rebate == kRebateClaimable, "btn_cjfl");
    refreshTimeCjfl();
    // The gold card: during its sales window or while a bought card runs; marked while today's reward waits.
    auto* cards = Game::current().find<events::GoldenCardManager>();
    widget("btn_goldenCard")->setVisible(cards && cards->isShowGoldenCard());
    redPoint("goldenCard", *widget("btn_goldenCard"), [cards] { return cards && cards->isRedPoint(); });
    refreshMiniGameButtons();
    refreshBtnList();
}

void MenuLayer::refreshMiniGameButtons() {
    using Events = events::OperationActivitiesManager;
    widget("btn_goldEgg")->setVisible(eventOpen<gold_egg::GoldEggManager>(Events::Type_Hit_Egg));
    widget("btn_xunbao")->setVisible(eventOpen<treasure_hunt::TreasureManager>(Events::Type_Active_XunBao));
    widget("btn_murenzhuang")->setVisible(eventOpen<wooden_man::WoodActivityManager>(Events::Type_Xia_Ke_Xing));
    widget("btn_tianjilun")->setVisible(eventOpen<fortune_wheel::TianJiLunManager>(Events::Type_Tian_Ji_Lun));
    widget("btn_jhjh")->setVisible(eventOpen<gathering::JiangHuJuHuiManager>(Events::Type_JiangHuJuHui));
    // The prayer wheel has a town button that never shows: it is opened by its manager alone.
    widget("btn_langHuan")->setVisible(false);
    widget("btn_longmenpo")
        ->setVisible(eventOpen<floor_breaking::LongMenPoManager>(Events::Type_LongMenPo) &&
                     player::level() >= functionOpenLevel(kFloorFunction));
}

void MenuLayer::miniGamePoints() {
    redPoint("btn_goldEgg", *widget("btn_goldEgg"),
             [] { return askFeature<gold_egg::GoldEggManager>(false, [](auto& eggs) { return eggs.isRedPoint(); }); });
    redPoint("btn_xunbao", *widget("btn_xunbao"), [] {
        return askFeature<treasure_hunt::TreasureManager>(false, [](auto& hunt) { return hunt.isRedPoint(); });
    });
    redPoint("btn_longmenpo", *widget("btn_longmenpo"), [] {
        return askFeature<floor_breaking::LongMenPoManager>(false,
                                                            [](auto& floors) { return floors.haveFreeChance(); });
    });
    redPoint("btn_tianjilun", *widget("btn_tianjilun"), [] {
        return askFeature<fortune_wheel::TianJiLunManager>(false, [](auto& wheel) { return wheel.checkRedPoint(); });
    });
    redPoint("btn_murenzhuang", *widget("btn_murenzhuang"), [] {
        return askFeature<wooden_man::WoodActivityManager>(false, [](auto& wood) { return wood.isRedPoint(); });
    });
    beastPoints();
}

void MenuLayer::beastPoints() {
    redPoint("btn_gns", *widget("btn_gns"), [] {
        return askFeature<new_year_beast::NianShouManager>(false, [](auto& beast) { return beast.getBeastRedPoint(); });
    });
    redPoint("btn_dns", *widget("btn_dns"), [] {
        return askFeature<new_year_beast::DaNianShouManager>(false,
                                                             [](auto& beast) { return beast.getBeastRedPoint(); });
    });
}

void MenuLayer::refreshUIPayBtn() {
    const auto* pay = Game::current().find<top_up::PayManager>();
    widget("btn_firstpay")->setVisible(pay && (pay->IsUserFirstPay() || pay->getFirstChargeState()));
    widget("btn_vip")->setVisible(pay && pay->isVipGuest());
    setRedPoint(*widget("btn_firstpay"), pay && (pay->isOpenFirstPay() || pay->getFirstChargeState()),
                "getFirstChargeState");
    refreshTicketPoint();
    refreshBtnList();
}

void MenuLayer::showTipBox() {
    // Once hidden (the last announced function reached), the tip stays away for this screen.
    QKWidget* panel = find<QKWidget>("panel_opennew");
    if (!panel->isVisible()) return;
    const int level = player::level();
    const data::OpenRow* next = nullptr;
    for (const data::OpenRow& row : data::OpenData())
        if (row.level > level && row.show == 1) {
            next = &row;
            break;
        }
    if (!next) return panel->setVisible(false);
    const std::string& names = next->openfunction;
    find<QKLabel>("txt_newopen")->setText(names.substr(0, names.find('|')));
    find<QKLabel>("txt_openlevel")
        ->setText(data::stringUtils::format(data::text("menuLayer_txt_level_open"), next->level).value_or(""));
    auto* icon = find<QKButton>("btn_opennew");
    // A picture that a shown button of the town already wears would stand there twice (the daily tasks' button is
    // in the town before its level; the line-up's places wear the heroes' button): the tip wears the sparkle then.
    std::string picture = next->path.empty() ? std::string(kNewOpenIcon) : "ui_new/home/" + next->path;
    bool worn = false;
    eachShownButton([&](const QKButton& button) { worn = worn || button.getTextureNormal() == picture; }, {icon});
    icon->setTextureNormal(worn ? std::string(kNewOpenIcon) : picture);
    // A function's own picture stands grey in the tip: in its colours it read as the function's button, open levels
    // before the level-up popup names it new (the shop's from 6, where it opens at 8).
    icon->setGrayEnabled(icon->getTextureNormal() != kNewOpenIcon);
    icon->setVisible(true);
    // The tip unfolds once per level in a run, then only redraws.
    if (auto* me = Game::current().find<model::MainPlayer>(); me && me->levelOpenHistory().insert(level).second) {
        setNextTxtShow(false);
        setNextOpenShow(true);
    }
}

void MenuLayer::setNextTxtShow(bool visible) {
    find<QKWidget>("txt_newopen")->setVisible(visible);
    find<QKWidget>("txt_openlevel")->setVisible(visible);
}

}  // namespace nf::town
