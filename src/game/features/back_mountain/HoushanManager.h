#pragma once
// The back mountain: the guild's zones of four checkpoints that the members fight down together, one member at a
// time per zone under a short lock. The manager keeps the current checkpoint (the one tapped last on the zone map,
// which the fight and its result screen read), takes and gives back the zone lock, sends the challenge, opens the
// back mountain's screens and shows the three time-out notices (the mines' robbing shows them too). The zones'
// records themselves are the guild's (FactionManager), which refreshes them and dispatches the events below.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/features/guild/FactionManager.h"

namespace s2c {
struct LOCKED_ZONE_SUCESS;
struct UNLOCK_ZONE_SUCESS;
}  // namespace s2c

namespace nf {
class BaseLayer;
}

namespace nf::data {
struct GuildZoneRow;
struct GuildZoneCheckPointRow;
struct GuildZoneDpsAwardRow;
struct RewardDisplay;
}  // namespace nf::data

namespace nf::back_mountain {

class HoushanManager final : public Manager {
public:
    /// Each zone has four checkpoints; a member has two challenges in a zone (the server counts the used ones).
    static constexpr int kChallenges = 2;
    static constexpr int kCheckpointsPerZone = 4;

    // Zone state changed, the detail is to be filled again, a damage reward was claimed.
    static constexpr const auto& EVENT_UPDATE_HOUSHAN = guild::FactionManager::EVENT_UPDATE_HOUSHAN;
    static constexpr const auto& EVENT_UPDATE_HOUSHANDETAIL = guild::FactionManager::EVENT_UPDATE_HOUSHANDETAIL;
    static constexpr const auto& EVENT_UPDATE_HOUSHANREWARDEFFECT =
        guild::FactionManager::EVENT_UPDATE_HOUSHANREWARDEFFECT;

    HoushanManager();
    /// Nothing: the current checkpoint survives a logout.
    void restart() override {}

    // --- screens ---------------------------------------------------------------------------------------------------
    /// The zone list, filled from the zone cache (the guild's back-mountain entry opens it once the zones arrived).
    void showChapterListLayer();
    void showHoushanLayer(int zone);
    void showDetailLayer(int zone, int checkpoint);
    /// The damage rewards, the zone clearing ranking and the damage ranking of a zone.
    void showRewardLayer(int zone);
    void showPassRankLayer(int zone);
    void showHurtRankLayer(int zone);

    // --- tables -----------------------------------------------------------------------------------------------------
    /// The zone map's page count: the distinct zones among the checkpoint rows.
    int getHoushanChapterNum() const;
    /// The zone's checkpoint rows in table order (index + 1 = checkpoint number).
    std::vector<const data::GuildZoneCheckPointRow*> getHoushanListByZoneId(int zone) const;
    /// Every zone row in table order (index + 1 = zone number).
    std::vector<const data::GuildZoneRow*> getGuildZone() const;
    std::vector<const data::GuildZoneDpsAwardRow*> getGuildZoneDpsAwardByZoneId(int zone) const;
    QKArray<data::RewardDisplay> getDropItemListByBossInfo(const data::GuildZoneCheckPointRow& row) const;
    /// The n-th checkpoint row of a zone (from 1), or none.
    const data::GuildZoneCheckPointRow* checkpointRow(int zone, int checkpoint) const;

    // --- the zone cache ---------------------------------------------------------------------------------------------
    /// The guild zone record at that position of the guild's list (not by its zoneId); none when the list is shorter.
    const guild::GuildZoneRecord* getGuildZoneInfoByZoneId(int zone) const;
    /// The player's own record of the zone (the last one of that zoneId), or none.
    const guild::PlayerZoneRecord* getZonePersonalInfoByZoneId(int zone) const;
    /// Challenges left in a zone: 2 without a record, never below 0.
    int challengesLeft(int zone) const;

    // --- the current checkpoint
    // ---------------------------------------------------------------------------------------
    void setHoushanUnlockBossInfo(int zone, int checkpoint);
    struct ChapterAndBoss {
        std::optional<int> chapter;
        /// The current checkpoint row's id; 0 without one.
        int checkpointid = 0;
    };
    ChapterAndBoss getHoushanChapterAndBossId() const;
    /// The current zone and checkpoint number, none before the first tap.
    std::optional<int> chapter, bossIndex;

    // --- requests
    // -----------------------------------------------------------------------------------------------------
    void lockedZone(int zone);
    void unlockZone(int zone);
    void requestTiaozhan(int zone, int checkpointId, int extra = 0);

    // --- the time-out notices
    // ------------------------------------------------------------------------------------------
    /// The lock lapsed after two minutes; the dialog's cancel closes the screen and every one above it.
    void setTwoMinuteBackBossLayer(BaseLayer& screen);
    /// The fight ran past ten minutes; cancel as above.
    void setTenMinuteBackBossLayer(BaseLayer& screen);
    /// The result screen left by itself; cancel closes the top screen.
    void setTenSecondBackBossLayer();

    // --- what a fight of type 17 asks --------------------------------------------------------------------------------
    std::optional<std::pair<int, int>> fightCheckPoint() const;
    /// The current checkpoint row's boss positions ("" without a row).
    std::string fightBossIndex() const;
    /// The damage factor between the sides: the main line-up's power against the checkpoint's recommended power.
    double fightAtkSuppress(bool attackerIsEnemy, bool targetIsEnemy) const;
    double fightBufRateSuppress(bool attackerIsEnemy, bool targetIsEnemy) const;

    /// Dispatched when a challenge was refused: the detail stops its fight limit and waits again.
    static constexpr Event<> CHALLENGE_REFUSED{"HoushanManager.CHALLENGE_REFUSED"};

private:
    void onLocked(const s2c::LOCKED_ZONE_SUCESS& m);
    void onUnlocked(const s2c::UNLOCK_ZONE_SUCESS& m);
    double mainLineupPower() const;
};

}  // namespace nf::back_mountain
