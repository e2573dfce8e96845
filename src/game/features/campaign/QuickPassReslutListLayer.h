#pragma once
// The result of a sweep: one row per fight, top to bottom, with its caption, the experience, the level change and the
// icons of what it brought, revealed one fight and one icon at a time; beside it a grid that totals every drop of the
// batch, a summary of the experience (at the maximum level: the coins it turns into) and of the level change, and how
// many of a remembered target item the bag now holds. A tap on the skip area shows everything at once.
//
// One screen serves every mode that sweeps (the campaign, the towers, the side stages and the cave, each under its
// own module path); a mode's look (SweepLook) says where it differs: the tower's rows carry no coin icon and no
// strip, its totals grid is four columns, and only the campaign turns experience into coins.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"
#include "game/data/DropRecord.h"

namespace nf {
class QKScrollView;
class QKLabel;
}  // namespace nf

namespace nf::campaign {

/// One swept fight: the player's level before and after, the experience and coins gained, and its drops in order.
struct SweepFight {
    int oldLev = 0, currLev = 0;
    long long addExp = 0, addCoin = 0;
    std::vector<data::DropRecord> itemlist;
};

/// What a sweep result screen shows: the stage (campaign stage ids; 0 elsewhere) and the fights in order.
struct SweepRecord {
    int missionId = 0;
    std::vector<SweepFight> rows;
};

/// Where a mode's sweep result differs from the campaign's.
struct SweepLook {
    /// The rows and the summary read "0" experience at the maximum level (the summary then shows coins instead).
    bool maxLevelCoins = true;
    /// Icons on a sideways strip (else on the row itself), with a coin icon last.
    bool strip = true, coinIcon = true;
    /// Red points on the drops worth having: on the rows' icons, on the totals' cells.
    bool rowRedPoints = true, totalRedPoints = true;
    /// The totals grid: columns, the step across and down, and a coin cell last.
    int columns = 3;
    float stepX = 70, stepY = 75;
    bool coinCell = true;
    /// The target item panel: shown when one is remembered, or never touched.
    bool target = true;
    /// Closing lets the bonus drops held during the sweep through.
    bool releaseDrops = true;
    /// The ending effect plays beside the working one and goes when it ends (else it stays on the background).
    bool endingBesideCard = false;
    /// The text of a row's caption, formatted with the row's number.
    std::string_view rowCaption = "common_index_fight";
    /// The screen's layout, when a mode has one of its own (its widgets are the campaign's, and perhaps a
    /// "txt_shuoming" for setNote).
    std::string_view layout{};

    static SweepLook campaign() { return {}; }
    static SweepLook tower();
    /// The side stages': the campaign's rows and totals, no red points on the rows, no coin line, no target.
    static SweepLook carbon();
    /// The cave's: the campaign's, but the plain experience sum.
    static SweepLook northCave();
    /// A reward-only sweep's (the grid trial's floors, the revenge dungeon's copies): a row each with its icons on a
    /// strip; no experience, levels or coins, no target, no held drops.
    static SweepLook rewardsOnly(std::string_view rowCaption, std::string_view layout = {});
};

/// One cell of the totals: each drop once, where it first came, with its counts summed; coins last when asked.
std::vector<data::DropRecord> sweepTotals(const std::vector<SweepFight>& rows, bool coinCell);
/// The cells and grid rows of the totals grid: at least 12 cells, in whole rows of the columns.
std::pair<int, int> sweepGridSize(int entries, int columns);
/// Whether closing a campaign sweep's result opens the travelling merchant: an offer that has goods and times, its
/// flag set by the server, and the moment within its window (both ends included).
bool travellingMerchantDue(bool hasGoods, std::optional<std::int64_t> begin, std::optional<std::int64_t> end, bool flag,
                           double now);
/// "(LV12-LV14)".
std::string sweepLevelText(int oldLevel, int newLevel);

class QuickPassReslutListLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.mission.QuickPassReslutListLayer";
    static constexpr std::string_view kTowerPath = "logic.climb.ClimbSweepLayer";
    static constexpr std::string_view kCarbonPath = "logic.climb.CarbonQuickPassLayer";
    static constexpr std::string_view kNorthCavePath = "logic.climb.QuickPassNorthClimbLayer";
    static constexpr std::string_view kLayout = "campaign/QuickPassReslutListLayer";
    static constexpr std::string_view kRowLayout = "campaign/QuickPassReslutItem";
    static constexpr float LIST_ITEM_HEIGHT = 140;
    /// Travel stages start here; their sweeps show no coin line.
    static constexpr int kTravelStart = 20000;
    static constexpr double kNextFightMs = 750, kIconSeconds = 0.2;

    explicit QuickPassReslutListLayer(SweepLook look = SweepLook::campaign());
    /// Registers the screen under a mode's module path with that mode's look.
    static void registerLook(std::string_view path, std::string className, SweepLook look);

    /// Opens the screen for a sweep's result (the opener's three steps: add, load, show).
    static QuickPassReslutListLayer& open(std::string_view path, const SweepRecord& record);

    void loadData(SweepRecord record);
    /// The line "txt_shuoming" of a mode's layout.
    void setNote(const std::string& text);
    /// Runs once when the screen closes (a mode redraws what the sweep changed).
    void setOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }
    void refreshUI();
    void onSkipClickHandle();
    void onSumComplete();

    /// The fight rows shown, by fight from 1; whether the reveal has ended.
    int rowCount() const { return int(rows_.size()); }
    bool isSkip() const { return isSkip_; }
    bool revealDone() const { return done_; }

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;

private:
    struct Row {
        std::weak_ptr<QKWidget> node;
        std::vector<std::weak_ptr<QKWidget>> icons;
    };

    void loadRewardList();
    void loadTotolList();
    void loadTarget();
    void loadRewardNode(QKWidget& node, const SweepFight& fight, int index);
    /// A drop's tile, its count sized to read at the scale it is shown at.
    WidgetPtr iconOf(const data::DropRecord& drop, bool redPoint, float shownScale) const;
    void startFight(int index);
    void revealIcon(int fight, int icon);
    void fightDone(int fight);
    void endSequence();
    void showEndEffect();
    void centreOn(int fight, float seconds);

    SweepLook look_;
    SweepRecord record_;
    bool showMax_ = true;
    long long expSum_ = 0, coinSum_ = 0;
    std::vector<Row> rows_;
    std::shared_ptr<QKScrollView> list_, totals_;
    // The summary labels of the screen itself, found before any row with the same names exists.
    QKLabel *sumExp_ = nullptr, *sumCoin_ = nullptr, *sumLevel_ = nullptr;
    QKWidget* sumCoinLine_ = nullptr;
    bool isSkip_ = false, done_ = false;
    TimerId reardTimeId_ = 0;
    std::weak_ptr<QKWidget> sumingeffect_, endingeffect_, endeffect_;
    std::function<void()> onClosed_;
};

}  // namespace nf::campaign
