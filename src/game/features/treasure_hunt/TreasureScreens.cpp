/*
 * Draws the treasure hunt's three screens, main, box ladder and result, and defines the
 * TreasureManager openers that create them. The screens keep little state: a tap sends a request
 * through the manager, and the event raised by the reply makes the screen read the manager again
 * and redraw. The main screen holds its own copy of the configuration, which it renews from
 * lastConfig() on a hunt result or box event, whereas the box screen reads lastConfig() on each
 * draw. Hunts from the main screen and from the result's repeat button both pass through
 * huntIfPaid, so they meet the same sycee check.
 */
#include "game/features/treasure_hunt/TreasureScreens.h"

#include <charconv>
#include <cmath>
#include <string>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/ItemTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::treasure_hunt {
namespace {

const ScreenRegistration<TreasureMain> treasureMainRegistration{std::string(TreasureMain::kPath)};
const ScreenRegistration<TreasureBox> treasureBoxRegistration{std::string(TreasureBox::kPath)};
const ScreenRegistration<TreasureResult> treasureResultRegistration{std::string(TreasureResult::kPath)};

using kit::part;

TreasureManager& manager() { return the<TreasureManager>(); }

// A text that fails to format gives an empty string, so a label goes blank instead of the screen
// failing.
std::string format(std::string_view key, const auto&... args) {
    return data::stringUtils::format(data::text(key), args...).value_or("");
}

// Looser than a strict parse: "12x" gives 12, and a text without leading digits or too large for
// int gives 0.
int shownNumber(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::optional<data::RewardDisplay> displayOf(const s2c::DropItem& item) {
    return data::getReward(data::DropRecord{item.type, item.itemId, item.number});
}

std::vector<data::RewardDisplay> displaysOf(const std::optional<std::vector<s2c::DropItem>>& items) {
    return kit::rewardsOf(items.value_or(std::vector<s2c::DropItem>{}));
}

// The end is in milliseconds and the player's clock in seconds. An end of 90500 with a clock of
// 30.9 gives 90 - 30 = 60; the result turns negative once the end has passed.
long long secondsUntil(std::int64_t endMs) {
    return endMs / 1000 - std::int64_t(std::floor(the<model::MainPlayer>().getNowtime()));
}

/// The hunts needed for the ladder's box, and for the one before it (the bar's start).
struct LadderStep {
    std::int64_t from = 0, due = 0;
};
// The bar starts at the threshold of the box before. If that box is due at 50 hunts and the
// present one at 80, the step is {50, 80}. The first box of a later round starts from the last box
// of the round before, and the very first box starts from 0. Without a threshold for the present
// box there is no step at all.
std::optional<LadderStep> ladderStep(const TreasureConfig& c) {
    const BoxLadder ladder = c.ladder();
    const auto due = ladder.dueAt(c.boxIndex, c.round);
    if (!due) return std::nullopt;
    std::int64_t from = 0;
    if (c.boxIndex > 0)
        from = ladder.dueAt(c.boxIndex - 1, c.round).value_or(0);
    else if (c.round > 0)
        from = ladder.dueAt(BoxLadder::kBoxes - 1, c.round - 1).value_or(0);
    return LadderStep{from, *due};
}

// Gives pairs of hunts and sycee: {"10", "450"} becomes (10, 450). An entry with fewer than two
// parts is left out, which keeps the indexing below in range.
std::vector<std::pair<int, int>> syceeHuntsOf(const std::optional<TreasureConfig>& config) {
    std::vector<std::pair<int, int>> out;
    if (!config) return out;
    for (const auto& entry : config->syceeCost)
        if (entry.size() >= 2) out.emplace_back(shownNumber(entry[0]), shownNumber(entry[1]));
    return out;
}

/// Asks for a hunt of a kind once the player can pay for it: a sycee hunt without the sycee offers the top-up
/// instead. The goods hunt's shortage is the server's to tell.
void huntIfPaid(const std::optional<TreasureConfig>& config, int kind) {
    if (kind >= TreasureManager::kFirstSyceeHunt) {
        const auto sycee = syceeHuntsOf(config);
        // Kinds from kFirstSyceeHunt (3) on count through the sycee entries, so kind 4 is index 1,
        // the second entry. The size is checked before the entry is read, and a kind with no entry
        // sends nothing.
        const std::size_t at = std::size_t(kind - TreasureManager::kFirstSyceeHunt);
        if (at >= sycee.size() || !the<model::MainPlayer>().isEnoughSycee(sycee[at].second, true)) return;
    }
    manager().requestReward(kind);
}

}  // namespace

// --- the manager's openers --------------------------------------------------------------------------------------

namespace {
// Only adds the layer; the opener calls show() itself, which lets it hand over the data first. The
// main screen's onShow relies on this, as it starts the countdown from the loaded configuration.
template <class T>
T* addScreen(std::string_view path, LayerMode mode) {
    return &the<AlertManager>().addLayerByFile<T>(path, mode, LayerTween::Tween1);
}
}  // namespace

void TreasureManager::openTreasureLayer(const TreasureConfig& config) {
    if (auto* screen = addScreen<TreasureMain>(kMainLayer, LayerMode::BlockAndGray)) {
        screen->loadData(config);
        the<AlertManager>().show();
    }
}

void TreasureManager::openTreasureMainLayer() {
    if (!eventOpen()) {
        toastMessage(data::text("TreasureManager_text1"));
        return;
    }
    if (auto* screen = addScreen<TreasureMain>(kMainLayer, LayerMode::BlockAndGray)) {
        // With nullopt the screen falls back on the manager's last configuration.
        screen->loadData(std::nullopt);
        the<AlertManager>().show();
    }
}

void TreasureManager::openBoxLayer() {
    if (addScreen<TreasureBox>(kBoxLayer, LayerMode::BlockAndGrayClose)) the<AlertManager>().show();
}

void TreasureManager::openResultLayer(const std::optional<s2c::TREASURE_HUNT_RESULT>& result) {
    if (auto* screen = addScreen<TreasureResult>(kResultLayer, LayerMode::BlockAndGrayClose)) {
        screen->loadData(result);
        the<AlertManager>().show();
    }
}

// --- the main screen --------------------------------------------------------------------------------------------

TreasureMain::TreasureMain() : BaseLayer(std::string(kLayout)) { setClassName("TreasureMain"); }

// The configuration passed in wins over the manager's last one. Both may be absent, so config_ can
// stay empty and the drawing methods have to cope with that.
void TreasureMain::loadData(const std::optional<TreasureConfig>& config) {
    config_ = config ? config : manager().lastConfig();
}

// The parts are kind, item and number, and the last two are used: {"1", "205", "3"} gives (205,
// 3). Fewer than three parts count as no cost.
std::optional<std::pair<int, int>> TreasureMain::goodsCost() const {
    if (!config_ || config_->goodsCost.size() < 3) return std::nullopt;
    return std::pair{shownNumber(config_->goodsCost[1]), shownNumber(config_->goodsCost[2])};
}

std::vector<std::pair<int, int>> TreasureMain::syceeHunts() const { return syceeHuntsOf(config_); }

void TreasureMain::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // Each cell gets one empty slot here, under the name "reward" by which drawPool finds it
    // again; later draws only reload that slot.
    for (int i = 1; i <= kCells; ++i) {
        auto* cell = find("panel_item" + std::to_string(i));
        auto node = kit::RewardSlot::create(std::nullopt, kit::RewardSlot::Look::IconNum);
        node->setName("reward");
        cell->addChild(node);
    }
    countdown_ = kit::Countdown(*this, find<QKLabel>("txt_time"), kit::daysLeft);
    // The pane reaches its data through these callbacks, which ask the manager at the time of the
    // call, so cleared or newly received records are seen without passing them on. The indexes are
    // zero-based and read with at(), which throws past the end, so they must stay below the counts
    // that the records and ranks callbacks give.
    pane_ = kit::RecordRankPane(
        *this, {.request = [](int held, int wanted, int type) { manager().requestRecord(held, wanted, type); },
                .clear = [](int type) { manager().clearRecords(type); },
                .records = [](int type) { return manager().recordList().held(type); },
                .recordAt =
                    [](int type, int i) {
                        const auto& record = manager().recordList().list(type).at(std::size_t(i));
                        return kit::RecordRankPane::RecordLine{
                            record.playerName.value_or(""), record.createTime.value_or(0),
                            format("treasure_record_line",
                                   kit::rewardsLine(record.rewardList.value_or(std::vector<s2c::DropItem>{})))};
                    },
                .requestRank = [] { manager().refreshRankList(); },
                .ranks = [] { return int(manager().rankList().size()); },
                .rankAt =
                    [](int i) {
                        const auto& rank = manager().rankList().at(std::size_t(i));
                        // An entry without a rank of its own takes its position in the list, so
                        // index 0 shows as 1.
                        return kit::RecordRankPane::RankLine{rank.rank.value_or(i + 1), rank.name.value_or(""),
                                                             rank.serverName.value_or(""), rank.score.value_or(0)};
                    },
                .ownStanding =
                    [] {
                        const auto& own = manager().myRank();
                        // No standing, a standing without a rank and a rank of 0 all end up as the
                        // unranked text.
                        const int place = own ? own->rank.value_or(0) : 0;
                        return format("treasure_rank_mine",
                                      place > 0 ? std::to_string(place) : data::text("treasure_unranked"),
                                      own ? own->score.value_or(0) : 0);
                    }});
}

void TreasureMain::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    onClick("btn_free", [this] { hunt(TreasureManager::kFreeHunt); });
    onClick("btn_goods", [this] { hunt(TreasureManager::kGoodsHunt); });
    onClick("btn_sycee1", [this] { hunt(TreasureManager::kFirstSyceeHunt); });
    // Kind 4, the second sycee entry; drawHunts hides this button when there is no such entry.
    onClick("btn_sycee2", [this] { hunt(TreasureManager::kFirstSyceeHunt + 1); });
    onClick("btn_box", [] { manager().openBoxLayer(); });
    listen(TreasureManager::RewardMessageOnce, [this] { huntArrived(); });
    // The values carried by the event are not read. The ladder is drawn from the last
    // configuration, so it moves on only if a newer one has been stored by then.
    listen(TreasureManager::BoxMessage, [this](const BoxArrival&) {
        config_ = manager().lastConfig();
        draw();
    });
    listen(TreasureManager::HistoryMessage,
           [this](const RecordArrival& arrival) { pane_.recordsArrived(arrival.recordType, arrival.newcount); });
    listen(TreasureManager::Fresh_Rank_Notice, [this] { pane_.ranksArrived(); });
    // Comes after the listeners above, so that the answer to anything the pane requests on being
    // selected finds them in place.
    pane_.select(kit::RecordRankPane::kMine);
}

// If the screen is shown again while the countdown runs, the countdown is left alone and only the
// drawing is repeated. Without an end time none is started; when one runs out, the screen closes
// itself with a toast.
void TreasureMain::onShow() {
    BaseLayer::onShow();
    // The configuration comes after the screen is built: the countdown starts with the first showing.
    if (config_ && config_->actTime > 0 && !countdown_.running())
        countdown_.start(secondsUntil(config_->actTime), [this] {
            toastMessage(data::text("treasureMain_tiemout"));
            the<AlertManager>().closeLayer(*this);
        });
    draw();
}

void TreasureMain::draw() {
    drawPool();
    drawHunts();
    drawLadder();
}

// The number of cells is fixed, so cells beyond the pool's end are loaded with no reward, which
// removes what an earlier and longer pool had put there.
void TreasureMain::drawPool() {
    const auto pool = config_ ? config_->configList : std::vector<s2c::DropItem>{};
    for (int i = 1; i <= kCells; ++i) {
        auto* cell = find("panel_item" + std::to_string(i));
        auto* node = part<QKWidget>(*cell, "reward");
        const std::optional<data::RewardDisplay> reward =
            i <= int(pool.size()) ? displayOf(pool[std::size_t(i - 1)]) : std::nullopt;
        kit::RewardSlot::load(*node, reward);
        kit::RewardSlot::centreIn(*node, *cell);
    }
    auto* light = find("img_select");
    // selected_ counts cells from 1, and 0 means that no hunt has been drawn yet, so the light is
    // hidden before its cell is looked up by name.
    light->setVisible(selected_ >= 1 && selected_ <= kCells);
    if (light->isVisible()) {
        // A cell stands by its top left corner, the light by its centre.
        const Rect cell = find("panel_item" + std::to_string(selected_))->getBoundingBox();
        // A cell starting at x 100 with a width of 80 puts the light at x 140.
        light->setPosition({cell.minX() + cell.size.width / 2, cell.minY() + cell.size.height / 2});
    }
}

void TreasureMain::drawHunts() {
    const int count = config_ ? config_->count : 0;
    find<QKLabel>("txt_count")->setText(format("treasure_count", count));
    const bool scored = config_ && !config_->scoreReward.empty();
    find<QKLabel>("txt_score")->setText(scored ? format("treasure_score", config_->scoreReward.front()) : "");
    // The free and the goods hunt exclude each other on screen: while a free hunt is left only its
    // button and text show, otherwise only those of the goods hunt.
    const bool free = config_ && config_->isFirstFree >= 1;
    find("btn_free")->setVisible(free);
    find("txt_free")->setVisible(free);
    find<QKLabel>("txt_free")->setText(free ? format("treasure_free_left", config_->isFirstFree) : "");
    find("btn_goods")->setVisible(!free);
    find("txt_goods")->setVisible(!free);
    // Shows the item's name, the price and, in brackets, how many the player holds. An item absent
    // from the table leaves the name empty but keeps the numbers.
    if (const auto cost = goodsCost()) {
        const auto* item = data::ItemData().objectByID(cost->first);
        const int held = the<model::BagManager>().getItemNumById(cost->first);
        find<QKLabel>("txt_goods")
            ->setText((item ? item->name : std::string()) + " x" + std::to_string(cost->second) + "（" +
                      std::to_string(held) + "）");
    } else {
        find<QKLabel>("txt_goods")->setText("");
    }
    const auto sycee = syceeHunts();
    for (int n = 1; n <= 2; ++n) {
        // The layout has two sycee buttons. With a single entry the second is hidden and the loop
        // moves on before sycee[n - 1] would be read past the end.
        const bool shown = n <= int(sycee.size());
        auto* button = find<QKButton>("btn_sycee" + std::to_string(n));
        button->setVisible(shown);
        find("txt_sycee" + std::to_string(n))->setVisible(shown);
        if (!shown) continue;
        button->setText(format("treasure_sycee", sycee[std::size_t(n - 1)].first));
        find<QKLabel>("txt_sycee" + std::to_string(n))
            ->setText(std::to_string(sycee[std::size_t(n - 1)].second) + data::text("common_gold"));
    }
}

// Shows the way from the previous box to the next. With a step of {20, 50} and 35 hunts the bar
// stands at 15 / 30 = 50 percent and the label says 15 are missing. Without a step the bar is
// emptied and the label cleared.
void TreasureMain::drawLadder() {
    const auto step = config_ ? ladderStep(*config_) : std::nullopt;
    const std::int64_t count = config_ ? config_->count : 0;
    auto* bar = find<QKLoadingBar>("bar_box");
    const bool due = step && count >= step->due;
    find("img_box_red")->setVisible(due);
    if (!step) {
        bar->setPercent(0);
        find<QKLabel>("txt_box")->setText("");
        return;
    }
    const double span = double(step->due - step->from);
    // Hunts can run past the threshold while the box is still unclaimed, hence the clamp. A span
    // of zero or less would break the division and is shown as a full bar.
    bar->setPercent(span > 0 ? float(std::clamp(double(count - step->from) / span * 100, 0.0, 100.0)) : 100.f);
    find<QKLabel>("txt_box")->setText(due ? data::text("treasure_box_ready")
                                          : format("treasure_next_box", step->due - count));
}

void TreasureMain::hunt(int kind) { huntIfPaid(config_, kind); }

void TreasureMain::huntArrived() {
    const auto& result = manager().getReward();
    if (!result) return;
    // A result without an index gives 0, which switches the light off in the draw that follows.
    // That is why both the selection and the configuration are set before draw().
    selected_ = result->index.value_or(0);
    config_ = manager().lastConfig();
    draw();
    pane_.stale();
    manager().openResultLayer(result);
}

// --- the box ladder ---------------------------------------------------------------------------------------------

TreasureBox::TreasureBox() : BaseLayer(std::string(kLayout)) { setClassName("TreasureBox"); }

void TreasureBox::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    // Every button sends the configuration's box index instead of its own number. This fits
    // because draw() shows the button only on the panel whose index equals boxIndex. Before any
    // configuration has come, a tap sends nothing.
    for (int i = 1; i <= BoxLadder::kBoxes; ++i)
        onClick("panel_box" + std::to_string(i) + ".btn_get", [] {
            if (const auto& config = manager().lastConfig()) manager().requestBoxReward(config->boxIndex);
        });
    listen(TreasureManager::BoxMessage, [this](const BoxArrival&) { draw(); });
}

void TreasureBox::onShow() {
    BaseLayer::onShow();
    draw();
}

// Panels are numbered from 1 and boxIndex counts from 0. With a boxIndex of 2, panels 1 and 2 are
// opened, panel 3 can be claimed once the hunts reach its threshold, and later panels stay locked.
// The thresholds shown are those of the present round.
void TreasureBox::draw() {
    const auto& config = manager().lastConfig();
    const BoxLadder ladder = config ? config->ladder() : BoxLadder{};
    const int count = config ? config->count : 0;
    find<QKLabel>("txt_count")->setText(format("treasure_count", count));
    for (int i = 1; i <= BoxLadder::kBoxes; ++i) {
        auto* panel = find("panel_box" + std::to_string(i));
        const int index = i - 1;
        const auto due = config ? ladder.dueAt(index, config->round) : std::nullopt;
        part<QKLabel>(*panel, "txt_need")->setText(due ? format("treasure_box_need", *due) : "");
        const bool opened = config && index < config->boxIndex;
        const bool claimable = config && index == config->boxIndex && due && count >= *due;
        part<QKImage>(*panel, "img_box")
            ->setTexture(opened ? "ui_new/treasure/box_open.png" : "ui_new/treasure/box_closed.png");
        part<QKWidget>(*panel, "btn_get")->setVisible(claimable);
        auto* state = part<QKLabel>(*panel, "txt_state");
        state->setVisible(!claimable);
        state->setText(data::text(opened ? "treasure_box_done" : "treasure_box_locked"));
        // Here box.box is compared with the panel number, counted from 1, not with the index. An
        // entry without a number becomes 0 and matches no panel; if two entries name the same box,
        // the last one counts.
        std::vector<s2c::DropItem> items;
        if (config)
            for (const auto& box : config->boxRewardList)
                if (box.box.value_or(0) == i) items = box.rewardList.value_or(std::vector<s2c::DropItem>{});
        const auto rewards = displaysOf(items);
        for (int n = 1; n <= 2; ++n) {
            auto* slot = part<QKWidget>(*panel, "panel_reward" + std::to_string(n));
            // draw() runs again on each box event, so a slot made earlier is looked up and reused;
            // creating one each time would pile new nodes on the old.
            WidgetPtr node = slot->getChildByName("reward")
                                 ? std::static_pointer_cast<QKWidget>(slot->getChildByName("reward")->shared())
                                 : nullptr;
            if (!node) {
                node = kit::RewardSlot::create(std::nullopt);
                node->setName("reward");
                node->setScale(0.7f);
                slot->addChild(node);
            }
            kit::RewardSlot::load(*node,
                                  n <= int(rewards.size()) ? std::optional(rewards[std::size_t(n - 1)]) : std::nullopt);
            kit::RewardSlot::centreIn(*node, *slot);
        }
    }
}

// --- a hunt's result --------------------------------------------------------------------------------------------

TreasureResult::TreasureResult() : BaseLayer(std::string(kLayout)) { setClassName("TreasureResult"); }

// Looks up panel_reward, so the layer's widgets must exist before this is called; openResultLayer
// calls it once the layer has been added. Without a result, or without a reward list in it, the
// grid is shown empty.
void TreasureResult::loadData(const std::optional<s2c::TREASURE_HUNT_RESULT>& result) {
    rewards_ = kit::RewardGrid(find<QKWidget>("panel_reward"),
                               {.columns = 5,
                                .scale = 0.9f,
                                .step = {110, 120},  // the name under each clear of the row below
                                .look = kit::RewardSlot::Look::IconNameNum,
                                .origin = {8, 4}});
    rewards_.show(displaysOf(result ? result->rewardList : std::nullopt));
}

void TreasureResult::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    onClick("btn_ok", [this] { the<AlertManager>().closeLayer(*this); });
    // The same hunt again, as the main screen now offers it: the configuration that came before the result
    // tells whether a free hunt is left, else the goods hunt stands in its place; a sycee hunt checks the sycee.
    onClick("btn_again", [this] {
        int kind = manager().lastKind();
        // From here on nothing touches the layer, which may be gone once closed: the kind is
        // already a local, and the rest comes from the manager.
        the<AlertManager>().closeLayer(*this);
        // 0 means that no hunt has been asked for yet, so there is nothing to repeat.
        if (kind == 0) return;
        const auto config = manager().lastConfig();
        // After a free hunt (1) with none left the kind becomes 2, and after a goods hunt with a
        // free one left it becomes 1. A sycee kind such as 4 stays as it is.
        if (kind == TreasureManager::kFreeHunt || kind == TreasureManager::kGoodsHunt)
            kind = config && config->isFirstFree >= 1 ? TreasureManager::kFreeHunt : TreasureManager::kGoodsHunt;
        huntIfPaid(config, kind);
    });
}

}  // namespace nf::treasure_hunt
