#pragma once
// The weekly race's screens: the home screen (a round at a time with its phase and count-down, its matches with
// bets and replays, the player's own matches, the decided games and the last champion) and its bet popup.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/kit/Countdown.h"
#include "game/common/kit/RowList.h"
#include "game/common/kit/Tabs.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/tournaments/KingWarScreens.h"
#include "game/features/tournaments/WeekRaceManager.h"

namespace nf::tournaments {

class WeekRaceHomeLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = WeekRaceManager::kHomePath;
    static constexpr std::string_view kLayout = "tournaments/weekrace/WeekRaceHome";

    WeekRaceHomeLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    /// The round shown, 1-3: the current one when the screen opens.
    int shownRound() const { return shownRound_; }
    void showRound(int round);
    /// What the lists hold now.
    const std::vector<RaceInfo>& matches() const { return matches_; }
    const std::vector<RaceInfo>& records() const { return records_; }
    /// The rows of the two lists in view, null for one out of view.
    QKWidget* matchRow(int index) const { return matchList_.itemAt(index); }
    QKWidget* recordRow(int index) const { return recordList_.itemAt(index); }
    /// Draws everything again from the manager.
    void refreshWindow();

private:
    void drawState();
    void drawMatch(QKWidget& row, int index);
    void drawRecord(QKWidget& row, int index);
    void drawMine();
    void drawChampion(const s2c::LAST_CHAMPION& record);
    void openBet(const RaceInfo& match, std::int64_t playerId);

    int shownRound_ = 1;
    bool registered_ = false;
    std::vector<RaceInfo> matches_, records_;
    kit::Tabs tabs_;
    kit::RowList matchList_, recordList_;
    kit::Countdown countDown_;
};

/// A bet on one player of a race match, coin or sycee at the constants' prices.
class WeekRaceBetsLayer final : public KingWarBetsLayer {
public:
    static constexpr std::string_view kPath = "logic.weekrace.WeekRaceBetsLayer";

    WeekRaceBetsLayer();
    void setData(int round, int index, std::int64_t playerId);
    void onShow() override;

protected:
    void placeBet(int offer) override;

private:
    int round_ = 0, index_ = 0;
    std::int64_t playerId_ = 0;
};

}  // namespace nf::tournaments
