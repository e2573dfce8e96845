#pragma once
// The red-packet score's achievements: the score each needs, the power and bonus it adds, which are reached and which
// are new since the player last looked (looking clears the new marks when the screen closes).
#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::guild {

class RedPacketAcheivLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.redpacket.RedPacketAcheivLayer";
    static constexpr std::string_view kLayout = "guild/RedPacketAcheiv";

    RedPacketAcheivLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void refreshUI();
    const kit::RowList& rows() const { return rows_; }

private:
    void fillRow(QKWidget& row, int index);

    kit::RowList rows_;
    bool looked_ = false;
};

}  // namespace nf::guild
