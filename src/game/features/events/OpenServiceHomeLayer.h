#pragma once
// The events centre: the running activities of one show group as tabs down the left (a tab carries a red point while
// its activity holds a reward to claim), and the page of the chosen activity on the right, built on first choice and
// kept until the centre closes. The top bar counts recruit score, coins and sycee.
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/HostedPanes.h"
#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"

namespace nf::events {

class OpenServiceHomeLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.gameactivity.OpenServiceHomeLayer";
    static constexpr std::string_view kLayout = "events/HomeLayer";
    static constexpr int kMyCultivateFunction = 1204;

    explicit OpenServiceHomeLayer(int group = 0);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void dispose() override;

    /// Chooses the tab at a position (from 1) and shows its page; the chosen tab again does nothing.
    void select(int position);
    /// Shows the page of an activity: the kept one, or a new one of the activity's kind.
    void showDetailsLayer(int id);
    /// The group's shown activities read again and the tabs redrawn.
    void reloadTableView();
    /// The tabs redrawn, and the first chosen afresh.
    void activityUpdate();

    int group() const { return activity_show_type_; }
    const std::vector<int>& activityIndex() const { return activityIndex_; }
    std::optional<int> selectedIndex() const { return selectedIndex_; }
    int selectedtype() const { return selectedtype_; }
    BaseLayer* currentDetailsLayer() const { return pages_.current(); }
    BaseLayer* detailsLayer(int id) const { return pages_.page(id); }
    /// The tab shown for a position (from 1), or null when it is not in view.
    QKWidget* tab(int position) const;
    /// Opens the my-cultivation panel on the tabs it last showed from this centre.
    void openMyTrain();
    std::pair<int, int> myTrainPages() const { return {myTrainLeftPage_, myTrainRightPage_}; }
    /// Scrolls the tab list so that the tab of a position (from 1) is at its top.
    void scrollToTab(int position);

private:
    void fillTab(QKWidget& cell, int index);

    int activity_show_type_;
    std::vector<int> activityIndex_;
    kit::HostedPanes pages_;
    kit::RowList tabs_;
    std::optional<int> selectedIndex_;
    int selectedtype_ = 0;
    int myTrainLeftPage_ = -1, myTrainRightPage_ = -1;
};

}  // namespace nf::events
