/*
 * Copies the convoy's record from QiyuManager into fields (initData) and draws from those fields
 * (draw), so a changed record shows only after initData and then draw have run. Taps send requests
 * and leave the fields alone; the screen changes when one of the three manager events arrives.
 * While a journey runs, draw starts a one-second timer, and tick turns the state to Arrived when
 * the time is up, without waiting for an event. countdown_ holds the time left and timer_ the
 * repeating timer, and each is reset on its own.
 */
#include "game/features/encounters/EscortTranLayer.h"

#include <cmath>
#include <string>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/DialogHost.h"
#include "game/common/GameSounds.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/ResourceUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/data/TravelTables.h"
#include "game/data/VipTable.h"
#include "game/features/encounters/EncountersShared.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::encounters {
namespace {

ScreenRegistration<EscortTranLayer> escortTranLayerRegistration{"logic.qiyu.EscortTranLayer"};

constexpr std::string_view kUnderWayEffect = "effect/Escort_tran_effect.xml";
constexpr std::string_view kReRollEffect = "effect/yabiao2.xml";
constexpr std::string_view kReRollName = "yabiao2";
constexpr std::string_view kCutShortFee = "Yabiao.Cleancd.cost";
constexpr int kCutShortPrivilege = 4004;
// Coins shown for a grade that has no table row.
constexpr int kMissingCoins = 1000;

std::string cart(int grade) { return "panel_biaoche" + std::to_string(grade); }

// Grades count from 1: with five rows, 1 to 5 find a row while 0 and 6 give null. draw has a
// fallback for null in both places where it asks.
const data::YabiaoTemplateRow* gradeRow(int grade) {
    const auto& table = data::YabiaoTemplate();
    return grade >= 1 && grade <= int(table.length()) ? table.objectAt(std::size_t(grade)) : nullptr;
}

double now() { return the<model::MainPlayer>().getNowtime(); }

}  // namespace

EscortTranLayer::EscortTranLayer() : QiyuTabScreen("encounters/AgencyLayer") { setClassName("EscortTranLayer"); }

// The end is in milliseconds and is cut to whole seconds before it is compared. With status 1 and
// an end of 90500, a time of 89.9 is under way and 90.0 has arrived, as 90 is no longer later. A
// status other than 0 and 1 counts as arrived whatever the end time.
EscortTranLayer::State EscortTranLayer::stateOf(int status, std::int64_t endTimeMs, double now) {
    if (status == 0) return Choosing;
    if (status == 1 && double(endTimeMs / 1000) > now) return UnderWay;
    return Arrived;
}

void EscortTranLayer::initUI(const WidgetPtr& ui) {
    QiyuTabScreen::initUI(ui);
    for (const char* name : {"btn_lingqu", "btn_yabiao", "btn_shuaxin", "img_yabiaochenggong", "img_yabiaozhong",
                             "btn_jiasu", "img_speedCost"})
        find(name)->setVisible(false);
    for (int grade = 1; grade <= kGrades; ++grade)
        find<QKLabel>(cart(grade) + ".txt_name")->setText(data::textListAt("EscortTran_grades", grade));
    // A record the manager already holds is drawn at once; otherwise draw returns early and the
    // widgets hidden above stay hidden until an event brings one.
    initData();
    draw();
}

void EscortTranLayer::registerEvents() {
    onClick("btn_lingqu", [] { the<QiyuManager>().RequestGetYaBiaoReward(); });
    onClick("btn_yabiao", [this] { setOut(); });
    onClick("btn_shuaxin", [this] { reRoll(); });
    onClick("btn_jiasu", [this] { cutShort(); });
    // The hub's tab follows the cart's state too.
    listen(QiyuManager::beginYaBiao, [this] {
        initData();
        draw();
        if (logic) logic->redraw();
    });
    listen(QiyuManager::rewardYaBiao, [this] {
        initData();
        draw();
        if (logic) logic->redraw();
    });
    listen(QiyuManager::refreshYaBiao, [this] {
        initData();
        draw();
        // Comes after initData, since the effect is placed on the cart of the new id_.
        playReRoll();
        if (logic) logic->redraw();
    });
}

void EscortTranLayer::removeEvents() {
    // The timer repeats for ever and its callback uses this screen, so it must not outlive the
    // events.
    stopCountdown();
    QiyuTabScreen::removeEvents();
}

void EscortTranLayer::onShow() {
    QiyuTabScreen::onShow();
    // Draws the fields as last copied, without initData, so a countdown that is under way goes on
    // from where it is.
    draw();
}

void EscortTranLayer::initData() {
    const auto& record = the<QiyuManager>().yabiaoData();
    // Without a record the other fields keep their old values, and known_ alone keeps draw from
    // showing them.
    known_ = record.has_value();
    if (!record) return;
    id_ = record->id;
    startTime_ = record->startTime;
    endTime_ = record->endTime;
    leftFree_ = record->leftFreeRefreshTime;
    status_ = record->status;
    leftJourneys_ = record->leftYabiaoTime.value_or(0);
    reRollCost_ = record->nextRefreshCostSysee;
    // Worked out once for each copied record; from then on tick is what moves a journey from
    // UnderWay to Arrived.
    state_ = stateOf(status_, endTime_, now());
    // A journey of another length starts its countdown afresh.
    countdown_.reset();
}

void EscortTranLayer::draw() {
    // Nothing to draw until the server has told the convoy.
    if (!known_) return;
    auto* claim = find<QKButton>("btn_lingqu");
    auto* go = find<QKButton>("btn_yabiao");
    auto* reroll = find<QKButton>("btn_shuaxin");
    auto* speed = find("btn_jiasu");
    auto* fee = find("img_speedCost");
    // Everything that depends on the state is hidden first, so each case below only has to show
    // its own widgets and nothing of the former state remains.
    for (QKWidget* w : {static_cast<QKWidget*>(claim), static_cast<QKWidget*>(go), static_cast<QKWidget*>(reroll),
                        find("img_yabiaochenggong"), find("img_yabiaozhong"), speed, fee})
        w->setVisible(false);
    const auto* row = gradeRow(id_);
    auto* time = find<QKLabel>("txt_yabiaotime");
    auto* time2 = find<QKLabel>("txt_yabiaotime2");
    switch (state_) {
        case Choosing: {
            go->setVisible(true);
            reroll->setVisible(true);
            const bool left = leftJourneys_ > 0;
            go->setTouchEnabled(left);
            go->setGrayEnabled(!left);
            // The top grade cannot be re-rolled, and neither can any grade once no journeys are
            // left. reRoll tests the journeys again but not the grade, so for grade 5 this button
            // state is the only bar.
            const bool canReRoll = left && id_ != kGrades;
            reroll->setTouchEnabled(canReRoll);
            reroll->setGrayEnabled(!canReRoll);
            // The row's duration is in minutes and the clock text takes seconds: 30 becomes 1800.
            const std::string duration = data::clockText(row ? double(row->duration) * 60 : 0);
            time->setText(duration);
            time2->setText("");
            break;
        }
        case UnderWay: {
            find("img_yabiaozhong")->setVisible(true);
            speed->setVisible(true);
            fee->setVisible(true);
            const auto& constants = data::ConstantData();
            // Both the currency icon and the price come from the same constant, so they change
            // together.
            find<QKImage>("img_speedCost.img_res_icon")
                ->setTexture(data::GetResourceIcon(constants.getResID(kCutShortFee)));
            find<QKLabel>("img_speedCost.txt_price")->setText(constants.getText(kCutShortFee));
            auto* road = find("yunbiaozhong");
            // Stopped by name and played afresh, so each draw of a running journey starts this
            // effect again; it does not loop by itself.
            kit::EffectPlayer::stop(*road, "Escort_tran_effect");
            const Size size = road->getSize();
            kit::EffectPlayer::play(
                *road, kUnderWayEffect,
                {.at = {size.width / 2, size.height / 2}, .loop = false, .name = "Escort_tran_effect"});
            // May find the time already up, in which case tick sets Arrived and runs a whole draw
            // inside this one. The lines after the switch then read the new state_.
            startCountdown();
            break;
        }
        case Arrived:
            claim->setVisible(true);
            find("img_yabiaochenggong")->setVisible(true);
            // Reached both from tick and from an event that brings an arrived record, so the timer
            // ends here in either case.
            stopCountdown();
            time->setText("00:00:00");
            time2->setText("00:00:00");
            break;
    }
    find<QKLabel>("txt_yabiaonum")->setText(std::to_string(leftJourneys_));
    for (int grade = 1; grade <= kGrades; ++grade) {
        const auto* r = gradeRow(grade);
        const int coins = r ? r->reward_coin : kMissingCoins;
        find<QKLabel>(cart(grade) + ".txt_num")->setText(std::to_string(coins));
        find(cart(grade) + ".img_xuanzhongdi")->setVisible(grade == id_);
        // The reward line repeats the coins of the current grade, taken in the same pass that
        // marks its cart.
        if (grade == id_) find<QKLabel>("txt_yabiaojiangli")->setText(std::to_string(coins));
    }
    // Only one of the two re-roll labels shows, and only while choosing: with 2 free re-rolls left
    // img_bg3 shows 2, with none left img_bg4 shows the price.
    find("img_bg4")->setVisible(state_ == Choosing && leftFree_ <= 0);
    find<QKLabel>("img_bg4.txt_num")->setText(std::to_string(reRollCost_));
    find("img_bg3")->setVisible(state_ == Choosing && leftFree_ > 0);
    find<QKLabel>("img_bg3.txt_num")->setText(std::to_string(leftFree_));
}

void EscortTranLayer::startCountdown() {
    // Both times are cut to whole seconds, and a past end counts as 0. An end of 90500 ms at time
    // 30.7 gives 90 - 30 = 60 seconds.
    const double remaining = std::max(0.0, double(endTime_ / 1000) - std::floor(now()));
    const std::string text = data::clockText(remaining);
    find<QKLabel>("txt_yabiaotime")->setText(text);
    find<QKLabel>("txt_yabiaotime2")->setText(text);
    // Kept if it exists, so a redraw during the journey does not start the count again; initData
    // empties it when a new record comes.
    if (!countdown_) countdown_ = model::TimeRecoverProperty::create(remaining, 0, 1);
    // One timer serves successive journeys: initData drops countdown_ but not the timer, which
    // then finds nothing to do in tick until a new countdown is made.
    if (!timer_) timer_ = addTimer(data::kMsPerSecond, Timers::kForever, nullptr, [this](double) { tick(); });
    // Comes after the timer is stored, because an immediate arrival goes through draw to
    // stopCountdown, which can only remove a timer it finds in timer_.
    tick();
}

void EscortTranLayer::tick() {
    if (!countdown_) return;
    const std::string text = countdown_->getRemainRecoverTimeString();
    find<QKLabel>("txt_yabiaotime")->setText(text);
    find<QKLabel>("txt_yabiaotime2")->setText(text);
    if (countdown_->getRemainRecoverTime() > 0) return;
    // The state has to change before draw is called. Were it still UnderWay, draw would call
    // startCountdown, that would call tick, and with no time left the calls would go round without
    // end.
    countdown_.reset();
    state_ = Arrived;
    draw();
    if (logic) logic->redraw();
}

void EscortTranLayer::stopCountdown() {
    if (timer_) the<Director>().removeTimer(*timer_);
    timer_.reset();
}

void EscortTranLayer::playReRoll() {
    // The last effect may sit on another grade's cart, so all five are cleared before the current
    // one plays.
    for (int grade = 1; grade <= kGrades; ++grade) kit::EffectPlayer::stop(*find(cart(grade)), kReRollName);
    auto* panel = find(cart(id_));
    const Size size = panel->getSize();
    kit::EffectPlayer::play(*panel, kReRollEffect,
                            {.at = {size.width / 2, size.height / 2}, .loop = false, .name = std::string(kReRollName)});
}

void EscortTranLayer::setOut() {
    if (leftJourneys_ <= 0) {
        toastMessage(data::text("EscortTranLayer_yabiao_times_over"));
        return;
    }
    the<QiyuManager>().RequestBeginYaBiao();
}

void EscortTranLayer::reRoll() {
    if (leftJourneys_ <= 0) {
        toastMessage(data::text("EscortTranLayer_yabiao_times_over"));
        return;
    }
    play_lingqu();
    // The sycee check is skipped while a free re-roll is left, and the request is the same for a
    // free and a paid one.
    if (leftFree_ > 0 || the<model::MainPlayer>().isEnoughSycee(reRollCost_, true))
        the<QiyuManager>().RequestRefreshYaBiao();
}

void EscortTranLayer::cutShort() {
    // The level needed is looked up from the privilege, so the test and the number in the message
    // below agree. Below it no request is sent; the player gets a question whose confirmation
    // opens the top-up.
    const int needed = data::VipData().getMinLevelDeclear(kCutShortPrivilege);
    if (the<model::MainPlayer>().getVipLevel() < needed) {
        the<connection::CommonManager>().showOperateSureLayer(
            [](const std::any&) { dialogHost().openTopUp(); }, nullptr,
            {.uiconfig = "common/NeedTpPayLayer",
             .title = data::text("common_vip_up"),
             .msg = data::stringUtils::format(data::text("vip_escortTran_not_enough"), needed)});
        return;
    }
    the<QiyuManager>().RequestClearYaBiaoCD();
}

}  // namespace nf::encounters
