/*
 * Turns clicks into manager requests and the manager's events into drawing: cells are uncovered,
 * boxes break and, after timed waits, rewards appear, the next floor slides in or the questions
 * after a trap are asked. floorId_ is 0 while no run is on. isDealBox_ blocks picks, re-rolls and
 * the reveal item from a pick's reply until the next grid has settled or the player is revived. Of
 * the two grid copies, panel_1 is the one played on and panel_2 a still picture for slides. A run
 * ends by requesting the info again, whose reply slides floor 0 back in.
 */
#include "game/features/floor_breaking/LongMenPoLayer.h"

#include <cmath>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "game/common/AlertManager.h"
#include "game/common/RewardManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/ConfirmDialog.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/floor_breaking/LongMenPoManager.h"
#include "game/features/floor_breaking/LongMenPoText.h"
#include "game/features/mall/MallManager.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"

namespace nf::floor_breaking {
namespace {

// Constructed during static initialisation, so the screen is registered under its path before any
// code asks for it by name.
const ScreenRegistration<LongMenPoLayer> longMenPoLayerRegistration{std::string(LongMenPoLayer::kPath)};

constexpr std::string_view kPlainGround = "ui_new/longmenpo/img_di.png";
constexpr std::string_view kTrapGround = "ui_new/longmenpo/img_xianjin.png";
constexpr std::string_view kChest = "ui_new/longmenpo/img_bx.png";
constexpr std::string_view kLuckyBag = "ui_new/longmenpo/img_jn.png";
constexpr std::string_view kIdle = "effect/lmp_ac1.xml", kBreak = "effect/lmp_ac2.xml", kPick = "effect/lmp_ac3.xml",
                           kTrapFx = "effect/lmp_ac4.xml", kFailFx = "effect/lmp_ac5.xml",
                           kRestFx = "effect/lmp_ac6.xml", kDoneFx = "effect/lmp_ac7.xml";
constexpr std::string_view kIdleName = "box_idle";
constexpr std::string_view kFreePoint = "longmenpo_free";
constexpr float kFadeSeconds = 1, kBoxHideDelay = 1;
// The digit in the widget names panel_1 and panel_2, passed as the copy argument of cellPath and
// boxPath.
constexpr int kLive = 1, kSnapshot = 2;
constexpr int kEffectZ = 20;
// A closed chest's light, under its picture: it rings the chest on the cell's ground rather than wash it pale, and at
// this size keeps to the cell at the height of its pulse.
constexpr int kBehindTheChest = -1;
constexpr float kChestLightScale = 0.85f;

LongMenPoManager& floors() { return the<LongMenPoManager>(); }

// Draw depth by row of three: cells 1-3 give 2, 4-6 give 4, 7-9 give 6, so effects of a later row
// cover those of an earlier one. The divisor must stay 3.0: cell 4 gives ceil(1.33) = 2 and depth
// 4, while integer division would cut it to 1 and depth 2.
int rowDepth(int cell) { return 2 * int(std::ceil(cell / 3.0)); }

SureOptions question(std::string msg) {
    return {.title = data::text("TreasureMain_tips1"), .msg = std::move(msg), .showtype = LayerMode::BlockAndGray};
}

}  // namespace

LongMenPoLayer::LongMenPoLayer() : TopBarScreen(std::string(kLayout)) { setClassName("LongMenPoLayer"); }

void LongMenPoLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::LongMenPo,
              {data::HeadResType::KUNLUNYU, data::HeadResType::XIHUANGDIE, data::HeadResType::SYCEE});
    auto* play = find<QKPanel>("panel_you");
    play->setClippingEnabled(true);
    auto layer = std::make_shared<QKPanel>();
    layer->setContentSize(play->getContentSize());
    // The play panel owns the effect layer through this call; effectLayer_ is only a raw pointer
    // to it and is cleared in removeUI().
    play->addChild(layer, kEffectZ);
    effectLayer_ = layer.get();
    // Both resting positions are read before anything has moved the panels, because every slide
    // and drawFloor0() compute their targets from them.
    home_[0] = find("panel_1")->getPosition();
    home_[1] = find("panel_2")->getPosition();
    find<QKLabel>("txt_time")->setText("");
    // The feed's row leaves the layout and is kept for cloning while the screen lives.
    QKWidget* cell = find("panel_dt.panel_cell");
    msgcellmodel_ = std::dynamic_pointer_cast<QKWidget>(cell->shared());
    drawPushMsgList();
    kit::addBtnWaterEffect(*find("btn_pozhen"), true);
}

void LongMenPoLayer::registerEvents() {
    TopBarScreen::registerEvents();
    using M = LongMenPoManager;
    // Only the live copy gets click handlers, with cells numbered from 1; the manager turns them
    // into the server's zero-based index.
    for (int cell = 1; cell <= M::kCells; ++cell) onClick(boxPath(kLive, cell), [this, cell] { onBoxClick(cell); });
    onClick("btn_pozhen", [this] { onBreakStartClick(); });
    onClick("btn_sy", [this] { onItem_1UseClick(); });
    onClick("btn_shuaxin", [this] { onRefreshAwardClick(); });
    onClick("btn_help", [] { the<connection::CommonManager>().showRuleLyaer("longmenpo"); });
    listen(M::RECEIVE_FLOOR_INFO, [this] {
        // After reShow() the state is redrawn in place. Any other info reply, such as the one
        // requested at the end of a run, slides back to floor 0.
        if (isReShowInfo_) {
            isReShowInfo_ = false;
            return drawFloorInfo();
        }
        floorId_ = 0;
        acDrawFloor0(0);
        drawAward(0);
    });
    listen(M::RECEIVE_BREAK_START, [this] {
        floorId_ = 1;
        find<QKLabel>("txt_pz.txt_num")->setText(std::to_string(floors().getCurInfo().challengeCount.value_or(0)));
        drawFloor(1);
    });
    listen(M::RECEIVE_BREAK_CLICK, [this](const BreakClick& click) {
        // The cell's content is drawn before its box is opened, because openBox() fades the
        // content in only if it is already visible.
        drawPoint(click.index, click.type);
        resolvePick(click);
    });
    listen(M::RECEIVE_REFRESH_AWARD, [this](int first) {
        // The event carries the first re-rolled floor. If that is the floor on screen, its grid is
        // drawn afresh as well as the award list.
        if (first == floorId_) drawFloor(floorId_);
        drawAward(first);
        isFreshAward_ = false;
    });
    listen(M::RECEIVE_USE_ITEM_1, [this](const UsedReveal& reveal) {
        drawPoint(reveal.index, reveal.type);
        openBox(reveal.index);
        brushItemNum();
    });
    listen(M::RECEIVE_USE_ITEM_2, [this](bool revived) {
        // A reply that did not raise the revive count changes nothing here. A real revival unlocks
        // the same grid, so the player goes on picking among the boxes still closed.
        if (!revived) return;
        toastMessage(data::text("LongMenPoLayer_txt11"));
        isDealBox_ = false;
        brushItemNum();
    });
    listen(M::RECEIVE_USE_ITEM_3, [this](const std::vector<int>& kinds) {
        // The old grid is uncovered first, and 3 seconds later the same floor number slides in as
        // a fresh grid. The lock from the pick ends when that slide has settled.
        drawAllPoint(kinds);
        toastMessage(data::text("LongMenPoLayer_txt12"));
        openLastBox();
        after(kNextWait, [this] { acDrawFloor(floorId_); });
        brushItemNum();
    });
    listen(M::RECEIVE_CLEAR_24, [this] {
        find<QKLabel>("txt_pz.txt_num")->setText(std::to_string(floors().getCurInfo().challengeCount.value_or(0)));
        // The start price depends on the number of runs made, so floor 0 is redrawn when that
        // number is cleared. During a slide or a run the grid is left alone.
        if (floorId_ == 0 && !isDealBox_) drawFloor(0);
    });
    listen(M::RECEIVE_PUSH_MSG, [this] { drawPushMsgList(); });
    // The answer to requestShowFloorInfo(), which is sent once neither revive nor reset is going
    // to happen; showing the kinds is therefore the last step before the run ends.
    listen(M::RECEIVE_SHOW_FLOOR_INFO, [this](const std::vector<int>& kinds) {
        drawAllPoint(kinds);
        endRun();
    });
    listen(mall::MallManager::ReceiveBuyLongMenPoResult, [this](int state, int itemId) { onPurchase(state, itemId); });
    startCountdown();
}

void LongMenPoLayer::removeEvents() {
    if (end_timerID_) the<Director>().removeTimer(*end_timerID_);
    // Emptying the optional makes a second call harmless, since no old id is left to be removed
    // twice.
    end_timerID_.reset();
    TopBarScreen::removeEvents();
}

void LongMenPoLayer::onShow() {
    TopBarScreen::onShow();
    // Set by resolvePick() just before the reward list opens, so the first onShow() after it moves
    // the run on. It is cleared first, so one reward advances one floor.
    if (isShowReward_) {
        isShowReward_ = false;
        NextFloor();
    }
}

void LongMenPoLayer::reShow() {
    TopBarScreen::reShow();
    // Must be set before the reply arrives, as the info handler uses it to choose between drawing
    // in place and sliding to floor 0.
    isReShowInfo_ = true;
    floors().requestInfo();
}

void LongMenPoLayer::removeUI() {
    tableView_ = {};
    msgcellmodel_.reset();
    // Cleared before the base class takes the widgets down; after() and playAtCell() test this
    // pointer and then do nothing.
    effectLayer_ = nullptr;
    TopBarScreen::removeUI();
}

// --- the grid ---------------------------------------------------------------------------------------------------

std::string LongMenPoLayer::cellPath(int copy, int cell, std::string_view part) const {
    std::string path = "panel_" + std::to_string(copy) + ".panel_item.img_" + std::to_string(cell);
    if (!part.empty()) path += "." + std::string(part);
    return path;
}

// Boxes live in a tree of their own beside the grounds, so a box can be hidden while its cell
// stays: copy 1, cell 5, part "img" gives "panel_1.panel_box.node_5.img".
std::string LongMenPoLayer::boxPath(int copy, int cell, std::string_view part) const {
    std::string path = "panel_" + std::to_string(copy) + ".panel_box.node_" + std::to_string(cell);
    if (!part.empty()) path += "." + std::string(part);
    return path;
}

void LongMenPoLayer::setIdle(bool on) {
    for (int cell = 1; cell <= LongMenPoManager::kCells; ++cell) {
        QKWidget* box = find(boxPath(kLive, cell));
        // The old light is stopped even when turning on, so repeated calls do not stack two
        // effects under one name.
        kit::EffectPlayer::stop(*box, kIdleName);
        if (on && box->isVisible())
            kit::EffectPlayer::play(*box, kIdle,
                                    {.at = {box->getContentSize().width / 2, box->getContentSize().height / 2},
                                     .z = kBehindTheChest,
                                     .scale = kChestLightScale,
                                     .name = std::string(kIdleName)});
    }
}

// Resets the live grid to closed boxes on plain ground without moving it, then sets the controls
// for floor 0 (start button with its price) or for a running floor (reveal button). It also makes
// f the current floor, so code that still needs the old number has to read it first.
void LongMenPoLayer::drawFloor(int f) {
    floorId_ = f;
    kindsShown_ = false;
    for (int cell = 1; cell <= LongMenPoManager::kCells; ++cell) {
        // openBox() hides the node and its picture separately, so both have to be brought back.
        find(boxPath(kLive, cell))->setVisible(true);
        find(boxPath(kLive, cell, "img"))->setVisible(true);
        find(boxPath(kLive, cell, "img"))->setOpacity(255);
        find<QKImage>(cellPath(kLive, cell))->setTexture(std::string(kPlainGround));
        find(cellPath(kLive, cell, "item"))->setVisible(false);
    }
    effectLayer_->removeAllChildren();
    const auto& ordinals = data::textList("EnumWuxueLevelType");
    // Floor f uses entry f - 1: floor 3 reads entry 2. Floor 0 and floors past the end of the list
    // fall back to entry 0, and an empty list gives an empty text.
    const std::size_t entry = f >= 1 && std::size_t(f) <= ordinals.size() ? std::size_t(f - 1) : 0;
    find<QKLabel>("txt_tongbi")->setText(ordinals.empty() ? std::string() : ordinals[entry]);
    brushItemNum();
    auto* start = find("btn_pozhen");
    if (f == 0) {
        setIdle(false);
        start->setVisible(true);
        const int cost = floors().getBreakConsume();
        auto& common = the<connection::CommonManager>();
        if (cost > 0) {
            find<QKLabel>("btn_pozhen.txt_numb")->setText(std::to_string(cost));
            find("btn_pozhen.img_price_bg")->setVisible(true);
            // The red point marks a free start, so it is removed under the same name as soon as a
            // price applies.
            common.setRedPoint(start, false, std::string(kFreePoint));
        } else {
            find<QKLabel>("btn_pozhen.txt_numb")->setText(data::text("common_free"));
            find("btn_pozhen.img_price_bg")->setVisible(false);
            common.setRedPoint(start, true, std::string(kFreePoint));
        }
        find("btn_sy")->setVisible(false);
    } else {
        setIdle(true);
        start->setVisible(false);
        find("btn_sy")->setVisible(true);
    }
}

// Draws a floor at rest, with no slide, for a state just received. Running slides are stopped, the
// live grid goes to its home and the snapshot is parked 640 below its own, hidden.
void LongMenPoLayer::drawFloor0(int f) {
    for (int copy : {kLive, kSnapshot}) find("panel_" + std::to_string(copy))->stopAllActions();
    find("panel_1")->setPosition(home_[0]);
    find("panel_2")->setPosition({home_[1].x, home_[1].y - kScreenHeight});
    find("panel_2")->setVisible(false);
    drawFloor(f);
    if (f == 0) return;
    // Cells the run already knows as traps. The list counts from 0 and the widgets from 1, so
    // point 0 is cell 1; values outside the grid are skipped.
    for (int point : floors().getCurInfo().point.value_or(std::vector<int>{})) {
        const int cell = point + 1;
        if (cell < 1 || cell > LongMenPoManager::kCells) continue;
        find<QKImage>(cellPath(kLive, cell))->setTexture(std::string(kTrapGround));
        find(boxPath(kLive, cell))->setVisible(false);
        // drawFloor() has just lit every box, so the light of a box hidden here has to be put out
        // again.
        kit::EffectPlayer::stop(*find(boxPath(kLive, cell)), kIdleName);
    }
}

// Paints what lies under a box, without opening it. Kinds below kTrap show an item on plain
// ground; kTrap and anything above it show trap ground and no item. The index counts from 1, and
// one outside the grid is ignored.
void LongMenPoLayer::drawPoint(int index, int type) {
    if (index < 1 || index > LongMenPoManager::kCells) return;
    auto* ground = find<QKImage>(cellPath(kLive, index));
    auto* content = find<QKImage>(cellPath(kLive, index, "item"));
    if (type < LongMenPoManager::kTrap) {
        ground->setTexture(std::string(kPlainGround));
        content->setTexture(std::string(type == LongMenPoManager::kChest ? kChest : kLuckyBag));
        content->setVisible(true);
    } else {
        ground->setTexture(std::string(kTrapGround));
        content->setVisible(false);
    }
}

void LongMenPoLayer::drawAllPoint(const std::vector<int>& kinds) {
    // Entry 0 belongs to cell 1. A list longer than the grid is cut off, and a shorter one leaves
    // the remaining cells as they are.
    for (std::size_t i = 0; i < kinds.size() && i < std::size_t(LongMenPoManager::kCells); ++i)
        drawPoint(int(i) + 1, kinds[i]);
    // An empty list told nothing, so the flag stays down and deathQuestion() can still ask the
    // server for the kinds.
    if (!kinds.empty()) kindsShown_ = true;
}

void LongMenPoLayer::acDrawFloor(int f) { slide(f, true); }

void LongMenPoLayer::acDrawFloor0(int f) { slide(f, false); }

// Changes floors by moving two grids at once: the look of the old floor is copied to the snapshot,
// which leaves the screen while the live grid, already redrawn for floor f, comes in from the
// other side.
void LongMenPoLayer::slide(int f, bool down) {
    auto* live = find("panel_1");
    auto* snap = find("panel_2");
    live->setVisible(true);
    snap->setVisible(true);
    for (int cell = 1; cell <= LongMenPoManager::kCells; ++cell) {
        auto* from = find<QKImage>(cellPath(kLive, cell));
        auto* to = find<QKImage>(cellPath(kSnapshot, cell));
        // The copy has to be finished before drawFloor() below resets the live cells; otherwise
        // the leaving grid would already look like the new floor.
        to->setTexture(from->getTexture());
        auto* fromItem = find<QKImage>(cellPath(kLive, cell, "item"));
        auto* toItem = find<QKImage>(cellPath(kSnapshot, cell, "item"));
        toItem->setTexture(fromItem->getTexture());
        toItem->setVisible(fromItem->isVisible());
        toItem->setOpacity(fromItem->getOpacity());
        find(boxPath(kSnapshot, cell))->setVisible(false);
    }
    live->stopAllActions();
    snap->stopAllActions();
    snap->setPosition(home_[0]);
    // Down to a floor the new grid comes from above; back to floor 0 it comes from below.
    const float from = down ? kScreenHeight : -kScreenHeight;
    // Going down, the live grid starts at home + 640, runs to home - 5 in 0.3 s and settles at
    // home in 0.1 s, while the snapshot leaves to home - 640. Going back, all the signs are
    // reversed.
    live->setPosition({home_[0].x, home_[0].y + from});
    // Locks the grid while it moves. The last step of the live grid's sequence unlocks it, and the
    // weak scope keeps that step from touching a screen that has gone.
    isDealBox_ = true;
    auto settled = std::make_shared<engine::CallFunc>([alive = scope().weak(), this] {
        if (!alive.expired()) isDealBox_ = false;
    });
    live->runAction(
        engine::Sequence::create(engine::FiniteActionPtr(std::make_shared<engine::MoveTo>(
                                     kSlideSeconds, Vec2{home_[0].x, home_[0].y + (down ? -kOvershoot : kOvershoot)})),
                                 engine::FiniteActionPtr(std::make_shared<engine::MoveTo>(kSettleSeconds, home_[0])),
                                 engine::FiniteActionPtr(settled)));
    snap->runAction(engine::Sequence::create(
        engine::FiniteActionPtr(std::make_shared<engine::MoveTo>(kSlideSeconds, Vec2{home_[0].x, home_[0].y - from})),
        engine::FiniteActionPtr(std::make_shared<engine::Hide>())));
    drawFloor(f);
}

void LongMenPoLayer::playAtCell(std::string_view effect, int index) {
    if (!effectLayer_) return;
    // Grid and effect layer have different parents, so the cell's centre is taken to world space
    // and from there into the layer's own coordinates.
    QKWidget* cell = find(cellPath(kLive, index));
    const Vec2 at = effectLayer_->convertToNodeSpace(
        cell->convertToWorldSpace({cell->getContentSize().width / 2, cell->getContentSize().height / 2}));
    kit::EffectPlayer::play(*effectLayer_, effect, {.at = at, .z = rowDepth(index), .loop = false});
}

// Breaks one box open. Variant 1 is for the boxes nobody picked and differs only in the effect
// played over the cell. The content must have been set by drawPoint() beforehand if it is to fade
// in.
void LongMenPoLayer::openBox(int index, int variant) {
    if (index < 1 || index > LongMenPoManager::kCells) return;
    playAtCell(variant == 1 ? kRestFx : kPick, index);
    QKWidget* box = find(boxPath(kLive, index));
    // The picture goes at once but the node stays for 1 second, because the breaking effect is
    // played on the node and would vanish with it.
    find(boxPath(kLive, index, "img"))->setVisible(false);
    kit::EffectPlayer::stop(*box, kIdleName);
    kit::EffectPlayer::play(*box, kBreak,
                            {.at = {box->getContentSize().width / 2, box->getContentSize().height / 2},
                             .z = rowDepth(index),
                             .loop = false});
    box->runAction(engine::Sequence::create(engine::FiniteActionPtr(std::make_shared<engine::DelayTime>(kBoxHideDelay)),
                                            engine::FiniteActionPtr(std::make_shared<engine::Hide>())));
    auto* content = find(cellPath(kLive, index, "item"));
    if (content->isVisible()) {
        // Starts fully transparent, so the content appears during the second in which the box
        // falls apart.
        content->setOpacity(0);
        content->runAction(std::make_shared<engine::FadeIn>(kFadeSeconds));
    }
}

void LongMenPoLayer::openLastBox() {
    for (int cell = 1; cell <= LongMenPoManager::kCells; ++cell)
        if (find(boxPath(kLive, cell, "img"))->isVisible() && find(boxPath(kLive, cell))->isVisible()) openBox(cell, 1);
}

// The wait is an action of the effect layer and the callback also checks the screen's scope, so
// callers may capture this without a check of their own. With no effect layer the callback is
// dropped, not run at once.
void LongMenPoLayer::after(float seconds, std::function<void()> then) {
    if (!effectLayer_) return;
    auto call = std::make_shared<engine::CallFunc>([alive = scope().weak(), then = std::move(then)] {
        if (!alive.expired()) then();
    });
    effectLayer_->runAction(engine::Sequence::create(
        engine::FiniteActionPtr(std::make_shared<engine::DelayTime>(seconds)), engine::FiniteActionPtr(call)));
}

// --- the run ----------------------------------------------------------------------------------------------------

void LongMenPoLayer::onBoxClick(int cell) {
    if (floorId_ <= 0) return void(toastMessage(data::text("LongMenPoLayer_txt9")));
    if (isDealBox_) return;
    floors().requestBreakClick(floorId_, cell);
}

void LongMenPoLayer::onBreakStartClick() {
    const int cost = floors().getBreakConsume();
    // The cost is captured by value because the dialog answers after this function has returned.
    // The balance is tested on confirming, so the question itself appears even to a player who
    // cannot pay.
    const auto start = [cost] {
        if (the<model::MainPlayer>().getResValueByType(data::EnumDropType::SYCEE) < cost)
            return void(toastMessage(data::text("common_your_yuanbao")));
        floors().requestBreakStart();
    };
    if (cost <= 0) return start();
    SureOptions options = question(say("LongMenPoLayer_txt13", cost));
    // The reminder's state is held in the manager's break_start_cost_tip, so it outlives this
    // screen; the manager's restart() resets it.
    kit::ConfirmDialog::ask(kit::Remind::session(floors().break_start_cost_tip), std::move(options), start);
}

// Plays out a pick. A chest or bag leads to the reward list after 2 s. A trap plays its effect at
// once, the failure effect at 1.5 s and brings the questions at 3.5 s. The click is copied into
// the wait because the event's reference does not last that long.
void LongMenPoLayer::resolvePick(const BreakClick& click) {
    isDealBox_ = true;
    openBox(click.index);
    const bool trap = click.type == LongMenPoManager::kTrap;
    if (trap) {
        playAtCell(kTrapFx, click.index);
        after(kFailDelay, [this] {
            kit::EffectPlayer::play(
                *effectLayer_, kFailFx,
                {.at = {effectLayer_->getContentSize().width / 2, effectLayer_->getContentSize().height / 2},
                 .z = kEffectZ,
                 .loop = false});
        });
    }
    after(trap ? kTrapWait : kOpenWait, [this, click] {
        // The other cells' kinds may come with the pick. They are drawn only now, under boxes that
        // are still closed, and become visible when openLastBox() breaks those.
        if (!click.typeList.empty()) drawAllPoint(click.typeList);
        const auto& floor = floors().getFloorInfoById(floorId_);
        QKArray<data::RewardDisplay> rewards;
        const auto add = [&rewards](const s2c::DropItem& drop) {
            if (auto reward = data::getReward({drop.type, drop.itemId, drop.number})) rewards.push(*reward);
        };
        // The reply tells only the kind of cell; what was won is looked up in the floor's data: a
        // single item for a chest, a list for a bag. Drops without a display entry are left out.
        if (click.type == LongMenPoManager::kChest) {
            if (floor.item) add(*floor.item);
        } else if (click.type == LongMenPoManager::kLuckyBag) {
            for (const auto& drop : floor.luckyBag.value_or(std::vector<s2c::DropItem>{})) add(drop);
        } else {
            return deathQuestion(kindsShown_);
        }
        // Has to be up before the list is shown, as onShow() relies on it to call NextFloor().
        isShowReward_ = true;
        the<RewardManager>().showRewardListLayer(rewards);
    });
}

// Breaks the remaining boxes and, 3 seconds later, goes one floor down. On the last floor it plays
// the closing effect instead and requests the info, whose reply returns the screen to floor 0.
void LongMenPoLayer::NextFloor() {
    openLastBox();
    if (floorId_ >= LongMenPoManager::kFloors) {
        kit::EffectPlayer::play(
            *effectLayer_, kDoneFx,
            {.at = {effectLayer_->getContentSize().width / 2, effectLayer_->getContentSize().height / 2},
             .z = kEffectZ,
             .loop = false});
        return after(kNextWait, [] { floors().requestInfo(); });
    }
    after(kNextWait, [this] {
        // The manager moves first: drawing the floor refreshes the item counters, which must
        // already see the used counts set back to 0.
        floors().nextFloor();
        acDrawFloor(floorId_ + 1);
    });
}

// Tries the ways out of a trap in order: revive, then reset, then the end of the run. Results 0
// (in the bag) and 1 (has to be bought) both allow the question; 2 (limit used up) and -1 (floor
// unknown) pass on to the next way.
void LongMenPoLayer::deathQuestion(bool kindsShown) {
    const int revive = floors().isItemCanUse(LongMenPoManager::Item_2, floorId_);
    if (revive == 0 || revive == 1) return reviveQuestion();
    const int reset = floors().isItemCanUse(LongMenPoManager::Item_3, floorId_);
    if (reset == 0 || reset == 1) return resetQuestion();
    // Without the kinds the server is asked for them, and the handler of its answer ends the run;
    // with the kinds already drawn the run ends directly.
    if (!kindsShown) return floors().requestShowFloorInfo(floorId_);
    endRun();
}

void LongMenPoLayer::reviveQuestion() {
    const int check = floors().isItemCanUse(LongMenPoManager::Item_2, floorId_);
    // Up for as long as the question or the shop behind it is open, so that drawFloorInfo() does
    // not ask a second time when the state is reloaded meanwhile.
    isRevive_ = true;
    auto alive = scope().weak();
    const auto ok = [this, alive, check](const std::any&) {
        if (alive.expired()) return;
        if (check == 0) {
            floors().requestItem_2(floorId_, 1);
            isRevive_ = false;
            return;
        }
        the<mall::MallManager>().showBuyLMPItem(
            LongMenPoManager::kReviveItem,
            [this, alive] {
                if (alive.expired()) return;
                // Only notes that the purchase belongs to this question. The revive request goes
                // out from onPurchase() once the shop's result arrives with state 0.
                isQuestionItem2_ = true;
                isRevive_ = false;
            },
            [this, alive] {
                if (alive.expired()) return;
                isRevive_ = false;
                resetQuestion();
            });
    };
    const auto cancel = [this, alive](const std::any&) {
        if (alive.expired()) return;
        isRevive_ = false;
        resetQuestion();
    };
    the<connection::CommonManager>().showOperateSureLayer(ok, cancel, question(data::text("LongMenPoLayer_txt7")));
}

void LongMenPoLayer::resetQuestion() {
    // Checked again here because declining the revival leads straight to this question, without
    // passing the check in deathQuestion().
    const int check = floors().isItemCanUse(LongMenPoManager::Item_3, floorId_);
    if (check != 0 && check != 1) return floors().requestShowFloorInfo(floorId_);
    isRevive_ = true;
    auto alive = scope().weak();
    const auto ok = [this, alive, check](const std::any&) {
        if (alive.expired()) return;
        if (check == 0) {
            isRevive_ = false;
            floors().requestItem_3(floorId_);
            return;
        }
        the<mall::MallManager>().showBuyLMPItem(
            LongMenPoManager::kResetItem,
            [this, alive] {
                if (alive.expired()) return;
                isQuestionItem3_ = true;
                isRevive_ = false;
            },
            [this, alive] {
                if (alive.expired()) return;
                isRevive_ = false;
                floors().requestShowFloorInfo(floorId_);
            });
    };
    const auto cancel = [this, alive](const std::any&) {
        if (alive.expired()) return;
        isRevive_ = false;
        // Declining the reset is the last refusal: the reply with the kinds draws them and ends
        // the run.
        floors().requestShowFloorInfo(floorId_);
    };
    the<connection::CommonManager>().showOperateSureLayer(ok, cancel, question(data::text("LongMenPoLayer_txt8")));
}

// The captured-nothing callback is enough here, as the reply to requestInfo() does the rest by
// sliding floor 0 in.
void LongMenPoLayer::endRun() {
    openLastBox();
    after(kNextWait, [] { floors().requestInfo(); });
}

void LongMenPoLayer::onPurchase(int state, int itemId) {
    // State 0 is a completed purchase. One made from a question is used at once; any other only
    // refreshes the counters.
    if (state == 0) {
        if (itemId == LongMenPoManager::kReviveItem && isQuestionItem2_)
            floors().requestItem_2(floorId_, 1);
        else if (itemId == LongMenPoManager::kResetItem && isQuestionItem3_)
            floors().requestItem_3(floorId_);
        else
            brushItemNum();
    }
    // Cleared whatever the result, so a later purchase of the same item from elsewhere is not
    // taken for an answer to an old question.
    isQuestionItem2_ = false;
    isQuestionItem3_ = false;
}

void LongMenPoLayer::onItem_1UseClick() {
    if (floorId_ <= 0 || isDealBox_) return;
    switch (floors().isItemCanUse(LongMenPoManager::Item_1, floorId_)) {
        case 0: {
            // A copy, so the question stays tied to the floor it was asked on and its callback
            // needs nothing from the screen.
            const int floorId = floorId_;
            the<connection::CommonManager>().showOperateSureLayer(
                [floorId](const std::any&) { floors().requestItem_1(floorId); }, nullptr,
                {.title = data::text("TreasureMain_tips1"), .msg = data::text("LongMenPoLayer_txt1")});
            break;
        }
        case 1:
            the<mall::MallManager>().showBuyLMPItem(LongMenPoManager::kRevealItem);
            break;
        case 2:
            toastMessage(data::text("LongMenPoLayer_txt2"));
            break;
        default:
            break;
    }
}

void LongMenPoLayer::onRefreshAwardClick() {
    if (isDealBox_) return;
    if (floors().isCanBrush(floorId_) == 1) return void(toastMessage(data::text("LongMenPoLayer_txt14")));
    const int cost = floors().getBrushConsume();
    auto alive = scope().weak();
    the<connection::CommonManager>().showOperateSureLayer(
        [this, alive, cost](const std::any&) {
            // The balance is tested when the player confirms, and the scope first, since the
            // screen may have closed while the question was open.
            if (alive.expired() || !the<model::MainPlayer>().isEnough(data::EnumDropType::SYCEE, cost)) return;
            isFreshAward_ = true;
            floors().requestRefreshAward();
        },
        nullptr, {.title = data::text("TreasureMain_tips1"), .msg = say("LongMenPoLayer_txt4", cost)});
}

void LongMenPoLayer::brushItemNum() {
    const auto& run = floors().getCurInfo();
    const auto& floor = floors().getFloorInfoById(floorId_);
    const auto counter = [this](std::string_view panel, int left, int limit) {
        find<QKLabel>(std::string(panel) + ".txt_num1")
            ->setText(floorId_ == 0 ? "0/0" : std::to_string(left) + "/" + std::to_string(limit));
    };
    // Shown as left/limit: a limit of 3 with 1 used gives "2/3". The limit comes from the floor
    // and the used count from the run.
    counter("panel_jz", floor.minedCount.value_or(0) - run.minedCount.value_or(0), floor.minedCount.value_or(0));
    counter("panel_kly", floor.reviveCount.value_or(0) - run.reviveCount.value_or(0), floor.reviveCount.value_or(0));
    // Resets are counted over the whole run, as nextFloor() does not zero them, so the count can
    // exceed a floor's limit: limit 1 with 2 used is held at "0/1" instead of "-1/1".
    counter("panel_xhd", std::max(0, floor.resetCount.value_or(0) - run.resetCount.value_or(0)),
            floor.resetCount.value_or(0));
    find<QKLabel>("btn_sy.txt_numb1")
        ->setText(std::to_string(the<model::BagManager>().getItemNumById(LongMenPoManager::kRevealItem)) + "/1");
    if (hasTopBar()) topBar().refreshUI();
}

void LongMenPoLayer::drawFloorInfo() {
    drawAward(0);
    // Has to be cleared by hand, because drawFloor0() stops the slide whose last step would have
    // done it.
    isDealBox_ = false;
    isShowReward_ = false;
    isFreshAward_ = false;
    const auto& run = floors().getCurInfo();
    // The manager's restart() sets the count to -1, which is shown as 0.
    find<QKLabel>("txt_pz.txt_num")->setText(std::to_string(std::max(run.challengeCount.value_or(0), 0)));
    if (run.start.value_or(0) == 1) {
        drawFloor0(run.floorId.value_or(1));
        // A run left standing on a trap resumes with its question. It is told that the kinds are
        // not shown, since drawFloor0() has just closed the grid.
        if (run.die.value_or(0) == 1 && !isRevive_) deathQuestion(false);
    } else {
        drawFloor0(0);
    }
}

}  // namespace nf::floor_breaking
