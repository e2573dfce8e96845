#pragma once
// Assists beside a line-up: six slots per line-up type whose heroes lend their bonds and, through each slot's tacit
// level, a share of their attributes to the line-up's heroes; tacit achievements reached by raising the slots; a
// hero borrowed from a friend, who counts for bonds; and the friends' side of lending (who offers and wishes for
// which heroes, how often each was used). The server owns all of it: a change is asked for under the loading veil
// and applied on its confirmation.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/features/assist/AssistRules.h"
#include "game/features/lineup/LineupTypes.h"
#include "game/model/HeroSources.h"

namespace s2c {
struct ASSISTANT_INFO;
struct OPEN_ASSISTANT_GRID_SUCESS;
struct UPDATE_ASSISTANT_ROLE_SUCESS;
struct LEVEL_UP_AGREE_SUCESS;
struct FRIEND_ASSISTANT_INFO_LIST;
struct UPDATE_DEMAND_SUCESS;
struct UPDATE_PROVIDE_SUCESS;
struct GAIN_ASSISTANT_ROLE_SUCESS;
struct PROVIDE_FRIEND_ASSISTANT_SUCESS;
}  // namespace s2c

namespace nf::data {
struct RoleRow;
}

namespace nf::model {
class CardRole;
}

namespace nf::assist {

using lineup::HeroGmId;
using lineup::LineupRecord;

/// The hero borrowed from a friend: its template id (0 none) and when it was borrowed (milliseconds).
struct FriendRoleInfo {
    int friendRoleId = 0;
    std::int64_t friendProvideTime = 0;
};

/// A friend's side of assisting, as the last friend-assist list said.
struct FriendAssist {
    std::int64_t friendId = 0;
    int demandRole = 0;
    std::vector<int> provideRoles;
    RoleUseMap roleUseCount;
};

/// What a borrow's success event carries: the friend's name and the hero's, absent for a give-back.
struct BorrowResult {
    std::string friendName;
    std::optional<std::string> heroName;
};

/// A hero a friend offers, as the assist screen's friend picker lists it.
struct BorrowableHero {
    std::int64_t playerId = 0;
    const data::RoleRow* role = nullptr;
    std::string playerName;
    int fate = 0;
};

/// One friend's row on the friends screen's assist tab.
struct FriendAssistRow {
    struct Offered {
        const data::RoleRow* role = nullptr;
        int times = 0;
        std::string playerName;
        int maxTimes = 1;
    };
    std::int64_t playerId = 0;
    std::string name;
    long long power = 0;
    bool isGet = false, isGive = false;
    std::vector<Offered> provideRole;
    std::optional<RoleUse> requestRoleUse;
    const data::RoleRow* requestRole = nullptr;
};

/// A hero the player may wish for, marked when it would complete a bond of the line-up.
struct WishCandidate {
    const data::RoleRow* role = nullptr;
    int fate = 0;
};

/// A candidate for an assist slot: a hero with the bond mark of the line-up hero whose bond it completes.
struct AssistCandidate {
    std::shared_ptr<model::CardRole> hero;
    int fateid = 0;
};

class AssistFightManager final : public Manager {
public:
    static constexpr Event<> refreshWindow{"AssistFightManager.refreshWindow"};
    /// {slot, new level}.
    static constexpr Event<int, int> levelUpAgreeSuccess{"AssistFightManager.levelUpAgreeSuccess"};
    static constexpr Event<> FRIENDASSISTLIST{"AssistFightManager.FRIENDASSISTLIST"};
    static constexpr Event<> UPDATEPROVIDE{"AssistFightManager.UPDATEPROVIDE"};
    static constexpr Event<> UPDATEDEMANDROLE{"AssistFightManager.UPDATEDEMANDROLE"};
    static constexpr Event<BorrowResult> GETASSISTROLESUCCESS{"AssistFightManager.GETASSISTROLESUCCESS"};
    static constexpr Event<BorrowResult> GETASSISTROLESUCCESSFORFRIEND{
        "AssistFightManager.GETASSISTROLESUCCESSFORFRIEND"};

    static constexpr int kSlots = assist::kSlots;
    static constexpr int QiheMaxLevel = 12;
    /// Positions in the combined id list: the grid at 1-9, assist slot k at 10 + k, the friend's hero at 19.
    static constexpr int kCombinedLength = 20;
    static constexpr int friendAssistIndex = 19;
    /// Line-up types that take no borrowed friend hero: the mercenary team.
    static constexpr std::array CloseFriendType = model::kCloseFriendTypes;
    /// The function that opens the assists, and the one that opens the tacit screen.
    static constexpr int kOpenFunction = 1203, kTacitFunction = 1204;
    static constexpr int kTacitDefaultLevel = 50;

    AssistFightManager();
    /// Logout and every login: the slots and, unlike a full info, the friend-assist lists too.
    void restart() override;
    /// The daily reset gives the borrowed hero back.
    void dailyReset() override { resetDataInfo_24(); }
    void resetDataInfo_24() { friendRoleInfo = {}; }

    static bool isCloseFriendType(int type);

    // --- requests ---------------------------------------------------------------------------------------------
    void requestAssistInfo();
    /// Opens a slot; the index counts from 0.
    void requestOpenGrid(int index);
    /// Puts a hero (instance id) into a slot 1-6 of a type, 0 clears it; types 8 and 9 change at once, unsent.
    void requestUpdateRole(int type, int slot, HeroGmId gmId);
    /// Takes a hero out of the first slot of the type that holds him; nothing when none does.
    void updateRoleOff(int type, HeroGmId gmId);
    /// Raises a slot's (1-6) tacit level by one.
    void requestQihe(int slot);

    // --- the slots --------------------------------------------------------------------------------------------
    const std::array<bool, kSlots>& getGridList() const { return gridState; }
    /// The slot list of a type (element 0 is slot 1) itself, or null for a type outside 1-13.
    std::vector<HeroGmId>* getAssistRoleList(int type);
    void setAssistRoleList(int type, std::vector<HeroGmId> list);
    /// Slots of a type holding an id that names no owned hero become 0.
    void refreshAssistRoleList(int type);
    /// Every slot of every type holding the id becomes 0.
    void deleteRoleByGmId(HeroGmId gmId);
    bool isInAssist(int type, HeroGmId gmId) const;
    bool isInAssistAll(HeroGmId gmId) const;
    bool isInAssistBySoulid(int soulId) const;
    HeroGmId getGmidByPos(int type, int slot) const;
    const TacitLevels& getQiheLevelInfo() const { return qiheInfo; }
    int getLastSelectPos() const { return lastSelectPos_.value_or(1); }
    void setLastSelectPos(int slot) { lastSelectPos_ = slot; }
    int getOpenLevel() const;
    /// Assists raise no red point on the line-up buttons that ask.
    bool isCanRedPoint(int) const { return false; }

    // --- line-ups and power -----------------------------------------------------------------------------------
    /// The line-up of a type, with ids that name neither an owned nor a hired hero cleared in it; null when absent.
    LineupRecord* getStrategyList(int type);
    bool isinStrategyList(int type, HeroGmId gmId);
    bool checkIsStrategyMember(HeroGmId gmId);
    int checkIsStrategyMemberByFightType(HeroGmId gmId, int type);
    /// Template ids by position (element 0 is position 1) of a line-up with its slots and the borrowed hero.
    std::vector<int> linkStrategyAndAssist(const LineupRecord& list, const std::vector<HeroGmId>& slots,
                                           int type) const;
    /// The combined list of a type's line-up and slots; empty when either is absent.
    std::vector<int> combinedIds(int type);
    /// The line-up's power counted with its bonds; ownPower leaves out the team bonuses while the tower's
    /// own-power switch is on.
    long long getStrategyPower(int type, bool ownPower = false);
    /// Recomputes one hero's power in a type's line-up; false when he is neither in it nor an assist.
    bool freshRoleInStrategyPower(int type, HeroGmId gmId);
    /// The heroes that may fill a slot of a type, those completing a bond first.
    std::vector<AssistCandidate> getCardRoleList(int type);
    /// The assist screen of a type; a line-up without heroes is refused with a toast.
    void openAssistWithType(int type);

    // --- tacit bonus and achievements --------------------------------------------------------------------------
    /// What a type's tacit levels give each hero of its line-up.
    QihePreview getQihePreviewInfo(int type);
    int getAchieveLevel() const;
    QihePreview getAchieveTotalAttr(int level) const;
    AchieveExtra getAchieveTotalExtAttr() const;
    /// (slots at the condition's level, slots it needs); (0, 1) for an unknown id.
    std::pair<int, int> getAchieveState(int id) const;
    /// (description, name) of an achievement; two empty texts for an unknown id.
    std::pair<std::string, std::string> getAchieveTemplete(int id) const;
    /// Every hero of the main line-up recomputes its tacit layer.
    void refreshRoleQiheAttr();

    // --- friends ------------------------------------------------------------------------------------------------
    const FriendRoleInfo& getFriendIconInfo() const { return friendRoleInfo; }
    /// The template id of a friend's hero borrowed for the line-ups; absent while none is.
    std::optional<int> friendRoleId() const;
    void requestFriendAssistList(std::function<void()> callback = nullptr);
    bool checkInUsePlayerList(std::int64_t playerId) const;
    bool checkInassistPlayerList(std::int64_t playerId) const;
    std::string getFriendNameByPlayerId(std::int64_t playerId) const;
    std::vector<BorrowableHero> getFriendAssistListForSelect(int type);
    std::optional<std::vector<FriendAssistRow>> getFriendAssistListForView() const;
    QKArray<WishCandidate> getRequestRoleList(int type);
    void requestUpdateDemand(int templateId);
    void requestUpdateProvide(HeroGmId first, HeroGmId second);
    /// Borrows a friend's hero (friend 0 and hero 0 give it back); success dispatches the given event.
    void requestGetAssitRole(std::int64_t friendId, int templateId, const Event<BorrowResult>& onSuccess);
    void requestGiveAssisRole(const std::vector<std::int64_t>& friendIds);
    void requestDrawAssitAward(int kind);
    /// 1: the offered pair of template ids; anything else: the wished-for hero, first element.
    std::vector<int> getRoleInfoByType(int kind) const;
    std::optional<RoleUse> getMyRoleUseInfo(int templateId) const;
    int getAssistOtherCount() const;
    bool checkRoleIsPossess(int templateId) const;
    void gotoFriendAssistForTask();
    bool hasFriendAssistList() const { return listReceived_; }

    const std::vector<FriendAssist>& friendAssistList() const { return friendAssistList_; }
    const RoleUseMap& myRoleUseCountList() const { return myRoleUseCountList_; }

private:
    void onInfo(const s2c::ASSISTANT_INFO& message);
    void onGridOpened(const s2c::OPEN_ASSISTANT_GRID_SUCESS& message);
    void onRoleUpdated(const s2c::UPDATE_ASSISTANT_ROLE_SUCESS& message);
    void onLevelUp(const s2c::LEVEL_UP_AGREE_SUCESS& message);
    void onFriendList(const s2c::FRIEND_ASSISTANT_INFO_LIST& message);
    void onDemand(const s2c::UPDATE_DEMAND_SUCESS& message);
    void onProvide(const s2c::UPDATE_PROVIDE_SUCESS& message);
    void onGain(const s2c::GAIN_ASSISTANT_ROLE_SUCESS& message);
    void onGive(const s2c::PROVIDE_FRIEND_ASSISTANT_SUCESS& message);
    /// The slots, levels and borrowed hero as before any full info; the friend-assist lists stay.
    void resetSlots();
    void applyRoleEdit();
    /// Template ids of the owned heroes of a type's line-up and slots.
    std::pair<std::vector<int>, std::vector<int>> ownTemplateIds(int type);

    std::array<bool, kSlots> gridState{};
    std::array<std::optional<std::vector<HeroGmId>>, lineup::LineUp_MAX + 1> roleInfo{};  // by type 1-14
    TacitLevels qiheInfo{};
    FriendRoleInfo friendRoleInfo;
    std::optional<int> lastSelectPos_;

    std::optional<int> pendingGrid_, pendingQihe_;
    std::optional<std::pair<int, std::vector<HeroGmId>>> pendingRole_;

    bool listReceived_ = false;
    std::vector<FriendAssist> friendAssistList_;
    std::vector<std::int64_t> usePlayersList_, assistPlayerList_;
    RoleUseMap myRoleUseCountList_;
    std::array<int, 2> myProvideRole_{};
    int myRequestRole_ = 0;
    std::function<void()> listCallback_;
    std::optional<int> pendingDemand_;
    std::optional<std::array<HeroGmId, 2>> pendingProvide_;
    struct PendingBorrow {
        std::int64_t friendId = 0;
        int heroId = 0;
        const Event<BorrowResult>* event = nullptr;
        std::string friendName;
        std::optional<std::string> heroName;
    };
    std::optional<PendingBorrow> pendingBorrow_;
};

}  // namespace nf::assist
