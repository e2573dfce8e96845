#pragma once
// The gifts the player received in the aid hall, newest first under a row for each day: the time of day, the giver,
// the item in its quality's colour and the count.
#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::guild {

struct GuildGiveRecord;

class ShouZengJiLu final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.faction.ShouZengJiLu";
    static constexpr std::string_view kLayout = "guild/ShouZengJiLu";

    /// A gift's line as rich text: its time of day on the server's clock and the giver's name written safe.
    static std::string accountText(const GuildGiveRecord& record);

    ShouZengJiLu();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void refreshUI();
    const kit::RowList& rows() const { return rows_; }

private:
    void setCellInfo(QKWidget& row, int index);

    kit::RowList rows_;
};

}  // namespace nf::guild
