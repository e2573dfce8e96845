#pragma once
// The travel battle log: each challenge's other player, result and time, with the replay of its rounds.
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/travel/AdventureManager.h"

namespace nf::travel {

class ShaLuRecordLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "travel/ShaLuRecordLayer";

    ShaLuRecordLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void SetData(const std::vector<AdventureLog>& log);

private:
    void fillRow(QKWidget& row, int index);

    std::vector<AdventureLog> log_;
    kit::RowList rows_;
};

}  // namespace nf::travel
