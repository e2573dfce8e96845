#pragma once
// Travel's map: the nearby players at their spots with the countdown to new ones, the random event at its place
// with its own countdown, and the ways to the missions, the enemies, the massacre record, the battle log and the
// book pavilion. It redraws on every home reply and counts the times down each second. Its treasure modes show the
// map's treasure spots: a tapped spot opens its dig panel (the treasures there, the latest digs, the dig) or its
// bury panel (the treasure bag, a burial of each).
#include <optional>
#include <string>
#include <string_view>

#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/travel/AdventureTreasureManager.h"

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
    /// Leaves the treasure modes (0), or enters digging (1) or burying (2): the map's own controls give way to the
    /// treasure spots.
    void hideOtherUIOnTreasure(int mode);
    /// The dig panel's data have all come: show it for the spot.
    void waitForDataOnDigUI(const s2c::ALL_TREASURE_INFO& data);
    /// The bury panel's data have all come.
    void waitForDataOnBuryUI();
    /// A dig's find: the dig plays, the find is told and the panel asked again.
    void digAnimation(const s2c::DIG_TREASURE& find);
    void burySuccess();
    int treasureMode() const { return treasureMode_; }

    /// A countdown as "mm:ss", or "hh:mm:ss" from an hour.
    static std::string clock(long long seconds);

private:
    void refresh();
    void tick();
    void refreshMarks();
    void chooseSpot(int spot);
    void fillBagRow(QKWidget& row, int index);

    bool asked_ = false;
    int treasureMode_ = 0;
    std::optional<TreasurePoint> point_;
    kit::RowList bag_;
};

}  // namespace nf::travel
