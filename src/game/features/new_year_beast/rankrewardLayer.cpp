/*
 * Shows the player's own rank with the reward of its band, above a list of all bands of the same
 * rank list. Both parts lay their icons through layRewards. initUI must run before registerEvents,
 * because the scroll listener hangs on the view that the row list creates. The list's callbacks
 * use the cell template, so the two are released together in removeUI.
 */
#include "game/features/new_year_beast/rankrewardLayer.h"

#include <string>

#include "game/common/AlertManager.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/RewardDisplay.h"
#include "game/data/RewardTables.h"
#include "game/data/Texts.h"
#include "game/features/new_year_beast/DaNianShouManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"
#include "widgets/ZQEvent.h"

namespace nf::new_year_beast {
namespace {

const ScreenRegistration<rankrewardLayer> rankrewardLayerRegistration{std::string(rankrewardLayer::kPath)};

constexpr float kRowWidth = 600, kRowHeight = 112, kIconScale = 0.6f;

/// The rewards of a band, icon by icon along a panel: the k-th (from 0) at start + k × step.
void layRewards(QKWidget& panel, const data::ChampionsAwardRow& band, Vec2 start, float step) {
    // Old icons go first, so a panel that is drawn again does not pile them up.
    panel.removeAllChildren();
    int k = 0;
    for (const data::DropRecord& drop : band.getReward()) {
        const auto reward = data::getReward(drop);
        // A drop that resolves to no reward leaves no gap, as k grows only with an icon placed.
        // With start 4 and step 80 the third icon stands at x = 4 + 2 * 80 = 164.
        if (!reward) continue;
        auto icon = kit::createIconNumNode(*reward);
        icon->setScale(kIconScale);
        icon->setPosition({start.x + float(k++) * step, start.y});
        panel.addChild(icon);
    }
}

}  // namespace

rankrewardLayer::rankrewardLayer() : BaseLayer(std::string(kLayout)) { setClassName("rankrewardLayer"); }

void rankrewardLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    QKWidget* cell = find("panel_cell");
    cellTemplate_ = std::dynamic_pointer_cast<QKWidget>(cell->shared());
    cell->removeFromParent();
    // An unranked player counts as 999999, so the number gives way to txtrankNo; rank 300 still
    // shows its number, 301 does not.
    const int rank = countedRank(the<DaNianShouManager>().getMyRank());
    find("paiming")->setVisible(rank <= kShownRanks);
    find("txtrankNo")->setVisible(rank > kShownRanks);
    find<QKLabel>("paiming")->setText(std::to_string(rank));
    if (const auto* band = data::ChampionsAwardData().getRewardData(kRankList, rank))
        layRewards(*find("panel_jiangli"), *band, {4, 0}, 80);
    find("img_di2")->setVisible(false);
    const auto rows = data::ChampionsAwardData().getAllRewardDataByType(kRankList);
    // The row drawer keeps its own copy of rows because it is called after initUI has returned.
    bands_ = kit::RowList(
        *find("panel_reward"), [this] { return cellTemplate_->clone(); }, {kRowWidth, kRowHeight},
        [rows](QKWidget& row, int i) {
            if (i < 0 || i >= int(rows.size())) return;
            const data::ChampionsAwardRow& band = *rows[std::size_t(i)];
            row.setVisible(true);
            auto* medal = kit::part<QKImage>(row, "img_shunxu");
            auto* text = kit::part<QKLabel>(row, "txt_num");
            // A band starting at rank 1, 2 or 3 shows the medal of its first rank. A band from 4
            // to 10 reads "4-10", and one starting beyond 300 gets a fixed text.
            const bool medalled = band.min_rank >= 1 && band.min_rank <= 3;
            medal->setVisible(medalled);
            text->setVisible(!medalled);
            if (medalled)
                medal->setTexture("ui_new/leaderboard/no" + std::to_string(band.min_rank) + ".png");
            else
                text->setText(band.min_rank > kShownRanks
                                  ? data::text("shalu_info_txt1")
                                  : std::to_string(band.min_rank) + "-" + std::to_string(band.max_rank));
            layRewards(*kit::part<QKWidget>(row, "panel_jiangli"), band, {25, 9}, 90);
        });
    bands_.setCount(int(rows.size()));
}

void rankrewardLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    find("btn_close")->setClickAreaLength(100);
    if (auto* view = bands_.view())
        view->addZQListener(QKSCROLLVIEW_SCROLL, [this](QKWidget& widget) {
            // With a view 500 high and ten rows of 112, top is 500 - 1120 = -620; the offset rises
            // from there as the list scrolls down.
            auto& list = dynamic_cast<QKTableView&>(widget);
            // The marker shows once the first rows have scrolled out of view.
            const float top = list.getSize().height - list.getContentSize().height;
            find("img_di2")->setVisible(list.getContentOffset().y > top);
        });
}

void rankrewardLayer::removeUI() {
    // The list goes before the template, which its row factory dereferences.
    bands_ = {};
    cellTemplate_.reset();
    BaseLayer::removeUI();
}

}  // namespace nf::new_year_beast
