#pragma once
// The tavern prayer's screen: today's prayers and the cool-down, the prayer charms held, the day counter and its
// reward, the three offered heroes with their prices, and the buttons to pray, to pray with a charm and to take
// every free offer.
#include <memory>

#include "game/common/BaseLayer.h"

namespace nf::kit {
class TopBar;
}

namespace nf::recruit {

class QiYuanLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.shop.QiYuanLayer";
    static constexpr std::string_view kLayout = "recruit/QiYuanLayer";
    /// What a prayer sends: a prayer of its own, without a wish.
    static constexpr int kPrayer = 1;

    QiYuanLayer();
    ~QiYuanLayer() override;
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void dispose() override;

    void refreshUI();
    void pray();
    void prayWithCharm();
    void take(int slot);
    void claimDay();

private:
    void drawOffer(int slot);

    std::shared_ptr<kit::TopBar> head_;
};

}  // namespace nf::recruit
