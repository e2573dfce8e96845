/*
 * Shows the head frames as one vertical table fed from a flat list of rows. onShow copies the
 * manager's two lists into rows_, and the table's listeners then ask that vector for the count,
 * heights and cells, so rows_ must be built before the table reloads. Cells are recycled, so
 * drawing has to set or hide everything an earlier row may have left. Taps go to the manager as
 * requests, and the worn frame changes only with its answer. Expired frames are just noted while
 * the popup is open; removeEvents has the manager move them.
 */
#include "game/features/profile/HeadPicFrameLayer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/RedPoint.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/Countdown.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/data/TownTables.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"
#include "widgets/ZQEvent.h"

namespace nf::profile {

namespace {
ScreenRegistration<HeadPicFrameLayer> headPicFrameLayerRegistration{std::string(HeadPicFrameLayer::kPath)};

constexpr std::string_view kTitleLayout = "profile/TitleCell", kFrameLayout = "profile/FrameCell";
constexpr std::string_view kTitleNode = "title_node", kFrameNode = "frame_node";
constexpr double kTickSeconds = 1;
constexpr int kServerCount = 2, kBagCount = 3;
constexpr Vec2 kNewMarkOffset{14, 11};
// The first owned frame's place: the second title and the spacer, then a frame row for every other row.
constexpr float kFirstNewBase = 90;
constexpr float kAtRest = 0.5f;  // offsets this close count as equal

std::string twoDigits(double v) { return fmt::format("{:02d}", static_cast<int>(v)); }

// Gives null when no layout loader is installed; cellAt then leaves its cells without that node.
WidgetPtr loadTemplate(std::string_view path) {
    auto& layouts = the<ScreenLayouts>();
    return layouts.load ? layouts.load(path) : nullptr;
}
}  // namespace

FrameTime frameTimeText(const HeadPicFrame& frame, double now) {
    const auto* row = data::HeadPicFrameData().objectByID(frame.id);
    if (!row || row->validity_hour <= 0) return {};
    // expireTime is in milliseconds and now in seconds, so the first is divided before the two are
    // compared. Exactly zero left already counts as ended, the same limit as in
    // HeadPicFrameManager::isExpired.
    const double left = frame.expireTime / data::kMsPerSecond - now;
    if (left <= 0) return {data::text("HeadPicFrame_text6"), true};
    // A frame given for days reads them, where the hours alone ran to "71:59".
    if (left >= data::kSecondsPerDay)
        return {data::stringUtils::format(data::text("HeadPicFrame_days_left"), kit::countdownText(std::int64_t(left)))
                    .value_or(""),
                false};
    const double h = std::floor(left / data::kSecondsPerHour);
    const double m = std::floor((left - h * data::kSecondsPerHour) / data::kSecondsPerMinute);
    const double s = std::floor(left - h * data::kSecondsPerHour - m * data::kSecondsPerMinute);
    // Under a day the same two-figure text holds either hours and minutes or, in the last hour,
    // minutes and seconds. 5400 seconds left gives "01" and "30"; 95 seconds left gives "01" and
    // "35".
    const auto text = h > 0 ? data::stringUtils::format(data::text("HeadPicFrame_text4"), twoDigits(h), twoDigits(m))
                            : data::stringUtils::format(data::text("HeadPicFrame_text4"), twoDigits(m), twoDigits(s));
    return {text.value_or(""), false};
}

// Joins prefix, count and goal, so 3 of 10 reads as the prefix followed by "(3/10)". The count
// comes from the server's entry or from the bag, by show_type; other kinds and frames without a
// table row give an empty text.
std::string frameProgressText(const HeadPicFrame& frame) {
    const auto* row = data::HeadPicFrameData().objectByID(frame.id);
    if (!row) return {};
    // The label is the table's words, joined to the figures as they are (never read as a format).
    const auto progress = [&](int have) {
        return row->prefix + "(" + std::to_string(have) + "/" + std::to_string(row->gain_way_num) + ")";
    };
    if (row->show_type == kServerCount) return progress(frame.currentNum);
    if (row->show_type == kBagCount) {
        auto* bag = Game::current().find<model::BagManager>();
        return progress(bag ? bag->getItemNumById(row->gain_way_id) : 0);
    }
    return {};
}

HeadPicFrameLayer::HeadPicFrameLayer() : BaseLayer(std::string(kLayout)) { setClassName("HeadPicFrameLayer"); }

void HeadPicFrameLayer::open() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(kPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    alerts.show();
}

void HeadPicFrameLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    titleTemplate_ = loadTemplate(kTitleLayout);
    frameTemplate_ = loadTemplate(kFrameLayout);
    auto* area = find("Panel_list");
    auto table = QKTableView::create();
    table->setName("frame_list");
    table->setDirection(QKTableView::QKSCROLLVERTICAL);
    table->setVerticalFillOrder(QKTableView::QKTabViewFILLTOPDOWN);
    table->setTableViewSize(area->getSize());
    table->setAnchorPoint({0, 0});
    table->setPosition({0, 0});
    area->addChild(table);
    // The panel holds the table as its child; this plain pointer is for access and does not keep
    // the table alive.
    table_ = table.get();
    table->addZQListener(QKTABLEVIEW_NUMOFCELLSINTABLEVIEW, [this](QKTableView&) { return int(rows_.size()); });
    table->addZQListener(QKTABLEVIEW_SIZEFORINDEX, [this](QKTableView&, int i) {
        // An index outside the rows is measured as a spacer, so a stale request from the table
        // never reads past the vector.
        const RowKind kind = i >= 0 && i < int(rows_.size()) ? rows_[i].kind : RowKind::Spacer;
        const float height = kind == RowKind::Owned || kind == RowKind::Locked ? kFrameHeight
                             : kind == RowKind::Spacer                         ? kSpacerHeight
                                                                               : kTitleHeight;
        return CellSize{height, kRowWidth};
    });
    // Despite its name this event asks for the cell itself; the sizes come from the SIZEFORINDEX
    // listener above.
    table->addZQListener(QKTABLEVIEW_SIZEATINDEX, [this](QKTableView& view, int i) { return cellAt(view, i); });
    table->addZQListener(QKTABLEVIEW_SCROLL, [this](QKTableView&) { onScroll(); });
}

void HeadPicFrameLayer::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
    listen(HeadPicFrameManager::Change_Frame, [this](int) { the<AlertManager>().closeLayer(*this); });
}

// The manager may already be gone here, hence find with a null test. Marks are cleared only if the
// server's answer to the opening has set the flag; otherwise they stay for the next opening.
// sawExpired_ is reset so that a later showing starts afresh.
void HeadPicFrameLayer::removeEvents() {
    BaseLayer::removeEvents();
    auto* frames = Game::current().find<HeadPicFrameManager>();
    if (!frames) return;
    if (frames->isClearRed()) frames->ClearRed();
    if (sawExpired_) frames->checkValidity();
    sawExpired_ = false;
}

void HeadPicFrameLayer::onShow() {
    BaseLayer::onShow();
    buildRows();
    table_->reloadData();
    table_->setScrollToBegin();
    // Overrides the scroll to the beginning only when an owned frame carries the new mark.
    if (const auto offset = firstNewOffset()) table_->setContentOffset({0, *offset});
    // Sets the two edge images for the starting position, before the player has scrolled.
    onScroll();
}

// Builds the fixed order of owned title, owned frames, locked title, locked frames and spacer.
// Both titles and the spacer are present even when a section is empty, so there are at least three
// rows. Two owned and three locked frames give 8 rows, 60 + 240 + 60 + 360 + 30 = 750 high.
// firstNewOffset depends on this order.
void HeadPicFrameLayer::buildRows() {
    rows_.clear();
    auto& frames = the<HeadPicFrameManager>();
    auto& owned = frames.getUnlockedList();
    auto& locked = frames.getLockedList();
    // The lists are references, so this sorts the manager's own vectors in place. The stable sort
    // leaves frames of equal weight in their former order.
    std::stable_sort(owned.begin(), owned.end(), [](const auto& a, const auto& b) { return a.weight_1 < b.weight_1; });
    std::stable_sort(locked.begin(), locked.end(),
                     [](const auto& a, const auto& b) { return a.weight_2 < b.weight_2; });
    // Frames without a table row, or not marked visible, stay in the manager's list but get no row
    // here.
    const auto listed = [](const HeadPicFrame& frame) {
        const auto* row = data::HeadPicFrameData().objectByID(frame.id);
        return row && row->visible == 1;
    };
    rows_.push_back({RowKind::OwnedTitle});
    for (const auto& frame : owned)
        if (listed(frame)) rows_.push_back({RowKind::Owned, frame});
    rows_.push_back({RowKind::LockedTitle});
    for (const auto& frame : locked)
        if (listed(frame)) rows_.push_back({RowKind::Locked, frame});
    rows_.push_back({RowKind::Spacer});
}

std::optional<float> HeadPicFrameLayer::firstNewOffset() const {
    const int n = static_cast<int>(rows_.size());
    for (int i = 0; i < n; ++i) {
        // Owned rows all come before locked ones, so the first locked row ends the search.
        if (rows_[i].kind == RowKind::Locked) return std::nullopt;
        if (rows_[i].kind != RowKind::Owned || !rows_[i].frame.firstGet) continue;
        const int k = i + 1;
        const float height = table_ ? table_->getViewSize().height : 0;
        // Offsets run from view height minus content height at the top up to 0 at the end. The
        // height from the new row downwards is one title and one spacer (90) plus the remaining
        // frames. With 10 rows and the new frame at index 2, six frames remain: 90 + 720 = 810, so
        // a view 600 high gives -210. The cap at 0 stops the list from scrolling past its end.
        return std::min(0.f, height - (kFirstNewBase + static_cast<float>(n - k + 1 - 2) * kFrameHeight));
    }
    return std::nullopt;
}

std::shared_ptr<QKTableViewCell> HeadPicFrameLayer::cellAt(QKTableView& view, int index) {
    auto cell = view.dequeueCell();
    if (!cell) cell = QKTableViewCell::create();
    if (index < 0 || index >= static_cast<int>(rows_.size())) return cell;
    const Row& row = rows_[index];
    const bool title = row.kind == RowKind::OwnedTitle || row.kind == RowKind::LockedTitle;
    // The spacer is neither a title nor a frame, so both nodes are hidden for it and the cell
    // stays blank.
    const bool frame = row.kind == RowKind::Owned || row.kind == RowKind::Locked;
    // A cell keeps at most one title node and one frame node, made at their first need.
    auto* titleNode = dynamic_cast<QKWidget*>(cell->getChildByName(kTitleNode));
    if (title && !titleNode && titleTemplate_) {
        auto node = titleTemplate_->clone();
        node->setName(std::string(kTitleNode));
        cell->addChild(node);
        titleNode = node.get();
    }
    auto* frameNode = dynamic_cast<QKWidget*>(cell->getChildByName(kFrameNode));
    if (frame && !frameNode && frameTemplate_) {
        auto node = frameTemplate_->clone();
        node->setName(std::string(kFrameNode));
        cell->addChild(node);
        frameNode = node.get();
    }
    // A recycled cell may hold both nodes. One that showed a title and now serves a frame keeps
    // the title node, merely hidden, ready for its next use.
    if (titleNode) titleNode->setVisible(title);
    if (frameNode) frameNode->setVisible(frame);
    if (title && titleNode)
        if (auto* text = dynamic_cast<QKLabel*>(titleNode->getChildByName("txt_yongyou")))
            text->setText(data::text(row.kind == RowKind::OwnedTitle ? "HeadPicFrame_text1" : "HeadPicFrame_text2"));
    if (frame && frameNode) drawFrame(*frameNode, row);
    return cell;
}

void HeadPicFrameLayer::drawFrame(QKWidget& node, const Row& row) {
    // A reused node may still run the repeating action of the frame it showed before, which would
    // go on writing that frame's time into this label.
    node.stopAllActions();
    const HeadPicFrame& frame = row.frame;
    const bool owned = row.kind == RowKind::Owned;
    const auto* data = data::HeadPicFrameData().objectByID(frame.id);
    // Most lookups below are used without a null test, so the frame layout must contain these
    // children under these names and with the expected widget types.
    auto child = [&node](std::string_view name) { return dynamic_cast<QKWidget*>(node.getChildByName(name)); };
    child("img_suo")->setVisible(!owned);
    auto* picture = dynamic_cast<QKImage*>(child("img_kuang"));
    picture->setTexture(kit::headFramePath(frame.id));
    dynamic_cast<QKLabel*>(child("txt_mingcheng"))->setText(data ? data->name : std::string());
    auto* info = child("btn_info");
    // The info button is hidden for just one case, the default frame when owned.
    info->setVisible(!owned || frame.id != HeadPicFrameManager::kDefaultFrame);
    auto* tap = child("icon_cell");
    tap->setTouchEnabled(true);
    // The handler keeps its own copy of the row, because rows_ is rebuilt at the next showing and
    // a reference into it would dangle.
    tap->addZQListener(QKWIDGET_CLICK, [this, row, owned] {
        play_press();
        owned ? OnUnlockedFrameClick(row.frame) : OnLockedFrameClick(row.frame);
    });
    info->setTouchEnabled(true);
    info->addZQListener(QKWIDGET_CLICK, [this, frame] {
        play_press();
        OnLockedFrameClick(frame);
    });
    if (owned) {
        drawTime(node, frame);
        // The time left is drawn again every second.
        const engine::NodeRef ref = node.shared();
        node.runAction(std::make_shared<engine::RepeatForever>(
            engine::Sequence::create(engine::FiniteActionPtr(std::make_shared<engine::DelayTime>(kTickSeconds)),
                                     engine::FiniteActionPtr(std::make_shared<engine::CallFunc>([this, ref, frame] {
                                         if (auto n = ref.lock<QKWidget>()) drawTime(*n, frame);
                                     })))));
        dynamic_cast<QKLabel*>(child("txt_numb"))->setText("");
    } else {
        // Each branch empties the label the other one fills, since the node may have served a
        // frame of the other section.
        dynamic_cast<QKLabel*>(child("txt_time"))->setText("");
        dynamic_cast<QKLabel*>(child("txt_numb"))->setText(frameProgressText(frame));
    }
    // Called with false as well, so that the mark follows the present frame and not the one drawn
    // here before.
    setRedPoint(*picture, owned && frame.firstGet, "isFirstGet", kNewMarkOffset);
}

void HeadPicFrameLayer::drawTime(QKWidget& node, const HeadPicFrame& frame) {
    const FrameTime time = frameTimeText(frame, the<model::MainPlayer>().getNowtime());
    // Once set, the flag stays until removeEvents, even if the expired row scrolls away. The row
    // itself remains in place and just shows the ended text.
    sawExpired_ = sawExpired_ || time.expired;
    if (auto* label = dynamic_cast<QKLabel*>(node.getChildByName("txt_time"))) label->setText(time.text);
}

void HeadPicFrameLayer::onScroll() {
    if (!table_) return;
    const float offset = table_->getContentOffset().y;
    // The offset at the top of the list; the offset at its end is 0. With a view of 600 and
    // content of 750 the list starts at -150, where img_di2 is hidden and img_di1 shown; at 0 it
    // is the other way round.
    const float beginning = table_->getViewSize().height - table_->getContentSize().height;
    find("img_di2")->setVisible(std::abs(offset - beginning) > kAtRest);
    find("img_di1")->setVisible(std::abs(offset) > kAtRest);
}

void HeadPicFrameLayer::OnUnlockedFrameClick(const HeadPicFrame& frame) {
    if (!data::HeadPicFrameData().objectByID(frame.id)) return;
    // The time is checked again at the tap, because the row was copied when the popup was shown
    // and the frame may have run out since.
    if (frameTimeText(frame, the<model::MainPlayer>().getNowtime()).expired)
        return (void)toastMessage(data::text("HeadPicFrame_text3"));
    // Nothing changes on screen yet: the manager's onSet records the new frame and sends
    // Change_Frame, which closes this popup.
    the<HeadPicFrameManager>().requestChangeHeadPicFrame(frame.id);
}

void HeadPicFrameLayer::OnLockedFrameClick(const HeadPicFrame& frame) {
    if (const auto* row = data::HeadPicFrameData().objectByID(frame.id)) toastMessage(row->desc);
}

}  // namespace nf::profile
