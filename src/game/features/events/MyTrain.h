#pragma once
// The my-cultivation panel: four tabs, each a page that shows one growth system of the main line-up (tacit levels,
// formation card, pet, sky books). A tab shows when its function is open at the player's level; pages are built on
// first use and kept while the panel lives. The panel tells the events centre the tab it shows, so that the centre
// opens it there again.
#include <array>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/HostedPanes.h"

namespace nf::events {

class MyTrain final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.gameactivity.MyTrain";
    static constexpr std::string_view kLayout = "events/Culture";
    static constexpr int kTabs = 4;
    /// The function each tab opens with: tacit levels, formation card, pet, sky books.
    static constexpr std::array<int, kTabs> kFunctions = {1204, 2213, 2222, 2203};

    explicit MyTrain(int leftPage = -1, int rightPage = -1);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void dispose() override;

    /// Shows the current tab's page, tells the centre, and redraws the tab pictures.
    void drawDefault();
    /// A tab touched: another tab becomes current.
    void BtnClickHandle(int tab);
    /// Shows a tab's page, built on first use, in place of the page shown.
    void chooseQiHe() { choose(0); }
    void chooseZhenFa() { choose(1); }
    void choosePet() { choose(2); }
    void chooseTianShu() { choose(3); }
    int defaultIndex() const { return defaultIndex_; }
    BaseLayer* currentLayer() const { return pages_.current(); }
    BaseLayer* page(int tab) const { return pages_.page(tab); }

private:
    void choose(int tab);
    void brushBtnState();

    int defaultIndex_;
    int rightPage_;
    kit::HostedPanes pages_;
};

}  // namespace nf::events
