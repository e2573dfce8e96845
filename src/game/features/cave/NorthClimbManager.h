#pragma once
// The north cave above the climbing tower: a run through its floors in order, three floors a round. Before a fight
// the player may take up to two battle options, each with a reward of its own; after a round's third floor its chest
// opens and one of three attribute buffs may be bought with the run's tokens. A lost fight ends the run until it is
// reset, once a day. Keeps the run as the server reports it, derives the state every cave screen obeys, sends the
// cave's requests and opens its screens.
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/data/RewardDisplay.h"

namespace s2c {
struct NORTH_CAVE_DETAILS;
struct CHALLENGE_NORTH_CAVE_RESULT;
struct NORTH_CAVE_GAME_LEVEL_LIST;
struct NORTH_CAVE_CHANGE_OPTION_SUCCESS;
struct NORTH_CAVE_ATTRIBUTE_INFO;
struct NORTH_CAVE_ATTRIBUTE_LIST;
struct NORTH_CAVE_ATTRIBUTE_CHOICE_SUCCESS;
struct NORTH_CAVE_CHEST_GOT_MARK_UPDATE;
struct RESET_NORTH_CAVE_RESULT;
struct NORTH_CAVE_SWEEP_RESULT;
}  // namespace s2c

namespace nf::cave {

/// One floor of the run. The floor panel and the option popup hold this very record and change its choice.
struct CaveFloor {
    int sectionId = 0;
    int formationId = 0;
    /// Stars earned: 0 while not cleared.
    int score = 0;
    /// The two battle options, and the accepted ones as bits (1 the first, 2 the second).
    std::vector<int> options;
    int choice = 0;
};
using CaveFloorPtr = std::shared_ptr<CaveFloor>;

/// A round's buff offer: three buffs, the one bought (0 while none) and whether the offer was declined.
struct CaveAttribute {
    int index = 0;
    std::vector<int> option;
    int choice = 0;
    bool skip = false;
};

/// What the run waits for: a fight, the round's chest, the round's buff, nothing (every floor passed).
enum class CaveState { Fight = 0, Chest = 1, Buff = 2, AllPassed = 3 };

class NorthClimbManager final : public Manager {
public:
    static constexpr Event<> NORTH_CAVE_CHANGE_OPTION_SUCCESS{"NorthClimbManager.NORTH_CAVE_CHANGE_OPTION_SUCCESS"};
    static constexpr Event<> NORTH_CAVE_ATTRIBUTE_CHOICE_SUCCESS{
        "NorthClimbManager.NORTH_CAVE_ATTRIBUTE_CHOICE_SUCCESS"};
    static constexpr Event<> RESET_NORTH_CAVE_RESULT{"NorthClimbManager.RESET_NORTH_CAVE_RESULT"};
    static constexpr Event<> NORTH_CAVE_CHEST_GOT_MARK_UPDATE{"NorthClimbManager.NORTH_CAVE_CHEST_GOT_MARK_UPDATE"};

    static constexpr const char* kMapLayer = "logic.climb.ClimbNorthMountainLayer";
    static constexpr const char* kChooseLayer = "logic.climb.ClimbChooseLayer";
    static constexpr const char* kInspireLayer = "logic.climb.ClimbInspireLayer";
    static constexpr const char* kBoxShowLayer = "logic.climb.ClimbBoxShow";
    static constexpr const char* kOpenBoxLayer = "logic.climb.ClimbOpenBox";
    static constexpr int kFloorsPerRound = 3;
    /// A section's place in its round, 1 to kFloorsPerRound.
    static int placeInRound(int sectionId) {
        const int place = sectionId % kFloorsPerRound;
        return place == 0 ? kFloorsPerRound : place;
    }
    /// The battlefield when the floor has no row.
    static constexpr int kDefaultMap = 22;

    NorthClimbManager();

    /// The floor state; sets `floor` to the floor it concerns.
    CaveState mathFloorState();

    // Screens.
    /// The cave's screen; without keepTop the top popup closes first.
    void showNorthMountainLayer(std::optional<bool> keepTop = std::nullopt);
    void showClimbChooseLayer(const CaveFloorPtr& floorRecord);
    void showClimbInspireLayer();
    /// True while an inspiration popup is up: a refresh opens no second one.
    bool isInspireOpen() const;
    void showOpenBoxLayer();
    void showBox();
    void showQuickPassReslutListLayer(const s2c::NORTH_CAVE_SWEEP_RESULT& m);

    // Requests.
    void ChallengeNorthCave(int floorId, int choice, int extra = 0);
    void RequestChangeCaveOption(int floorId);
    void RequestChoiceCaveAttribute(int buffId);
    void requestGetCaveChestReward();
    void RequestResetNorthCave();
    void NorthCaveSweepRequest();
    void OneKeySweepRequest();

    // Queries.
    /// The accepted option ids of the floor last challenged, the first option's first.
    std::vector<int> getNowFloorOption() const;
    /// The buff offer of round floor(floor / 3); none in round 0.
    const CaveAttribute* getNorthCaveAttributeInfoByFloor() const;
    /// The bought buffs' whole percents by attribute, and how many were bought; walked in round order.
    std::pair<std::map<int, int>, int> getAttributeInfo() const;
    QKArray<data::RewardDisplay> getRewardItemList(int floorId) const { return getRewardItemListByIndex(floorId, 1); }
    QKArray<data::RewardDisplay> getRewardItemListByIndex(int floorId, int n) const;
    /// The chest of the round of `floor`, as display records; none (logged) without its rows.
    std::optional<QKArray<data::RewardDisplay>> roundChest() const;
    double getAtkSuppress(bool actorIsEnemy, bool targetIsEnemy) const;
    double getBufRateSuppress(bool actorIsEnemy, bool targetIsEnemy) const;
    int getMapId() const;
    CaveFloorPtr floorRecord(int floorId) const;
    const std::map<int, CaveFloorPtr>& northCaveFloorInfo() const { return northCaveFloorInfo_; }
    const std::map<int, CaveAttribute>& northCaveAttributeInfo() const { return northCaveAttributeInfo_; }

    void restart() override;
    void dailyReset() override { resetByDay(); }
    void resetByDay() { remainResetCount = 1; }

    int northDiamod = 0;
    int floor = 0;
    int floorMax = 0;
    int maxPassCount = 0;
    int maxSweepCount = 0;
    int chestGotMark = 0;
    int remainResetCount = 0;
    bool needGetInfo = true;
    /// Set by a lost cave fight's result.
    bool isFail = false;
    std::optional<int> sectionId;
    const int maxLength;

private:
    void onReceiveNorthCaveDetails(const s2c::NORTH_CAVE_DETAILS& m);
    void onReceiveChallengeNorthCaveResult(const s2c::CHALLENGE_NORTH_CAVE_RESULT& m);
    void onReceiveNorthCaveGameLevelListMsg(const s2c::NORTH_CAVE_GAME_LEVEL_LIST& m);
    void onReceivNorthCaveChangeOptionSuccess(const s2c::NORTH_CAVE_CHANGE_OPTION_SUCCESS& m);
    void onReceiveNorthCaveAttributeInfo(const s2c::NORTH_CAVE_ATTRIBUTE_INFO& m);
    void onReceiveNorthCaveAttributeList(const s2c::NORTH_CAVE_ATTRIBUTE_LIST& m);
    void onReceiveNorthCaveAttributeChoiceSuccess(const s2c::NORTH_CAVE_ATTRIBUTE_CHOICE_SUCCESS& m);
    void onReceivNorthCaveChestGotMarkUpdate(const s2c::NORTH_CAVE_CHEST_GOT_MARK_UPDATE& m);
    void onReceiveResetNorthCaveResult(const s2c::RESET_NORTH_CAVE_RESULT& m);
    void onReceiveNorthCaveSweepResult(const s2c::NORTH_CAVE_SWEEP_RESULT& m);
    /// 0 stands for "every floor cleared".
    int nextFloorOf(int id) const { return id == 0 ? maxLength + 1 : id; }
    void tokensChanged(int tokens);
    bool sweepAllowed();
    int round() const { return floor / kFloorsPerRound; }
    double powerRatio() const;

    std::map<int, CaveFloorPtr> northCaveFloorInfo_;
    std::map<int, CaveAttribute> northCaveAttributeInfo_;
};

}  // namespace nf::cave
