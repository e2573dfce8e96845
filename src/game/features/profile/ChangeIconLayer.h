#pragma once
// The heroes whose head pictures the player has unlocked, five to a row, best quality first: a tap asks the server
// to wear one, and the popup closes when it confirms. The grid is built again at every opening, so icons unlocked
// while the popup sat in the cache are there.
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::profile {

/// One unlocked head icon: the hero's template id and the quality it sorts and shows by.
struct IconEntry {
    int id = 0;
    int quality = 0;
    bool operator==(const IconEntry&) const = default;
};
/// The unlocked icons in grid order: higher quality first, then the lower id. A hero the player owns shows its own
/// quality, a leading role that of the player's main hero, any other its table row's (1 without one).
std::vector<IconEntry> iconEntries();
/// Rows of the grid: the entries in fives, at least two, and four of empty slots when there are none.
int iconRows(int entries);

class ChangeIconLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.main.ChangeIconLayer";
    static constexpr std::string_view kLayout = "profile/ChangeHead";
    static constexpr int kColumns = 5;

    ChangeIconLayer();
    /// Opens the popup through the queued and cached opening.
    static void open();

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    const std::vector<IconEntry>& entries() const { return entries_; }
    /// Asks to wear the icon of a slot (0: an empty slot, which only says so).
    void tableCellClick(int heroId);

private:
    void fillSlot(QKWidget& slot, int index);

    std::vector<IconEntry> entries_;
    kit::RowList grid_;
};

}  // namespace nf::profile
