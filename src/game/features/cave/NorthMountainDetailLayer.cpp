/*
 * Fills one reusable panel with whichever cave floor it is handed. loadData keeps the record, and
 * refreshUI looks up two table rows from it: one by section for the power, one by formation for
 * the story and the enemy grid. The round's chest is a separate layer whose picture is moved into
 * this panel; its glow is made on first need, found again by name, then shown or hidden. initUI
 * comes before loadData, because it builds the grid that refreshUI draws into.
 */
#include "game/features/cave/NorthMountainDetailLayer.h"

#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TowerTables.h"
#include "game/features/cave/ClimbMountainItembox.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::cave {
namespace {

constexpr float kRewardScale = 0.6f, kRewardStep = 80;
constexpr int kChestZ = 10;
const kit::EnemyGridNames kGridNames{.cell = "img_quality{i}", .head = "img_quality{i}", .face = "img_role{i}"};

}  // namespace

NorthMountainDetailLayer::NorthMountainDetailLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("NorthMountainDetailLayer");
}

void NorthMountainDetailLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    enemies_ = kit::EnemyGrid(*this, kGridNames);
    enemies_.show("");
    find("btn_attack")->setVisible(false);
    find("btn_sweep")->setVisible(false);
    box_ = makeLayer<ClimbMountainItembox>();
    addLayer(box_);
    // Only the picture changes parent. The box layer itself stays where addLayer put it, and its
    // icon is still looked up through box_.
    if (auto node = box_->displayNode()) {
        node->removeFromParent();
        find("panel_content")->addChild(node, kChestZ);
    }
    // Tied to lifetime_, which removeEvents leaves alone, so the chest still reacts after the
    // button handlers are gone.
    the<Director>().listen(lifetime_, NorthClimbManager::NORTH_CAVE_CHEST_GOT_MARK_UPDATE,
                           [this] { showBoxVisible(false); });
}

void NorthMountainDetailLayer::registerEvents() {
    onClick("btn_attack2", [this] {
        if (record_) the<NorthClimbManager>().showClimbChooseLayer(record_);
    });
    onClick("btn_embattle", [] { the<model::CardRoleManager>().openRoleList(false); });
}

void NorthMountainDetailLayer::removeEvents() { BaseLayer::removeEvents(); }

void NorthMountainDetailLayer::dispose() {
    lifetime_.clear();
    BaseLayer::dispose();
}

// A null record leaves the last floor drawn, since refreshUI returns at once, and a tap on attack
// then does nothing.
void NorthMountainDetailLayer::loadData(CaveFloorPtr floorRecord) {
    record_ = std::move(floorRecord);
    refreshUI();
}

void NorthMountainDetailLayer::setAttackEnable(bool on) { find("btn_attack2")->setTouchEnabled(on); }

// Grey and touch are separate switches: this one never blocks the tap, which is setAttackEnable's
// part.
void NorthMountainDetailLayer::showRunOver(bool over) { find("btn_attack2")->setGrayEnabled(over); }

bool NorthMountainDetailLayer::runOverShown() const { return find("btn_attack2")->isGrayEnabled(); }

// The glow is a sibling of the icon, because it is played on the icon's parent. A missing box,
// icon, parent or effect gives null.
QKWidget* NorthMountainDetailLayer::chestEffect() const {
    auto* icon = box_ ? box_->find("img_icon") : nullptr;
    auto* holder = icon ? icon->getParent() : nullptr;
    return holder ? dynamic_cast<QKWidget*>(holder->getChildByName(std::string(kChestArmature))) : nullptr;
}

bool NorthMountainDetailLayer::chestAnimated() const {
    const auto* effect = chestEffect();
    return effect && effect->isVisible();
}

void NorthMountainDetailLayer::showBoxVisible(bool animated) {
    auto* icon = box_ ? box_->find("img_icon") : nullptr;
    auto* holder = icon ? dynamic_cast<QKWidget*>(icon->getParent()) : nullptr;
    if (!holder) return;
    QKWidget* effect = chestEffect();
    // Hiding a glow that was never made must not create one.
    if (!effect && !animated) return;
    // The chest that waits glows from behind where it stands: the glow is light only, and in front of the chest, or
    // in its place, it showed a bright disc with no chest in it. A tap on the chest opens it.
    if (!effect)
        effect = kit::EffectPlayer::play(
            *holder, kChestEffect,
            {.at = icon->getPosition(), .behindPicture = true, .name = std::string(kChestArmature)});
    if (!effect) return;
    effect->setVisible(animated);
}

void NorthMountainDetailLayer::refreshUI() {
    if (!record_) return;
    const auto* row = data::NorthCaveData().objectByID(record_->sectionId);
    const auto* lineup = data::NorthCaveNpcData().objectByID(record_->formationId);
    find<QKLabel>("txt_title")
        ->setText(data::stringUtils::format(data::text("common_index_round"),
                                            NorthClimbManager::placeInRound(record_->sectionId))
                      .value_or(""));
    find<QKLabel>("txt_description")->setText(lineup ? lineup->desc : std::string());
    find<QKLabel>("txt_zhanli")->setText(std::to_string(row ? row->power : 0));
    auto* rewards = find("panel_reward");
    rewards->removeAllChildren();
    // Centres run downwards from half a step below the top: in a panel 240 high they lie at 200,
    // 120 and 40, and a fourth would fall at -40, under the lower edge.
    float y = rewards->getSize().height - kRewardStep / 2;
    for (const auto& reward : the<NorthClimbManager>().getRewardItemList(record_->sectionId)) {
        auto node = kit::createIconNumNode(reward);
        node->setScale(kRewardScale);
        kit::RewardSlot::centreAt(*node, {rewards->getSize().width / 2, y});
        rewards->addChild(node);
        y -= kRewardStep;
    }
    // One panel serves every floor: all nine positions are drawn again, the empty ones hidden.
    enemies_.show(lineup ? lineup->formation : std::string());
    find("btn_attack2")->setVisible(true);
    find("btn_embattle")->setVisible(true);
    find("btn_sweep")->setVisible(false);
}

}  // namespace nf::cave
