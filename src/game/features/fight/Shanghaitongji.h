#pragma once
// The damage statistics: both sides' fighters with their heads, quality frames, the damage each dealt and a bar
// against the largest damage. A computed fight (or its replay) fills it from the controller's last fight report;
// a battle that the server computed from the damage each position dealt over the battle. Every showing fills it
// again.
#include <optional>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/features/fight/FightHurtRows.h"

namespace nf::fight {

class FightManager;

/// The screen both damage tables share: the layout's twelve rows, filled from the pairs a table lists.
class HurtCountScreen : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "uiconfig_zelqor_new.fight.Shanghaitongji";

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    virtual void refreshUI() = 0;
    /// The head, quality and kind of the description's fighter at a slot, or none. With ownHeroes, a hero whose
    /// template the player owns shows the player's hero and summoned fighters are left out.
    static std::optional<HurtHead> getRoleByIndex(const FightManager& fights, int slot, bool ownHeroes = true);

protected:
    HurtCountScreen();
    /// Fills the rows (hiding those left empty) from the pairs, in ascending slot order.
    void show(std::vector<HurtPair> pairs, bool ownHeroes);

private:
    QKWidget* rowPanel(int row) const;
    std::optional<HurtRows> rows_;
};

class Shanghaitongji final : public HurtCountScreen {
public:
    static constexpr std::string_view kPath = "logic.fight.Shanghaitongji";

    Shanghaitongji();
    void initUI(const WidgetPtr& ui) override;
    void refreshUI() override;
};

}  // namespace nf::fight
