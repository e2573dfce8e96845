/*
 * Lays out a sideways scrolling row of reward cells, one for each award row of the layer's type.
 * initUI turns the layout's model cell into a template and creates the scroll view; each showing
 * then runs refreshUI, which drops the old cells, clones new ones from left to right and has
 * fillCell write the picture and rewards. Row numbers count from 1 throughout, also in the place
 * picture callback and in fillMore. The template and the scroll view live from initUI to removeUI,
 * and refreshUI needs both.
 */
#include "game/common/kit/PlaceRewards.h"

#include <algorithm>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/BaseDataManager.h"
#include "game/data/DropTables.h"
#include "game/data/GameEnums.h"
#include "game/data/RewardTables.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKScrollView.h"

namespace nf::kit {
namespace {

constexpr float kCellY = 18;
constexpr int kCellTag = 100;

QKWidget* child(QKWidget& parent, std::string_view name) {
    return dynamic_cast<QKWidget*>(Director::getChildByName(&parent, name));
}

/// The icon of a reward: the honours and coins have pictures of their own, big for the first and small for the
/// second reward; anything else its display record's.
std::string iconOf(const data::DropRecord& r, bool large) {
    // A record without a type is treated as type 0.
    switch (r.type.value_or(0)) {
        case int(data::EnumDropType::LOWHONOR):
            return large ? "ui_new/wulin/icon_ryl2.png" : "ui_new/wulin/icon_ryl4.png";
        case int(data::EnumDropType::HIGHTHONOR):
            return large ? "ui_new/wulin/icon_ryl.png" : "ui_new/wulin/icon_ryl3.png";
        case int(data::EnumDropType::COIN):
            return large ? "ui_new/common/qhp_tb_icon.png" : "ui_new/common/icon_coin.png";
        default: {
            const auto display = data::getReward(r);
            // Without a display record, or with one that has no path, the icon path is empty.
            return display ? display->path.value_or("") : "";
        }
    }
}

}  // namespace

// The x is a gap put before the cell, not its place in the list. For n = 3 the gaps are 24, 0, 0
// and the widths 164, 140, 164, so the slots begin at 24, 188 and 328 and the row ends at 492. A
// lone cell is both first and last: 164 wide after a gap of 24.
PlaceRewardCell placeRewardCellOf(int i, int n) {
    constexpr float kEdge = 164, kInner = 140, kFirstX = 24;
    return {i == 1 || i == n ? kEdge : kInner, i == 1 ? kFirstX : 0};
}

PlaceRewardsLayer::PlaceRewardsLayer(std::string layout, int awardType, PlacePicture placePicture, Cells cut)
    : BaseLayer(std::move(layout)),
      awardType_(awardType),
      placePicture_(std::move(placePicture)),
      cut_(std::move(cut)) {}

void PlaceRewardsLayer::fillMore(QKWidget&, int, const data::ChampionsAwardRow&) {}

void PlaceRewardsLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* model = find(cut_.name);
    template_ = model->clone();
    template_->setAnchorPoint({0, 0});
    // The model leaves the list once it is cloned, so that it does not show beside the cells made
    // from it.
    model->removeFromParent();
    auto* list = find("panel_list");
    table_ = QKScrollView::create();
    table_->setDirection(ScrollDirection::Horizontal);
    table_->setAnchorPoint({0, 0});
    table_->setPosition(0, 0);
    table_->setSize(list->getSize());
    list->addChild(table_);
}

void PlaceRewardsLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

void PlaceRewardsLayer::removeUI() {
    // refreshUI dereferences the template and the table, so after this it must wait for another
    // initUI.
    cells_.clear();
    template_.reset();
    table_.reset();
    BaseLayer::removeUI();
}

void PlaceRewardsLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void PlaceRewardsLayer::refreshUI() {
    auto* list = table_->getInnerContainer();
    for (auto& cell : cells_) cell->removeFromParent();
    cells_.clear();
    const auto rows = data::ChampionsAwardData().getAllRewardDataByType(awardType_);
    const int n = static_cast<int>(rows.size());
    float x = 0;
    for (int i = 1; i <= n; ++i) {
        // A fixed width also drops the leading gap: the first cell's slot then starts at 0.
        const auto layout = cut_.width > 0 ? PlaceRewardCell{cut_.width, 0} : placeRewardCellOf(i, n);
        auto cell = template_->clone();
        cell->setTag(kCellTag);
        cell->setVisible(true);
        x += layout.x;
        // Centres the cell in its slot: one 140 wide in a slot of 164 stands 12 further right.
        // This counts on the template's anchor at 0, which makes the position the cell's left
        // edge.
        cell->setPosition(x + (layout.width - cell->getSize().width) / 2, kCellY);
        x += layout.width;
        list->addChild(cell);
        cells_.push_back(cell);
        fillCell(*cell, i);
    }
    // Never narrower than the view, so a short or empty row still fills it.
    table_->setInnerContainerSize({std::max(table_->getSize().width, x), table_->getSize().height});
}

void PlaceRewardsLayer::fillCell(QKWidget& cell, int row) {
    const auto rows = data::ChampionsAwardData().getAllRewardDataByType(awardType_);
    if (row < 1 || row > static_cast<int>(rows.size())) {
        cell.setVisible(false);
        return;
    }
    if (auto* place = dynamic_cast<QKImage*>(child(cell, "img_diyi"))) {
        const std::string picture = placePicture_(row);
        place->setVisible(!picture.empty());
        if (!picture.empty()) place->setTexture(picture);
    }
    const auto& award = *rows[std::size_t(row - 1)];
    std::vector<data::DropRecord> shown;
    for (const auto& reward : award.getReward())
        if (!cut_.skipEmpty || reward.number.value_or(0) > 0) shown.push_back(reward);
    const char* texts[] = {"txt1", "txt2"};
    const char* images[] = {"img_yb1", "img_tongbi"};
    for (std::size_t k = 0; k < 2; ++k) {
        auto* label = dynamic_cast<QKLabel*>(child(cell, texts[k]));
        auto* image = child(cell, images[k]);
        // With fewer than two rewards the spare slot is cleared, since the clone still carries the
        // template's text and picture.
        if (k >= shown.size()) {
            if (label) label->setText("");
            if (image) image->setVisible(false);
            continue;
        }
        if (label) label->setText("x" + std::to_string(shown[k].number.value_or(0)));
        if (auto* icon = dynamic_cast<QKImage*>(image)) {
            icon->setVisible(true);
            icon->setTexture(iconOf(shown[k], k == 0));
        }
    }
    // Runs last, so an override can change what was written above; a row out of range never gets
    // here.
    fillMore(cell, row, award);
}

}  // namespace nf::kit
