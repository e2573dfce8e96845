#pragma once
// The line-ups of every strategy type but the main one and the bloody battle: defence, the mine guards, the
// mercenary and hired teams, the two travel teams, the grid trial and the ladder. Unlike the main line-up a typed
// line-up is changed by sending the whole new line-up; the request is kept as the pending record and applied when
// the server confirms. The same queries answer for every type, types 1 and 2 from their own managers.
// The manager also keeps the player's state in the weekly server championship, whose attack is the main line-up and
// whose defence the defence line-up: whether it runs, whether the player joined, the player's record, boxes, the
// report lists, hosting and the clock of the event day.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/features/lineup/LineupTypes.h"
#include "game/features/tournaments/TournamentFeeds.h"

namespace s2c {
struct UPDATE_FORMATION_SUCESS;
struct FORMATION_RESPONSE;
struct ALL_FORMATION_DATA;
struct GAIN_CHAMPIONS_INFO;
struct UPDATE_HOSTING_SUCESS;
struct REPONSE_BET_RADIO_INFO;
struct ENCOURAGING_SUCESS;
struct GRAND;
struct UPADTE_CHAMPIONS_STATUS;
struct OPEN_BOX_SUCESS;
struct CHAMPIONS_RANK;
struct NOT_JOIN;
}  // namespace s2c

namespace nf::model {
class CardRole;
}
namespace nf::data {
struct ItemRow;
struct DateRecord;
struct ChampionsBoxRow;
struct RewardDisplay;
}  // namespace nf::data

namespace nf::fight {
struct FightChampionsInfo;
}

namespace nf::lineup {

/// The player's championship record.
struct ChampionsInfo {
    int score = 0;
    int atkWinStreak = 0, atkMaxWinStreak = 0, atkWinCount = 0, atkLostCount = 0;
    int defWinStreak = 0, defMaxWinSteak = 0, defWinCount = 0, defLostCount = 0;
    LineupRecord atkFormation, defFormation;
    bool operator==(const ChampionsInfo&) const = default;
};

struct ChampionsRankRow {
    int rank = 0;
    std::string name;
    int score = 0;
    long long power = 0;
};

/// Where the championship's day stands: 1 closed, 2 waiting, 3 fighting, with the seconds the phase has left.
struct ChampionshipClock {
    int state = 1;
    int secondsLeft = 0;
    bool operator==(const ChampionshipClock&) const = default;
};

class ZhengbaManager final : public Manager {
public:
    static constexpr Event<> UPDATEFORMATIONSUCESS{"ZhengbaManager.updateFormationSucess"};
    static constexpr int sortByQuality = 1;
    static constexpr int sortByPower = 2;
    /// The grid trial's fixed capacity.
    static constexpr int kTrialCapacity = 7;

    static constexpr Event<> UPADTECHAMPIONSSTATUS{"ZhengbaManager.upadteChampionsStatus"};
    static constexpr Event<> GAINCHAMPIONSINFO{"ZhengbaManager.gainChampionsInfo"};
    static constexpr Event<> CHAMPIONSRANK{"ZhengbaManager.championsRank"};
    static constexpr Event<tournaments::GrandEntry> GETGRAND{"ZhengbaManager.getGrand"};
    static constexpr Event<> ENCOURAGINGSUCESS{"ZhengbaManager.encouragingSucess"};
    static constexpr Event<> OPENBOXSUCESS{"ZhengbaManager.openBoxSucess"};
    static constexpr Event<> OPENBOXKUAFUSUCESS{"ZhengbaManager.openBoxKuaFuSucess"};
    static constexpr Event<> OPENBOXKINGSUCESS{"ZhengbaManager.OPENBOXKINGSUCESS"};
    static constexpr Event<s2c::REPONSE_BET_RADIO_INFO> BETRATE{"ZhengbaManager.betrate"};
    /// Status 1: the championship does not run; 5: the weekly race's period.
    static constexpr int kClosedStatus = 1, kRaceStatus = 5;
    /// Seconds between two challenges.
    static constexpr int kChallengeWait = 45;
    /// The level from which the town offers the championship.
    static constexpr int kOpenLevel = 35;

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
    /// The type's single hired hero when he stands at the position; none for any other id or an empty position.
    std::optional<HeroGmId> getMercenaryByIndex(int type, int position);
    HeroGmId getMercenaryGmIdByIndex(int type, int position);
    int getMercenaryIndexByGmId(int type, HeroGmId id);
    /// The first mercenary offered for hire and its position, (0, 0) when none; every other id that is no own hero
    /// (the type's single hired hero too) is cleared on the way.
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
    /// Whether a line-up of the type was ever stored since the last restart (nine zeros count), unlike one only read.
    bool isStored(int type) const { return storedTypes_.contains(type); }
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
    /// The heroes an editor of the type lists: the team offered for hire for the own mercenary team, else all.
    QKArray<int> getRoleList(int type);
    /// The position of a hero in the type's line-up as the assists read it; 0 when absent.
    int getRoleIndexByGmidAndFightType(HeroGmId gmId, int type);

    // --- what the main line-up's heroes have set (the choice box tells how much an offer is needed) ---------
    /// The lowest level of the gems of that gem's kind set in the main line-up's equipment and sky books (a book's
    /// first hole not counted); 0 when none is set or the row is no gem.
    int getGemMinLevel(const data::ItemRow* gem);
    /// The essential holes of the main line-up's sky books that want an essential of that one's kind and quality,
    /// less those already holding one; 0 without a row.
    int getStoneNeedNum(const data::ItemRow* essential);
    /// The essentials the hero's sky book wants in the holes still empty, hole order; empty without a flag, a
    /// hero or a book.
    QKArray<const data::ItemRow*> getStoneByType(bool wanted, const model::CardRole* hero) const;

    /// The editor of a type: the main line-up's for type 1 (open-info on), else the editor of that one type.
    void openArmyLayer(int type, bool openInfo);

    /// The pending record: the type and line-up last sent.
    const std::optional<std::pair<int, LineupRecord>>& pending() const { return tempFormations; }

    // --- the server championship ---------------------------------------------------------------------------------
    /// The championship screen, which asks whether the player has joined; the weekly race in its period.
    void openZhengbaMainLayer();
    int getActivityStatus() const { return activityStatus; }
    bool isJoinActivity() const { return isJoin; }
    void checkJoin();
    void joinChampions();
    void gainRankInfo();
    /// A new opponent: refused within 45 s of the last challenge; clears the inspiration.
    void match();
    /// The challenge: refused within 45 s of the last one.
    void beginFight();
    /// Inspires the player once against the opponent matched; a second try toasts until the next match.
    void Encouraging();
    int getInspireNum() const { return inspireNum; }
    void BetRateInfo(std::int64_t a, std::int64_t b, std::int64_t c);
    /// Switches automatic play; without a flag to the opposite of the held one.
    void updateHosting(std::optional<bool> flag = std::nullopt);
    /// The record a championship fight's result carries; nothing while no record is held.
    void updateChampionsInfo(const ChampionsInfo& info);
    /// The same from a championship fight's result, which brings the record's new score and attack streak alone:
    /// the held record's other counts and line-ups stay.
    void updateChampionsInfo(const fight::FightChampionsInfo& result);
    /// The player's own reports for kind 1, the server-wide ones for any other, oldest first.
    const QKArray<tournaments::GrandEntry>& getReport(int kind) const {
        return kind == 1 ? personGrandList : publicGrandList;
    }

    ChampionshipClock getNowState() const;
    ChampionshipClock getNowState(double t) const;
    bool isOpen() const;
    bool isOpen(double t) const;
    /// The opening time of day: hour, minute and second.
    std::tuple<int, int, int> getTime() const;
    /// The open weekdays (1 Monday to 7 Sunday) and how many there are; none listed means every day.
    std::pair<std::vector<int>, int> getDate() const;
    /// Whether the day of a date record (weekday 1 Sunday to 7 Saturday) is open.
    bool isDateOpen(const data::DateRecord& date) const;
    void openGuizheLayer();
    void openZhangBaoLayer();
    /// The championship's own reset: as a fresh login but the line-ups stay.
    void stateRestart();

    const std::optional<ChampionsInfo>& championsRecord() const { return championsInfo; }
    const std::optional<std::vector<ChampionsRankRow>>& rankList() const { return championsRankInfo; }
    std::optional<int> ownRank() const { return myRank; }
    int getMatchCount() const { return matchCount; }
    int scoreAdd() const { return score_add; }
    bool isHosting() const { return hosting; }
    /// Boxes of a kind opened.
    int openedBoxes(int kind) const;
    /// A championship box (kinds 1-3): the best attack streak, the matches fought or a record held earns it.
    void openBox(int kind);
    /// The way every tournament's box opens: the box after `opened` ones of the kind; with every box taken a toast,
    /// while `met` refuses the row's value the box's contents with the condition text formatted with it, else the
    /// pending kind is set and the box asked for.
    void openTournamentBox(int kind, int opened, const std::function<bool(int value)>& met,
                           std::string_view conditionKey);
    /// The condition popup of a box row.
    void openBoxInfo(const data::ChampionsBoxRow& row, const std::string& text);
    /// What a reward configuration holds, for display.
    static QKArray<data::RewardDisplay> calculateReward(int dropId);
    int& pendingBoxKind() { return tempBoxIndex; }

private:
    void onConfirmed(const s2c::UPDATE_FORMATION_SUCESS&) { confirm(); }
    void onResponse(const s2c::FORMATION_RESPONSE&) { confirm(); }
    void onAllFormations(const s2c::ALL_FORMATION_DATA& message);
    void gainChampionsInfo(const s2c::GAIN_CHAMPIONS_INFO& message);
    void updateHostingSucess(const s2c::UPDATE_HOSTING_SUCESS&);
    void betrate(const s2c::REPONSE_BET_RADIO_INFO& message);
    void encouragingSucess(const s2c::ENCOURAGING_SUCESS&);
    void getGrand(const s2c::GRAND& message);
    void upadteChampionsStatus(const s2c::UPADTE_CHAMPIONS_STATUS& message);
    void openBoxSucess(const s2c::OPEN_BOX_SUCESS&);
    void championsRank(const s2c::CHAMPIONS_RANK& message);
    void notJoin(const s2c::NOT_JOIN&);
    void registerChampionship();
    /// False, with the toast of the seconds left, within 45 s of the last challenge.
    bool challengeReady() const;
    /// The moment the championship opens on the day of t, or none on a closed day.
    std::optional<double> openingOn(double t) const;
    void confirm();
    /// The template ids of the heroes on a type's line-up (for a travel team then the partner team's), in order.
    QKArray<int> collectedIds(int type);
    /// The sort type given, else the hero list's, else by quality.
    int currentSort(std::optional<int> sortType) const;
    /// A confirmed line-up: heroes that left reassess their fates for the type, the rest against the new list.
    void applyConfirmed(int type, const LineupRecord& next);

    std::map<int, LineupRecord> StrategyMulitData;
    std::set<int> storedTypes_;
    std::optional<std::pair<int, LineupRecord>> tempFormations;
    /// The bloody battle's line-up while that mode does not run: always empty.
    LineupRecord bloodyList_;

    int activityStatus = kClosedStatus;
    bool isJoin = false;
    std::optional<ChampionsInfo> championsInfo;
    std::optional<std::vector<ChampionsRankRow>> championsRankInfo;
    std::optional<int> myRank;
    int matchCount = 0;
    int score_add = 0;
    std::map<int, int> boxes;
    int tempBoxIndex = 0;
    QKArray<tournaments::GrandEntry> personGrandList, publicGrandList;
    int inspireNum = 0;
    double matchTime = 0;
    bool hosting = false;
    /// The value the last hosting request asked for, until the server confirms it.
    std::optional<bool> requestedHosting_;
};

/// The travel team that plays beside a travel team; 0 for other types.
int partnerOf(int type);

}  // namespace nf::lineup
