#pragma once
// The aid hall's giving rank: the players with the most errantry, medals for the first three, and the player's own
// place and points.
#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::guild {

class JiShiBang final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.faction.JiShiBang";
    static constexpr std::string_view kLayout = "guild/JiShiBang";

    JiShiBang();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void refreshUI();
    const kit::RowList& rows() const { return rows_; }

private:
    void setCell(QKWidget& row, int index);
    void tableScroll();

    kit::RowList rows_;
};

}  // namespace nf::guild
