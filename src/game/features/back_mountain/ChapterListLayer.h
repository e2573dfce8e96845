#pragma once
// The back mountain's zone list: one row per zone with its title, picture and progress, and the action its state
// allows (enter, open, enter a cleared zone or reset it); opening and resetting are the leader's and deputies'.
#include <string_view>
#include <vector>

#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/back_mountain/HoushanScreens.h"

namespace nf::back_mountain {

/// A zone's row, rebuilt from the zone cache.
struct ZoneEntry {
    int idx = 0;
    int currProgress = 0, totalProgress = 100;
    int state = 4, resetCount = 0;
    int openFr = 0, resetFr = 0;
    std::string titleName, iconPath;
};

class ChapterListLayer final : public kit::TopBarScreen, public ZoneListScreen {
public:
    static constexpr std::string_view kLayout = "back_mountain/HoushanZhanjie";
    static constexpr std::string_view kCellLayout = "back_mountain/HoushanZhanjieCell";
    static constexpr float kRowWidth = 960, kRowHeight = 138;

    ChapterListLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;
    void loadData() override;
    const std::vector<ZoneEntry>& entries() const { return entries_; }

private:
    void fillRow(QKWidget& row, int index);
    void open(const ZoneEntry& entry);
    void reset(const ZoneEntry& entry);
    void onOpened(int zone, std::string_view toastKey);

    WidgetPtr cell_;
    kit::RowList list_;
    std::vector<ZoneEntry> entries_;
};

}  // namespace nf::back_mountain
