/*
 * Shows one collection as a scrolling table in which each quality has a title row followed by rows
 * of icons; a PageConfig supplies the filters, the data source, the labels and the touch action.
 * Choosing a filter runs FilterRoleListData, which fetches, counts and sorts the entries and
 * flattens them into cellList_, and then drawRoleList, which creates or reloads the table. The
 * table's listeners read cellList_ and the two lists behind it, so these must be rebuilt together
 * before each reload. Hero pages differ in that their first list is drawn by the
 * IllustrationUpdate event.
 */
#include "game/features/codex/IllustrationPage.h"

#include <algorithm>

#include "framework/core/QKArray.h"
#include "framework/ui/QKUIBase.h"
#include "game/common/kit/Part.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKTableView.h"

namespace nf::codex {
namespace {

constexpr int kTitleTag = 100;  // the icon nodes are kTitleTag + 1 .. kTitleTag + kPerRow
constexpr int kLowZ = 1, kHighZ = 3;

using kit::part;

}  // namespace

// The base class is built before config_, so the layout is read before config is moved from. Past
// that point only config_ may be used.
IllustrationPage::IllustrationPage(PageConfig config) : BaseLayer(config.layout), config_(std::move(config)) {
    setClassName(config_.className);
}

void IllustrationPage::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (const std::string& name : config_.hidden) find(name)->setVisible(false);
    // Back to "nothing chosen", since drawDefault ignores the position that is already current and
    // would otherwise skip the first filter when the UI is built again.
    btnCurIndex_ = 0;
    drawDefault(1);
}

void IllustrationPage::registerEvents() {
    for (std::size_t i = 0; i < config_.filters.size(); ++i) {
        // Positions count from 1 because 0 stands for no choice; the filter passed to the source
        // is the position less 1.
        const int position = static_cast<int>(i) + 1;
        onClick(config_.filters[i].widget, [this, position] { BtnClickHandle(position); });
    }
    if (config_.heroes)
        // The list is rebuilt with the filter that is chosen now.
        listen(IllustrationManager::IllustrationUpdate, [this] {
            // The lower bound covers an update that comes while nothing is chosen, when the
            // position is 0 and the filter would be -1.
            FilterRoleListData(std::max(0, btnCurIndex_ - 1));
            drawRoleList();
        });
}

void IllustrationPage::removeUI() {
    // Dropping the table makes the next drawRoleList create one in the new panel instead of
    // reloading one that belongs to the old UI.
    tableView_.reset();
    BaseLayer::removeUI();
}

// Moves the selected look from the former button to the new one and, except on the hero page,
// loads the list. A repeated or out-of-range position changes nothing, which also keeps the index
// into filters valid.
void IllustrationPage::drawDefault(int position) {
    if (position == btnCurIndex_ || position < 1 || position > static_cast<int>(config_.filters.size())) return;
    if (btnLastIndex_) {
        const PageFilter& last = config_.filters[static_cast<std::size_t>(*btnLastIndex_ - 1)];
        auto* button = find<QKButton>(last.widget);
        // The former button gets its plain texture and drops below, so that the chosen one, raised
        // to kHighZ, lies on top.
        button->setTextureNormal(last.normal);
        button->setLocalZOrder(kLowZ);
    }
    btnLastIndex_ = position;
    btnCurIndex_ = position;
    const PageFilter& chosen = config_.filters[static_cast<std::size_t>(position - 1)];
    auto* button = find<QKButton>(chosen.widget);
    button->setTextureNormal(chosen.select);
    button->setLocalZOrder(kHighZ);
    if (config_.heroes) return;  // the hero page waits for the collection update
    FilterRoleListData(position - 1);
    drawRoleList();
}

// drawDefault leaves the hero list alone, so a tap on a hero filter has to load it here; the other
// pages have already done so.
void IllustrationPage::BtnClickHandle(int position) {
    if (position == btnCurIndex_) return;
    drawDefault(position);
    if (!config_.heroes) return;
    FilterRoleListData(position - 1);
    drawRoleList();
}

// Takes a filter from 0 up. Without a source the page is empty, and absent counts are treated as
// no groups.
void IllustrationPage::FilterRoleListData(int filter) {
    qualityRoleList_ = config_.source ? config_.source(filter) : QualityList{};
    const auto counts = config_.counts(qualityRoleList_);
    qualityNumList_ = counts.value_or(std::vector<QualityCount>{});
    for (auto& [quality, list] : qualityRoleList_) {
        // Qualities outside sortFrom to sortTo keep the order in which the source delivered them.
        if (quality < config_.sortFrom || quality > config_.sortTo) continue;
        QKArray<CodexEntry> sorted;
        for (const CodexEntry& entry : list) sorted.pushBack(entry);
        sorted.sort([](const CodexEntry& a, const CodexEntry& b) {
            // Higher weight first, then lower id: weights 5, 9, 5 for ids 3, 8, 1 give the order
            // 8, 1, 3. The id settles ties, so the order doesn't depend on the sort being stable.
            return a.show_weight != b.show_weight ? a.show_weight > b.show_weight : a.id < b.id;
        });
        list.assign(sorted.begin(), sorted.end());
    }
    cellList_.clear();
    for (std::size_t i = 0; i < qualityNumList_.size(); ++i) {
        const QualityCount& count = qualityNumList_[i];
        const int group = static_cast<int>(i) + 1;
        // Index 0 marks a title row; icon rows count from 1. The group number also starts at 1 and
        // points into qualityNumList_.
        cellList_.push_back({count.quality, group, count.number, 0});
        // Rounds up so that a partly filled last row is kept: were kPerRow 5, then 11 entries
        // would take 3 rows.
        for (int r = 1; r <= (count.number + kPerRow - 1) / kPerRow; ++r)
            cellList_.push_back({count.quality, group, 0, r});
    }
}

void IllustrationPage::drawRoleList() {
    if (auto* empty = findOptional("txt_empty")) empty->setVisible(cellList_.empty());
    // An existing table is kept and sent back to its beginning, because the old scroll position
    // means nothing in a list of another length.
    if (tableView_) {
        tableView_->reloadData();
        tableView_->setScrollToBegin(false);
        return;
    }
    auto* area = find("panel_list");
    tableView_ = QKTableView::create();
    tableView_->setName("list_codex");
    tableView_->setDirection(QKTableView::QKSCROLLVERTICAL);
    tableView_->setVerticalFillOrder(QKTableView::QKTabViewFILLTOPDOWN);
    tableView_->setTableViewSize(area->getSize());
    tableView_->setAnchorPoint({0, 0});
    tableView_->setPosition(0, 0);
    tableView_->addZQListener(QKTABLEVIEW_NUMOFCELLSINTABLEVIEW,
                              [this](QKTableView&) { return static_cast<int>(cellList_.size()); });
    tableView_->addZQListener(QKTABLEVIEW_SIZEFORINDEX, [this](QKTableView&, int index) {
        // An index outside the list is treated as an icon row, so cellList_ is never read out of
        // bounds.
        const bool title = index >= 0 && index < static_cast<int>(cellList_.size()) &&
                           cellList_[static_cast<std::size_t>(index)].index == 0;
        return CellSize{title ? kTitleHeight : kCellHeight, kPerRow * kCellWidth};
    });
    tableView_->addZQListener(QKTABLEVIEW_SIZEATINDEX,
                              [this](QKTableView& table, int index) { return tableCellAtIndex(table, index); });
    tableView_->reloadData();
    area->addChild(tableView_, kLowZ);
}

std::shared_ptr<QKTableViewCell> IllustrationPage::tableCellAtIndex(QKTableView& table, int index) {
    auto cell = table.dequeueCell();
    if (!cell) cell = QKTableViewCell::create();
    // The table counts from 0, the drawing methods from 1.
    drawCellWithIndex(*cell, index + 1);
    return cell;
}

void IllustrationPage::drawCellWithIndex(QKTableViewCell& cell, int row) {
    if (row < 1 || row > static_cast<int>(cellList_.size())) return;
    // A reused cell may hold a title, icons or both from earlier rows. All are hidden first, and
    // the drawing below reveals only what this row needs.
    for (int tag = kTitleTag; tag <= kTitleTag + kPerRow; ++tag)
        if (auto* child = cell.getChildByTag(tag)) child->setVisible(false);
    const PageRow& r = cellList_[static_cast<std::size_t>(row - 1)];
    if (r.index == 0)
        drawCellTitle(cell, qualityNumList_[static_cast<std::size_t>(r.qualityindex - 1)]);
    else
        drawCellDetail(cell, r.quality, r.index, qualityNumList_[static_cast<std::size_t>(r.qualityindex - 1)].number);
}

void IllustrationPage::drawCellTitle(QKTableViewCell& cell, const QualityCount& count) {
    auto* node = dynamic_cast<QKWidget*>(cell.getChildByTag(kTitleTag));
    if (!node) {
        auto made = createUIByLayoutNew("codex/HandbookCell");
        made->setAnchorPoint({0, 0});
        made->setPosition(0, 0);
        made->setTag(kTitleTag);
        cell.addChild(made);
        node = made.get();
    }
    node->setVisible(true);
    part<QKLabel>(*node, "txt_jindu")->setText(std::to_string(count.curNum) + "/" + std::to_string(count.number));
    // Multiplying by 100.0 keeps the division out of whole numbers: 7 of 20 gives 35. A count of 0
    // gives an empty bar rather than a division by zero.
    part<QKLoadingBar>(*node, "bar_jindu")
        ->setPercent(count.number > 0 ? static_cast<float>(count.curNum * 100.0 / count.number) : 0.f);
    const auto label = config_.labels.find(count.quality);
    auto* image = part<QKImage>(*node, "img_quality");
    // A quality without a label hides the image, so a reused title doesn't keep the picture of
    // another quality.
    image->setVisible(label != config_.labels.end());
    if (label != config_.labels.end()) image->setTexture(label->second);
}

void IllustrationPage::drawCellDetail(QKTableViewCell& cell, int quality, int index, int number) {
    for (int k = 1; k <= kPerRow; ++k) {
        // Place of the icon within its quality, from 1: were kPerRow 5, the second icon of row 3
        // would be entry 12. Places past the last entry stay hidden, as drawCellWithIndex left
        // them.
        const int n = (index - 1) * kPerRow + k;
        if (n > number) continue;
        auto* node = dynamic_cast<QKWidget*>(cell.getChildByTag(kTitleTag + k));
        if (!node) {
            auto made = createUIByLayoutNew("codex/HandbookRoleCell");
            made->setAnchorPoint({0, 0});
            made->setTag(kTitleTag + k);
            cell.addChild(made);
            node = made.get();
        }
        node->setVisible(true);
        node->setPosition(static_cast<float>(k - 1) * kCellWidth, 0);
        drawRole(*node, quality, n);
    }
}

void IllustrationPage::drawRole(QKWidget& node, int quality, int n) {
    const auto group = qualityRoleList_.find(quality);
    if (group == qualityRoleList_.end() || n < 1 || n > static_cast<int>(group->second.size())) return;
    // Copied because the touch handler outlives this call and the list is replaced with each
    // filter change; a reference could then point at a vanished entry.
    const CodexEntry entry = group->second[static_cast<std::size_t>(n - 1)];
    node.setName("codex_" + std::to_string(entry.id));
    part<QKImage>(node, "img_pinzhiditu")->setTexture(data::GetColorIconByQuality(quality));
    auto* icon = part<QKImage>(node, "img_touxiang");
    auto* name = part<QKLabel>(node, "txt_name");
    bool gradeUp = false;
    if (config_.heroes) {
        const data::RoleRow* row = data::RoleData().objectByID(entry.id);
        icon->setTexture(row ? row->getIconPath() : "");
        name->setText(row ? row->getName() : "");
        if (auto* heroes = Game::current().find<model::CardRoleManager>(); heroes && row) {
            // The check wants a card, not a template id, so a temporary one is made from the
            // template; it lasts for the call. Without the manager or the hero's row the mark
            // stays off.
            const auto copy = std::make_shared<model::CardRole>(entry.id);
            gradeUp = heroes->getShengPingByCard(copy.get());
        }
    } else {
        const data::ItemRow* row = data::ItemData().objectByID(entry.id);
        icon->setTexture(row ? row->GetPath() : "");
        icon->setFlipX(false);
        name->setText(row ? row->name : "");
    }
    if (config_.nameScale != 1) name->setScale(config_.nameScale);
    if (config_.nameFont > 0) name->setFontSize(static_cast<float>(config_.nameFont));
    part(node, "img_shengpinicon")->setVisible(gradeUp);
    // The cover lies over entries that are not owned, yet they can still be touched.
    part(node, "img_cover")->setVisible(!entry.isOwn);
    auto* touch = part(node, "btn_pingzhianniu");
    // Bound anew at each draw, since a reused icon may now show another entry.
    onClick(*touch, [this, entry] {
        if (config_.touch) config_.touch(entry);
    });
}

}  // namespace nf::codex
