/*
 * Shows the given hero ids as a grid and reports a tapped hero through the callback stored by
 * initDate. initUI must come first, since it gives the list its panel and its fill callback.
 * Closing goes through slideOut, where closing_ lets a single fade start.
 */
#include "game/fight/strategy/CustomRoleSelect.h"

#include "framework/ui/LayoutAnimation.h"
#include "game/common/AlertManager.h"
#include "game/common/kit/HeroEntry.h"
#include "game/common/kit/Part.h"
#include "game/fight/strategy/StrategyHeroLook.h"
#include "game/model/CardRole.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::fight {

namespace {

ScreenRegistration<CustomRoleSelect> customRoleSelectRegistration{std::string(CustomRoleSelect::kPath)};

constexpr std::string_view kEntryLayout = "lineup/ArmyRoleItem";
constexpr Size kEntrySize{140, 173};

using kit::part;

}  // namespace

// The kind has to be known at construction because it selects the layout: 1 takes kLayout, any
// other value kLayout2.
CustomRoleSelect::CustomRoleSelect(int kind) : BaseLayer(std::string(kind == 1 ? kLayout : kLayout2)), kind_(kind) {
    setClassName("CustomRoleSelect");
}

void CustomRoleSelect::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The drawer keeps its own taps; a tap beside it closes the picker.
    find("panel_drawer")->setTouchEnabled(true);
    list_ = kit::RowList(
        *find("panel_RoleList"), [] { return the<ScreenLayouts>().load(kEntryLayout); }, kEntrySize,
        [this](QKWidget& item, int index) { fillItem(item, index); }, {.perRow = kPerRow});
}

void CustomRoleSelect::removeUI() {
    list_ = {};
    BaseLayer::removeUI();
}

void CustomRoleSelect::registerEvents() {
    onClick("btn_shousuo", [this] { slideOut(); });
    onClick(
        *ui(), [this] { slideOut(); }, nullptr);
}

void CustomRoleSelect::onShow() {
    BaseLayer::onShow();
    // A repeated onShow does not play the fade-in again.
    if (shown_) return;
    shown_ = true;
    if (auto* animation = LayoutAnimation::of(*ui()); animation && animation->hasAnimation("Action0"))
        animation->runAnimation("Action0");
}

void CustomRoleSelect::initDate(QKArray<int> roleIds, const std::string& hint, Pick pick) {
    roleIds_ = std::move(roleIds);
    pick_ = std::move(pick);
    auto* label = find<QKLabel>("txt_zhiyin1");
    label->setVisible(!hint.empty());
    label->setText(hint);
    // Rounds up to whole rows: 7 heroes give (7 + 2) / 3 = 3 rows and 9 cells, of which fillItem
    // leaves the last two blank.
    const int rows = (roleIds_.length() + kPerRow - 1) / kPerRow;
    list_.setCount(rows * kPerRow);
    list_.scrollToIndex(0);
}

void CustomRoleSelect::fillItem(QKWidget& item, int index) {
    // List indices start at 0 while objectAt counts from 1. A padding cell has no id, and an id
    // without an owned hero is shown blank in the same way.
    const int* id = roleIds_.objectAt(index + 1);
    const auto hero = id ? ownedHero(*id) : nullptr;
    part(item, "panel_empty")->setVisible(false);
    part(item, "panel_info")->setVisible(hero != nullptr);
    if (!hero) return;
    kit::showHeroEntry(item, *hero);
    part(item, "img_zhan")->setVisible(false);
    if (auto* fate = part(item, "img_fate")) fate->setVisible(false);
    if (auto* assist = part(item, "img_zhu")) assist->setVisible(false);
    // Captures the id rather than the hero, so the hero is looked up again at the tap and one no
    // longer owned is ignored.
    onClick(*part(item, "btn_pingzhianniu"), [this, templateId = *id] {
        const auto picked = ownedHero(templateId);
        if (!picked) return;
        // Copied first because slideOut closes the layer at once when the layout has no Action1,
        // and pick_ belongs to the layer.
        const Pick pick = pick_;
        if (kind_ != 1) slideOut();
        if (pick) pick(*picked);
    });
}

void CustomRoleSelect::slideOut() {
    if (closing_) return;
    closing_ = true;
    auto* animation = LayoutAnimation::of(*ui());
    if (!animation || !animation->hasAnimation("Action1")) {
        the<AlertManager>().closeLayer(*this);
        return;
    }
    // The animation's end may come after the layer is gone; the expired scope then keeps the
    // callback from using this.
    const auto alive = scope().weak();
    animation->setAnimationCallBack("Action1", QKANIMATION_END, [this, alive] {
        if (!alive.expired()) the<AlertManager>().closeLayer(*this);
    });
    animation->runAnimation("Action1");
}

}  // namespace nf::fight
