#pragma once
// The guild hall: a full-screen page of four tabs (the guild's record, its members, its records and the applications)
// under the top bar, for the player's own guild or, looked up from the guild list, another one, which shows the
// record only. The screen is cached: built once a login; the opener names the tab to show.
#include <array>
#include <memory>
#include <optional>

#include "game/common/kit/TopBarScreen.h"

namespace nf::guild {

class FactionHallTab;
class FactinoInfo;
class FactinoMembers;
class FactinoAccount;
class FactinApply;

class FactinoBaseLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.faction.FactinoBaseLayer";
    static constexpr std::string_view kLayout = "guild/FactinoBaseLayer";
    static constexpr int kTabCount = 4;

    FactinoBaseLayer();
    ~FactinoBaseLayer() override;
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void dispose() override;

    /// Forgets the chosen tab and selects the one given as a tap on its button would.
    void loadData(int tab);
    /// Redraws the top bar, the tab buttons and their red points.
    void refreshWindow();
    /// The chosen tab (1-4), none before the first choice.
    std::optional<int> chosenTab() const { return btnChoseIdx; }
    FactinoInfo& info() const;
    FactinoMembers& members() const;
    FactinoAccount& records() const;
    FactinApply& applications() const;

private:
    void selectTab(int tab);
    void refreshChosenTab();
    FactionHallTab& tab(int number) const { return *layerTable[std::size_t(number - 1)]; }

    /// The four tab panels, by tab number from 1.
    std::array<std::unique_ptr<FactionHallTab>, kTabCount> layerTable;
    std::optional<int> btnChoseIdx;
};

}  // namespace nf::guild
