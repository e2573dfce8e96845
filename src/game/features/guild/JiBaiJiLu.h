#pragma once
// The guild's recent worships, newest first under a row for each day: each with its time of day and who worshipped
// at which grade, what it cost and what it gave.
#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::guild {

struct GuildWorshipRecord;

class JiBaiJiLu final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.faction.JiBaiJiLu";
    static constexpr std::string_view kLayout = "guild/JiBaiJiLu";

    JiBaiJiLu();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void refreshUI();
    const kit::RowList& rows() const { return rows_; }

    /// A worship's line: its time of day on the server's clock, then what it was.
    static std::string timeText(const GuildWorshipRecord& record);
    static std::string accountText(const GuildWorshipRecord& record);

private:
    void fillRow(QKWidget& row, int index);

    kit::RowList rows_;
};

}  // namespace nf::guild
