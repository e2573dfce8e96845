#pragma once
// Buying coins with sycee: the price and yield of the next purchase, what is left today and in this price step, buy
// once or as many as the step allows, and this visit's purchases, newest first, with their critical multipliers.
#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::mall {

class BuyCoinLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.mall.BuyCoinLayer";
    static constexpr std::string_view kLayout = "mall/BuyTongbi";

    BuyCoinLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;
    void onShow() override;

    void refreshUI();
    void OnClickBuyOnce();
    void OnClickBuyMore();
    const kit::RowList& history() const { return history_; }

private:
    void fillRow(QKWidget& row, int index);

    kit::RowList history_;
    bool showBuyCoinResult_ = false;
};

}  // namespace nf::mall
