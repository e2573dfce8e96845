#include "game/features/tower/ClimbMountainListLayer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/Armature.h"
#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/StandingFigure.h"
#include "game/data/ConstantTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TowerTables.h"
#include "game/features/cave/NorthClimbManager.h"
#include "game/features/tower/ClimbMountainDetailLayer.h"
#include "game/fight/FightManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKSlider.h"
#include "widgets/QKTableView.h"

namespace nf::tower {
namespace {

ScreenRegistration<ClimbMountainListLayer> climbMountainListLayerRegistration{
    std::string(ClimbMountainListLayer::kPath)};

constexpr int kDetailZ = 10;
// The list ends above the side stages' and the cave's buttons; floor 1 keeps a little room under it.
constexpr float kFootRoom = 10;
// At the top of the list the highest floor's node, its stars on its top edge, stands whole just under the list's top,
// the floor below it whole too.
constexpr float kSkyOverFloors = 4;
// A figure, its weapon raised included, stands between its stars and its band: at rest the upper floor's spear keeps
// under the top bar.
constexpr float kFigureScale = 0.7f, kFigureLift = 4;
constexpr Color3 kSelected{255, 255, 255}, kPlain{0, 0, 0};
constexpr std::string_view kPassedFlag = "ui_new/climb/wl_qizi1.png", kCurrentFlag = "ui_new/climb/wl_qizi.png";

QKWidget* child(QKWidget& parent, std::string_view name) {
    return dynamic_cast<QKWidget*>(Director::getChildByName(&parent, name));
}

std::vector<int> floorIds() {
    std::vector<int> ids;
    for (const auto& row : data::ClimbConfigure()) ids.push_back(row.id);
    return ids;
}

// How long the list glides to its rest after a drag or a fling, and how far a figure's stand loop may carry its
// pieces beyond where they stand now.
constexpr float kRestSeconds = 0.2f, kLoopReach = 8;

// What a floor shows beside its figure: the band under its feet, its number on it and the stars over its head.
constexpr const char* kFloorMarks[] = {"txt_floor", "img_floor_bg", "img_star1", "img_star2", "img_star3"};

using Span = std::pair<float, float>;

template <typename Each>
void forEachShownFloor(QKTableView& table, Each each) {
    for (auto* cell : table.visibleCells())
        for (int i = 1; i <= ClimbMountainListLayer::kPerCell; ++i)
            if (auto* node = Director::getChildByName(cell, "m_node" + std::to_string(i)); node && node->isVisible())
                each(*node);
}

/// The heights, on the screen, that the shown floors' figures span, with the stars over their heads and the bands
/// under their feet.
std::vector<Span> figureSpans(QKTableView& table) {
    std::vector<Span> spans;
    forEachShownFloor(table, [&spans](const engine::Node& node) {
        const auto* figure = dynamic_cast<const engine::Armature*>(node.findDescendant("figure"));
        if (!figure) return;
        // What it draws, not the box its rig declares.
        const auto pieces = figure->getWorldPieceBoxes();
        if (pieces.empty()) return;
        float lo = pieces.front().minY(), hi = pieces.front().maxY();
        for (const engine::Rect& piece : pieces) {
            lo = std::min(lo, piece.minY());
            hi = std::max(hi, piece.maxY());
        }
        lo -= kLoopReach;
        hi += kLoopReach;
        for (const char* mark : kFloorMarks)
            if (const auto* part = node.findDescendant(mark); part && part->isVisible()) {
                const engine::Rect box = part->getWorldBoundingBox();
                lo = std::min(lo, box.minY());
                hi = std::max(hi, box.maxY());
            }
        spans.emplace_back(lo, hi);
    });
    return spans;
}

/// The heights, on the screen, of the shown floors' bands, numbers and stars, one a mark.
std::vector<Span> markSpans(QKTableView& table) {
    std::vector<Span> spans;
    forEachShownFloor(table, [&spans](const engine::Node& node) {
        for (const char* mark : kFloorMarks)
            if (const auto* part = node.findDescendant(mark); part && part->isVisible()) {
                const engine::Rect box = part->getWorldBoundingBox();
                spans.emplace_back(box.minY(), box.maxY());
            }
    });
    return spans;
}

bool across(const std::vector<Span>& spans, float edge) {
    return std::ranges::any_of(spans, [edge](Span span) { return span.first < edge && span.second > edge; });
}

/// Whether a floor stands cut by the list's top edge (under the top bar), its figure included, or its marks by the
/// foot (above the side stages' buttons), where the floor below may show its figure alone.
bool floorCut(QKTableView& table) {
    const engine::Rect view = table.getWorldBoundingBox();
    return across(figureSpans(table), view.maxY()) || across(markSpans(table), view.minY());
}

/// The offset nearest the present one, within the ends, at which no floor stands cut by an edge: a figure cut at the
/// top either comes down whole into the view or goes up out of it, a band or a star cut at the foot likewise.
Vec2 restOffset(QKTableView& table) {
    const Vec2 now = table.getContentOffset();
    if (!floorCut(table)) return now;
    const engine::Rect view = table.getWorldBoundingBox();
    const float low = table.minContentOffset().y, high = table.maxContentOffset().y;
    std::vector<float> shifts;
    const auto clear = [&shifts](const std::vector<Span>& spans, float edge) {
        for (const auto& [lo, hi] : spans) {
            // A point beyond, so that rounding leaves it clear.
            shifts.push_back(edge - hi - 1);  // down, wholly under the edge
            shifts.push_back(edge - lo + 1);  // up, wholly over it
        }
    };
    clear(figureSpans(table), view.maxY());
    clear(markSpans(table), view.minY());
    std::ranges::sort(shifts, [](float a, float b) { return std::fabs(a) < std::fabs(b); });
    Vec2 best = now;
    for (const float shift : shifts) {
        const float y = std::clamp(now.y + shift, low, high);
        table.setContentOffset({now.x, y});
        if (!floorCut(table)) {
            best = {now.x, y};
            break;
        }
    }
    table.setContentOffset(now);
    return best;
}

int listLastFloorId() {
    const auto* last = data::ClimbConfigure().back();
    return last ? last->id : 0;
}

}  // namespace

int shownFloorCount(const std::vector<int>& ids, int curId) {
    int p = 0;
    while (p < int(ids.size()) && ids[std::size_t(p)] <= curId) ++p;
    constexpr int kAbove = 19, kPerCell = ClimbMountainListLayer::kPerCell;
    const int wanted = kPerCell * ((p + kAbove + kPerCell - 1) / kPerCell);
    return std::min(int(ids.size()), wanted);
}

ClimbMountainListLayer::ClimbMountainListLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("ClimbMountainListLayer");
}

void ClimbMountainListLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Climb, {data::HeadResType::CLIMB, data::HeadResType::COIN, data::HeadResType::SYCEE});
    auto* area = find("list_mountain");
    const Size cell{area->getSize().width, LIST_ITEM_HEIGHT};
    table_ = kit::RowList(
        *area, [this] { return makeCell(); }, cell, [this](QKWidget& item, int index) { fillCell(item, index); },
        {.lastRowExtra = kFootRoom});
    table_.view()->setBounceEnabled(false);
    kit::bindScrollFun(*table_.view());
    // The slider stands upright beside the tower, 0 at its top.
    constexpr float kUpright = 90;
    find("slider_gundongtiao")->setRotation(kUpright);
    // Where a cell's floors reach up to, read once from the cell and floor layouts.
    const WidgetPtr sample = createUIByLayoutNew(kCellLayout), floor = createUIByLayoutNew(kNodeLayout);
    for (int i = 1; i <= kPerCell; ++i)
        if (auto* anchor = child(*sample, "node" + std::to_string(i)))
            floorTops_.push_back(LIST_ITEM_HEIGHT - anchor->getPositionY() - floor->getSize().height / 2);
    detailLayer_ = makeLayer<ClimbMountainDetailLayer>();
    addLayer(detailLayer_);
    // The panel stands where the layout keeps room for it, at the screen's right.
    if (auto node = detailLayer_->displayNode()) {
        node->removeFromParent();
        node->setPosition({0, 0});
        find("panel_detail")->addChild(node, kDetailZ);
    }
}

void ClimbMountainListLayer::registerEvents() {
    TopBarScreen::registerEvents();
    listen(ClimbManager::CLIMB_INFORMATION, [this](const ClimbInfo& info) { loadHomeData(info); });
    listen(ClimbManager::EVENT_ATTACK_COMPELETE, [this](const ClimbInfo& info) { updateCurMountain(info); });
    listen(ClimbManager::AddClimbStarInfoMessage, [this](const ClimbInfo&) { updateStar(); });
    listen(fight::FightManager::LeaveFightForOneKey, [this] {
        detailLayer_->clearLoaded();
        if (const auto& info = the<ClimbManager>().climbInfo()) loadHomeData(*info);
        if (const auto* row = selectedRow()) detailLayer_->loadData(*row, homeInfo_);
    });
    onClick("btn_soul", [] {
        const int needed = static_cast<int>(data::ConstantData().getValue("Climb.Carbon.NeedLevelIndex1"));
        auto& climb = the<ClimbManager>();
        const int cur = climb.climbInfo() ? climb.climbInfo()->curId : 1;
        if (cur < needed) {
            toastMessage(data::stringUtils::format(data::text("carbonMountainList_open"), needed).value_or(""));
            return;
        }
        climb.showCarbonListLayer();
    });
    onClick("btn_qubeiku", [] {
        const int needed = static_cast<int>(data::ConstantData().getValue("North.Cave.Open.Floor"));
        if (the<ClimbManager>().getClimbFloorNum() < needed) {
            toastMessage(data::stringUtils::format(data::text("BEIKU_OPEN_NOT_ENOUGH_LEVEL"), needed).value_or(""));
            return;
        }
        openFeature<cave::NorthClimbManager>("cave", [](auto& north) { north.showNorthMountainLayer(); });
    });
    // The slider stands for the list's reach, 0 at the highest floor and 100 at the foot: the list follows the knob
    // while it is dragged, and the knob follows the list while the list moves by itself.
    auto* slider = find<QKSlider>("slider_gundongtiao");
    slider->addZQListener(QKWIDGET_TOUCHBEGAN, [this](QKWidget&) { sliderHeld_ = true; });
    for (const auto& let : {QKWIDGET_TOUCHENDED, QKWIDGET_TOUCHCANCELLED})
        slider->addZQListener(let, [this](QKWidget&) { sliderHeld_ = false; });
    table_.view()->addZQListener(QKTABLEVIEW_SCROLL, [this, slider](QKWidget& v) {
        if (auto* table = dynamic_cast<QKTableView*>(&v); table && !sliderHeld_)
            slider->setPercent(int(std::lround(table->getScrollYPercent())));
    });
    slider->addZQListener(QKSLIDER_PERCENTCHANGED, [this](QKWidget& knob) {
        auto* table = table_.view();
        const float top = table->minContentOffset().y;
        table->stopAutoScroll();
        table->setContentOffset({0, top * (1 - float(dynamic_cast<QKSlider&>(knob).getPercent()) / 100)});
    });
    // Once the list stops (a drag let go, a fling spent, the slider let go), it comes to rest with no floor's figure
    // cut by the top bar and no floor's band or stars by its foot.
    table_.view()->addZQListener(QKWIDGET_ENTERFRAME, [this, checked = std::make_shared<Vec2>()](QKWidget& v, float) {
        auto* table = dynamic_cast<QKTableView*>(&v);
        if (!table || table->isScrolling() || sliderHeld_ || table->getContentOffset() == *checked) return;
        *checked = restOffset(*table);
        if (*checked != table->getContentOffset()) table->setContentOffset(*checked, kRestSeconds);
    });
}

// ---- drawing ----------------------------------------------------------------------------------------------------

int ClimbMountainListLayer::cellCount() const { return (shownCount() + kPerCell - 1) / kPerCell + 1; }

void ClimbMountainListLayer::rebuildList() {
    mountainList_.clear();
    const int shown = shownFloorCount(floorIds(), homeInfo_.curId);
    // Positions count from 1.
    for (int i = 1; i <= shown; ++i) mountainList_.push_back(data::ClimbConfigure().objectAt(std::size_t(i)));
}

void ClimbMountainListLayer::loadHomeData(const ClimbInfo& info) {
    homeInfo_ = info;
    curMountainItem_.reset();
    const int last = listLastFloorId();
    find<QKLabel>("txt_curIndex")->setText(std::to_string(std::min(info.curId, last)));
    rebuildList();
    // The selection is set before the table draws, and the panel is filled from the selected row itself.
    clickMountainItem_id_ = std::max(1, std::min(info.curId, shownCount()));
    showFloorCells();
    if (const auto* row = selectedRow()) detailLayer_->loadData(*row, homeInfo_, false);
    centreOnSelected();
}

void ClimbMountainListLayer::updateCurMountain(const ClimbInfo& info) {
    const int before = homeInfo_.curId;
    homeInfo_ = info;
    rebuildList();
    // The floor just won was the one to fight: the next one to fight is selected, its panel ready to challenge.
    // Another floor fought again stays selected, its panel redrawn on the new record.
    if (clickMountainItem_id_ == before && info.curId > before)
        clickMountainItem_id_ = std::max(1, std::min(info.curId, shownCount()));
    find<QKLabel>("txt_curIndex")->setText(std::to_string(std::min(info.curId, listLastFloorId())));
    showFloorCells();
    if (const auto* row = selectedRow()) detailLayer_->loadData(*row, homeInfo_);
    centreOnSelected();
}

void ClimbMountainListLayer::updateStar() {
    table_.refresh();
    centreOnSelected();
}

void ClimbMountainListLayer::showFloorCells() {
    // The top cell holds no floor, and the highest cell as many as are left: the view's reach begins a little above
    // the highest floor, so that no end of the list shows the mountain without a floor.
    const int highest = shownCount() - kPerCell * (cellCount() - 2);
    if (highest >= 1 && highest <= int(floorTops_.size()))
        table_.view()->setTopOutOfReach(LIST_ITEM_HEIGHT + floorTops_[std::size_t(highest - 1)] - kSkyOverFloors);
    table_.setCount(cellCount());
    table_.refresh();
}

void ClimbMountainListLayer::centreOnSelected() {
    // The view holds the selected floor low, the floor above it in sight; the highest shown floor has none above, so
    // the view stands a floor lower there and shows the one below instead of the empty sky.
    const int floor = std::max(1, std::min(clickMountainItem_id_, shownCount() - 1));
    table_.view()->scrollToCenterForPositionY(kFootRoom + LIST_ITEM_HEIGHT / kPerCell * float(floor));
}

const data::ClimbConfigureRow* ClimbMountainListLayer::selectedRow() const {
    return data::ClimbConfigure().objectByID(clickMountainItem_id_);
}

WidgetPtr ClimbMountainListLayer::makeCell() {
    WidgetPtr cell = createUIByLayoutNew(kCellLayout);
    for (int i = 1; i <= kPerCell; ++i) {
        auto* anchor = child(*cell, "node" + std::to_string(i));
        if (!anchor || !anchor->getParent()) continue;
        WidgetPtr node = createUIByLayoutNew(kNodeLayout);
        node->setName("m_node" + std::to_string(i));
        node->setAnchorPoint({0.5f, 0.5f});  // centred on its anchor
        node->setPosition(anchor->getPosition());
        if (auto* frame = child(*node, "Panel_Content1"))
            for (int s = 1; s <= 3; ++s)
                if (auto* star = child(*frame, "img_star" + std::to_string(s))) star->setVisible(false);
        dynamic_cast<QKWidget*>(anchor->getParent())->addChild(node);
    }
    return cell;
}

void ClimbMountainListLayer::fillCell(QKWidget& cell, int index) {
    const int k = (shownCount() + kPerCell - 1) / kPerCell;
    for (int i = 1; i <= kPerCell; ++i) {
        auto* node = child(cell, "m_node" + std::to_string(i));
        if (!node) continue;
        const int position = kPerCell * (k - index) + i;
        const bool shown = index > 0 && position >= 1 && position <= shownCount();
        node->setVisible(shown);
        if (shown) loadMountainNode(*node, *mountainList_[std::size_t(position - 1)]);
    }
}

void ClimbMountainListLayer::loadMountainNode(QKWidget& node, const data::ClimbConfigureRow& row) {
    auto* icon = &requireChild<QKImage>(node, "img_icon");
    icon->setTexture("icon/rolebig/" + row.image + ".png");
    icon->setTouchEnabled(false);
    icon->setVisible(false);
    auto* label = &requireChild<QKLabel>(node, "txt_floor");
    label->setText(data::stringUtils::format(data::text("ClimbMountainListLayer_floor_desc"), row.id).value_or(""));
    const bool selected = row.id == clickMountainItem_id_;
    label->setFontFillColor(selected ? kSelected : kPlain);
    if (selected) clickMountainItem_ = std::dynamic_pointer_cast<QKWidget>(node.shared_from_this());

    requireChild(node, "Panel_Content").setVisible(false);
    auto* stars = &requireChild(node, "Panel_Content1");
    stars->setVisible(true);
    auto& climb = the<ClimbManager>();
    const auto record = climb.climbStarInfo().find(row.id);
    for (int s = 1; s <= 3; ++s) {
        auto* frame = child(*stars, "img_star" + std::to_string(s));
        if (!frame) continue;
        frame->setVisible(record != climb.climbStarInfo().end());
        if (auto* lit = child(*frame, "img_star"))
            lit->setVisible(record != climb.climbStarInfo().end() && s <= record->second.star);
    }

    node.setTag(row.id);
    const int id = row.id;
    onClick(node, [this, &node, id] { select(node, id); });
    requireChild(node, "img_floor_bg").setTouchEnabled(false);
    auto* lock = &requireChild(node, "img_lock");
    auto* flag = &requireChild<QKImage>(node, "img_flag");
    lock->setVisible(false);
    flag->setVisible(false);
    requireChild(node, "img_arrow").setVisible(false);
    const int c = homeInfo_.curId;
    if (row.id < c) {
        flag->setVisible(true);
        flag->setTexture(std::string(kPassedFlag));
    } else if (row.id == c) {
        flag->setVisible(true);
        flag->setTexture(std::string(kCurrentFlag));
        curMountainItem_ = row.id;
    } else {
        lock->setVisible(true);
    }

    const Vec2 at = icon->getPosition();
    kit::replaceFigure(*icon->getParent(), kit::standingFigure(row.image, kFigureScale),
                       {at.x, at.y - icon->getSize().height / 2 * icon->getScaleY() + kFigureLift});
}

void ClimbMountainListLayer::select(QKWidget& node, int floorId) {
    if (auto previous = clickMountainItem_.lock(); previous && previous->getTag() == clickMountainItem_id_)
        if (auto* label = dynamic_cast<QKLabel*>(Director::getChildByName(previous.get(), "txt_floor")))
            label->setFontFillColor(kPlain);
    if (auto* label = dynamic_cast<QKLabel*>(Director::getChildByName(&node, "txt_floor")))
        label->setFontFillColor(kSelected);
    clickMountainItem_ = std::dynamic_pointer_cast<QKWidget>(node.shared_from_this());
    clickMountainItem_id_ = floorId;
    if (const auto* row = data::ClimbConfigure().objectByID(floorId)) detailLayer_->loadData(*row, homeInfo_);
}

}  // namespace nf::tower
