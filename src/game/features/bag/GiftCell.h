#pragma once
// One entry of what a gift box holds: its frame, icon and amount, and for a hero soul the owned-hero mark; a tap
// opens the entry's tip. An entry whose goods or hero is unknown shows the empty face.
#include <optional>

#include "game/common/BaseLayer.h"
#include "game/data/DropRecord.h"

namespace nf::bag {

class GiftCell final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "bag/GiftCell";
    static constexpr float kWidth = 64, kHeight = 64;
    static constexpr long long kLargeAmount = 100000;
    static constexpr float kAmountScale = 1.2f, kLargeAmountScale = 0.8f;

    GiftCell();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    void setData(std::optional<data::DropRecord> record);
    void refreshUI();
    const std::optional<data::DropRecord>& record() const { return data_; }

private:
    std::optional<data::DropRecord> data_;
};

}  // namespace nf::bag
