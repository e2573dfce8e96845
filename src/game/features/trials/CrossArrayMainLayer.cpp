// A floor of the grid trial, the organ panel and the success list of a beaten boss.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/common/kit/RewardStrip.h"
#include "game/connection/CommonManager.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TrialTables.h"
#include "game/features/trials/ChuangzhenManager.h"
#include "game/features/trials/CrossArrayScreens.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::trials {
namespace {

ScreenRegistration<CrossArrayMainLayer> map{std::string(ChuangzhenManager::kMainPath)};
ScreenRegistration<CrossArrayOrganLayer> organ{std::string(ChuangzhenManager::kOrganPath)};
ScreenRegistration<CrossArraySuccessLayer> success{std::string(ChuangzhenManager::kSuccessPath)};

using Chuangzhen = ChuangzhenManager;

// The light cloud marks a closed cell that can be opened now, the dark one a closed cell that
// cannot be reached yet.
constexpr const char* kCloud = "ui_new/crossarray/img_yun.png";
constexpr const char* kDarkCloud = "ui_new/crossarray/img_yun2.png";
constexpr const char* kOrganPicture = "ui_new/crossarray/img_suiji1.png";
constexpr const char* kCellEffect = "effect/crossarray.xml";
constexpr const char* kBoxEffect = "effect/crossarray_box.xml";
constexpr int kMapEffectZ = 1000;
// These serve as the child names of the overlays inside a cell. setGridState finds and removes an
// overlay by its name alone, so the name given to a clone and the one looked up must stay the
// same.
constexpr const char* kGuardTag = "guard";
constexpr const char* kBossTag = "boss";
constexpr const char* kBoxTag = "box";
constexpr Size kMapRewardCell{115, 150};
constexpr int kLightZ = -1;
// Up to this many rewards the success list is as wide as its cells; beyond it the width is fixed
// and the list scrolls.
constexpr int kFewRewards = 8;
constexpr float kWideList = 1136;

// Gives null when the child is missing or is not a widget, so callers can test a single pointer.
QKWidget* arrayChild(QKWidget& parent, std::string_view name) {
    return dynamic_cast<QKWidget*>(parent.getChildByName(name));
}

/// The pop-in of a lock or an overlay: hidden at scale 1, then after 0.4 s shown, swollen and settled.
void popInAction(QKWidget& widget) {
    // An earlier pop-in may still be running, so it is stopped and the scale set back before a new
    // one starts; two sequences on one widget would fight over its size. The whole run takes 0.7
    // s: 0.4 waiting and 0.3 for the four scale steps.
    widget.stopAllActions();
    widget.setVisible(false);
    widget.setScale(1);
    widget.runAction(engine::Sequence::create(engine::FiniteActionPtr(std::make_shared<engine::DelayTime>(0.4f)),
                                              engine::FiniteActionPtr(std::make_shared<engine::Show>()),
                                              engine::FiniteActionPtr(std::make_shared<engine::ScaleTo>(0.1f, 2.3f)),
                                              engine::FiniteActionPtr(std::make_shared<engine::ScaleTo>(0.05f, 0.8f)),
                                              engine::FiniteActionPtr(std::make_shared<engine::ScaleTo>(0.1f, 1.1f)),
                                              engine::FiniteActionPtr(std::make_shared<engine::ScaleTo>(0.05f, 1.f))));
}

}  // namespace

// --- the map -------------------------------------------------------------------------------------------------------

CrossArrayMainLayer::CrossArrayMainLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("CrossArrayMainLayer");
    setLayerName(std::string(Chuangzhen::kMainPath));
}

// Effect callbacks hold only a weak link to this flag, so one that ends late finds it false or
// gone and does not touch the object.
CrossArrayMainLayer::~CrossArrayMainLayer() { *alive_ = false; }

void CrossArrayMainLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // Takes a sample widget out of the layout to be cloned later. The shared pointer is made
    // before removeFromParent, as the parent may hold the last reference. The sample is hidden, so
    // each clone has to be shown explicitly. Only the cell sample takes touches; on guards, bosses
    // and boxes a tap is meant for the cell beneath.
    const auto take = [this](std::string_view name, bool touchable) {
        auto* widget = find(name);
        auto kept = std::static_pointer_cast<QKWidget>(widget->shared_from_this());
        widget->removeFromParent();
        kept->setVisible(false);
        kept->setTouchEnabled(touchable);
        return kept;
    };
    cellTemplate_ = take("btn_click", true);
    guardTemplate_ = take("btn_zhenwei", false);
    bossTemplate_ = take("btn_hufa", false);
    boxTemplate_ = take("btn_box", false);
}

void CrossArrayMainLayer::registerEvents() {
    // The trial keeps track of the map from here until removeEvents calls forget; the success list
    // asks for it through openMap().
    trial().setMap(std::static_pointer_cast<CrossArrayMainLayer>(shared_from_this()));
    onClick("btn_fanhui", [this] { the<AlertManager>().closeLayer(*this); });
    onClick("btn_help", [] { the<connection::CommonManager>().showRuleLyaer("chuangzhen"); });
    onClick("btn_cz", [this] {
        // No reset while an organ effect is playing, since its end still opens the organ panel.
        if (isShowBuffEffect) return;
        // The question can outlast the map, so the answer holds it weakly: the run is given up
        // either way, and the map is closed only if it still exists.
        std::weak_ptr<BaseLayer> weak = std::static_pointer_cast<BaseLayer>(shared_from_this());
        the<connection::CommonManager>().showOperateSureLayer(
            [weak](const std::any&) {
                trial().GiveUpRush();
                if (auto self = weak.lock()) the<AlertManager>().closeLayer(*self);
            },
            nullptr, {.msg = data::text("CrossArray_PleaseResetInfo")});
    });
    // The kind and the changed flag come only with this event. initMap calls setGridState without
    // them, which draws the same state with no effect or pop-in.
    listen(Chuangzhen::ReceiveGridElement, [this](const int& cell, const std::optional<int>& kind,
                                                  const bool& changed) { setGridState(cell, kind, changed); });
    listen(Chuangzhen::ReceiveBuffElement, [this](const int&) { freshBuff(); });
    // A brushed cell only trades its picture for the light cloud; its lock and overlays are left
    // as they are.
    listen(Chuangzhen::ReceiveCloudBrush, [this](const int& cell) {
        if (auto* widget = cellWidget(cell))
            if (auto* item = dynamic_cast<QKImage*>(arrayChild(*widget, "img_item"))) item->setTexture(kCloud);
    });
    listen(Chuangzhen::ReceiveSuccess, [this](const std::vector<data::DropRecord>& rewards, const int& last) {
        // The rewards are always stored, but the list opens at once only when the map is on top.
        // Otherwise bShowReward stays set, and onShow or onSceneEnter opens it later.
        itemList = rewards;
        isLast = last;
        bShowReward = true;
        if (the<AlertManager>().getTopLayer() == this) openSuccess();
    });
}

void CrossArrayMainLayer::removeEvents() {
    // An organ effect that ends after the map has gone opens nothing.
    isShowBuffEffect = false;
    trial().forget(this);
    BaseLayer::removeEvents();
}

void CrossArrayMainLayer::removeUI() {
    *alive_ = false;
    // Cells and effects are weak references, so clearing them frees no widget. The four samples
    // stand outside the widget tree and are owned here, so setting them to null is what lets them
    // go.
    cells_.clear();
    effects_.clear();
    cellTemplate_ = guardTemplate_ = bossTemplate_ = boxTemplate_ = nullptr;
    BaseLayer::removeUI();
}

void CrossArrayMainLayer::onShow() {
    BaseLayer::onShow();
    if (bShowReward) openSuccess();
}

void CrossArrayMainLayer::onSceneEnter() {
    BaseLayer::onSceneEnter();
    // Back from a fight: a boss beaten there shows its success list now that the map stands on top again.
    if (bShowReward && the<AlertManager>().getTopLayer() == this) openSuccess();
}

void CrossArrayMainLayer::openSuccess() {
    // Cleared first, so that showing the map again in the middle of this call cannot open a second
    // list. The rewards are emptied only after they have been handed over.
    bShowReward = false;
    trial().openCrossArraySuccessLayer(itemList, isLast);
    itemList.clear();
    isLast = 0;
}

// Null for a cell that was never made or whose widget has gone. The plain pointer holds nothing
// alive, so use it at once and do not store it.
QKWidget* CrossArrayMainLayer::cellWidget(int cell) const {
    const auto it = cells_.find(cell);
    if (it == cells_.end()) return nullptr;
    return it->second.lock().get();
}

// Builds or reuses the cells of the current floor and then draws everything on it. It can run
// again on the same map for the next floor, so each step has to cope with cells that already
// exist.
void CrossArrayMainLayer::initMap() {
    auto& manager = trial();
    auto* panel = find("panel_yun");
    const int count = manager.width() * manager.high();
    for (int cell = 1; cell <= count; ++cell) {
        // A cell is cloned once and keeps its name and tap handler for later floors; adding the
        // handler again would be repeated work on the same widget. Numbers start at 1.
        if (cellWidget(cell)) continue;
        auto widget = cellTemplate_->clone();
        widget->setName("cell_" + std::to_string(cell));
        panel->addChild(widget);
        cells_[cell] = widget;
        onClick(*widget, [this, cell] { tapCell(cell); });
    }
    // Every cell of this floor where this floor puts it; those beyond it (of a larger floor before) hidden.
    for (auto& [cell, weak] : cells_) {
        auto widget = weak.lock();
        if (!widget) continue;
        // After a floor of 25 cells, one of 16 leaves cells 17 to 25 hidden and deaf to touches;
        // they are used again when a larger floor follows.
        const bool used = cell <= count;
        widget->setVisible(used);
        widget->setTouchEnabled(used);
        if (!used) continue;
        const auto [x, y] = manager.getPositionByIndex(cell);
        widget->setPosition({x, y});
    }
    // Runs after all cells exist and have their place. Without a kind or a change flag this only
    // draws the stored state.
    for (int cell = 1; cell <= count; ++cell) setGridState(cell);
    const RushZone* zone = manager.getZoneInfo(manager.type);
    kit::setLabelText(find("panel_top.txt_name"), zone ? zone->name : "");
    const auto* floor = manager.getMapGridInfo(manager.type, manager.level);
    // A floor without a row gives an empty word, and a failed format an empty label, so missing
    // data leaves the heading blank or partly filled.
    const std::string word = floor ? data::textListAt("EnumWuxueLevelType", floor->floor) : std::string();
    kit::setLabelText(find("panel_top.txt_ceng"),
                      data::stringUtils::format(data::text("LunJianFeng_txt_bpbuff_layer"), word).value_or(""));
    freshBuff();
}

void CrossArrayMainLayer::freshBuff() {
    const std::pair<int, std::string> lines[] = {{1, "panel_left.txt_sx"}, {2, "panel_left.txt_sx2"}};
    for (const auto& [type, path] : lines) {
        // A buff type without a value counts as 0, and a value of 0 hides its whole line. Types 1
        // and 2 each have a fixed line in the left panel.
        const double v = trial().getOrganBuffByType(type).value.value_or(0);
        auto* line = find(path);
        line->setVisible(v != 0);
        if (v == 0) continue;
        auto* up = find<QKLabel>(path + ".txt_effect1");
        auto* down = find<QKLabel>(path + ".txt_effect2");
        // Rounded to whole percent. A negative number brings its own minus sign and only the plus
        // is added: 12.6 reads "+13%", -7.4 reads "-7%".
        const std::string number = std::to_string(int(std::lround(v)));
        up->setVisible(v > 0);
        down->setVisible(v < 0);
        if (v > 0)
            up->setText("+" + number + "%");
        else
            down->setText(number + "%");
    }
}

void CrossArrayMainLayer::removeOverlay(QKWidget& cell, std::string_view tag) {
    if (auto* overlay = arrayChild(cell, tag)) overlay->removeFromParent();
}

void CrossArrayMainLayer::popIn(QKWidget& widget) { popInAction(widget); }

// A negative animation means the box effect, played from index 0 of its own file; from 0 up it is
// the index in the cell effect file. The effect hangs on the panel and not on the cell, so it is
// placed by the cell's map position: for a cell at (200, 300) a box effect stands at (204, 320),
// any other at (204, 290).
void CrossArrayMainLayer::playCellEffect(int cell, int animation, std::function<void()> done) {
    const auto [x, y] = trial().getPositionByIndex(cell);
    const bool box = animation < 0;
    const Vec2 at = box ? Vec2{x + 4, y + 20} : Vec2{x + 4, y - 10};
    auto* panel = find("panel_yun");
    auto* effect = kit::EffectPlayer::play(*panel, box ? kBoxEffect : kCellEffect,
                                           {.at = at,
                                            .z = kMapEffectZ,
                                            .loop = false,
                                            .index = box ? 0 : animation,
                                            .name = "effect_" + std::to_string(cell),
                                            .onEnd = std::move(done)});
    // Remembered by cell, and weakly, so that setGridState can remove an effect still running when
    // the cell changes again. No entry is made when nothing was played.
    if (effect) effects_[cell] = std::static_pointer_cast<engine::Node>(effect->shared_from_this());
}

// Draws one cell from the trial's state: closed, open or already got. It can be called at any time
// for any cell. buffKind and changed tell only whether the change should be animated; without
// both, open and got cells are simply drawn.
void CrossArrayMainLayer::setGridState(int cell, std::optional<int> buffKind, bool changed) {
    auto* widget = cellWidget(cell);
    if (!widget) return;
    auto& manager = trial();
    // An effect from the previous state would go on playing above the new picture, so it is taken
    // away before anything is drawn.
    if (const auto it = effects_.find(cell); it != effects_.end()) {
        if (auto running = it->second.lock()) running->removeFromParent();
        effects_.erase(it);
    }
    // A box is removed every time and made anew in its own branch, while guard and boss overlays
    // are kept as long as the kind stays the same.
    removeOverlay(*widget, kBoxTag);
    auto* item = dynamic_cast<QKImage*>(arrayChild(*widget, "img_item"));
    auto* lock = arrayChild(*widget, "img_close");
    item->setScale(1);
    const int state = manager.stateOf(cell);
    const GridElement* element = manager.elementOf(cell);
    // Stopping comes before hiding: a pop-in still in its 0.4 s wait would otherwise show the lock
    // again afterwards.
    const auto clearLock = [lock] {
        lock->stopAllActions();
        lock->setVisible(false);
    };
    if (state == Chuangzhen::GridStateClosed) {
        item->setVisible(true);
        item->setTexture(kCloud);
        // The lock pops in only when this call reports a change; on a plain redraw it is simply
        // there.
        if (manager.touchOf(cell) == Chuangzhen::DisTouch) {
            if (changed)
                popInAction(*lock);
            else
                lock->setVisible(true);
        } else {
            clearLock();
        }
        // Overrides the light cloud set above when the cell cannot be opened yet, so the order of
        // the two matters.
        if (!manager.canTouchOpen(cell)) item->setTexture(kDarkCloud);
        removeOverlay(*widget, kGuardTag);
        removeOverlay(*widget, kBossTag);
        return;
    }
    clearLock();
    if (state == Chuangzhen::GridStateOpen) {
        // An element that is missing or has no type is treated as an empty cell.
        const int kind = element && element->type ? *element->type : Chuangzhen::ElementNone;
        QKWidget* shown = nullptr;
        if (kind == Chuangzhen::ElementBox) {
            item->setVisible(false);
            removeOverlay(*widget, kGuardTag);
            removeOverlay(*widget, kBossTag);
            auto box = boxTemplate_->clone();
            box->setName(kBoxTag);
            box->setVisible(true);
            box->setPosition({widget->getSize().width / 2, widget->getSize().height / 2});
            widget->addChild(box);
            shown = box.get();
        } else if (kind == Chuangzhen::ElementGuard || kind == Chuangzhen::ElementBoss) {
            item->setVisible(false);
            const bool guard = kind == Chuangzhen::ElementGuard;
            // Only the other kind is removed. An overlay of the right kind stays, and setGuardInfo
            // below just renews its head picture.
            removeOverlay(*widget, guard ? kBossTag : kGuardTag);
            auto* overlay = arrayChild(*widget, guard ? kGuardTag : kBossTag);
            if (!overlay) {
                // Cloned from a hidden sample, hence the explicit setVisible; it is centred on the
                // cell it is added to.
                auto made = (guard ? guardTemplate_ : bossTemplate_)->clone();
                made->setName(guard ? kGuardTag : kBossTag);
                made->setVisible(true);
                made->setPosition({widget->getSize().width / 2, widget->getSize().height / 2});
                widget->addChild(made);
                overlay = made.get();
            }
            setGuardInfo(*overlay, element->assId);
            shown = overlay;
        } else {
            // An organ is shown through the cell's own picture and an empty cell shows nothing, so
            // neither has an overlay; shown stays null and the appearance below is skipped.
            removeOverlay(*widget, kGuardTag);
            removeOverlay(*widget, kBossTag);
            item->setVisible(kind == Chuangzhen::ElementBuff);
            if (kind == Chuangzhen::ElementBuff) item->setTexture(kOrganPicture);
        }
        // The overlay stays hidden for the first 0.4 s of its pop-in while effect 0 plays above
        // the cell, so it seems to come out of the effect.
        if (buffKind && changed && shown) {
            popInAction(*shown);
            playCellEffect(cell, 0, nullptr);
        }
        return;
    }
    // Got.
    item->setVisible(false);
    removeOverlay(*widget, kGuardTag);
    removeOverlay(*widget, kBossTag);
    // A plain redraw ends here, with the cell left empty. Only a cell got just now plays an
    // effect.
    if (!buffKind || !changed) return;
    if (element && element->type == Chuangzhen::ElementBox) return playCellEffect(cell, -1, nullptr);
    const int kind = *buffKind;
    // From here tapCell and the reset button do nothing, so no other cell is opened while the
    // organ's effect plays.
    if (kind > 0) isShowBuffEffect = true;
    // The id is copied now, because the element behind the pointer may have changed by the time
    // the effect ends.
    const std::optional<int> organId = element ? std::optional<int>{element->assId} : std::nullopt;
    std::weak_ptr<bool> alive = alive_;
    // The kind doubles as the animation's index. The end can come after the map was taken down, so
    // the flag is checked before this is used; removeUI sets it false even while the object itself
    // still lives.
    playCellEffect(cell, kind, [this, alive, organId] {
        if (alive.expired() || !*alive.lock()) return;
        if (!organId) return;
        isShowBuffEffect = false;
        trial().openCrossArrayOrganLayer(*organId);
    });
}

void CrossArrayMainLayer::setGuardInfo(QKWidget& overlay, int npcId) {
    // With no id, or an id without a row, the overlay keeps the picture it already has.
    if (npcId <= 0) return;
    const auto* row = trial().getNpcInfoById(npcId);
    if (!row) return;
    if (auto* head = dynamic_cast<QKImage*>(arrayChild(overlay, "img_touxiang")))
        head->setTexture("icon/head/" + row->image + ".png");
}

// Decides by state what a tap does. A got or empty cell ignores it, and a closed one answers with
// a toast if it is locked or cannot be reached yet. A guard or boss opens the guard screen, which
// calls OpenPoint itself when the player takes the challenge. A closed cell within reach, a box
// and an organ go straight to OpenPoint.
void CrossArrayMainLayer::tapCell(int cell) {
    if (isShowBuffEffect) return;
    auto& manager = trial();
    const int state = manager.stateOf(cell);
    if (state == Chuangzhen::GridStateGet) return;
    if (state == Chuangzhen::GridStateClosed) {
        if (manager.touchOf(cell) == Chuangzhen::DisTouch)
            return void(toastMessage(data::text("CrossArray_PleasePassGuard")));
        if (!manager.canTouchOpen(cell)) return void(toastMessage(data::text("CrossArray_PleaseOpenGuard")));
    } else if (const GridElement* element = manager.elementOf(cell)) {
        const int kind = element->type.value_or(Chuangzhen::ElementNone);
        if (kind == Chuangzhen::ElementNone) return;
        if (kind == Chuangzhen::ElementGuard || kind == Chuangzhen::ElementBoss)
            return manager.openCrossArrayArmyVsLayer(element->assId, cell);
    }
    manager.OpenPoint(cell);
}

// --- the organ panel -----------------------------------------------------------------------------------------------

CrossArrayOrganLayer::CrossArrayOrganLayer() : BaseLayer(std::string(kLayout)) { setClassName("CrossArrayOrganLayer"); }

void CrossArrayOrganLayer::setInfo(int num, const std::string& describe) {
    // The sign picks one of two sets of widgets, and 0 counts as bad. 10 reads "+10%" after the
    // description; -5 reads "-5%", as the number brings its own minus.
    const bool good = num > 0;
    for (std::string_view name : {"img_good", "txt_good"}) find(name)->setVisible(good);
    for (std::string_view name : {"img_bad", "txt_bad"}) find(name)->setVisible(!good);
    if (good)
        kit::setLabelText(find("txt_good"), describe + "+" + std::to_string(num) + "%");
    else
        kit::setLabelText(find("txt_bad"), describe + std::to_string(num) + "%");
}

// --- the success list ----------------------------------------------------------------------------------------------

std::pair<int, float> CrossArraySuccessLayer::listShape(int rewards) {
    // Gives the number of cells and the list's width: 3 rewards give 3 cells and 345, 8 give 8 and
    // 920. With 9 the result is 10 cells at the fixed 1136, the extra one being the empty cell
    // that loadData puts in front.
    if (rewards <= kFewRewards) return {rewards, kMapRewardCell.width * float(rewards)};
    return {rewards + 1, kWideList};
}

CrossArraySuccessLayer::CrossArraySuccessLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("CrossArraySuccessLayer");
}

void CrossArraySuccessLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    if (auto* bg = findOptional<QKImage>("bg")) bg->setTexture("ui_new/common/img_reward_bg2.png");
    find("txt_cishu")->setVisible(false);
    // The light keeps its place under the rewards, drawn behind them and the OK button, which its rays reach.
    if (auto* bg = findOptional("bg")) kit::EffectPlayer::play(*bg, "get_reward", {.at = {568, 136}, .z = kLightZ});
}

void CrossArraySuccessLayer::registerEvents() {
    onClick("btn_ok", [this] { the<AlertManager>().closeLayer(*this); });
}

void CrossArraySuccessLayer::removeUI() {
    // The last boss's list takes the map with it: the player lands on the zone choice.
    if (lastBoss_ == 1)
        if (const auto map = trial().openMap()) the<AlertManager>().closeLayer(*map);
    // Emptied before the base class removes the area the strip was built on.
    strip_ = {};
    BaseLayer::removeUI();
}

void CrossArraySuccessLayer::loadData(std::vector<data::DropRecord> rewards, int lastBoss) {
    // The parameter is empty after the move, so everything below reads rewards_. lastBoss_ is kept
    // for removeUI, which closes the map when it is 1.
    rewards_ = std::move(rewards);
    lastBoss_ = lastBoss;
    auto* anchor = find("node_reward");
    const auto [cells, width] = listShape(int(rewards_.size()));
    const bool wide = int(rewards_.size()) > kFewRewards;
    std::vector<std::optional<data::RewardDisplay>> shown;
    // A wide list begins with an empty entry, the extra cell that listShape counts.
    if (wide) shown.push_back(std::nullopt);
    for (const auto& r : rewards_) shown.push_back(data::getReward(r));
    auto area = QKWidget::create();
    area->setSize({width, kMapRewardCell.height});
    // The list's bottom-left corner stands at node_reward's, moved left so that the list is centred where it is.
    area->setAnchorPoint({0, 0});
    // With 3 rewards the width is 345, and (115 - 345) / 2 moves the list 115 to the left, exactly
    // one cell, so the middle reward stands where node_reward is.
    area->setPosition({anchor->getLeftInParent() + (kMapRewardCell.width - width) / 2, anchor->getBottomInParent()});
    if (auto* parent = dynamic_cast<QKWidget*>(anchor->getParent())) parent->addChild(area);
    strip_ = kit::RewardStrip(*area, {.cell = kMapRewardCell, .scale = 0.85f, .onDark = true});
    strip_.show(shown);
    // A short list is as wide as its cells and has nowhere to scroll, so only the wide one glides
    // on after a drag.
    if (auto* view = strip_.list().view()) view->setInertiaScrollEnabled(wide);
    (void)cells;
}

}  // namespace nf::trials
