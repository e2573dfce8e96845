#pragma once
// The star-hero ranking: a row per place with the player's server, name, power, head and thumbs received, and a
// thumb up while the player may still give it; the own place, the thumbs left today and the praise reward.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::arena {

class StarHeroLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.starhero.StarHeroLayer";
    static constexpr std::string_view kLayout = "arena/StarHeroLayer";
    /// The head shown for a player who shows no hero.
    static constexpr int kDefaultHead = 77;

    StarHeroLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    /// The row of a place (from 1) while it is in view.
    QKWidget* rowOf(int place) const { return rows_.itemAt(place - 1); }

private:
    void refreshUI();
    void fillRow(QKWidget& row, int index);

    kit::RowList rows_;
};

}  // namespace nf::arena
