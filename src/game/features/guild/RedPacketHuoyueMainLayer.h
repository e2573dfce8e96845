#pragma once
// The guild's activity packets: today's worship progress, the three kinds it opens (each sent once a day by whoever
// opens it), and the activity packets of the guild with a grab for each that can still be grabbed.
#include <cstdint>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::guild {

class RedPacketHuoyueMainLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.redpacket.RedPacketHuoyueMainLayer";
    static constexpr std::string_view kLayout = "guild/RedPacketHuoyueMain";
    static constexpr int kKinds = 3;

    RedPacketHuoyueMainLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void refreshUI();
    /// The activity packets shown, oldest first.
    const std::vector<std::int64_t>& shown() const { return shown_; }
    const kit::RowList& rows() const { return rows_; }
    /// The progress of the day that opens a kind.
    static int progressOf(int kind);

private:
    void fillRow(QKWidget& row, int index);

    std::vector<std::int64_t> shown_;
    kit::RowList rows_;
};

}  // namespace nf::guild
