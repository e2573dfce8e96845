/*
 * Runs the prayer wheel: it shows pools, slots, charms and remaining time, and carries a prayer
 * from the tap to the reward list. onPrayReward checks the wheel and the charms and sends the
 * request; nothing turns until the reply reaches onPrayed. That stores the results, takes the
 * target slot from the first one and starts the spinner, whose end calls showReward. bTurning_ is
 * true between the spinner's start and its end, and turns a tap on a pray button into an early
 * landing. The timer and the spinner call back into this layer, so removeEvents stops both.
 */
#include "game/features/prayer_wheel/LangHuanMainLayer.h"

#include <cmath>
#include <string>

#include "framework/core/Director.h"
#include "framework/core/QKArray.h"
#include "game/common/AlertManager.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/RewardManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/Part.h"
#include "game/data/GameEnums.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "messages/prayer_wheel.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::prayer_wheel {
namespace {

const ScreenRegistration<LangHuanMainLayer> langHuanMainLayerRegistration{std::string(LangHuanMainLayer::kPath)};

constexpr Color3 kWhite{255, 255, 255}, kGrey{128, 128, 128};
constexpr int kGoodsDrop = int(data::EnumDropType::GOODS);

std::string goodsSlotName(int slot) { return "img_di2.panel_daoju" + std::to_string(slot); }

void openTip(const PoolReward& reward) { ShowItemTipLayer(reward.itemId, reward.type); }

}  // namespace

LangHuanMainLayer::LangHuanMainLayer() : BaseLayer(std::string(kLayout)) { setClassName("LangHuanMainLayer"); }

void LangHuanMainLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    pools_ = PoolGrids(*this);
    spinner_ = kit::WheelSpinner(*this, *find("img_di2"), kSpinMs);
    find<QKLabel>("btn_qifu2.txt_cs")->setText("10");
    using Events = events::OperationActivitiesManager;
    // The end time is read once, when the layer is built. Without a record for the activity
    // endTime_ stays empty, the time left counts as 0 and no countdown is started.
    if (const auto* record = the<Events>().getActivityInfoByType(Events::Type_LangHuan)) endTime_ = record->endTime;
}

void LangHuanMainLayer::registerEvents() {
    // The configuration brings pools and selection together, so everything is drawn again; the
    // selection's own reply touches the slots alone.
    listen(LangHuanManager::LangBlessedConfigResponse, [this] {
        drawPools();
        drawSlots();
        refresh();
    });
    listen(LangHuanManager::LangBlesseSelectResponse, [this] { drawSlots(); });
    listen(LangHuanManager::LangBlessedPrayResponse,
           [this](const s2c::LANG_BLESSED_PRAY_RESPONSE& reply) { onPrayed(reply); });
    onClick("btn_qifu1", [this] { onPrayReward(false); });
    onClick("btn_qifu2", [this] { onPrayReward(true); });
    onClick("btn_jc", [] { wheel().openLangHuanChooseLayer(); });
    onClick("btn_qfls", [] {
        wheel().requestPrayRecord(1);
        wheel().openLangHuanRecodeLayer();
    });
    onClick("btn_help", [] { wheel().showRuleLayer(); });
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_fanhui"));
    for (int slot = 1; slot <= LangHuanManager::zhuanPanNum; ++slot)
        onClick(goodsSlotName(slot) + ".btn_roleicon", [slot] {
            // The selection is looked up at the tap, not when the handler is made, because it can
            // change while the layer is open. find is used so that a tap on a slot without a
            // record does not create one.
            auto& selection = wheel().getSelectInfo();
            const auto it = selection.find(slot);
            if (it == selection.end()) return;
            if (const auto* reward = slotReward(it->second)) openTip(*reward);
        });
    // Called once directly so that the label is filled before the first tick, and also when the
    // event is over and no timer is started.
    showTime();
    if (endTime_ && double(*endTime_) > the<model::MainPlayer>().getNowtime())
        countdown_ = addTimer(kCountdownMs, Timers::kForever, nullptr, [this](double) { showTime(); });
}

void LangHuanMainLayer::removeEvents() {
    // Closing while the wheel turns opens no reward list.
    if (countdown_) the<Director>().removeTimer(*countdown_);
    countdown_.reset();
    spinner_.stop();
    bTurning_ = false;
    BaseLayer::removeEvents();
}

void LangHuanMainLayer::onShow() {
    BaseLayer::onShow();
    refresh();
}

double LangHuanMainLayer::rotation() const { return find("img_di2")->getRotation(); }

void LangHuanMainLayer::refresh() {
    // costGoods_ is a copy of the number in the bag. onPrayReward compares against it, which is
    // why it calls refresh first.
    costGoods_ = the<model::BagManager>().getItemNumById(LangHuanManager::kPrayerItem);
    const std::string held = std::to_string(costGoods_);
    find<QKLabel>("btn_qifu1.txt_num")->setText(held);
    find<QKLabel>("btn_qifu2.txt_num")->setText(held);
    // The number on the multiple-prayer button comes from the same function as the count
    // onPrayReward sends, so the button and the request agree.
    const std::string prayers = std::to_string(multiplePrayers(costGoods_));
    find<QKLabel>("btn_qifu2.txt_numb1")->setText(prayers);
    auto* count = find<QKLabel>("btn_qifu2.txt_cs");
    count->setText(prayers);
    // Greyed buttons still answer: a tap says what is missing.
    const bool full = wheelFull(wheel().getSelectInfo());
    find<QKButton>("btn_qifu1")
        ->setTextureNormal(full ? "ui_new/langhuanfudi/btn_qf1.png" : "ui_new/langhuanfudi/btn_qf1_1.png");
    find<QKButton>("btn_qifu2")
        ->setTextureNormal(full ? "ui_new/langhuanfudi/btn_qf2.png" : "ui_new/langhuanfudi/btn_qf2_1.png");
    find<QKButton>("btn_jc")->setTextureNormal(full ? "ui_new/langhuanfudi/btn_ghjc.png"
                                                    : "ui_new/langhuanfudi/btn_tcjc.png");
    count->setFontFillColor(full ? kWhite : kGrey);
}

void LangHuanMainLayer::drawPools() {
    for (int kind : {LangHuanManager::PoolType_Treasures, LangHuanManager::PoolType_Boutique})
        pools_.draw(kind, [this](QKWidget& cell, const PoolReward& reward) {
            if (auto* frame = kit::part<QKWidget>(cell, "bg_icon")) onClick(*frame, [reward] { openTip(reward); });
        });
}

void LangHuanMainLayer::drawSlots() {
    auto& selection = wheel().getSelectInfo();
    for (int slot = 1; slot <= LangHuanManager::zhuanPanNum; ++slot) {
        QKWidget* cell = find(goodsSlotName(slot));
        const auto it = selection.find(slot);
        // A slot without a record and a record without a reward are drawn the same way, as an
        // empty slot.
        const PoolReward* reward = it == selection.end() ? nullptr : slotReward(it->second);
        drawReward(*cell, "btn_roleicon", "txt_number", reward);
        kit::part(*cell, "btn_empty")->setVisible(!reward);
    }
}

void LangHuanMainLayer::showTime() {
    const double now = the<model::MainPlayer>().getNowtime();
    // Rounded down, so the countdown ends slightly early: with an end time of 1000, a clock at
    // 940.5 leaves 59, and one at 999.5 already leaves 0.
    const long long left = endTime_ ? (long long)std::floor(double(*endTime_) - now) : 0;
    find<QKLabel>("txt_time")->setText(timeLeftText(left));
    // Usually reached from the timer's own tick. Resetting countdown_ keeps removeEvents from
    // removing the same timer a second time.
    if (left <= 0 && countdown_) {
        the<Director>().removeTimer(*countdown_);
        countdown_.reset();
    }
}

void LangHuanMainLayer::onPrayReward(bool multiple) {
    // A tap while the wheel turns lands it on its slot, with the reward list.
    if (bTurning_) return spinner_.land();
    refresh();
    const int count = multiple ? multiplePrayers(costGoods_) : 1;
    // An incomplete wheel is reported before missing charms, so a player lacking both sees the
    // message about the wheel. With no charms a single prayer fails the next test, as 0 < 1.
    if (!wheelFull(wheel().getSelectInfo())) return void(toastMessage(data::text("activity_langhuan_tip2")));
    if (costGoods_ < count) return void(toastMessage(data::text("smithy_EquipmentRefining_pro")));
    wheel().requestPray(count);
}

void LangHuanMainLayer::onPrayed(const s2c::LANG_BLESSED_PRAY_RESPONSE& reply) {
    // Replaces the results of the last prayer; a reply without a result counts as an empty one.
    // The refresh that follows updates the charm count even when nothing was won.
    rewardData_ = reply.result.value_or(std::vector<s2c::LangPrayed>{});
    refresh();
    // An empty reply turns nothing; a slot the wheel lacks lands nowhere, but the rewards are still shown.
    if (rewardData_.empty()) return;
    // Only the first result decides where the wheel stops. A missing index becomes 0 and, like 9
    // on a wheel of eight, goes straight to the reward list.
    rewardId_ = rewardData_.front().index.value_or(0);
    if (rewardId_ < 1 || rewardId_ > LangHuanManager::zhuanPanNum) return showReward();
    startTurning();
}

void LangHuanMainLayer::startTurning() {
    // The flag is raised before the spinner starts and lowered before the list opens, so a pray
    // button tapped after the landing begins a new prayer.
    bTurning_ = true;
    spinner_.start(stopAngle(rewardId_), [this] {
        bTurning_ = false;
        showReward();
    });
}

void LangHuanMainLayer::showReward() {
    QKArray<data::RewardDisplay> list;
    for (const auto& won : rewardData_) {
        const auto* pool = poolOfKind(won.kind.value_or(0));
        // Without a pool the iterator is only a placeholder; the test below checks `pool` first,
        // so it is never compared or read.
        const auto it = pool ? pool->find(won.id.value_or(0)) : std::map<int, PoolReward>::const_iterator{};
        // A reward the pools do not hold is left out.
        if (!pool || it == pool->end()) continue;
        // Each won entry names a reward by kind and id; the item and its number come from the
        // pool's own record, with 0 when the number is missing.
        if (auto shown = data::getReward({kGoodsDrop, it->second.itemId, it->second.record.num.value_or(0)}))
            list.push(*shown);
    }
    // If no entry could be resolved, no list is opened at all.
    if (list.length() > 0) the<RewardManager>().showRewardListLayer(list);
}

}  // namespace nf::prayer_wheel
