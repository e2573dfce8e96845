#pragma once
// The encounters hub: a strip of tabs down the left, one for each encounter the server offered when it opened and
// gated by the player's level, and beside it the chosen encounter's own screen, built on its first selection and
// kept (and listening) while hidden until the hub is disposed. Tabs follow each encounter's red point.
#include <string>
#include <string_view>
#include <vector>

#include "game/common/GuideHooks.h"
#include "game/common/kit/HostedPanes.h"
#include "game/common/kit/TopBarScreen.h"

namespace nf {
class QKScrollView;
}  // namespace nf

namespace nf::encounters {

class QiyuHomeLayer;

/// A screen the hub shows in its pane: built with no argument, told its hub once it is placed there, and free to
/// ask the hub to redraw its tabs' red points after its state changed.
class QiyuTabScreen : public BaseLayer {
public:
    using BaseLayer::BaseLayer;
    /// The hub showing the screen, or null when it stands alone.
    QiyuHomeLayer* logic = nullptr;
};

/// What the hub knows of a tab: its kind, button pictures, screen module and the function that gates it.
struct QiyuTab {
    int index = 0;
    std::string_view btnNormal, btnSelect, layerName;
    int funId = 0;
};

class QiyuHomeLayer final : public kit::TopBarScreen, public GuideHooks {
public:
    static constexpr float kTabStep = 140;

    QiyuHomeLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void dispose() override;

    /// Selects the tab of a kind as a tap would; a kind without a tab selects the first tab.
    void select(int kind);
    /// Every tab's red point; the strip back at its top unless the tutorial holds it.
    void redraw();
    /// What a tap on the tab at a place (from 1) does: below its open level, a toast and no change.
    void OnQiyuBtnClick(int place);

    /// The tutorial's hooks: 3 scrolls the strip to its far end and holds it there; the end lets it fling again.
    void setTableViewTop(int mode) override;
    void setTableViewTopEnd() override;
    void setTableViewJumpTop();

    /// The tab of a kind (1 to 9) as the hub defines it.
    static const QiyuTab& tabOf(int kind);
    /// The kinds with a tab, in order.
    const std::vector<int>& qiyuList() const { return qiyuList_; }
    /// The kind shown, 0 for none.
    int selectedKind() const { return selected_ > 0 ? qiyuList_[std::size_t(selected_ - 1)] : 0; }
    /// The tab screen shown, or null.
    BaseLayer* currQiyuLayer() const { return panes_.current(); }
    bool guider() const { return guider_; }

private:
    void buildTabs();
    QKWidget* button(int place) const;

    kit::HostedPanes panes_;
    QKScrollView* scrollView_ = nullptr;
    std::vector<int> qiyuList_;
    int selected_ = 0;
    bool guider_ = false;
};

}  // namespace nf::encounters
