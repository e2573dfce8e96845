#pragma once
// The damage statistics of a computed fight or its replay: both sides' fighters with their heads, quality frames,
// the damage each dealt and a bar against the largest damage, from the controller's last fight report. Every
// showing fills it again.
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/features/fight/FightHurtRows.h"

namespace nf::fight {

class FightManager;

class Shanghaitongji final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.fight.Shanghaitongji";
    static constexpr std::string_view kLayout = "uiconfig_zelqor_new.fight.Shanghaitongji";

    Shanghaitongji();

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    void refreshUI();
    /// The head, quality and kind of the fighter of the fight description at a slot, or none.
    static std::optional<HurtHead> getRoleByIndex(const FightManager& fights, int slot);

private:
    QKWidget* rowPanel(int row) const;
    std::optional<HurtRows> rows_;
};

}  // namespace nf::fight
