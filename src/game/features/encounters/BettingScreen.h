#pragma once
// The screen that stone gambling and the incense sacrifice share: five level buttons opened by the server's mask,
// each with its price (the token when enough is held, else the currency, red when short), the paid pick offered
// while level 4 is closed, the cost questions with their do-not-remind answers kept on the manager, the bag as a
// grid of eight a row whose new places arrive with an animation, the pick-up of the whole bag and the rules. What
// differs (the manager's requests, the VIP gates, the batch, the devour) the two screens add.
#include <optional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/data/DropRecord.h"
#include "game/data/GameEnums.h"
#include "game/features/encounters/BettingManager.h"

namespace nf {
class QKWidget;
}

namespace nf::encounters {

/// A level's (or the pick's) row as the screen reads it.
struct LevelPrice {
    std::string title;
    data::DropRecord consume;
    std::optional<data::DropRecord> token;
};

/// A level's price from its table row (one with a title, getConsumes and getToken); absent without a row.
template <class Row>
std::optional<LevelPrice> priceOfRow(const Row* row) {
    if (!row) return std::nullopt;
    return LevelPrice{row->title, row->getConsumes(), row->getToken()};
}

/// How much of a price the player holds, and whether the token road is taken (an item token held in full).
bool takesToken(const LevelPrice& price);

struct BettingLook {
    std::string slotLayout;
    data::ModuleType module = data::ModuleType::Gamble;
    std::vector<data::HeadResType> heads;
    std::string rule;
    /// The pick's question (with its price and currency) and the line logged when its row is missing.
    std::string pickMessage, pickMissing;
    /// Rows the grid shows at most (0: as many as the bag needs).
    int maxRows = 0;
    /// The bag's count line ({p1} of {p2}).
    std::string bagCaption;
};

/// A bag slot of the grid: the position it shows (0 none) and the arrival effect on it.
struct BetSlot {
    engine::NodeRef widget;
    int stone_index = 0;
    engine::NodeRef effect;
    /// The sacrifice's slots remember what they last showed.
    std::optional<int> quality, level, exp;
};

class BettingScreen : public kit::TopBarScreen {
public:
    static constexpr int kPerRow = 8;
    static constexpr float kSlotScale = 0.8f, kRowHeight = 110;
    /// The arrival effect shows the slot again when its counter reaches this.
    static constexpr int kShownAtUpdate = 14;
    /// The VIP privilege counting the day's uses of level 4 (and + 1 for level 5).
    static constexpr int kFirstUsesBenefit = 8101;

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;

    virtual void refreshButtoState();
    virtual void refreshBagView();
    void addAllEffect();
    int getItemNum = 0;
    const std::vector<BetSlot>& allPanels() const { return allPanels_; }

protected:
    BettingScreen(std::string layout, BettingManager& manager, BettingLook look);

    virtual std::optional<LevelPrice> priceOf(int level) const = 0;
    virtual std::optional<LevelPrice> pickPrice() const = 0;
    /// How much of a currency the player holds.
    virtual double held(int type) const = 0;
    virtual void sendBet(int level) = 0;
    virtual void sendPick() = 0;
    virtual void sendPickup() = 0;
    /// Taps that a running batch ignores.
    virtual bool blocked() const { return false; }
    /// Before anything else of a level's tap (false ends it).
    virtual bool mayBet(int) { return true; }
    /// A level's gate before any question (false ends the tap).
    virtual bool passesGate(int level) { return level > 0; }
    /// The line of uses left that the questions of a level show.
    virtual std::optional<std::string> usesLine(int level, bool tokenRoad) const;
    /// Levels 4 and 5: the day's uses left at the player's VIP level, none below level 4 or without its VIP row.
    std::optional<std::string> vipUsesLine(int level) const;
    virtual void onArrivalEffect(BetSlot& slot, bool batchRunning);
    /// Fills what the slot shows beyond the frame, icon and price.
    virtual void fillSlot(QKWidget& slot, BetSlot& state, const BetBagItem* item);

    void tapLevel(int level);
    void tapPick();
    void listenToManager(const Event<int>& itemChange, const Event<>& stateChange);
    BetSlot* slotOf(const QKWidget& widget);
    kit::RowList& rows() { return rows_; }
    BettingManager& manager() const { return manager_; }
    const BettingLook& look() const { return look_; }

private:
    void fillItem(QKWidget& slot, int index);
    void addGetEffect(BetSlot& slot);

    BettingManager& manager_;
    BettingLook look_;
    WidgetPtr slotTemplate_;
    kit::RowList rows_;
    std::vector<BetSlot> allPanels_;
};

}  // namespace nf::encounters
