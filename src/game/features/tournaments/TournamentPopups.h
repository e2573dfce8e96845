#pragma once
// The cross-server tournaments' rewards by final place: the team contest's (KingWarRewardLayer) and the champions
// tournament's (KuaFuRewardLayer).
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/PlaceRewards.h"
#include "game/features/tournaments/KingOfWarManager.h"

namespace nf::tournaments {

/// The band picture of reward column i (from 1) of the tournaments' reward tables: first, second and third place,
/// then the bands 4-10, 11-50, 51-100 and 101-500; columns past the seventh keep the seventh's.
std::string tournamentRankPicture(int column);

class KingWarRewardLayer final : public kit::PlaceRewardsLayer {
public:
    static constexpr std::string_view kPath = KingOfWarManager::kRewardPath;
    static constexpr std::string_view kLayout = "tournaments/crosszhenba/CrossZhenBaReward";

    KingWarRewardLayer();
    static void open();
    void initUI(const WidgetPtr& ui) override;
};

class KuaFuRewardLayer final : public kit::PlaceRewardsLayer {
public:
    static constexpr std::string_view kPath = "logic.multiServerFight.KuaFuRewardLayer";
    static constexpr std::string_view kLayout = "tournaments/crosszhenba/CrossZhenBaReward";
    static constexpr int kAwardType = 5;

    KuaFuRewardLayer();
    void initUI(const WidgetPtr& ui) override;
};

}  // namespace nf::tournaments
