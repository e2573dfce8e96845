#pragma once
// The bag: everything the player owns but heroes and worn pieces, in eight classes. Each class has a tab, a list of
// its entries (BagTableView) and a detail pane for the selected entry, built on first use and kept; the list tells
// the screen every selection, and the screen shows the entry in the pane of the entry's own class.
#include <array>
#include <map>
#include <memory>

#include "framework/core/Event.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/data/GameEnums.h"
#include "game/model/BagEntry.h"
#include "game/model/BagManager.h"

namespace nf {
class QKButton;
}
namespace nf::bag {

class BagPane;
class BagTableView;

class BagLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.bag.BagLayer";
    static constexpr std::string_view kLayout = "bag/BagLayer";
    /// A selection from the list: the entry, or an empty one when the class has none.
    static constexpr Event<model::BagEntry> SELECT_CELL{"BagTableView.SELECT_CELL"};
    static constexpr int kTabs = 8;

    BagLayer();
    ~BagLayer() override;
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void dispose() override;

    /// The opening's item type and kind filter nothing: the screen opens on the tab it shows.
    void loadData(std::optional<int> /*type*/ = std::nullopt, std::optional<int> /*kind*/ = std::nullopt) {}
    /// Switches to the class's tab as a tap on it does.
    void setSelectedButtonIndex(data::EnumBagItemType type);
    /// Shows the entry in the pane of its class and moves the list's selection to it.
    void select(const model::BagEntry& entry);
    void refreshRedPointState();
    void numberChanged();
    void refreshUI();
    void setEmpty(bool empty);
    void handleClose();

    data::EnumBagItemType selectedIndex() const { return selectedIndex_; }
    BagTableView& list() const { return *list_; }
    BagPane* currentPane() const { return currentLayer_; }
    /// The pane kept for a class, or null before it was shown.
    BagPane* pane(data::EnumBagItemType type) const;
    QKButton* tab(data::EnumBagItemType type) const;

private:
    void tabButtonClick(data::EnumBagItemType type);
    void updateDetails(data::EnumBagItemType type);
    void showDetailsLayer(data::EnumBagItemType type);
    void showCurrentLayer(BagPane* pane);
    void hideCurrentLayer();
    void lookTabs();

    std::array<QKButton*, kTabs> tabs_{};
    data::EnumBagItemType selectedIndex_ = data::EnumBagItemType::DaoJu;
    std::map<int, std::shared_ptr<BagPane>> detailsLayer_;
    BagPane* currentLayer_ = nullptr;
    std::shared_ptr<BagTableView> list_;
    bool firstShow_ = true;
};

}  // namespace nf::bag
