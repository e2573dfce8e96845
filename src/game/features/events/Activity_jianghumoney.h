#pragma once
// The fund page: one tier at a time, its price, the VIP level it asks and what it returns, the buy button (or the
// bought mark), and the tier's rows, each claimed once the player's level reaches it. A tier is bought while the
// player's level is at most the cap, and only while no other tier is held unclaimed. Each tier's tab carries its red
// point. The page draws on the fund's updates only: shown again, it keeps its tier and its last drawing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/kit/RowList.h"
#include "game/features/events/ActivityPage.h"

namespace nf::data {
struct FundRow;
}

namespace nf::events {

class Activity_jianghumoney final : public ActivityPage {
public:
    static constexpr std::string_view kLayout = "events/jianghumoney";
    static constexpr int kDefaultLevelCap = 40;

    explicit Activity_jianghumoney(int activityId);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override {}

    /// Shows a tier (from 1); the current one again does nothing.
    void drawSelectTabBtn(int tier);
    void drawTitleDetail();
    void buyBtnClick();
    int currTabBtnIndex() const { return currTabBtnIndex_; }
    QKWidget* row(int place) const { return list_ ? list_.itemAt(place) : nullptr; }
    const std::vector<const data::FundRow*>& rows() const { return tabViewDataList_; }

    /// The constant's cap, 40 when it holds none.
    static int levelCap();
    /// A reward's count as a row shows it: none for 1 or less, "X" and the number below ten thousand, else
    /// "X" and the ten-thousands rounded up.
    static std::string countText(std::int64_t number);

private:
    void fillRow(QKWidget& row, int place);
    void onFundUpdate();
    void setTabPoints();

    int activityId_;
    int cap_ = kDefaultLevelCap;
    int currTabBtnIndex_ = 0;
    std::vector<const data::FundRow*> tabViewDataList_;
    kit::RowList list_;
};

}  // namespace nf::events
