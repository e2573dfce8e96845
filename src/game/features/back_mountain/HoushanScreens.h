#pragma once
// The module paths of the back mountain's screens, and what its manager calls on them when it opens them.
#include <string_view>

namespace nf::back_mountain {

inline constexpr std::string_view kChapterListPath = "logic.faction.ChapterListLayer";
inline constexpr std::string_view kHoushanLayerPath = "logic.faction.HoushanLayer";
inline constexpr std::string_view kBossDetailPath = "logic.faction.HoushanBossDetail";
inline constexpr std::string_view kChapterRankPath = "logic.faction.HoushanChapterRank";
inline constexpr std::string_view kDamageRankPath = "logic.faction.HoushanDamageRank";
inline constexpr std::string_view kRewardPath = "logic.faction.HoushanReward";

/// The zone list: filled from the zone cache.
class ZoneListScreen {
public:
    virtual ~ZoneListScreen() = default;
    virtual void loadData() = 0;
};

/// The zone map and the three popups of a zone.
class ZoneScreen {
public:
    virtual ~ZoneScreen() = default;
    virtual void loadData(int zone) = 0;
};

/// The checkpoint detail, cached between openings: each opening starts it afresh.
class CheckpointScreen {
public:
    virtual ~CheckpointScreen() = default;
    virtual void setData(int zone, int checkpoint) = 0;
    /// Forgets what a former opening left (its self-close and its ten-minute mark).
    virtual void resetOpening() = 0;
};

}  // namespace nf::back_mountain
