#pragma once
// The grid trial: zones of floors whose hidden cells are uncovered next to cells already open, holding boxes,
// organs (buffs and debuffs), guards and a boss, fought with a line-up of its own (type 12) whose heroes keep their
// hit-point shares for the run. The server owns the run; the manager keeps the floor as it was last told, decides
// which cells may be touched, sends the trial's requests, opens its screens and announces each change.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/data/DropRecord.h"
#include "game/model/HeroIds.h"

namespace s2c {
struct RUSH_ZONE_INFOS;
struct RUSH_CHECK_POINT_INFO;
struct GRID_ELEMENT;
struct PASS_BOSS;
struct GIVE_UP_RUSH_SUCESS;
struct RUSH_SWEEP_ITEMS;
}  // namespace s2c

namespace nf::data {
struct RushZoneRow;
struct RushCheckpointRow;
struct RushNpcRow;
}  // namespace nf::data

namespace nf {
class BaseLayer;
}

namespace nf::trials {

class CrossArrayMainLayer;
class CrossArrayChooseLayer;

/// A zone as the trial shows it: a copy of its row, known by its zone id.
struct RushZone {
    int id = 0;
    std::string name;
    int open_level = 0;
    std::string power;
    std::string box_reward;
    std::string pass_reward;
};

/// What lies on a known cell: its element kind (none when the element row is missing) and the row it names.
struct GridElement {
    std::optional<int> type;
    int assId = 0;
};

/// The organs of one type taken on this run: the sum of their signed percents.
struct OrganBuff {
    std::optional<double> value;
};

/// A reward text "kind_id_count|..." as drop records; entries with fewer than two fields are skipped.
std::vector<data::DropRecord> rushRewards(const std::string& text);

class ChuangzhenManager final : public Manager {
public:
    /// The function that opens the grid trial.
    static constexpr int kTrialFunction = 2214;
    static constexpr int GridStateClosed = 0, GridStateOpen = 1, GridStateGet = 2;
    static constexpr int ElementNone = 0, ElementBox = 1, ElementGuard = 2, ElementBoss = 3, ElementBuff = 4;
    static constexpr int CanTouch = 1, DisTouch = 2;
    /// The trial's line-up type and its capacity.
    static constexpr int kLineupType = 12, kMaxNum = 7;
    /// The sweep ticket.
    static constexpr int kSweepTicket = 30035;

    static constexpr Event<int, std::optional<int>, bool> ReceiveGridElement{"ChuangzhenManager.ReceiveGridElement"};
    static constexpr Event<int> ReceiveBuffElement{"ChuangzhenManager.ReceiveBuffElement"};
    static constexpr Event<std::vector<data::DropRecord>, int> ReceiveSuccess{"ChuangzhenManager.ReceiveSuccess"};
    static constexpr Event<> ReceiveGiveUpSuccess{"ChuangzhenManager.ReceiveGiveUpSuccess"};
    static constexpr Event<int> ReceiveCloudBrush{"ChuangzhenManager.ReceiveCloudBrush"};

    static constexpr std::string_view kChoosePath = "logic.chaungzhen.CrossArrayChooseLayer";
    static constexpr std::string_view kDetailPath = "logic.chaungzhen.CrossArrayChooseDetailLayer";
    static constexpr std::string_view kMainPath = "logic.chaungzhen.CrossArrayMainLayer";
    static constexpr std::string_view kOrganPath = "logic.chaungzhen.CrossArrayOrganLayer";
    static constexpr std::string_view kSuccessPath = "logic.chaungzhen.CrossArraySuccessLayer";
    static constexpr std::string_view kGuardPath = "logic.chaungzhen.CrossArrayArmyVSLayer";
    static constexpr std::string_view kArmyPath = "logic.chaungzhen.CrossArrayArmyLayer";
    static constexpr std::string_view kQuickPassPath = "logic.chaungzhen.CrossArrayQuickPassLayer";

    ChuangzhenManager();
    void restart() override;

    // --- screens -------------------------------------------------------------------------------------------------
    /// The trial's entry; below its open level, with the flag, a toast names the level.
    void openMainLayer(bool toastWhenLocked);
    void openCrossArrayChooseLayer(bool ask);
    void openCrossArrayMainLayer();
    void openCrossArrayChooseDetailLayer(int zoneId);
    void openCrossArrayOrganLayer(int organId);
    void openCrossArrayArmyVsLayer(int npcId, int cell);
    void openRoleList(int cell);
    void openCrossArraySuccessLayer(const std::vector<data::DropRecord>& rewards, int lastBoss);

    // --- requests ------------------------------------------------------------------------------------------------
    void GainRushZoneInfo();
    /// Asks for the floor being played.
    void GainRushCheckPoint();
    void StartRush(int zoneId);
    void GiveUpRush();
    void RushSweeping(int zoneId);
    /// Opens, takes or fights a cell, under the open rule.
    void OpenPoint(int cell);

    // --- queries -------------------------------------------------------------------------------------------------
    /// The zone of that number, or none.
    const RushZone* getZoneInfo(int zoneId) const;
    /// The floor row of a zone, or none.
    const data::RushCheckpointRow* getMapGridInfo(int zoneId, int floor) const;
    const data::RushNpcRow* getNpcInfoById(int npcId) const;
    /// A hero's hit-point share: 1 when the floor names none for him.
    double getRoleStateById(model::HeroGmId id) const;
    /// The buff record of an organ type: empty when no organ of it was taken.
    OrganBuff getOrganBuffByType(int organType) const;
    /// Where a cell stands on the map's cell panel.
    std::pair<float, float> getPositionByIndex(int cell) const;
    /// Whether an edge neighbour of the cell is uncovered.
    bool canTouchOpen(int cell) const;
    /// The 3 x 3 block around a cell cut at the floor's edges, row by row.
    std::vector<int> getRoundGrid(int cell) const;
    int getMaxNum() const { return kMaxNum; }
    int width() const;
    int high() const;
    /// The state of a cell, closed for one the floor does not hold.
    int stateOf(int cell) const;
    const GridElement* elementOf(int cell) const;
    int touchOf(int cell) const;
    /// The challenges left on the trial's counter.
    int challengesLeft() const;
    /// The map, while one is open in any scene (a fight's scenes stand above it).
    void setMap(std::weak_ptr<CrossArrayMainLayer> map) { map_ = std::move(map); }
    std::shared_ptr<CrossArrayMainLayer> openMap() const { return map_.lock(); }
    /// The zone choice, while one is open in any scene.
    void setChoice(std::weak_ptr<CrossArrayChooseLayer> choice) { choice_ = std::move(choice); }
    /// A closing screen is no longer the one a message acts on.
    void forget(const BaseLayer* screen);

    // --- the state the screens read ------------------------------------------------------------------------------
    int type = 0;
    int maxType = 0;
    int level = 0;
    std::optional<int> startZoneid;
    const data::RushCheckpointRow* mapData = nullptr;
    std::map<int, int> mapState;
    std::map<int, GridElement> mapItemId;
    std::map<int, int> choiceState;
    std::map<model::HeroGmId, double> roleList;
    std::map<int, OrganBuff> buffList;
    std::vector<RushZone> crossArrayRushZoneData;

private:
    void onZoneInfos(const s2c::RUSH_ZONE_INFOS& message);
    void onCheckPoint(const s2c::RUSH_CHECK_POINT_INFO& message);
    void onGridElement(const s2c::GRID_ELEMENT& message);
    void onPassBoss(const s2c::PASS_BOSS& message);
    void onGiveUp(const s2c::GIVE_UP_RUSH_SUCESS& message);
    void onSweepItems(const s2c::RUSH_SWEEP_ITEMS& message);
    void setTouchState();
    void clearRun();
    bool inside(int cell) const;

    std::map<int, std::map<int, const data::RushCheckpointRow*>> allMapGridInfo_;
    std::weak_ptr<CrossArrayMainLayer> map_;
    std::weak_ptr<CrossArrayChooseLayer> choice_;
};

/// The running game's array trial, as its screens reach it.
inline ChuangzhenManager& trial() { return the<ChuangzhenManager>(); }

}  // namespace nf::trials
