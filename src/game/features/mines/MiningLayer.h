#pragma once
// The home of mining: under the top bar, two pages that the player swipes or steps between, the rob page and the
// my-mines page, with the commission and its claim, the rules, the battle reports, the robbing line-up and the guard
// records around them. Opened (cached) by the manager when the mines arrive and it is closed; the hub's pane enters
// it.
#include <array>
#include <memory>
#include <string_view>

#include "game/common/BaseScene.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/mines/MiningScreens.h"

namespace nf {
class TPageView;
}

namespace nf::mines {

/// What the home screen asks of its two pages.
class MiningPage {
public:
    virtual ~MiningPage() = default;
    virtual void setData() = 0;
    virtual void stopPage() = 0;
};

class MiningLayer final : public kit::TopBarScreen, public MiningHome {
public:
    static constexpr std::string_view kLayout = "mines/miningLayer";
    MiningLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void loadData(int page) override;
    int pageIndex() const { return pageIndex_; }

private:
    void showUIData();
    void showInfoForPage(int page);
    engine::NodePtr addPage(int page);
    void onPageChange();
    void turnTo(int page);

    std::shared_ptr<TPageView> pages_;
    std::array<MiningPage*, 2> pageItems_{};
    int pageIndex_ = 0;
};

/// Mining's pane in the activity hub: the way in, from the opening level.
class MiningHomeLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.mining.MiningHomeLayer";
    static constexpr std::string_view kLayout = "mines/miningHomeLayer";
    MiningHomeLayer();
    /// A new pane, as the hub makes one; a new scene holding one.
    static LayerPtr panel();
    static std::shared_ptr<BaseScene> scene();
    void registerEvents() override;
};

}  // namespace nf::mines
