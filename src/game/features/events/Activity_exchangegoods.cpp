/*
 * Runs an exchange from the row to the claim message. A row (exchangeCell) reads the terms once,
 * in build, and refreshes the times left and the held counts later. With one possible input its
 * button goes straight on; with several it opens exchangeSelectItemLayer, which works on a copied
 * ExchangeChoice. Either way leads to a plain confirm or, when the player holds a discount item
 * and the exchange has no extra cost, to ActivityDiscountReplyLayer. Both ends send the same
 * claim, with the input written as text and a discount id that is 0 for none.
 */
#include "game/features/events/Activity_exchangegoods.h"

#include <algorithm>
#include <cmath>

#include "framework/core/StringUtils.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RewardSlot.h"
#include "game/connection/CommonManager.h"
#include "game/data/DropRecord.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/features/events/EventsShared.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKScrollView.h"
#include "widgets/QKTableView.h"

namespace nf::events {
namespace {

// Registers the layers under their paths; a row's tap opens the chooser by this path.
ScreenRegistration<exchangeSelectItemLayer> chooser{std::string(exchangeSelectItemLayer::kPath)};
ScreenRegistration<ActivityDiscountReplyLayer> picker{std::string(ActivityDiscountReplyLayer::kPath)};

using M = OperationActivitiesManager;
using data::EnumDropType;
using data::RewardDisplay;
using kit::part;

constexpr float kGoodsIconScale = 0.7f, kGoodsIconStep = 76;
constexpr std::string_view kChooserIcon = "ui_new/operatingactivities/img_suijibaoshi.png",
                           kChooseFace = "ui_new/operatingactivities/btn_choosetochange.png",
                           kDirectFace = "ui_new/operatingactivities/btn_duihuan.png",
                           kEquals = "ui_new/operatingactivities/img_denghao.png";
constexpr Color3 kFullColor{255, 255, 255}, kHalf{128, 128, 128};

// The number comes from the caller and not from r, so that the discount picker can test the
// reduced amount.
bool enough(const RewardDisplay& r, std::int64_t number) {
    model::CostRecord cost;
    cost.type = EnumDropType(r.type.value_or(0));
    cost.itemid = r.itemid;
    cost.number = number;
    return the<model::MainPlayer>().getGoodsIsEnough(cost);
}

std::string nameOf(const RewardDisplay& r) { return r.name.value_or(""); }

// Empty when the item table has no such item, which discountedNumber takes as full price.
std::optional<int> usableOf(int itemId) {
    const auto* row = data::ItemData().objectByID(itemId);
    return row ? std::optional(row->usable) : std::nullopt;
}

// A new picker is made for each call. setInfo clones the slot that initUI keeps, so it can follow
// makeLayer only because the layout is loaded by then.
void openDiscountPicker(std::vector<RewardDisplay> inputs, std::vector<RewardDisplay> outputs,
                        std::vector<RewardDisplay> discounts, int index, int activityId) {
    auto picker = makeLayer<ActivityDiscountReplyLayer>();
    picker->setInfo(std::move(inputs), std::move(outputs), std::move(discounts), index, activityId);
    auto& alerts = the<AlertManager>();
    alerts.addLayer(picker, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

/// The checks and the confirm of an exchange without a discount: the input and every cost held, then the claim
/// with the full input once confirmed.
void confirmExchange(const RewardDisplay& input, const std::vector<RewardDisplay>& costs,
                     const std::vector<RewardDisplay>& outputs, int activityId, int index) {
    // The input goes first, so when several goods are short the toast names the input before any
    // cost.
    std::vector<RewardDisplay> given{input};
    given.insert(given.end(), costs.begin(), costs.end());
    for (const auto& r : given)
        if (!enough(r, r.number.value_or(0))) {
            toastMessage(pageText("exchangeCell_not_enough", nameOf(r)));
            return;
        }
    SureOptions options;
    options.msg = pageText("exchangeCell_exchange_tips", exchangeGoodsText(given), exchangeGoodsText(outputs));
    // The text is made now and captured by value: input refers into the caller's list, which may
    // have changed by the time the player confirms.
    const std::string claimed = exchangeInputText(input);
    the<connection::CommonManager>().showOperateSureLayer(
        [activityId, index, claimed](const auto&) {
            events().sendMsgToGetActivityReward(activityId, index, false, 0, claimed);
        },
        nullptr, std::move(options));
}

}  // namespace

// usable is the percentage still to be paid, rounded down: 10 at 75 gives 7.5 and so 7. Without a
// value the number is returned untouched.
std::int64_t discountedNumber(std::int64_t number, std::optional<int> usable) {
    if (!usable) return number;
    const double rate = double(*usable) * 0.01;
    return static_cast<std::int64_t>(std::floor(double(number) * rate));
}

// The rate is applied to each good by itself and each result is rounded down: 10 of A and 3 of B
// at 50 read "AX5,BX1". An empty list gives an empty text.
std::string exchangeGoodsText(const std::vector<RewardDisplay>& goods, std::optional<int> usable) {
    std::string text;
    for (const auto& r : goods) {
        if (!text.empty()) text += ",";
        text += nameOf(r) + "X" + std::to_string(discountedNumber(r.number.value_or(0), usable));
    }
    return text;
}

// Type, item id and number joined by commas, as in "1,30,5"; absent fields become 0. The number is
// the full one, also when a discount is used.
std::string exchangeInputText(const RewardDisplay& input) {
    return std::to_string(input.type.value_or(0)) + "," + std::to_string(input.itemid.value_or(0)) + "," +
           std::to_string(input.number.value_or(0));
}

// --- a row ---------------------------------------------------------------------------------------------------------

exchangeCell::exchangeCell(int activityId, int rewardId)
    : BaseLayer(std::string(kLayout)), activityId_(activityId), rewardId_(rewardId) {
    setClassName("exchangeCell");
}

void exchangeCell::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (const char* hidden : {"img_bg_1", "img_bg_2", "img_bg_3", "img_equal"}) find(hidden)->setVisible(false);
    build();
}

// Lays the goods out from left to right: input, costs, equals sign, outputs. Without terms the row
// stays bare, and refreshUI gives up on the same test. It runs once, from initUI; a second run
// would add the goods to the strip again.
void exchangeCell::build() {
    const auto* entry = events().getActivityRewardData(activityId_, rewardId_);
    const auto* terms = entry ? entry->as<ExchangeTerms>() : nullptr;
    if (!terms) return;
    auto* strip = find("Panel_Wuping");
    const float middle = strip->getSize().height / 2;
    // x is the centre of the next icon. With one input, one cost and one output the centres are 38
    // and 114, the equals sign is at 190 and the output at 266.
    float x = kGoodsIconStep / 2;
    const auto place = [&](const WidgetPtr& node) {
        node->setScale(kGoodsIconScale);
        strip->addChild(node);
        kit::RewardSlot::centreAt(*node, {x, middle});
        x += kGoodsIconStep;
    };
    needGoodsList_ = rewardTriples(terms->input, '&');
    // The chooser icon stands for all the inputs, so its frame takes the highest quality among
    // them, and 1 when none gives a quality.
    int quality = 1;
    for (const auto& r : needGoodsList_) {
        quality = std::max(quality, r.quality.value_or(1));
        if (r.type == int(EnumDropType::RECRUITINTEGRAL)) bIsRecruitIntegral_ = true;
    }
    auto* button = find<QKButton>("Button_Exchange_1");
    // Any count other than one takes the chooser path. The same flag later decides what a tap on
    // the button does.
    direct_ = needGoodsList_.size() == 1;
    if (direct_) {
        auto node = kit::createIconNumAndBagNode(needGoodsList_.front());
        // heldNodes_ gets the bare pointer while place puts the node into the strip. The node has
        // to stay there for as long as refreshUI redraws through that pointer.
        heldNodes_.emplace_back(node.get(), needGoodsList_.front());
        place(node);
        button->setTextureNormal(std::string(kDirectFace));
    } else {
        auto node = kit::createBgQualityNode(kChooserIcon, quality);
        if (auto* frame = part(*node, "bg_icon")) onClick(*frame, [this] { onExSelectItemClickHandle(); });
        place(node);
        button->setTextureNormal(std::string(kChooseFace));
    }
    costList_ = rewardTriples(terms->cost, '&');
    // Costs join heldNodes_ because their held counts change; the outputs further down show a
    // fixed number and are left out.
    for (const auto& r : costList_) {
        auto node = kit::createIconNumAndBagNode(r);
        heldNodes_.emplace_back(node.get(), r);
        place(node);
    }
    auto equals = QKImage::create(std::string(kEquals));
    strip->addChild(equals);
    equals->setPosition({x, middle});
    x += kGoodsIconStep;
    gotGoodsList_ = rewardTriples(terms->out, '&');
    for (const auto& r : gotGoodsList_) place(kit::createIconNumNode(r));
    onClick(*button, [this] { onExSelectItemClickHandle(); });
}

void exchangeCell::refreshUI() {
    const auto* entry = events().getActivityRewardData(activityId_, rewardId_);
    const auto* terms = entry ? entry->as<ExchangeTerms>() : nullptr;
    if (!terms) return;
    // The times left: a status of 5 with a changeTime of 2 shows 3. The click handlers refuse an
    // exchange at 0 or below, using the value stored here, so a row must be refreshed before it
    // can be used.
    exchangeCount_ = entry->statusOr(0) - terms->changeTime;
    find<QKLabel>("txt_times")->setText(std::to_string(exchangeCount_));
    auto* badge = find<QKImage>("Image_Exchange_1");
    // The discount number is part of the picture's name: 8 loads "z8.png", and 0 hides the badge.
    badge->setVisible(terms->discount > 0);
    if (terms->discount > 0)
        badge->setTexture("ui_new/operatingactivities/z" + std::to_string(terms->discount) + ".png");
    // Goods show the bag's count beside the number asked; a currency shows the number alone, as the wallet in the
    // top bar holds it (the bag holds none of it).
    for (auto& [node, reward] : heldNodes_) {
        if (reward.type == int(EnumDropType::GOODS))
            kit::loadIconBagNode(*node, reward);
        else
            kit::loadIconNode(*node, reward, true);
    }
}

// Rebuilds discountTypeList_ from the bag on every call, so callers must call it before they read
// the list. Kinds the player holds none of are skipped.
bool exchangeCell::haveDiscount() {
    discountTypeList_.clear();
    const auto* record = events().getActivityInfo(activityId_);
    if (!record) return false;
    auto& bag = the<model::BagManager>();
    for (const int id : record->discountTypeList)
        if (const int held = bag.getItemNumById(id); held > 0) {
            data::DropRecord drop;
            drop.type = int(EnumDropType::GOODS);
            drop.itemId = id;
            // The number here is how many the player holds, which the picker displays; the rate is
            // looked up later from the item's usable value.
            drop.number = held;
            if (auto shown = data::getReward(drop)) discountTypeList_.push_back(*shown);
        }
    return !discountTypeList_.empty();
}

// Copies everything the chooser needs, so the layer does not depend on the row afterwards.
ExchangeChoice exchangeCell::choice() {
    ExchangeChoice c;
    c.exchangeCount = exchangeCount_;
    c.needGoodsList = needGoodsList_;
    c.costList = costList_;
    c.gotGoodsList = gotGoodsList_;
    // haveDiscount() stands first so that it runs even when there are costs; the copy of
    // discountTypeList_ below relies on it. An extra cost rules a discount out.
    c.haveDiscount = haveDiscount() && costList_.empty();
    c.discountTypeList = discountTypeList_;
    c.index = index_;
    c.activityId = activityId_;
    return c;
}

void exchangeCell::onExSelectItemClickHandle() {
    if (direct_) return onExchangeClickHandle();
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerToQueueAndCacheByFile<exchangeSelectItemLayer>(exchangeSelectItemLayer::kPath,
                                                                                LayerMode::BlockAndGray);
    // The layer is cached between openings, so setData has to replace whatever an earlier row left
    // in it.
    layer.setData(choice());
    alerts.show();
}

// The path for a single input. The times left are tested first, so a used-up exchange gives that
// toast whatever the player holds.
void exchangeCell::onExchangeClickHandle() {
    if (exchangeCount_ <= 0) {
        toastMessage(data::text("exchangeCell_times_over"));
        return;
    }
    if (needGoodsList_.empty()) return;
    // The call also fills the discountTypeList_ passed on the next line.
    if (haveDiscount() && costList_.empty())
        return openDiscountPicker(needGoodsList_, gotGoodsList_, discountTypeList_, index_, activityId_);
    confirmExchange(needGoodsList_.front(), costList_, gotGoodsList_, activityId_, index_);
}

// --- the page ------------------------------------------------------------------------------------------------------

Activity_exchangegoods::Activity_exchangegoods(int activityId) : ActivityPage(std::string(kLayout)), id_(activityId) {
    setClassName("Activity_exchangegoods");
}

void Activity_exchangegoods::initUI(const WidgetPtr& ui) {
    ActivityPage::initUI(ui);
    bIsRecruitIntegralActivity = false;
    auto* view = find<QKScrollView>("scroll_view");
    auto* content = find("panel_content");
    const auto& entries = events().getActivityRewardList(id_);
    // At least the view's height, so that a few rows sit at the top and not at the bottom of the
    // view.
    const float height = std::max(view->getSize().height, kPitch * float(entries.size()));
    content->setSize({content->getSize().width, height});
    view->setInnerContainerSize(content->getSize());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto row = makeLayer<exchangeCell>(id_, entries[i].id);
        // Counted from 1 in list order; this is the index sent with the claim.
        row->setIndex(int(i) + 1);
        // y grows upwards, so the first row lies one pitch below the top edge and each later one a
        // pitch lower.
        row->setPosition({0, height - kPitch * float(i + 1)});
        content->addChild(row);
        // Can be asked here because build has already run inside makeLayer. One such row is enough
        // to mark the page.
        if (row->bIsRecruitIntegral()) bIsRecruitIntegralActivity = true;
        rows_.push_back(std::move(row));
    }
    refreshUI();
}

void Activity_exchangegoods::registerEvents() {
    listen(M::MSG_ACTIVITY_GET_REWARD, [this](int, int) { refreshUI(); });
}

void Activity_exchangegoods::onShow() {
    ActivityPage::onShow();
    refreshUI();
}

void Activity_exchangegoods::refreshUI() {
    showTimeAndDetails(*this, id_);
    for (auto& row : rows_) row->refreshUI();
}

// --- the pick-one chooser ------------------------------------------------------------------------------------------

exchangeSelectItemLayer::exchangeSelectItemLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("exchangeSelectItemLayer");
}

void exchangeSelectItemLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // Kept as a template; each cell of the list is a clone of it.
    cellNode_ = the<ScreenLayouts>().load(kCellLayout);
}

void exchangeSelectItemLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeGivenOrTop(this); });
    onClick("btn_get", [this] { confirm(); });
    if (rows_) rows_.refresh();  // the gifts bind their taps again
}

void exchangeSelectItemLayer::onShow() {
    BaseLayer::onShow();
    // record_ may still be empty when the layer is shown, hence the 0; setData writes the label
    // again.
    find<QKLabel>("txt_restnumber")->setText(pageText("exchangeCell_count", record_ ? record_->exchangeCount : 0));
}

void exchangeSelectItemLayer::setData(const ExchangeChoice& record) {
    record_ = record;
    // The first gift is preselected at each opening, so an earlier choice does not carry over to
    // another exchange.
    selected_ = 1;
    // The list is created at the first setData and reused after that; fillCell reads record_ at
    // each draw, so the new record shows without new cells.
    if (!rows_) {
        const Size cell = cellNode_->getSize();
        rows_ = kit::RowList(
            *find("Panel_Gift"), [this] { return cellNode_->clone(); }, cell,
            [this](QKWidget& w, int i) { fillCell(w, i + 1); }, {.perRow = kPerRow});
    }
    const int gifts = int(record_->needGoodsList.size());
    rows_.setCount(gifts);
    rows_.scrollToIndex(0);
    // A list of up to kStill gifts is held still.
    if (auto* view = rows_.view()) view->setBounceEnabled(gifts > kStill);
    find<QKLabel>("txt_restnumber")->setText(pageText("exchangeCell_count", record_->exchangeCount));
}

// Gifts count from 1 and the list's cells from 0. Gives null when there is no list yet or no such
// cell.
QKWidget* exchangeSelectItemLayer::entryButton(int index) const {
    auto* cell = rows_ ? rows_.itemAt(index - 1) : nullptr;
    return cell ? part(*cell, "btn_node") : nullptr;
}

void exchangeSelectItemLayer::fillCell(QKWidget& cell, int index) {
    // Cells past the last gift are hidden; a reused cell must be made visible again below.
    if (!record_ || index > int(record_->needGoodsList.size())) return cell.setVisible(false);
    cell.setVisible(true);
    const auto& r = record_->needGoodsList[std::size_t(index - 1)];
    part<QKImage>(cell, "btn_icon")->setTexture(data::GetColorIconByQuality(r.quality.value_or(1)));
    auto* icon = part<QKImage>(cell, "img_icon");
    icon->setTexture(r.path.value_or(""));
    kit::addPieceImg(*icon, kit::MarkedGoods(r));
    part<QKLabel>(cell, "txt_name")->setText(nameOf(r));
    const auto need = r.number.value_or(0);
    const bool goods = r.type == int(EnumDropType::GOODS);
    const auto held = goods ? the<model::BagManager>().getItemNumById(r.itemid.value_or(0)) : 0;
    // For a bag item "3/5" means 3 held and 5 needed; other kinds show just "5".
    part<QKLabel>(cell, "txt_number")
        ->setText(goods ? std::to_string(held) + "/" + std::to_string(need) : std::to_string(need));
    part(cell, "img_xuanzhong")->setVisible(index == selected_);
    for (const char* hidden : {"panel_bs", "panel_jingyao", "panel_xiahun"}) part(cell, hidden)->setVisible(false);
    // Tapping the chosen gift changes nothing, so one stays selected. A new choice redraws the
    // cells, which moves the mark.
    onClick(*part(cell, "btn_node"), [this, index] {
        if (index == selected_) return;
        selected_ = index;
        rows_.refresh();
    });
}

void exchangeSelectItemLayer::confirm() {
    if (!record_) return;
    if (record_->exchangeCount <= 0) {
        toastMessage(data::text("exchangeCell_times_over"));
        return;
    }
    if (selected_ < 1 || selected_ > int(record_->needGoodsList.size())) return;
    const auto& input = record_->needGoodsList[std::size_t(selected_ - 1)];
    // haveDiscount was settled in choice() and is false when there are costs, so the picker needs
    // no cost list. It gets just the chosen input.
    if (record_->haveDiscount)
        return openDiscountPicker({input}, record_->gotGoodsList, record_->discountTypeList, record_->index,
                                  record_->activityId);
    confirmExchange(input, record_->costList, record_->gotGoodsList, record_->activityId, record_->index);
}

// --- the discount picker -------------------------------------------------------------------------------------------

ActivityDiscountReplyLayer::ActivityDiscountReplyLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("ActivityDiscountReplyLayer");
}

void ActivityDiscountReplyLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The layout's own slot serves as the model: a clone is kept and the original taken out, so
    // that it does not show as an extra slot.
    auto* source = find("Panel_icon");
    slotNode_ = source->clone();
    source->removeFromParent();
}

void ActivityDiscountReplyLayer::registerEvents() {
    onClick("btn_cancel", [this] { the<AlertManager>().closeGivenOrTop(this); });
    onClick("btn_ok", [this] { ok(); });
}

void ActivityDiscountReplyLayer::setInfo(std::vector<RewardDisplay> inputs, std::vector<RewardDisplay> outputs,
                                         std::vector<RewardDisplay> discounts, int index, int activityId) {
    inputs_ = std::move(inputs);
    outputs_ = std::move(outputs);
    discounts_ = std::move(discounts);
    index_ = index;
    activityId_ = activityId;
    // 0 means no discount item is chosen, so the layer opens at full price.
    selectIdx_ = 0;
    auto* area = find("Panel_huadong");
    // slots_ points at children of the area, so it is emptied together with them; otherwise
    // drawSlots would reach into removed widgets.
    area->removeAllChildrenWithCleanup(true);
    list_ = {};
    slots_.clear();
    const int n = int(discounts_.size());
    // Few discounts are placed as fixed slots, more go into a sideways list. Just one of slots_
    // and list_ is filled, and the code below tells the cases apart by testing list_.
    if (n <= kFixedSlots) {
        const Size size = area->getSize();
        for (int i = 1; i <= n; ++i) {
            auto slot = slotNode_->clone();
            slot->setAnchorPoint({0.5f, 0.5f});
            // Centres the group in the area: three slots stand at -kSlot, 0 and +kSlot from the
            // middle, two at half a kSlot to either side.
            slot->setPosition({size.width / 2 + kSlot * float(i - 1) - kSlot * float(n - 1) / 2, size.height / 2});
            area->addChild(slot);
            slots_.push_back(slot.get());
        }
    } else {
        list_ = kit::RowList(
            *area, [this] { return slotNode_->clone(); }, slotNode_->getSize(),
            [this](QKWidget& w, int i) { fillSlot(w, i + 1); }, {.direction = ScrollDirection::Horizontal});
        list_.setCount(n);
    }
    drawSlots();
}

QKWidget* ActivityDiscountReplyLayer::slot(int index) const {
    if (index < 1) return nullptr;
    if (list_) return list_.itemAt(index - 1);
    return index <= int(slots_.size()) ? slots_[std::size_t(index - 1)] : nullptr;
}

// Empty when nothing is chosen or the item table lacks the item; the amounts then stay whole.
std::optional<int> ActivityDiscountReplyLayer::rate() const {
    if (selectIdx_ < 1 || selectIdx_ > int(discounts_.size())) return std::nullopt;
    return usableOf(discounts_[std::size_t(selectIdx_ - 1)].itemid.value_or(0));
}

// A second tap on the chosen slot takes the choice back, so the exchange can still be made without
// a discount.
void ActivityDiscountReplyLayer::choose(int index) {
    selectIdx_ = index == selectIdx_ ? 0 : index;
    drawSlots();
}

void ActivityDiscountReplyLayer::drawSlots() {
    if (list_)
        list_.refresh();
    else
        for (std::size_t i = 0; i < slots_.size(); ++i) fillSlot(*slots_[i], int(i) + 1);
    // The message is rebuilt with the slots so that it follows the choice; the rate lowers the
    // inputs and leaves the outputs whole.
    find<QKLabel>("txt_message")
        ->setText(
            pageText("exchangeCell_exchange_tips", exchangeGoodsText(inputs_, rate()), exchangeGoodsText(outputs_)));
}

void ActivityDiscountReplyLayer::fillSlot(QKWidget& slot, int index) {
    if (index > int(discounts_.size())) return slot.setVisible(false);
    slot.setVisible(true);
    const auto& r = discounts_[std::size_t(index - 1)];
    part<QKLabel>(slot, "txt_yongyouzuo")->setText(pageText("activity_discount_holdnum", r.number.value_or(0)));
    auto* frame = part<QKButton>(slot, "btn_iconbg1");
    frame->setTextureNormal(data::GetColorIconByQuality(r.quality.value_or(1)));
    part<QKImage>(slot, "img_icon")->setTexture(r.path.value_or(""));
    const bool chosen = index == selectIdx_;
    for (const char* mark : {"img_xuanzhongz1", "img_xuanzhongz2"}) part(slot, mark)->setVisible(chosen);
    // Lets the frame's tint reach its children, so the icon dims with it. While nothing is chosen,
    // all slots are dimmed.
    frame->setCascadeColorEnabled(true);
    frame->setColor(chosen ? kFullColor : kHalf);
    onClick(*frame, [this, index] { choose(index); });
}

// Tests the reduced amounts but claims with the full input and the discount's item id: an input of
// 10 at 75 needs 7 held, and the claim still says 10. On a shortage the layer stays open for
// another choice.
void ActivityDiscountReplyLayer::ok() {
    const auto usable = rate();
    for (const auto& r : inputs_)
        if (!enough(r, discountedNumber(r.number.value_or(0), usable))) {
            toastMessage(pageText("exchangeCell_not_enough", nameOf(r)));
            return;
        }
    if (inputs_.empty()) return;
    const int discountId = selectIdx_ >= 1 ? discounts_[std::size_t(selectIdx_ - 1)].itemid.value_or(0) : 0;
    const std::string claimed = exchangeInputText(inputs_.front());
    // Copied to locals before the layer closes, because its members may be gone afterwards; the
    // send below uses just these copies.
    const int activity = activityId_, index = index_;
    the<AlertManager>().closeGivenOrTop(this);
    events().sendMsgToGetActivityReward(activity, index, false, discountId, claimed);
}

}  // namespace nf::events
