#pragma once
// The power examination screen. Its first page shows the examined line-up's power and rating over the total bar and,
// per category, a header with the category's progress and grade above one cell per graded kind; a cell leads to the
// second page: one hero of the line-up, the strips of its heroes, and the category's kinds for that hero with advice,
// importance, progress and the improve, one-key and get buttons. Two tabs examine the main line-up or the two double
// line-ups together. It redraws on the growth models' results while it is on top.
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/features/examination/KaojiaoManager.h"

namespace nf {
class QKLabel;
class QKScrollView;
class QKTableView;
class QKTableViewCell;
}  // namespace nf

namespace nf::examination {

/// A kind of the overview: its category, kind and the line-up's grade.
struct OverviewEntry {
    int type = 0, kind = 0;
    std::optional<EnumScoreLevel> scoreLevel;
};

/// A row of the hero page: the check of one kind for the page's hero, and how the row is filed (1 improvable now,
/// 2 not now, 3 full).
struct HeroPageEntry {
    int type = 0, kind = 0;
    int newType = 1;
    bool bCanImprove = false;
    std::optional<Progress> data;
    bool bCanHuoqu = false;
    bool bFull = false;
};

/// Files and orders the rows of a category for the hero page: improvable first, then not now, then full, each by
/// importance; the touched kind goes first. Equipment kind 2 is listed only while improvable now.
std::vector<HeroPageEntry> orderHeroPage(std::vector<HeroPageEntry> entries, std::optional<int> touchedKind);
/// The picture of a kind's cells, on the overview and the hero page; empty for a kind without one.
std::string cellIconOf(int type, int kind);

/// Whether stars 1 to 5 of an importance show, and whether the last shown is a half star.
struct StarLook {
    int shown = 0;
    bool half = false;
};
StarLook starsOf(double importance);

class KaojiaoLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "examination/BeStrong";
    enum TYPE_ZHENRONG { SINGLE = 1, DOUBLE = 2 };
    /// The double tab opens at this player level (the screen's own number).
    static constexpr int kDoubleLevel = 65;

    KaojiaoLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void removeUI() override;

    void refreshUI();
    void onReturnClick();
    void onSingleClick();
    void onDoubleClick();
    void cellClickHandle(int type, int kind);
    void onIcon1ClickHandle(int index);
    void onIcon2ClickHandle(int index);
    void onTishengClickHandle(int type, int kind, int row, int newType);
    void onHuoquClickHandle(int type, int kind, int row);
    void onOneKeyClick(int type, int kind);

    int mode() const { return zhenrong_type; }
    int page() const { return cur_page; }
    const std::vector<HeroGmId>& firstList() const { return roleList1; }
    const std::vector<HeroGmId>& secondList() const { return roleList2; }
    const std::map<int, std::vector<OverviewEntry>>& overview() const { return overview_; }
    const std::vector<HeroPageEntry>& heroRows() const { return tab2_new; }
    double shownRating() const { return oldScore; }
    std::optional<double> rating() const { return firstScore; }
    /// The line-up's fight-strategy type of a hero in a mode.
    int getFightType(HeroGmId hero, int mode) const;

private:
    void refreshRoleList();
    std::vector<HeroGmId> getTotalList() const;
    long long getPower() const;
    int getDoubleZhenrongIndex(HeroGmId hero) const;
    void textChange(std::optional<double> from, std::optional<double> to);
    void setTotalBar(double percent);
    void refreshScroll();
    void drawScrollContent();
    void refreshZhenrongCell(QKWidget& cell, const OverviewEntry& entry);
    void setPage(int n);
    void showSecondPage(std::optional<HeroGmId> hero);
    void showFirstPage();
    /// Touching icon `index` (from 1) of a strip: its hero, when there is one and not the page's already, becomes the
    /// page's hero and the page is drawn again for him.
    void chooseHero(const std::vector<HeroGmId>& strip, int index);
    void refreshTopBg(HeroGmId hero);
    void refreshIcons();
    void refreshTab2();
    void refreshTabView();
    void selectCell();
    void refreshCell(QKWidget& row, int index);
    void switchMode(int mode);
    void afterModelChange(int type, std::optional<std::string> toast);
    QKWidget& rowPanel(QKTableViewCell& cell);

    int zhenrong_type = SINGLE;
    std::vector<HeroGmId> roleList1, roleList2;
    int cur_page = 1;
    std::optional<HeroGmId> gmId;
    std::optional<std::pair<int, int>> selectedTab;
    std::map<int, std::vector<HeroPageEntry>> tab2;
    std::vector<HeroPageEntry> tab2_new;
    std::map<int, QKTableViewCell*> cells;
    std::optional<int> selIndex;
    double oldScore = 0;
    std::optional<double> firstScore;
    double firstPer = 0;
    bool firstShow = true;
    bool firstDoAct = true;
    bool bRunningAction = false;
    std::map<int, double> daxiangProcessTab;
    std::map<int, std::vector<OverviewEntry>> overview_;

    WidgetPtr cellTemplate_, headerTemplate_, rowTemplate_;
    std::shared_ptr<QKScrollView> scroll_;
    std::shared_ptr<QKTableView> table_;
    QKLabel* rating_ = nullptr;
    int tick_ = 0;
};

}  // namespace nf::examination
