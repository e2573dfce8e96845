#pragma once
// A forging manual's popup: the manual, the forging level it needs and the attribute ranges of the equipment it
// makes, as a piece forged from it has them; its button goes to the forging home at that level and slot.
#include "game/common/BaseLayer.h"

namespace nf::forging {

class AtlasInfoLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.message.AtlasInfoLayer";
    static constexpr std::string_view kLayout = "forging/AtlasInfoLayer";
    static constexpr int kLines = 3;

    AtlasInfoLayer();
    void registerEvents() override;
    /// The manual's icon, frame and name; its level and the product's attribute lines when it forges something.
    void setItemid(int itemId);
    int itemId() const { return itemId_; }

private:
    void openBuildHome();

    int itemId_ = 0;
};

}  // namespace nf::forging
