/*
 * Draws the meals from what QiyuManager holds: initUI writes the table's names and times once,
 * while redraw sets the buttons, the highlight and the pictures each time it runs. Registering the
 * events asks for the meals, and eatPigInfo then leads to onMeals, which redraws and starts a
 * countdown. When that runs out the manager is asked again, so one answer leads to the next until
 * no seconds are given or removeEvents stops the timer.
 */
#include "game/features/encounters/EatPigLayer.h"

#include <string>

#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "game/common/AlertManager.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/data/EncounterTables.h"
#include "game/data/TimeUtil.h"
#include "game/features/encounters/EncountersShared.h"
#include "game/features/encounters/QiyuManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::encounters {
namespace {

ScreenRegistration<EatPigLayer> eatPigLayerRegistration{"logic.qiyu.EatPigLayer"};

constexpr std::string_view kHighlight = "effect/btn_common.xml";
constexpr std::string_view kHighlightName = "btn_common";

std::string mealButton(int type) { return "eatBtn" + std::to_string(type); }

/// "12:00:00" as "12:00".
std::string clockText(const std::string& hms) { return hms.substr(0, hms.rfind(':')); }

}  // namespace

EatPigLayer::EatPigLayer() : QiyuTabScreen("encounters/EatPigLayer") { setClassName("EatPigLayer"); }

std::string EatPigLayer::tipPicture(int status) {
    switch (status) {
        case data::DietRow::NotStarted:
            return "ui_new/qiyu/sjwd.png";
        case data::DietRow::Open:
            return "ui_new/qiyu/kyyc.png";
        case data::DietRow::Taken:
            return "ui_new/qiyu/yyc.png";
        default:
            return "ui_new/qiyu/sjgl.png";
    }
}

void EatPigLayer::initUI(const WidgetPtr& ui) {
    QiyuTabScreen::initUI(ui);
    for (int type = 1; type <= kMeals; ++type) {
        // Hidden until the first redraw, which shows the buttons together with their state.
        find(mealButton(type))->setVisible(false);
        const auto* row = data::DietData().objectByID(type);
        const std::string at = std::to_string(type);
        find<QKLabel>("txt_meal" + at)->setText(row ? row->name : "");
        find<QKLabel>("txt_time" + at)
            ->setText(row ? clockText(row->start_time) + " - " + clockText(row->end_time) : "");
    }
}

void EatPigLayer::registerEvents() {
    the<QiyuManager>().SengQueryEatPigMsg();
    for (int type = 1; type <= kMeals; ++type) onClick(mealButton(type), [this, type] { eat(type); });
    listen(QiyuManager::eatPigInfo, [this] { onMeals(); });
}

void EatPigLayer::removeEvents() {
    stopCountdown();
    QiyuTabScreen::removeEvents();
}

void EatPigLayer::onShow() {
    QiyuTabScreen::onShow();
    redraw();
}

void EatPigLayer::onMeals() {
    redraw();
    // Without seconds to count, a countdown already running is left alone; with them, the old
    // timer is removed first so that two never count left_ down together.
    const auto seconds = the<QiyuManager>().getEatPigCutDown();
    if (!seconds) return;
    stopCountdown();
    left_ = *seconds;
    timer_ = addTimer(data::kMsPerSecond, Timers::kForever, nullptr, [this](double) {
        // With left_ at 3 the ticks bring it to 2, 1 and 0, and the third one asks again; a start
        // of 0 or less asks at the first tick.
        if (--left_ > 0) return;
        stopCountdown();
        the<QiyuManager>().SengQueryEatPigMsg();
    });
}

// Does nothing when no timer runs. The id is emptied too, because countdown() reads it to tell
// whether one is running.
void EatPigLayer::stopCountdown() {
    if (timer_) the<Director>().removeTimer(*timer_);
    timer_.reset();
}

void EatPigLayer::redraw() {
    const auto& qiyu = the<QiyuManager>();
    bool highlighted = false;
    for (int type = 1; type <= kMeals; ++type) {
        auto* button = find<QKButton>(mealButton(type));
        button->setVisible(true);
        // Stopped on each button before its state is read, so a meal that has closed loses the
        // highlight.
        kit::EffectPlayer::stop(*button, kHighlightName);
        const bool open = qiyu.getEatPigState(type) == data::DietRow::Open;
        button->setGrayEnabled(!open);
        button->setTouchEnabled(open);
        // Just the first open meal in order gets the effect, even if more are open.
        if (open && !highlighted) {
            const Size size = button->getSize();
            kit::EffectPlayer::play(*button, kHighlight,
                                    {.at = {size.width / 2, size.height / 2}, .name = std::string(kHighlightName)});
            highlighted = true;
        }
    }
    // The pictures go by the meal's row and the last dining time, not by getEatPigState as the
    // buttons do. A meal without a row keeps the picture it has.
    for (int type = 1; type <= kTippedMeals; ++type)
        if (const auto* row = data::DietData().objectByID(type))
            find<QKImage>("eatTip" + std::to_string(type))->setTexture(tipPicture(row->getStatus(qiyu.lastDietTime())));
    if (logic) logic->redraw();
}

// The request carries no meal number; type only picks the button. That button is greyed and locked
// at once against a second tap, and the next redraw sets it again from the manager's state.
void EatPigLayer::eat(int type) {
    the<QiyuManager>().requestDining();
    auto* button = find<QKButton>(mealButton(type));
    button->setGrayEnabled(true);
    button->setTouchEnabled(false);
    kit::EffectPlayer::stop(*button, kHighlightName);
}

}  // namespace nf::encounters
