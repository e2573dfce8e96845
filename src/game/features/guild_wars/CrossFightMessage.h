#pragma once
// One city during the city fights: the holder and its current attacker with their defence counts, the guilds
// waiting in the queue, the city's guilds by score with their defences and attacks, and the time left in the fight
// window. The leader or a deputy moves the guild's attack here once; anyone opens the city's war reports.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"

namespace nf::guild_wars {

struct CityRank;

class CrossFightMessage final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kLayout = "guild_wars/CrossFightMessage";
    static constexpr int kQueueHint = 6;

    CrossFightMessage();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;

    /// Draws the city from the manager's city battle info.
    void setCityId(int cityId);
    /// The countdown's text: "H:MM:SS" in the fight-end text.
    static std::string getApplyIntervalTimeDes(std::int64_t seconds);

    int cityId() const { return cityId_; }
    std::int64_t remaining() const { return remaining_; }
    bool counting() const { return timer_.has_value(); }
    kit::RowList& queue() { return queue_; }
    kit::RowList& ranking() { return ranking_; }

private:
    void drawDuel(int side, const CityRank* guild);
    void fillQueue(QKWidget& cell, int index);
    void fillRank(QKWidget& cell, int index);
    void windowOver();
    void onApplyBtnClick();

    int cityId_ = 0;
    std::int64_t remaining_ = 0;
    std::optional<int> timer_;
    kit::RowList queue_, ranking_;
};

}  // namespace nf::guild_wars
