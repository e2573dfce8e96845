#pragma once
// The gathering exchange's screen: the activity's goods in rows of four, each bought, on offer or locked by its
// row's progress, with the time left; a tap on a good opens its buy popup, which buys only the good on offer.
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::gathering {

class JiangHuJuHuiLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "gathering/JiangHuJuHui";
    static constexpr double kTickMs = 1000;

    JiangHuJuHuiLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;

    int goodsShown() const { return goodsShown_; }
    int rowsShown() const { return rowsShown_; }

private:
    void buildGoods();
    void showTime();

    WidgetPtr bought_, onOffer_, locked_, row_;
    std::optional<TimerId> tick_;
    int goodsShown_ = 0, rowsShown_ = 0;
};

}  // namespace nf::gathering
