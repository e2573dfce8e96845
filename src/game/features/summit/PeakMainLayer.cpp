/*
 * Runs the summit map: one floor at a time, its positions on swipeable pages, beside a floor list,
 * bonus buttons, the own holding and a ticker of notable holders. Changes of floor or page go
 * through ask, and the reply comes back to drawFloorInfo, which updates the floor and page state
 * before rebuilding what depends on it. A change of floor also starts climb, which slides the
 * scenery and hides the positions meanwhile. One timer refreshes the time-dependent parts each
 * second; a faster one moves the ticker and ties the scenery to the dragged page.
 */
#include "game/features/summit/PeakMainLayer.h"
#include "game/common/kit/PlayerMarks.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/FightModeTables.h"
#include "game/data/GameEnums.h"
#include "game/data/PlayerResTable.h"
#include "game/data/TimeUtil.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/mall/MallManager.h"
#include "game/features/summit/PeakManager.h"
#include "game/features/summit/PeakViews.h"
#include "game/features/top_up/VipRuleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKPanel.h"
#include "widgets/QKTableView.h"
#include "widgets/TPageView.h"

namespace nf::summit {
namespace {

ScreenRegistration<PeakMainLayer> peakMainLayerRegistration{std::string(kMainPath)};

constexpr int kUnionFloor = 2;
constexpr int kGuildItem = 1, kUnionItem = 2;
constexpr int kOwnTap = 1, kProfileShowType = 3;
constexpr float kCellHeight = 70, kListPad = 30, kFloorListSeconds = 0.3f;
constexpr float kLowFloorY = 65, kFloorY = 35, kOddX = 65, kEvenX = 128, kMarkGap = 96;
constexpr float kSceneryX = 480, kBackY = 320, kFrontY = 316, kCopyStep = 1136;
// The pause zone is one pixel wide, matching the ticker's step of one pixel, so a node stops in it
// once and has left it by its next step.
constexpr float kTickerStart = 421, kTickerGap = 400, kTickerGone = -330, kPauseLow = 90.5f, kPauseHigh = 91.5f;
constexpr float kBuffStep = 70;
constexpr int kPageZ = 2, kPointZ = 5;
constexpr const char* kSceneryMark = "scenery";
constexpr const char* kUnionGlow = "union_glow";
constexpr float kUnionGlowScale = 0.35f, kPointScale = 0.6f;

double mainNow() { return the<model::MainPlayer>().getNowtime(); }

// The height comes before the x here, the reverse of Vec2's order; the calls in climb rely on
// that.
engine::FiniteActionPtr moveTo(double seconds, float y, float x) {
    return std::make_shared<engine::MoveTo>(seconds, Vec2{x, y});
}
engine::FiniteActionPtr wait(double seconds) { return std::make_shared<engine::DelayTime>(seconds); }
engine::FiniteActionPtr call(std::function<void()> fn) { return std::make_shared<engine::CallFunc>(std::move(fn)); }
engine::FiniteActionPtr removeSelf() { return std::make_shared<engine::RemoveSelf>(); }

void setPicture(QKWidget* widget, const std::string& path) {
    if (auto* image = dynamic_cast<QKImage*>(widget)) image->setTexture(path);
}

}  // namespace

// --- rules ------------------------------------------------------------------------------------------------------

PeakMainLayer::PageShape PeakMainLayer::pageShape(int posNum, int perPage, int page) {
    // Rounded up: 18 positions at 7 a page make 3 pages. Pages 1 and 2 are full, and the third
    // holds 18 - 14 = 4 and takes the four-slot template.
    const int pages = perPage > 0 ? (posNum + perPage - 1) / perPage : 1;
    if (page < pages) return {"panel_role", kFullPageSlots, std::min(perPage, kFullPageSlots)};
    const int count = posNum - (page - 1) * perPage;
    switch (count) {
        case 4:
            return {"panel_role_2", 4, 4};
        case 5:
            return {"panel_role_3", 5, 5};
        case 6:
            return {"panel_role_4", 6, 6};
        default:
            // Counts without a template of their own use the full one, and buildPage hides the
            // slots past the count. The clamp turns a page beyond the last, whose count would be
            // negative, into one with no positions.
            return {"panel_role", kFullPageSlots, std::clamp(count, 0, kFullPageSlots)};
    }
}

int PeakMainLayer::slotOf(int pos, int perPage) {
    // Undoes the numbering buildPage uses. At 7 a page, position 9 is on page (9 + 6) / 7 = 2 and
    // in slot 9 - 7 = 2; position 7 stays on page 1 in slot 7.
    const int page = (pos + perPage - 1) / perPage;
    return pos - (page - 1) * perPage;
}

std::string PeakMainLayer::timeBonusImage(const data::PeakWindow& window) {
    // The window's times are in minutes of the day, so 720 to 840 becomes 12 to 14. A window has
    // to lie wholly within a span to get its picture: one from 11 to 13 fits none and takes the
    // last line's.
    const double from = window.beginTime / 60, to = window.endTime / 60;
    const auto within = [from, to](double a, double b) { return from >= a && to <= b; };
    if (within(0, 12)) return "ui_new/lunjian/icon_pwbuff3_1.png";
    if (within(12, 14)) return "ui_new/lunjian/icon_pwbuff1.png";
    if (within(14, 18)) return "ui_new/lunjian/icon_pwbuff3_2.png";
    if (within(18, 20)) return "ui_new/lunjian/icon_pwbuff1_1.png";
    if (within(20, 24)) return "ui_new/lunjian/icon_pwbuff3_3.png";
    return "ui_new/lunjian/icon_pwbuff3_1.png";
}

// --- building ---------------------------------------------------------------------------------------------------

PeakMainLayer::PeakMainLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("PeakMainLayer");
    setLayerName(std::string(kMainPath));
}

void PeakMainLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The templates leave the layout and are copied for each use.
    for (const char* name : {"panel_role", "panel_role_2", "panel_role_3", "panel_role_4"}) {
        auto* t = find(name);
        // The shared pointer is taken before the widget leaves its parent, which might otherwise
        // drop the last reference and destroy it.
        pageTemplates_[name] = std::static_pointer_cast<QKWidget>(t->shared_from_this());
        t->removeFromParent();
    }
    auto* cell = find("panel_cell");
    tickerTemplate_ = std::static_pointer_cast<QKWidget>(cell->shared_from_this());
    cell->removeFromParent();
    auto* bg = find("img_bg");
    backgroundTemplate_ = std::static_pointer_cast<QKWidget>(bg->shared_from_this());
    bg->removeFromParent();

    // The name is how drawUnion finds this glow again to show or hide it.
    kit::EffectPlayer::play(*find("panel_zzcc"), "effect/peak_zzcc.xml",
                            {.at = find("img_fuwuqi")->getPosition(), .scale = kUnionGlowScale, .name = kUnionGlow});
    auto& me = the<model::MainPlayer>();
    auto* head = find<QKImage>("panel_mine.img_touxiang");
    head->setTexture(me.getIconPath());
    kit::addFrameImg(*head, me.getHeadPicFrameId());
    // At least 1, because the page arithmetic divides by it.
    PER_PAGE_POINT_NUM = std::max(1, int(data::ConstantData().getValue("PeakOnePageNum")));
    // 0 stands for no floor yet: the first reply then starts no climb, and reShow asks for
    // nothing.
    floorId_ = 0;
    buildFloorList();
    // Needs backgroundTemplate_, so it comes after the templates have been taken out.
    addScenery(0);
    ScrollTimeIndex_ = 0;
    questIndex_ = kRepolls;
    drawHolding();

    auto* area = find("panel_list");
    pages_ = TPageView::create();
    pages_->setTouchEnabled(true);
    pages_->setSize(area->getSize());
    pages_->setAnchorPoint({0, 0});
    pages_->setPosition(0, 0);
    pages_->setAddFunc([this](int page) { return buildPage(page); });
    pages_->setChangeFunc([this] {
        const int page = pages_->_getCurPageIndex();
        // drawFloorInfo sets pageIdx_ before it moves the page view, so a change reported for that
        // same page sends no second request. A swipe to another page differs and asks the server
        // for its holders.
        if (page == pageIdx_) return;
        pageIdx_ = page;
        setPageLabel();
        ask(floorId_, page);
    });
    area->addChild(pages_, kPageZ);
    floorPageHistory.clear();
    // Both timers run for the life of the layer and skip their work while it is hidden.
    addTimer(data::kMsPerSecond, Timers::kForever, {}, [this](double) {
        if (isShow) tickSecond();
    });
    addTimer(kTickMs, Timers::kForever, {}, [this](double) {
        if (isShow) tickFrame();
    });
    topUpTicker();
}

void PeakMainLayer::registerEvents() {
    auto& peak = the<PeakManager>();
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_fanhui"));
    onClick("panel_mine.bg_icon", [] {
        if (the<PeakManager>().getIsInPoint())
            the<PeakManager>().openMyInfolayer();
        else
            toastMessage(data::text("LunJianFeng_txt_main_nopoint"));
    });
    onClick("btn_buff1", [this] { the<PeakManager>().openSJBufflayer(floorId_); });
    onClick("btn_buff2", [this] { the<PeakManager>().openZZCClayer(floorId_); });
    onClick("btn_buff3", [] { the<PeakManager>().openBuffLayer(); });
    onClick("btn_help", [] { the<connection::CommonManager>().showRuleLyaer("lunjianzhengfeng"); });
    onClick("btn_shop", [] { the<mall::MallManager>().openMallLayerByType(data::EnumMallType::HonorMall, 1); });
    onClick("btn_zhandou", [] { the<PeakManager>().requestBattleLog(); });
    onClick("btn_paihang", [] { the<PeakManager>().requestRankingInfo(1); });
    onClick("btn_fangshou", [] {
        the<lineup::ZhengbaManager>().openArmyLayer(int(data::EnumFightStrategyType::StrategyType_AREAN), true);
    });
    onClick("btn_left", [this] { turn(-1); });
    onClick("btn_right", [this] { turn(1); });
    onClick("btn_jia", [this] { buyChallenges(); });
    (void)peak;
    // The pending mark is cleared before drawing, because drawFloorInfo ends in drawHolding, which
    // may want to send the next request.
    listen(PeakManager::RECEIVE_PEAK_INFO, [this](const PeakPage& page) {
        isQuestionInfo_ = false;
        drawFloorInfo(page);
        topUpTicker();
    });
    listen(PeakManager::RECEIVE_OCCUPIED_PEAK_INFO, [this](const s2c::OCCUPIED_PEAK_REPONSE& reply) {
        // The reply is combined with the position remembered at the tap, so clickedPos_ has to be
        // set before the request goes out.
        the<PeakManager>().openVSlayer(reply, floorId_, clickedPos_.value_or(0));
    });
    const auto refresh = [this] { ask(floorId_, pageIdx_); };
    listen(PeakManager::RECEIVE_ERROR_PEAK_CHANGED, refresh);
    listen(PeakManager::RECEIVE_PEAK_FALL, refresh);
    listen(PeakManager::RECEIVE_ABANDON_PEAK, refresh);
    // A fight may end while this layer is covered. The refresh is then put off, and onShow makes
    // up for it.
    listen(PeakManager::RECEIVE_FIGHT_END, [this, refresh] {
        if (isShow)
            refresh();
        else
            isFightBrush_ = true;
    });
    closeWhenSummitShuts(*this);
}

void PeakMainLayer::removeEvents() {
    stopAllActions();
    BaseLayer::removeEvents();
}

void PeakMainLayer::removeUI() {
    // The templates and ticker nodes are kept alive by these members, not by the layout, so they
    // are dropped here. Once tickerTemplate_ is gone, topUpTicker does nothing.
    pageTemplates_.clear();
    tickerTemplate_.reset();
    backgroundTemplate_.reset();
    ticker_.clear();
    BaseLayer::removeUI();
}

void PeakMainLayer::onShow() {
    BaseLayer::onShow();
    if (isFightBrush_) {
        isFightBrush_ = false;
        ask(floorId_, pageIdx_);
    }
    drawBuffButtons();
    drawChallenges();
}

void PeakMainLayer::reShow() {
    BaseLayer::reShow();
    if (floorId_ > 0) ask(floorId_, pageIdx_);
}

void PeakMainLayer::ask(int floor, int page) {
    // Marks a request as under way until the floor's reply clears it. A page of 0 is passed when
    // no page of the floor is remembered.
    isQuestionInfo_ = true;
    the<PeakManager>().requestPeakInfo(floor, page);
}

// --- a floor and its page -----------------------------------------------------------------------------------------

void PeakMainLayer::drawFloorInfo(const PeakPage& d) {
    // Compared before floorId_ is overwritten below, since both the test and the direction of the
    // climb need the old floor. The positions are hidden while the scenery moves and come back
    // when the climb ends.
    if (floorId_ > 0 && d.floorId != floorId_) {
        find("panel_list")->setVisible(false);
        find("panel_zzcc")->setVisible(false);
        climb(d.floorId > floorId_);
    }
    const auto* row = data::PeakData().objectByID(d.floorId);
    floorId_ = d.floorId;
    const int posNum = row ? row->pos_num : 0;
    // Rounded up and at least 1: 14 positions at 7 a page give 2 pages, 15 give 3, and a floor
    // without a row still gives one.
    maxPageNum_ = std::max(1, (posNum + PER_PAGE_POINT_NUM - 1) / PER_PAGE_POINT_NUM);
    // Has to be settled before the page view is rebuilt, because buildPage puts holders only on
    // the page that equals pageIdx_.
    pageIdx_ = std::clamp(d.pageIdx, 1, maxPageNum_);
    floorPageHistory[floorId_] = pageIdx_;
    // Follows the change of floorId_, which decides the button drawn as pressed.
    floors_.refresh();
    scrollFloorList();
    // Old pages go first, as they were built for the former floor or holders; the new length is
    // set before the view is moved to its page.
    pages_->_removeAllPages();
    pages_->setMaxLength(maxPageNum_);
    setPageLabel();
    pages_->InitIndex(pageIdx_);
    drawBuffButtons();
    drawUnion();
    drawChallenges();
    drawHolding();
}

void PeakMainLayer::setPageLabel() {
    kit::setLabelText(find("txt_page"), std::to_string(pageIdx_) + "/" + std::to_string(maxPageNum_));
    find("btn_left")->setVisible(maxPageNum_ > 1);
    find("btn_right")->setVisible(maxPageNum_ > 1);
}

void PeakMainLayer::turn(int delta) {
    if (isMoving_) return;
    const int page = pages_->_getCurPageIndex();
    // The page view does not wrap, so stepping past either end asks for the opposite page and the
    // reply rebuilds the view there.
    if (delta < 0 && page <= 1) return ask(floorId_, maxPageNum_);  // around through the server
    if (delta > 0 && page >= maxPageNum_) return ask(floorId_, 1);
    // Pages count from 1 here while scrollToPage counts from 0: from page 2, a step to the right
    // passes 2 - 1 + 1 = 2, the third page.
    pages_->scrollToPage(page - 1 + delta);
}

engine::NodePtr PeakMainLayer::buildPage(int page) {
    // Works in two passes: each slot is first made an empty, tappable seat, then the known holders
    // are drawn over theirs. The second pass runs for the current page alone, so a neighbour seen
    // during a swipe shows empty seats until its own reply arrives.
    const auto* row = data::PeakData().objectByID(floorId_);
    const int posNum = row ? row->pos_num : 0;
    const auto shape = pageShape(posNum, PER_PAGE_POINT_NUM, page);
    auto holder = QKPanel::create();
    holder->setSize(find("panel_list")->getSize());
    auto copy = pageTemplates_.at(shape.templateName)->clone();
    copy->setVisible(true);
    copy->setAnchorPoint({0, 0});
    copy->setPosition(0, 0);
    holder->addChild(copy);
    // Every slot of the template starts empty; one past the floor's positions is hidden.
    for (int i = 1; i <= shape.templateSlots; ++i) {
        auto* slot = kit::part(*copy, "panel_role" + std::to_string(i));
        if (!slot) continue;
        const int pos = (page - 1) * PER_PAGE_POINT_NUM + i;
        // With 17 positions at 7 a page, slot 4 of page 3 would be position 18 and is hidden. For
        // a floor without a row posNum is 0, the first test does not apply, and shape.positions of
        // 0 hides all slots.
        slot->setVisible(!(posNum > 0 && pos > posNum) && i <= shape.positions);
        for (const char* label : {"txt_fwq", "txt_power", "txt_name"}) kit::setLabelText(kit::part(*slot, label), "");
        for (const char* hidden : {"img_fwq", "img_splash", "img_name", "btn_di", "img_touxiang"})
            kit::part(*slot, hidden)->setVisible(false);
        kit::part(*slot, "btn_di")->setTouchEnabled(false);
        auto* seat = kit::part(*slot, "img_di");
        kit::EffectPlayer::play(*slot, "effect/peak_point.xml",
                                {.at = seat->getPosition(), .z = kPointZ, .scale = kPointScale, .name = "point"});
        // Copied into the tap's callback, because floorId_ may have changed by the time the seat
        // is tapped. The player id 0 in the request stands for an empty seat.
        const int floor = floorId_;
        onClick(*seat, [this, floor, pos] {
            clickedPos_ = pos;
            the<PeakManager>().requestOccupiedPeakInfo(floor, pos, 0);
        });
    }
    // The manager's floor info answers the last request, which was for pageIdx_; drawn on another
    // page it would not belong there.
    if (page != pageIdx_) return holder;
    auto& peak = the<PeakManager>();
    const auto& me = the<model::MainPlayer>();
    for (const auto& h : peak.getFloorInfo()) {
        const int pos = h.pos.value_or(0);
        // A holder without a position counts as 0 and is skipped, as is one whose position falls
        // on another page.
        if (pos < 1 || (pos - 1) / PER_PAGE_POINT_NUM + 1 != page) continue;
        auto* slot = kit::part(*copy, "panel_role" + std::to_string(slotOf(pos, PER_PAGE_POINT_NUM)));
        if (!slot || !slot->isVisible()) continue;
        for (const char* shown : {"img_fwq", "img_splash", "img_name", "btn_di", "img_touxiang"})
            kit::part(*slot, shown)->setVisible(true);
        // The pulsing point marks an empty seat, so it ends once a holder is drawn.
        kit::EffectPlayer::stop(*slot, "point");
        kit::setLabelText(kit::part(*slot, "txt_fwq"), serverLabel(h.serverId.value_or(0)));
        kit::setLabelText(kit::part(*slot, "txt_power"), std::to_string(h.power.value_or(0)));
        kit::setLabelText(kit::part(*slot, "txt_name"), h.name.value_or(""));
        auto* head = kit::part<QKImage>(*slot, "img_touxiang");
        head->setTexture(headOf(h.useIcon.value_or(0)));
        kit::addFrameImg(*head, h.headPicFrame);
        // The player's own position: his id and his server both.
        const bool own =
            h.playerId.value_or(0) == me.getPlayerId() && h.serverId.value_or(0) == peak.getMyInfo().serverId;
        setPicture(kit::part(*slot, "img_name"), own ? "ui_new/lunjian/bg_name2.png" : "ui_new/lunjian/bg_name1.png");
        setPicture(kit::part(*slot, "img_fwq"),
                   own ? "ui_new/lunjian/bg_fwqname2.png" : "ui_new/lunjian/bg_fwqname.png");
        const int floor = floorId_;
        const auto player = h.playerId.value_or(0);
        // A tap on the own seat opens the holding, provided it still stands, since the page may be
        // older than the loss of it. Another's seat remembers the position and asks for its
        // holder.
        onClick(*kit::part(*slot, "img_di"), [this, own, floor, pos, player] {
            if (own) {
                if (the<PeakManager>().getIsInPoint()) the<PeakManager>().openMyInfolayer();
                return;
            }
            clickedPos_ = pos;
            the<PeakManager>().requestOccupiedPeakInfo(floor, pos, player);
        });
    }
    return holder;
}

// --- the floor list -----------------------------------------------------------------------------------------------

void PeakMainLayer::buildFloorList() {
    // The first and the last cells are longer by the pad, so the top floor has room above it and the bottom floor's
    // higher place stands clear of the floor above.
    const int floors = int(data::PeakData().size());
    // The end cells are 70 + 30 = 100 high and the others 70. scrollFloorList counts on these same
    // heights.
    const auto height = [floors](int row) {
        return row == 0 || row == floors - 1 ? kCellHeight + kListPad : kCellHeight;
    };
    floors_ = kit::RowList(*find("panel_floor"), *find("panel_floor_cell"),
                           [this](QKWidget& cell, int i) { fillFloor(cell, i); }, {.rowHeight = height});
    floors_.setCount(int(data::PeakData().size()));
}

void PeakMainLayer::fillFloor(QKWidget& cell, int index) {
    const int floor = int(data::PeakData().size()) - index;  // the top floor at the top
    const auto* row = data::PeakData().objectByID(floor);
    if (!row) return;
    auto* button = kit::part<QKButton>(cell, "btn_floor");
    kit::setLabelText(kit::part(*button, "txt_num"), std::to_string(floor));
    // A union floor has its own pair of button pictures.
    const bool union_ = row->type == kUnionFloor;
    const std::string normal = union_ ? "ui_new/lunjian/btn_Xceng_1.png" : "ui_new/lunjian/btn_Xceng_u.png";
    const std::string pressed = union_ ? "ui_new/lunjian/btn_Xceng_2.png" : "ui_new/lunjian/btn_Xceng_d.png";
    const bool shown = floor == floorId_;
    // The floor on view uses the pressed picture as its normal one, which marks it in the list.
    button->setTextureNormal(shown ? pressed : normal);
    button->setTexturePressed(pressed);
    // The floors zig-zag up the mountain: odd floors left, even right, the first a little higher.
    const float x = floor % 2 == 1 ? kOddX : kEvenX;
    const float y = floor == 1 ? kLowFloorY : kFloorY;
    button->setPosition(x, y);
    auto* mark = kit::part(cell, "img_fwq");
    const auto* holder = the<PeakManager>().getUnitedInfoById(floor);
    mark->setVisible(holder != nullptr);
    // The holder's mark goes to the free side of the zig-zag: an odd floor's to 65 + 96 = 161, an
    // even floor's to 128 - 96 = 32.
    mark->setPosition(x + (floor % 2 == 1 ? kMarkGap : -kMarkGap), y);
    if (holder) kit::setLabelText(kit::part(*mark, "txt_num"), serverLabel(holder->serverId.value_or(0)));
    onClick(*button, [this, floor] { tapFloor(floor); });
}

QKWidget* PeakMainLayer::floorButton(int floor) const {
    // The reverse of fillFloor's numbering: with 10 floors, floor 10 is row 0 and floor 1 is row
    // 9. A row that has no cell gives null.
    auto* cell = floors_.itemAt(int(data::PeakData().size()) - floor);
    return cell ? kit::part(*cell, "btn_floor") : nullptr;
}

void PeakMainLayer::scrollFloorList() {
    auto* view = floors_.view();
    if (!view) return;
    const float viewH = view->getViewSize().height;
    const float contentH = view->getContentSize().height;
    // Counts up from the bottom of the list. In a view 400 high, floor 6 gives 200 - 5 * 70 - 30 =
    // -180, which brings it near the middle.
    const float y = viewH * 0.5f - float(floorId_ - 1) * kCellHeight - kListPad;
    // The clamp keeps the list from running past its ends. The inner min matters for a list
    // shorter than the view, where viewH - contentH is positive and the lower bound would exceed
    // the upper one.
    view->setContentOffset({0, std::clamp(y, std::min(0.0f, viewH - contentH), 0.0f)}, kFloorListSeconds);
}

void PeakMainLayer::tapFloor(int floor) {
    // Taps are ignored during a climb and on the floor already shown. A floor seen before reopens
    // at the page last shown there.
    if (isMoving_ || floor == floorId_) return;
    const auto it = floorPageHistory.find(floor);
    ask(floor, it == floorPageHistory.end() ? 0 : it->second);
}

// --- the bonus buttons, the union marker, the challenges, the holding ----------------------------------------------

void PeakMainLayer::drawBuffButtons() {
    auto* time = find<QKButton>("btn_buff1");
    if (floorId_ > 0)
        if (const auto* window = PeakManager::getTimeDataByTime(mainNow(), floorId_)) {
            const auto picture = timeBonusImage(*window);
            time->setTextureNormal(picture);
            time->setTexturePressed(picture);
        }
    auto* unite = find<QKButton>("btn_buff2");
    const auto* row = data::PeakData().objectByID(floorId_);
    unite->setVisible(row && row->type == kUnionFloor);
    const auto& mine = the<PeakManager>().getMyInfo();
    // Lit under the conditions the union popup uses: the player holds a position on this very
    // floor and the union began within that holding.
    const bool lit = the<PeakManager>().getIsInPoint() && mine.layer == floorId_ && mine.unitedTime > 0 &&
                     mine.unitedTime >= mine.startTime;
    const std::string unitePicture = lit ? "ui_new/lunjian/icon_zzccbuff.png" : "ui_new/lunjian/icon_zzccbuff_1.png";
    unite->setTextureNormal(unitePicture);
    unite->setTexturePressed(unitePicture);
    auto* guild = find<QKButton>("btn_buff3");
    guild->setVisible(true);
    kit::setLabelText(kit::part(*guild, "txt_num"), "");
    for (auto* b : {time, unite}) kit::setLabelText(kit::part(*b, "txt_num"), "");
    // Lined up leftwards from the guild button's place; a hidden one takes none.
    float x = guild->getPositionX();
    for (auto* b : {unite, time}) {
        if (!b->isVisible()) continue;
        x -= kBuffStep;
        b->setPositionX(x);
    }
}

void PeakMainLayer::drawUnion() {
    const auto* holder = the<PeakManager>().getUnitedInfoById(floorId_);
    auto* marker = find("panel_zzcc.img_fuwuqi");
    marker->setVisible(holder != nullptr);
    auto* label = find("panel_zzcc.txt_fuwuqi");
    label->setVisible(holder != nullptr);
    // The glow is looked up by name and may be missing, unlike the marker and the label.
    if (auto* glow = kit::part(*find("panel_zzcc"), kUnionGlow)) glow->setVisible(holder != nullptr);
    if (holder) kit::setLabelText(label, holder->serverName.value_or(""));
}

void PeakMainLayer::drawChallenges() {
    kit::setLabelText(find("txt_cishu"), std::to_string(summitChallengesLeft()));
    kit::setLabelText(find("txt_cishu2"), "/" + std::to_string(int(data::ConstantData().getValue("PeakEveryDayNum"))));
}

void PeakMainLayer::drawHolding() {
    auto& peak = the<PeakManager>();
    const auto& mine = peak.getMyInfo();
    if (mine.layer > 0 && mine.pos > 0) {
        const double cap = data::ConstantData().getValue("PeakTakeDownTime") * 60;
        // The time held stops growing at the cap, so from then on each second reaches the branch
        // below that asks the server.
        const auto held =
            static_cast<long long>(std::max(0.0, std::min(mine.startTime + cap, mainNow()) - mine.startTime));
        kit::setLabelText(find("panel_mine.txt_time"), data::clockText(double(held)));
        kit::setLabelText(find("panel_mine.txt_mypointinfo"), fill("LunJianFeng_txt_main_myinfo", mine.layer));
        if (double(held) >= cap) {
            // The server ends the holding: asked at most twice, one request at a time.
            if (!requestPending() && questIndex_ > 0) {
                --questIndex_;
                ask(floorId_, pageIdx_);
            }
        } else {
            questIndex_ = kRepolls;
        }
    } else {
        questIndex_ = kRepolls;
        kit::setLabelText(find("panel_mine.txt_time"), "00:00:00");
        kit::setLabelText(find("panel_mine.txt_mypointinfo"), data::text("LunJianFeng_txt_main_myinfo1"));
    }
    kit::setLabelText(find("panel_mine.txt_score"),
                      data::text("LunJianFeng_txt_main_score") + std::to_string(mine.integral));
}

void PeakMainLayer::buyChallenges() {
    if (the<PeakManager>().getActivityStatus() == kPeakClosed) {
        toastMessage(data::text("treasureMain_tiemout"));
        return;
    }
    auto& me = the<model::MainPlayer>();
    const auto* counter = me.GetChallengeTimesInfo(data::EnumRecoverableResType::PEAK);
    const auto* row = data::PlayerResConfigure().objectByID(int(data::EnumRecoverableResType::PEAK));
    // The number of purchases allowed depends on the VIP level; a missing row allows none, so the
    // message below appears.
    const int most = row ? row->getMaxBuyTime(me.getVipLevel()) : 0;
    if (!counter || counter->dailyBuyTimes >= most) {
        toastMessage(data::text("common_not_buy_times"));
        return;
    }
    the<top_up::VipRuleManager>().showReplyLayer(data::EnumRecoverableResType::PEAK);
}

void PeakMainLayer::tickSecond() {
    // Redrawn each second because a time window can begin or end while the map stays open.
    drawBuffButtons();
    drawHolding();
}

// --- the ticker -----------------------------------------------------------------------------------------------------

void PeakMainLayer::topUpTicker() {
    // Compares the holders PeakManager lists now with the nodes on the strip and appends those not
    // yet there. Nodes are not removed here: a holder no longer listed scrolls out, while one
    // still listed is added again at the end after it has gone, which keeps the ticker going
    // round.
    if (!tickerTemplate_) return;
    auto& peak = the<PeakManager>();
    struct Item {
        int kind, floor;
        std::int64_t player;
        int server;
        std::string name;
        int useIcon;
        std::optional<int> frame;
    };
    // Unions come before guild members, and the place in this combined list gives an item its
    // number.
    std::vector<Item> items;
    for (const auto& u : peak.getUnitedInfo())
        items.push_back({kUnionItem, u.layer.value_or(0), 0, u.serverId.value_or(0), u.serverName.value_or(""), 0, {}});
    for (const auto& g : peak.getGuildInfo())
        items.push_back({kGuildItem, g.layer.value_or(0), g.playerId.value_or(0), g.serverId.value_or(0),
                         g.name.value_or(""), g.useIcon.value_or(0), g.headPicFrame});
    auto* strip = find("panel_headlist");
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& it = items[i];
        // A union is recognised by kind, floor and server, a guild member by his player id as
        // well, so two members from one server on one floor stay apart.
        const bool there = std::any_of(ticker_.begin(), ticker_.end(), [&it](const TickerItem& t) {
            return t.kind == it.kind && t.floor == it.floor && t.serverId == it.server &&
                   (it.kind == kUnionItem || t.playerId == it.player);
        });
        if (there) continue;
        const int number = int(i) + 1;
        if (number == 1)
            for (auto& t : ticker_)
                if (t.number == 1) t.number.reset();  // only the newest first item pauses the ticker
        // Each new node goes 400 behind the rightmost one. On an empty strip the first lands at
        // 421 + 400 = 821 and the next at 1221, so nodes enter from the right without overlapping.
        float x = kTickerStart;
        for (const auto& t : ticker_) x = std::max(x, t.node->getPositionX());
        TickerItem item{it.kind, it.floor, it.player, it.server, number, tickerTemplate_->clone()};
        item.node->setVisible(true);
        item.node->setAnchorPoint({0, 0});
        item.node->setPosition(x + kTickerGap, 0);
        strip->addChild(item.node);
        fillTickerNode(item, it.name, it.useIcon, it.frame);
        ticker_.push_back(std::move(item));
    }
}

void PeakMainLayer::fillTickerNode(TickerItem& item, const std::string& name, int useIcon, std::optional<int> frame) {
    auto& node = *item.node;
    auto* head = kit::part<QKImage>(node, "img_touxiang");
    auto* icon = kit::part<QKButton>(node, "img_icon");
    kit::setLabelText(kit::part(node, "txt_name"), name);
    const int floor = item.floor;
    // A guild member shows his head, opens his profile on a tap and has his hourly rate worked out
    // once, when the node is made. A union item shows an icon that leads to its floor.
    if (item.kind == kGuildItem) {
        icon->setVisible(false);
        head->setVisible(true);
        head->setTexture(headOf(useIcon));
        kit::addFrameImg(*head, frame);
        kit::addInfoListen(*head, true, kProfileShowType, item.playerId, item.serverId);
        kit::setLabelText(kit::part(node, "txt_zhenyan"), fill("LunJianFeng_txt_main_scroll_info1", floor));
        const auto* row = data::PeakData().objectByID(floor);
        kit::setLabelText(
            kit::part(node, "txt_sx"),
            fill("LunJianFeng_peak_score", numberText(hourlyRate(floor, row ? row->integral : 0, mainNow()))));
        return;
    }
    head->setVisible(false);
    icon->setVisible(true);
    kit::setLabelText(kit::part(node, "txt_zhenyan"), fill("LunJianFeng_txt_main_scroll_info2", floor));
    kit::setLabelText(kit::part(node, "txt_sx"), data::text("LunJianFeng_txt_main_scroll_des2"));
    onClick(*icon, [this, floor] {
        const auto it = floorPageHistory.find(floor);
        ask(floor, it == floorPageHistory.end() ? 0 : it->second);
    });
}

void PeakMainLayer::tickFrame() {
    // The scenery follows a page being dragged.
    if (pages_) {
        // The page's own place plus that of its parent tells how far it has been dragged. At -120
        // both scenery panels stand at 480 - 120 = 360, and with no page they return to 480.
        float x = 0;
        if (auto* page = pages_->getPage(pages_->getCurPageIndex()))
            x = page->getPositionX() + (page->getParent() ? page->getParent()->getPositionX() : 0);
        for (auto& layer : {background_.lock(), foreground_.lock()})
            if (layer) layer->setPositionX(kSceneryX + x);
    }
    // The pause holds back the ticker alone; the scenery above has already followed the page.
    if (ScrollTimeIndex_ > 0) {
        --ScrollTimeIndex_;
        return;
    }
    // The nodes gone past the left are noted, every node moves, and only then are the noted removed.
    std::vector<std::size_t> gone;
    bool paused = false;
    for (std::size_t i = 0; i < ticker_.size(); ++i) {
        auto& t = ticker_[i];
        if (t.node->getPositionX() <= kTickerGone) gone.push_back(i);
        const float x = t.node->getPositionX() - 1;
        t.node->setPositionX(x);
        // Only the item numbered 1 stops the ticker. At x = 92 the tested value is 91, inside the
        // zone; after the pause the next step tests 90 and the ticker runs on.
        if (!paused && t.number == 1 && x - 1 > kPauseLow && x - 1 < kPauseHigh) {
            ScrollTimeIndex_ = kPauseTicks;
            paused = true;
        }
    }
    // Erased from the back, so the indexes still to come stay valid: for 0 and 1, entry 1 goes
    // first.
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
        ticker_[*it].node->removeFromParent();
        ticker_.erase(ticker_.begin() + std::ptrdiff_t(*it));
    }
    // Room has been made, so the holders still listed queue up again at the right end.
    if (!gone.empty()) topUpTicker();
}

// --- the scenery --------------------------------------------------------------------------------------------------

void PeakMainLayer::addScenery(float y) {
    auto back = QKPanel::create();
    auto front = QKPanel::create();
    // Three copies side by side, 1136 apart, keep the background filled when a page is dragged to
    // either side.
    for (const float x : {-kCopyStep, 0.0f, kCopyStep}) {
        auto copy = backgroundTemplate_->clone();
        copy->setVisible(true);
        copy->setPosition(x, kBackY);
        back->addChild(copy);
        kit::EffectPlayer::play(*copy, "effect/peak_back.xml",
                                {.at = {copy->getSize().width / 2, copy->getSize().height / 2}});
        kit::EffectPlayer::play(*front, "effect/peak_front.xml", {.at = {x, kFrontY}});
    }
    back->setPosition(kSceneryX, y);
    front->setPosition(kSceneryX, y);
    back->setName(kSceneryMark);
    front->setName(kSceneryMark);
    find("panel_bg")->addChild(back);
    find("panel_front")->addChild(front);
    // The members now point at the new panels without owning them; the parents do. During a climb
    // the old panels live on until their own actions remove them.
    background_ = back;
    foreground_ = front;
}

void PeakMainLayer::climb(bool upwards) {
    if (isMoving_) return;  // the running climb shows the page when it ends
    isMoving_ = true;
    // Taken before addScenery, which points both members at the new panels. Either may be null,
    // which the branches below allow for.
    auto oldBack = background_.lock(), oldFront = foreground_.lock();
    const float h = kSceneHeight;
    // Going up, the new scenery starts one scene height above and everything slides down; going
    // down, it starts below and slides up.
    addScenery(upwards ? h : -h);
    auto newBack = background_.lock(), newFront = foreground_.lock();
    auto* cloud = kit::EffectPlayer::play(*find("panel_front"), "effect/peak_cloud.xml",
                                          {.at = {kSceneryX, upwards ? kBackY + h : -h * 0.5f}, .name = "cloud"});
    // Runs as the last action of the new foreground. By then floorId_ is the floor last received,
    // so the union marker drawn here fits it.
    const auto end = [this] {
        isMoving_ = false;
        find("panel_list")->setVisible(true);
        find("panel_zzcc")->setVisible(true);
        drawUnion();
    };
    const float x = kSceneryX;
    using engine::Sequence;
    if (upwards) {
        if (oldBack)
            oldBack->runAction(
                Sequence::create(moveTo(0.2, oldBack->getPositionY() - 100, x), moveTo(0.6, -h, x), removeSelf()));
        if (oldFront) oldFront->runAction(Sequence::create(moveTo(0.9, -h, x), removeSelf()));
        if (cloud) cloud->runAction(Sequence::create(wait(0.1), moveTo(0.7, -h * 0.5f, x), removeSelf()));
        // Old and new backgrounds share their timing, 100 down in 0.2 s and the rest in 0.6 s, so
        // they stay one scene height apart without a gap.
        newBack->runAction(Sequence::create(moveTo(0.2, h - 100, x), moveTo(0.6, 0, x)));
        // The waits bring this sequence to 0.1 + 0.7 + 0.1 = 0.9 s, the length of the old
        // foreground's move, so the positions return when the movement is over.
        newFront->runAction(Sequence::create(wait(0.1), moveTo(0.7, 0, x), wait(0.1), call(end)));
    } else {
        if (oldBack) oldBack->runAction(Sequence::create(moveTo(0.7, h, x), removeSelf()));
        if (oldFront) oldFront->runAction(Sequence::create(moveTo(0.8, h, x), removeSelf()));
        if (cloud) cloud->runAction(Sequence::create(moveTo(0.8, 640 + h * 0.5f, x), removeSelf()));
        newBack->runAction(moveTo(0.7, 0, x));
        // At 0.8 s this is among the longest moves of the descent, so no closing wait is needed
        // before the end.
        newFront->runAction(Sequence::create(moveTo(0.8, 0, x), call(end)));
    }
}

}  // namespace nf::summit
