/*
 * Lists a given set of rewards in a grid that reads them from rewards_ whenever a cell is drawn.
 * open runs in a fixed order: the layer is added, gets its rewards and tip, and is then shown, at
 * which point onShow gives the grid its size.
 */
#include "game/features/gold_egg/GoldEggCheckRewardLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/Texts.h"
#include "game/features/gold_egg/GoldEggShared.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::gold_egg {

namespace {
const ScreenRegistration<GoldEggCheckRewardLayer> goldEggCheckRewardLayerRegistration{
    std::string(GoldEggCheckRewardLayer::kPath)};
constexpr int kRowsInView = 2;
constexpr Vec2 kFirstOffset{0, -60};
}  // namespace

GoldEggCheckRewardLayer::GoldEggCheckRewardLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("GoldEggCheckRewardLayer");
}

void GoldEggCheckRewardLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rows_ = kit::RowList(
        *find("panel_neirong"),
        [] {
            auto node = kit::RewardSlot::create(std::nullopt, kit::RewardSlot::Look::IconNum);
            node->setScale(kIconScale);
            return node;
        },
        kCell,  // a row is five of them, 125 high
        [this](QKWidget& node, int i) {
            const auto at = static_cast<std::size_t>(i);
            // An index past the end loads an empty slot, so the last row may be partly filled.
            kit::loadIconNode(node, at < rewards_.size() ? std::optional(rewards_[at]) : std::nullopt);
        },
        {.perRow = kPerRow});
}

void GoldEggCheckRewardLayer::setRewardList(std::vector<data::RewardDisplay> rewards, std::optional<std::string> tip) {
    rewards_ = std::move(rewards);
    // The tip label is looked up in the layout, so the UI must be loaded before this is called.
    find<QKLabel>("txt")->setText(tip.value_or(data::text("zadan_tipsTools")));
    // Before the first show only the data is stored, and onShow sets the count; a layer already on
    // screen has to be updated here.
    if (isShow) rows_.setCount(static_cast<int>(rewards_.size()));
}

void GoldEggCheckRewardLayer::onShow() {
    BaseLayer::onShow();
    const bool first = !built_;
    built_ = true;
    rows_.setCount(static_cast<int>(rewards_.size()));
    // A list of more than two rows starts a little way in.
    const int rows = (static_cast<int>(rewards_.size()) + kPerRow - 1) / kPerRow;
    // 11 rewards make (11 + 4) / 5 = 3 rows and start shifted, while 10 make 2 and do not. Only
    // the first show shifts the list, so showing it again does not force it back.
    if (first && rows > kRowsInView)
        if (auto* view = rows_.view()) view->setContentOffset(kFirstOffset);
}

GoldEggCheckRewardLayer& GoldEggCheckRewardLayer::open(std::vector<data::RewardDisplay> rewards,
                                                       std::optional<std::string> tip) {
    auto& alerts = the<AlertManager>();
    auto& layer =
        alerts.addLayerByFile<GoldEggCheckRewardLayer>(kPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    layer.setRewardList(std::move(rewards), std::move(tip));
    alerts.show();
    return layer;
}

}  // namespace nf::gold_egg
