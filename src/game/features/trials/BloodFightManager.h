#pragma once
// The bloody battle: a run of 24 stages, each held by another player's line-up, fought in order by a line-up of its
// own whose hit points carry over from fight to fight, with a box of three rewards after every fourth stage beaten,
// paid inspiration, resets and, at the first stage, a sweep. The server owns the run; the manager keeps what it last
// sent, sends the player's requests, opens the mode's screens and announces each change.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/features/lineup/LineupTypes.h"
#include "game/model/CardRoleManager.h"
#include "messages/trials.h"

namespace nf {
class BaseLayer;
}

namespace nf::data {
struct BloodyInspireRow;
}

namespace nf::mercenaries {
struct HiredRole;
}

namespace nf::trials {

using model::HeroGmId;
using model::HeroPtr;

/// A stage of the run. A stage whose enemy the server has not named shows a placeholder.
struct BloodStage {
    int index = 0;
    std::string name;
    /// The hero template whose head stands for the enemy; kPlaceholderPlayer for a placeholder.
    int playerId = 0;
    int star = 1;
    /// The stage's map node number.
    int totalIndex = 0;
};

/// A node of the map: a stage or a box, by its number.
struct BloodNode {
    int type = 0;
    int index = 0;
};

/// One of a box's three rewards.
struct BloodChoice {
    int index = 0;
    int id = 0;
    int type = 0;
    int itemId = 0;
    long long number = 0;
    int needResType = 0;
    int needResNum = 0;
    bool isGet = false;
};

/// A box of the run: its state, the price of the choices not yet taken and the choices 1-3.
struct BloodBox {
    int index = 0;
    int got = 0;
    int needResType = 0;
    int cost = 0;
    std::map<int, BloodChoice> data;
};

/// A fighter of the bloody line-up: an own hero, or the hero hired for the mode.
using BloodFighter = std::variant<HeroPtr, mercenaries::HiredRole*>;

/// MSG_BATTLE_RESULT: the stages beaten and the new current stage.
struct BloodBattleStep {
    int last = 0;
    int now = 0;
};

/// MSG_UPDATE_BOX: a box opened, or (with the choice and the get type) a choice was taken or bought.
struct BloodBoxUpdate {
    int index = 0;
    std::optional<int> prizeIndex;
    std::optional<int> getType;
};

/// A sweep result entry: one swept stage.
struct SweepEntry {
    int oldLev = 0;
    int currLev = 0;
    int addExp = 0;
    int addCoin = 0;
    std::vector<s2c::DropItem> itemlist;
};

/// The index of a stage's map node: stages 1-4, box 1, stages 5-8, box 2 ...
constexpr int stageNode(int stage) { return stage + (stage - 1) / 4; }
constexpr int boxNode(int box) { return 5 * box; }
/// The map page 1-3 of a stage.
constexpr int stagePage(int stage) { return (stage + 7) / 8; }

/// The versus screen as the manager hands it the enemy.
class BloodEnemyView {
public:
    virtual ~BloodEnemyView() = default;
    virtual void loadData(const s2c::BloodyEnemyDetail& enemy) = 0;
    /// Hides the challenge: a beaten enemy may be viewed but not fought again.
    virtual void hideChallenge() = 0;
};
class BloodFightManager final : public Manager {
public:
    static constexpr int maxMissionCount = 24;
    static constexpr int kMapNum = 3;
    static constexpr int kStagesPerBox = 4;
    static constexpr int kBoxCount = 6;
    static constexpr int kStartCapacity = 7;
    static constexpr int PLAYER_TYPE = 1, BOX_TYPE = 2;
    static constexpr int PLAYER_LOCK = 1, PLAYER_PASS = 2, PLAYER_NOW = 3;
    static constexpr int kPlaceholderPlayer = 10000000;
    /// Box states: locked, partly taken (the rest for sale), all taken, open with one free pick.
    static constexpr int kBoxLocked = 0, kBoxPartly = 1, kBoxTaken = 2, kBoxOpen = 3;
    /// Kinds of a line-up fighter.
    static constexpr int kOwnHero = 0, kHiredHero = 1;
    /// The function that opens the mode, and the least level a hero must have to join it.
    static constexpr int kFunction = 501, kHeroLevel = 10;
    static constexpr int kGetFree = 1, kGetBuy = 2;

    /// Data: the grid position 1-9 that was emptied or filled.
    static constexpr Event<int> UPDATE_STARTEGY_POS{"BloodFightManager.UPDATE_STARTEGY_POS"};
    /// A whole line-up arrived (no flag), or one change was applied (true when a hero came from outside the grid).
    static constexpr Event<std::optional<bool>> UPDATE_GENERRAL_LIST{"BloodFightManager.UPDATE_GENERRAL_LIST"};
    static constexpr Event<> MSG_REQUEST_ROLELIST_RESULT{"BloodFightManager.MSG_REQUEST_ROLELIST_RESULT"};
    static constexpr Event<> LOOK_PLAYE_INFO{"BloodInfolayerEvent"};
    /// Data: the current map page.
    static constexpr Event<int> MSG_UPDATE_PAGE_DATA{"BloodFightManager.MSG_UPDATE_PAGE_DATA"};
    static constexpr Event<BloodBattleStep> MSG_BATTLE_RESULT{"BloodFightManager.MSG_BATTLE_RESULT"};
    static constexpr Event<BloodBoxUpdate> MSG_UPDATE_BOX{"BloodFightManager.MSG_UPDATE_BOX"};
    static constexpr Event<> MSG_INSPIRE_RESULT{"BloodFightManager.MSG_INSPIRE_RESULT"};
    static constexpr Event<s2c::BLOODY_RESET_SUCCESS> MSG_RESET_MANUAL{"BloodFightManager.MSG_RESET_MANUAL"};

    BloodFightManager();
    ~BloodFightManager() override;
    /// The run survives a logout: the server's replies renew it the next time the player enters.
    void restart() override {}

    // --- entry and screens ----------------------------------------------------------------------------------------
    /// The way in: placeholders for every stage, then the run's detail, whose answer opens the map.
    void EnterBlood();
    void showHomeLayer();
    void PlayerEnterBloodFighting() { PlayerIsInBloodFighting = true; }
    /// Leaves the map: both flags clear, and every hero's bonds follow the main line-up again.
    void PlayerExitBloodFighting();
    bool bPlayerIsInBloodFighting() const { return PlayerIsInBloodFighting; }

    // --- stages and map -------------------------------------------------------------------------------------------
    const BloodStage* getPlayer(int stage) const;
    int getPlayerStaus(int stage) const;
    const BloodNode* getInfo(int node) const;
    const BloodBox* getBox(int box) const;
    static int getMapNum() { return kMapNum; }
    /// ceil(current stage / 8), at most 3.
    int getCurMapIndex() const;
    int getMissionIndex() const { return curFightIndex; }
    static int getMissionTotalCount() { return maxMissionCount; }

    // --- enemies and fights ---------------------------------------------------------------------------------------
    void QueryBloodyEnemyInfo(int stage);
    void Attack(int stage);
    /// Whether the line-up may fight; else a toast names why.
    bool CheckAllRuleReachBeforeAttack() const;

    // --- the line-up ----------------------------------------------------------------------------------------------
    lineup::LineupRecord& getList() { return strategylist; }
    const lineup::LineupRecord& getList() const { return strategylist; }
    /// The fighter at a position 1-9, own or hired; none for an empty position.
    std::optional<BloodFighter> getRoleByIndex(int position) const;
    /// The position 1-9 holding the id, else 0.
    int getPosByGmId(HeroGmId id) const { return strategylist.indexOf(id); }
    /// The first own hero of the line-up with that template, else null.
    HeroPtr getRoleByTemplateId(int templateId) const;
    int getFightRoleNum();
    /// The hero hired for the mode when he is that id.
    mercenaries::HiredRole* getMercenaryById(HeroGmId id) const;
    /// The hired hero's run hit points, filled from his record (hp, and attribute 1 as the maximum) when the server
    /// sent none.
    static void fillHiredBlood(mercenaries::HiredRole& hired);
    /// A hero of the list or the hired hero onto a grid position 1-9 (sent as 0-8).
    void OnBattle(HeroGmId id, int position);
    void OutBattle(HeroGmId id);
    /// Grid positions 1-9 (sent as 0-8).
    void ChangePos(int from, int to);
    void requestRoleList();
    /// The hire offers, then the line-up editor for a stage.
    void openRoleList(int stage);
    int maxNum = kStartCapacity;
    int num = 0;

    // --- boxes ----------------------------------------------------------------------------------------------------
    void showBoxLayer(int box);
    void beginGetPrize(int box, bool tween);
    void choose(int box, int choice);
    void buyBox(int box, int choice);

    // --- inspiration, reset, sweep --------------------------------------------------------------------------------
    void inspireUpgrade(int resType);
    void requestResetManual();
    void requestBloodySweep(const std::shared_ptr<BaseLayer>& mapScreen);
    /// The row pricing the next inspiration of a kind (1 coin, 2 sycee); null when the kind has none.
    const data::BloodyInspireRow* nextInspire(int kind) const;
    /// The bonus in percent of the inspirations bought (without the VIP bonus).
    int inspireBonus() const;
    const std::vector<const data::BloodyInspireRow*>& inspireList(int kind) const {
        return kind == 1 ? inspireList1 : inspireList2;
    }
    int coinInspireCount = 0, sysceeInspireCount = 0, dailyMaxInspireCount = 0;
    int remainResetCount = 0;

    /// True from a sweep request until its result screen closes: the map ignores the manager's events meanwhile.
    bool showQuickPassLayer = false;

private:
    void onReceiveBloodDetail(const s2c::BLOODY_ENEMY_DETAIL& message);
    void onReceiveEnemyList(const s2c::BLOODY_ENEMY_SIMPLE_INFO_LIST& message);
    void onReceiveBattleSectionUpdate(const s2c::BLOODY_CURR_SECTION_UPDATE& message);
    void onReceiveBloodyEnemyInfo(const s2c::BLOODY_ENEMY_INFO_LIST& message);
    void onReceiveWarMatixConf(const s2c::BLOODY_WAR_MATIX_CONF& message);
    void onReceiveWarMatixSizeUpdate(const s2c::BLOODY_WAR_MATIX_CAPACITY& message);
    void onReceiveWarMatixConfResult(const s2c::BLOODY_WAR_MATIX_CONF_RESULT& message);
    void onReceiveBoxUpdate(const s2c::GET_BLOODY_BOX_RESULT& message);
    void onReceiveInspireUpdate(const s2c::BLOODY_INSPIRE_RESULT& message);
    void onReceiveResetSuccess(const s2c::BLOODY_RESET_SUCCESS& message);
    void prepareResetManual(const s2c::BLOODY_WILL_RESET_NOTIFY& message);
    void bloodySweepResult(const s2c::BLOODY_SWEEP_RESULT& message);

    void placeholders();
    void applyEnemies(const std::optional<std::vector<s2c::BloodyEnemySummary>>& enemies);
    void sectionUpdate(const std::optional<std::vector<s2c::BloodyEnemySummary>>& enemies,
                       std::optional<int> currSection);
    void rebuildNodes();
    void updateBoxList(const std::vector<s2c::BloodyBox>& boxes);
    /// The own hero of that id, else the hired hero when he is that id.
    std::optional<BloodFighter> fighterById(HeroGmId id) const;
    /// Places a fighter at a position 1-9, or takes him off the grid at position 0.
    void setRoleIndex(int position, const std::optional<BloodFighter>& fighter);
    void changeStrategy(int fromPos, int toPos, HeroGmId roleId);
    void updateLineupFates();

    int curFightIndex = 1;
    std::map<int, BloodStage> playerList;
    std::vector<BloodNode> battleNodeList;
    std::map<int, BloodBox> boxList;
    lineup::LineupRecord strategylist;
    std::vector<const data::BloodyInspireRow*> inspireList1, inspireList2;
    bool PlayerIsInBloodFighting = false;
    std::weak_ptr<BaseLayer> BloodySweepLayer;

public:
    int currentStage() const { return curFightIndex; }
};

/// The running game's blood battle, as its screens reach it.
inline BloodFightManager& bloody() { return the<BloodFightManager>(); }

}  // namespace nf::trials
