#pragma once
// One guild's cart during the race: for each of its four parts the defenders and attackers counted, the strongest
// defender, whether the part is broken and when it comes back, and the ways into the part's attack screen. On a
// rival's cart the armour alone can be attacked until it breaks. The leader and the deputies name the cart as the
// guild's rally target here, or withdraw it.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/features/escort/EscortRecords.h"

namespace nf::escort {

/// The strongest of a part's defenders: the first of the highest power; none for an empty list.
const PlayerRecord* strongestDefender(const std::vector<PlayerRecord>& defenders);

class BiaoCheInfoLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "escort/BiaocheCarInfo";
    static constexpr int kParts = 4;
    /// The rally button's modes.
    static constexpr int kNameTarget = 0, kWithdrawTarget = 1;

    BiaoCheInfoLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    void setInfo(const CartRecord& cart);
    const CartRecord& cart() const { return carInfo_; }
    /// The one-second redraw of the broken parts' countdowns.
    void drawCountdowns();
    int convergeMode() const { return convergeMode_; }

private:
    void refreshUI();
    void brushConverge();
    void setPartStatus(const PartRecord& part, bool withheld);
    QKWidget* panelPart(int partType, std::string_view name) const;

    CartRecord carInfo_;
    std::array<int, kParts> lastStatus_{1, 1, 1, 1};
    int convergeMode_ = kNameTarget;
    std::int64_t comeBackToLife_ = 0;
    float factionX_ = 0;
};

}  // namespace nf::escort
