#pragma once
// Who grabbed how much of one packet, the luckiest first: the sender and the blessing, the shares taken and what the
// player grabbed.
#include <cstdint>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::guild {

class RedPacketLuckRankLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.redpacket.RedPacketLuckRankLayer";
    static constexpr std::string_view kLayout = "guild/RedPacketLuckRank";

    RedPacketLuckRankLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void setInfo(std::int64_t id);
    const kit::RowList& rows() const { return rows_; }

private:
    void fillRow(QKWidget& row, int index);

    std::int64_t id_ = 0;
    kit::RowList rows_;
};

}  // namespace nf::guild
