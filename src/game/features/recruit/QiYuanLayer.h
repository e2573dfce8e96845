#pragma once
// The tavern prayer's screen: today's prayers and the cool-down, the prayer charms held, the day counter and its
// reward, the three offered heroes with their prices, and the buttons to pray, to pray with a charm and to take
// every free offer.
#include <memory>

#include "game/common/BaseLayer.h"
#include "game/common/kit/TopBarScreen.h"

namespace nf::recruit {

class QiYuanLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.shop.QiYuanLayer";
    static constexpr std::string_view kLayout = "recruit/QiYuanLayer";
    /// What a prayer sends: a prayer of its own, without a wish.
    static constexpr int kPrayer = 1;

    QiYuanLayer();
    ~QiYuanLayer() override;
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    void refreshUI();
    void pray();
    void prayWithCharm();
    void take(int slot);
    void claimDay();

private:
    void drawOffer(int slot);
};

}  // namespace nf::recruit
