/*
 * Shows one of three panels according to the escort status that QiyuManager gives: waiting for the
 * next wave, ready to fight, or done for today. redraw is the centre: onShow, both manager events
 * and the waiting timer lead to it, and it reads the manager's record anew each time. That timer
 * is started and stopped by redraw itself as the status changes, and removeEvents stops it too.
 * rewardId_ is set by redraw and used by openReward, so a tap can list the final reward only after
 * a redraw has got that far.
 */
#include "game/features/encounters/EscortingLayer.h"

#include <array>
#include <string>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/RewardManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/data/EncounterTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/data/TravelTables.h"
#include "game/features/encounters/EncountersShared.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/model/MainPlayer.h"
#include "game/model/TimeRecoverProperty.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::encounters {
namespace {

ScreenRegistration<EscortingLayer> escortingLayerRegistration{"logic.qiyu.EscortingLayer"};

// Exactly these three exclude one another; showPanel hides those whose name it is not given.
constexpr std::array<std::string_view, 3> kPanels{"lbl_coming", "bg_escorting", "txt_complete"};
constexpr std::string_view kFinishEffect = "effect/escorting.xml";
constexpr std::string_view kFinishName = "escorting";
constexpr float kFinishScale = 1.1f;

}  // namespace

EscortingLayer::EscortingLayer() : QiyuTabScreen("encounters/EscortingLayer") { setClassName("EscortingLayer"); }

void EscortingLayer::initUI(const WidgetPtr& ui) {
    QiyuTabScreen::initUI(ui);
    // They stay hidden until redraw has a record and a status, since it returns early without
    // them.
    for (std::string_view panel : kPanels) find(std::string(panel))->setVisible(false);
}

void EscortingLayer::registerEvents() {
    onClick("btn_hujia", [] { the<QiyuManager>().requestChallengeEscorting(); });
    onClick("img_day", [this] { openReward(); });
    // Both events take the same path: this tab first, then the hub if there is one.
    const auto changed = [this] {
        redraw();
        if (logic) logic->redraw();
    };
    listen(QiyuManager::EscortingInfoUpdate, changed);
    listen(QiyuManager::EscortingFinish, changed);
}

void EscortingLayer::removeEvents() {
    // The waiting timer repeats for ever and calls redraw on this screen, so it is removed along
    // with the events.
    stopWaiting();
    QiyuTabScreen::removeEvents();
}

void EscortingLayer::onShow() {
    QiyuTabScreen::onShow();
    redraw();
}

// The challenge button follows the panel: it can be tapped only with bg_escorting and is grey with
// the other two. Changing panels through here keeps the two in step.
void EscortingLayer::showPanel(std::string_view name) {
    for (std::string_view panel : kPanels) find(std::string(panel))->setVisible(panel == name);
    auto* challenge = find<QKButton>("btn_hujia");
    const bool fight = name == "bg_escorting";
    challenge->setTouchEnabled(fight);
    challenge->setGrayEnabled(!fight);
}

void EscortingLayer::redraw() {
    const auto& qiyu = the<QiyuManager>();
    const auto& record = qiyu.escortingInfo();
    const auto status = qiyu.getEscortingStatus();
    // Nothing to draw before the escort's record (or without its setting).
    if (!record || !status) return;
    const auto* setting = data::EscortingSetting().objectByID(record->type);
    find<QKLabel>("txt_days")->setText(std::to_string(record->days) + "/" + std::to_string(setting->total_day));
    // Kept for openReward, which may be tapped at any later time.
    rewardId_ = setting->finish_reward;
    auto* button = find<QKButton>("img_day");
    // times counts the waves done, so the next one is times + 1: after 2 waves the row and the
    // texts are those of wave 3. Without such a row the whole switch is skipped, while the days
    // and the reward picture are still updated.
    const auto* next = data::EscortingReward().getByTypeAndIndex(record->type, record->times + 1);
    if (next) {
        auto* coin = find<QKLabel>("txt_coin_num");
        auto* goods = find("txt_goods_name");
        switch (status->first) {
            case QiyuManager::Escorting_Status_TodayTimes_Is_Zero:
                showPanel("txt_complete");
                coin->setVisible(false);
                goods->setVisible(false);
                find("bg_reward_1")->setGrayEnabled(true);
                find("bg_reward_2")->setGrayEnabled(true);
                // Nothing is left to wait for today, so the redraw each second ends here.
                stopWaiting();
                break;
            case QiyuManager::Escorting_Status_Can_Challenge:
                find("bg_reward_1")->setGrayEnabled(false);
                find("bg_reward_2")->setGrayEnabled(false);
                coin->setText(std::to_string(next->coin));
                showPanel("bg_escorting");
                find<QKLabel>("bg_escorting.txt_times")
                    ->setText(data::stringUtils::format(data::text("Escorting_wave"), record->times + 1).value_or(""));
                coin->setVisible(true);
                goods->setVisible(true);
                // When the wait is over, it is the timer's own redraw that arrives here and
                // removes that timer.
                stopWaiting();
                break;
            // Any other status means waiting. The coins of the coming wave are already shown, but
            // showPanel keeps the challenge locked.
            default: {
                find("bg_reward_1")->setGrayEnabled(false);
                find("bg_reward_2")->setGrayEnabled(false);
                coin->setText(std::to_string(next->coin));
                showPanel("lbl_coming");
                auto* me = &the<model::MainPlayer>();
                // Built anew on each redraw from the server time instead of being counted down:
                // with enableTime 5000 and the time at 4990 it shows 10 seconds, and a late tick
                // cannot make it drift.
                const auto wait =
                    model::TimeRecoverProperty(double(record->enableTime) - me->getNowtime(), 0, 1, me->getNowtime());
                find<QKLabel>("lbl_coming.txt_wait_time")->setText(wait.getRemainRecoverTimeString());
                find<QKLabel>("lbl_coming.txt_time_come")
                    ->setText(
                        data::stringUtils::format(data::text("Escorting_coming"), record->times + 1).value_or(""));
                coin->setVisible(true);
                goods->setVisible(true);
                // The timer's callback is redraw, which comes back to this line each second;
                // without the test every tick would add one more timer.
                if (!timer_)
                    timer_ = addTimer(data::kMsPerSecond, Timers::kForever, nullptr, [this](double) { redraw(); });
                break;
            }
        }
    }
    // The picture can be tapped whether the escort is finished or not, as openReward shows the
    // reward list in both cases.
    button->setTouchEnabled(true);
    // The effect is taken off at each redraw and played again only while the finish mark holds, so
    // it disappears once the mark is cleared.
    kit::EffectPlayer::stop(*button, kFinishName);
    if (qiyu.escortingFinishMark()) {
        const Size size = button->getSize();
        kit::EffectPlayer::play(
            *button, kFinishEffect,
            {.at = {size.width / 2, size.height / 2}, .scale = kFinishScale, .name = std::string(kFinishName)});
    }
}

// Can be called with no timer running; emptying the id lets the next wait start a new one.
void EscortingLayer::stopWaiting() {
    if (timer_) the<Director>().removeTimer(*timer_);
    timer_.reset();
}

void EscortingLayer::openReward() {
    // Still empty until a redraw has found a record and a status, so an early tap gets this line
    // instead of a list.
    if (!rewardId_) {
        toastMessage(data::text("EscortingLayer_today_over"));
        return;
    }
    // The mark is read at the moment of the tap and handed to the list along with the reward; the
    // claim is sent only from the callback.
    const bool finished = the<QiyuManager>().escortingFinishMark();
    the<RewardManager>().showGiftListLayer(*rewardId_, finished,
                                           [] { the<QiyuManager>().requestGetEscortingReward(); });
}

}  // namespace nf::encounters
