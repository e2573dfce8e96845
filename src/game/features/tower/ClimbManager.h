#pragma once
// The climbing tower: its floors and side stages. What others ask of it is declared here; until the tower is built
// it answers closed.
#include <optional>
#include <string>
#include <vector>

#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::tower {

class ClimbManager final : public Manager {
public:
    /// The side-stage list.
    void showCarbonListLayer() { notBuiltOpener("tower"); }
    /// The floor list, asking for the tower's data first when none is held.
    void showMountainLayer() { notBuiltOpener("tower"); }
    /// The current floor minus one; 1 without tower data.
    int getClimbFloorNum() {
        notBuilt("tower");
        return 1;
    }
    /// The stars a floor holds (0 to 3).
    int getClimbStarInfo(int /*floor*/) {
        notBuilt("tower");
        return 0;
    }
    /// Records a floor's stars from a won fight's pass mask; the best stays.
    void addClimbStarInfo(int /*floor*/, int /*rank*/) { notBuilt("tower"); }
    /// The texts of a floor's pass conditions (one or two); none when the floor has no conditions row.
    std::optional<std::vector<std::string>> getPassConditions(int /*floor*/) {
        notBuilt("tower");
        return std::nullopt;
    }
};

}  // namespace nf::tower
