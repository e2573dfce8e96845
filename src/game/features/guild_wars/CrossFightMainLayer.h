#pragma once
// The city battle outside the city phase: while guilds qualify, the qualified guilds' cards and the countdown to
// the city sign-up; once it is over, the last battle's three best guilds with the champion's members, the own
// server's best guild and the next opening date. The guild ranking by score is a popup of its own, reached from the
// city map, with the own guild's place and score.
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/guild_wars/CrossGuildBattleManager.h"

namespace nf::guild_wars {

/// Where the qualifying view puts card i (from 1) of n, and how wide its row is.
struct CardRow {
    double x0 = 0;
    double width = 0;
};
CardRow qualifyingCards(int n);

/// The last champion's shown members in the boxes "role1_bg" to "role3_bg" below root: name and head; a box without
/// a member hides.
void drawChampionMembers(QKWidget& root, const std::vector<PreviousCrossInfo::Member>& members);
/// The own server's best guild of the last battle in its panel (name, banner, place); the panel hides without one.
void drawServerBest(QKWidget& panel, const PreviousCrossInfo& previous);

class CrossFightMainLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kLayout = "guild_wars/CrossFightYuXuan";
    static constexpr double kCardStep = 235, kCardY = 30, kRowHeight = 291;

    CrossFightMainLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;

    /// Draws the own banner and the view of the battle's state; any other state opens the state's screen.
    void showCrossFightInfo();

    std::int64_t remaining() const { return remaining_; }
    bool counting() const { return timer_.has_value(); }
    int cardCount() const;

private:
    void showYuXuanInfoLayer();
    void showShowWinInfoLayer();
    void caculateLastTime();
    void stopCountdown();
    void showOwnPlace(int place);

    WidgetPtr card_;
    std::vector<WidgetPtr> cards_;
    std::int64_t remaining_ = 0;
    std::optional<int> timer_;
    /// The winner view has asked for the result and waits for the draw its answer brings.
    bool askedResult_ = false;
};

class CrossFightList final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "guild_wars/CrossFightList";

    CrossFightList();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    /// Lists the manager's ranking of all cities' guilds.
    void freshUI();
    kit::RowList& list() { return rows_; }

private:
    void fillRow(QKWidget& row, int index);

    kit::RowList rows_;
};

}  // namespace nf::guild_wars
