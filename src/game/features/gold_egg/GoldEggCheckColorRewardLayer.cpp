/*
 * Shows the colour egg's pool in a row list and its grand prize in a separate frame, both read
 * from GoldEggManager at the time of drawing. The sycee button runs brush, which may ask first,
 * and then send, which checks the balance and makes the request. The result does not come back to
 * send: it arrives as FRESH_COLOR_EGG_TDJ, which redraws the grand prize. The list's callbacks use
 * this layer and its icon template, so removeUI drops the list first.
 */
#include "game/features/gold_egg/GoldEggCheckColorRewardLayer.h"

#include <string>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/ConfirmDialog.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/gold_egg/GoldEggManager.h"
#include "game/features/gold_egg/GoldEggShared.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKLabel.h"

namespace nf::gold_egg {
namespace {

const ScreenRegistration<GoldEggCheckColorRewardLayer> goldEggCheckColorRewardLayerRegistration{
    std::string(GoldEggCheckColorRewardLayer::kPath)};

constexpr const char* kSlotName = "reward";
constexpr std::string_view kBrushEffect = "effect/ui/gamble_stone.xml";

// May be null, so callers test it; the pointer is fetched for each use and not kept, which lets a
// redraw see the manager's present data.
const EggInfo* colourEgg() { return eggs().getEggInfo(GoldEggManager::ColorEgg); }

/// A pool or grand-prize icon: the slot shows the number only from 2 on.
void fillSlot(QKWidget& frame, const std::optional<data::RewardDisplay>& reward) {
    // The slot is found again by its name, so a redraw of the same frame reloads its icon instead
    // of stacking a second slot on it.
    auto* slot = frame.getChildByName(kSlotName);
    if (!slot) {
        auto made = kit::RewardSlot::create(reward, kit::RewardSlot::Look::IconNum);
        made->setName(kSlotName);
        kit::RewardSlot::centreIn(*made, frame);
        frame.addChild(made);
        return;
    }
    kit::loadIconNode(*dynamic_cast<QKWidget*>(slot), reward);
}

}  // namespace

GoldEggCheckColorRewardLayer::GoldEggCheckColorRewardLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("GoldEggCheckColorRewardLayer");
}

void GoldEggCheckColorRewardLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    QKWidget* item = find("panel_item");
    // The template is held before it leaves the layout, as the list clones it later for its cells.
    iconTemplate_ = std::dynamic_pointer_cast<QKWidget>(item->shared());
    item->removeFromParent();
    find<QKLabel>("txt")->setText(data::text("zadan_tipsTools"));
    rows_ = kit::RowList(
        *find("panel_neirong"),
        [this] {
            auto node = iconTemplate_->clone();
            node->setVisible(true);
            node->setScale(kIconScale);
            return node;
        },
        kCell,  // a row is six of them, 716 wide
        [](QKWidget& node, int i) {
            const EggInfo* egg = colourEgg();
            const auto at = std::size_t(i);
            // Cells past the end of the pool are hidden, not left with old contents; with 8
            // rewards in rows of six, the last four cells of row two have no reward.
            const bool shown = egg && at < egg->rewardList.size();
            node.setVisible(shown);
            if (!shown) return;
            const auto& reward = egg->rewardList[at];
            fillSlot(*kit::part<QKWidget>(node, "bg_icon"), reward);
            kit::part<QKWidget>(node, "img_yhd")->setVisible(eggs().IsRewardGot(reward));
        },
        {.perRow = kPerRow});
    drawGrandPrize();
}

void GoldEggCheckColorRewardLayer::registerEvents() {
    onClick("btn_sx", [this] { brush(); });
    listen(GoldEggManager::FRESH_COLOR_EGG_TDJ, [this](bool newCycle) {
        // The pool is redrawn only for a new cycle, to renew rewards and won marks; a new grand
        // prize alone leaves the list untouched. The number of cells is not changed here.
        if (newCycle) rows_.refresh();
        drawGrandPrize();
    });
}

void GoldEggCheckColorRewardLayer::onShow() {
    BaseLayer::onShow();
    const EggInfo* egg = colourEgg();
    // Without a colour egg the list gets no cells.
    rows_.setCount(egg ? int(egg->rewardList.size()) : 0);
}

void GoldEggCheckColorRewardLayer::removeUI() {
    rows_ = {};
    iconTemplate_.reset();
    BaseLayer::removeUI();
}

void GoldEggCheckColorRewardLayer::drawGrandPrize() {
    const EggInfo* egg = colourEgg();
    auto* frame = find("panel_tdj.bg_icon");
    fillSlot(*frame, egg ? egg->rewardSpecial : std::nullopt);
    // Not yet set when initUI first draws, so the popup opens without the effect.
    if (isPlayEffect_)
        kit::EffectPlayer::play(*frame, kBrushEffect,
                                {.at = {frame->getSize().width / 2, frame->getSize().height / 2}, .loop = false});
}

void GoldEggCheckColorRewardLayer::send() {
    const EggInfo* egg = colourEgg();
    // The price is read again here, as it may have changed while the question was open; a missing
    // price counts as 0.
    const int cost = egg ? egg->brushCost.value_or(0) : 0;
    if (the<model::MainPlayer>().getResValueByType(data::EnumDropType::SYCEE) < cost) {
        toastMessage(data::text("common_your_yuanbao"));
        return;
    }
    // Set before the request, so the redraw that answers it already plays the effect.
    isPlayEffect_ = true;
    eggs().RequestBrushTDJ();
}

void GoldEggCheckColorRewardLayer::brush() {
    const EggInfo* egg = colourEgg();
    const int cost = egg ? egg->brushCost.value_or(0) : 0;
    // A free draw needs no consent and goes straight to send.
    if (cost <= 0) return send();
    // The dialog can outlive this layer, so its answer goes through a reference that is locked
    // first and does nothing once the layer is gone.
    const engine::NodeRef self = shared();
    kit::ConfirmDialog::ask(kit::Remind::session(eggs().break_start_cost_tip),
                            {.title = data::text("common_tips"),
                             .msg = data::stringUtils::format(data::text("goldEggMain_brush_tdj"), cost).value_or("")},
                            [self] {
                                if (auto layer = self.lock<GoldEggCheckColorRewardLayer>()) layer->send();
                            });
}

}  // namespace nf::gold_egg
