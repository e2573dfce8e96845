/*
 * Reveals the rewards of a multiple smash as a chain: a single timer starts next, next hands the
 * current index to ShowRoleIcon, and the end of each icon's animation calls next again. roleIndex_
 * is the position in that chain and moves on only in ShowRoleIcon. Once it passes count_, the
 * return and smash buttons appear and the icon tips start to work.
 */
#include "game/features/gold_egg/GoldEggTenRoleResultLayer.h"

#include <string>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "game/common/AlertManager.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/GameEnums.h"
#include "game/data/RewardDisplay.h"
#include "game/data/RoleTable.h"
#include "game/features/gold_egg/GoldEggItemResultLayer.h"
#include "game/features/gold_egg/GoldEggManager.h"
#include "game/features/gold_egg/GoldEggRules.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKScrollView.h"

namespace nf::gold_egg {
namespace {

const ScreenRegistration<GoldEggTenRoleResultLayer> goldEggTenRoleResultLayerRegistration{
    std::string(GoldEggTenRoleResultLayer::kPath)};

// Each icon starts at 1.7 times its size and shrinks to its normal size while it fades in.
constexpr float kArrivingScale = 1.7f, kRowIconScale = 1;
constexpr int kRole = int(data::EnumDropType::ROLE);

}  // namespace

GoldEggTenRoleResultLayer::GoldEggTenRoleResultLayer(int cardType)
    : BaseLayer(std::string(kLayout)), cardType_(cardType) {
    setClassName("GoldEggTenRoleResultLayer");
}

void GoldEggTenRoleResultLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("tenBgImg")->setVisible(false);
    find("returnBtn")->setVisible(false);
    count_ = int(the<GoldEggManager>().getCardTypeList().size());
    innerHeight_ = gridInnerHeight(count_);
    auto* grid = find<QKScrollView>("scrollView");
    grid->setInnerContainerSize({grid->getSize().width, innerHeight_});
    // The negative offset shows the top of the content: at an inner height of 560 it is 313 - 560
    // = -247.
    grid->setContentOffset({0, kGridVisible - innerHeight_});
    // Two rows of 140 fit into the visible 313, so scrolling starts with row 3.
    currRow_ = 2;
}

void GoldEggTenRoleResultLayer::registerEvents() {
    smash_.bind(*this);
    onClick("returnBtn", [this] { the<AlertManager>().closeLayer(*this); });
    addTimer(kStartMs, 1, [this](double) {
        find("tenBgImg")->setVisible(true);
        roleIndex_ = 1;
        next();
    });
}

void GoldEggTenRoleResultLayer::setEggType(int type) {
    smash_.setEggType(type);
    // If the reveal has already ended, the buttons are redrawn here for the new type; otherwise
    // next draws them at the end.
    if (getCardCompelete_) smash_.draw(true);
}

void GoldEggTenRoleResultLayer::next() {
    if (!ui()) return;
    if (roleIndex_ > count_) {
        getCardCompelete_ = true;
        find("returnBtn")->setVisible(true);
        smash_.draw(true);
        return;
    }
    const auto reward = resultAt(roleIndex_);
    // A reward without a type never equals kRole and goes straight to its icon.
    if (reward && reward->resType == kRole) {
        if (const auto* row = data::RoleData().objectByID(reward->resId.value_or(0))) {
            if (row->quality >= QUALITY_JIA) {
                play_wanlijiajichuxian();
                find("tenBgImg")->setVisible(false);
                // Nothing is scheduled here and roleIndex_ stays on this hero, so the reveal
                // resumes only when ShowRoleIcon is called for it.
                the<GoldEggManager>().ShowGetOneRoleLayer(GoldEggManager::kMultiCard, roleIndex_);
                return;
            }
        }
    }
    ShowRoleIcon(roleIndex_);
}

void GoldEggTenRoleResultLayer::ShowRoleIcon(int i) {
    if (!ui()) return;
    find("tenBgImg")->setVisible(true);
    // Advance before the early return below: next would otherwise meet the same unknown reward
    // again and recurse without end.
    roleIndex_ += 1;
    const auto reward = resultAt(i);
    const auto display = reward
                             ? data::getReward({reward->resType.value_or(0), reward->resId, reward->number.value_or(1)})
                             : std::nullopt;
    // A reward the tables do not know has no icon: the reveal goes on without it.
    if (!display) return next();
    auto* grid = find<QKScrollView>("scrollView");
    // Icon 11 gives (11 + 4) / 5 = 3, the first row that makes the grid scroll.
    const int row = (i + kGridColumns - 1) / kGridColumns;
    if (row > currRow_) {
        currRow_ = row;
        grid->setContentOffset({0, gridOffsetForRow(row, count_)}, kScrollSeconds);
    }
    auto icon = kit::RewardSlot::create(display, kit::RewardSlot::Look::IconNum);
    if (auto* number = kit::part<QKLabel>(*icon, "txt_num")) number->setVisible(true);
    // The tip opens only once the reveal has ended.
    if (auto* frame = kit::part<QKButton>(*icon, "bg_icon"))
        frame->addZQListener(QKWIDGET_CLICK, [this, id = display->itemid, type = display->type.value_or(0)] {
            if (getCardCompelete_) ShowItemTipLayer(id, type);
        });
    kit::RewardSlot::centreAt(*icon, gridIconCentre(i, innerHeight_));
    icon->setScale(kArrivingScale);
    icon->setOpacity(0);
    grid->addChild(icon);
    icons_.push_back(icon);
    // The callback holds a reference that it must lock, so an animation ending after the layer is
    // gone does not call next on it.
    const engine::NodeRef self = shared();
    icon->runAction(engine::Sequence::create(
        engine::FiniteActionPtr(engine::Spawn::create(
            engine::FiniteActionPtr(std::make_shared<engine::FadeTo>(kIconSeconds, std::uint8_t(255))),
            engine::FiniteActionPtr(std::make_shared<engine::ScaleTo>(kIconSeconds, kRowIconScale)))),
        engine::FiniteActionPtr(std::make_shared<engine::CallFunc>([self] {
            if (auto layer = self.lock<GoldEggTenRoleResultLayer>()) layer->next();
        }))));
}

}  // namespace nf::gold_egg
