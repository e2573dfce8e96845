#pragma once
// Preparing one idle mine: the four qualities it can be worked at with what each yields at the player's level, the
// quality the server offers now and its refresh, the mine's defence line-up, a hired guard, and the start.
#include <string_view>

#include "game/common/kit/TopBarScreen.h"

namespace nf::mines {

class ChooseMineralLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kLayout = "mines/xuankuang1";
    ChooseMineralLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void loadData(int mineIndex);
    int offered() const { return quality_; }

private:
    void draw();
    void startMining();

    int holeType_ = 1;
    int quality_ = 0;
    bool isRefresh_ = false;
};

}  // namespace nf::mines
