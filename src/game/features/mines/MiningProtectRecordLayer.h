#pragma once
// The player's guard records, page by page: each hire of the player's team with its commission and, where the guard
// met a robber, the robber and the extra commission; the more row at the end asks for the next page.
#include <string>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "messages/mines.h"

namespace nf::mines {

/// A record's text: the hire and its commission, or with an extra commission also the robber fought off.
std::string guardRecordText(const s2c::GuardRecord& record);
/// A date on the server's calendar as year-month-day without leading zeros.
std::string serverDateText(double seconds);

class MiningProtectRecordLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "mines/minimgGuardRecords";
    /// The more row follows once this many records are loaded.
    static constexpr int kMoreFrom = 5;

    MiningProtectRecordLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    const std::vector<s2c::GuardRecord>& records() const { return records_; }
    int pages() const { return pages_; }
    int rowCount() const;
    kit::RowList& list() { return rows_; }

private:
    void pageArrived();
    void fillRow(QKWidget& row, int index);

    std::vector<s2c::GuardRecord> records_;
    int pages_ = 0;
    kit::RowList rows_;
};

/// The same layout with only its close button, which nothing opens: its list holds no record and says so.
class MinimgFightRecordLayer final : public BaseLayer {
public:
    MinimgFightRecordLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    kit::RowList rows_;
};

}  // namespace nf::mines
