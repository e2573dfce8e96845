#pragma once
// The rob page: up to six mines of other players scattered over six places of a map, a sneak that asks for others,
// and a tap on one that asks to lock it for a robbery (the versus screen follows on the answer).
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/features/mines/MiningLayer.h"

namespace nf::mines {

class LootMineralItem final : public BaseLayer, public MiningPage {
public:
    static constexpr std::string_view kLayout = "mines/jiekuang";
    static constexpr int kDefaultHead = 77;
    LootMineralItem();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void setData() override {}
    void stopPage() override { removeEvents(); }

private:
    void drawTargets();
    void newList();
    void choose(int index);
    void footsteps();

    std::optional<int> footsteps_;
};

}  // namespace nf::mines
