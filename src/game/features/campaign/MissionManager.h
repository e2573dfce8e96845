#pragma once
// The campaign: story chapters whose stages are fought in two difficulties. Joins the static stage tables with the
// player's state for each stage that the server pushes, answers what the screens, the fight and the town ask about
// stages, stars, boxes and special drops, and sends the campaign's requests.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/core/QKArray.h"
#include "framework/core/Scope.h"
#include "game/common/Manager.h"
#include "game/data/RewardDisplay.h"
#include "game/data/StageTables.h"

namespace s2c {
struct MISSION_LIST;
struct UPDATE_MISSION;
struct CHAPTER_BOX_OPEN;
struct RESET_CHALLENGE_COUNT_RESULT;
struct QUICK_PASS_RESULT;
struct UNLOCK_FUNCTION;
struct UNLOCK_ALL_FUNCTION;
}  // namespace s2c

namespace nf {
class BaseLayer;
}
namespace nf::data {
struct MoiveScriptRow;
}

namespace nf::campaign {

class TrusteeshipLayer;

using data::StageBoxRow;
using data::StageMapRow;
using data::StageRow;

/// The player's state of one stage today; absent until the first stage list.
struct StageState {
    int challengeCount = 0;
    int starLevel = 0;
    int resetCount = 0;
    int state = 0;  // 0 while the special drop has not been won
};

/// What a stage update carries to listeners.
struct MissionUpdate {
    int missionId = 0;
    bool isFirstTimesPass = false;
    bool isFirstTimesToStarLevel3 = false;
};

/// A stage's one-time special drop: drop type, item id and count, as the data writes them.
struct SpecialDrop {
    std::string type, itemId, count;
};

class MissionManager final : public Manager {
public:
    static constexpr int STATUS_PASS = 1, STATUS_CUR = 2, STATUS_CLOSE = 3, STATUS_NEED_DIFFICULTY0 = 4;
    static constexpr int TYPE_COMMON = 1, TYPE_SMALL_BOSS = 2, TYPE_BIG_BOSS = 3;
    static constexpr int DIFFICULTY0 = 1, DIFFICULTY1 = 2, DIFFICULTY2 = 3, DIFFICULTY3 = 4, DIFFICULTY4 = 5;
    static constexpr int STARLEVEL0 = 0, STARLEVEL1 = 1, STARLEVEL2 = 2, STARLEVEL3 = 3, STARLEVEL4 = 4, STARLEVEL5 = 5;
    static constexpr int TIPLEFT = 1, TIPRIGTH = 2;
    /// Story phases: before and after a stage's fight.
    static constexpr int kTipBegin = 1, kTipEnd = 2;
    /// Line-up types of an attack: the player's own, a hired team.
    static constexpr int kOwnTeam = 0, kHireTeam = 9;

    static constexpr Event<MissionUpdate> EVENT_UPDATE_MISSION{"MissionManager.EVENT_UPDATE_MISSION"};
    static constexpr Event<int> EVENT_UPDATE_BOX{"MissionManager.EVENT_UPDATE_BOX"};
    static constexpr Event<int> RESET_CHALLENGE_COUNT_RESULT{"MissionManager.RESET_CHALLENGE_COUNT_RESULT"};
    static constexpr Event<> QUICK_PASS_RESULT{"MissionManager.QUICK_PASS_RESULT"};

    static constexpr const char* kMapLayer = "logic.mission.MissionLayer";
    static constexpr const char* kDetailLayer = "logic.mission.MissionDetailLayer";
    static constexpr const char* trustOnkeyLayerName = "logic.mission.TrusteeshipLayer";

    MissionManager();
    ~MissionManager() override;

    /// The name of a difficulty shown in titles and hints.
    static std::string difficultyName(int difficulty);

    // Lookups.
    const StageRow* getMissionById(int id) const;
    const StageMapRow* getMapById(int id) const;
    std::vector<const StageMapRow*> getMapList() const;
    const StageMapRow* getFirstMap() const;
    const StageMapRow* getLastMap() const;
    const StageMapRow* getNextMapInfoByID(int id) const;
    QKArray<const StageRow*> getMissionListByMapIdAndDifficulty(int mapid, int difficulty) const;
    std::map<int, QKArray<const StageRow*>> getMissionListByMapId(int mapid) const;
    bool isHaveMission(int mapid, int difficulty) const;
    const StageRow* getFirstMissionByMapIdAndDifficulty(int mapid, int difficulty) const;
    const StageRow* getLastMissionByMapIdAndDifficulty(int mapid, int difficulty) const;
    const StageRow* getFirstMissionByDifficulty(int difficulty) const;
    const StageRow* getLastMissionByDifficulty(int difficulty) const;
    const StageRow* getFirstMission() const { return getFirstMissionByDifficulty(DIFFICULTY0); }
    const StageRow* getLastMission() const { return getLastMissionByDifficulty(DIFFICULTY0); }
    const StageRow* getNextMissionById(int mapid, int difficulty, int id) const;
    const StageRow* getCurrentMission(int difficulty = DIFFICULTY0) const;
    const StageMapRow* getCurrentMap(int difficulty = DIFFICULTY0) const;
    bool isHasPassAllMap(int difficulty = DIFFICULTY0) const { return getCurrentMap(difficulty) == nullptr; }
    const StageRow* getCurrentMissionInMapByDifficulty(int mapid, int difficulty) const;
    /// 1 passed, 2 current, 3 not reachable yet; none for an id without a row.
    std::optional<int> getMissionPassStatus(int id) const;
    /// True unless the stage is not reachable yet; a stage the campaign does not hold counts as open.
    bool getMissionIsOpen(int id) const;
    bool isOpenFirstZongshiMap() const;
    /// A chapter's node places, in table order: the n-th places the chapter's n-th stage in either difficulty.
    std::vector<const data::StagePosRow*> gePosListByMapId(int mapid) const;
    std::optional<data::RewardDisplay> getDropItemByMissionId(int id) const;
    QKArray<data::RewardDisplay> getDropItemListByMissionId(int id) const;
    /// Every normal stage of the first three chapters passed: the town's campaign hint ends.
    bool checkIsPassGuideMission() const;
    /// Only travel missions have a first time; campaign stages never.
    bool checkIsFirstTimeInMission(int id) const;

    /// The player's state of a stage; none before the first stage list.
    const StageState* stageState(int id) const;
    int starLevelOf(int id) const;

    // Stars and boxes.
    int getStarlevelCount(int mapid, int difficulty) const;
    int getMaxStarlevelCount(int mapid, int difficulty) const;
    bool isCanUseBox(int mapid, int difficulty) const;
    bool isHasPassAllMissionForDifficulty(int mapid, int difficulty) const;
    const StageBoxRow* getBoxByMapIdAndDifficulty(int mapid, int difficulty) const;
    std::vector<const StageBoxRow*> getBoxListByMapId(int mapid, int difficulty) const;
    const StageBoxRow* getBoxByBoxIdAndDifficulty(int boxId, int difficulty) const;
    const StageBoxRow* getBoxById(int id) const;
    bool isAlreadyOpenBox(int mapid, int difficulty) const;
    bool isAlreadyOpenByBoxId(int boxId, int difficulty) const;

    // Special drops; a group is the normal difficulty, or all others together.
    std::optional<SpecialDrop> getSpecialDropItemByMissionId(int id) const;
    std::optional<std::string> getSpecialDropStarByMissionId(int id) const;
    const std::vector<const StageRow*>& getSpecialDropList(int difficulty = DIFFICULTY0) const;
    bool getSpecialDropListBool(int difficulty, int id) const;
    const std::vector<const StageRow*>& getSpecialDropMissionList(int difficulty = DIFFICULTY0) const;
    const std::vector<const StageRow*>& getSpecialDropStarMissionList(int difficulty = DIFFICULTY0,
                                                                      int stars = 1) const;
    std::optional<int> getSpecialDropMissionListMaxId(int difficulty = DIFFICULTY0) const;
    /// 3 or 2 for a stage whose drop needs that star level, 1 for another special-drop stage, 0 otherwise.
    int getSpecialDropMissionListBool(int difficulty, int id) const;
    std::optional<int> getSpecialDropStarNextMissionId(int difficulty, int fromId) const;

    // Requests.
    void attackMission(int id, int strategyType = kOwnTeam);
    void singleQuickPassMission(int id);
    /// Sends nothing for a missing count or one of 0 or less.
    void manyQuickPassMission(int id, std::optional<int> count);
    void resetChallengeCount(int id);
    void openBox(int boxId);

    /// Reports a step of a new player's road (no answer is awaited).
    void collectStep(int step);

    void quickPassToGetFGoods(std::optional<int> itemId, std::optional<int> count);
    std::pair<std::optional<int>, std::optional<int>> quickPassGoodIdGet() const {
        return {quickPassGoodId, quickPassGoodNum};
    }
    bool isSystemUnlocked(int functionId) const { return openSystemList.count(functionId) != 0; }

    // Screens.
    void showHomeLayer(int difficulty = DIFFICULTY0);
    void showHomeToIndexLayer(int index, int difficulty = DIFFICULTY1);
    void showHomeToMissionLayer(int id);
    /// The chapter map opened on a stage's chapter and difficulty (the town's special-drop hint).
    void showHomeLayerAt(int id);
    void changeDifficulty(int difficulty);
    void showDetailLayer(int id);
    void showAutoResetLayer(int id);
    /// The sweep result screen of a campaign sweep's answer.
    void showQuickPassReslutListLayer(const s2c::QUICK_PASS_RESULT& m);

    // Story dialogue of the attacked stage (on its first clear) and of any conversation by key.
    QKArray<const data::StageDialRow*> getTipListByMissionId(int key, int type) const;
    bool isHaveTipInMission(int key, int type) const;
    bool isHaveTipInMissionForYouli(int key, int type) const;
    bool isHaveBeginTip() const { return isHaveTipInMission(attackMissionId, kTipBegin); }
    bool isHaveEndTip() const { return isHaveTipInMission(attackMissionId, kTipEnd); }
    void showTip(int type);
    void showBeginTip() { showTip(kTipBegin); }
    void showEndTip() { showTip(kTipEnd); }
    /// Plays a conversation whatever the first clear; endEvent ends it instead of the phase's own event.
    void showTipForMission(int key, int type, std::optional<std::string> endEvent = std::nullopt);
    void showBeginTipForMission(int key) { showTipForMission(key, kTipBegin); }
    void showEndTipForMission(int key) { showTipForMission(key, kTipEnd); }
    /// Plays a conversation and runs done when it ends; at once when it has no lines.
    void playTip(int key, int type, std::function<void()> done);
    bool isHaveBeginMoive() const;
    const data::MoiveScriptRow* getMoiveInfo() const;

    // One-key auto play: the client plays a mode's fights one after another behind an overlay until it stops. The
    // screen given is the one whose step the overlay calls (a TrustStep); autoStep false only shows and blocks.
    /// The VIP benefit and the player level that let auto play start.
    static constexpr int kTrustBenefit = 8416, kTrustLevel = 5;
    void startTrustOnekey(BaseLayer& screen, bool autoStep);
    void stopTrustOnekey();
    bool isInTrustOnekey() const { return trustOneKeyState; }
    /// Nothing while auto play is off; else a new overlay for the screen, on the screen stack in the town and
    /// straight on the scene elsewhere (where it also turns the fight's auto fight on).
    void checkTrustOnekeyLayer(BaseLayer* screen, bool autoStep);
    void openTrustOnekeyLayer(BaseLayer* screen, bool autoStep);
    void closeTrustOnekeyLayer();
    /// The overlay shown now, or null.
    TrusteeshipLayer* trustLayer() const;

    // Life cycle.
    void restart() override;
    void dailyReset() override { resetMissionData(); }
    void resetMissionData();

    int attackMissionId = 0;
    bool isFirstTimesPass = false;
    int useQuickPassTimes = 0;
    int useResetTimes = 0;
    std::set<int> openSystemList;
    std::optional<int> quickPassGoodId, quickPassGoodNum;
    std::optional<std::string> attackDes;
    bool trustOneKeyState = false;

private:
    void onMissionList(const s2c::MISSION_LIST& m);
    void onUpdateMission(const s2c::UPDATE_MISSION& m);
    void onBoxOpened(const s2c::CHAPTER_BOX_OPEN& m);
    void onResetResult(const s2c::RESET_CHALLENGE_COUNT_RESULT& m);
    void onQuickPassResult(const s2c::QUICK_PASS_RESULT& m);
    void onUnlockFunction(const s2c::UNLOCK_FUNCTION& m);
    void onUnlockAllFunction(const s2c::UNLOCK_ALL_FUNCTION& m);

    void rebuildPendingDrops();
    std::vector<const StageRow*> stagesOf(int difficulty) const;
    static int group(int difficulty) { return difficulty == DIFFICULTY0 ? 0 : 1; }

    std::map<int, StageState> stages_;
    /// The overlay held across scenes; the scene or the screen stack owns it.
    std::weak_ptr<TrusteeshipLayer> trustOneKeyLayer_;
    /// The listeners of conversations played for the fight, each ending with its conversation.
    Scope tipScope_;
    std::set<int> openBoxes_;
    // By group: pending, all, needing 2 stars, needing 3 stars.
    std::vector<const StageRow*> pending_[2], all_[2], twoStar_[2], threeStar_[2];
};

}  // namespace nf::campaign
