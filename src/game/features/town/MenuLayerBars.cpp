// The three bars of the town: the top row in rows of six (wider or smaller rows when the town is crowded), the
// bottom-left bar in pages of five, the right-hand column, and the animations that make room for a button that a guide
// unlocks.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "framework/core/SceneManager.h"
#include "game/common/RedPoint.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/town/MenuLayer.h"
#include "game/features/town/TownPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKWidget.h"

namespace nf::town {

namespace {
constexpr float kPanelBesideOpen = 73, kPanelBesideClosed = -30;
constexpr float kOpenGap = 10;
constexpr float kSlideSeconds = 1;
constexpr float kPageSlideX = -560;
constexpr double kPageSlideSeconds = 0.3;
constexpr int kArrowStep = 45;        // degrees
constexpr Vec2 kChangePointOffset{};  // on the switch's own corner, as on the bar's buttons
constexpr int kSlideTag = 0x51DE;     // a bottom-left button making room for one that opens
constexpr int kSettleTag = 0x5E77;    // the bar laid out again once that room is made
}  // namespace

namespace {
/// Rows of the top bar before it gives up making room: far below the window.
constexpr int kMostRows = 12;
/// Rows of the top bar's band, above the square's ground, and the rounding its foot allows.
constexpr int kBandRows = 3;
constexpr float kFloorSlack = 0.5f;
/// The sizes the top rows try, largest first, when the town leaves them too little room at full size: at 960 wide
/// with five heroes standing two rows of full-size buttons hold a dozen, and the events may show twice as many. By
/// hundredths, so that the rows stand as large as their room lets them: eighteen entries beside five heroes at 960
/// fit two rows of ten and eight at 0.69, where steps of a twentieth left them at 0.65.
constexpr int kRowSizes = 41;
constexpr std::array<float, kRowSizes> kRowScales = [] {
    std::array<float, kRowSizes> sizes{};
    for (int i = 0; i < kRowSizes; ++i) sizes[std::size_t(i)] = float(100 - i) / 100.f;
    return sizes;
}();
constexpr float kSmallestRows = kRowScales.back();
/// How often rows held back by a pressed button look again whether it has been let go.
constexpr double kPressRecheckMs = 100;
/// The town's pictures and labels beside the rows that are no buttons: the player's plate, the clock and the
/// counters.
constexpr std::string_view kHeader[] = {"img_info_bg", "txt_time", "img_chaungguanling", "img_tongbi", "img_yuanbao"};

/// How the top rows are laid out: the rule's six columns; wide, each row unbroken from the right end, its run no
/// longer than the one above (`OneSet`) or as long as its places stay clear (`Even`), the rows' counts shared evenly
/// either way; or wide with holes where something else stands, the last resort (`Wide`). Only `Wide` rows break
/// around a hero or a marker.
enum class Rows { Ruled, Wide, Even, OneSet };

/// Whether two boxes cover one another by more than a point each way: buttons laid edge to edge do not.
bool covers(const Rect& a, const Rect& b) {
    const float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    return w > 1 && h > 1;
}

bool shownInWorld(const engine::Node& node) {
    for (const engine::Node* at = &node; at; at = at->getParent())
        if (!at->isVisible()) return false;
    return true;
}

/// Fills `counts` from `row` down with the `n` buttons left, each row as many as it can take, no more than the row
/// above, leaving the rows below enough to hold the rest with the last at least half the one above it.
bool fillRowsFrom(const std::vector<std::size_t>& runs, std::size_t row, std::size_t n,
                  std::vector<std::size_t>& counts) {
    const std::size_t above = row == 0 ? n : counts[row - 1];
    if (row + 1 == runs.size()) {
        counts[row] = n;
        return n > 0 && n <= runs[row] && n <= above && 2 * n >= above;
    }
    for (std::size_t c = std::min({runs[row], above, n}); c > 0; --c) {
        counts[row] = c;
        if (fillRowsFrom(runs, row + 1, n - c, counts)) return true;
    }
    return false;
}

std::vector<Rect> joined(std::vector<Rect> a, const std::vector<Rect>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
}  // namespace

std::optional<std::vector<std::size_t>> shareWideRows(const std::vector<std::size_t>& runs, std::size_t n) {
    std::vector<std::size_t> counts(runs.size());
    if (runs.empty() || !fillRowsFrom(runs, 0, n, counts)) return std::nullopt;
    return counts;
}

void MenuLayer::refreshBtnList() {
    plusSink_ = 0;
    fitSquare();  // a button of the town shown or hidden since may want the back heroes lower, or let them up
    layOutTopRows();
    lowerBackPlusesBelowTheRows();
    showUncoveredMarkers();  // the rows, or the buttons they make room for, may now stand over a place
}

void MenuLayer::layOutTopRows() {
    if (btn_list_.empty()) return;
    // A button held down keeps its place until it is let go: rows laid out anew under the finger would move it away
    // (a button shown or hidden elsewhere in the rows reflows them) and the tap would be lost.
    if (std::any_of(btn_list_.begin(), btn_list_.end(),
                    [](const QKWidget* button) { return button->isVisible() && button->isHighlighted(); })) {
        if (!rowsAfterPress_)
            rowsAfterPress_ = addTimer(kPressRecheckMs, 1, [this](double) {
                rowsAfterPress_.reset();
                refreshBtnList();
            });
        return;
    }
    // Six to a row from the first entry's left edge, the rows going down 80 apart; a slot where another of the
    // town's buttons stands (the right-hand column, the event row) is left to it, and the button takes the next
    // slot, but no row breaks where a hero of the square stands or a free place shows its marker: rows with holes
    // read as ragged pieces, so the rows go smaller instead. The rows keep to a band of three
    // above the square's ground. When they cannot hold every button so, they become wide rows that also take the
    // places to the left of the first entry, as far as those run clear of the town's own buttons and the player's
    // plate, and read as one set (see `place`), down to the smallest size a finger takes; then the free
    // places' markers give way; then the buttons stand smaller, rows and all, until they fit. A standing hero,
    // the header, the right-hand column and the bottom bar never give way; only a town too crowded even for the
    // smallest rows lets the next unlock's tip go, then reaches below the band, then behind the backmost heroes.
    std::vector<QKWidget*> shown;
    for (QKWidget* button : btn_list_)
        if (button->isVisible()) shown.push_back(button);
    const QKWidget* first = btn_list_.front();
    const engine::Node* parent = first->getParent();
    const Size cell = first->getSize();
    const auto worldBox = [parent](float left, float bottom, float width, float height) {
        const Vec2 low = parent->convertToWorldSpace({left, bottom});
        const Vec2 high = parent->convertToWorldSpace({left + width, bottom + height});
        return Rect{low, {high.x - low.x, high.y - low.y}};
    };

    // Every other shown button of the town and the header's pictures; the square's markers and the next unlock's
    // tip are counted apart, since they may give way.
    std::set<const engine::Node*> apart(btn_list_.begin(), btn_list_.end());
    for (std::string_view name : {"rolePanel", "panel_opennew"})
        if (const QKWidget* node = widget(name)) apart.insert(node);
    std::vector<Rect> fixed;
    eachShownButton([&fixed](const QKButton& button) { fixed.push_back(button.getWorldBoundingBox()); }, apart);
    for (std::string_view name : kHeader)
        if (const QKWidget* node = widget(name); node && shownInWorld(*node))
            fixed.push_back(node->getWorldBoundingBox());
    // The right-hand column and the event row stand where a row's slot may be: the row passes over them.
    std::vector<Rect> passable = shownEventRowBoxes();
    for (QKWidget* button : rightMiddleBtnList_)
        if (button->isVisible()) passable.push_back(button->getWorldBoundingBox());
    const auto isPassable = [&passable](const Rect& box) {
        return std::find(passable.begin(), passable.end(), box) != passable.end();
    };
    std::erase_if(fixed, isPassable);
    const int heroes = standingHeroes();
    std::vector<Rect> heroBoxes, markers, tip;
    // A figure keeps more than the point that buttons laid edge to edge share: a row stands beside it, never on it.
    constexpr float kFigureMargin = 2;
    for (int slot = 1; slot <= heroes; ++slot) {
        const Rect figure = squareHeroBox(slot);
        heroBoxes.push_back({{figure.minX() - kFigureMargin, figure.minY() - kFigureMargin},
                             {figure.size.width + 2 * kFigureMargin, figure.size.height + 2 * kFigureMargin}});
    }
    rowsBesidePlaces_ = placesInSight();
    for (int slot = heroes + 1; slot <= rowsBesidePlaces_; ++slot) markers.push_back(squareMarkerBox(slot));
    // The next unlock's tip, unfolded as far as it goes, and its icon, which hangs below it.
    if (const QKWidget* panel = widget("panel_opennew"); panel && panel->isVisible()) {
        tip.push_back(panel->getWorldBoundingBox());
        if (const QKWidget* icon = widget("btn_opennew"); icon && icon->isVisible())
            tip.push_back(icon->getWorldBoundingBox());
    }

    const QKWidget* bar = widget("img_bottom_bar");
    const float barTop = bar && bar->isVisible() ? bar->getWorldBoundingBox().maxY() : 0;
    const float band =
        parent->convertToWorldSpace({0, btn_list_top_ - cell.height - float(kBandRows - 1) * kTopRowStep}).y;
    const float bandFloor = std::max(band - kFloorSlack, barTop);
    const float right = btn_list_pos_ + float(kTopRowLength) * cell.width;
    const float windowLeft = parent->convertToNodeSpace({0, 0}).x;

    // The centres of the shown buttons, row by row, at a size and with the rule's six columns or the wide rows;
    // none when they do not all stand clear of `taken` and above `floor`. The rule's rows run from the first
    // entry's left edge, six to a row, leaving a slot that anything else holds to it. The wide rows read as one
    // set: each is one run from the rows' right end, passing over a slot where the right-hand column or the event
    // row stands but ending at anything else; none holds more than the row above it, each from the top as full as
    // the rows below leave it, the last at least half the one above it (see `shareWideRows`), so that the top row
    // runs from the plate and no button is left alone below longer rows.
    const auto place = [&](float scale, Rows rows, const std::vector<Rect>& taken,
                           float floor) -> std::optional<std::vector<Vec2>> {
        const bool wide = rows != Rows::Ruled;
        constexpr float kRounding = 1e-3f;
        const float w = cell.width * scale, h = cell.height * scale;
        const int ruled = int(std::floor((right - btn_list_pos_) / w + kRounding));
        const std::size_t n = shown.size();
        const auto bottomOf = [&](std::size_t row) { return btn_list_top_ - h - float(row) * kTopRowStep * scale; };
        const auto inBand = [&](std::size_t row) {
            return row < std::size_t(kMostRows) && parent->convertToWorldSpace({0, bottomOf(row)}).y >= floor;
        };
        const auto slot = [&](std::size_t row, int column) {
            return worldBox(right - float(column + 1) * w, bottomOf(row), w, h);
        };
        const auto meets = [](const Rect& box, const std::vector<Rect>& boxes) {
            return std::any_of(boxes.begin(), boxes.end(), [&](const Rect& other) { return covers(box, other); });
        };
        const auto at = [&](std::size_t row, int column) {
            return Vec2{right - (float(column) + 0.5f) * w, bottomOf(row) + h / 2};
        };
        // A button of the right-hand column or the event row reads as part of a row only when it stands in line
        // with it, centred on the row: the row then passes over its slot. Out of line, smaller rows passing beside
        // it left a hole under the row above and it stood lower and larger, alone; so it ends the row as anything
        // else does.
        const auto inLine = [&](const Rect& box, std::size_t row) {
            const float centre = parent->convertToWorldSpace({0, bottomOf(row) + h / 2}).y;
            return std::abs((box.minY() + box.maxY()) / 2 - centre) <= h / 4;
        };
        const auto takenAt = [&](std::size_t row, int column) {
            const Rect box = slot(row, column);
            return meets(box, taken) || std::any_of(passable.begin(), passable.end(), [&](const Rect& other) {
                       return covers(box, other) && !inLine(other, row);
                   });
        };
        const auto passesAt = [&](std::size_t row, int column) { return meets(slot(row, column), passable); };
        const auto clear = [&](std::size_t row, int column) { return !takenAt(row, column) && !passesAt(row, column); };
        const int columns = wide ? int(std::floor((right - windowLeft) / w + kRounding)) : ruled;
        std::vector<Vec2> centres;
        if (rows == Rows::Ruled || rows == Rows::Wide) {
            for (std::size_t row = 0; centres.size() < n; ++row) {
                if (!inBand(row)) return std::nullopt;
                int from = ruled;  // the places left of the rule's run on while they stay clear
                while (from < columns && clear(row, from)) ++from;
                std::vector<int> usable;  // from the row's left end
                for (int column = from - 1; column >= 0; --column)
                    if (column >= ruled || clear(row, column)) usable.push_back(column);
                // The rule's rows start at its left edge; the last resort's last row ends at the right edge.
                const std::size_t take = std::min(usable.size(), n - centres.size());
                const std::size_t skip = rows == Rows::Wide ? usable.size() - take : 0;
                for (std::size_t i = skip; i < skip + take; ++i) centres.push_back(at(row, usable[i]));
                // A row runs unbroken between its ends: a slot that a hero, a marker or a picture of the town holds
                // inside it would leave a hole, and the row reads as two ragged pieces. Only the last resort's wide
                // rows keep such holes; the other button's slot (the right-hand column, the event row) in line with
                // the row reads as part of it.
                if (rows != Rows::Wide && take > 0)
                    for (int column = usable[skip + take - 1] + 1; column < usable[skip]; ++column)
                        if (takenAt(row, column)) return std::nullopt;
            }
            return centres;
        }
        // Each row's run: the columns, counted from the right end, that its buttons may take, from the right end to
        // whatever stands in the way; one set's runs no longer than the run above, the even rows' as long as their
        // places stay clear. Either way the rows' counts are shared evenly and each row's buttons stand at its right
        // end, so that a short row does not stop in the middle of the screen.
        std::vector<std::vector<int>> runs;
        for (std::size_t held = 0; held < n;) {
            const std::size_t row = runs.size();
            if (!inBand(row)) return std::nullopt;
            std::vector<int> run;
            const std::size_t most = runs.empty() || rows == Rows::Even ? std::size_t(columns) : runs.back().size();
            for (int column = 0; column < columns && run.size() < most; ++column) {
                if (takenAt(row, column)) break;
                if (!passesAt(row, column)) run.push_back(column);
            }
            if (run.empty()) return std::nullopt;
            held += run.size();
            runs.push_back(std::move(run));
        }
        std::vector<std::size_t> sizes;
        for (const auto& run : runs) sizes.push_back(run.size());
        const auto shared = shareWideRows(sizes, n);
        if (!shared) return std::nullopt;
        const std::vector<std::size_t>& counts = *shared;
        for (std::size_t row = 0; row < runs.size(); ++row)
            for (std::size_t i = counts[row]; i-- > 0;)  // from the row's left end, as the buttons read
                centres.push_back(at(row, runs[row][i]));
        return centres;
    };

    const std::vector<Rect> hard = joined(fixed, heroBoxes), besideTip = joined(hard, tip);
    const std::vector<Rect> everything = joined(besideTip, markers);
    float scale = 1;
    std::optional<std::vector<Vec2>> centres;
    std::vector<Rect> kept;  // what the rows found stand clear of
    float keptFloor = bandFloor;
    const auto attempt = [&](float size, Rows rows, const std::vector<Rect>& taken, float floor) {
        if (!centres && (centres = place(size, rows, taken, floor))) scale = size, kept = taken, keptFloor = floor;
    };
    using enum Rows;
    attempt(1, Ruled, everything, bandFloor);
    // The wide rows as one set, then wide from the left end of their clear places; at each size before a smaller
    // one, so that the buttons stand as large as the town lets them.
    constexpr Rows kWide[] = {OneSet, Even};
    for (const Rows wide : kWide) attempt(1, wide, everything, bandFloor);
    // A free place's plus leads to the line-up, where the guide sends the player once a level opens the place: it
    // gives way only to rows that even at their smallest could not leave it (the back places standing lower for it
    // too, see lowerBackPlusesBelowTheRows). At 1136 with eighteen entries the fifth place opened at level 15 with
    // no plus in sight, the rows standing over it at full size; at 960 the rows stood over it at 0.85.
    for (const float size : kRowScales)
        if (size < 1)
            for (const Rows wide : kWide) attempt(size, wide, everything, bandFloor);
    attempt(1, Ruled, besideTip, bandFloor);
    for (const float size : kRowScales)
        for (const Rows wide : kWide) attempt(size, wide, besideTip, bandFloor);
    // Then the smallest rows, a button alone below longer rows rather than none in sight.
    for (const float floor : {bandFloor, barTop})
        for (const Rows wide : {OneSet, Wide}) attempt(kSmallestRows, wide, hard, floor);
    for (int staying = heroes - 1; staying >= 0; --staying)
        attempt(kSmallestRows, Wide, joined(fixed, {heroBoxes.begin(), heroBoxes.begin() + staying}), barTop);
    attempt(kSmallestRows, Ruled, {}, -std::numeric_limits<float>::infinity());
    // A locked place's padlock tells the level that opens the place: rows that stand over it are laid out again
    // clear of it as well, at their size or at most a tenth smaller (at 960 by night at level 10 the fifth place's
    // padlock stood hidden under the fourth of four rows at 0.74, where three rows at 0.73 leave it in sight; at
    // 1136 by day full-size rows stood over it until level 15, where rows at 0.91 leave it).
    std::vector<Rect> locks;
    for (int slot = std::max(heroes, rowsBesidePlaces_) + 1; slot <= kSquareSlots; ++slot)
        if (posEffList_.contains(slot)) locks.push_back(squareMarkerSign(slot));
    const auto overALock = [&](const std::vector<Vec2>& at) {
        const float w = cell.width * scale, h = cell.height * scale;
        return std::any_of(at.begin(), at.end(), [&](Vec2 c) {
            const Rect box = worldBox(c.x - w / 2, c.y - h / 2, w, h);
            return std::any_of(locks.begin(), locks.end(), [&box](const Rect& lock) { return covers(box, lock); });
        });
    };
    const auto relaidClearOfLocks = [&] {
        const std::vector<Rect> clearOfLocks = joined(kept, locks);
        constexpr float kMostGivenForALock = 0.1f + 1e-3f;
        for (const float size : kRowScales) {
            if (size < scale - kMostGivenForALock) return;
            for (const Rows rows : {Ruled, OneSet, Even})
                if (rows != Ruled || size == 1)
                    if (auto found = place(size, rows, clearOfLocks, keptFloor)) {
                        centres = std::move(found);
                        scale = size;
                        return;
                    }
        }
    };
    if (centres && overALock(*centres)) relaidClearOfLocks();

    // The size is a factor of each button's own, which may carry a look of its own on top.
    const float factor = scale / topRowScale_;
    topRowScale_ = scale;
    for (QKWidget* button : btn_list_) {
        button->setScaleX(button->getScaleX() * factor);
        button->setScaleY(button->getScaleY() * factor);
    }
    for (std::size_t i = 0; i < shown.size() && i < centres->size(); ++i)
        shown[i]->setPosition((*centres)[i].x, (*centres)[i].y);
}

void MenuLayer::showUncoveredMarkers() {
    std::vector<Rect> buttons;
    eachShownButton([&buttons](const QKButton& button) { buttons.push_back(button.getWorldBoundingBox()); });
    for (const auto& [slot, marker] : posEffList_) marker.node->setVisible(!markerSignCovered(slot, buttons));
}

bool MenuLayer::markerSignCovered(int slot, const std::vector<Rect>& buttons) const {
    const Rect sign = squareMarkerSign(slot);
    return std::any_of(buttons.begin(), buttons.end(), [&](const Rect& b) { return covers(sign, b); });
}

void MenuLayer::eachShownButton(const std::function<void(const QKButton&)>& visit,
                                const std::set<const engine::Node*>& passOver) const {
    const auto walk = [&](const QKWidget& node, const auto& self) -> void {
        for (const QKWidget* child : node.widgetChildren()) {
            if (!child->isVisible() || passOver.contains(child)) continue;
            if (const auto* button = dynamic_cast<const QKButton*>(child)) visit(*button);
            self(*child, self);
        }
    };
    walk(*this, walk);
}

void MenuLayer::refreshLeftDownBtnList() {
    float cursor = kLeftDownStart;
    int k = 0;
    const bool pets = player::switchOn(data::ServerSwitchType::Eudemon);
    for (QKWidget* button : leftDownBtnList_) {
        if (!isOpen(*button)) {
            button->setVisible(false);
            continue;
        }
        ++k;
        // A slide that makes room for an opened button would carry on past this layout: it ends here.
        button->stopActionByTag(kSlideTag);
        if ((leftDownPage_ - 1) * kLeftDownPerPage < k && k <= leftDownPage_ * kLeftDownPerPage) {
            const float width = button->getSize().width;
            button->setPositionX(cursor + width / 2);
            cursor += width;
            // The pet button keeps its slot while the pets are switched off.
            button->setVisible(button->getName() != "btn_employ" || pets);
        } else {
            button->setVisible(false);
        }
    }
    const bool paged = k > kLeftDownPerPage;
    find<QKWidget>("btn_change")->setVisible(paged);
    find<QKWidget>("Panel_MenuLayer_1")->setPositionX(paged ? kPanelBesideOpen : kPanelBesideClosed);
    updateChangeBtnRedPoint();
}

void MenuLayer::refreshRightMiddleBtnList() {
    float cursor = rightMiddleBtnList_pos_;
    for (QKWidget* button : rightMiddleBtnList_) {
        if (!button->isVisible()) continue;
        const float height = button->getSize().height;
        button->setPositionY(cursor - height / 2);
        cursor -= height + kOpenGap;
    }
    refreshBtnList();  // the rows make room for the column
}

float MenuLayer::bottomRightButtonsStart(float height) const {
    const auto shown = [](const engine::Node& node) {
        for (const engine::Node* at = &node; at; at = at->getParent())
            if (!at->isVisible()) return false;
        return true;
    };
    const auto* corner = find<QKWidget>("panel_bottomright");
    float start = std::numeric_limits<float>::infinity();
    for (const QKWidget* button : corner->widgetChildren()) {
        const Rect box = button->getWorldBoundingBox();
        if (shown(*button) && box.minY() < height) start = std::min(start, box.minX());
    }
    return start;
}

namespace {
/// A shown widget's box joined with those of the shown widgets it holds.
Rect withWhatItHolds(const QKWidget& widget) {
    const Rect own = widget.getWorldBoundingBox();
    Vec2 low = own.origin, high{own.maxX(), own.maxY()};
    for (const QKWidget* child : widget.widgetChildren()) {
        if (!child->isVisible()) continue;
        const Rect box = withWhatItHolds(*child);
        low = {std::min(low.x, box.minX()), std::min(low.y, box.minY())};
        high = {std::max(high.x, box.maxX()), std::max(high.y, box.maxY())};
    }
    return {low, {high.x - low.x, high.y - low.y}};
}
}  // namespace

float MenuLayer::bandDropBelowButtons(const Rect& band, const std::vector<Rect>& alsoClear) const {
    constexpr float kGap = 4;
    std::vector<Rect> boxes = alsoClear;
    eachShownButton([&boxes](const QKButton& button) { boxes.push_back(withWhatItHolds(button)); });
    // Each move takes the band below the box it met, and so below it for good: at most one move a box.
    Rect at = band;
    for (bool moved = true; moved;) {
        moved = false;
        for (const Rect& box : boxes)
            if (covers(at, box)) {
                at.origin.y = box.minY() - kGap - at.size.height;
                moved = true;
            }
    }
    return band.minY() - at.minY();
}

namespace {
constexpr float kBandStep = 2;  // how far down each height tried stands from the one before
constexpr float kBandGap = 4;   // between a band and what it runs clear of, the window's edges among them
}  // namespace

std::optional<Rect> clearBand(const Rect& band, const std::vector<Rect>& boxes, float window, float floor,
                              float least) {
    const float height = band.size.height, wanted = band.size.width;
    std::optional<Rect> widest;
    for (float y = band.minY(); y >= floor; y -= kBandStep) {
        // The stretches of the window that the boxes reaching into this height leave free, left to right.
        std::vector<std::pair<float, float>> taken;
        for (const Rect& box : boxes)
            if (std::min(y + height, box.maxY()) - std::max(y, box.minY()) > 1)
                taken.emplace_back(box.minX() - kBandGap, box.maxX() + kBandGap);
        std::sort(taken.begin(), taken.end());
        taken.emplace_back(window - kBandGap, window);
        float from = kBandGap;
        for (const auto& [start, end] : taken) {
            const float free = start - from;
            if (free >= wanted) {
                const float left = std::clamp(window / 2 - wanted / 2, from, start - wanted);
                return Rect{{left, y}, {wanted, height}};
            }
            if (free >= least && (!widest || free > widest->size.width)) widest = Rect{{from, y}, {free, height}};
            from = std::max(from, end);
        }
    }
    return widest;
}

std::vector<Rect> MenuLayer::squareHintBoxes() const {
    constexpr std::string_view kHints[] = {"panel_1",       "Panel_daoqi", "img_qipao",
                                           "panel_opennew", "taskPanel",   "panel_chatbubble"};
    std::vector<Rect> boxes;
    for (std::string_view name : kHints)
        if (const QKWidget* hint = widget(name); hint && shownInWorld(*hint)) boxes.push_back(withWhatItHolds(*hint));
    return boxes;
}

std::optional<Rect> MenuLayer::bandClearOfTheSquare(const Rect& band, float least) const {
    // The heroes' figures and the hints that stand among them.
    std::vector<Rect> square = squareHintBoxes();
    for (int slot = 1; slot <= standingHeroes(); ++slot) square.push_back(squareHeroBox(slot));
    const float floor = find<QKWidget>("img_bottom_bar")->getWorldBoundingBox().maxY() + kBandGap;
    // Where the rows of buttons leave it a place above the heroes or below them, it keeps its width and its middle.
    Rect dropped = band;
    dropped.origin.y -= bandDropBelowButtons(band, square);
    if (dropped.minY() >= floor) return dropped;
    std::vector<Rect> boxes = square;
    eachShownButton([&boxes](const QKButton& button) { boxes.push_back(withWhatItHolds(button)); });
    const float window = the<SceneManager>().stack().getWinSize().width;
    return clearBand(band, boxes, window, floor, least);
}

int MenuLayer::getLeftDownWidgetShowNum() const {
    int n = 0;
    for (const QKWidget* button : leftDownBtnList_) n += isOpen(*button) ? 1 : 0;
    return n;
}

int MenuLayer::getWidgetInLeftDownPageIndex(const QKWidget& widget) const {
    int before = 0;
    for (const QKWidget* button : leftDownBtnList_) {
        if (button == &widget) return before + 1;
        before += isOpen(*button) ? 1 : 0;
    }
    return 0;
}

void MenuLayer::turnChangeToIndex(int page) {
    leftDownPage_ = page;
    refreshLeftDownBtnList();
    refreshRightMiddleBtnList();
    ischang_ = false;
    find<QKWidget>("img_change")->setRotation(static_cast<float>((2 - page) * kArrowStep));
}

void MenuLayer::turnChangeTowidget(QKWidget& widget) {
    // A guide step points elsewhere: the campaign button's long-time marker goes.
    if (auto* guides = Game::current().find<guide::PlayerGuideManager>())
        guides->addLongTimeGuide(*this, this->widget("pveBtn"), 1, false);
    const int i = getWidgetInLeftDownPageIndex(widget);
    if (i == 0) {
        if (std::find(rightMiddleBtnList_.begin(), rightMiddleBtnList_.end(), &widget) != rightMiddleBtnList_.end())
            refreshRightMiddleBtnList();
        return;
    }
    const int page = (i - 1) / kLeftDownPerPage + 1;
    if (page != leftDownPage_) turnChangeToIndex(page);
}

void MenuLayer::updateChangeBtnRedPoint() {
    // A marked button on the page not shown marks the switch; the leaderboards never do.
    int k = 0;
    bool marked = false;
    for (const QKWidget* button : leftDownBtnList_) {
        if (!isOpen(*button)) continue;
        ++k;
        const bool onThisPage = (leftDownPage_ - 1) * kLeftDownPerPage < k && k <= leftDownPage_ * kLeftDownPerPage;
        if (!onThisPage && button->getName() != "btn_paihang" && hasRedPoint(*button)) marked = true;
    }
    setRedPoint(*find<QKWidget>("btn_change"), marked, "btn_change", kChangePointOffset);
}

void MenuLayer::changeBtnClickHandle() {
    if (getLeftDownWidgetShowNum() <= kLeftDownPerPage) return;
    turnChange();
}

void MenuLayer::turnChange() {
    // The bar slides out, turns its page while hidden and slides back; taps meanwhile are ignored.
    if (ischang_) return;
    ischang_ = true;
    auto* change = find<QKWidget>("btn_change");
    change->setVisible(true);
    auto* panel = find<QKWidget>("panel_rightDown");
    const float y = panel->getPositionY();
    // The arrow turns from the page shown: from the first it ends at 45 degrees, from the second back at 0.
    const float angle = static_cast<float>((2 - leftDownPage_) * kArrowStep);
    using engine::FiniteActionPtr;
    panel->stopAllActions();
    panel->runAction(engine::Sequence::create(
        FiniteActionPtr(std::make_shared<engine::MoveTo>(kPageSlideSeconds, Vec2{kPageSlideX, y})),
        FiniteActionPtr(std::make_shared<engine::CallFunc>([this] {
            leftDownPage_ = 3 - leftDownPage_;
            refreshLeftDownBtnList();
            find<QKWidget>("btn_change")->setVisible(true);
        })),
        FiniteActionPtr(std::make_shared<engine::MoveTo>(kPageSlideSeconds, Vec2{0, y})),
        FiniteActionPtr(std::make_shared<engine::CallFunc>([this] { ischang_ = false; }))));
    auto* arrow = find<QKWidget>("img_change");
    arrow->stopAllActions();
    arrow->runAction(engine::Sequence::create(
        FiniteActionPtr(std::make_shared<engine::RotateTo>(2 * kPageSlideSeconds, angle)),
        FiniteActionPtr(std::make_shared<engine::CallFunc>([arrow, angle] { arrow->setRotation(angle); }))));
}

bool MenuLayer::showLeftDownButtonOpenAni(QKWidget& widget) {
    const int i = getWidgetInLeftDownPageIndex(widget);
    if (i == 0) return false;
    const int page = static_cast<int>(std::ceil(static_cast<double>(i) / kLeftDownPerPage));
    if (page != leftDownPage_) turnChangeToIndex(page);
    _showLeftDownButtonOpenAni(widget);
    return true;
}

void MenuLayer::_showLeftDownButtonOpenAni(QKWidget& widget) {
    float cursor = kLeftDownStart;
    int k = 0;
    bool after = false;
    const auto onPage = [&](int count) {
        return (leftDownPage_ - 1) * kLeftDownPerPage < count && count <= leftDownPage_ * kLeftDownPerPage;
    };
    for (QKWidget* button : leftDownBtnList_) {
        const float width = button->getSize().width;
        if (button == &widget) {
            ++k;
            button->setPositionX(cursor + width / 2);
            button->setVisible(true);
            cursor += width;
            setOpen(*button, true);
            after = true;
            continue;
        }
        if (!isOpen(*button)) continue;
        ++k;
        if (!onPage(k)) {
            if (after) button->setVisible(false);
            continue;
        }
        if (after) {
            button->stopActionByTag(kSlideTag);
            auto slide =
                std::make_shared<engine::MoveTo>(kSlideSeconds, Vec2{cursor + width / 2, button->getPositionY()});
            slide->setTag(kSlideTag);
            button->runAction(slide);
        }
        cursor += width;  // into the slots that the bar's layout gives them
    }
    // Once the room is made, the bar stands as it is laid out: its buttons in their slots, the page switch shown
    // when the new button makes a second page.
    using engine::FiniteActionPtr;
    auto settle = engine::Sequence::create(
        FiniteActionPtr(std::make_shared<engine::DelayTime>(kSlideSeconds)),
        FiniteActionPtr(std::make_shared<engine::CallFunc>([this] { refreshLeftDownBtnList(); })));
    settle->setTag(kSettleTag);
    widget.stopActionByTag(kSettleTag);
    widget.runAction(settle);
}

int MenuLayer::showRightMiddeleButtonOpenAni(QKWidget& widget) {
    float cursor = rightMiddleBtnList_pos_;
    int index = 0;
    bool after = false;
    for (std::size_t i = 0; i < rightMiddleBtnList_.size(); ++i) {
        QKWidget* button = rightMiddleBtnList_[i];
        const float height = button->getSize().height;
        if (button == &widget) {
            button->setVisible(true);
            button->setPositionY(cursor - height / 2);
            cursor -= height + kOpenGap;
            index = static_cast<int>(i) + 1;
            after = true;
            continue;
        }
        if (!button->isVisible()) continue;
        if (after) {
            button->stopAllActions();
            button->runAction(
                std::make_shared<engine::MoveTo>(kSlideSeconds, Vec2{button->getPositionX(), cursor - height / 2}));
        }
        cursor -= height + kOpenGap;
    }
    return index;
}

}  // namespace nf::town
