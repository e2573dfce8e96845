#pragma once
// Travel's map: the nearby players at their spots with the countdown to new ones, the random event at its place
// with its own countdown, and the ways to the missions, the enemies, the massacre record, the battle log and the
// book pavilion. It redraws on every home reply and counts the times down each second.
#include <string>
#include <string_view>

#include "game/common/kit/TopBarScreen.h"

namespace nf::travel {

class AdventureHomeLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kLayout = "travel/AdventureHomeLayer";
    static constexpr double kTickMs = 1000;

    AdventureHomeLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    /// The home data have come: draw them.
    void setDataReady();
    /// The treasure modes leave the map's own controls shown (0) or hidden.
    void hideOtherUIOnTreasure(int mode);

    /// A countdown as "mm:ss", or "hh:mm:ss" from an hour.
    static std::string clock(long long seconds);

private:
    void refresh();
    void tick();

    bool asked_ = false;
};

}  // namespace nf::travel
