/*
 * Shows the goals by day and by tab. Choosing a day fetches its tab ids, choosing a tab records
 * it, and refresh then builds the list of shown goals that the row callbacks read by index. The
 * kept row order lasts until the day or tab changes. The manager's events lead back either into a
 * full refresh or into one of the red marks and day buttons, and the buttons in the rows send
 * claims and purchases to the manager. The countdown entry lives from registerEvents to
 * removeEvents.
 */
#include "game/features/tasks/SevenDaysLayer.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/RedPoint.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/DropRecord.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/campaign/MissionStarBox.h"
#include "game/features/tasks/GoalTables.h"
#include "game/features/tasks/TaskManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::tasks {
namespace {

// Constructing this static object registers the class under the manager's layer name.
ScreenRegistration<SevenDaysLayer> sevenDaysLayerRegistration{std::string(SevenDaysManager::kGoalLayer)};

// Matches the panels panel_reward1 to panel_reward3 in the row; a higher number needs more panels
// in the layout.
constexpr int kRewardSlots = 3;
constexpr float kRewardScale = 0.8f;
constexpr Vec2 kPointOffset{-6, -6};
// A tab's caption runs nearly to its edges: its mark sits out on the tab's top right corner, clear of the last
// character.
constexpr Vec2 kTabPointOffset{6, 6};
// Values of a goal row's type: the login goal derives its step from its state, and the stages-won
// goal is the one with a jump.
constexpr int kLoginGoal = 1, kStagesWonGoal = 103;
// The chosen day's button stands out in cinnabar among the wooden ones.
constexpr std::string_view kDayPicture = "theme/button_wood.png", kChosenDayPicture = "theme/button_cinnabar.png";

using kit::part;

// Fills the text's placeholders; a failed format gives an empty string.
std::string text(std::string_view key, const auto&... args) {
    return data::stringUtils::format(data::text(key), args...).value_or("");
}

/// The goal's rewards: a half-price item's goods, any other goal's reward configuration.
std::vector<data::RewardDisplay> rewardsOf(const SevenDaysGoalRow& row) {
    std::vector<data::RewardDisplay> out;
    // The reward_id means two things: the id of a shop item for a half-price goal, the id of a
    // reward configuration for the others. An unknown shop item gives no rewards.
    if (row.type == SevenDaysGoalRow::kHalfPrice) {
        if (const auto* item = SevenDayShopConfig().objectByID(row.reward_id))
            for (const auto& drop : data::parseDropRecords(item->goods))
                if (auto shown = data::getReward(drop)) out.push_back(*shown);
        return out;
    }
    const auto list = campaign::MissionStarBox::calculateReward(std::to_string(row.reward_id));
    // This list counts from 1, so the loop runs up to and including its length.
    for (std::size_t i = 1; i <= std::size_t(list.length()); ++i) out.push_back(*list.objectAt(i));
    return out;
}

void showRewards(QKWidget& row, const std::vector<data::RewardDisplay>& rewards) {
    for (int i = 0; i < kRewardSlots; ++i) {
        auto* holder = part(row, "panel_reward" + std::to_string(i + 1));
        // A row is filled many times, so the slot is created on the first fill and found by its
        // name afterwards.
        if (!holder->getChildByName("reward")) {
            auto slot = kit::RewardSlot::create(std::nullopt, kit::RewardSlot::Look::IconNum);
            slot->setName("reward");
            slot->setScale(kRewardScale);
            slot->setAnchorPoint({0, 0});
            holder->addChild(slot);
        }
        // With two rewards the third panel is hidden and its icon emptied, so nothing remains from
        // an earlier fill. Rewards past the third are not shown.
        const bool has = i < int(rewards.size());
        holder->setVisible(has);
        kit::loadIconNode(*dynamic_cast<QKWidget*>(holder->getChildByName("reward")),
                          has ? std::optional(rewards[std::size_t(i)]) : std::nullopt);
    }
}

/// A goal of a kind the player can go and do: the campaign for the stages won.
std::optional<TaskJump> jumpOf(const SevenDaysGoalRow& row) {
    if (row.type == kStagesWonGoal) return TaskJump{kStagesWonGoal, 0};
    return std::nullopt;
}

}  // namespace

SevenDaysLayer::SevenDaysLayer() : BaseLayer(std::string(kLayout)) { setClassName("SevenDaysLayer"); }

void SevenDaysLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // Both lists call back into this layer with an index from 0, so the members that a fill reads
    // must be set before a list is counted or refreshed.
    days_ = kit::RowList(*find("list_day"), *find("img_day"), [this](QKWidget& row, int i) { fillDay(row, i); },
                         {.rowGap = 6});
    goals_ = kit::RowList(*find("list_goal"), *find("img_goal"), [this](QKWidget& row, int i) { fillGoal(row, i); },
                          {.rowGap = 8});
}

void SevenDaysLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    std::vector<QKButton*> buttons;
    for (int i = 1; i <= kTabs; ++i) buttons.push_back(find<QKButton>("tab_" + std::to_string(i)));
    tabs_ = kit::Tabs(*this, buttons, [this](int i) { selectTab(i); });
    listen(SevenDaysManager::UPDATETASK, [this](int) { refresh(); });
    listen(SevenDaysManager::UpdateRedPoint, [this] { refreshPoints(); });
    // The handler only writes the label: status 1 takes the running text, any other status the
    // claiming one.
    the<SevenDaysManager>().addSevenDaysEvent(this, kCountdownId, [this](const CountdownEntry& entry) {
        find<QKLabel>("txt_time")
            ->setText(text(entry.status == 1 ? "SevenDays_time_running" : "SevenDays_time_claiming", entry.desc1));
    });
    // Asks for the entry's text at once, so the label need not wait for a tick.
    the<SevenDaysManager>().tellSevenDaysEvent(kCountdownId);
}

void SevenDaysLayer::removeEvents() {
    // The countdown handler holds a pointer to this layer, so its entry must go before the layer
    // does. The manager may already be missing when the game shuts down.
    if (Game::exists())
        if (auto* manager = Game::current().find<SevenDaysManager>()) manager->removeOnlineRewardTimer(kCountdownId);
    BaseLayer::removeEvents();
}

void SevenDaysLayer::onShow() {
    BaseLayer::onShow();
    // Shown again once a popup over it closes (a claim's rewards): the player stays on the day and tab they were on.
    if (opened_) return selectDay(day_, tab_);
    opened_ = true;
    const int today = the<SevenDaysManager>().getRegisterDay();
    // The first showing opens on today's day, held within the list: 0 opens day 1, and a day past
    // the last one opens the last.
    selectDay(std::clamp(today, 1, SevenDaysManager::constDayNum));
}

// Switches the whole screen to a day. A locked day only brings a toast and leaves the current day,
// tab and rows as they were.
void SevenDaysLayer::selectDay(int day, int tab) {
    auto& manager = the<SevenDaysManager>();
    if (!manager.getSevenDaysStatus(day)) {
        toastMessage(text("SevenDays_day_locked", day));
        return;
    }
    manager.filterTaskData(day);
    tabIds_ = manager.getTitleWithDayIndex(day);
    // A negative or too large tab falls back to the first: with three tabs, 2 is kept while -1 and
    // 3 become 0.
    const int chosen = tab >= 0 && tab < int(tabIds_.size()) ? tab : 0;
    // The same day and tab shown again (after a claim's rewards) keeps its rows where they stood.
    if (day != day_ || chosen != tab_) order_.reset();
    day_ = day;
    // Days differ in their number of tabs, so the buttons without an id are hidden.
    for (int i = 0; i < kTabs; ++i) {
        auto* button = find<QKButton>("tab_" + std::to_string(i + 1));
        const bool has = i < int(tabIds_.size());
        button->setVisible(has);
        if (has) button->setText(manager.getTitleName(tabIds_[std::size_t(i)]));
    }
    days_.setCount(SevenDaysManager::constDayNum);
    // The tab buttons may already show this index selected (another day's): the list is filled all the same.
    tab_ = -1;
    // With no tabs the index stays at -1, and refresh then empties the goal list.
    if (tabIds_.empty()) return refresh();
    tabs_.show(chosen);
    showTab(chosen);
}

// Tapping the current tab again keeps the rows in place, while another tab drops the kept order
// and is sorted afresh.
void SevenDaysLayer::selectTab(int index) {
    if (index < 0 || index >= int(tabIds_.size())) return;
    if (index != tab_) order_.reset();
    showTab(index);
}

// The index must be valid for tabIds_, as it is used unchecked here; both callers make sure of
// that.
void SevenDaysLayer::showTab(int index) {
    tab_ = index;
    auto& manager = the<SevenDaysManager>();
    const int id = tabIds_[std::size_t(index)];
    // Seeing the day's half-price tab puts out its prompt.
    if (id == SevenDaysGoalRow::kHalfPriceTab && manager.checkRedPointWithTitle(day_, id))
        manager.setHalfShopOpen(day_);
    // Comes after the half-price tab is marked as seen, so the red marks are drawn from the new
    // state.
    refresh();
}

void SevenDaysLayer::refresh() {
    auto& manager = the<SevenDaysManager>();
    // Sorted as the tab opens (claimable, in progress, claimed); after that a claimed goal keeps its row while the tab
    // shows, so that the next tap at the same place is not taken by the goal that moved up into it.
    shown_.clear();
    // Without a valid tab the list stays empty and the count below becomes 0. Otherwise rows
    // opened as goals 5, 7, 9 stay in that order after 5 is claimed.
    if (tab_ >= 0 && tab_ < int(tabIds_.size()))
        order_.arrange(
            manager.getTasksWithDayIndex(day_, tabIds_[std::size_t(tab_)]),
            [](const SevenDaysGoal& goal) { return goal.row->id; },
            [this](const SevenDaysGoal& goal) { shown_.push_back(goal); });
    // The shown goals must be complete by now, because filling the rows reads them.
    goals_.setCount(int(shown_.size()));
    refreshPoints();
}

// Updates the marks without touching the goal rows. The day list is refilled as a whole, which
// also renews its pictures and locks.
void SevenDaysLayer::refreshPoints() {
    const auto& manager = the<SevenDaysManager>();
    for (int i = 0; i < kTabs && i < int(tabIds_.size()); ++i)
        setRedPoint(*find("tab_" + std::to_string(i + 1)),
                    manager.checkRedPointWithTitle(day_, tabIds_[std::size_t(i)]), "sevenDaysTab", kTabPointOffset);
    days_.refresh();
}

void SevenDaysLayer::fillDay(QKWidget& row, int index) {
    const int day = index + 1;
    const auto& manager = the<SevenDaysManager>();
    auto* button = part<QKButton>(row, "btn_day");
    button->setText(text("SevenDays_day", day));
    button->setTextureNormal(std::string(day == day_ ? kChosenDayPicture : kDayPicture));
    part(row, "img_lock")->setVisible(!manager.getSevenDaysStatus(day));
    setRedPoint(*button, manager.checkRedPointWithDayIndex(day), "sevenDaysDay", kPointOffset);
    // The handler keeps the day number and not the row, so it does not depend on what the row
    // shows later.
    onClick(*button, [this, day] { selectDay(day); });
}

void SevenDaysLayer::fillGoal(QKWidget& row, int index) {
    // A row can be asked for after the list has become shorter; it is then left as it is.
    if (index >= int(shown_.size())) return;
    const SevenDaysGoal& goal = shown_[std::size_t(index)];
    showRewards(row, rewardsOf(*goal.row));
    const bool halfPrice = goal.row->type == SevenDaysGoalRow::kHalfPrice;
    // The row may have shown another goal in another state, so every optional part is hidden first
    // and the branches below turn on only what applies.
    for (std::string_view name : {"btn_get", "btn_go", "btn_done", "txt_undone", "btn_buy", "img_price", "txt_limit"})
        part(row, name)->setVisible(false);
    if (halfPrice) return fillHalfPrice(row, goal);
    auto& manager = the<SevenDaysManager>();
    part<QKLabel>(row, "txt_desc")->setText(goal.row->desc);
    const auto* status = manager.getTaskStauts(goal.row->id);
    // The login goal has no counter to read: it shows 0 in state 0 and 1 otherwise. The others
    // show the server's step, or 0 when there is no status for the goal.
    const int step = goal.row->type == kLoginGoal ? (goal.state == 0 ? 0 : 1) : (status ? status->currstep : 0);
    // The step is capped at the goal's need, so 12 done out of 10 reads as 10 of 10.
    part<QKLabel>(row, "txt_step")->setText(text("SevenDays_step", std::min(step, goal.row->need), goal.row->need));
    // Copied for the click handler, because the goal refers into shown_, which the next refresh
    // rebuilds.
    const int id = goal.row->id;
    // State 1 can be claimed and 2 is claimed. Any other state offers the jump if the goal has one
    // and the event is in its first state, else the undone text.
    if (goal.state == 1) {
        part(row, "btn_get")->setVisible(true);
        onClick(*part(row, "btn_get"), [id] { the<SevenDaysManager>().getSevenDaysReward(id); });
    } else if (goal.state == 2) {
        part(row, "btn_done")->setVisible(true);
        part<QKButton>(row, "btn_done")->setText(data::text("SevenDays_claimed"));
    } else if (const auto jump = jumpOf(*goal.row); jump && manager.sevenDaysOpenSatus() == 1) {
        part(row, "btn_go")->setVisible(true);
        onClick(*part(row, "btn_go"), [this, jump] {
            the<AlertManager>().closeLayer(*this);
            the<TaskManager>().CanGoToLayer(jump, true);
        });
    } else {
        part(row, "txt_undone")->setVisible(true);
    }
}

void SevenDaysLayer::fillHalfPrice(QKWidget& row, const SevenDaysGoal& goal) {
    const auto& manager = the<SevenDaysManager>();
    const auto* item = SevenDayShopConfig().objectByID(goal.row->reward_id);
    // With no shop item behind the goal, the row keeps its optional parts hidden.
    if (!item) return;
    const auto* bought = manager.getShopItemInfo(item->id);
    // No purchase record means none bought yet.
    const int number = bought ? bought->number : 0;
    part<QKLabel>(row, "txt_desc")->setText(item->name);
    part<QKLabel>(row, "txt_step")->setText(text("SevenDays_old_price", item->old_price));
    part(row, "img_price")->setVisible(true);
    part<QKLabel>(row, "txt_price")->setText(std::to_string(item->price));
    part<QKLabel>(row, "txt_limit")->setVisible(true);
    part<QKLabel>(row, "txt_limit")->setText(text("SevenDays_limit", number, item->max_num));
    // With a limit of 3, the third purchase swaps the buy button for the sold-out one.
    if (number >= item->max_num) {
        part(row, "btn_done")->setVisible(true);
        part<QKButton>(row, "btn_done")->setText(data::text("SevenDays_sold_out"));
        return;
    }
    part(row, "btn_buy")->setVisible(true);
    // Buying uses the same request as claiming, with the goal's id and not the shop item's.
    onClick(*part(row, "btn_buy"), [id = goal.row->id] { the<SevenDaysManager>().getSevenDaysReward(id); });
}

}  // namespace nf::tasks
