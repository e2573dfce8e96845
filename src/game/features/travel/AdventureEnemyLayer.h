#pragma once
// The enemies met in travel: each one's head, name and two powers, and the challenge that leads to the versus
// screen. It follows the enemy list while it is open.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::travel {

class AdventureEnemyLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "travel/AdventureEnemyLayer";

    AdventureEnemyLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

private:
    void redraw();
    void fillRow(QKWidget& row, int index);

    kit::RowList rows_;
};

}  // namespace nf::travel
