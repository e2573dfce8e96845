#pragma once
// The side pane of a timed mini-game's main screen: three tabs over one list, the player's own records (paged: a
// last button asks for more; a new play asks them afresh from the first page), everyone's newest records and the
// event's ranking with the player's own standing. The layout names its parts `tab_mine`, `tab_all`, `tab_rank`,
// `panel_list`, `txt_empty`, `btn_more`, `txt_myrank` and the two hidden row templates `panel_record` and `panel_rank`;
// the screen says how to ask and how to draw. A re-login that emptied a list asks it again; a row never reads past what
// the manager holds.
//
//     pane_ = kit::RecordRankPane(*this, {.request = ..., .records = ..., .fillRecord = ..., ...});
//     pane_.select(kit::RecordRankPane::kMine);
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/common/kit/RowList.h"
#include "game/data/RewardDisplay.h"
#include "messages/common.h"

namespace nf {
class BaseLayer;
}  // namespace nf

namespace nf::kit {

/// The display records of rewards as the server writes them; goods no table knows are left out.
std::vector<data::RewardDisplay> rewardsOf(const std::vector<s2c::DropItem>& drops);
/// "name x number" of each reward, joined.
std::string rewardsLine(const std::vector<s2c::DropItem>& drops);
/// Days, hours, minutes and seconds left (`common_time_5`); past the end it reads zero.
std::string daysLeft(long long seconds);

class RecordRankPane {
public:
    static constexpr int kMine = 0, kAll = 1, kRank = 2;
    /// Records a page asks for.
    static constexpr int kPage = 10;

    /// A record's row: who, when (milliseconds) and what.
    struct RecordLine {
        std::string name;
        std::int64_t time = 0;
        std::string text;
    };
    /// A ranking's row.
    struct RankLine {
        int rank = 0;
        std::string name, server;
        int score = 0;
    };

    struct Hooks {
        /// Asks for records: how many the client holds, how many it wants, the record type (1 own, 2 everyone's).
        std::function<void(int held, int wanted, int type)> request;
        /// Forgets the records of a type before its first page is asked again.
        std::function<void(int type)> clear;
        /// How many records of a type the client holds.
        std::function<int(int type)> records;
        std::function<RecordLine(int type, int index)> recordAt;
        /// Asks for the ranking; its rows and the player's own standing.
        std::function<void()> requestRank;
        std::function<int()> ranks;
        std::function<RankLine(int index)> rankAt;
        std::function<std::string()> ownStanding;
    };

    RecordRankPane() = default;
    RecordRankPane(BaseLayer& owner, Hooks hooks);

    /// Shows a tab; the records of a type are asked for the first time their tab shows, the ranking each time.
    void select(int tab);
    int selected() const;
    /// New records were made (a play or a hunt): the records are asked afresh, at once for the tab shown.
    void stale();
    /// A record reply arrived: redraws when it is the type shown.
    void recordsArrived(int type, int newcount);
    /// A ranking reply arrived.
    void ranksArrived();

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace nf::kit
