/*
 * Fills one popup with a strip of rewards and chains the hero screens above it. initUI measures
 * the template once: the strip's corner and height, and the room of the count line. loadData can
 * then run again on the same instance, refilling the strip, queueing the heroes and fitting the
 * band. refresh and fitBand share bandCut_, the height now taken off the band, so both must work
 * from the same value.
 */
#include "game/common/RewardListMessage.h"

#include <algorithm>
#include <cmath>

#include "framework/core/SceneManager.h"
#include "game/common/AlertManager.h"
#include "game/common/GetHeroResultLayer.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/data/GameEnums.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf {

namespace {
// These two names must equal RewardManager's kListPath and kGodDropPath, by which openList asks
// for the popups.
const ScreenRegistration<RewardListMessage> listRegistration{"logic.common.RewardListMessage"};
const ScreenRegistration<GodDropRewardListMessage> godDropRegistration{"logic.common.GodDropRewardListMessage"};

constexpr int kMaxUnscrolled = 8;
constexpr float kFullWidth = 1136;
constexpr float kSingleWidth = 145;  // one cell and a margin
constexpr float kNodeScale = 0.85f;
constexpr int kTableZ = 1;
constexpr const char* kBonusGround = "ui_new/common/img_reward_bg3.png";
constexpr const char* kLight = "get_reward";
}  // namespace

// Three rewards give a width of 345 and 3 cells, eight give 920 and 8. Nine give 1136 and 10
// cells, the first of them empty. None and one both give 145.
RewardTableLayout rewardTableLayout(int n) {
    RewardTableLayout layout;
    const int visible = std::min(kMaxUnscrolled, n);
    layout.width = RewardListMessage::kCellWidth * static_cast<float>(visible);
    if (n > kMaxUnscrolled)
        layout.width = kFullWidth;
    else if (visible <= 1)
        layout.width = kSingleWidth;
    layout.inertia = n > kMaxUnscrolled;
    layout.leadingEmpty = n > kMaxUnscrolled;
    layout.cells = layout.leadingEmpty ? n + 1 : n;
    return layout;
}

RewardListMessage::RewardListMessage() : BaseLayer(std::string(kLayout)) { setClassName("RewardListMessage"); }

void RewardListMessage::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* node = find("node_reward");
    // Its bottom-left corner: the table is placed by that.
    rewardAt_ = node->getPosition() - Vec2{node->getAnchorPoint().x * node->getSize().width,
                                           node->getAnchorPoint().y * node->getSize().height};
    rewardHeight_ = std::max(node->getSize().height, kCellHeight);
    // The count line's room: from its top down to the top of the button under it.
    const auto top = [](const QKWidget& widget) {
        return widget.getPositionY() + (1 - widget.getAnchorPoint().y) * widget.getSize().height;
    };
    // Clamped at zero, so a button standing higher than the line never makes the band grow.
    lineRoom_ = std::max(0.0f, top(*find("txt_cishu")) - top(*find("btn_ok")));
    find("txt_cishu")->setVisible(false);
    decorate();
    auto* title = find("img_title");
    kit::EffectPlayer::play(*find("bg"), kLight, {.at = title->getPosition(), .z = -1, .scale = 0.7f});
}

void RewardListMessage::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_ok")); }

void RewardListMessage::loadData(const QKArray<data::RewardDisplay>& rewards, bool showCount) {
    rewardList_ = rewards;
    // Placed with the cut of the previous loading; fitBand below then applies only what has
    // changed since.
    refresh();
    // Heroes left from an earlier loading are dropped. A hero that occurs twice among the rewards
    // gets two screens.
    heroes_.clear();
    for (const auto& reward : rewardList_)
        if (reward.type == static_cast<int>(data::EnumDropType::ROLE) && reward.itemid)
            heroes_.push_back(*reward.itemid);
    showNextHero();
    find("txt_cishu")->setVisible(showCount);
    fitBand();
}

void RewardListMessage::setTextSHow(const std::string& text) {
    auto* line = find<QKLabel>("txt_cishu");
    line->setText(text);
    line->setVisible(true);
    fitBand();
}

void RewardListMessage::fitBand() {
    const float cut = find("txt_cishu")->isVisible() ? 0 : lineRoom_;
    // Only the difference is applied, so repeated calls do not shrink the band again. With a room
    // of 40, hiding the line takes off 40, and setTextSHow later gives a change of -40, which
    // restores the band.
    const float change = cut - bandCut_;
    if (change == 0) return;
    bandCut_ = cut;
    // The band keeps its middle in the window: it loses the room at its foot, and all but the button, which keeps
    // its place over the foot, comes down with its top.
    auto* band = find("bg");
    band->setSize({band->getSize().width, band->getSize().height - change});
    const auto* button = find("btn_ok");
    for (const auto& child : band->getChildren())
        if (child.get() != button && !band->isRenderer(child.get()))
            child->setPositionY(child->getPositionY() - change);
}

void RewardListMessage::refresh() {
    RewardTableLayout layout = rewardTableLayout(rewardList_.length());
    // A strip wider than the window shows as many whole cells as fit with a margin each side, and scrolls for the
    // rest: a cell cut by the window's edge would look like a mistake.
    constexpr float kEdgeMargin = 20;
    const float room = the<SceneManager>().stack().getWinSize().width - 2 * kEdgeMargin;
    // In a window 1136 wide the room is 1096, so nine rewards get 9 cells, or 1035. At least one
    // cell stays, however narrow the window.
    if (layout.width > room) layout.width = std::max(1.0f, std::floor(room / kCellWidth)) * kCellWidth;
    if (!strip_.list()) {
        // Made once; later fillings resize and reload it.
        strip_ = kit::RewardStrip(*find("bg"),
                                  {.cell = {kCellWidth, kCellHeight}, .scale = kNodeScale, .onDark = darkGround()});
        auto* view = strip_.list().view();
        view->setName("btnTableView");
        view->setLocalZOrder(kTableZ);
    }
    auto* view = strip_.list().view();
    view->setTableViewSize({layout.width, rewardHeight_});
    view->setInertiaScrollEnabled(layout.inertia);
    // Centres the strip on a single cell at rewardAt_: three cells shift it by (115 - 345) / 2 =
    // -115, so the middle one lands there. The cut is subtracted because rewardAt_ was measured on
    // the uncut band.
    view->setPosition({rewardAt_.x + (kCellWidth - layout.width) / 2, rewardAt_.y - bandCut_});
    std::vector<std::optional<data::RewardDisplay>> cells;
    if (layout.leadingEmpty && leadsWithEmptyCell()) cells.emplace_back(std::nullopt);
    for (const auto& reward : rewardList_) cells.emplace_back(reward);
    strip_.show(std::move(cells));
}

void RewardListMessage::showNextHero() {
    // Ends the chain that the return function below continues.
    if (heroes_.empty()) return;
    const int hero = heroes_.front();
    heroes_.pop_front();
    auto screen = makeLayer<GetHeroResultLayer>(hero);
    // The list may be gone when the hero screen returns, so the callback looks it up again instead
    // of keeping a plain pointer. The finished screen is closed before the next is added.
    const engine::NodeRef self = shared();
    screen->setReturnFun([self] {
        the<AlertManager>().close();
        if (auto list = self.lock<RewardListMessage>()) list->showNextHero();
    });
    auto& alerts = the<AlertManager>();
    alerts.addLayer(screen, LayerMode::Block);
    alerts.show();
}

GodDropRewardListMessage::GodDropRewardListMessage() { setClassName("GodDropRewardListMessage"); }

void GodDropRewardListMessage::decorate() {
    // The ground may be an image or a panel in the layout; whichever lookup finds it sets the
    // picture.
    if (auto* bg = findOptional<QKImage>("bg")) bg->setTexture(kBonusGround);
    if (auto* bg = findOptional<QKPanel>("bg")) bg->setBackGroundImage(kBonusGround);
}

}  // namespace nf
