#pragma once
// Formation cards: the cards the player owns and the one equipped for each line-up. What others ask of it is declared
// here; until it is built no line-up has a card.
#include <optional>
#include <string>

#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::formation_card {

class StrategyCardManager final : public Manager {
public:
    /// The icon of the card equipped for a line-up type (or fight strategy type); absent without one.
    std::optional<std::string> getEquippedCardIcon(int /*lineupType*/) {
        notBuilt("formation_card");
        return std::nullopt;
    }
};

}  // namespace nf::formation_card
