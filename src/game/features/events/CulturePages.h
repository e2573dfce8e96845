#pragma once
// The pages of the my-cultivation panel. Each shows where one growth system of the main line-up stands and what its
// next step costs, read from the current state when the page is built: the tacit levels of the six assist slots,
// the formation card, the pet, and the sky books the line-up's heroes carry. They only show: a cost slot gives the
// held and the needed count of one item and opens its tip when tapped.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/data/DropRecord.h"

namespace nf {
class QKButton;
}

namespace nf::events {

/// The pictures of a star row for a level: none for 0, up to five plain stars for 1-5, and for 6-10 all five with
/// the first level - 5 in the second picture. Absent: the star hidden.
std::array<std::optional<std::string>, 5> cultureStars(int level);
/// The five level marks of a tacit level (0-12): hidden above the level, plain for 1-5, purple over plain for 6-10,
/// red over purple for 11 and 12.
std::array<std::optional<std::string>, 5> tacitMarks(int level);
/// A sky book's main attributes: the digits of the item's `usable` value cut at each 0, each piece an attribute type,
/// the names joined by "、".
std::string bookAttributes(int usable);
/// The essentials' names two a line: each odd-numbered one after a line break, the others after ",".
std::string essentialsText(const std::vector<std::string>& names);
/// A level step's cost: the coins summed, and the goods summed under the id of the last goods entry.
struct LevelCost {
    long long coins = 0;
    std::optional<int> goodsId;
    long long goods = 0;
};
LevelCost bookLevelCost(const std::vector<data::DropRecord>& consume);

/// What one cost slot shows; the held count is red when short, white when enough unless `whiteWhenEnough` is off.
struct CostSlotLook {
    std::string icon, frame;
    std::optional<long long> held;  // absent: the held count hidden
    long long needed = 0;
    int tipId = 0, tipKind = 1;
    bool whiteWhenEnough = true;
    bool piece = false;
};

/// A page of the panel: its cost slots are `btn_tool1`... with `img_tool`, `txt_num1` and `txt_num2`.
class CulturePage : public BaseLayer {
public:
    using BaseLayer::BaseLayer;
    /// The cost slots' taps again: a page shown again after another tab has its events back.
    void registerEvents() override;

protected:
    void fillCostSlot(QKButton& slot, const CostSlotLook& look);
    QKButton* costSlot(int k) const;
    void hideCostSlots(int count);
    void drawStars(int level);

private:
    struct Tip {
        std::weak_ptr<engine::Node> slot;
        int id = 0, kind = 0;
    };
    std::vector<Tip> tips_;
};

/// The tacit levels of the six assist slots, a row each, with the next level's materials.
class CultureQiHe final : public CulturePage {
public:
    static constexpr std::string_view kLayout = "events/CultureQiHe";
    static constexpr int kSlots = 6, kMaxLevel = 12, kCosts = 3;

    CultureQiHe();
    void initUI(const WidgetPtr& ui) override;
    /// The row of a slot (from 1), or null when it is not in view.
    QKWidget* row(int slot) const { return rows_ ? rows_.itemAt(slot - 1) : nullptr; }

private:
    void fillRow(QKWidget& row, int index);

    std::vector<int> levels_;
    kit::RowList rows_;
};

/// The formation card of the main line-up with its next star's cost.
class CultureZhenFa final : public CulturePage {
public:
    static constexpr std::string_view kLayout = "events/CultureZhenFa";
    static constexpr int kCosts = 2;

    CultureZhenFa();
    void initUI(const WidgetPtr& ui) override;
};

/// The pet of the main line-up with its next star or quality step's cost.
class CulturePet final : public CulturePage {
public:
    static constexpr std::string_view kLayout = "events/CulturePet";
    static constexpr int kCosts = 3;

    CulturePet();
    void initUI(const WidgetPtr& ui) override;
};

/// The sky books of the main line-up's heroes: up to five heroes to choose, and the chosen one's book with its
/// breakthrough and level costs and the essentials its empty holes take.
class CultureTianShu final : public CulturePage {
public:
    static constexpr std::string_view kLayout = "events/CultureTianShu";
    static constexpr int kHeroes = 5, kCosts = 6;

    explicit CultureTianShu(int rightPage = -1);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    /// Chooses the hero of a button (from 1).
    void clickRole(int button);
    int selected() const { return selected_; }
    const std::vector<std::int64_t>& heroes() const { return heroes_; }

private:
    void drawBook();

    std::vector<std::int64_t> heroes_;
    int selected_ = 0;
};

}  // namespace nf::events
