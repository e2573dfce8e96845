#pragma once
// One match of the in-server guild war, one battle line at a time: both guilds with their banners and the bonus of
// the line's elite fight, both guilds' members of the line with a mark on each who has lost, and the line's fights
// in order with their winners and replays. The fights of a round are revealed on the clock, a slot of
// "Gangwar.Personal.Time" each (line 1's first): the running one is animated and counts down, the shown list follows
// it, and when the last fight of the line is done the list goes back to its start. The city battle's variant shows
// every fight of a line ended, heads across servers and each guild's summit bonus.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/guild_wars/BattleLineStore.h"
#include "game/features/guild_wars/LineSide.h"

namespace nf::guild_wars {

/// The players of a line who have lost one of its ordinary fights (the elite fight is marked on its own).
struct LineLosers {
    std::vector<std::int64_t> attackers, defenders;
};
/// The losers of the first `finished` fights of a line (all of them when `finished` is larger): the defender when
/// the attacker won, the attacker otherwise; a fight without a winner counts for nobody.
LineLosers losersOf(const std::vector<LineFight>& fights, int finished);
/// The side that won the elite fight (fight 1), none before it is known or when it has no winner.
enum class Side { Attacker, Defender };
std::optional<Side> eliteWinnerOf(const std::vector<LineFight>& fights, bool known);

class FactionRecordNew : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "guild_wars/FactionRecord";
    static constexpr int kStripSlots = 11;

    explicit FactionRecordNew(War war = War::InServer);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;

    /// Opens on the round's first line that has not ended (line 1 outside the match state) and draws it.
    void setFightRound(int round);
    /// Draws the line on show from the manager's records and the clock.
    void refreshTeamInfoByIndex();
    void switchLine(int step);

    int line() const { return line_; }
    bool ended() const { return ended_; }
    /// The rows of the list: the fights begun and the bonus row, 0 before the line's first fight.
    int rowCount() const { return rows_; }
    int secondsLeft() const { return secondsLeft_; }
    bool counting() const { return countdown_.has_value(); }
    kit::RowList& list() { return list_; }

private:
    const BattleLineStore& store() const;
    LineProgress progressOf(int line) const;
    void showHead(QKWidget* image, const MatchMember& member) const;
    void fillRow(QKWidget& item, int index);
    void fillFight(QKWidget& row, const LineFight* fight, bool elite, bool running);
    void fillHalf(QKWidget& half, const MatchMember* member, bool won, bool running);
    void drawGuilds(const std::vector<LineFight>& fights);
    void drawStrips(const std::vector<LineFight>& fights);
    void drawStrip(int side, const std::vector<MatchMember>& members, const std::vector<std::int64_t>& losers);
    void startCountdown();
    void tickCountdown();
    void writeCountdown();
    void stopTimer(std::optional<int>& timer);
    void startMarquee();
    void stopMarquee();
    void resetNames();
    void tableScroll();

    War war_;
    int line_ = 1;
    bool ended_ = true;
    int count_ = 0;
    int rows_ = 0;
    int secondsLeft_ = 0;
    kit::RowList list_;
    WidgetPtr elite_, ordinary_, bonus_;                     // the three row models
    std::vector<std::pair<QKWidget*, engine::Vec2>> names_;  // the strips' name labels and their start positions
    std::optional<int> countdown_, marquee_, pause_;
};

/// A match of the city battle.
class CrossFightRecordNew final : public FactionRecordNew {
public:
    CrossFightRecordNew() : FactionRecordNew(War::Cross) {}
};

}  // namespace nf::guild_wars
