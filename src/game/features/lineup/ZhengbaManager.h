#pragma once
// The line-ups of every strategy type but the main one and the bloody battle: defence, the mine guards, the
// mercenary and hired teams, the two travel teams, the grid trial and the ladder. Unlike the main line-up a typed
// line-up is changed by sending the whole new line-up; the request is kept as the pending record and applied when
// the server confirms. The same queries answer for every type, types 1 and 2 from their own managers. The
// championship's own state joins this manager when the tournaments are built.
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/features/lineup/LineupTypes.h"

namespace s2c {
struct UPDATE_FORMATION_SUCESS;
struct FORMATION_RESPONSE;
struct ALL_FORMATION_DATA;
}  // namespace s2c

namespace nf::model {
class CardRole;
}
namespace nf::data {
struct ItemRow;
}

namespace nf::lineup {

class ZhengbaManager final : public Manager {
public:
    static constexpr Event<> UPDATEFORMATIONSUCESS{"ZhengbaManager.updateFormationSucess"};
    static constexpr int sortByQuality = 1;
    static constexpr int sortByPower = 2;
    /// The grid trial's fixed capacity.
    static constexpr int kTrialCapacity = 7;

    ZhengbaManager();
    void restart() override;

    static int getStrategyTypeByIndex(int index);
    /// Whether the strategy index is one the server names line-ups by.
    static bool isKnownIndex(int index);
    /// Whether an id is a hired mercenary, or the single hero hired for the type.
    static bool isHired(HeroGmId id, int type);

    // --- queries, for every type --------------------------------------------------------------------------------
    /// The type's line-up itself: what a caller writes into it changes the kept line-up.
    LineupRecord& getFightList(int type);
    /// The type's capacity; without a type the main line-up's.
    int getMaxNum(std::optional<int> type = std::nullopt) const;
    /// Fighters: own heroes and hired ones; other ids do not count.
    int getFightRoleNum(int type);
    bool canAddFightRole(int type) { return getFightRoleNum(type) < getMaxNum(type); }
    int getIndexByRole(int type, HeroGmId gmId) { return getFightList(type).indexOf(gmId); }
    long long getPower(int type) const;
    /// The own hero at a position; null for an empty position, a hired hero or any other id.
    std::shared_ptr<model::CardRole> getRoleByIndex(int type, int position);
    HeroGmId getMercenaryGmIdByIndex(int type, int position);
    int getMercenaryIndexByGmId(int type, HeroGmId id);
    /// The first hired mercenary and its position, (0, 0) when none; ids that are neither own nor hired are
    /// cleared on the way.
    std::pair<HeroGmId, int> getMercenaryInArmy(int type);

    // --- edits (each sends the whole line-up and changes it only on the confirmation) --------------------------
    /// Sends a line-up: by type, or by strategy index when one is given. Empty positions go out as 0.
    void updateFormation(int type, const LineupRecord& list, std::optional<int> index = std::nullopt);
    /// Puts a hero on a position, replacing whoever stands there; refused for a hero the player does not have.
    void OnBattle(int type, HeroGmId gmId, int position, std::optional<int> index = std::nullopt);
    /// Takes a hero off; refused when that would leave the line-up empty.
    void OutBattle(int type, HeroGmId gmId, std::optional<int> index = std::nullopt);
    void ChangePos(int type, int a, int b, std::optional<int> index = std::nullopt);
    /// A line-up a mode's manager received: stored with the heroes' positions, no fates.
    void qunHaoDefFormationSet(int type, const LineupRecord& record);
    /// A hero left the player: every typed line-up loses him.
    void delRoleByGmid(HeroGmId gmId);

    // --- the editors' hero list ---------------------------------------------------------------------------------
    /// The line-up's heroes first (for a travel team with the other team's), then every other hero not excluded;
    /// the collected ids are appended to the exclusion list.
    QKArray<int> getSortStrategy(int type, std::optional<int> sortType = std::nullopt,
                                 QKArray<int>* exclusion = nullptr);
    QKArray<int> getSortStrategyByFilter(std::optional<int> type, std::optional<int> sortType, QKArray<int> first,
                                         QKArray<int>* exclusion);
    /// Sorts template ids in place: placed heroes first, then by the sort type's keys, all descending.
    void reSortStrategy(int type, QKArray<int>& list, int sortType) const;
    /// The template ids of the type's own heroes (and the partner team's), sorted as the list shows them.
    QKArray<int> lineupTemplateIds(int type, std::optional<int> sortType);
    /// The position of a hero in the type's line-up as the assists read it; 0 when absent.
    int getRoleIndexByGmidAndFightType(HeroGmId gmId, int type);

    // --- what the main line-up's heroes have set (the choice box tells how much an offer is needed) ---------
    /// The lowest level of the gems of that gem's kind set in the main line-up's equipment and sky books (a book's
    /// first hole not counted); 0 when none is set or the row is no gem.
    int getGemMinLevel(const data::ItemRow* gem);
    /// The essential holes of the main line-up's sky books that want an essential of that one's kind and quality,
    /// less those already holding one; 0 without a row.
    int getStoneNeedNum(const data::ItemRow* essential);

    /// The editor of a type: the main line-up's for type 1 (open-info on), else the editor of that one type.
    void openArmyLayer(int type, bool openInfo);

    /// The pending record: the type and line-up last sent.
    const std::optional<std::pair<int, LineupRecord>>& pending() const { return tempFormations; }

private:
    void onConfirmed(const s2c::UPDATE_FORMATION_SUCESS&) { confirm(); }
    void onResponse(const s2c::FORMATION_RESPONSE&) { confirm(); }
    void onAllFormations(const s2c::ALL_FORMATION_DATA& message);
    void confirm();
    /// The template ids of the heroes on a type's line-up (for a travel team then the partner team's), in order.
    QKArray<int> collectedIds(int type);
    /// The sort type given, else the hero list's, else by quality.
    int currentSort(std::optional<int> sortType) const;
    /// A confirmed line-up: heroes that left reassess their fates for the type, the rest against the new list.
    void applyConfirmed(int type, const LineupRecord& next);

    std::map<int, LineupRecord> StrategyMulitData;
    std::optional<std::pair<int, LineupRecord>> tempFormations;
    /// What the bloody battle's line-up reads until that mode keeps its own.
    LineupRecord bloodyList_;
};

}  // namespace nf::lineup
