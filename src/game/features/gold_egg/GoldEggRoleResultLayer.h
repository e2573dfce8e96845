#pragma once
// A hero won from an egg, revealed in stages: light, the portrait growing in with name, quality and what it turned
// into, then the profession with five attributes around a chart of their levels, and the description. Opened for a
// single result it offers to smash again; opened from the multi-result screen it is an interlude, and closing it
// (the return button, or a tap anywhere once the details are in) lets that screen go on.
#include <array>
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/data/StaticTable.h"
#include "game/features/gold_egg/GoldEggSmashAgain.h"
#include "messages/gold_egg.h"
#include "tables/RoleAttributeLevelDataColumns.h"

namespace nf::data {
struct RoleRow;
}  // namespace nf::data

namespace nf::gold_egg {

/// A hero's five attribute levels for its card, by hero id.
struct RoleAttributeLevelRow : data::RoleAttributeLevelDataColumns {};
class RoleAttributeLevelTable final : public data::StaticTable<RoleAttributeLevelRow> {};
const RoleAttributeLevelTable& RoleAttributeLevelData();

class GoldEggRoleResultLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.gameactivity.GoldEgg.GoldEggRoleResultLayer";
    static constexpr std::string_view kLayout = "gold_egg/GetRoleResultLayer";
    static constexpr double kSecondStageMs = 200;

    explicit GoldEggRoleResultLayer(int cardType = 1, int index = 1);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    void setEggType(int type) { smash_.setEggType(type); }
    int cardType() const { return cardType_; }
    const GoldEggSmashAgain& smashAgain() const { return smash_; }
    /// The background closes the interlude once the details have come in.
    bool acceptsTaps() const { return acceptsTaps_; }
    /// floor(base attribute K × the quality's strengthening) for the card's widgets 1 to 5.
    static std::array<long long, 5> attributeValues(const data::RoleRow& row);

private:
    void secondStage();
    void showHero();
    void showName(const data::RoleRow& row);
    void showDetails(const data::RoleRow& row);
    void leave();

    int cardType_, roleIndex_;
    std::optional<s2c::EggReward> reward_;
    GoldEggSmashAgain smash_;
    bool acceptsTaps_ = false, leaving_ = false;
};

}  // namespace nf::gold_egg
