/*
 * Shows one mall group at a time under a carousel of three tabs: the open neighbours to the left
 * and right, and the current group in the centre. showInfo() jumps straight to a group, while a
 * tap on a side tab slides the tabs first and switches the group when the slide ends. During a
 * slide curInfoIndex_ already names the new group and current_ still points to the old one.
 * Sub-button clicks are passed to current_, which points into groups_ and is null until the first
 * showInfo().
 */
#include "game/features/mall/MallLayer.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "framework/core/SceneManager.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/features/mall/MallScreens.h"
#include "widgets/QKButton.h"
#include "widgets/QKPanel.h"

namespace nf::mall {
namespace {

// Makes the screen known under its path, the same kPath that openMallScreen() asks the
// AlertManager for.
ScreenRegistration<MallLayer> mallLayerRegistration{std::string(MallLayer::kPath)};

/// Tab pictures by group, in carousel order.
constexpr const char* kTabs[MallLayer::kGroups] = {"ui_new/shop/btn_shop.png",       "ui_new/shop/btn_xiakeshop.png",
                                                   "ui_new/shop/btn_qunhaoshop.png", "ui_new/shop/btn_zhenbaoge.png",
                                                   "ui_new/shop/btn_cangshuge.png",  "ui_new/shop/btn_kuafushop.png",
                                                   "ui_new/shop/btn_dfsd.png",       "ui_new/shop/btn_jxz.png",
                                                   "ui_new/shop/btn_wwsc.png",       "ui_new/shop/btn_jpsd.png"};

/// Slot looks: the neighbours fainter and flatter than the current group.
constexpr std::uint8_t kOpacity[MallLayer::kSlots] = {140, 140, 255};
constexpr float kScaleY[MallLayer::kSlots] = {0.9f, 0.9f, 1.0f};

/// The guide's strip over the top bar: dark, above everything else on the screen.
constexpr float kGuideStripHeight = 80;
constexpr std::uint8_t kGuideStripOpacity = 130;
constexpr int kGuideStripZ = 100;

}  // namespace

MallLayer::MallLayer() : TopBarScreen(std::string(kLayout)) { setClassName("MallLayer"); }

void MallLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Mall, {data::HeadResType::COIN, data::HeadResType::SYCEE});
    for (int i = 1; i <= kSubButtons; ++i) btnList_[std::size_t(i - 1)] = find<QKButton>("btn_" + std::to_string(i));
    tail_ = find("img_shensuo");
    pagePanel_ = find("panel_list");
    groups_ = makeMallGroups();
    for (auto& group : groups_) group->initUI(*this);
    for (int slot = 1; slot <= kSlots; ++slot) {
        btnTap_[std::size_t(slot - 1)] = find<QKButton>("btn_tap_" + std::to_string(slot));
        // The resting places are recorded once from the layout. Turns move the tab widgets between
        // slots, but these positions stay with the slots.
        posList_[std::size_t(slot - 1)] = btnTap_[std::size_t(slot - 1)]->getPosition();
    }
}

void MallLayer::registerEvents() {
    TopBarScreen::registerEvents();
    for (int i = 1; i <= kSubButtons; ++i) onClick(*subButton(i), [this, i] { btnClickHandle(i); });
    // Each handler holds its widget and looks up the slot at the time of the tap, because turns
    // reorder btnTap_. After one right turn the widget that was in slot 2 sits in the centre, and
    // a slot number fixed here would make it turn the carousel again.
    for (QKButton* tab : btnTap_)
        onClick(*tab, [this, tab] {
            for (int slot = 1; slot <= kSlots; ++slot)
                if (tabInSlot(slot) == tab) return tapClickHandle(slot);
        });
    // Null before the first showInfo(); a group shown later hooks its own events in show().
    if (current_) current_->registerEvents();
}

void MallLayer::removeEvents() {
    if (current_) current_->removeEvents();
    TopBarScreen::removeEvents();
}

void MallLayer::onShow() {
    TopBarScreen::onShow();
    if (current_) current_->onShow();
}

void MallLayer::dispose() {
    // The group is closed while the screen's widgets still exist, and the pointer is cleared so
    // that later calls skip it.
    if (current_) current_->close();
    current_ = nullptr;
    TopBarScreen::dispose();
}

// Walks down from the given group, going from 1 round to kGroups, and skips closed groups. From 1
// with 10 and 9 closed and 8 open it returns 8. Coming back to start is what ends the loop when
// nothing else is open, so start must lie in 1..kGroups; start itself is not asked whether it is
// open.
int MallLayer::mallTurnLeft(int from, int start) const {
    for (int candidate = from;;) {
        candidate = candidate - 1 <= 0 ? kGroups : candidate - 1;
        if (candidate == start) return start;
        if (group(candidate).isOpen()) return candidate;
    }
}

// The mirror of mallTurnLeft(), with kGroups followed by 1.
int MallLayer::mallTurnRight(int from, int start) const {
    for (int candidate = from;;) {
        candidate = candidate + 1 > kGroups ? 1 : candidate + 1;
        if (candidate == start) return start;
        if (group(candidate).isOpen()) return candidate;
    }
}

// The arrays run left, right, centre, like the slots. With only one group open both searches
// return type and both side tabs hide. With two, say 1 and 5, left and right are both 5 and only
// the left tab is shown.
void MallLayer::layTabs(int type, bool animated) {
    const int left = mallTurnLeft(type, type), right = mallTurnRight(type, type);
    const int shownGroup[kSlots] = {left, right, type};
    const bool visible[kSlots] = {left != type, right != left && right != type, true};
    for (int slot = 0; slot < kSlots; ++slot) {
        QKButton* tab = btnTap_[std::size_t(slot)];
        const char* picture = kTabs[shownGroup[slot] - 1];
        tab->setTextureNormal(picture);
        tab->setTexturePressed(picture);
        tab->setVisible(visible[slot]);
        // The centre tab gets the highest order and so overlaps its neighbours.
        tab->setLocalZOrder(slot + 1);
        if (!animated) {
            tab->setOpacity(kOpacity[slot]);
            tab->setPosition(posList_[std::size_t(slot)]);
            tab->setScaleX(1);
            tab->setScaleY(kScaleY[slot]);
            continue;
        }
        // The caller's sequence must turn touch on again once the slide is over.
        tab->setTouchEnabled(false);
        tab->runAction(std::make_shared<engine::Spawn>(std::vector<engine::FiniteActionPtr>{
            std::make_shared<engine::FadeTo>(kTurnSeconds, kOpacity[slot]),
            std::make_shared<engine::MoveTo>(kTurnSeconds, posList_[std::size_t(slot)]),
            std::make_shared<engine::ScaleTo>(kTurnSeconds, 1.0f, kScaleY[slot])}));
    }
}

// The old group has to be closed first, because both use the same panel, sub-buttons and top bar.
// Showing the current group again rebuilds it.
void MallLayer::switchGroup(int type, int subIndex) {
    if (current_) current_->close();
    current_ = &group(type);
    current_->show(subIndex);
}

// Takes the type as given without asking isOpen(); it must be a valid group number, since it
// indexes the tab pictures.
void MallLayer::showInfo(data::EnumMallType type, int subIndex) {
    curInfoIndex_ = int(type);
    selectedIdx_ = subIndex;
    layTabs(curInfoIndex_, false);
    switchGroup(curInfoIndex_, subIndex);
}

void MallLayer::pageRightClickHandle() {
    curInfoIndex_ = mallTurnRight(curInfoIndex_, curInfoIndex_);
    // The current tab goes left, the left one comes out from under the centre to the right, the right one to the
    // centre.
    btnTap_[0]->setPositionX(posList_[2].x);
    // Reordered before layTabs(), so each widget slides from where it stands to the place of its
    // new slot.
    btnTap_ = {btnTap_[2], btnTap_[0], btnTap_[1]};
    const int type = curInfoIndex_;
    selectedIdx_ = 1;
    isCall2_ = true;
    layTabs(type, true);
    // layTabs() put the left slot lowest. Here the left slot holds the tab leaving the centre, so
    // the two side orders are swapped to let the other tab come out from under it.
    btnTap_[0]->setLocalZOrder(2);
    btnTap_[1]->setLocalZOrder(1);
    // The switch waits until the slide is done, and type is captured by value so it goes to the
    // group chosen at the tap.
    runAction(std::make_shared<engine::Sequence>(std::vector<engine::FiniteActionPtr>{
        std::make_shared<engine::DelayTime>(kTurnSeconds), std::make_shared<engine::CallFunc>([this, type] {
            for (QKButton* tab : btnTap_) tab->setTouchEnabled(true);
            isCall2_ = false;
            switchGroup(type, 1);
        })}));
}

void MallLayer::pageLeftClickHandle() {
    curInfoIndex_ = mallTurnLeft(curInfoIndex_, curInfoIndex_);
    // The mirrored start: the right tab jumps under the centre and comes out on the left. The old
    // centre lands in the right slot, which layTabs() already places above the left one, so no
    // swap is needed.
    btnTap_[1]->setPositionX(posList_[2].x);
    btnTap_ = {btnTap_[1], btnTap_[2], btnTap_[0]};
    const int type = curInfoIndex_;
    selectedIdx_ = 1;
    isCall2_ = true;
    layTabs(type, true);
    runAction(std::make_shared<engine::Sequence>(std::vector<engine::FiniteActionPtr>{
        std::make_shared<engine::DelayTime>(kTurnSeconds), std::make_shared<engine::CallFunc>([this, type] {
            for (QKButton* tab : btnTap_) tab->setTouchEnabled(true);
            isCall2_ = false;
            switchGroup(type, 1);
        })}));
}

void MallLayer::tapClickHandle(int slot) {
    // Taps during a slide are dropped, as a second turn would reorder the tabs midway. Slot 3, the
    // centre, does nothing.
    if (isCall2_) return;
    if (slot == 1) pageLeftClickHandle();
    if (slot == 2) pageRightClickHandle();
}

void MallLayer::btnClickHandle(int index) {
    // Tapping the chosen sub-button again does not reload its page.
    if (selectedIdx_ == index || !current_) return;
    selectedIdx_ = index;
    current_->btnSelect(index);
}

void MallLayer::handleClose() { the<AlertManager>().close(LayerTween::Tween1); }

void MallLayer::showGuidePanel() {
    // Drops an earlier strip, so at most one lies over the bar.
    removeGuidePanel();
    auto panel = QKPanel::create();
    const QKWidget* head = find("panel_head");
    panel->setSize({the<SceneManager>().stack().getWinSize().width, kGuideStripHeight});
    panel->setAnchorPoint(head->getAnchorPoint());
    panel->setPosition(head->getPosition());
    panel->setBackGroundColorType(BackGroundColorType::Solid);
    panel->setBackGroundColor({0, 0, 0});
    panel->setBackGroundColorOpacity(kGuideStripOpacity);
    panel->setTouchEnabled(true);
    panel->setLocalZOrder(kGuideStripZ);
    ui()->addChild(panel);
    guidePanel_ = panel;
}

void MallLayer::removeGuidePanel() {
    if (guidePanel_) guidePanel_->removeFromParent();
    guidePanel_.reset();
}

void openMallScreen(data::EnumMallType type, int subIndex) {
    auto& alerts = the<AlertManager>();
    auto& mall = alerts.addLayerByFile<MallLayer>(MallLayer::kPath, LayerMode::BlockAndGray);
    alerts.show();
    // Comes after the layer is added, because showInfo() needs the tabs and groups that initUI()
    // sets up.
    mall.showInfo(type, subIndex);
}

}  // namespace nf::mall
