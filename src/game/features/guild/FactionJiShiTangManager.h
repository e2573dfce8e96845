#pragma once
// The guild's aid hall, as far as others ask it: the highest giving achievement reached, the bonus it gives the
// campaign's and the arena's line-ups, and whether copies given to the player wait to be claimed.
#include <cstdint>
#include <map>
#include <optional>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace s2c {
struct GUILD_GIVE_ACHIEVEMENT_RESPONSE;
}

namespace nf::guild {

/// The giving achievements' bonus for one line-up kind.
struct GiveAchievementBonus {
    std::map<int, double> attributes;
    std::map<int, double> passive;
    double power = 0;
    std::map<int, double> active;
};

class FactionJiShiTangManager final : public Manager {
public:
    static constexpr int kStrategyPve = 1, kStrategyChampionsDef = 5;

    FactionJiShiTangManager();
    ~FactionJiShiTangManager() override;
    void restart() override;
    void dailyReset() override;

    /// The bonus of the giving achievements reached, for the campaign's (1) and the arena's (5) line-ups while the
    /// aid hall's switch is open; empty for any other.
    GiveAchievementBonus getGiveAchievementAttr(int strategyType) const;
    bool getIsOpenJiShiTangBYServent() const;
    /// The aid hall's main screen, after its switch and guild-level checks.
    void openJiShiTameMainLayer() { notBuiltOpener("guild aid hall"); }
    /// Copies given to the player wait to be claimed.
    bool getRedPiontStatus() const { return receiveNum_ > 0; }
    int getOldAchieveId() const { return oldAchievementId.value_or(0); }
    void updateOldAchieveId() { oldAchievementId = giveAchievementIdList; }

    /// The highest giving achievement reached, 0 when none or not known yet.
    int giveAchievementIdList = 0;

private:
    void onAchievement(const s2c::GUILD_GIVE_ACHIEVEMENT_RESPONSE& m);

    std::optional<int> oldAchievementId;
    int receiveNum_ = 0;
};

}  // namespace nf::guild
