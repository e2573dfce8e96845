#pragma once
// Travel's map missions: the maps and missions of the static tables, with each mission's stars and today's counts as
// the campaign's mission messages bring them (travel missions share the campaign's road). Ids below 20000 are
// campaign stages, 20000 to 29999 travel missions, 30000 and above travel events.
#include <optional>
#include <string>
#include <vector>

#include "game/common/Manager.h"
#include "game/data/RewardDisplay.h"

namespace s2c {
struct MISSION_LIST;
}

namespace nf::data {
struct AdventureMapInfoRow;
struct AdventureRandomEventRow;
}  // namespace nf::data

namespace nf::travel {

/// A travel mission: its row's fields and its live state.
struct AdventureMission {
    int id = 0;
    int map_id = 0;
    std::string name{};
    int difficulty = 1;
    std::string goods_drop{}, second_goods_drop{};
    int challengeCount = 0;
    int resetCount = 0;
    /// 0 for a mission not passed yet.
    int starLevel = 0;
    int state = 0;
    int maxChallengeCount = 0;
};

class AdventureMissionManager final : public Manager {
public:
    static constexpr int missionIndexStart = 20000;
    static constexpr int randomMissionIndexStart = 30000;
    static constexpr int fightRound_1 = 1, fightRound_2 = 2;

    AdventureMissionManager();

    /// The live state of the campaign's mission list, applied to every travel mission (0 for one not listed).
    void onReceiveMissionList(const s2c::MISSION_LIST& list);
    /// The travel mission (20000 to 29999) or random event (30000 up) of that id; none for a campaign stage or an
    /// unknown id.
    AdventureMission* getMissionById(int missionId);
    const AdventureMission* getMissionById(int missionId) const;
    const data::AdventureMapInfoRow* getMapById(int mapId) const;
    /// The missions of a map and difficulty (any difficulty when none), in table order.
    std::vector<AdventureMission*> getMissionListByMapIdAndDifficulty(int mapId, std::optional<int> difficulty);
    /// The first mission of a map and difficulty after the given one; none when it was the last.
    AdventureMission* getNextMissionById(int mapId, int difficulty, int missionId);
    /// For difficulties 4 and 5: the first mission of that difficulty without stars, else its last; none otherwise.
    AdventureMission* getCurrentMission(int difficulty);
    /// The first mission without stars; none when every mission has them.
    AdventureMission* getCurrMission();
    /// The furthest mission passed in table order: the one before the first without stars, the last when all have
    /// them, none before the first is passed.
    AdventureMission* getCurrAcrossMission();
    /// Today's counts back to 0; the stars stay.
    void resetMissionData();
    const std::vector<AdventureMission>& missions() const { return missionList; }
    /// The display rewards of a mission's round: its first drops for round 1, its second for any other.
    std::vector<data::RewardDisplay> getDropItemListByMissionId(int missionId, int round) const;
    /// The reward shown for a mission's round: the first of that list, none when it is empty.
    std::optional<data::RewardDisplay> getDropItemByMissionId(int missionId, int round) const;

private:
    std::vector<AdventureMission> missionList;
    std::vector<AdventureMission> eventList;
};

}  // namespace nf::travel
