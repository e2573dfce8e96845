#pragma once
// A zone's clearing ranking: the first guild to clear it, the three fastest guilds and the own guild's place.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/features/back_mountain/HoushanScreens.h"

namespace s2c {
struct GUILD_ZONE_PASS_INFO;
}

namespace nf::back_mountain {

class HoushanChapterRank final : public BaseLayer, public ZoneScreen {
public:
    static constexpr std::string_view kLayout = "back_mountain/HoushanChapterRank";

    HoushanChapterRank();
    void registerEvents() override;
    void loadData(int zone) override;

private:
    void show(const s2c::GUILD_ZONE_PASS_INFO& reply);
    int zone_ = 0;
};

}  // namespace nf::back_mountain
