/*
 * Holds the travel missions and random events in two lists built once from the static tables, then
 * overlays live progress from the campaign's mission list message. Lookups and progress queries
 * scan these lists in table order and hand out pointers to their elements. Neither list grows
 * after construction, so such a pointer stays valid as long as the manager does, and what it
 * points at changes when a new message arrives.
 */
#include "game/features/travel/AdventureMissionManager.h"

#include <algorithm>
#include <utility>

#include "game/data/DropTables.h"
#include "game/data/EncounterTables.h"
#include "messages/campaign.h"

namespace nf::travel {

AdventureMissionManager::AdventureMissionManager() {
    for (const data::AdventureCopyRow& row : data::AdventureCopyData()) {
        AdventureMission mission;
        mission.id = row.id;
        mission.map_id = row.map_id;
        mission.name = row.name;
        mission.difficulty = row.difficulty;
        mission.goods_drop = row.goods_drop;
        mission.second_goods_drop = row.second_goods_drop;
        missionList.push_back(std::move(mission));
    }
    // Random events live beside the missions: the campaign's update writes their state as it does a mission's.
    for (const data::AdventureRandomEventRow& row : data::AdventureRandomEventData()) {
        // Only the id is copied; the name, map and drops keep their defaults, so code that is
        // given an event must cope with an empty name.
        AdventureMission event;
        event.id = row.id;
        eventList.push_back(std::move(event));
    }
}

void AdventureMissionManager::onReceiveMissionList(const s2c::MISSION_LIST& list) {
    for (AdventureMission& mission : missionList) {
        // Cleared before the search, so a mission missing from the new list loses its old stars
        // and counts instead of keeping them.
        mission.challengeCount = mission.starLevel = mission.resetCount = 0;
        if (!list.missionlist) continue;
        for (const auto& record : *list.missionlist) {
            // A record without an id counts as id 0. If an id occurs twice, the first record wins,
            // because the break below ends the search.
            if (record.missionId.value_or(0) != mission.id) continue;
            mission.challengeCount = record.challengeCount.value_or(0);
            mission.starLevel = record.starLevel.value_or(0);
            mission.resetCount = record.resetCount.value_or(0);
            break;
        }
    }
}

AdventureMission* AdventureMissionManager::getMissionById(int missionId) {
    // as_const selects the const overload; without it this function would call itself without end.
    // Casting const away is valid here because this overload runs on a non-const manager, whose
    // elements are not const either.
    return const_cast<AdventureMission*>(std::as_const(*this).getMissionById(missionId));
}

const AdventureMission* AdventureMissionManager::getMissionById(int missionId) const {
    if (missionId < missionIndexStart) return nullptr;
    // The id alone picks the list: 29999 is looked for among the missions, 30000 among the events.
    const auto& list = missionId >= randomMissionIndexStart ? eventList : missionList;
    const auto it =
        std::find_if(list.begin(), list.end(), [missionId](const AdventureMission& m) { return m.id == missionId; });
    return it == list.end() ? nullptr : &*it;
}

std::vector<data::RewardDisplay> AdventureMissionManager::getDropItemListByMissionId(int missionId, int round) const {
    const auto* mission = getMissionById(missionId);
    if (!mission) return {};
    const auto list = data::DropGroupData().GetDropItemListByIdsStr(round == fightRound_1 ? mission->goods_drop
                                                                                          : mission->second_goods_drop);
    return {list.begin(), list.end()};
}

std::optional<data::RewardDisplay> AdventureMissionManager::getDropItemByMissionId(int missionId, int round) const {
    const auto* mission = getMissionById(missionId);
    if (!mission) return std::nullopt;
    return data::DropGroupData().GetShowDropItemByIdsStr(round == fightRound_1 ? mission->goods_drop
                                                                               : mission->second_goods_drop);
}

const data::AdventureMapInfoRow* AdventureMissionManager::getMapById(int mapId) const {
    return data::AdventureMapInfoData().objectByID(mapId);
}

std::vector<AdventureMission*> AdventureMissionManager::getMissionListByMapIdAndDifficulty(
    int mapId, std::optional<int> difficulty) {
    std::vector<AdventureMission*> list;
    for (AdventureMission& mission : missionList)
        if (mission.map_id == mapId && (!difficulty || mission.difficulty == *difficulty)) list.push_back(&mission);
    return list;
}

AdventureMission* AdventureMissionManager::getNextMissionById(int mapId, int difficulty, int missionId) {
    // Takes the first larger id in table order, which is the nearest one only while the table's
    // ids ascend. With 20001, 20003 and 20005, asking after 20003 gives 20005.
    for (AdventureMission* mission : getMissionListByMapIdAndDifficulty(mapId, difficulty))
        if (mission->id > missionId) return mission;
    return nullptr;
}

AdventureMission* AdventureMissionManager::getCurrentMission(int difficulty) {
    if (difficulty != 4 && difficulty != 5) return nullptr;
    AdventureMission* last = nullptr;
    for (AdventureMission& mission : missionList) {
        if (mission.difficulty != difficulty) continue;
        if (mission.starLevel == 0) return &mission;
        last = &mission;
    }
    // Reached when each mission of this difficulty has stars; still null if the table has none of
    // that difficulty.
    return last;
}

AdventureMission* AdventureMissionManager::getCurrMission() {
    for (AdventureMission& mission : missionList)
        if (mission.starLevel == 0) return &mission;
    return nullptr;
}

AdventureMission* AdventureMissionManager::getCurrAcrossMission() {
    AdventureMission* previous = nullptr;
    for (AdventureMission& mission : missionList) {
        // Stops at the first gap, so stars beyond it do not count: with stars 3, 2, 0, 1 the
        // result is the second mission. If the first mission has none, previous is still null.
        if (mission.starLevel == 0) return previous;
        previous = &mission;
    }
    return previous;
}

void AdventureMissionManager::resetMissionData() {
    // Covers missionList alone; the random events are left untouched.
    for (AdventureMission& mission : missionList) mission.challengeCount = mission.resetCount = 0;
}

}  // namespace nf::travel
