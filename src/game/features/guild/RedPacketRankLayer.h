#pragma once
// The guild's red-packet boards: the senders by score and the grabbers by sycee grabbed, with the player's place and
// what it lacks to pass the one above.
#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::guild {

class RedPacketRankLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.redpacket.RedPacketRankLayer";
    static constexpr std::string_view kLayout = "guild/RedPacketRank";

    RedPacketRankLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void refreshUI();
    int type() const { return type_; }
    const kit::RowList& rows() const { return rows_; }

private:
    void choose(int type);
    void fillRow(QKWidget& row, int index);

    int type_ = 1;
    kit::RowList rows_;
};

}  // namespace nf::guild
