#pragma once
// Building gems: every gem the bag holds with its count; four of one level build one of the next.
#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/model/BagManager.h"

namespace nf::smithy {

class SmithyGemBuild final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.smithy.SmithyGemBuild";
    static constexpr std::string_view kLayout = "smithy/SmithyGemBuild";

    SmithyGemBuild();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    const model::ItemList& gems() const { return gems_; }

private:
    void refreshUI();
    void fillRow(QKWidget& row, int index);

    kit::RowList rows_;
    model::ItemList gems_;
};

}  // namespace nf::smithy
