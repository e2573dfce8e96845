/*
 * Draws the run held by NorthClimbManager and keeps no copy of it: refresh() has mathFloorState()
 * settle which floor counts, then fills three floor nodes and the floor panel from the manager's
 * records. It runs on show, on return to the scene and on the manager's reset event. After a buff
 * choice, moveToNextRound() draws the new round on nodes 4 to 6 in the lower half and scrolls down
 * to them. A timer then calls refresh(), which draws the same floors on nodes 1 to 3 and returns
 * to the top.
 */
#include "game/features/cave/ClimbNorthMountainLayer.h"
#include "game/common/AlertManager.h"

#include "engine/Armature.h"
#include "framework/ui/QKUIBase.h"
#include "game/common/RuleLayer.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/StandingFigure.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TowerTables.h"
#include "game/features/cave/NorthMountainDetailLayer.h"
#include "game/features/tower/ClimbManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKScrollView.h"

namespace nf::cave {
namespace {

// kPath is the same string as NorthClimbManager::kMapLayer, by which the manager opens this
// screen, so the two have to change together.
ScreenRegistration<ClimbNorthMountainLayer> climbNorthMountainLayerRegistration{
    std::string(ClimbNorthMountainLayer::kPath)};

constexpr int kDetailZ = 10, kFigureZ = -1;
constexpr std::string_view kClearedBg = "ui_new/climb/wls_cengshu_bg.png", kCurrentBg = "ui_new/climb/wl_kaiqi.png",
                           kClearedFlag = "ui_new/climb/wl_qizi1.png", kCurrentFlag = "ui_new/climb/wl_qizi.png",
                           kFailedFlag = "ui_new/climb/wl_qizi2.png";

// The number of floors before this floor's round, so node i shows floor roundStart + i.
// Subtracting 1 first keeps a third floor in its own round: floor 3 gives 2 / 3 * 3 = 0, floor 4
// gives 3 / 3 * 3 = 3.
int roundStart(int floor) {
    return (floor - 1) / NorthClimbManager::kFloorsPerRound * NorthClimbManager::kFloorsPerRound;
}

}  // namespace

ClimbNorthMountainLayer::ClimbNorthMountainLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("ClimbNorthMountainLayer");
}

void ClimbNorthMountainLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::NorthClimb,
              {data::HeadResType::CLIMBDIAMOD, data::HeadResType::COIN, data::HeadResType::SYCEE});
    // The map is two rounds high: the current round at its top, the next one at its far end.
    auto* scroll = find<QKScrollView>("scrollview");
    const Size view = scroll->getSize();
    scroll->setInnerContainerSize({view.width, view.height * 2});
    // Positions count from the bottom. With a view 900 high the container is 1800 high: panel_map
    // at 900 fills the upper half and panel_map2 at 0 the lower one.
    for (auto [name, y] : {std::pair{"scrollview.panel_map", view.height}, std::pair{"scrollview.panel_map2", 0.f}}) {
        auto* half = find(name);
        half->setAnchorPoint({0, 0});
        half->setPosition({0, y});
    }
    kit::bindScrollFun(*scroll);
    detail_ = makeLayer<NorthMountainDetailLayer>();
    addLayer(detail_);
    // Only the panel's widget moves under panel_detail; the layer itself has been added to this
    // screen and is held in detail_.
    if (auto node = detail_->displayNode()) {
        node->removeFromParent();
        node->setPosition({0, 0});
        find("panel_detail")->addChild(node, kDetailZ);
    }
}

void ClimbNorthMountainLayer::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("btn_qunanku", [] {
        the<AlertManager>().close();
        the<tower::ClimbManager>().showMountainLayer();
    });
    onClick("btn_chongzhi", [] {
        the<connection::CommonManager>().showOperateSureLayer(
            [](const std::any&) { the<NorthClimbManager>().RequestResetNorthCave(); }, nullptr,
            {.msg = data::text("climbNorthLayer_reset")});
    });
    onClick("btn_saodang", [] { the<NorthClimbManager>().NorthCaveSweepRequest(); });
    onClick("btn_yijian", [] {
        the<connection::CommonManager>().showOperateSureLayer(
            [](const std::any&) { the<NorthClimbManager>().OneKeySweepRequest(); }, nullptr,
            {.msg = data::text("climbNorthLayer_onekey_tips")});
    });
    onClick("btn_bangzhu", [] { the<connection::CommonManager>().showRuleLyaer("wuliangshanbeiku"); });
    // The manager has moved floor on to floorMax before it sends this event, and moveToNextRound()
    // relies on that.
    listen(NorthClimbManager::NORTH_CAVE_ATTRIBUTE_CHOICE_SUCCESS, [this] { moveToNextRound(); });
    // Sent once a details message has refilled the records, not by the handler of the reset reply,
    // which only clears them.
    listen(NorthClimbManager::RESET_NORTH_CAVE_RESULT, [this] { refresh(); });
}

void ClimbNorthMountainLayer::removeEvents() {
    // The timer's callback captures this layer, so it is cancelled along with the events; 0 means
    // that no move is pending.
    if (moveTimer_ != 0) the<Director>().removeTimer(moveTimer_);
    moveTimer_ = 0;
    TopBarScreen::removeEvents();
}

void ClimbNorthMountainLayer::onShow() {
    TopBarScreen::onShow();
    refresh();
}

void ClimbNorthMountainLayer::onSceneEnter() {
    BaseLayer::onSceneEnter();
    if (isShow) refresh();
}

QKWidget* ClimbNorthMountainLayer::node(int i) const {
    if (i < 1 || i > kNodes) return nullptr;
    // The lock lasts only for this expression: the raw pointer stays valid just as long as the map
    // keeps the widget.
    return nodes_[std::size_t(i - 1)].lock().get();
}

// Makes node i on first use and returns the same widget while it lives. i must be 1 to kNodes, as
// the store below does not check it; the layout supplies the anchor widget "node" plus i.
QKWidget& ClimbNorthMountainLayer::ensureNode(int i) {
    if (QKWidget* made = node(i)) return *made;
    auto* anchor = find("node" + std::to_string(i));
    WidgetPtr fresh = createUIByLayoutNew(kNodeLayout);
    fresh->setName("roleNode" + std::to_string(i));
    fresh->setAnchorPoint({0.5f, 0.5f});  // centred on its anchor
    fresh->setPosition(anchor->getPosition());
    dynamic_cast<QKWidget*>(anchor->getParent())->addChild(fresh);
    nodes_[std::size_t(i - 1)] = fresh;
    return *fresh;
}

void ClimbNorthMountainLayer::refresh() {
    auto& north = the<NorthClimbManager>();
    // Has to come first: it sets north.floor, from which the round number, the nodes and the floor
    // panel below are read.
    const CaveState state = north.mathFloorState();
    // Rounds up: floor 3 gives 5 / 3 = 1, floor 4 gives 6 / 3 = 2.
    find<QKLabel>("txt_curIndex")->setText(std::to_string((north.floor + 2) / NorthClimbManager::kFloorsPerRound));
    auto* scroll = find<QKScrollView>("scrollview");
    scroll->stopAutoScroll();
    scroll->scrollToTop();
    // Ends the lock that moveToNextRound() puts on attacking.
    detail_->setAttackEnable(true);
    const int first = roundStart(north.floor);
    for (int i = 1; i <= NorthClimbManager::kFloorsPerRound; ++i) {
        QKWidget& n = ensureNode(i);
        if (const auto record = north.floorRecord(first + i)) drawNode(n, *record);
    }
    if (const auto record = north.floorRecord(north.floor)) detail_->loadData(record);
    detail_->showBoxVisible(state == CaveState::Chest);
    detail_->showRunOver(north.isFail || state == CaveState::AllPassed);
    find<QKLabel>("txt_num")->setText(std::to_string(north.remainResetCount));
    // Asked again on every refresh while the buff is pending; the manager ignores the call if the
    // popup is already open.
    if (state == CaveState::Buff) north.showClimbInspireLayer();
}

// A node is reused for other floors, so everything that depends on the floor is set or hidden
// again before one of the three looks is chosen.
void ClimbNorthMountainLayer::drawNode(QKWidget& node, const CaveFloor& record) {
    auto& north = the<NorthClimbManager>();
    const auto* lineup = data::NorthCaveNpcData().objectByID(record.formationId);
    const std::string display = lineup ? lineup->display : std::string();
    auto& icon = requireChild<QKImage>(node, "img_icon");
    icon.setTexture("icon/rolebig/" + display + ".png");
    icon.setTouchEnabled(false);
    // The icon stays hidden and only lends its place and size to the figure below.
    icon.setVisible(false);
    node.setTouchEnabled(false);
    auto& bg = requireChild<QKImage>(node, "img_floor_bg");
    bg.setTouchEnabled(false);
    requireChild<QKLabel>(node, "txt_floor")
        .setText(data::stringUtils::format(data::text("common_index_round"),
                                           NorthClimbManager::placeInRound(record.sectionId))
                     .value_or(""));
    requireChild(node, "Panel_Content1").setVisible(false);
    requireChild(node, "Panel_Content").setVisible(true);
    auto& lock = requireChild(node, "img_lock");
    auto& flag = requireChild<QKImage>(node, "img_flag");
    lock.setVisible(false);
    flag.setVisible(false);
    requireChild(node, "img_arrow").setVisible(false);

    // Behind the band, the flag and the stars, which stand over its feet and head.
    const Vec2 at = icon.getPosition();
    // The figure stands at the icon's lower edge plus the lift: y 100, height 80 and scale 1 give
    // 100 - 40 + 6 = 66.
    kit::replaceFigure(*icon.getParent(), kit::standingFigure(display, kFigureScale),
                       {at.x, at.y - icon.getSize().height / 2 * icon.getScaleY() + kFigureLift}, kFigureZ);

    for (int s = 1; s <= 3; ++s) requireChild(node, "img_star" + std::to_string(s)).setVisible(false);
    // The score is tested before the floor in view: while a chest or buff is pending, north.floor
    // is the round's last cleared floor, which has to show its stars.
    if (record.score > 0) {
        bg.setTexture(std::string(kClearedBg));
        flag.setVisible(true);
        flag.setTexture(std::string(kClearedFlag));
        for (int s = 1; s <= 3; ++s) {
            auto& star = requireChild(node, "img_star" + std::to_string(s));
            star.setVisible(true);
            // All three outer stars are shown and the inner image marks the earned ones: a score
            // of 2 lights the first two.
            requireChild(star, "img_star").setVisible(s <= record.score);
        }
    } else if (record.sectionId == north.floor) {
        bg.setTexture(std::string(kCurrentBg));
        flag.setVisible(true);
        flag.setTexture(std::string(north.isFail ? kFailedFlag : kCurrentFlag));
    } else {
        bg.setTexture(std::string(kClearedBg));
        lock.setVisible(true);
    }
}

void ClimbNorthMountainLayer::moveToNextRound() {
    auto& north = the<NorthClimbManager>();
    const int first = roundStart(north.floor);
    for (int i = 1; i <= NorthClimbManager::kFloorsPerRound; ++i) {
        QKWidget& n = ensureNode(NorthClimbManager::kFloorsPerRound + i);
        if (const auto record = north.floorRecord(first + i)) drawNode(n, *record);
    }
    find<QKScrollView>("scrollview")->scrollToBottom(kMoveSeconds);
    // A second choice event during the move restarts the wait, so only one refresh follows.
    if (moveTimer_ != 0) the<Director>().removeTimer(moveTimer_);
    detail_->setAttackEnable(false);
    // The 1000 ms outlast the 0.9 s scroll, so refresh() does not cut the movement short when it
    // returns the map to the top.
    moveTimer_ = addTimer(kMoveMs, 1, [this](double) {
        moveTimer_ = 0;
        refresh();
    });
}

}  // namespace nf::cave
