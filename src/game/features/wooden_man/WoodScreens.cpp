/*
 * Opens and draws the activity's screens from the state WoodActivityManager holds. The manager's
 * openers add a screen, hand it its data and then call show() on the AlertManager. The screens
 * keep little state of their own: clicks become requests to the manager, and its events make them
 * redraw or close. Chest state is worked out in chestAt, which feeds both the road and the chest
 * detail, so the two agree on what can be claimed.
 */
#include "game/features/wooden_man/WoodScreens.h"

#include <algorithm>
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

namespace nf::wooden_man {
namespace {

// These constants register the screens during static initialisation. The kPath values are the
// manager's own path constants, which the openers pass to addScreen, so the class registered for a
// path and the class an opener asks for must stay the same.
const ScreenRegistration<WoodActivityLayer> mainScreen{std::string(WoodActivityLayer::kPath)};
const ScreenRegistration<XiakexingBaoxiang> boxScreen{std::string(XiakexingBaoxiang::kPath)};
const ScreenRegistration<XiakexingReward> resultScreen{std::string(XiakexingReward::kPath)};
const ScreenRegistration<WoodChoiceLayer> choiceScreen{std::string(WoodChoiceLayer::kPath)};

using kit::part;
// Also the number of "panel_box" widgets the main layout must hold, numbered from 1.
constexpr int kChests = BoxLadder::kBoxes;

WoodActivityManager& wood() { return the<WoodActivityManager>(); }

// A text that cannot be formatted comes out empty instead of failing the whole screen.
std::string format(std::string_view key, const auto&... args) {
    return data::stringUtils::format(data::text(key), args...).value_or("");
}

std::vector<data::RewardDisplay> displaysOf(const std::vector<s2c::DropItem>& items) { return kit::rewardsOf(items); }

// The result may be empty; callers pass it on or test it before reading the name and number.
std::optional<data::RewardDisplay> displayOf(const s2c::WoodSpecialReward& reward) {
    return data::getReward(data::DropRecord{reward.resType, reward.resId, reward.number});
}

/// A reward slot kept in a panel, made at its first use.
QKWidget& slotIn(QKWidget& panel, float scale = 1) {
    // The child's name is the only mark of an earlier slot, so nothing else in the panel may be
    // called "reward". A kept slot is returned as it is: the scale counts at the first use only.
    if (auto* kept = dynamic_cast<QKWidget*>(panel.getChildByName("reward"))) return *kept;
    auto node = kit::RewardSlot::create(std::nullopt);
    node->setName("reward");
    node->setScale(scale);
    // The slot becomes the panel's child, so the returned reference holds for as long as the panel
    // keeps it.
    panel.addChild(node);
    return *node;
}

// Reuses the panel's slot, so repeated draws replace the content and do not pile up widgets. An
// empty reward is loaded too, so that the slot does not go on showing the last one.
void fillSlot(QKWidget& panel, const std::optional<data::RewardDisplay>& reward, float scale = 1) {
    QKWidget& node = slotIn(panel, scale);
    kit::RewardSlot::load(node, reward);
    kit::RewardSlot::centreIn(node, panel);
}

// Adds the screen without showing it. The caller fills it first and calls show() afterwards.
template <class T>
T* addScreen(std::string_view path, LayerMode mode) {
    return &the<AlertManager>().addLayerByFile<T>(path, mode, LayerTween::Tween1);
}

}  // namespace

// --- the manager's openers --------------------------------------------------------------------------------------

void WoodActivityManager::openMainLayer() {
    if (addScreen<WoodActivityLayer>(kMainLayer, LayerMode::BlockAndGray)) the<AlertManager>().show();
}

// Positions count from 1 and the reward list from 0, so position 1 reads entry 0. A position
// outside the list opens nothing. The claimable flag is fixed at the opening and does not follow
// later progress.
void WoodActivityManager::openBoxDetailLayer(int position, bool claimable) {
    if (position < 1 || position > int(boxRewardList_.size())) return;
    if (auto* screen = addScreen<XiakexingBaoxiang>(kBoxLayer, LayerMode::BlockAndGray)) {
        screen->loadData(boxRewardList_[std::size_t(position - 1)], claimable);
        the<AlertManager>().show();
    }
}

// The rewards come from rewardList_, not from the arguments, so the list must already hold this
// play's rewards when the result event goes out.
void WoodActivityManager::openResultLayer(int distance, int boxes) {
    if (auto* screen = addScreen<XiakexingReward>(kResultLayer, LayerMode::BlockAndGrayClose)) {
        screen->loadData(rewardList_, distance, boxes);
        the<AlertManager>().show();
    }
}

void WoodActivityManager::openChoiceLayer(int length, const std::vector<s2c::WoodSpecialReward>& group) {
    auto& alerts = the<AlertManager>();
    // The cached screen may still hold the group of an earlier opening, so setData has to run
    // before show().
    alerts.addLayerToQueueAndCacheByFile<WoodChoiceLayer>(kChoiceLayer, LayerMode::BlockAndGray).setData(length, group);
    alerts.show();
}

// --- the main screen --------------------------------------------------------------------------------------------

WoodActivityLayer::WoodActivityLayer() : BaseLayer(std::string(kLayout)) { setClassName("WoodActivityLayer"); }

// Chests open strictly in order. With a box index of 2, positions 1 and 2 are opened and position
// 3 is claimable once the total reaches its mark; position 4 is not, even when the total has
// passed its mark as well. A chest without a mark is never claimable.
WoodActivityLayer::Chest WoodActivityLayer::chestAt(int position) {
    const BoxLadder ladder(wood().getBoxCounts());
    const int index = position - 1, boxIndex = wood().getBoxIndex(), round = wood().getRound();
    Chest chest;
    chest.due = ladder.dueAt(index, round);
    chest.opened = index < boxIndex;
    chest.claimable = index == boxIndex && chest.due && wood().getTotalDis() >= *chest.due;
    return chest;
}

// Connects the record and ranking pane to the manager through callbacks. The pane asks for counts
// and rows when it needs them, so it reads the manager's present lists and no copies made here.
void WoodActivityLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    countdown_ = kit::Countdown(*this, find<QKLabel>("txt_time"), kit::daysLeft);
    pane_ = kit::RecordRankPane(
        *this, {.request = [](int held, int wanted, int type) { wood().requestWoodHistory(held, wanted, type); },
                .clear = [](int type) { wood().clearRecords(type); },
                .records = [](int type) { return wood().recordList().held(type); },
                .recordAt =
                    [](int type, int i) {
                        const auto& record = wood().recordList().list(type).at(std::size_t(i));
                        return kit::RecordRankPane::RecordLine{
                            record.playerName.value_or(""), record.createTime.value_or(0),
                            format("wood_record_line",
                                   kit::rewardsLine(record.rewardList.value_or(std::vector<s2c::DropItem>{})),
                                   record.juli.value_or(0))};
                    },
                .requestRank = [] { wood().requestRefreshRank(); },
                .ranks = [] { return int(wood().rankList().size()); },
                .rankAt =
                    [](int i) {
                        // A row without a rank takes its place in the list: row 0 shows as 1.
                        const auto& rank = wood().rankList().at(std::size_t(i));
                        return kit::RecordRankPane::RankLine{rank.rank.value_or(i + 1), rank.name.value_or(""),
                                                             rank.serverName.value_or(""), rank.score.value_or(0)};
                    },
                .ownStanding =
                    [] {
                        const auto& own = wood().myRank();
                        // No own entry, an entry without a rank and a rank of 0 or less all end as
                        // "unranked"; the score falls back to 0 separately.
                        const int place = own ? own->rank.value_or(0) : 0;
                        return format("wood_rank_mine", place > 0 ? std::to_string(place) : data::text("wood_unranked"),
                                      own ? own->score.value_or(0) : 0);
                    }});
}

void WoodActivityLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    onClick("btn_free", [] { wood().requestSelectWood(WoodActivityManager::kFreePlay); });
    onClick("btn_goods", [] { wood().requestSelectWood(WoodActivityManager::kGoodsPlay); });
    onClick("btn_special", [this] { claimSpecial(); });
    // The state is worked out at the click, not when the handler is set, so a chest that became
    // claimable in the meantime opens with its claim button.
    for (int i = 1; i <= kChests; ++i)
        onClick("panel_box" + std::to_string(i) + ".btn_box",
                [i] { wood().openBoxDetailLayer(i, chestAt(i).claimable); });
    listen(WoodActivityManager::WOOD_MAN_PROGRESS, [this] { draw(); });
    listen(WoodActivityManager::WOOD_MAN_EXTRA_REWARD, [this] { draw(); });
    // The records the pane holds date from before this play, so they are marked stale before the
    // result screen covers them.
    listen(WoodActivityManager::WOOD_MAN_RESULT, [this] {
        pane_.stale();
        wood().openResultLayer(wood().getDisOneTime(), wood().getBoxNum());
    });
    listen(WoodActivityManager::WOOD_MAN_HISTORY_RESULT,
           [this](const RecordArrival& arrival) { pane_.recordsArrived(arrival.recordType, arrival.newcount); });
    listen(WoodActivityManager::FRESH_WOOD_MAN_RANK_RESULT, [this] { pane_.ranksArrived(); });
    // Selected after the listeners are in place, so that an answer to anything the pane requests
    // is heard.
    pane_.select(kit::RecordRankPane::kMine);
    // getLeftTime() is used as an end moment in milliseconds, while the player's clock counts
    // seconds. An end of 5000000 with a clock of 4400.7 gives 5000 - 4400 = 600 seconds. At 0 or
    // below no countdown starts and the screen stays open.
    if (wood().getLeftTime() > 0)
        countdown_.start(wood().getLeftTime() / 1000 - std::int64_t(std::floor(the<model::MainPlayer>().getNowtime())),
                         [this] {
                             toastMessage(data::text("treasureMain_tiemout"));
                             the<AlertManager>().closeLayer(*this);
                         });
}

// Draws again at each showing, since events may have changed the manager's state after the widgets
// were built.
void WoodActivityLayer::onShow() {
    BaseLayer::onShow();
    draw();
}

void WoodActivityLayer::draw() {
    find<QKLabel>("txt_total")->setText(format("wood_total", wood().getTotalDis()));
    find<QKLabel>("txt_best")->setText(format("wood_best", wood().getHistoryBest()));
    // Only one of the two play buttons is visible: the paid one appears when no free play is left.
    const bool free = wood().getFreeTimes() >= 1;
    find("btn_free")->setVisible(free);
    find("btn_goods")->setVisible(!free);
    find<QKLabel>("txt_free_left")->setText(format("wood_free_left", wood().getFreeTimes()));
    const auto& goods = wood().getGoodsTab();
    // Entry 1 is read as the item's id and entry 2 as the amount a play costs, so a list of fewer
    // than three entries shows no cost. An item missing from the table leaves just its name out. A
    // cost of 2 with 5 held ends in "x2（5）".
    if (!free && goods.size() >= 3) {
        const auto* item = data::ItemData().objectByID(int(goods[1]));
        const int held = the<model::BagManager>().getItemNumById(int(goods[1]));
        find<QKLabel>("txt_cost")
            ->setText((item ? item->name : std::string()) + " x" + std::to_string(goods[2]) + "（" +
                      std::to_string(held) + "）");
    } else {
        find<QKLabel>("txt_cost")->setText("");
    }
    drawRoad();
    drawSpecial();
}

// Draws the chests first, then the bar, the man and the text below from the same total distance.
void WoodActivityLayer::drawRoad() {
    const std::int64_t total = wood().getTotalDis();
    for (int i = 1; i <= kChests; ++i) {
        auto* panel = find("panel_box" + std::to_string(i));
        const Chest chest = chestAt(i);
        part<QKButton>(*panel, "btn_box")
            ->setTextureNormal(chest.opened ? "ui_new/xiakexing/box_open.png" : "ui_new/xiakexing/box_closed.png");
        part<QKWidget>(*panel, "img_red")->setVisible(chest.claimable);
        part<QKLabel>(*panel, "txt_need")->setText(chest.due ? format("wood_box_mark", *chest.due) : "");
    }
    // The bar runs from the chest before the one due to the one due; the wooden man walks along it.
    const Chest next = chestAt(wood().getBoxIndex() + 1);
    // The stretch starts at the mark of the last opened chest. When a later round has no opened
    // chest yet, it starts at the last chest's mark of the round before; in round 0 it starts at
    // 0.
    std::int64_t from = 0;
    if (wood().getBoxIndex() > 0)
        from = chestAt(wood().getBoxIndex()).due.value_or(0);
    else if (wood().getRound() > 0)
        from = BoxLadder(wood().getBoxCounts()).dueAt(kChests - 1, wood().getRound() - 1).value_or(0);
    auto* bar = find<QKLoadingBar>("bar_dis");
    const double span = next.due ? double(*next.due - from) : 0;
    // With marks of 1000 and 1500 and a total of 1200, the bar stands at 200 / 500 = 40 percent.
    // The clamp holds it at 100 when the total has run past a chest not yet claimed. A stretch of
    // no length counts as full if a chest is due and as empty if none is, which also avoids a
    // division by zero.
    const float percent =
        span > 0 ? float(std::clamp(double(total - from) / span * 100, 0.0, 100.0)) : (next.due ? 100.f : 0.f);
    bar->setPercent(percent);
    // The fill lies inside its track, which stands beside the man.
    const Rect track = find("bar_dis_track")->getBoundingBox();
    // The man follows the same percentage: a track that begins at 50 and is 200 wide puts him at
    // 130 for 40 percent.
    find("img_man")->setPositionX(track.minX() + track.size.width * percent / 100);
    // Three cases: no chest due, one ready to claim, or the distance still missing, such as 1500 -
    // 1200 = 300.
    auto* text = find<QKLabel>("txt_box");
    if (!next.due)
        text->setText("");
    else if (next.claimable)
        text->setText(data::text("wood_box_ready"));
    else
        text->setText(format("wood_next_box", *next.due - total));
}

// Kind 1 is the state in which the reward can be claimed; claimSpecial tests the same value, so
// button and action agree. Without a next reward both panels are hidden and the text says that the
// special rewards are done.
void WoodActivityLayer::drawSpecial() {
    const auto next = wood().getNextNewDis();
    auto* button = find("btn_special");
    button->setVisible(next && next->kind == 1);
    for (int n = 1; n <= 2; ++n) {
        auto* panel = find("panel_special" + std::to_string(n));
        const bool shown = next && n <= int(next->group.size());
        panel->setVisible(shown);
        if (shown) fillSlot(*panel, displayOf(next->group[std::size_t(n - 1)]), 0.8f);
    }
    auto* text = find<QKLabel>("txt_special");
    if (!next)
        text->setText(data::text("wood_special_done"));
    else if (next->kind == 1)
        text->setText(data::text("wood_special_ready"));
    else
        text->setText(format("wood_special_next", next->group.front().length.value_or(0)));
}

// Reads the next reward afresh, as it may have changed since the button was drawn. A group of
// several goes to the choice screen, which sends the request itself; a single reward is requested
// at once, with index 1 if it names none.
void WoodActivityLayer::claimSpecial() {
    const auto next = wood().getNextNewDis();
    if (!next || next->kind != 1 || next->group.empty()) return;
    const int length = next->group.front().length.value_or(0);
    if (next->group.size() > 1) return wood().openChoiceLayer(length, next->group);
    wood().requestGetSpecialReward(length, next->group.front().index.value_or(1));
}

// --- a chest ----------------------------------------------------------------------------------------------------

XiakexingBaoxiang::XiakexingBaoxiang() : BaseLayer(std::string(kLayout)) { setClassName("XiakexingBaoxiang"); }

// The mark is computed for the current round, so the same chest entry shows a different need in
// another round.
void XiakexingBaoxiang::loadData(const s2c::WoodBoxReward& box, bool claimable) {
    const int position = box.box.value_or(0);
    const auto due = BoxLadder(wood().getBoxCounts()).dueAt(position - 1, wood().getRound());
    find<QKLabel>("txt_need")->setText(due ? format("wood_box_need", *due) : "");
    rewards_ = kit::RewardGrid(find<QKWidget>("panel_reward"),
                               {.columns = 4, .scale = 0.9f, .step = {104, 0}, .origin = {8, 4}});
    rewards_.show(displaysOf(box.rewardList.value_or(std::vector<s2c::DropItem>{})));
    // The claim button and the state text exclude each other.
    find("btn_get")->setVisible(claimable);
    find("txt_state")->setVisible(!claimable);
}

void XiakexingBaoxiang::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    // The button shows only on the claimable chest, and that is by chestAt the one whose index
    // from 0 equals the box index. The screen therefore need not remember its position.
    onClick("btn_get", [] { wood().requestGetExtraReward(wood().getBoxIndex()); });
    // Closes when the reward arrives, not at the click, so a request without an answer leaves the
    // screen open.
    listen(WoodActivityManager::WOOD_MAN_EXTRA_REWARD, [this] { the<AlertManager>().closeLayer(*this); });
}

// --- a play's result --------------------------------------------------------------------------------------------

XiakexingReward::XiakexingReward() : BaseLayer(std::string(kLayout)) { setClassName("XiakexingReward"); }

void XiakexingReward::loadData(const std::vector<s2c::DropItem>& rewards, int distance, int boxes) {
    find<QKLabel>("txt_distance")->setText(format("wood_result_distance", distance));
    find<QKLabel>("txt_boxes")->setText(format("wood_result_boxes", boxes));
    // A play that reached no chest hides the line instead of showing a 0.
    find("txt_boxes")->setVisible(boxes > 0);
    rewards_ = kit::RewardGrid(
        find<QKWidget>("panel_reward"),
        {.columns = 5, .scale = 0.9f, .step = {104, 0}, .look = kit::RewardSlot::Look::IconNameNum, .origin = {8, 4}});
    rewards_.show(displaysOf(rewards));
}

void XiakexingReward::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    onClick("btn_ok", [this] { the<AlertManager>().closeLayer(*this); });
    onClick("btn_again", [this] {
        // The screen closes before the next play is requested, so its result opens a new one.
        // After this call the handler uses nothing of this screen. Free plays are counted at the
        // click, so the last free one is followed by a paid one.
        the<AlertManager>().closeLayer(*this);
        wood().requestSelectWood(wood().getFreeTimes() >= 1 ? WoodActivityManager::kFreePlay
                                                            : WoodActivityManager::kGoodsPlay);
    });
}

// --- the choice of a special reward -----------------------------------------------------------------------------

WoodChoiceLayer::WoodChoiceLayer() : BaseLayer(std::string(kLayout)) { setClassName("WoodChoiceLayer"); }

// Takes the group by value because the screen may outlive the manager's list it was made from.
void WoodChoiceLayer::setData(int length, std::vector<s2c::WoodSpecialReward> group) {
    length_ = length;
    group_ = std::move(group);
    draw();
}

void WoodChoiceLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    for (int i = 1; i <= kChoices; ++i)
        onClick("panel_choice" + std::to_string(i) + ".btn_pick", [this, i] {
            // Guards the panels beyond the group's size. An entry without an index is requested by
            // its position, counted from 1.
            if (i <= int(group_.size()))
                wood().requestGetSpecialReward(length_, group_[std::size_t(i - 1)].index.value_or(i));
        });
    // Waits for the manager's answer before closing, so the player can pick again if none comes.
    listen(WoodActivityManager::WOOD_MAN_SPECIAL_REWARD_RESULT, [this] { the<AlertManager>().closeLayer(*this); });
}

void WoodChoiceLayer::onShow() {
    BaseLayer::onShow();
    draw();
}

void WoodChoiceLayer::draw() {
    find<QKLabel>("txt_need")->setText(format("wood_box_need", length_));
    for (int i = 1; i <= kChoices; ++i) {
        auto* panel = find("panel_choice" + std::to_string(i));
        const bool shown = i <= int(group_.size());
        panel->setVisible(shown);
        // The panel is already hidden here; going on would read past the end of the group.
        if (!shown) continue;
        // A reward that cannot be resolved clears the name, so a reused panel keeps no text of an
        // earlier group. A missing number shows as 1.
        const auto reward = displayOf(group_[std::size_t(i - 1)]);
        fillSlot(*part<QKWidget>(*panel, "panel_reward"), reward);
        part<QKLabel>(*panel, "txt_name")
            ->setText(reward ? reward->name.value_or("") + " x" + std::to_string(reward->number.value_or(1)) : "");
    }
}

}  // namespace nf::wooden_man
