#pragma once
// The guild's practice ground, as far as the heroes need it: the levels the guild has studied per practice type (a
// hero keeps no higher level), the houses the player's heroes practise in, and the practice levels the server pushes
// for every hero.
#include <cstdint>
#include <map>

#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace s2c {
struct PLAYER_PRACTICE_INFOS;
}

namespace nf::guild {

/// A practice house's occupant: the hero, the practice type and when the practice began (server milliseconds).
struct PracticeHouse {
    std::int64_t instanceId = 0;
    int attributeType = 0;
    std::int64_t practiceTime = 0;
};

class FactionPracticeManager final : public Manager {
public:
    FactionPracticeManager();
    void restart() override;

    /// The lowest guild level with a practice ground; 0 when none has one.
    static int getPracticeOpenLevel();
    /// Asks the guild's studied practice levels, opening the practice screen on arrival when told.
    void requestGuildPracticeInfo(bool /*open*/) { notBuilt("guild practice ground"); }
    /// The practice ground from the guild's home map, after its guild-level checks.
    void enterXiulianCLayer() { notBuiltOpener("guild practice ground"); }
    /// A practice house is free or holds a finished practice.
    bool canRedPointPractice() const {
        notBuilt("guild practice ground");
        return false;
    }

    /// Practice type to the level the guild has studied in it; empty until the guild's practice is known.
    std::map<int, int>& getHouseDetailInfo() { return guildPracticeInfo; }
    /// The guild's studied level of a type in the running game (0: none, or no practice ground).
    static int studiedLevel(int type);
    /// Whether the hero of that instance id sits in one of the player's practice houses.
    bool checkRoleInHouseByGmId(std::int64_t instanceId) const;
    const std::map<int, PracticeHouse>& houses() const { return practiceHouseCard; }

private:
    void onPlayerPracticeInfo(const s2c::PLAYER_PRACTICE_INFOS& message);

    std::map<int, int> guildPracticeInfo;
    std::map<int, PracticeHouse> practiceHouseCard;  // by house position
};

}  // namespace nf::guild
