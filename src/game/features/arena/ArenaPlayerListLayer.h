#pragma once
// The arena itself: the player's rank, win rate and the reward of his rank, the challenge list standing on the
// ground (the player first, then up to four opponents above him), the wait before the next challenge with its paid
// reset, and the ways to the rewards, a new list, the hero-score shop, the battle reports and the defence line-up.
// Picking an opponent opens the line-up comparison, whose challenge button this screen drives.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/common/GuideHooks.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/arena/ArenaManager.h"

namespace nf {
class QKButton;
}

namespace nf::arena {

class ArenaPlayerListLayer final : public kit::TopBarScreen, public GuideHooks {
public:
    static constexpr std::string_view kPath = "logic.arena.ArenaPlayerListLayer";
    static constexpr std::string_view kLayout = "arena/ArenaPlayerListLayer";
    static constexpr std::string_view kPageLayout = "arena/ArenaPlayerPage1Layer";
    static constexpr int kSlots = 5;
    static constexpr double kWaitRefreshMs = 500;

    ArenaPlayerListLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    /// The tutorial's steps: any number (0 too) veils the head and holds the list still; guide(false) lifts it.
    void setGuideMode(int) override { guide(true); }
    void guide(bool on);
    bool guideMode() const { return guidePanel_ != nullptr; }

    /// The player a slot (from 1) shows; 0 when the slot is hidden.
    std::int64_t slotPlayer(int slot) const;
    /// Builds of a figure in each slot so far (a refresh of the same players builds none).
    int figuresBuilt() const { return figuresBuilt_; }

private:
    void refreshBaseUI();
    void refreshUI();
    void loadPlayerData(const ArenaList& list);
    void fillSlot(int slot, const ArenaEntry& entry);
    void pickPlayer(std::int64_t playerId);
    void refreshWaitTime();
    /// The comparison screen has opened for the arena's request: its challenge and its ranks.
    void onComparisonOpened(BaseLayer* view);
    void challenge(std::weak_ptr<BaseLayer> view);
    QKWidget* slotPanel(int slot) const;

    ArenaList playerList;
    ArenaList topPlayerList;
    std::optional<ArenaHomeInfo> homeInfo;
    std::int64_t selectPlayerId = 0;
    std::array<std::int64_t, kSlots> slotIds_{};
    WidgetPtr page_;
    QKWidget* myPower = nullptr;
    std::shared_ptr<QKWidget> guidePanel_;
    int figuresBuilt_ = 0;
};

}  // namespace nf::arena
