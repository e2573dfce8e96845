/*
 * Lists the heroes friends offer for one line-up type, three to a row, and asks AssistFightManager
 * for the one tapped. The static open creates the layer, then hands it the type through initDate,
 * which fetches the offers and sizes the list; fill draws a cell from roleList_ by its index. A
 * pick and a tap on the background both end in moveOut, which closes the layer after its
 * animation. The isFirst flag limits the opening animation to one run per event registration, and
 * closing_ lets the closing one start only once.
 */
#include "game/features/assist/FriendRoleListLayer.h"

#include "framework/ui/LayoutAnimation.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/NamedChild.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/features/assist/AssistShared.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::assist {

namespace {

ScreenRegistration<FriendRoleListLayer> friendRoleListLayerRegistration{std::string(FriendRoleListLayer::kPath)};

constexpr std::string_view kRoleItemLayout = "assist/RoleItem";
/// A borrowed hero fights at the first level and martial level, whatever the friend's has reached.
constexpr int kBorrowedLevel = 1;

}  // namespace

FriendRoleListLayer::FriendRoleListLayer() : BaseLayer(std::string(kLayout)) { setClassName("FriendRoleListLayer"); }

FriendRoleListLayer& FriendRoleListLayer::open(int lineUpType) {
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerByFile<FriendRoleListLayer>(kPath, LayerMode::BlockAndGray, LayerTween::None);
    // Sets the count of the list that initUI builds, so it has to come after the layer is created.
    screen.initDate(lineUpType);
    alerts.show();
    return screen;
}

void FriendRoleListLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    list_ = kit::RowList(
        *find("panel_cardregional"), [] { return the<ScreenLayouts>().load(kRoleItemLayout); },
        {kItemWidth, kRowHeight}, [this](QKWidget& item, int index) { fill(item, index); }, {.perRow = kPerRow});
}

void FriendRoleListLayer::initDate(int lineUpType) {
    LineUpType = lineUpType;
    roleList_ = the<AssistFightManager>().getFriendAssistListForSelect(lineUpType);
    // Rounds up to whole rows: 4 heroes give (4 + 2) / 3 = 2 rows, so 6 cells with the last two
    // empty. No heroes give 0 rows, and the toast explains the bare panel.
    const int rows = (int(roleList_.size()) + kPerRow - 1) / kPerRow;
    list_.setCount(rows * kPerRow);
    if (roleList_.empty()) toastMessage(data::text("Assist_No_Assist_hero"));
}

void FriendRoleListLayer::registerEvents() {
    // Re-arms the opening animation: the next onShow plays it, and later ones skip it until the
    // events are removed or registered again.
    isFirst = true;
    if (auto* root = ui()) {
        root->setTouchEnabled(true);
        onClick(*root, [this] { moveOut(); });
    }
    onClick("btn_shousuo", [this] { moveOut(); });
}

void FriendRoleListLayer::removeEvents() {
    isFirst = true;
    BaseLayer::removeEvents();
}

void FriendRoleListLayer::removeUI() {
    // The list is dropped before the base class takes down the widgets it was built on.
    list_ = {};
    BaseLayer::removeUI();
}

void FriendRoleListLayer::onShow() {
    BaseLayer::onShow();
    if (!isFirst) return;
    isFirst = false;
    moveIn();
}

void FriendRoleListLayer::fill(QKWidget& item, int index) {
    const bool has = std::size_t(index) < roleList_.size();
    kit::namedChild(item, "panel_empty")->setVisible(true);
    kit::namedChild(item, "panel_card")->setVisible(has);
    // Bound for empty cells too: their index lies past the end of roleList_, so cellButtonClick
    // sends nothing and just closes the panel.
    onClick(*kit::namedChild(item, "bg_full"), [this, index] { cellButtonClick(index); });
    if (!has) return;
    const BorrowableHero& entry = roleList_[std::size_t(index)];
    kit::namedChild<QKLabel>(item, "txt_name")->setText(entry.playerName);
    kit::namedChild<QKLabel>(item, "txt_time")->setText(entry.role->getName());
    kit::namedChild<QKImage>(item, "img_icon")->setTexture(entry.role->getIconPath());
    kit::namedChild<QKImage>(item, "img_quality")->setTexture(data::GetColorIconByQuality(entry.role->quality));
    kit::namedChild<QKImage>(item, "img_zhiye")->setTexture("ui_new/fight/zhiye_" + entry.role->outline + ".png");
    kit::namedChild<QKImage>(item, "img_martialLevel")->setTexture(data::GetFightRoleIconByWuXueLevel(kBorrowedLevel));
    kit::namedChild<QKLabel>(item, "txt_lv")->setText(std::to_string(kBorrowedLevel));
    kit::namedChild(item, "img_yuan")->setVisible(entry.fate == 1);
}

QKWidget* FriendRoleListLayer::itemButton(int index) const {
    QKWidget* item = list_.itemAt(index);
    return item ? kit::namedChild(*item, "bg_full") : nullptr;
}

void FriendRoleListLayer::cellButtonClick(int index) {
    if (std::size_t(index) < roleList_.size()) {
        const BorrowableHero& entry = roleList_[std::size_t(index)];
        the<AssistFightManager>().requestGetAssitRole(entry.playerId, entry.role->id,
                                                      AssistFightManager::GETASSISTROLESUCCESS);
    }
    moveOut();
}

void FriendRoleListLayer::moveIn() {
    if (auto* animation = ui() ? LayoutAnimation::of(*ui()) : nullptr)
        if (animation->hasAnimation(kMoveIn)) animation->runAnimation(kMoveIn, 1);
}

void FriendRoleListLayer::moveOut() {
    // The panel closes itself, once, when its slide ends: not whatever screen is on top by then.
    if (closing_) return;
    closing_ = true;
    auto* animation = ui() ? LayoutAnimation::of(*ui()) : nullptr;
    // Without the animation no end callback would ever come to close the layer, so it is closed at
    // once.
    if (!animation || !animation->hasAnimation(kMoveOut)) return the<AlertManager>().closeLayer(*this);
    animation->setAnimationCallBack(kMoveOut, QKANIMATION_END, [this] { the<AlertManager>().closeLayer(*this); });
    animation->runAnimation(kMoveOut, 1);
}

}  // namespace nf::assist
