#pragma once
// The forging home: the forging manuals of one equipment slot, each with the equipment it makes and the forging
// level it needs; those above the player's level are shown greyed.
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/forging/EquipmentBuildManager.h"

namespace nf::forging {

class BuildHomeLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.equipmentbuild.BuildHomeLayer";
    static constexpr std::string_view kLayout = "forging/BuildHomeLayer";

    explicit BuildHomeLayer(BuildHomeRecord record = {});
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    const BuildHomeRecord& record() const { return record_; }
    const kit::RowList& rows() const { return rows_; }

private:
    void fillRow(QKWidget& row, int index);

    BuildHomeRecord record_;
    std::vector<const ForgingEntry*> entries_;
    kit::RowList rows_;
};

}  // namespace nf::forging
