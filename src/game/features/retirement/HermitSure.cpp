/*
 * Shows a list of rewards as rows of icons and waits for OK or cancel. open() fetches the popup,
 * fills it through loadData, setTitle and setBtnHandle, and only then shows it. The popup is
 * cached and reused, so each opening must set all three again, or content and handlers of the
 * previous one would remain. The table draws through fillRow, which reads rewardList_ at that
 * moment.
 */
#include "game/features/retirement/HermitSure.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/kit/RewardSlot.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::retirement {
namespace {
ScreenRegistration<HermitSure> hermitSureRegistration{std::string(HermitSure::kPath)};

}  // namespace

HermitSure::HermitSure() : BaseLayer(std::string(kLayout)) {
    setClassName("HermitSure");
    setName("HermitSure");
}

void HermitSure::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto make = [] {
        auto slot = kit::RewardSlot::create(std::nullopt, kit::RewardSlot::Look::Full);
        // Centred in its cell, so that the name under the icon stays inside the row and the rows in the popup.
        slot->setAnchorPoint({0.5f, 0.5f});
        slot->setScale(kIconScale);
        return slot;
    };
    rows_ = kit::RowList(*find("Panel_Confirm_1"), make, {kIconStep, kRowHeight},
                         [this](QKWidget& item, int index) { fillRow(item, index); }, {.perRow = kPerRow});
}

// Division rounded up: 6 rewards give 11 / 6 = 1 row, 7 give 12 / 6 = 2, and an empty list gives
// 0.
int HermitSure::rows() const { return (rewardList_.length() + kPerRow - 1) / kPerRow; }

void HermitSure::loadData(QKArray<data::RewardDisplay> list) {
    rewardList_ = std::move(list);
    // The rows are as wide as the rewards of the first, centred in the popup.
    const int length = std::min(kPerRow, rewardList_.length());
    auto* area = find("Panel_Confirm_1");
    if (auto* view = rows_.view()) {
        // Four rewards make the table 552 wide, nine make it 828 as for six. An empty list still
        // gets the width of one icon.
        const float width = kIconStep * float(std::max(length, 1));
        view->setTableViewSize({width, area->getContentSize().height});
        view->setPositionX((area->getContentSize().width - width) / 2);
        view->setInertiaScrollEnabled(rewardList_.length() > kPerRow);
    }
    // Counts icons, not rows, and comes after the list is stored because the cells are filled from
    // it.
    rows_.setCount(rewardList_.length());
}

void HermitSure::fillRow(QKWidget& item, int index) {
    // Cells count from 0, the array from 1. A null entry is passed on as no reward.
    const auto* reward = rewardList_.objectAt(index + 1);
    kit::loadIconNode(item, reward ? std::optional(*reward) : std::nullopt);
}

void HermitSure::setTitle(std::optional<std::string> text, std::optional<Color3> colour) {
    auto* title = find<QKLabel>("txt");
    // Only a missing text hides the label; an empty string leaves it visible.
    title->setVisible(text.has_value());
    if (!text) return;
    title->setText(*text);
    title->setFontFillColor(colour.value_or(kPlainTitle));
}

void HermitSure::setBtnHandle(std::function<void()> onOk, std::function<void()> onCancel) {
    onClick("btn_ok", [this, onOk] {
        // The popup closes before onOk runs, so onOk may open another layer without this call
        // closing that one.
        the<AlertManager>().closeGivenOrTop(this);
        if (onOk) onOk();
    });
    onClick("btn_cancel", [this, onCancel] {
        // A given onCancel replaces the closing, so it has to close the popup itself if that is
        // wanted.
        if (onCancel) return onCancel();
        the<AlertManager>().close(LayerTween::Tween1);
    });
}

HermitSure& HermitSure::open(QKArray<data::RewardDisplay> list, std::optional<std::string> title,
                             std::optional<Color3> colour, std::function<void()> onOk) {
    auto& alerts = the<AlertManager>();
    auto& sure = alerts.addLayerToQueueAndCacheByFile<HermitSure>(kPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    sure.loadData(std::move(list));
    sure.setTitle(std::move(title), colour);
    sure.setBtnHandle(std::move(onOk));
    alerts.show();
    return sure;
}

}  // namespace nf::retirement
