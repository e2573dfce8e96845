#pragma once
// The guild shop as a screen of its own: the top bar with the guild's currencies and the three guild stores behind
// three tabs stacked down the left, a closed store's tab hidden and the others closing up. Each store's page is built
// on its first selection and kept while the frame lives.
#include <array>

#include "game/common/kit/HostedPanes.h"
#include "game/common/kit/TopBarScreen.h"

namespace nf {
class QKButton;
}

namespace nf::guild {

class FactionMallLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.factionMall.FactionMallLayer";
    static constexpr std::string_view kLayout = "guild/FactionMall";
    /// The visible tabs stand this far apart, and the ornament below them moves up by as much for each one hidden.
    static constexpr float kTabStep = 110;
    static constexpr float kOrnamentBase = 95;
    static constexpr int kTabSlots = 4;

    FactionMallLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void dispose() override;

    /// 3 selects the fine store, any other index the common store.
    void select(int index);
    void selectNormalShop();
    void selectGifts();
    void selectXiyou();
    /// Hides the tabs of closed stores and closes the others up.
    void refreshButton();

    /// The store type shown, absent before the first selection.
    std::optional<int> currentType() const { return pages_.currentKey(); }
    QKButton& tab(int store) const { return *tabs_[std::size_t(store)]; }

private:
    void selectStore(int store);

    std::array<QKButton*, 3> tabs_{};
    float firstTabY_ = 0;
    kit::HostedPanes pages_;
};

}  // namespace nf::guild
