/*
 * Draws a top-up offer from what the events centre holds: the goods, the time left and one of two
 * buttons. open sends two requests and puts the screen up; each answer's event then redraws its
 * own part, showReward for the goods and showButton for the buttons, while a timer rewrites the
 * time. initUI must run first, as it saves the slot places that showReward centres from. A part
 * whose data has not come keeps what it showed.
 */
#include "game/features/top_up/ChaoJiFanLiLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/Countdown.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/TimeUtil.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/top_up/PayManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::top_up {
namespace {

ScreenRegistration<ChaoJiFanLiLayer> chaoJiFanLiLayerRegistration{std::string(PayManager::kChaoJiFanLiLayer)};

using Events = events::OperationActivitiesManager;

constexpr float kSlotHalf = 45;
constexpr Size kSlotSize{90, 90};
constexpr int kNotEarned = 0, kClaimable = 1, kClaimed = 2;

}  // namespace

float centredShift(float areaWidth, float firstX, float lastX) {
    // The places are slot centres, and the half slot taken off matches a first slot that touches
    // the area's left edge. With an area 500 wide and slots from 45 to 245, the shift is (500 -
    // 200) / 2 - 45 = 105, so they stand from 150 to 350 around the middle, 250.
    return (areaWidth - (lastX - firstX)) / 2 - kSlotHalf;
}

ChaoJiFanLiLayer::ChaoJiFanLiLayer() : BaseLayer(std::string(kLayout)) { setClassName("ChaoJiFanLiLayer"); }

void ChaoJiFanLiLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (int i = 1; i <= kSlots; ++i) {
        auto* slot = find("btn_icon" + std::to_string(i));
        slot->setVisible(true);
        layoutX_[std::size_t(i - 1)] = slot->getPosition().x;
    }
    // Written once here so the time shows at once and not only after the timer's first tick.
    writeTime();
}

void ChaoJiFanLiLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_gb"));
    onClick("btn_qwcz", [] { the<PayManager>().showPayHomeLayer(); });
    onClick("btn_lq", [] {
        // The state report after the claim tells its outcome.
        auto& events = the<Events>();
        events.requestRebateRewardRequst();
        events.requestRebateStausdRequst();
    });
    for (int i = 1; i <= kSlots; ++i)
        onClick("btn_icon" + std::to_string(i), [this, i] {
            // Read at the tap, not when the listener is bound, so the tip follows the latest offer
            // drawn.
            const Slot& slot = slots_[std::size_t(i - 1)];
            ShowItemTipLayer(slot.goodId, slot.type);
        });
    listen(Events::SUPER_REBATE_CONFIG_RESPONSE, [this] { showReward(); });
    listen(Events::SUPER_REBATE_STAUS, [this] { showButton(); });
    addTimer(data::kMsPerSecond, Timers::kForever, nullptr, [this](double) { writeTime(); });
}

void ChaoJiFanLiLayer::writeTime() {
    const auto activity = the<Events>().ActivityWithType(Events::Type_ChaoJiFanLi);
    if (!activity) return;  // the text keeps what it showed
    const std::int64_t now = std::int64_t(data::GetGameTime());
    // An activity without an end time counts as ending now, which gives the countdown zero
    // seconds.
    find<QKLabel>("txt_sj2")->setText(kit::countdownText(activity->endTime.value_or(now) - now));
}

void ChaoJiFanLiLayer::showReward() {
    const auto& offer = the<Events>().SuperRebateConfigReward();
    if (!offer) return;
    find<QKImage>("img_jine")->setTexture("ui_new/pay/img_" + std::to_string(offer->kind) + ".png");
    std::optional<float> first, last;
    for (int i = 1; i <= kSlots; ++i) {
        auto* slot = find<QKButton>("btn_icon" + std::to_string(i));
        // Every drawing starts from the layout's places, so a second offer does not shift the slots again.
        slot->setPositionX(layoutX_[std::size_t(i - 1)]);
        // Goods fill the slots from the left: three goods show slots 1 to 3 and hide 4 and 5, and
        // goods past the fifth are not drawn.
        const bool shown = std::size_t(i) <= offer->items.size();
        slot->setVisible(shown);
        if (!shown) continue;
        const auto& item = offer->items[std::size_t(i - 1)];
        slots_[std::size_t(i - 1)] = {item.goodId, item.type};
        auto* icon = dynamic_cast<QKImage*>(slot->findDescendant("img_icon"));
        // Goods missing from the item table keep the slot's present picture and frame; the count
        // and the tap's tip are still set.
        if (const auto* row = data::ItemData().objectByID(item.goodId)) {
            slot->setTextureNormal(data::GetColorIconByQuality(row->quality));
            slot->setScale9Enabled(true);
            slot->setSize(kSlotSize);
            icon->setTexture(row->GetPath());
        }
        kit::addPieceImg(*icon, kit::MarkedGoods{item.type, item.goodId});
        dynamic_cast<QKLabel*>(slot->findDescendant("txt_num2"))->setText(std::to_string(item.num));
        slot->findDescendant("txt_num1")->setVisible(false);
        if (!first) first = layoutX_[std::size_t(i - 1)];
        last = layoutX_[std::size_t(i - 1)];
    }
    // An offer with no goods leaves both places unset, so there is nothing to centre and they must
    // not be read.
    if (!first) return;
    const float shift = centredShift(find("panel_wupin")->getSize().width, *first, *last);
    for (int i = 1; i <= kSlots; ++i) {
        auto* slot = find("btn_icon" + std::to_string(i));
        // One shift moves all the shown slots, so the layout's spacing between them stays.
        if (slot->isVisible()) slot->setPositionX(layoutX_[std::size_t(i - 1)] + shift);
    }
}

void ChaoJiFanLiLayer::showButton() {
    const auto state = the<Events>().ChaojiFanLiLq();
    if (!state) return;
    auto* pay = find("btn_qwcz");
    auto* claim = find<QKButton>("btn_lq");
    switch (*state) {
        case kNotEarned:
            pay->setVisible(true);
            claim->setVisible(false);
            return;
        case kClaimable:
            pay->setVisible(false);
            claim->setVisible(true);
            // Gray and touch are set back here because the claimed state may have changed them on
            // this same button.
            claim->setGrayEnabled(false);
            claim->setTouchEnabled(true);
            return;
        case kClaimed:
            pay->setVisible(false);
            claim->setVisible(true);
            claim->setGrayEnabled(true);
            claim->setTouchEnabled(false);
            return;
        default:
            return;  // any other state changes nothing
    }
}

void ChaoJiFanLiLayer::open() {
    auto& events = the<Events>();
    events.requestRebateStausdRequst();
    events.requestSuperRebateConfig();
    auto& alerts = the<AlertManager>();
    alerts.addLayer(makeLayer<ChaoJiFanLiLayer>(), LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

}  // namespace nf::top_up
