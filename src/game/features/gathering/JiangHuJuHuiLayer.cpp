/*
 * Shows the activity's goods by cloning four templates that initUI lifts out of the layout: three
 * looks for a good and one for a row. buildGoods empties the scroll view and lays everything out
 * again from the current activity record, first from initUI and then on progress updates. The
 * record is looked up anew each time and not stored here. A tap hands the entry, and whether it
 * may be bought, to ShoppingLayer, while a timer keeps the time left current.
 */
#include "game/features/gathering/JiangHuJuHuiLayer.h"

#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/gathering/JiangHuJuHuiManager.h"
#include "game/features/gathering/JiangHuJuHuiShopLayer.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"
#include "widgets/QKScrollView.h"

namespace nf::gathering {
namespace {

// Registered under the same kMainLayer key that JiangHuJuHuiManager opens, so both must keep using
// it.
const ScreenRegistration<JiangHuJuHuiLayer> jiangHuJuHuiLayerRegistration{std::string(JiangHuJuHuiManager::kMainLayer)};

using Events = events::OperationActivitiesManager;
using kit::part;

constexpr float kGoodWidth = 206, kGoodLeft = 12;
// nDiscount counts tenths of the full price, so 10 means no reduction and the mark is hidden.
constexpr int kNoDiscountFrom = 10;

const events::ActivityRecord* activity() { return the<Events>().getActivityInfoByType(Events::Type_JiangHuJuHui); }

WidgetPtr takeTemplate(QKWidget& widget) {
    // The owning pointer is taken before the widget leaves its parent, so the template stays alive
    // to be cloned later.
    auto kept = std::dynamic_pointer_cast<QKWidget>(widget.shared());
    widget.removeFromParent();
    return kept;
}

void drawGood(QKWidget& cell, const events::ActivityRewardEntry& entry, const events::GatheringGoods& good) {
    const auto reward = data::getReward({good.type, good.itemId, good.number});
    auto* frame = part<QKPanel>(cell, "bg_icon");
    auto* icon = part<QKImage>(cell, "img_icon");
    if (auto* name = part<QKLabel>(cell, "txt_name")) name->setText(reward ? reward->name.value_or("") : "");
    if (auto* count = part<QKLabel>(cell, "txt_num")) count->setText(std::to_string(good.nCount));
    if (reward && frame) frame->setBackGroundImage(data::GetColorIconByQuality(reward->quality.value_or(1)));
    if (reward && icon) icon->setTexture(reward->path.value_or(""));
    // A piece gives up the quality frame set above and gets its own mark on the icon instead.
    if (reward && frame && icon && kit::isPiece(kit::MarkedGoods(*reward))) {
        frame->setVisible(false);
        kit::addPieceImg(*icon, kit::MarkedGoods(*reward));
    }
    if (auto* price = part<QKLabel>(cell, "txt_price")) price->setText(priceText(good.nDiscount, good.nPrice));
    if (auto* full = part<QKLabel>(cell, "txt_price_yuanjia")) full->setText(std::to_string(good.nPrice));
    if (auto* mark = part<QKImage>(cell, "img_zhekou")) {
        mark->setVisible(good.nDiscount < kNoDiscountFrom);
        if (good.nDiscount < kNoDiscountFrom)
            mark->setTexture("ui_new/operatingactivities/z" + std::to_string(good.nDiscount) + ".png");
    }
    (void)entry;
}

}  // namespace

JiangHuJuHuiLayer::JiangHuJuHuiLayer() : BaseLayer(std::string(kLayout)) { setClassName("JiangHuJuHuiLayer"); }

void JiangHuJuHuiLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    bought_ = takeTemplate(*find("btn_yigoumai"));
    onOffer_ = takeTemplate(*find("btn_zc"));
    locked_ = takeTemplate(*find("btn_weikaiqi"));
    row_ = takeTemplate(*find("panel_yihang"));
    find<QKLabel>("txt_time")->setText("");
    buildGoods();
}

void JiangHuJuHuiLayer::registerEvents() {
    onClick(
        "btn_close", [this] { the<AlertManager>().closeLayer(*this); }, nullptr);
    // Progress moves goods from one look to another, and the looks are separate templates, so the
    // list is rebuilt rather than patched.
    listen(Events::MSG_ACTIVITY_PROGRESS_UPDATE, [this] { buildGoods(); });
}

void JiangHuJuHuiLayer::removeUI() {
    bought_.reset();
    onOffer_.reset();
    locked_.reset();
    row_.reset();
    BaseLayer::removeUI();
}

void JiangHuJuHuiLayer::buildGoods() {
    auto* scroll = find<QKScrollView>("scrollview_jhjh");
    scroll->removeAllChildren();
    goodsShown_ = rowsShown_ = 0;
    const auto* record = activity();
    if (!record || !row_) return;
    const float rowHeight = row_->getContentSize().height;
    // Rounds up, so 9 entries take (9 + 3) / 4 = 3 rows.
    const int rows =
        (int(record->activityReward.size()) + JiangHuJuHuiManager::kPerRow - 1) / JiangHuJuHuiManager::kPerRow;
    // The content is at least as high as the view, so a short list still hangs from the top edge.
    const float inner = std::max(scroll->getContentSize().height, rowHeight * float(rows));
    scroll->setInnerContainerSize({scroll->getContentSize().width, inner});
    QKWidget* rowPanel = nullptr;
    int place = 0;
    for (const auto& entry : record->activityReward) {
        const auto* good = entry.as<events::GatheringGoods>();
        if (!good) continue;
        // Only entries that hold GatheringGoods take a place; places count from 1, as stateOf
        // expects.
        ++place;
        // The sixth good gets r = 5 / 4 + 1 = 2 and c = 5 % 4 = 1, the second cell of the second
        // row.
        const int r = (place - 1) / JiangHuJuHuiManager::kPerRow + 1, c = (place - 1) % JiangHuJuHuiManager::kPerRow;
        if (r > rowsShown_) {
            auto row = row_->clone();
            row->setVisible(true);
            // A row stands by its top-left corner, from the top of the content down.
            row->setPosition({0, inner - rowHeight * float(r - 1)});
            scroll->addChild(row);
            rowPanel = part<QKWidget>(*row, "panel_row");
            rowsShown_ = r;
        }
        const GoodState state = stateOf(place, record->progressList);
        const WidgetPtr& look = state == GoodState::Bought ? bought_ : state == GoodState::OnOffer ? onOffer_ : locked_;
        auto cell = look->clone();
        cell->setVisible(true);
        // The third good of a row (c = 2) stands at 12 + 206 * 2 = 424 plus half its own width.
        cell->setPosition({kGoodLeft + kGoodWidth * float(c) + cell->getContentSize().width / 2, rowHeight / 2});
        drawGood(*cell, entry, *good);
        const bool mayBuy = state == GoodState::OnOffer;
        // The handler keeps its own copy of the entry, so it does not depend on the record's list
        // staying unchanged until the tap.
        onClick(*cell, [entry, mayBuy] { ShoppingLayer::open(entry, mayBuy); });
        if (rowPanel) rowPanel->addChild(cell);
        ++goodsShown_;
    }
    showTime();
    // Each rebuild comes through here, so the old timer goes first; otherwise every progress
    // update would leave one more running.
    if (tick_) the<Director>().removeTimer(*tick_);
    tick_ = addTimer(kTickMs, Timers::kForever, nullptr, [this](double) { showTime(); });
}

void JiangHuJuHuiLayer::showTime() {
    const auto* record = activity();
    if (!record || !record->endTime) return find<QKLabel>("txt_time")->setText("");
    const double now = the<model::MainPlayer>().getNowtime();
    // Rounds down to whole seconds: with 90.5 seconds left the label reads 1分30秒. Times past the
    // end are held at zero by timeLeftText.
    find<QKLabel>("txt_time")->setText(timeLeftText((long long)std::floor(double(*record->endTime) - now)));
}

}  // namespace nf::gathering
