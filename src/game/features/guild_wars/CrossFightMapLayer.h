#pragma once
// The city battle's map while the cities are chosen and fought over: the six cities with their scores, the
// guilds signed up for each or fighting for it, the own city marked, the phase of the week with its countdown, and
// the battle's buttons. A city's tap asks for its sign-up list (city sign-up) or its fight (city fights). The city
// sign-up popup shows one city's signed-up guilds and moves the own guild's sign-up there, minding the cool-down
// since the last move.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"

namespace nf::guild_wars {

/// The map's six places: city k stands at place kMapIdIndex[k - 1].
inline constexpr std::array<int, 6> kMapIdIndex{1, 4, 2, 3, 5, 6};
inline constexpr int kCities = 6;
/// The city shown at a place; 1 when no city stands there.
int getCityIdByIndex(int slot);

/// The seven windows of the city phase, from the city sign-up's opening to the second fight window's end: 1 and 5
/// take sign-ups, 3 and 7 are the fights. None before the first or from the end of the last on.
std::optional<int> cityWindowAt(std::int64_t weekSecond);
/// The end of a window (1 to 7), in week seconds.
std::int64_t cityWindowEnd(int window);

class CrossFightMapLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kLayout = "guild_wars/CrossFight";

    CrossFightMapLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;

    /// Draws the view of the battle's state: the sign-ups in state 2, the fights in state 3; in any other state the
    /// battle's entry opens the state's screen.
    void showCrossFightInfo();
    /// The phase label, countdown and sign-up button from the clock; the countdown timer follows the windows.
    void freshCountTime();
    /// The remaining time as the map writes it.
    static std::string getApplyIntervalTimeDes(std::int64_t seconds);

    std::int64_t remaining() const { return remaining_; }
    bool counting() const { return timer_.has_value(); }
    bool running() const { return running_; }

private:
    void showApplyInfoLayer();
    void showFightInfoLayer();
    void writeCountdown();
    void onCityTap(int slot);
    void highlight(int slot, bool on);
    void onApplyClick();

    std::int64_t remaining_ = 0;
    std::optional<int> timer_;
    bool running_ = false;
};

class CrossFightGuildSignUp final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "guild_wars/CrossFightSignUp";

    CrossFightGuildSignUp();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    /// Shows the city and its signed-up guilds, and the cool-down left since the own guild's last move.
    void setCityId(int cityId);
    /// The cool-down as the popup writes it: minutes beyond an hour stay minutes ("00:75:00").
    static std::string coolDownText(std::int64_t seconds);

    int cityId() const { return cityId_; }
    std::int64_t remaining() const { return remaining_; }
    kit::RowList& list() { return rows_; }

private:
    void fillRow(QKWidget& row, int index);
    void onSignUp();
    void stopTimer();

    int cityId_ = 0;
    std::int64_t remaining_ = 0;
    std::optional<int> timer_;
    bool played_ = false;
    kit::RowList rows_;
};

}  // namespace nf::guild_wars
