#pragma once
// The guild's practice ground: the levels the guild has researched per practice type (a hero keeps no higher level),
// the player's five practice houses, and the requests that research a type, start and end a practice and pass a
// level from one hero to another. The replies carry nothing: the manager applies the request it remembered, tells
// the screens by events and opens them. The guild core asks it for the red point, the hero model for the caps.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/common/Manager.h"

namespace s2c {
struct PLAYER_PRACTICE_INFOS;
struct GUILD_PRACTICE_INFOS;
struct STUDY_SUCESS;
struct START_PRACTICE_SUCESS;
struct END_PRACTICE_SUCESS;
struct INHERITANCE_SUCESS;
}  // namespace s2c

namespace nf::guild_practice {

/// A practice house's occupant: the hero, the practice type and when the practice began (server milliseconds).
struct PracticeHouse {
    std::int64_t instanceId = 0;
    int attributeType = 0;
    std::int64_t practiceTime = 0;
};

/// A house as the screens draw it, built from the house entry and the hero, never stored.
struct HouseRecord {
    bool state = false;
    /// 0: the house is empty, or its hero is not among the player's heroes.
    std::int64_t gmId = 0;
    std::string openLimit;
    std::string headImg;
    std::string skillName;
    double completeTotal = 0;
    double complete = 0;
    int outline = 0, quality = 0;
    int sycee = 0;
};

struct PracticeEnded {
    bool state = false;
    int pos = 0;
    std::int64_t instanceId = 0;
    int attributeType = 0;
};

struct PracticeInherited {
    std::int64_t roleA = 0, roleB = 0;
    int inheritanceType = 0;
    /// The two heroes' levels of the type before the transfer, when both are known.
    std::optional<int> levelA, levelB;
};

class FactionPracticeManager final : public Manager {
public:
    static constexpr int kHouseCount = 5;
    static constexpr Event<int> startPracticeSucess{"FactionPracticeManager.startPracticeSucess"};
    static constexpr Event<PracticeEnded> endPracticeSucess{"FactionPracticeManager.endPracticeSucess"};
    static constexpr Event<PracticeInherited> inheritanceSucess{"FactionPracticeManager.inheritanceSucess"};
    static constexpr Event<> studySucess{"FactionPracticeManager.studySucess"};

    FactionPracticeManager();
    void restart() override;

    // --- requests -----------------------------------------------------------------------------------------------
    /// Asks the guild's researched levels; open: the practice ground opens when this request's reply arrives.
    void requestGuildPracticeInfo(bool open);
    void requestStudy(int type);
    void requestStartPractice(int pos, std::int64_t instanceId, int type);
    /// over: the practice time has run out; false finishes it at once for sycee.
    void requestEndPractice(int pos, bool over);
    void requestInheritance(std::int64_t giver, int type, std::int64_t receiver);

    // --- openers ------------------------------------------------------------------------------------------------
    /// The practice ground from the guild's home map, after its guild-level checks.
    void enterXiulianCLayer();
    void openFactionPracticeLayer();
    void openPracticeInheritLayer();
    void showPracticeChooseLayer(int pos);
    void showPracticeStudyLayer();

    // --- queries ------------------------------------------------------------------------------------------------
    HouseRecord getHouseInfoById(int pos) const;
    /// Template ids of the heroes in the houses (a house whose hero the player lacks adds nothing).
    QKArray<int> getHouseCardList() const;
    /// Practice type to the level the guild has researched; the manager's own map, which research raises in place.
    std::map<int, int>& getHouseDetailInfo() { return guildPracticeInfo; }
    int researchedLevel(int type) const;
    /// The lowest guild level with a practice ground; 0 when none has one.
    static int getPracticeOpenLevel();
    /// The practice ground's level at the guild's level.
    static int getXLCLevel();
    /// A practice house is free or holds a finished practice; off until the guild's levels first arrive.
    bool canRedPointPractice() const;
    /// Pages 2 and 3 open at a guild level; toasts why not.
    static bool checkIsOpenSecondPage();
    /// The guild's researched level of a type in the running game (0: none, or no practice ground).
    static int studiedLevel(int type);
    /// Whether the hero of that instance id sits in one of the player's practice houses.
    bool checkRoleInHouseByGmId(std::int64_t instanceId) const;
    const std::map<int, PracticeHouse>& houses() const { return practiceHouseCard; }
    std::optional<bool> firstTime() const { return firstTimeInPractice; }

private:
    void onGuildPracticeInfo(const s2c::GUILD_PRACTICE_INFOS& reply);
    void onStudySucess(const s2c::STUDY_SUCESS& reply);
    void onStartPracticeSucess(const s2c::START_PRACTICE_SUCESS& reply);
    void onEndPracticeSucess(const s2c::END_PRACTICE_SUCESS& reply);
    void onInheritanceSucess(const s2c::INHERITANCE_SUCESS& reply);
    void onPlayerPracticeInfo(const s2c::PLAYER_PRACTICE_INFOS& message);

    std::map<int, int> guildPracticeInfo;
    std::map<int, PracticeHouse> practiceHouseCard;  // by house position
    std::optional<bool> firstTimeInPractice;

    // The arguments of the last request of each kind, applied by its reply.
    bool guildPracticeInfoOpenLayer = false;
    int requestStudyType = 0;
    int startPracticePos = 0;
    std::int64_t startPracticeInstanceId = 0;
    int startPracticeType = 0;
    int endPracticePos = 0;
    bool endPracticeFinish = false;
    std::int64_t inheritanceA = 0, inheritanceB = 0;
    int inheritanceType = 0;
};

/// The guild's level (0 without a guild record) and the player's post (3 without one).
int guildLevel();
int playerPost();

}  // namespace nf::guild_practice
