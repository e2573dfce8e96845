#pragma once
// The base of a full-screen feature screen that carries the top bar. The screen embeds the bar once, in initUI, and
// the base keeps it in step with the screen's own life: the bar's events are bound with the screen's and removed
// with them, its numbers are refreshed on every show, and it is freed when the screen is disposed. A screen that
// overrides one of these calls the base's, as it would call BaseLayer's:
//
//     void MallLayer::initUI(const WidgetPtr& ui) {
//         TopBarScreen::initUI(ui);
//         addTopBar(data::ModuleType::Mall, {data::HeadResType::COIN, data::HeadResType::SYCEE});
//     }
//     void MallLayer::registerEvents() {
//         TopBarScreen::registerEvents();
//         onClick("btn_close", [] { ... });
//     }
#include <memory>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/TopBar.h"

namespace nf::kit {

class TopBarScreen : public BaseLayer {
public:
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void dispose() override;

    /// The bar; only between addTopBar and dispose.
    TopBar& topBar() const;
    bool hasTopBar() const { return bar_ != nullptr; }

protected:
    using BaseLayer::BaseLayer;

    /// Spans the layout's "panel_head" across the window's top, embeds the bar in it at the z-order given and lays
    /// out its title and counters.
    TopBar& addTopBar(data::ModuleType type, std::vector<data::HeadResType> kinds, int zOrder = 1);

private:
    std::shared_ptr<TopBar> bar_;
};

}  // namespace nf::kit
