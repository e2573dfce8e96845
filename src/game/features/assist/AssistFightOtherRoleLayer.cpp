/*
 * Fills one assist slot from a grid of hero cards. A caller hands over type, slot and a hook
 * through setLineUpType, then refreshData asks AssistFightManager for the candidates and sizes the
 * list, whose cells come back through fill. A tap leads to pick, which sends the request at once
 * or after a question and then slides the panel out. setLineUpType only stores its values, so it
 * has to come before refreshData, which reads type_.
 */
#include "game/features/assist/AssistFightOtherRoleLayer.h"

#include <algorithm>

#include "framework/ui/LayoutAnimation.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/NamedChild.h"
#include "game/connection/CommonManager.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/features/assist/AssistShared.h"
#include "game/model/CardRole.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::assist {

namespace {
constexpr std::string_view kItemLayout = "lineup/ArmyRoleItem";

}  // namespace

AssistFightOtherRoleLayer::AssistFightOtherRoleLayer(BaseLayer& owner) : owner_(&owner) {
    panel_ = owner.find("role_select");
    auto* area = owner.find("panel_cardregional");
    list_ = kit::RowList(
        *area, [] { return the<ScreenLayouts>().load(kItemLayout); }, {kItemWidth, kRowHeight},
        [this](QKWidget& item, int index) { fill(item, index); }, {.perRow = kPerRow});
    panel_->setVisible(false);
}

void AssistFightOtherRoleLayer::registerEvents() {
    // A repeated call adds nothing until removeEvents has cleared the flag.
    if (registered_ || !owner_) return;
    registered_ = true;
    owner_->onClick("btn_shousuo", [this] { moveOut(); });
    // A re-login builds the heroes anew: an open picker offers the new ones, not those it was filled with.
    owner_->listen(model::MainPlayer::RE_CONNECT_COMPLETE, [this] {
        if (isOpen()) refreshData();
    });
}

void AssistFightOtherRoleLayer::setLineUpType(int type, int slot, std::function<void()> beforeAssign) {
    type_ = type;
    slot_ = slot;
    beforeAssign_ = std::move(beforeAssign);
}

void AssistFightOtherRoleLayer::refreshData() {
    candidates_ = the<AssistFightManager>().getCardRoleList(type_);
    // Rounds up to whole rows, with kMinRows as the floor: 7 candidates give 3 rows and 9 cells,
    // 10 give 4 rows and 12 cells. The cells left over are filled as empty ones.
    const int rows = std::max((int(candidates_.size()) + kPerRow - 1) / kPerRow, kMinRows);
    list_.setCount(rows * kPerRow);
    list_.scrollToIndex(0);
}

void AssistFightOtherRoleLayer::fill(QKWidget& item, int index) {
    const bool has = std::size_t(index) < candidates_.size();
    if (auto* empty = kit::namedChild(item, "panel_empty")) empty->setVisible(true);
    if (auto* info = kit::namedChild(item, "panel_info")) info->setVisible(has);
    // Past the last candidate there is no hero to read, so the cell ends here with panel_info
    // hidden.
    if (!has) return;
    const AssistCandidate& c = candidates_[std::size_t(index)];
    const model::CardRole& hero = *c.hero;
    if (auto* icon = kit::namedChild<QKImage>(item, "img_touxiang")) icon->setTexture(hero.getIconPath());
    if (auto* frame = kit::namedChild<QKImage>(item, "img_pinzhiditu"))
        frame->setTexture(data::GetColorIconByQuality(hero.GetQuality()));
    if (auto* name = kit::namedChild<QKLabel>(item, "txt_name"))
        name->setText(hero.starlevel > 0 ? hero.name + " +" + std::to_string(hero.starlevel) : hero.name);
    if (auto* profession = kit::namedChild<QKImage>(item, "img_zhiye"))
        profession->setTexture("ui_new/fight/zhiye_" + hero.outline + ".png");
    if (auto* martial = kit::namedChild<QKImage>(item, "img_quality"))
        martial->setTexture(data::GetFightRoleIconByWuXueLevel(hero.martialLevel));
    if (auto* on = kit::namedChild(item, "img_zhan")) on->setVisible(false);
    if (auto* assist = kit::namedChild(item, "img_zhu")) assist->setVisible(false);
    if (auto* fate = kit::namedChild(item, "img_fate")) fate->setVisible(c.fateid != 0);
    if (auto* level = kit::namedChild<QKLabel>(item, "txt_lv_word")) level->setText(std::to_string(hero.level));
    // The tap carries the index, not the hero: pick looks it up in candidates_ as the list stands
    // at that moment.
    if (auto* button = kit::namedChild(item, "btn_pingzhianniu"))
        owner_->onClick(*button, [this, index] { pick(index); });
}

void AssistFightOtherRoleLayer::pick(int index) {
    // An index from a padding cell, or from a list that has since become shorter, does nothing.
    if (index < 0 || std::size_t(index) >= candidates_.size()) return;
    const AssistCandidate c = candidates_[std::size_t(index)];
    // Type, slot and hero id are copied at the tap, so the request sent after the question still
    // names the slot and hero tapped, even if the list was refilled meanwhile.
    const auto assign = [this, gmId = c.hero->gmId, type = type_, slot = slot_] {
        if (beforeAssign_) beforeAssign_();
        the<AssistFightManager>().requestUpdateRole(type, slot, gmId);
        moveOut();
    };
    // A hero with a bond goes in without a question; for the others the same closure runs from the
    // confirm callback.
    if (c.fateid != 0) return assign();
    the<connection::CommonManager>().showOperateSureLayer(
        [assign](const std::any&) { assign(); }, [](const std::any&) { the<AlertManager>().close(); },
        {.title = data::text("common_tips"), .msg = data::text("common_tips_zhuzhan_text1")});
}

void AssistFightOtherRoleLayer::moveIn() {
    // Shown before the animation is looked up, so a layout without kMoveIn still opens the panel,
    // just without the slide.
    panel_->setVisible(true);
    if (auto* animation = owner_->ui() ? LayoutAnimation::of(*owner_->ui()) : nullptr)
        if (animation->hasAnimation(kMoveIn)) animation->runAnimation(kMoveIn, 1);
}

void AssistFightOtherRoleLayer::moveOut() {
    auto* animation = owner_->ui() ? LayoutAnimation::of(*owner_->ui()) : nullptr;
    if (!animation || !animation->hasAnimation(kMoveOut)) return panel_->setVisible(false);
    // Hiding waits for the end of the slide, so isOpen stays true while the panel moves out.
    // Without the animation the panel is hidden at once.
    animation->setAnimationCallBack(kMoveOut, QKANIMATION_END, [panel = panel_] { panel->setVisible(false); });
    animation->runAnimation(kMoveOut, 1);
}

// Switches the card area only; isOpen looks at role_select instead.
void AssistFightOtherRoleLayer::setVisible(bool shown) {
    if (auto* area = owner_->find("panel_cardregional")) area->setVisible(shown);
}

QKWidget* AssistFightOtherRoleLayer::cardButton(int index) const {
    QKWidget* item = list_.itemAt(index);
    return item ? kit::namedChild(*item, "btn_pingzhianniu") : nullptr;
}

bool AssistFightOtherRoleLayer::isOpen() const { return panel_ && panel_->isVisible(); }

}  // namespace nf::assist
