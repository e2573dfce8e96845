/*
 * Draws a month's sign-in calendar and lets the player sign for the next day in it. QiyuManager's
 * status fills nowDayIndex_ (the days signed so far), isSign_ (today done) and the month's
 * rewards; draw() then builds or resizes the list, and fillSlot() derives each slot from those
 * fields. Until a first status arrives no calendar exists, so its users test calendar_ first. A
 * tap on the day due sends the request, and onSigned() advances the state once the result comes
 * back.
 */
#include "game/features/encounters/NewSignLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/RoleTable.h"
#include "game/data/SignTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/encounters/QiyuManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::encounters {
namespace {

ScreenRegistration<NewSignLayer> newSignLayerRegistration{std::string(NewSignLayer::kPath)};

constexpr std::string_view kSlotLayout = "encounters/SignEntity";
constexpr std::string_view kGlow = "effect/sign.xml";
constexpr Size kSlotSize{118, 136};
constexpr float kSlotGap = 7, kRowGap = 8;
// The glow rings the reward's frame (its centre, counted from the slot's foot), clear of the amount and the day.
constexpr Vec2 kGlowAt{59, 80};
constexpr int kGlowZ = 2, kCalendarZ = 1;
constexpr Color3 kHighlightedDay{0, 0, 0}, kPlainDay{61, 61, 61};
// A soul of this kind is a whole hero's worth, shown without the fragment mark.
constexpr int kWholeSoulKind = 3;

// The pattern "qd_V%d.png" with 3 gives "ui_new/qiyu/qd_V3.png". The formatted name has to fit in
// 31 characters, or snprintf cuts it.
std::string picture(const char* pattern, int value) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, value);
    return "ui_new/qiyu/" + std::string(name);
}

void setShown(QKWidget& slot, std::string_view name, bool visible) {
    // A slot without the named part is passed over silently.
    if (auto* widget = dynamic_cast<QKWidget*>(Director::getChildByPath(&slot, name))) widget->setVisible(visible);
}

// Gives null when the path is absent or the widget is of another type.
template <class T>
T* slotPart(QKWidget& slot, std::string_view name) {
    return dynamic_cast<T*>(Director::getChildByPath(&slot, name));
}

}  // namespace

NewSignLayer::NewSignLayer() : QiyuTabScreen("encounters/NewSignLayer") { setClassName("NewSignLayer"); }

// With 4 days signed and today open, days 1 to 4 are stamped and masked, and day 5 is highlighted
// and glows. Once day 5 is signed, days 1 to 5 are stamped, 1 to 4 masked, and day 5 stays
// highlighted without the glow. Slots outside the month keep the default look.
SignSlotLook NewSignLayer::lookOf(int day, int days, int signedDays, bool signedToday) {
    SignSlotLook look;
    look.inMonth = day >= 1 && day <= days;
    if (!look.inMonth) return look;
    look.stamp = day <= signedDays;
    look.mask = signedToday ? day < signedDays : day <= signedDays;
    look.highlight = signedToday ? day == signedDays : day == signedDays + 1;
    look.glow = !signedToday && day == signedDays + 1;
    return look;
}

NewSignLayer::Tap NewSignLayer::tapOf(int day, int days, int signedDays, bool signedToday) {
    if (day < 1 || day > days) return Tap::Nothing;
    // The same condition as the glow in lookOf(); the two must change together, or the glowing day
    // would not be the one that signs.
    if (!signedToday && day == signedDays + 1) return Tap::Sign;
    return Tap::Tip;
}

// Row numbers start at 1: kPerRow signed days are still row 1 and one more is row 2. With nothing
// signed the division gives 0, raised to 1.
int NewSignLayer::rowOf(int signedDays) { return std::max(1, int(std::ceil(double(signedDays) / double(kPerRow)))); }

void NewSignLayer::initUI(const WidgetPtr& ui) {
    QiyuTabScreen::initUI(ui);
    find<QKLabel>("txt_yue")->setText("");
    find<QKLabel>("txt_cishu")->setText("");
    // Makes the next onShow() read the status again for the freshly built widgets.
    isGetSignInfo_ = false;
}

void NewSignLayer::registerEvents() {
    listen(QiyuManager::getSignRequest, [this] {
        readSignInfo();
        // A new day (or a new status) may light the tab's point again.
        if (logic) logic->redraw();
    });
    listen(QiyuManager::signResult, [this] { onSigned(); });
    onClick("btn_guize", [this] { showRule(); });
}

void NewSignLayer::onShow() {
    QiyuTabScreen::onShow();
    // Covers a status that arrived before this screen was listening; later ones come through the
    // getSignRequest event.
    if (!isGetSignInfo_) readSignInfo();
    if (calendar_) calendar_.refresh();
}

void NewSignLayer::readSignInfo() {
    const auto& status = the<QiyuManager>().GetSignRequest();
    if (!status) return;  // drawn on the first status
    isGetSignInfo_ = true;
    nowDayIndex_ = status->monthDay;
    month_ = status->month;
    isSign_ = status->isSign.value_or(false);
    // The reward rows are fetched again just when the month changes. This has to happen before
    // draw(), because the slots read rewards_.
    if (listMonth_ != month_) {
        rewards_ = data::SignData().daysOf(month_);
        listMonth_ = month_;
    }
    draw();
}

void NewSignLayer::draw() {
    find<QKLabel>("txt_yue")->setText(std::to_string(month_));
    find<QKLabel>("txt_cishu")->setText(std::to_string(nowDayIndex_));
    // Rounded up to whole rows; the slots past the month's last day are drawn as empty ones.
    const int rows = int(std::ceil(double(days()) / double(kPerRow)));
    // On later statuses the existing list gets its new count, and the opening scroll below is not
    // repeated.
    if (calendar_) {
        calendar_.setCount(rows * kPerRow);
        return;
    }
    auto* area = find("panel_kuangti");
    area->setLocalZOrder(kCalendarZ);
    calendar_ = kit::RowList(
        *area, [] { return createUIByLayoutNew(kSlotLayout); }, kSlotSize,
        [this](QKWidget& slot, int index) { fillSlot(slot, index + 1); },
        {.perRow = kPerRow, .rowGap = kRowGap, .itemGap = kSlotGap});
    calendar_.setCount(rows * kPerRow);
    // Open on the row of the last day signed: half the visible height a row further down.
    if (auto* view = calendar_.view()) {
        const Vec2 offset = view->getContentOffset();
        // For row 3 in a view 288 high this is 2 * 144 = 288, so an offset of -432 becomes -144.
        // The cap at 0 stops the list at its end.
        const float moved = float(rowOf(nowDayIndex_) - 1) * view->getSize().height / 2;
        view->setContentOffset({offset.x, std::min(0.0f, offset.y + moved)});
    }
}

void NewSignLayer::fillSlot(QKWidget& slot, int day) {
    const SignSlotLook look = lookOf(day, days(), nowDayIndex_, isSign_);
    setShown(slot, "panel_info", look.inMonth);
    setShown(slot, "panel_empty", !look.inMonth);
    // Stopped before the early return, so a slot that no longer glows, or has become empty, does
    // not keep an old effect.
    kit::EffectPlayer::stop(slot, kGlow);
    // Bound for empty slots too; tapSlot() finds their day outside the month and does nothing.
    onClick(*slotPart<QKWidget>(slot, "panel_wuping"), [this, day] { tapSlot(day); });
    if (!look.inMonth) return;
    setShown(slot, "panel_info.img_yiqiandao", look.stamp);
    setShown(slot, "panel_info.img_zhezhao", look.mask);
    setShown(slot, "panel_info.img_di1", look.highlight);
    setShown(slot, "panel_info.img_di", !look.highlight);
    if (look.glow) kit::EffectPlayer::play(slot, kGlow, {.at = kGlowAt, .z = kGlowZ});
    auto* name = slotPart<QKLabel>(slot, "panel_info.txt_name");
    name->setText(data::stringUtils::format(data::text("common_index_day"), day).value_or(""));
    name->setFontFillColor(look.highlight ? kHighlightedDay : kPlainDay);

    // Days count from 1 and rewards_ from 0, so day 1 reads entry 0. The return above keeps empty
    // slots from reaching this index.
    const data::SignRow& row = *rewards_[std::size_t(day - 1)];
    // A nonzero VIP level or multiple brings up the badge's background, while each picture needs
    // its own value above 0.
    const bool badge = row.vip_lv != 0 || row.multiple != 0;
    setShown(slot, "panel_info.img_vipdi", badge);
    setShown(slot, "panel_info.img_vip", badge && row.vip_lv > 0);
    setShown(slot, "panel_info.img_beishu", badge && row.multiple > 0);
    if (row.vip_lv > 0) slotPart<QKImage>(slot, "panel_info.img_vip")->setTexture(picture("qd_V%d.png", row.vip_lv));
    if (row.multiple > 0)
        slotPart<QKImage>(slot, "panel_info.img_beishu")->setTexture(picture("qd_%dbei.png", row.multiple));
    auto* amount = slotPart<QKLabel>(slot, "panel_info.txt_num");
    amount->setVisible(row.reward_num > 0);
    amount->setText(std::to_string(row.reward_num));

    auto* icon = slotPart<QKImage>(slot, "panel_info.img_wuping");
    const auto reward = data::getReward({row.reward_type, row.reward_id, row.reward_num});
    const kit::MarkedGoods goods{row.reward_type, row.reward_id};
    if (row.reward_type == static_cast<int>(data::EnumDropType::ROLE)) {
        const auto* hero = data::RoleData().objectByID(row.reward_id);
        // A hero's own icon comes first, then the reward's path, then no picture. The fragment
        // mark is switched off for heroes.
        icon->setTexture(hero ? hero->getIconPath() : reward && reward->path ? *reward->path : "");
        kit::addPieceImg(*icon, goods, false);
    } else {
        icon->setTexture(reward && reward->path ? *reward->path : "");
        const auto* item = row.reward_type == static_cast<int>(data::EnumDropType::GOODS)
                               ? data::ItemData().objectByID(row.reward_id)
                               : nullptr;
        const bool wholeSoul =
            item && item->type == static_cast<int>(data::EnumGameItemType::Soul) && item->kind == kWholeSoulKind;
        // Passes an explicit false for whole souls and for rewards without an item row. Other
        // items pass nullopt, which leaves the choice of the mark to addPieceImg().
        kit::addPieceImg(*icon, goods, item && !wholeSoul ? std::nullopt : std::optional<bool>(false));
    }
    // A reward that does not resolve, or has no quality, gets the frame of quality 1.
    slotPart<QKImage>(slot, "panel_info.img_pinzhikuang")
        ->setTexture(data::GetColorIconByQuality(reward ? reward->quality.value_or(1) : 1));
}

// Null before the first status, when there is no calendar yet.
QKWidget* NewSignLayer::slot(int day) const { return calendar_ ? calendar_.itemAt(day - 1) : nullptr; }

void NewSignLayer::tapSlot(int day) {
    // Judged from the state at the moment of the tap, so a slot drawn earlier still acts on the
    // current day count.
    switch (tapOf(day, days(), nowDayIndex_, isSign_)) {
        case Tap::Nothing:
            return;
        case Tap::Sign:
            return the<QiyuManager>().SignRequest();
        case Tap::Tip: {
            const data::SignRow& row = *rewards_[std::size_t(day - 1)];
            return ShowItemTipLayer(row.reward_id, row.reward_type);
        }
    }
}

void NewSignLayer::onSigned() {
    // The count is advanced here without waiting for a new status: 4 becomes 5 and today counts as
    // signed. Both fields change before refresh(), which redraws the slots from them, so day 5
    // gains its stamp and loses its glow.
    ++nowDayIndex_;
    isSign_ = true;
    find<QKLabel>("txt_cishu")->setText(std::to_string(nowDayIndex_));
    if (calendar_) calendar_.refresh();
    if (logic) logic->redraw();
}

void NewSignLayer::showRule() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kRulePath, LayerMode::BlockAndGrayClose);
    alerts.show();
}

}  // namespace nf::encounters
