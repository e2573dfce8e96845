/*
 * Draws the state held by TianJiLunManager and turns clicks into its requests; the layer itself
 * holds little more than the open page and the number of items shown. Drawing is split into items,
 * state and list, so that a manager event redraws the parts it concerns. No click changes the
 * picture of coins or results directly: that waits until the server's reply has updated the
 * manager and its event arrives. One row list serves four tabs, with page_ deciding both its
 * length and what a row says.
 */
#include "game/features/fortune_wheel/TianJiLunLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/RewardManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/ConfirmDialog.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/fortune_wheel/TianJiLunManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::fortune_wheel {
namespace {

const ScreenRegistration<TianJiLunLayer> tianJiLunLayerRegistration{std::string(TianJiLunManager::kMainLayer)};

// The order must match the buttons given to kit::Tabs in initUI, because the tab index is stored
// in page_ and compared with these values.
enum Page { kExtra, kRank, kServer, kMine };
constexpr float kItemScale = 0.8f;
constexpr std::string_view kMark = "result_mark";

TianJiLunManager& wheel() { return the<TianJiLunManager>(); }

// Formats a text by key; if the formatting fails the label gets an empty string.
std::string say(std::string_view key, const auto&... args) {
    return data::stringUtils::format(data::text(key), args...).value_or("");
}

// Gives name and amount, such as "Ax3" for three of A, and an empty string when there is no reward
// to show.
std::string nameOf(const std::optional<data::RewardDisplay>& reward) {
    if (!reward) return {};
    return reward->name.value_or("") + "x" + std::to_string(reward->number.value_or(0));
}

}  // namespace

TianJiLunLayer::TianJiLunLayer() : BaseLayer(std::string(kLayout)) { setClassName("TianJiLunLayer"); }

void TianJiLunLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The list is built before the tabs, because the tab callback draws into it.
    list_ = kit::RowList(*find("panel_list"), *find("panel_row"), [this](QKWidget& row, int i) { fillRow(row, i); });
    tabs_ = kit::Tabs(*this,
                      {find<QKButton>("tab_extra"), find<QKButton>("tab_rank"), find<QKButton>("tab_server"),
                       find<QKButton>("tab_mine")},
                      [this](int i) {
                          page_ = i;
                          // The ranking is fetched anew when its tab is chosen. drawList below
                          // shows the entries already held, and RECEIVE_RANK_INFO draws again when
                          // the reply is in.
                          if (i == kRank) wheel().requestRankList();
                          drawList();
                      });
    tabs_.select(kExtra);
}

void TianJiLunLayer::registerEvents() {
    using M = TianJiLunManager;
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    onClick("btn_start", [this] { start(); });
    onClick("btn_jackpot", [] { wheel().requestBrushJackPot(); });
    // Works as a toggle: pressing the coin that is in asks for type 0, which takes it out, while
    // pressing the other one asks for that type. With coin 1 in, this button sends 0 and the
    // second button sends 2.
    onClick("btn_coin1", [] { wheel().requestCoinIn(wheel().getCoinInType() == 1 ? 0 : 1); });
    onClick("btn_coin2", [] { wheel().requestCoinIn(wheel().getCoinInType() == 2 ? 0 : 2); });
    listen(M::RECEIVE_TIAN_JI_LUN_INFO, [this] {
        drawItems();
        drawState();
        drawList();
    });
    listen(M::RECEIVE_RANK_INFO, [this] { drawList(); });
    // The manager has stored the result before this event, so drawItems can move the mark to the
    // new item before the reward list opens.
    listen(M::RECEIVE_TIAN_JI_LUN_RESULT, [this] {
        drawItems();
        drawState();
        showResult();
    });
    listen(M::RECEIVE_BRUSH_JACK_POT, [this] { drawState(); });
    listen(M::RECEIVE_COIN_IN, [this] { drawState(); });
    listen(M::RECEIVE_24_BRUSH, [this] { drawState(); });
    listen(M::RECEIVE_PUSH_MSG, [this](bool) {
        drawState();
        drawList();
    });
}

void TianJiLunLayer::onShow() {
    BaseLayer::onShow();
    drawItems();
    drawState();
    drawList();
}

// Lets go of the list and tabs before the base class takes down the widgets they were built on.
// drawList checks for the empty list and does nothing then.
void TianJiLunLayer::removeUI() {
    list_ = {};
    tabs_ = {};
    BaseLayer::removeUI();
}

// Rebuilds the grid from scratch, filling rows of kColumns from left to right and from top to
// bottom.
void TianJiLunLayer::drawItems() {
    auto* panel = find("panel_items");
    panel->removeAllChildren();
    const auto& items = wheel().getItemList();
    const Size area = panel->getContentSize();
    // Rounds up so that a part-filled last row counts: 12 items in 5 columns give (12 + 4) / 5 = 3
    // rows.
    const int rows = (int(items.size()) + kColumns - 1) / kColumns;
    for (int i = 0; i < int(items.size()); ++i) {
        auto node = kit::RewardSlot::create(items[std::size_t(i)], kit::RewardSlot::Look::IconNum);
        node->setScale(kItemScale);
        panel->addChild(node);
        // The added 0.5 aims at the middle of a cell. Item i = 6 of 12 is in column 1 and row 1,
        // so x is 1.5 / 5 = 0.3 of the width and y is half the height. y is taken off the height
        // because row 0 belongs at the top.
        const float x = area.width * (float(i % kColumns) + 0.5f) / float(kColumns);
        const float y = area.height - (area.height / float(std::max(rows, 1))) * (float(i / kColumns) + 0.5f);
        kit::RewardSlot::centreAt(*node, {x, y});
        // The last turn's item stands out.
        if (i + 1 == wheel().getResultIndex()) {
            auto mark = std::make_shared<QKImage>();
            mark->setTexture("ui_new/tianjilun/img_mark.png");
            mark->setName(std::string(kMark));
            mark->setPosition({x, y});
            panel->addChild(mark, -1);
        }
    }
    itemsShown_ = int(items.size());
}

void TianJiLunLayer::drawState() {
    find<QKLabel>("txt_free")->setText(say("TianJiLun_free", wheel().getFreeTimes()));
    find<QKLabel>("txt_jackpot")->setText(std::to_string(wheel().getJackPot()));
    // A coin type missing from the server's table comes back as an empty row, so its label shows
    // zeros.
    for (int type : {1, 2}) {
        const CoinRow coin = wheel().getCoinInfoByType(type);
        find<QKLabel>("txt_coin" + std::to_string(type))->setText(say("TianJiLun_coin_row", coin.multiple, coin.score));
    }
    const int in = wheel().getCoinInType();
    // 0 means no coin is in, and then the fixed text is used; otherwise the type also serves as
    // the index into the list of coin names.
    find<QKLabel>("txt_coin_in")
        ->setText(in > 0 ? say("TianJiLun_coin_in", data::textListAt("TianJiLun_coin_names", in),
                               wheel().getCoinInfoByType(in).multiple)
                         : data::text("TianJiLun_coin_none"));
    const auto& mine = wheel().getMyRankInfo();
    // A rank of 0 stands for not being ranked and is replaced by a text; the score is shown either
    // way.
    find<QKLabel>("txt_myrank")
        ->setText(say("TianJiLun_my_rank", mine.rank > 0 ? std::to_string(mine.rank) : data::text("TianJiLun_unranked"),
                      mine.score));
}

// Sets the row count from the same source that fillRow reads for the page, so a change to one
// branch needs the same change in the other. The default branch is the player's own feed.
void TianJiLunLayer::drawList() {
    if (!list_) return;
    switch (page_) {
        case kExtra:
            list_.setCount(wheel().getExtraRewardSize());
            break;
        case kRank:
            list_.setCount(wheel().rankList().length());
            break;
        case kServer:
            list_.setCount(wheel().getMsgSizeByType(1));
            break;
        default:
            list_.setCount(wheel().getMsgSizeByType(2));
            break;
    }
}

// Rows count from 0, but the extra rewards and the ranking are read by places from 1, hence index
// + 1; the feeds are plain vectors and take the index as it is. An index beyond the data leaves
// the row untouched.
void TianJiLunLayer::fillRow(QKWidget& row, int index) {
    auto* text = kit::part<QKLabel>(row, "txt_row");
    if (!text) return;
    if (page_ == kExtra) {
        const ExtraReward* extra = wheel().getExtraRewardInfoByIdx(index + 1);
        if (!extra) return;
        std::string needed;
        // The separator goes in front of each name but the first, so two conditions read
        // "Ax1、Bx2".
        for (const auto& r : extra->result) needed += (needed.empty() ? "" : "、") + nameOf(r);
        return text->setText(say("TianJiLun_extra_row", needed, nameOf(extra->reward)));
    }
    if (page_ == kRank) {
        const auto* r = wheel().rankList().getObjectAt(index + 1);
        if (!r) return;
        return text->setText(
            say("TianJiLun_rank_row", r->rank.value_or(0), r->name.value_or(""), r->score.value_or(0)));
    }
    const auto& feed = wheel().getMsgByType(page_ == kServer ? 1 : 2);
    if (std::size_t(index) >= feed.size()) return;
    const auto& notice = feed[std::size_t(index)];
    const auto item = notice.item.value_or(s2c::DropItem{});
    text->setText(say("TianJiLun_notice_row", notice.playerName.value_or(""),
                      nameOf(data::getReward({item.type, item.itemId, item.number}))));
}

// A free turn is asked for at once, without dialog or cost. Otherwise the price comes from the
// constants table and the player confirms it, with break_start_cost_tip remembering the wish not
// to be asked again.
void TianJiLunLayer::start() {
    if (wheel().getFreeTimes() > 0) return wheel().requestTianJiLunStart();
    const int cost = int(data::ConstantData().getValue("TianJiLun.Start.Cost"));
    kit::ConfirmDialog::ask(kit::Remind::session(wheel().break_start_cost_tip),
                            {.msg = say("TianJiLun_start_cost", cost)}, [cost] {
                                // The balance is tested when the player confirms, not when the
                                // dialog opens, and the request is sent only if it suffices. cost
                                // is captured by value because start() may have returned by then.
                                if (the<model::MainPlayer>().isEnough(data::EnumDropType::SYCEE, cost))
                                    wheel().requestTianJiLunStart();
                            });
}

// Turns the drops of the last turn into displayable rewards and passes on the multiple the manager
// worked out. Drops without a display are left out, and if none remains no list opens.
void TianJiLunLayer::showResult() {
    QKArray<data::RewardDisplay> rewards;
    for (const auto& r : wheel().getReward())
        if (auto reward = data::getReward({r.item.type, r.item.itemId, r.item.number})) {
            reward->multiple = r.multiple;
            rewards.push(*reward);
        }
    if (!rewards.empty()) the<RewardManager>().showRewardListLayer(rewards);
}

}  // namespace nf::fortune_wheel
