#pragma once
// The star-hero ranking: the top players whose heroes other screens show (the fight loading screen's card). What
// others ask of it is declared here; until it is built the ranking holds no rows.
#include <optional>
#include <string>

#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::arena {

struct StarHeroRankInfo {
    int ranking = 0;
    std::string serverName, name;
    long long power = 0;
    std::optional<int> useIcon;
};

class StarHeroManager final : public Manager {
public:
    /// The number of cached ranking rows.
    int getRankSize() const {
        notBuilt("arena");
        return 0;
    }
    /// The row of a rank (from 1).
    std::optional<StarHeroRankInfo> getRankInfo(int /*rank*/) const {
        notBuilt("arena");
        return std::nullopt;
    }
};

}  // namespace nf::arena
