#pragma once
// The guild war's bracket: sixteen seats, the four rounds' match buttons, win marks and dark overlays for the rounds
// fought, the lines of the second and third rounds' winners and the countdown to the next round while the matches
// run. A state change closes it and runs the war's entry again.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/common/kit/TopBarScreen.h"
#include "game/features/guild_wars/FactionFightManager.h"

namespace nf::guild_wars {

/// A seat of the bracket: absent guild id when a round-1 record lacks the attacker's, 0 for an empty seat.
struct BracketSeat {
    std::optional<std::int64_t> guildId = 0;
    std::string bannerId = "1_1_1_1";
    std::string guildName;
    int peakAddition = 0;
};

class FactionFightMessage final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kLayout = "guild_wars/FactionFightMessage";
    static constexpr int kSeats = 16, kMatches = 8;

    FactionFightMessage();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;

    /// Fills the seats from the manager's war infos, reads the clock and draws.
    void initData();
    void refreshUI();
    /// The button of a round (1 to 4) at a position (from 1).
    void onBtnCheck(int round, int position);

    const BracketSeat& seat(int k) const { return seats_[std::size_t(k - 1)]; }
    int currRound() const { return currRound_; }
    int nextTime() const { return nextTime_; }
    /// The seat that holds a guild, 0 when none does.
    int seatOf(std::int64_t guildId) const;
    static std::string_view buttonName(int round, int position);

private:
    void showQiZhi(QKWidget& panel, const BracketSeat& seat);
    void showEmpty(QKWidget& panel);
    void showResultLine();
    void updateCDTime();
    void showCountdown();
    void removeTimer();

    WarRounds warInfos_;
    std::array<BracketSeat, kSeats> seats_{};
    int countRound_ = 0;
    int currRound_ = 5;
    int nextTime_ = 0;
    bool over_ = true;
    std::optional<int> timer_;
};

}  // namespace nf::guild_wars
