#pragma once
// A floating hit over a boss: the striker's name above the damage, rising and fading for about a second, then gone.
// The guild boss's main screen and the public-enemy challenge create one per hit, place it and hand it the hit.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::trials {

struct WuLinEnemyHit {
    std::int64_t playerId = 0;
    std::string name;
    std::int64_t hurt = 0;
    int npcId = 0;
};

class WuLinEnemyHurtLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "trials/WuLinEnemyHurt";
    /// How long the hit stays in sight.
    static constexpr double kRiseSeconds = 1.0;

    WuLinEnemyHurtLayer();
    /// Shows the hit and starts the rise; the display removes itself at its end. heavy draws a larger number.
    void setInfo(const WuLinEnemyHit& hit, bool heavy);
};

}  // namespace nf::trials
