#pragma once
// Fates bought with items, per hero template and fate, and the fate lists of a line-up: which bonds the line-up
// completes together with its assists and the friend's lent hero, which titles a change newly opens, and which
// candidates would complete a bond (the assist screens show them first).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/common/Manager.h"
#include "game/model/HeroIds.h"

namespace s2c {
struct FateItemRecord;
struct ROLE_FATE_LIST_RESULT;
struct ROLE_FATE_INFO;
struct MATCH_FATE_RESULT;
}  // namespace s2c

namespace nf::data {
struct RoleFateRow;
}

namespace nf::model {

/// A fate bought for a hero: for ever, or until endTime (seconds of the server clock).
struct FateRecord {
    int instanceId = 0;  // the hero's template id
    int roleFateId = 0;
    std::int64_t endTime = 0;
    bool hasEndTime = false;
    bool forever = false;
};

/// One bond of a hero as a line-up screen marks it; the static row is never touched.
struct FateEntry {
    const data::RoleFateRow* row = nullptr;
    int fateid = 0;
    std::optional<bool> match;
};

/// A hero's bonds that name at least one hero, in table order, one per fate id.
struct RoleFateList {
    int roleid = 0;
    std::vector<FateEntry> fates;
};

using FateLists = std::vector<RoleFateList>;
/// Slot -> id: line-up positions at 1..9, assists at 11..20, the friend's lent hero at 19.
using LinkedIds = std::map<int, std::int64_t>;

/// A row of the display list: a hero (type 1) followed by its fates (type 2).
struct FateListRow {
    int type = 0;
    int id = 0;
    std::optional<bool> match;
};

/// A hero offered for a line-up's fates; fateid is the template id of the line-up hero whose bond it completes.
struct FateCandidate {
    HeroGmId gmId = 0;
    int quality = 0;
    int fateid = 0;
};

class FateManager final : public Manager {
public:
    static constexpr int kHeroTarget = 1;
    static constexpr int kAssistBase = 10;
    static constexpr int kFriendSlot = 19;
    static constexpr int kMercenaryTeam = 8;  // the close-friend line-up type keeps slot 19 as the assists put it

    FateManager();
    void restart() override { roleFateMap.clear(); }
    void Reset() { restart(); }

    const FateRecord* getFateItemInfo(int heroId, int fateId) const;
    void removeFateItemInfo(int heroId, int fateId);
    /// In force at the server's time: for ever, or ending strictly later.
    bool isActive(int heroId, int fateId) const;
    void activateFateByItem(int roleId, int fateId, int itemId, int count);

    RoleFateList getRoleFate(int heroId, bool reset) const;
    FateLists getRoleFateWihtRoleList(const std::vector<std::int64_t>& lineup, bool reset = true,
                                      int lineupType = 1) const;
    FateLists getRoleFateWihtRoleListWithRoleid(const std::vector<int>& lineup, bool reset = true) const;
    LinkedIds LinkStrategyAndAssit(const std::vector<std::int64_t>& lineup, const std::vector<std::int64_t>& assists,
                                   int lineupType) const;
    LinkedIds LinkStrategyAndAssitGmid(const std::vector<std::int64_t>& lineup,
                                       const std::vector<std::int64_t>& assists) const;
    static bool getTargetStatus(int fateId, const LinkedIds& ids);
    void updateFate(FateLists& lists, const LinkedIds& ids) const;
    /// Re-marks the fates and announces the titles that a change newly completed; answers those titles.
    std::vector<std::string> updateFateWithChange(FateLists& lists, const LinkedIds& ids) const;
    static std::vector<FateListRow> getFateList(const FateLists& lists);
    void updateRoleListFate(const FateLists& lists, std::vector<FateCandidate>& candidates,
                            const std::vector<std::int64_t>& lineup) const;
    static bool checkRoleFateWithList(const FateLists& lists, const LinkedIds& ids, int heroId);
    bool checkRoleFate(const std::vector<int>& lineup, const std::vector<int>& assists,
                       std::optional<int> heroId) const;

    /// Hero template id -> fate id -> record.
    std::map<int, std::map<int, FateRecord>> roleFateMap;

private:
    void onList(const s2c::ROLE_FATE_LIST_RESULT& message);
    void onInfo(const s2c::ROLE_FATE_INFO& message);
    void onMatch(const s2c::MATCH_FATE_RESULT& message);
    void file(const FateRecord& record);
    /// An own hero's template id for an instance id (else a hired hero's), or none.
    std::optional<int> resolve(std::int64_t gmId, int lineupType) const;
    /// A bought fate marks a line-up's bond only for a hero the player owns (a hired one may share its template).
    bool boughtForOwnHero(int heroId, int fateId) const;
    void recomputeOwner(int heroId) const;
};

}  // namespace nf::model
