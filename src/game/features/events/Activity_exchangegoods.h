#pragma once
// The exchange page: one row per exchange, each handing over one input (or one of several, through the pick-one
// chooser) with its costs for what comes out, a limited number of times. A row without costs may take a held
// discount item through the discount picker, which lowers the input to pay. Every exchange ends in one claim.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/kit/RowList.h"
#include "game/data/RewardDisplay.h"
#include "game/features/events/ActivityPage.h"

namespace nf::events {

/// What the chooser and the discount picker are told of a row.
struct ExchangeChoice {
    int exchangeCount = 0;
    std::vector<data::RewardDisplay> needGoodsList, costList, gotGoodsList;
    /// The player holds a discount item and the row has no cost.
    bool haveDiscount = false;
    std::vector<data::RewardDisplay> discountTypeList;
    int index = 0, activityId = 0;
};

/// The input number left to pay with a discount item of that `usable` (the percentage still paid):
/// floor(n x (usable x 0.01)); without one, n.
std::int64_t discountedNumber(std::int64_t number, std::optional<int> usable);
/// "name X number" of each reward (numbers at the discount's rate), joined by ",".
std::string exchangeGoodsText(const std::vector<data::RewardDisplay>& goods, std::optional<int> usable = {});
/// The claim's input: kind, item and full number joined by ",".
std::string exchangeInputText(const data::RewardDisplay& input);

class exchangeCell final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "events/ExchangeCell";

    exchangeCell(int activityId, int rewardId);
    void initUI(const WidgetPtr& ui) override;

    void setIndex(int index) { index_ = index; }
    int index() const { return index_; }
    int exchangeCount() const { return exchangeCount_; }
    bool bIsRecruitIntegral() const { return bIsRecruitIntegral_; }
    void refreshUI();
    /// Whether a discount applies now: the activity's discount items the player holds, rebuilt into the row's list.
    bool haveDiscount();
    /// The exchange button or the chooser icon: the direct exchange, or the chooser.
    void onExSelectItemClickHandle();
    /// The exchange of a single-input row.
    void onExchangeClickHandle();

private:
    void build();
    ExchangeChoice choice();

    int activityId_, rewardId_, index_ = 0, exchangeCount_ = 0;
    bool bIsRecruitIntegral_ = false, direct_ = false;
    std::vector<data::RewardDisplay> needGoodsList_, costList_, gotGoodsList_, discountTypeList_;
    /// The strip's nodes of the input (one input) and the costs, reloaded for the held amounts.
    std::vector<std::pair<QKWidget*, data::RewardDisplay>> heldNodes_;
};

class Activity_exchangegoods final : public ActivityPage {
public:
    static constexpr std::string_view kLayout = "events/ExchangeGoods";
    static constexpr float kPitch = 136;

    explicit Activity_exchangegoods(int activityId);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void refreshUI();

    const std::vector<std::shared_ptr<exchangeCell>>& rows() const { return rows_; }

private:
    int id_;
    std::vector<std::shared_ptr<exchangeCell>> rows_;
};

/// Picks the one input of a row to give; opened queued and cached, so an earlier instance may come back.
class exchangeSelectItemLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.gameactivity.exchangeSelectItemLayer";
    static constexpr std::string_view kLayout = "events/ExchangeChoose";
    static constexpr std::string_view kCellLayout = "bag/BagGiftChooseCell";
    static constexpr int kPerRow = 4, kStill = 8;

    exchangeSelectItemLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void setData(const ExchangeChoice& record);

    /// The chosen input, from 1.
    int selected() const { return selected_; }
    QKWidget* entryButton(int index) const;

private:
    void fillCell(QKWidget& cell, int index);
    void confirm();

    std::optional<ExchangeChoice> record_;
    int selected_ = 1;
    WidgetPtr cellNode_;
    kit::RowList rows_;
};

/// Chooses one held discount item (or none) for a row's input, then exchanges.
class ActivityDiscountReplyLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.gameactivity.ActivityDiscountReplyLayer";
    static constexpr std::string_view kLayout = "events/ReplyIconLayer";
    static constexpr float kSlot = 136;
    static constexpr int kFixedSlots = 3;

    ActivityDiscountReplyLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void setInfo(std::vector<data::RewardDisplay> inputs, std::vector<data::RewardDisplay> outputs,
                 std::vector<data::RewardDisplay> discounts, int index, int activityId);

    int selectIdx() const { return selectIdx_; }
    QKWidget* slot(int index) const;
    void choose(int index);
    void ok();

private:
    void drawSlots();
    void fillSlot(QKWidget& slot, int index);
    std::optional<int> rate() const;

    std::vector<data::RewardDisplay> inputs_, outputs_, discounts_;
    int index_ = 0, activityId_ = 0, selectIdx_ = 0;
    WidgetPtr slotNode_;
    std::vector<QKWidget*> slots_;
    kit::RowList list_;
};

}  // namespace nf::events
