/*
 * Draws the anniversary's mission, exchange, sign-in and dates pages from the data tables and the
 * manager's records. The two list pages seed their rows from the tables in initUI, so they have
 * content before any report; fill then copies progress from the record over those rows and sets
 * the count, and fillRow draws a row by its place. The sign-in and dates pages keep no copy and
 * read the record when they draw. A button press only sends a request, and the rows change once
 * the manager announces the reply.
 */
#include "game/features/events/AnniversaryPages.h"

#include <algorithm>
#include <cstdlib>

#include "framework/core/QKArray.h"
#include "framework/core/StringUtils.h"
#include "game/common/AlertManager.h"
#include "game/common/kit/Part.h"
#include "game/data/EventTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/events/Activity_common.h"
#include "game/features/events/AnniversaryManager.h"
#include "game/features/events/OpenServiceHomeLayer.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/model/BagManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::events {
namespace {

using kit::part;
using A = AnniversaryManager;

// Missions of this kind are left out twice: when the rows are seeded and when the record is copied
// over them.
constexpr int kHiddenMission = 4;
constexpr int kRowClaimed = 2, kOpen = 1;

AnniversaryManager& anniversary() { return the<AnniversaryManager>(); }

// Touch and grey are set together, so a greyed button does not react to a press.
void setButton(QKButton& button, bool on) {
    button.setTouchEnabled(on);
    button.setGrayEnabled(!on);
}

/// The page's time and details: from the catalogue and the record, empty without a record.
void fillTexts(BaseLayer& page, int type) {
    // The time comes from a text table, not from the record's window; the record only decides
    // whether it is shown.
    const auto* record = anniversary().getActivityInfo(type);
    page.find<QKLabel>("txt_time")->setText(record ? data::textAt("Anniversary_Time", type) : "");
    page.find<QKLabel>("txt_content")->setText(record ? record->details : "");
}

/// The kit's list over the page's own row template.
kit::RowList listOf(BaseLayer& page, const char* list, const char* row, kit::RowList::Fill fill) {
    // Both names are looked up in the page and dereferenced, so its layout must contain them.
    return kit::RowList(*page.find(list), *page.find(row), std::move(fill), {.rowGap = 8});
}

// Without a bag manager the count is 0, which turns off any exchange that costs something.
int heldCount(int itemId) {
    auto* bag = Game::current().find<model::BagManager>();
    return bag ? bag->getItemNumById(itemId) : 0;
}

// "1_205_30" gives 1, 205 and 30. A piece that is not a number becomes 0, and a failed split gives
// an empty list.
std::vector<int> underscoreParts(std::string_view text) {
    std::vector<int> out;
    for (const auto& piece : text::split(text, "_").value_or(std::vector<std::string>{}))
        out.push_back(std::atoi(piece.c_str()));
    return out;
}

/// The cost of an exchange: its item and count ("kind_item_count").
std::pair<int, int> costOf(const data::CarniValShopRow& row) {
    // "1_205_30" costs 30 of item 205; the first part is not used here. Missing parts read as 0.
    const auto parts = underscoreParts(row.coin_num);
    return {parts.size() > 1 ? parts[1] : 0, parts.size() > 2 ? parts[2] : 0};
}

}  // namespace

// Filled again at each showing, so a page that was kept while another was in front catches up with
// the record.
void AnniversaryListPage::onShow() {
    ActivityPage::onShow();
    fill();
}

// Call it last in initUI, after the rows are seeded, because it fills the page at once. Rows are
// drawn through the subclass's own fillRow.
void AnniversaryListPage::makeList(const char* list, const char* row) {
    list_ = listOf(*this, list, row, [this](QKWidget& widget, int place) { fillRow(widget, place); });
    fill();
}

// --- the activeness missions ---------------------------------------------------------------------------------

Activity_ZhouNianHuoyue::Activity_ZhouNianHuoyue(int id) : AnniversaryListPage(std::string(kLayout), id) {
    setClassName("Type_ZhouNianH");
}

void Activity_ZhouNianHuoyue::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (const char* stamp : {"img_yichongzhi", "img_yixiaofei", "img_denglu"}) find(stamp)->setVisible(false);
    int index = 0;
    for (const auto* row : data::CarniValData().getCarniValDataByType(id_)) {
        ++index;  // a hidden kind keeps its place counted
        // Status 0 and progress 0 stand until a report arrives: the row shows 0 of its target and
        // sorts into the middle group.
        if (row->missionType != kHiddenMission) rows_.push_back({row->id, index, 0, 0});
    }
    makeList("list_reward", "img_row");
}

void Activity_ZhouNianHuoyue::registerEvents() {
    listen(A::MSG_ACTIVITY_UPDATE, [this] {
        fill();
        // A claimed mission's answer: the host's tabs read their red points again, the selected tab kept.
        if (logic()) logic()->reloadTableView();
    });
}

void Activity_ZhouNianHuoyue::fill() {
    fillTexts(*this, id_);
    if (const auto* record = anniversary().getActivityInfo(id_))
        for (const auto& entry : record->activityReward) {
            if (entry.missionType == kHiddenMission) continue;
            // Entries are matched to the table by type and mission kind, not by the entry's own
            // Id; the row's table id then finds the shown row.
            const auto* row = data::CarniValData().getSingleCarniValByTypeKind(id_, entry.missionType);
            if (!row) continue;
            // A row the record does not mention keeps the values it had.
            for (auto& shown : rows_)
                if (shown.id == row->id) {
                    shown.progress = entry.progress;
                    shown.status = entry.status;
                }
        }
    // Open first, then any other state, claimed last; each group in table order.
    const auto group = [](const AnniversaryRow& r) { return r.status == kOpen ? 0 : r.status == kRowClaimed ? 2 : 1; };
    // Statuses 2, 1, 0 at indexes 1, 2, 3 come out in the order 2, 3, 1. The index stays the table
    // place, so sorting the already sorted rows again at the next fill still gives table order
    // within a group.
    QKArray<AnniversaryRow> sorted;
    for (const auto& r : rows_) sorted.pushBack(r);
    sorted.sort([&](const AnniversaryRow& a, const AnniversaryRow& b) {
        return group(a) != group(b) ? group(a) < group(b) : a.index < b.index;
    });
    rows_.assign(sorted.begin(), sorted.end());
    // Set after the sort, because fillRow finds its row by place in rows_.
    list_.setCount(int(rows_.size()));
}

void Activity_ZhouNianHuoyue::fillRow(QKWidget& widget, int place) {
    if (place < 0 || place >= int(rows_.size())) return;
    const AnniversaryRow shown = rows_[std::size_t(place)];
    const auto* row = data::CarniValData().objectByID(shown.id);
    if (!row) return;
    fillRewardSlots(widget, underscoreRewards(row->reward));
    // Progress 3 of 10 becomes "3/10" and goes into the description's placeholder; if formatting
    // fails, the raw description is shown.
    const std::string count = std::to_string(shown.progress) + "/" + std::to_string(row->target);
    part<QKLabel>(widget, "txt_desc1")->setText(data::stringUtils::format(row->desc, count).value_or(row->desc));
    part<QKLabel>(widget, "txt_title")->setText("");
    part(widget, "txt_desc2")->setVisible(false);
    part(widget, "txt_maxwarning")->setVisible(false);
    part(widget, "panel_rewardnum")->setVisible(false);
    auto* button = part<QKButton>(widget, "btn_get");
    // Copied for the handler, so a press still names this mission after a later sort has moved the
    // rows.
    const int id = row->id, type = row->activityType, kind = row->missionType;
    // Bound before its state: binding makes a button touchable.
    onClick(*button, [id, type, kind] { anniversary().RequireAnniversaryReward(id, type, kind); });
    // Progress alone makes the button live; a claimed row hides it and shows the stamp instead.
    setButton(*button, shown.progress >= row->target);
    button->setVisible(shown.status != kRowClaimed);
    part(widget, "img_ylq")->setVisible(shown.status == kRowClaimed);
}

// --- the exchanges -------------------------------------------------------------------------------------------

Activity_ZhouNianDuiHuan::Activity_ZhouNianDuiHuan(int id) : AnniversaryListPage(std::string(kLayout), id) {
    setClassName("Type_ZhouNianD");
}

void Activity_ZhouNianDuiHuan::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    int index = 0;
    for (const auto* row : data::CarniValShopData().getCarniValShopData())
        rows_.push_back({row->id, ++index, row->chance, 0});
    makeList("list_exchange", "img_exchange");
}

void Activity_ZhouNianDuiHuan::registerEvents() {
    listen(A::MSG_EXCHANGE_UPDATE, [this] { fill(); });
}

void Activity_ZhouNianDuiHuan::fill() {
    fillTexts(*this, id_);
    // The manager already stores exchanges left, so the value is copied as it is. Rows stay in
    // table order, with nothing moved to the end when used up.
    if (const auto* record = anniversary().getActivityInfo(id_))
        for (const auto& entry : record->activityReward)
            for (auto& shown : rows_)
                if (shown.id == entry.Id) shown.progress = entry.progress;
    list_.setCount(int(rows_.size()));
}

void Activity_ZhouNianDuiHuan::fillRow(QKWidget& widget, int place) {
    if (place < 0 || place >= int(rows_.size())) return;
    const AnniversaryRow shown = rows_[std::size_t(place)];
    const auto* row = data::CarniValShopData().getSingleCarniValById(shown.id);
    if (!row) return;
    // The cost takes the first slots and the goods follow, in one row of slots.
    auto slots = underscoreRewards(row->coin_num);
    for (auto& good : underscoreRewards(row->goods)) slots.push_back(good);
    fillRewardSlots(widget, slots);
    const auto [item, cost] = costOf(*row);
    const int held = heldCount(item);
    const int left = shown.progress;
    part<QKLabel>(widget, "txt_times")->setText(std::to_string(left));
    auto* heldText = part<QKLabel>(widget, "txt_num1");
    heldText->setText(std::to_string(held));
    auto* costText = part<QKLabel>(widget, "txt_num2");
    costText->setText("/" + std::to_string(cost));
    // Placed after the held count's text is set, since that text's width decides where "/30"
    // begins; the gap would be wrong if the order were swapped.
    costText->setPositionX(heldText->getPositionX() + heldText->getContentSize().width);
    auto* button = part<QKButton>(widget, "Button_Exchange_1");
    const int id = row->id;
    // Bound before its state: binding makes a button touchable.
    onClick(*button, [id] { the<OperationActivitiesManager>().ExchangeRewardRequest(id); });
    // Holding 30 for a cost of 30 is enough while at least one exchange is left; with none left
    // the button is off whatever is held.
    setButton(*button, held >= cost && left > 0);
}

// --- the sign-in ---------------------------------------------------------------------------------------------

AnniversarySignPage::AnniversarySignPage() : BaseLayer(std::string(kLayout)) { setClassName("AnniversarySignPage"); }

void AnniversarySignPage::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The list has to exist before refreshUI sets its count.
    list_ = listOf(*this, "list_sign", "img_sign", [this](QKWidget& row, int place) { fillRow(row, place); });
    refreshUI();
}

void AnniversarySignPage::registerEvents() {
    listen(A::MSG_SIGN_UPDATE, [this] { refreshUI(); });
    onClick("btn_sign", [] {
        // Looked up at the press, not when the handler is bound, so the day follows the latest
        // report: 3 days signed asks for day 4, and no record asks for day 1.
        const auto* record = anniversary().getActivityInfo(A::Type_ZhouNianQ);
        anniversary().SignRequest((record ? record->progress : 0) + 1);
    });
}

void AnniversarySignPage::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void AnniversarySignPage::refreshUI() {
    fillTexts(*this, A::Type_ZhouNianQ);
    const auto* record = anniversary().getActivityInfo(A::Type_ZhouNianQ);
    find<QKLabel>("txt_signed")
        ->setText(
            data::stringUtils::format(data::text("Anniversary_signed"), record ? record->progress : 0).value_or(""));
    // Uses the same test as the tab's red point, so the button and the point agree.
    setButton(*find<QKButton>("btn_sign"), anniversary().isHaveRewardCanGetByActivity(A::Type_ZhouNianQ));
    // One row per day in the table, however many have been signed.
    list_.setCount(int(data::CarniValSigninData().getCarniValSignData().size()));
}

void AnniversarySignPage::fillRow(QKWidget& widget, int place) {
    const auto days = data::CarniValSigninData().getCarniValSignData();
    if (place < 0 || place >= int(days.size())) return;
    const auto* day = days[std::size_t(place)];
    const auto* record = anniversary().getActivityInfo(A::Type_ZhouNianQ);
    fillRewardSlots(widget, underscoreRewards(day->reward));
    part<QKLabel>(widget, "txt_day")
        ->setText(data::stringUtils::format(data::text("Anniversary_day"), day->day).value_or(""));
    // With progress 3, days 1 to 3 carry the stamp; without a record none does.
    part(widget, "img_ylq")->setVisible(record && day->day <= record->progress);
}

// --- the dates -----------------------------------------------------------------------------------------------

AnniversaryDatesPage::AnniversaryDatesPage(int type) : BaseLayer(std::string(kLayout)), type_(type) {
    setClassName("AnniversaryDatesPage");
}

// The page has no listener of its own, so dates that change while it is in front appear at its
// next showing.
void AnniversaryDatesPage::onShow() {
    BaseLayer::onShow();
    const auto* record = anniversary().getActivityInfo(type_);
    // Built from the record's own window, unlike the other pages' time text; the casts cut any
    // part of a second.
    find<QKLabel>("txt_time")
        ->setText(record ? OperationActivitiesManager::getDateString(std::int64_t(record->beginTime),
                                                                     std::int64_t(record->endTime), 2)
                         : "");
    find<QKLabel>("txt_content")->setText(record ? record->details : "");
}

}  // namespace nf::events
