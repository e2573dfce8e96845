#pragma once
// The climbing tower: floors fought one after the other against fixed line-ups, up to three stars a floor, sweeps of
// passed floors under the tower's challenge counter, power suppression while the player is weaker than a floor asks,
// and the side stages reached from the tower. Holds the server's tower record and the floor stars, sends the tower's
// requests and opens its screens.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/data/RewardDisplay.h"

namespace s2c {
struct CLIMB_HOME_INFO;
struct CLIMB_CHALLENGE_RESULT;
struct CLIMB_SWEEP_RESULT;
struct CLIMB_STAR_RESP;
struct MHYPASS_INFO_LIST;
struct MHYSWEEP_RESULT;
}  // namespace s2c

namespace nf::data {
struct ClimbConfigureRow;
}

namespace nf::campaign {
struct SweepRecord;
}

namespace nf::tower {

/// The tower record: the first floor not yet passed (floors below it are passed).
struct ClimbInfo {
    int curId = 1;
};

/// A floor's stars: the conditions met in its latest win (bit 0 the first, bit 1 the second) and its best stars.
struct ClimbStar {
    int sectionId = 0;
    int passLimit = 0;
    int star = 0;
};

/// The floor last challenged and the player's power against the floor's recommended power.
struct MountainPower {
    int mountainItemId = 1;
    double power = 1;
};

/// Stars of a win from its conditions mask: none met 1, both 3, one 2.
int starsOfPassLimit(int passLimit);

class ClimbManager final : public Manager {
public:
    static constexpr Event<ClimbInfo> CLIMB_INFORMATION{"ClimbManager.CLIMB_INFORMATION"};
    static constexpr Event<ClimbInfo> EVENT_ATTACK_COMPELETE{"ClimbManager.EVENT_ATTACK_COMPELETE"};
    static constexpr Event<ClimbInfo> AddClimbStarInfoMessage{"ClimbManager.AddClimbStarInfoMessage"};
    static constexpr Event<int> CLIMB_SWEEP_RESULT_NOTIFY{"ClimbManager.CLIMB_SWEEP_RESULT_NOTIFY"};

    static constexpr const char* kListLayer = "logic.climb.ClimbMountainListLayer";
    static constexpr const char* kCarbonListLayer = "logic.climb.ClimbCarbonListLayer";
    static constexpr const char* kCarbonChooseLayer = "logic.climb.CarbonMountainChoose";
    static constexpr const char* kCarbonDetailLayer = "logic.climb.CarbonDetailLayer";
    static constexpr const char* kCarbonNotOpenLayer = "logic.climb.CarbonNotOpenLayer";
    /// The side stages' difficulties that the not-open popup lists.
    static constexpr int MaxDifficulty = 7;
    /// The line-up of a challenge: the player's own, a hired team.
    static constexpr int kOwnTeam = 0, kHireTeam = 9;

    ClimbManager();

    // Requests.
    void updateHomeInfo();
    void challengeMountain(int floorId, bool onlyOwnPower, int strategyType = kOwnTeam);
    void requestSweep(int floorId, std::optional<int> count = std::nullopt);
    void challengeClimbWanneng(int carbonId, int strategyType = kOwnTeam);
    void requestCarbonStarInfo();
    void requestCarbonQuickPass(int carbonId, int count);

    // Queries.
    const std::optional<ClimbInfo>& climbInfo() const { return climbInfo_; }
    /// The current floor minus one; 1 without tower data.
    int getClimbFloorNum() const;
    QKArray<data::RewardDisplay> getRewardItemList(int floorId) const;
    QKArray<data::RewardDisplay> getFirstRewardItemList(int floorId) const;
    QKArray<data::RewardDisplay> getSoulRewardItemList(int carbonId) const;
    /// The stars a floor holds (0 to 3).
    int getClimbStarInfo(int floor) const;
    const std::map<int, ClimbStar>& climbStarInfo() const { return climbStarInfo_; }
    int climStarNum() const { return climStarNum_; }
    /// Records a floor's stars from a won fight's pass mask; the best stays.
    void addClimbStarInfo(int floor, int passLimit);
    int getCarbonStarByID(int carbonId) const;
    /// The texts of a floor's pass conditions (one or two); none when the floor has no conditions row.
    std::optional<std::vector<std::string>> getPassConditions(int floor) const;
    double getAtkSuppress(bool actorIsEnemy, bool targetIsEnemy) const;
    double getBufRateSuppress(bool actorIsEnemy, bool targetIsEnemy) const;
    const MountainPower& mountainPower() const { return mountainPower_; }
    std::optional<int> carbonIdx() const { return carbonIdx_; }
    std::optional<int> carbonStage() const { return carbonStage_; }

    // Screens.
    /// The floor list, asking for the tower's data first when none is held.
    void showMountainLayer();
    void showCarbonListLayer();
    void showCarbonChooseLayer(int index, int stage);
    void showCarbonDetailLayer(int carbonId);
    void showCarbonNotOpenLayer(int stage);
    void showSweepReslutLayer(const campaign::SweepRecord& record);

    void restart() override;

private:
    void onHomeInfo(const s2c::CLIMB_HOME_INFO& m);
    void onChallengeResult(const s2c::CLIMB_CHALLENGE_RESULT& m);
    void onSweepResult(const s2c::CLIMB_SWEEP_RESULT& m);
    void onStars(const s2c::CLIMB_STAR_RESP& m);
    void onCarbonStars(const s2c::MHYPASS_INFO_LIST& m);
    void carbonQuickPassReceive(const s2c::MHYSWEEP_RESULT& m);

    std::optional<ClimbInfo> climbInfo_;
    std::map<int, ClimbStar> climbStarInfo_;
    int climStarNum_ = 0;
    std::optional<std::map<int, int>> carbonStar_;
    std::optional<int> carbonIdx_, carbonStage_;
    MountainPower mountainPower_;
    std::function<void()> climbHomeOpenCallback_;
};

}  // namespace nf::tower
