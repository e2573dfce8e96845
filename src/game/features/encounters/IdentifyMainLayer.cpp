/*
 * Plays the certificate card as a timed sequence. Building the UI takes the role details, hides
 * the labels and collects the table rows whose value is not zero; the first show after
 * registration starts a timer that reveals one row per tick with the row's own animation. The row
 * with the seal effect leads on to the rating and its percentage when the effect ends. Timers use
 * raw label pointers and are stopped in removeEvents, while action and effect callbacks check a
 * weak handle to the screen's scope first.
 */
#include "game/features/encounters/IdentifyMainLayer.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <string>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/data/RoleTable.h"
#include "game/data/TravelTables.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKArmature.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::encounters {
namespace {

ScreenRegistration<IdentifyMainLayer> identifyMainLayerRegistration{std::string(IdentifyMainManager::kMainLayer)};

constexpr double kRevealMs = 50, kCountMs = 30;
constexpr float kSlideFrom = 100, kOvershoot = 10, kSlideSeconds = 0.05f;
constexpr float kStampFrom = 8, kStampLow = 0.5f, kStampDown = 0.2f, kStampBack = 0.1f;
constexpr float kRatingFrom = 10, kRatingLow = 0.95f, kRatingStep = 0.1f;
constexpr std::string_view kSeal = "idebtifyRole";
constexpr Vec2 kSealOffset{120, -100};
constexpr int kSealZ = 1, kSealShowsAt = 8;

// Reads the leading digits: "87%" gives 87. Text that does not start with a number, or a number
// too large for an int, leaves 0.
int numberOf(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

engine::FiniteActionPtr moveTo(float seconds, Vec2 to) { return std::make_shared<engine::MoveTo>(seconds, to); }
engine::FiniteActionPtr scaleTo(float seconds, float to) { return std::make_shared<engine::ScaleTo>(seconds, to); }

}  // namespace

IdentifyMainLayer::IdentifyMainLayer() : BaseLayer(std::string(kLayout)) { setClassName("IdentifyMainLayer"); }

// Each step covers half of the remaining way, rounded up, so it is at least 1 and the loop ends: a
// target of 10 gives 0, 5, 8, 9, 10. A target of 0 or less gives just the target. playTimerChange
// walks the same numbers, so a change to one belongs in both.
std::vector<int> IdentifyMainLayer::countUpSteps(int target) {
    std::vector<int> shown;
    for (int v = 0;;) {
        if (v >= target) {
            shown.push_back(target);
            return shown;
        }
        shown.push_back(v);
        v += int(std::ceil(double(target - v) / 2));
    }
}

void IdentifyMainLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    detailsInfo_ = the<IdentifyMainManager>().getRoleDetails();
    const int head = the<model::MainPlayer>().getHeadIconId();
    // A head id of 0 falls back to the default hero. An id without a table row leaves the layout's
    // picture.
    if (const auto* role = data::RoleData().objectByID(head ? head : kDefaultHead))
        find<QKImage>("img_role")->setTexture(role->getBigImagePath());
    // Cleared so that building the UI again does not list rows twice. The list holds pointers into
    // the table, not copies.
    dataList_.clear();
    for (const data::RoleIdentifyRow& row : data::RoleIdentifyData()) {
        // The labels of zero-valued rows are hidden too, and as those rows never enter the list,
        // nothing shows them later.
        if (auto* label = findOptional(row.parent_name)) label->setVisible(false);
        if (!detailsInfo_.isZero(row.proto_child)) dataList_.push_back(&row);
    }
    find("btn_fx")->setVisible(false);
    find("txt_tips")->setVisible(true);
    find("txt_jb")->setVisible(false);
    find("txt_jb.txt_bfb")->setVisible(false);
    // The first two lines of the layout give the top and the spacing for rows that are restacked:
    // at 500 and 460 the spacing is 40.
    initPosY_ = find("txt_zqxk")->getPositionY();
    initPosDy_ = initPosY_ - find("txt_yyxks")->getPositionY();
}

void IdentifyMainLayer::registerEvents() {
    // A second call without removeEvents in between would bind the buttons twice and arm the
    // opening animation again.
    if (registerEventCallFlag_) return;
    registerEventCallFlag_ = true;
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_fx", [this] { onBtnFxClick(); });
    isFirstIn_ = true;
}

void IdentifyMainLayer::removeEvents() {
    registerEventCallFlag_ = false;
    isFirstIn_ = false;
    stopTimers();
    BaseLayer::removeEvents();
}

void IdentifyMainLayer::onShow() {
    BaseLayer::onShow();
    // The reveal plays once per registration; showing the card again later leaves it as it stands.
    if (!isFirstIn_) return;
    isFirstIn_ = false;
    showDelayInfo();
}

// Count-up timers that have finished took themselves off the list, so what remains here is still
// running and holds pointers to labels.
void IdentifyMainLayer::stopTimers() {
    auto& director = the<Director>();
    if (revealTimer_) director.removeTimer(*revealTimer_);
    revealTimer_.reset();
    for (TimerId id : timerChangeNode_) director.removeTimer(id);
    timerChangeNode_.clear();
}

// Both indexes start at 1. Rows come every 50 ms without waiting for one another, so a slide of
// 0.1 s overlaps the next rows. With 12 rows the 13th tick removes the timer.
void IdentifyMainLayer::showDelayInfo() {
    if (revealTimer_) the<Director>().removeTimer(*revealTimer_);
    showDelayIndex_ = 1;
    resetPosIndex_ = 1;
    revealTimer_ = addTimer(kRevealMs, Timers::kForever, nullptr, [this](double) {
        if (showDelayIndex_ > dataList_.size()) {
            the<Director>().removeTimer(*revealTimer_);
            revealTimer_.reset();
            return;
        }
        playNodeEffect(*dataList_[showDelayIndex_++ - 1]);
    });
}

// With home at x 200 the label starts at 300, runs past to 190 and settles at 200. The home
// position is read first, so a row to be restacked must already have its final height when this is
// called.
void IdentifyMainLayer::slideIn(QKWidget& label, std::function<void()> then) {
    const Vec2 home = label.getPosition();
    label.setPosition({home.x + kSlideFrom, home.y});
    auto done = std::make_shared<engine::CallFunc>([alive = scope().weak(), then = std::move(then)] {
        if (!alive.expired() && then) then();
    });
    label.runAction(engine::Sequence::create(moveTo(kSlideSeconds, {home.x - kOvershoot, home.y}),
                                             moveTo(kSlideSeconds, home), engine::FiniteActionPtr(done)));
}

void IdentifyMainLayer::playNodeEffect(const data::RoleIdentifyRow& row) {
    auto* label = findOptional<QKLabel>(row.parent_name);
    if (!label) return;
    auto* value = dynamic_cast<QKLabel*>(Director::getChildByPath(label, row.child_name));
    // Text from the player's details wins over the table's fixed remark; with neither, the
    // layout's text stays.
    if (!row.proto_parent.empty())
        label->setText(detailsInfo_.field(row.proto_parent).value_or(""));
    else if (!row.remark.empty())
        label->setText(row.remark);
    const std::string shown = detailsInfo_.field(row.proto_child).value_or("");
    if (value) value->setText(shown);
    // The value is placed right behind its label, whose width is known only after the text above
    // has been set.
    if (row.indent == 1 && value) value->setPositionX(label->getContentSize().width);
    if (row.resetY == 1) {
        // Skipped rows leave no gap because only rows that are shown advance the index. With a top
        // of 500 and a spacing of 40, the third restacked row lands at 420.
        label->setPositionY(initPosY_ - initPosDy_ * float(resetPosIndex_ - 1));
        ++resetPosIndex_;
    }
    const int target = numberOf(shown);
    switch (row.actionType) {
        case MOVE:
            label->setVisible(true);
            if (value) value->setVisible(true);
            slideIn(*label, nullptr);
            break;
        case MOVE_NUM:
            label->setVisible(true);
            // The number stays hidden during the slide; playTimerChange shows it again and starts
            // it from 0.
            if (value) value->setVisible(false);
            slideIn(*label, [this, value, target] {
                if (value) playTimerChange(*value, target);
            });
            break;
        case EFFECT: {
            label->setVisible(false);
            if (value) value->setVisible(false);
            auto* parent = dynamic_cast<QKWidget*>(label->getParent());
            if (!parent) break;
            const Size area = parent->getContentSize();
            // The counter is shared with the update callback and lives as long as that callback
            // does.
            auto updates = std::make_shared<int>(0);
            auto* seal =
                kit::EffectPlayer::play(*parent, kSeal,
                                        {.at = {area.width / 2 + kSealOffset.x, area.height / 2 + kSealOffset.y},
                                         .z = kSealZ,
                                         .loop = false,
                                         .onEnd = [this, alive = scope().weak()] {
                                             if (!alive.expired()) showPercentInfo();
                                         }});
            if (!seal) break;
            seal->addZQListener(QKARMATURE_UPDATE,
                                [this, alive = scope().weak(), label, value, target, updates](QKArmature&, int) {
                                    // Comparing for equality makes the label appear once, on the
                                    // eighth update of the seal; later updates count on but do
                                    // nothing.
                                    if (alive.expired() || ++*updates != kSealShowsAt) return;
                                    label->setVisible(true);
                                    if (value) playTimerChange(*value, target);
                                });
            break;
        }
        case SCALE: {
            label->setVisible(true);
            if (value) value->setVisible(true);
            // The sizes are multiples of the label's own scale, so it ends as the layout had it: a
            // scale of 1 goes from 8 down to 0.5 and back to 1.
            const float s = label->getScale();
            label->setScale(kStampFrom * s);
            label->runAction(engine::Sequence::create(scaleTo(kStampDown, kStampLow * s), scaleTo(kStampBack, s)));
            break;
        }
        default:
            label->setVisible(true);
            if (value) value->setVisible(true);
    }
}

// Runs when the seal effect ends. The rating drops from ten times its scale to slightly under it
// and settles, and only then does the percentage, held at "0" until that point, begin to count.
void IdentifyMainLayer::showPercentInfo() {
    auto* rating = find<QKLabel>("txt_jb");
    auto* percent = find<QKLabel>("txt_jb.txt_bfb");
    rating->setVisible(true);
    percent->setVisible(true);
    percent->setText("0");
    const float s = rating->getScale();
    rating->setScale(kRatingFrom * s);
    auto done = std::make_shared<engine::CallFunc>([this, alive = scope().weak(), percent] {
        if (!alive.expired()) playTimerChange(*percent, detailsInfo_.percent);
    });
    rating->runAction(engine::Sequence::create(scaleTo(kRatingStep, kRatingLow * s), scaleTo(kRatingStep, s),
                                               engine::FiniteActionPtr(done)));
}

void IdentifyMainLayer::playTimerChange(QKWidget& widget, int target) {
    auto* label = dynamic_cast<QKLabel*>(&widget);
    if (!label) return;
    label->setVisible(true);
    label->setText("0");
    auto v = std::make_shared<int>(0);
    // The callback has to remove its own timer, but the id exists only once addTimer has returned;
    // the shared slot lets it read the id later.
    auto id = std::make_shared<TimerId>();
    *id = addTimer(kCountMs, Timers::kForever, nullptr, [this, label, target, v, id](double) {
        if (*v < target) {
            label->setText(std::to_string(*v));
            *v += int(std::ceil(double(target - *v) / 2));
            return;
        }
        label->setText(std::to_string(target));
        the<Director>().removeTimer(*id);
        // A finished timer leaves the list, so stopTimers is not handed an id that has already
        // been removed.
        std::erase(timerChangeNode_, *id);
    });
    timerChangeNode_.push_back(*id);
}

}  // namespace nf::encounters
