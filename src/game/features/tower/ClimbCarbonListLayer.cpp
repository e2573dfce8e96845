/*
 * Shows the side stages with their figures, challenge counts and waits, and sends a tap to the
 * difficulty choice or to the closed stage's window. initUI ties each stage to one table row and
 * keeps its id; drawing and tapping work from those ids. onShow sets the open or closed look and
 * then draws counts and times, after which a timer renews the times and a model event the counts.
 */
#include "game/features/tower/ClimbCarbonListLayer.h"

#include "engine/Armature.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/FightModeTables.h"
#include "game/data/GameEnums.h"
#include "game/features/tower/ClimbManager.h"
#include "game/fight/view/FighterArmature.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKLabel.h"

namespace nf::tower {
namespace {

ScreenRegistration<ClimbCarbonListLayer> climbCarbonListLayerRegistration{std::string(ClimbCarbonListLayer::kPath)};

constexpr Color3 kOpen{255, 255, 255}, kClosed{128, 128, 128};
constexpr std::string_view kDifficultyImages[] = {"btn_putong", "btn_kunnan", "btn_zongshi"};

std::string node(int stage) { return "item_" + std::to_string(stage); }

const model::RecoverableResRecord* carbonListCounter(const data::MoHeYaRow& row) {
    return the<model::MainPlayer>().GetChallengeTimesInfo(data::EnumRecoverableResType(row.res_type));
}

}  // namespace

ClimbCarbonListLayer::ClimbCarbonListLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("ClimbCarbonListLayer");
}

void ClimbCarbonListLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Climb_Soul, {data::HeadResType::COIN, data::HeadResType::SYCEE});
    for (int stage = 1; stage <= kStages; ++stage) {
        auto* item = find(node(stage));
        find(node(stage) + ".bg_point")->setVisible(false);
        find(node(stage) + ".txt_time")->setVisible(false);
        const auto* row = data::MoHeYaConfigure().findFirst([stage](const auto& r) { return r.stage == stage; });
        // The first row of the stage in table order stands for the whole stage. An id of 0 marks a
        // stage without a row, which the later loops skip.
        rowIds_[std::size_t(stage - 1)] = row ? row->id : 0;
        if (!row) continue;
        auto* holder = childByPath<QKWidget>(*item, "panel_figure");
        // The figure may fail to load, and the stage then goes without one. If the layout has no
        // panel_figure, the figure hangs on the item itself.
        if (auto figure = fight::createFighterArmature(row->icon_id, "standard")) {
            figure->setName("figure");
            (holder ? holder : item)->addChild(figure, 0);
            figures_[std::size_t(stage - 1)] = figure;
        }
    }
}

void ClimbCarbonListLayer::registerEvents() {
    TopBarScreen::registerEvents();
    for (int stage = 1; stage <= kStages; ++stage) {
        // The handlers capture the id by value, so initUI must have filled rowIds_ before events
        // are bound.
        const int id = rowIds_[std::size_t(stage - 1)];
        onClick(node(stage), [this, id] { onAttackcarbon(id); });
        for (std::string_view image : kDifficultyImages)
            onClick(node(stage) + "." + std::string(image), [this, id] { onAttackcarbon(id); });
    }
    // A challenge fought from here spends one: the count follows the server's word.
    listen(model::MainPlayer::ChallengeTimesChange, [this](int) { refreshCounts(); });
    // The check on zero keeps a repeated call from starting a second timer.
    if (timer_ == 0) timer_ = addTimer(kTickMs, Timers::kForever, nullptr, [this](double) { refreshTimes(); });
}

void ClimbCarbonListLayer::removeEvents() {
    TopBarScreen::removeEvents();
    // Zeroing the handle lets the next registerEvents start a new timer.
    timer_ = 0;  // the scope ends it
}

void ClimbCarbonListLayer::removeUI() {
    // Covers a timer still running when the UI goes: its callback looks up widgets, so it is
    // stopped before the base class removes them.
    if (timer_ != 0) the<Director>().removeTimer(timer_);
    timer_ = 0;
    BaseLayer::removeUI();
}

void ClimbCarbonListLayer::onShow() {
    TopBarScreen::onShow();
    for (int stage = 1; stage <= kStages; ++stage) {
        const auto* row = data::MoHeYaConfigure().objectByID(rowIds_[std::size_t(stage - 1)]);
        if (!row) continue;
        auto* item = find(node(stage));
        const bool open = row->isOpen();
        item->setColor(open ? kOpen : kClosed);
        // A closed stage stays tappable so that its tap can open the window with the opening days.
        // Only the difficulty pictures on it stop taking touches.
        item->setTouchEnabled(true);
        for (std::string_view image : kDifficultyImages)
            find(node(stage) + "." + std::string(image))->setTouchEnabled(open);
        find(node(stage) + ".bg_point")->setVisible(open);
        // Figures are held weakly here and belong to the widget tree, so one that is gone is
        // passed over.
        if (auto figure = figures_[std::size_t(stage - 1)].lock()) {
            figure->setColor(open ? kOpen : kClosed);
            if (open)
                figure->play(row->directional_sensitivity == 1 ? "standl" : "stand", -1);
            else
                figure->stop();
        }
    }
    refreshCounts();
    refreshTimes();
}

void ClimbCarbonListLayer::refreshCounts() {
    for (int stage = 1; stage <= kStages; ++stage) {
        const auto* row = data::MoHeYaConfigure().objectByID(rowIds_[std::size_t(stage - 1)]);
        // A closed stage keeps whatever count text it had.
        if (!row || !row->isOpen()) continue;
        const auto* counter = carbonListCounter(*row);
        // Written as left over maximum, for example 2/3; without a counter it reads 0/0.
        find<QKLabel>(node(stage) + ".txt_number")
            ->setText(std::to_string(counter ? counter->currentValue : 0) + "/" +
                      std::to_string(counter ? counter->maxValue : 0));
    }
}

// Runs on each timer tick as well as from onShow, so a wait that ends hides its label without the
// screen being reopened. Closed stages are covered too, because their opening text is set here.
void ClimbCarbonListLayer::refreshTimes() {
    for (int stage = 1; stage <= kStages; ++stage) {
        const auto* row = data::MoHeYaConfigure().objectByID(rowIds_[std::size_t(stage - 1)]);
        if (!row) continue;
        const auto* counter = carbonListCounter(*row);
        const auto wait = counter ? counter->getWaitTimeExpression(":") : std::nullopt;
        auto* time = find<QKLabel>(node(stage) + ".txt_time");
        time->setVisible(wait.has_value());
        if (wait) time->setText(*wait);
        find<QKLabel>(node(stage) + ".txt_kaifang")->setText(row->open_description);
    }
}

void ClimbCarbonListLayer::onAttackcarbon(int rowId) {
    const auto* row = data::MoHeYaConfigure().objectByID(rowId);
    if (!row) return;
    auto& climb = the<ClimbManager>();
    // Openness is asked again at the tap and not taken from the last onShow, so the window matches
    // the stage's state at that moment even if the colours are older.
    if (row->isOpen())
        climb.showCarbonChooseLayer(row->id, row->stage);
    else
        climb.showCarbonNotOpenLayer(row->stage);
}

}  // namespace nf::tower
