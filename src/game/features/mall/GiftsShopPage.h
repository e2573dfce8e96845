#pragma once
// The fixed store's packs on a mall page, four to a row: list 2 (the gift packs) or list 1 (the packs sold for a
// while, with their countdowns). A tile opens the purchase dialog; a bought-up pack shows sold out. The page
// redraws after every purchase and catalogue push, and once a minute while a pack on it counts down.
#include <optional>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::mall {

class GiftsShopPage : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "mall/GiftsShopPage";
    static constexpr int kGiftList = 2, kTimeLimitList = 1;
    static constexpr int kPerRow = 4;

    explicit GiftsShopPage(int listType = kGiftList);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;
    void onShow() override;

    void refreshUI();
    /// One minute's tick: redraws while a pack counts down; stops once nothing does.
    void updateTime();
    int listType() const { return listType_; }
    const std::vector<int>& commodityList() const { return commodityList_; }
    const kit::RowList& rows() const { return rows_; }

private:
    void fillCell(QKWidget& cell, int index);

    int listType_;
    std::vector<int> commodityList_;
    kit::RowList rows_;
    std::optional<TimerId> minuteTimer_;
};

}  // namespace nf::mall
