#pragma once
// The defenders of the own cart's four parts, a column each with its count against the part's capacity and its join
// button, and the leader's entry to the defender editor.
#include <array>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/escort/EscortRecords.h"

namespace nf::escort {

/// The capacity of a part (1 armour, 2 flag, 3 wheel, 4 carriage) from the constant table.
int partCapacity(int partType);

class BiaocheBaoMingList final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "escort/BiaocheBaoMingList";
    static constexpr int kParts = 4;

    BiaocheBaoMingList();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    /// Data, buttons and tables, in this order.
    void refreshUI();
    void joinPart(int partType);
    kit::RowList& list(int partType) { return columns_[std::size_t(partType - 1)].rows; }

private:
    struct Column {
        std::vector<PlayerRecord> defenders;
        kit::RowList rows;
    };
    QKWidget* columnPart(int partType, std::string_view name) const;
    void fillCell(int partType, QKWidget& cell, int index);
    void editClick();

    std::array<Column, kParts> columns_;
    WidgetPtr cellTemplate_;
};

}  // namespace nf::escort
