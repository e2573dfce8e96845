#pragma once
// The two hub screens: a column of entry tiles on the left and, on the right, the page of the chosen entry, built
// from the module path its row names (HubPanes.h). A tap on another tile replaces the page; the activity hub keeps
// a player below an entry's level, or in another entry's guide, where they are.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/Event.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/HostedPanes.h"
#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/data/GameEnums.h"

namespace nf {
class QKTableView;
}
namespace nf::hubs {

/// What a tile and a page need of an entry row, whichever hub's table it comes from.
struct HubEntry {
    int id = 0;
    std::string name, layer, path;
};

/// The tile (from 0) that the column opens with at its top, for the chosen tile among `count` of `tileHeight` in a
/// column `columnHeight` high: the first while the chosen one shows whole from there, else a start that shows it whole
/// as low as it goes; never a scroll that cuts the top tile, so past the last whole start the chosen one may show in
/// part at the foot.
int openingTopTile(int chosen, int count, float tileHeight, float columnHeight);

class HubLayer : public kit::TopBarScreen {
public:
    static constexpr std::string_view kLayout = "hubs/ActivityLayer";
    static constexpr int kPaneTag = 10;

    /// Chooses the entry (absent or unknown: the first place) and shows its page, then the tiles, the chosen one in
    /// sight.
    void loadData(std::optional<int> entryId);
    /// Replaces the page with the entry at that place; false when that place is already chosen.
    bool AddLayerbyindex(int place);
    /// A tap on the tile at a place (from 1).
    virtual void touchTile(int place) = 0;

    /// The chosen place (from 1) and its entry's page.
    int choice() const { return choice_; }
    BaseLayer* pane() const { return panes_.current(); }
    /// The entry whose page shows, if any.
    std::optional<int> paneEntryId() const { return paneEntry_; }
    int tileCount() const { return tiles_.count(); }

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void dispose() override;

protected:
    HubLayer(data::ModuleType module, const Event<int>& touched, float tileScale);

    virtual int entryCount() const = 0;
    virtual std::optional<HubEntry> entryAt(int place) const = 0;
    /// The place of an entry in the hub's list (see HubList::getIndexById).
    virtual std::optional<int> placeOf(int entryId) const = 0;
    /// Runs after a hub loaded (the activity hub shows its first tile).
    virtual void afterLoad() {}
    /// Runs before a hub loads (the activity hub brings urgent entries forward).
    virtual void prepareList() {}
    virtual bool tileLocked(const HubEntry&) const { return false; }
    /// The level the entry's function opens at, where the hub gates it.
    virtual std::optional<int> entryOpenLevel(const HubEntry&) const { return std::nullopt; }
    virtual bool tileRedPoint(const HubEntry&) const = 0;
    virtual std::string_view redPointKey() const = 0;
    /// The test driver's name of the chosen tile.
    static constexpr const char* kChoiceMarkName = "icon_select";
    /// Runs on the chosen tile at every fill (the martial-world hub names it for the test driver).
    virtual void markChoice(QKWidget&) {}
    /// Selects the tile at place (from 1) and draws the tiles again.
    void reloadTiles();
    void setChoice(int place) { choice_ = place; }
    QKTableView* tileView() const { return tiles_ ? tiles_.view() : nullptr; }
    /// Brings the tile of that index (from 0) to the top of the column.
    void scrollTilesTo(int index) {
        if (tiles_) tiles_.scrollToIndex(index);
    }
    const Event<int>& touched() const { return touched_; }

private:
    void showEntry(int place);
    /// Scrolls the column so that the chosen tile shows whole, where it does not.
    void bringChoiceInSight();
    void fillTile(QKWidget& cell, int index);

    data::ModuleType module_;
    const Event<int>& touched_;
    float tileScale_;
    int choice_ = 1;
    std::optional<int> paneEntry_;
    kit::RowList tiles_;
    kit::HostedPanes panes_;
};

class ActivityLayer final : public HubLayer {
public:
    static constexpr Event<int> ActivityLayer_touch{"ActivityLayer_touch"};
    ActivityLayer();
    void touchTile(int place) override;
    /// False while the guide of another entry runs: a guide keeps the player on its own entry.
    bool canSwitchToEntry(int entryId) const;
    /// The tutorial's scrolling: 1 shows the end of the list, 2 the first tile; inertia stays off until the end.
    void setTableViewTop(int mode);
    void setTableViewTopEnd();
    void setTableViewJumpTop();

private:
    int entryCount() const override;
    std::optional<HubEntry> entryAt(int place) const override;
    std::optional<int> placeOf(int entryId) const override;
    void afterLoad() override { setTableViewJumpTop(); }
    void prepareList() override;
    bool tileLocked(const HubEntry& entry) const override;
    std::optional<int> entryOpenLevel(const HubEntry& entry) const override;
    bool tileRedPoint(const HubEntry& entry) const override;
    std::string_view redPointKey() const override { return "qiuyu"; }
};

class WulinLayer final : public HubLayer {
public:
    static constexpr Event<int> WulinLayer_touch{"WulinLayer_touch"};
    WulinLayer();
    void touchTile(int place) override;

private:
    void markChoice(QKWidget& tile) override;
    int entryCount() const override;
    std::optional<HubEntry> entryAt(int place) const override;
    std::optional<int> placeOf(int entryId) const override;
    bool tileRedPoint(const HubEntry& entry) const override;
    std::string_view redPointKey() const override { return "peakHaveTimes"; }
};

/// The page of an entry that no feature provides yet: its picture, its name, the level it opens at.
class PreparingPane final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "hubs/HubPane";
    PreparingPane(HubEntry entry, std::optional<int> openLevel);
    void initUI(const WidgetPtr& ui) override;
    const HubEntry& entry() const { return entry_; }

private:
    HubEntry entry_;
    std::optional<int> openLevel_;
};

}  // namespace nf::hubs
