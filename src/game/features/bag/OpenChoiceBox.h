#pragma once
// A choice box: the pack's entries four a row, of which the player picks up to the box's choice count, then claims
// them at once (one box held) or goes on to the count chooser to open several with the same choice. Entries are
// named by their place in the pack's list, from 1; each shows how far the player is from needing it (a gem's lowest
// set level, the essentials still wanted, a soul's count against its hero's next step).
#include <optional>
#include <string>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::data {
struct ItemRow;
}

namespace nf::bag {

/// Taps on entries: a chosen one is let go; a new one joins, pushing out the oldest once max are chosen.
void toggleChoice(std::vector<int>& chosen, int index, int max);

/// The row height the box's first entry asks for: souls need the most room, gems and essentials some.
float choiceRowHeight(const data::ItemRow* firstEntry);

/// What an entry's status panel says: how many the player has and what it would need; warn when short.
struct ChoiceStatus {
    enum class Panel { None, Gem, Stone, Soul };
    enum class Soul { None, Growing, Full, NotOwned };
    Panel panel = Panel::None;
    Soul soul = Soul::None;
    /// Gems: the lowest level set (0: set nowhere). Essentials and souls: held, and needed.
    int level = 0;
    double have = 0;
    int need = 0;
    int star = 0;
    bool warn = false;
};
ChoiceStatus choiceStatusOf(const data::ItemRow& row);

class OpenChoiceBox final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.bag.OpenChoiceBox";
    static constexpr std::string_view kLayout = "bag/BagGiftChoose";
    static constexpr std::string_view kCellLayout = "bag/BagGiftChooseCell";
    static constexpr int kPerRow = 4;

    OpenChoiceBox();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;

    /// Opens the cached box on a box: nothing chosen yet.
    static void open(int boxId);
    void setData(int boxId);

    int boxId() const { return id_; }
    int choiceNum() const { return choiceNum_; }
    const std::vector<int>& choiceList() const { return choiceList_; }
    int entryCount() const { return static_cast<int>(giftGoodsList_.size()); }
    float rowHeight() const { return rowHeight_; }
    /// The cell shown for an entry (from 1), or null when its row is out of view.
    QKWidget* cellOf(int index) const;
    /// The tap target of an entry's cell.
    QKWidget* entryButton(int index) const;

private:
    void fillCell(QKWidget& cell, int index);
    void drawStatus(QKWidget& cell, const data::ItemRow& row);
    void choose(int index);
    void claim();

    int id_ = 0;
    int choiceNum_ = 0;
    std::vector<std::string> giftGoodsList_;
    std::vector<int> choiceList_;
    float rowHeight_ = 0;
    WidgetPtr cellNode_;
    kit::RowList rows_;
};

}  // namespace nf::bag
