/*
 * Fills four group-buy screens from the activities manager's goods, with shared helpers for the
 * first reward, the price ladder and the progress bar. The page and the list of own group buys
 * both open the buy dialog through openBuyDialog, handing over only ids, and the dialog looks the
 * goods up for itself. The goods update message makes the page and the own list reload, and the
 * dialog is bound to it as well. The buyers' list is read once, when its layer is constructed.
 * Each list layer must store its data before it sets the row count, because the row callbacks read
 * that data by index.
 */
#include "game/features/events/Activity_TuanGou.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/Part.h"
#include "game/connection/CommonManager.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/features/events/EventsShared.h"
#include "game/features/events/GrouponLadder.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKSlider.h"

namespace nf::events {
namespace {

ScreenRegistration<TuangouShoppingLayer> shopping{std::string(TuangouShoppingLayer::kPath)};
ScreenRegistration<MyTuanGouLayer> mine{std::string(MyTuanGouLayer::kPath)};
ScreenRegistration<TuanGouHistoryLayer> buyers{std::string(TuanGouHistoryLayer::kPath)};

using M = OperationActivitiesManager;
using kit::part;

constexpr std::string_view kGrouponRule = "shoppingingroup";
constexpr std::string_view kBuyFace = "ui_new/operatingactivities/btn_tuangou.png",
                           kBuyMoreFace = "ui_new/operatingactivities/btn_bugou.png",
                           kReachedPin = "ui_new/operatingactivities/img_biaoji.png",
                           kAheadPin = "ui_new/operatingactivities/img_nobiaoji.png";
constexpr float kLadderPitch = 30;
/// A ladder row's faces, in the order of groupon::Face.
constexpr const char* kFaces[] = {"img_weidacheng", "img_dangqian", "img_yidacheng"};

// Touch and grey always change together, and both are written either way, so filling a row again
// clears what an earlier state left.
void setUsable(QKButton& button, bool usable) {
    button.setTouchEnabled(usable);
    button.setGrayEnabled(!usable);
}

std::string counts(int a, int b) { return std::to_string(a) + "/" + std::to_string(b); }

/// The goods' first reward in slot img_bg_1 and its name.
void showFirstReward(QKWidget& row, const ActivityRewardEntry& entry) {
    // Holds one reward or none. With none the slots are still filled, from an empty list, and the
    // name is blanked, so a refilled row keeps nothing of its former goods.
    std::vector<data::RewardDisplay> first;
    if (!entry.reward.empty()) first.push_back(entry.reward.front());
    fillRewardSlots(row, first);
    part<QKLabel>(row, "txt_iconname")->setText(first.empty() ? "" : first.front().name.value_or(""));
}

/// The clones of a hidden template beside it, made once and named template1.. templateN.
std::vector<QKWidget*> clonesOf(QKWidget& holder, std::string_view templateName, int n) {
    // The lookup by name makes this repeatable: a second call for the same holder finds template1
    // to templateN and adds nothing. The template must have a QKWidget as parent. The returned
    // pointers are borrowed from that parent, which keeps the copies. Callers set each copy's
    // visibility themselves, since the template they come from is hidden.
    auto* source = part(holder, templateName);
    source->setVisible(false);
    std::vector<QKWidget*> out;
    auto* parent = dynamic_cast<QKWidget*>(source->getWidgetParent());
    for (int k = 1; k <= n; ++k) {
        const std::string name = std::string(templateName) + std::to_string(k);
        QKWidget* copy = parent->getChildByName(name);
        if (!copy) {
            auto made = source->clone();
            made->setName(name);
            parent->addChild(made);
            copy = made.get();
        }
        out.push_back(copy);
    }
    return out;
}

/// The page's ladder rows under a goods row.
void showLadder(QKWidget& row, const GrouponGoods& goods) {
    // Line k stands 30 times k below the template, so the third is 60 lower. A line that is not
    // shown is hidden and skipped, without moving the others up.
    const auto rows = groupon::ladderRows(goods);
    const auto lines = clonesOf(row, "panel_cell_price", groupon::kLadderRows);
    const Vec2 at = part(row, "panel_cell_price")->getPosition();
    for (int k = 0; k < groupon::kLadderRows; ++k) {
        const auto& r = rows[std::size_t(k)];
        QKWidget& line = *lines[std::size_t(k)];
        line.setPosition({at.x, at.y - kLadderPitch * float(k)});
        line.setVisible(r.shown);
        if (!r.shown) continue;
        const std::string label = r.first ? data::text("activity_TuanGou1") : pageText("activity_TuanGou", r.fromNum);
        // The loop runs over the faces in kFaces and shows the one whose index equals r.face. The
        // other two are hidden each time, because a refill may change a row's face.
        for (int f = 0; f < 3; ++f) {
            auto* face = part(line, kFaces[f]);
            const bool shown = int(r.face) == f;
            face->setVisible(shown);
            if (!shown) continue;
            part<QKLabel>(*face, "txt_now_price")->setText(label);
            part<QKLabel>(*face, "txt_now_price_num")->setText(std::to_string(r.price));
        }
    }
}

/// The bar, its text and the tier marks of a panel_giftDesc for a counted server total; the sycee returned on so
/// many units in img_fanyuanbao's txt_price.
groupon::Progress showProgress(QKWidget& holder, const GrouponGoods& goods, int counted, int units, bool pullBack) {
    // counted is what the bar and the marks stand for, while units only enters the sycee returned.
    // Keeping them apart lets the dialog preview a purchase and the own list show real figures
    // with the same code. The progress is handed back so that the dialog can read the units still
    // missing.
    auto* desc = part(holder, "panel_giftDesc");
    auto* bar = part<QKLoadingBar>(*desc, "bar_jindu");
    const float width = bar->getSize().width;
    auto* tip = part(*desc, "Panel_tips");
    const auto at = groupon::progress(goods, counted, width, tip->getSize().width, pullBack);
    bar->setPercent(float(at.percent));
    part<QKLabel>(*desc, "txt_number")->setText(counts(counted, goods.serverBuyLimitNum));
    // The marks' x values are offsets from the bar's middle, so that middle is worked out in the
    // parent's coordinates first. A bar from 40 to 340 has its centre at 190, and a mark with x
    // -50 stands at 140.
    const float centre = (bar->getLeftInParent() + bar->getRightInParent()) / 2;
    // Read from the template, whose pin is never moved. Adding m.pinX to a copy's own position
    // instead would shift the pin further on every refresh.
    const float pinX = part(*tip, "img_tips")->getPositionX();
    const auto marks = clonesOf(*desc, "Panel_tips", groupon::kMarkedTiers);
    for (int i = 0; i < groupon::kMarkedTiers; ++i) {
        const auto& m = at.marks[std::size_t(i)];
        QKWidget& mark = *marks[std::size_t(i)];
        mark.setVisible(m.shown);
        if (!m.shown) continue;
        mark.setPositionX(centre + m.x);
        part<QKLabel>(mark, "txt_price")->setText(std::to_string(m.price));
        part<QKLabel>(mark, "txt_goumai")->setText(pageText("activity_TuanGouDesTips", m.num));
        part(mark, "img_hengxian")->setVisible(false);
        auto* pin = part<QKImage>(mark, "img_tips");
        pin->setPositionX(pinX + m.pinX);
        pin->setTexture(std::string(m.reached ? kReachedPin : kAheadPin));
    }
    part<QKLabel>(*part(holder, "img_fanyuanbao"), "txt_price")
        ->setText(std::to_string(groupon::returned(goods, at, units)));
    return at;
}

void openBuyDialog(int activityId, int goodsId) {
    openPopup(makeLayer<TuangouShoppingLayer>(GrouponGoodsRef{activityId, goodsId}));
}

}  // namespace

// --- the page ------------------------------------------------------------------------------------------------------

Activity_TuanGou::Activity_TuanGou(int activityId) : ShopPage(std::string(kLayout), activityId) {
    setClassName("Activity_TuanGou");
}

// The two button handlers hold no pointer to the page, just the activity's id by value or nothing
// at all.
void Activity_TuanGou::bindPage() {
    const int activity = activityId();
    onClick("btn_mytuangou", [activity] { openPopup(makeLayer<MyTuanGouLayer>(activity)); });
    onClick("btn_help", [] { the<connection::CommonManager>().showRuleLyaer(std::string(kGrouponRule)); });
    listen(M::MSG_GROUP_ON_UPDATE, [this] { reloadGoods(); });
}

void Activity_TuanGou::fillRow(QKWidget& row, const ActivityRewardEntry& entry) {
    const auto* goods = entry.as<GrouponGoods>();
    // An entry that carries no group-buy goods or no reward leaves the row as it was.
    if (!goods || entry.reward.empty()) return;
    auto* badge = part<QKImage>(row, "img_tips");
    // A missing discount and a discount of zero both hide the badge. A discount of 8 picks the
    // picture z8.png.
    badge->setVisible(goods->discount.has_value() && *goods->discount > 0);
    if (badge->isVisible())
        badge->setTexture("ui_new/operatingactivities/z" + std::to_string(*goods->discount) + ".png");
    auto* left = part(row, "txt_shengyubuy");
    part<QKLabel>(*left, "txt_number")->setText(std::to_string(goods->selfLeft()));
    left->setVisible(!goods->isEnd);
    auto* button = part<QKButton>(row, "btn_buy");
    const int activity = activityId(), goodsId = entry.id;
    // Bound before its state: binding makes a button touchable.
    onClick(*button, [activity, goodsId] { openBuyDialog(activity, goodsId); });
    // Both conditions are needed: units left are no use once the goods has ended, and a running
    // goods may be used up for this player.
    setUsable(*button, goods->selfLeft() > 0 && !goods->isEnd);
    // The picture follows the player's own units, not the server's: one unit already bought
    // switches it to kBuyMoreFace.
    button->setTextureNormal(std::string(goods->selfBuyCurrentNum > 0 ? kBuyMoreFace : kBuyFace));
    showFirstReward(row, entry);
    part<QKLabel>(row, "txt_iconnameCopy")->setText(counts(goods->serverBuyCurrentNum, goods->serverBuyLimitNum));
    showLadder(row, *goods);
}

// --- the buy dialog ------------------------------------------------------------------------------------------------

TuangouShoppingLayer::TuangouShoppingLayer() : TuangouShoppingLayer(GrouponGoodsRef{}) {}

// Just the ids are kept here; the goods is looked up in initUI, once the widgets exist.
TuangouShoppingLayer::TuangouShoppingLayer(GrouponGoodsRef goods) : BaseLayer(std::string(kLayout)), ref_(goods) {
    setClassName("TuangouShoppingLayer");
}

void TuangouShoppingLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (const char* hidden : {"txt_buy_limit_tips", "bg_jindushuzhi"}) find(hidden)->setVisible(false);
    // Must come before the picker is made, as the picker takes stockNum_ for its limit.
    readGoods();
    picker_ = kit::QuantityPicker(*this, kit::QuantityPicker::inShoppingLayout(*this), stockNum_,
                                  [this](int) { showCount(); });
}

void TuangouShoppingLayer::registerEvents() {
    bindBuyDialog(
        *this, M::MSG_GROUP_ON_UPDATE, [] { return events().checkNeedCloseGrouponShopLayer(); }, [this] { buy(); },
        [this] {
            // Read first, since redraw takes stock, price and item from the fields that readGoods
            // stores.
            readGoods();
            redraw();
        });
}

void TuangouShoppingLayer::onShow() {
    BaseLayer::onShow();
    redraw();
}

// The units still open are the own limit less those bought, held between 0 and 99: a limit of 150
// with 20 bought gives 130 and so 99, and a limit of 5 with 7 bought gives 0 instead of a negative
// stock.
void TuangouShoppingLayer::readGoods() {
    // The whole goods list, sale windows aside; a goods gone keeps what was read before.
    const auto* entry = events().getActivityRewardData(ref_.activityId, ref_.goodsId);
    const auto* goods = entry ? entry->as<GrouponGoods>() : nullptr;
    if (!goods) return;
    // Kept as a copy, so the dialog can go on drawing after the manager's entry has gone.
    goods_ = *goods;
    // An empty reward or one without an item id gives 0. redraw then looks up item 0 and hides the
    // goods panel if the table has no such item.
    itemId_ = entry->reward.empty() ? 0 : entry->reward.front().itemid.value_or(0);
    // Only the player's own limit bounds the dialog: the server-wide count may be passed.
    stockNum_ = std::clamp(goods->selfBuyLimitNum - goods->selfBuyCurrentNum, 0, kMostUnits);
    nowPrice_ = goods->price;
}

void TuangouShoppingLayer::redraw() {
    const auto* item = data::ItemData().objectByID(itemId_);
    // Without the item nothing of the goods is shown.
    find("panel_giftDesc")->setVisible(item != nullptr);
    if (!item) return;
    find<QKLabel>("txt_name")->setText(item->name);
    find<QKPanel>("img_quality_bg")->setBackGroundImage(data::GetBackgroundForGoods(*item));
    find<QKImage>("img_icon")->setTexture(item->GetPath());
    find<QKLabel>("txt_each")->setText(std::to_string(nowPrice_));
    // The first draw that finds its item starts at 1, and later ones keep the player's choice. The
    // count is read before the limit is changed and put back after it, so an update arriving while
    // the dialog is open does not reset the choice.
    const int wanted = shown_ ? picker_.count() : 1;
    shown_ = true;
    picker_.setLimit(std::max(stockNum_, 0));
    picker_.setCount(wanted);
    // Called here as well as from the picker, so that the total and the bar follow a new price or
    // server count even when the chosen number stays the same.
    showCount();
}

void TuangouShoppingLayer::showCount() {
    // With nothing left to buy the number is 0, whatever the picker holds.
    const int n = stockNum_ > 0 ? picker_.count() : 0;
    showBuyTotal(*this, stockNum_, n, nowPrice_);
    // The purchase previewed: the server's units with the chosen ones, the marks, the next tier and the sycee back.
    const int counted = goods_.serverBuyCurrentNum + n;
    // With 480 units bought on the server, 3 of them the player's, choosing 5 more draws the bar
    // for 485 and works out the return on 8.
    const auto at = showProgress(*this, goods_, counted, n + goods_.selfBuyCurrentNum, true);
    auto* hint = find<QKLabel>("lbl_remaining_title");
    // With no units missing the line is hidden and its old text left alone.
    hint->setVisible(at.missing.has_value());
    if (at.missing) hint->setText(pageText("activity_TuanGouTips", *at.missing));
}

void TuangouShoppingLayer::setQuantity(int count) { picker_.setCount(count); }

void TuangouShoppingLayer::buy() {
    // The same rule as in showCount, so the number sent is the number shown. Nothing is requested
    // unless startBuying agrees to that count and price.
    const int count = stockNum_ > 0 ? picker_.count() : 0;
    if (startBuying(count, nowPrice_)) events().requestGrouponBuy(ref_.goodsId, count);
}

// --- the own group buys --------------------------------------------------------------------------------------------

MyTuanGouLayer::MyTuanGouLayer() : MyTuanGouLayer(0) {}

MyTuanGouLayer::MyTuanGouLayer(int activityId) : BaseLayer(std::string(kLayout)), id_(activityId) {
    setClassName("MyTuanGouLayer");
}

void MyTuanGouLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // Made before reload, which sets the count on it.
    rows_ = kit::RowList(*find("Panel_MyHistory"), *find("img_desc_bg"),
                         [this](QKWidget& row, int i) { fillRow(row, i); }, {.rowGap = 6});
    reload();
}

void MyTuanGouLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    listen(M::MSG_GROUP_ON_UPDATE, [this] { reload(); });
}

// The list is replaced before the count is set, because fillRow reads rewardList_ by place. An
// empty list shows img_Notuangou and sets a count of zero.
void MyTuanGouLayer::reload() {
    rewardList_ = events().getMyGrouponList();
    find("img_Notuangou")->setVisible(rewardList_.empty());
    rows_.setCount(int(rewardList_.size()));
}

void MyTuanGouLayer::fillRow(QKWidget& row, int place) {
    if (place < 0 || place >= int(rewardList_.size())) return;
    const auto& entry = rewardList_[std::size_t(place)];
    const auto* goods = entry.as<GrouponGoods>();
    if (!goods || entry.reward.empty()) return;
    showFirstReward(row, entry);
    part<QKLabel>(*part(row, "txt_restbuynumber"), "txt_number")->setText(std::to_string(goods->selfLeft()));
    // Only the remainder counts here: an ended goods with units left stays buyable.
    auto* button = part<QKButton>(row, "btn_buy");
    // The ids are copied for the two handlers: reload replaces rewardList_, so a reference to the
    // entry would be left dangling.
    const int activity = id_, goodsId = entry.id;
    onClick(*button, [activity, goodsId] { openBuyDialog(activity, goodsId); });
    setUsable(*button, goods->selfLeft() > 0);
    button->setTextureNormal(std::string(goods->selfBuyCurrentNum > 0 ? kBuyMoreFace : kBuyFace));
    // Draws what has really been bought, with no chosen units added as in the dialog, and without
    // the pull back.
    showProgress(row, *goods, goods->serverBuyCurrentNum, goods->selfBuyCurrentNum, false);
    onClick(*part<QKButton>(row, "btn_xiangqing"), [activity, goodsId] {
        openPopup(makeLayer<TuanGouHistoryLayer>(GrouponGoodsRef{activity, goodsId}));
    });
}

// --- the buyers ----------------------------------------------------------------------------------------------------

TuanGouHistoryLayer::TuanGouHistoryLayer() : TuanGouHistoryLayer(GrouponGoodsRef{}) {}

// The buyers are copied into the layer here and there is no listener for updates, so later
// purchases do not change an open list.
TuanGouHistoryLayer::TuanGouHistoryLayer(GrouponGoodsRef goods)
    : BaseLayer(std::string(kLayout)), ref_(goods), playerList_(the<M>().getGrouponHistoryList(goods.goodsId)) {
    setClassName("TuangouHistoryLayer");  // its module's name, as screens are looked up
}

void TuanGouHistoryLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rows_ = kit::RowList(*find("Panel_paihang"), *find("img_paihangliebiao"),
                         [this](QKWidget& row, int i) {
                             // A place outside the list leaves the row untouched.
                             if (i < 0 || i >= int(playerList_.size())) return;
                             const auto& b = playerList_[std::size_t(i)];
                             part<QKLabel>(row, "txt_playername")->setText(b.name);
                             part<QKLabel>(row, "txt_factionname")->setText(b.guildName);
                             part<QKLabel>(row, "txt_buynumber")->setText(std::to_string(b.num));
                         },
                         {.rowGap = 4});
    rows_.setCount(int(playerList_.size()));
}

void TuanGouHistoryLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

}  // namespace nf::events
