#pragma once
// One collection page of the codex: every thing of one kind, grouped by quality from the highest down, each group
// under a title row that counts what the player has ever owned, five icons to a row, those never owned covered.
// The seven pages differ only in their configuration (list source, filters, labels, what a touch opens).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/features/codex/IllustrationManager.h"

namespace nf {
class QKTableView;
class QKTableViewCell;
}  // namespace nf

namespace nf::codex {

/// A filter button: its widget, the images at rest and chosen; its filter value is its position - 1.
struct PageFilter {
    std::string widget, normal, select;
};

struct PageConfig {
    std::string className, layout;
    std::vector<PageFilter> filters;
    /// The widgets of the layout's other filters, hidden on this page.
    std::vector<std::string> hidden;
    std::function<QualityList(int filter)> source;
    std::function<std::optional<std::vector<QualityCount>>(const std::optional<QualityList>&)> counts;
    int sortFrom = 1, sortTo = 6;
    std::map<int, std::string> labels;
    /// The hero page: icons of hero rows, a grade-up mark, drawn on the collection update rather than at creation.
    bool heroes = false;
    std::function<void(const CodexEntry&)> touch;
    float nameScale = 1;
    int nameFont = 0;
};

/// The configuration of a tab of the codex screen (IllustrationLayer's constants).
PageConfig pageConfig(int tab);

/// A row of the page's list: a title row (num = the group's size) or the index-th row of icons of a group.
struct PageRow {
    int quality = 0, qualityindex = 0, num = 0, index = 0;
};

class IllustrationPage final : public BaseLayer {
public:
    static constexpr float kTitleHeight = 50, kCellWidth = 140, kCellHeight = 170;
    static constexpr int kPerRow = 5;

    explicit IllustrationPage(PageConfig config);

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;

    /// Chooses the filter button at a position (from 1); the one chosen already does nothing.
    void drawDefault(int position);
    void BtnClickHandle(int position);
    void FilterRoleListData(int filter);
    void drawRoleList();

    int btnCurIndex() const { return btnCurIndex_; }
    const std::vector<PageRow>& cellList() const { return cellList_; }
    const std::vector<QualityCount>& qualityNumList() const { return qualityNumList_; }
    const QualityList& qualityRoleList() const { return qualityRoleList_; }
    QKTableView* tableView() const { return tableView_.get(); }

private:
    std::shared_ptr<QKTableViewCell> tableCellAtIndex(QKTableView& table, int index);
    void drawCellWithIndex(QKTableViewCell& cell, int row);
    void drawCellTitle(QKTableViewCell& cell, const QualityCount& count);
    void drawCellDetail(QKTableViewCell& cell, int quality, int index, int number);
    void drawRole(QKWidget& node, int quality, int n);

    PageConfig config_;
    int btnCurIndex_ = 0;
    std::optional<int> btnLastIndex_;
    QualityList qualityRoleList_;
    std::vector<QualityCount> qualityNumList_;
    std::vector<PageRow> cellList_;
    std::shared_ptr<QKTableView> tableView_;
};

}  // namespace nf::codex
