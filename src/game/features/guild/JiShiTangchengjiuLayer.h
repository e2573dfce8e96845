#pragma once
// The aid hall's giving achievements: the player's errantry and every step with its name, bonus and the errantry it
// needs, marked when reached and when new since the player last looked (closing the screen is the look).
#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::guild {

class JiShiTangchengjiuLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.faction.JiShiTangchengjiuLayer";
    static constexpr std::string_view kLayout = "guild/JiShiTangchengjiu";

    JiShiTangchengjiuLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void refreshUI();
    const kit::RowList& rows() const { return rows_; }

private:
    void setCellInfo(QKWidget& row, int index);

    kit::RowList rows_;
};

}  // namespace nf::guild
