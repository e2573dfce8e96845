/*
 * Shows a scrolling map of cells, isometric or orthogonal, and recycles the widgets that leave the
 * view. A requested offset enters through show; checkPosition wraps or limits it into x_ and y_,
 * moveOverlays shifts background and grid to match, and the redraw gets a widget for each place in
 * range from cellFor. mark positions each widget, and sweep then retires to pool_ those that were
 * not marked. A TouchCatcher turns touches into onDrag, onRelease and onTap. Keys and loops count
 * cells from 0, while getCell, showCell, gotoCell and the callbacks count from 1.
 */
#include "framework/ui/QKTableViewEx.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/core/Director.h"
#include "framework/ui/QKUIBase.h"

namespace nf {

namespace {

/// Floored modulo: for m > 0 the result lies in [0, m), also for negative a.
float fmod0(float a, float m) {
    // An empty period gives 0, where std::fmod would give NaN. With a period of 100, -30 becomes
    // 70.
    if (m <= 0) return 0;
    const float r = std::fmod(a, m);
    return r < 0 ? r + m : r;
}

// The same for integers: % keeps the sign of a, so -1 in 5 columns would stay -1 and is lifted to
// 4. The test on m also prevents a division by zero.
int imod(int a, int m) {
    if (m <= 0) return 0;
    const int r = a % m;
    return r < 0 ? r + m : r;
}

// Floors before the cast, which alone rounds towards zero: -0.5 must fall in cell -1 and not share
// cell 0 with 0.5.
int floorInt(float v) { return static_cast<int>(std::floor(v)); }
int ceilInt(float v) { return static_cast<int>(std::ceil(v)); }

/// The touch catcher over the map: taps, drags and releases go to the view.
class TouchCatcher final : public QKPanel {
public:
    // The view holds the catcher, so the catcher refers back weakly. shared() needs a view that a
    // shared_ptr already owns, which is why create builds the catcher and the view's constructor
    // does not.
    explicit TouchCatcher(QKTableViewEx& view) : view_(std::static_pointer_cast<QKWidget>(view.shared())) {
        setTouchEnabled(true);
        setSwallowTouch(true);
    }
    bool onTouchBegan(const Touch& touch) override {
        if (!QKPanel::onTouchBegan(touch)) return false;
        last_ = touch.point;
        start_ = touch.point;
        dragged_ = false;
        return true;
    }
    void onTouchMoved(const Touch& touch) override {
        QKPanel::onTouchMoved(touch);
        const Vec2 delta{touch.point.x - last_.x, touch.point.y - last_.y};
        last_ = touch.point;
        // Measured from where the touch began, not along its path, and never reset during the
        // touch: a finger that returns to its start still counts as a drag. Smaller movements are
        // passed on to onDrag too, yet leave the touch a tap.
        if (std::hypot(touch.point.x - start_.x, touch.point.y - start_.y) > kDragThreshold) dragged_ = true;
        if (auto v = view()) v->onDrag(delta);
    }
    void onTouchEnded(const Touch& touch) override {
        QKPanel::onTouchEnded(touch);
        auto v = view();
        if (!v) return;
        v->onRelease();
        // The order matters: onRelease may start the delayed touch-end timer, and onTap cancels
        // it.
        if (!dragged_) v->onTap(touch.point);  // a tap is reported after its release
    }

private:
    std::shared_ptr<QKTableViewEx> view() const { return std::static_pointer_cast<QKTableViewEx>(view_.lock()); }
    std::weak_ptr<QKWidget> view_;
    Vec2 last_, start_;
    bool dragged_ = false;
};

}  // namespace

QKTableViewEx::QKTableViewEx() { setClassName("QKTableViewEx"); }

QKTableViewEx::~QKTableViewEx() = default;

// Builds the view in a fixed order: inner_ before setSlopeAngle, which writes to it, and the
// catcher only once the view is owned by a shared_ptr. A width or height of 0 or less takes the
// design size.
std::shared_ptr<QKTableViewEx> QKTableViewEx::create(float width, float height) {
    auto view = std::make_shared<QKTableViewEx>();
    if (Game::exists())
        if (auto* loader = Game::current().find<QKUIBase>()) view->design_ = loader->designSize();
    view->inner_ = QKPanel::create();
    view->addChild(view->inner_);
    view->setSlopeAngle(15);
    view->setSize(Size{width > 0 ? width : view->design_.width, height > 0 ? height : view->design_.height});
    view->touchPanel_ = std::make_shared<TouchCatcher>(*view);
    // Twice the design size, so the catcher can reach beyond the view's own box; setBackgroupMap
    // takes its extent from this size as well.
    view->touchPanel_->setSize(Size{view->design_.width * 2, view->design_.height * 2});
    view->addChild(view->touchPanel_);
    return view;
}

// The vertical stretch that makes up for the tilt: 1 / cos(angle), about 1.035 at 15 degrees and 2
// at 60. From roughly 87 degrees on it stays at 20, so it neither grows without limit nor turns
// negative.
float QKTableViewEx::upright() const {
    const float c = std::cos(slopeAngle_ * std::numbers::pi_v<float> / 180);
    return c > 0.05f ? 1 / c : 20;
}

// Tilts the layer and gives cells the opposite turn and stretch, so that they stand upright: at 60
// degrees the layer is scaled by 0.5 and a cell by 2. An empty angle applies the present one
// again. Pooled cells are adjusted here because cellFor does not tilt a cell it takes from the
// pool.
void QKTableViewEx::setSlopeAngle(std::optional<float> angle) {
    if (angle) slopeAngle_ = *angle;
    inner_->setScaleY(1 / upright());
    inner_->setRotationX(-slopeAngle_);
    for (const auto& cell : pool_) cell->setScaleY(upright()), cell->setRotationX(slopeAngle_);
}

void QKTableViewEx::setMoveLoop(bool loop) {
    isLoop_ = loop;
    // An isometric grid covers the whole map when bounded but only the view when looping, so a
    // change of mode needs other lines.
    if (backGrid_) drawGrid();
}

void QKTableViewEx::setTouchEndCallBack(double delayMs, std::function<void()> callback) {
    touchDelay_ = delayMs;
    touchEndCallBack_ = std::move(callback);
}

void QKTableViewEx::removeZQScriptListener(int code) {
    if (code == QKTABLEVIEWEX_CLICK) clickFunc_ = nullptr;
    if (code == QKTABLEVIEWEX_CELLAT) cellAt_ = nullptr;
    if (code == QKTABLEVIEWEX_MOVECOMPLETED) moveCompleted_ = nullptr;
}

// Takes a point of the view into the tilted layer by way of world space, so the layer's scale and
// turn are accounted for. screenInner does the same for a point already in world space.
Vec2 QKTableViewEx::inner(Vec2 view) const { return inner_->convertToNodeSpace(convertToWorldSpace(view)); }

Vec2 QKTableViewEx::screenInner(Vec2 world) const { return inner_->convertToNodeSpace(world); }

// Inverts the isometric placement x = cw / 2 * (C + u - v), y = ch / 2 * (u + v), where u is the
// column and v the row. With 10 columns and cells of 100 x 50, the point (500, 25) gives (0.5,
// 0.5), the middle of cell (0, 0).
Vec2 QKTableViewEx::cellAtPos(float x, float y) const {
    const float C = static_cast<float>(columns_);
    return {-C / 2 + x / cellWidth_ + y / cellHeight_, C / 2 - x / cellWidth_ + y / cellHeight_};
}

std::pair<int, int> QKTableViewEx::pickCell(float x, float y) const {
    if (iso()) {
        const Vec2 uv = cellAtPos(x, y);
        return {floorInt(uv.x), floorInt(uv.y)};
    }
    return {floorInt(x / cellWidth_), floorInt(y / cellHeight_)};
}

// --- offset --------------------------------------------------------------------------------------------------

std::pair<float, float> QKTableViewEx::extent() const {
    const float r = static_cast<float>(rows_), c = static_cast<float>(columns_);
    // The isometric map's periods pair the rows with the width; an orthogonal map is its columns wide and its rows
    // tall, as its cells are placed.
    if (iso()) return {r * cellWidth_, c * cellHeight_};
    return {c * cellWidth_, r * cellHeight_};
}

void QKTableViewEx::checkPosition(float x, float y) {
    const Size view = getSize();
    const auto [width, height] = extent();
    // A looping offset is kept within one period: -30 on a map 1000 wide becomes 970.
    if (isLoop_) {
        x_ = fmod0(x, width);
        y_ = fmod0(y, height);
        return;
    }
    // The view's top edge as seen in the tilted layer; the vertical limit needs this height and
    // not the view's own.
    const Vec2 top = inner({view.width / 2, view.height});
    x_ = x, y_ = y;
    if (x_ < 0) x_ = 0;
    if (y_ < 0) y_ = 0;
    // The upper limits come last and win over the zero limit. A map 300 wide in a view of 500 ends
    // at x_ = -200, which puts its right edge on the view's right edge.
    if (x_ > width - view.width) x_ = width - view.width;
    if (y_ > height - top.y) y_ = height - top.y;
}

void QKTableViewEx::moveOverlays(float x, float y) {
    // A looping grid looks the same after each cell, so only the remainder is needed: an offset of
    // 230 with cells 100 wide shifts it by -30. A bounded map shifts by the full offset.
    const Vec2 at = isLoop_ ? Vec2{-fmod0(x, cellWidth_), -fmod0(y, cellHeight_)} : Vec2{-x, -y};
    if (backGrid_) backGrid_->setPosition(at);
    if (moveNode_) moveNode_->setPosition(at);
    if (mapBg_) {
        // Both offsets repeat by this width, which suits a pattern as tall as it is wide. The
        // vertical one is counted from the other end: y = 30 with a width of 256 gives 226.
        const float wb = static_cast<float>(mapBg_->getAutoSize().width);
        const Size size = mapBg_->getSize();
        mapBg_->setCoordsSize(size.width, size.height, fmod0(x, wb), wb - fmod0(y, wb));
    }
}

// --- cells -----------------------------------------------------------------------------------------------------

QKWidget* QKTableViewEx::cellFor(int column, int row, bool turnNew) {
    const std::string k = key(column, row);
    // A place that already has a widget keeps it, so cellAt_ is asked only for places that have
    // come into range.
    if (const auto it = grid_.find(k); it != grid_.end()) {
        // sweep hides the selected cell but leaves it in grid_, so it has to be made visible again
        // on its return.
        if (it->second == selectedCell_) it->second->setVisible(true);
        return it->second.get();
    }
    if (!cellAt_) return nullptr;
    std::shared_ptr<QKWidget> cell;
    if (!pool_.empty()) {
        auto pooled = pool_.front();
        pool_.erase(pool_.begin());
        // The callback is handed the retired widget to refill and says which widget to use. A null
        // answer leaves the place without a cell, and the next pass that covers it asks again.
        cell = cellAt_(pooled, column + 1, row + 1);
        if (!cell) return nullptr;
        cell->setVisible(true);
        // A recycled cell is normally still a child of inner_; only a widget without a parent is
        // added.
        if (!cell->getParent()) inner_->addChild(cell);
    } else {
        cell = cellAt_(nullptr, column + 1, row + 1);
        if (!cell) return nullptr;
        if (!cell->getParent()) inner_->addChild(cell);
        // True for isometric maps only. An orthogonal map leaves the size and turn of a new cell
        // as cellAt_ set them.
        if (turnNew) {
            cell->setSize(Size{cellWidth_, cellHeight_});
            cell->setScaleY(upright());
            cell->setRotationX(slopeAngle_);
        }
    }
    // Overwritten when the widget is used for another place, but not erased when it is retired, so
    // cellPlace on a pooled cell gives its last place.
    places_[cell.get()] = {column + 1, row + 1};
    grid_[k] = cell;
    return cell.get();
}

// Notes the cell as wanted in this pass, so that sweep keeps it, and positions it. With zOrder,
// cells lower on the screen are drawn over those behind them: py = 50 gives 9950 and py = 200
// gives 9800.
void QKTableViewEx::mark(QKWidget* cell, float px, float py, int column, int row, bool zOrder) {
    marked_.push_back(cell);
    cell->setPosition(px, py);
    if (zOrder) cell->setLocalZOrder(10000 - static_cast<int>(py));
    // Seen from the tilted layer the design area is a trapezoid, and s is how far its sides have
    // moved outwards at the height py. With the right side running from (800, 0) to (900, 600), k
    // is 1/6, so at py = 300 the right limit is 850 and the left one has moved out by 50 too.
    const Vec2 a = screenInner({design_.width, design_.height}), b = screenInner({design_.width, 0});
    const Vec2 d = screenInner({0, 0});
    const float k = a.y != b.y ? (a.x - b.x) / (a.y - b.y) : 0;
    const float s = (py - b.y) * k;
    if (py + cellHeight_ > 0 && py < a.y && px + cellWidth_ > d.x - s && px < b.x + s) {
        if (!changeCells_.empty()) changeCells_ += ",";
        // Adds the cell as row_column, counted from 1: column 2 of row 0 becomes 1_3. The callers
        // that report the list clear it before they call show.
        changeCells_ += std::to_string(row + 1) + "_" + std::to_string(column + 1);
    }
}

// Ends a redraw by retiring each cell that mark did not see. Retired cells are hidden and stay
// children of inner_, ready for cellFor.
void QKTableViewEx::sweep() {
    for (auto it = grid_.begin(); it != grid_.end();) {
        QKWidget* cell = it->second.get();
        if (std::find(marked_.begin(), marked_.end(), cell) != marked_.end()) {
            ++it;
            continue;
        }
        cell->setVisible(false);
        // The selected cell is hidden but keeps its place in grid_, so its widget cannot be handed
        // out for another place.
        if (it->second == selectedCell_) {
            ++it;
            continue;
        }
        if (isRemoveChild_) cell->removeAllChildren();
        pool_.push_back(it->second);
        it = grid_.erase(it);
    }
    // The list holds bare pointers for one pass only; entries left over would keep cells out of
    // the pool in the next one.
    marked_.clear();
}

void QKTableViewEx::show(float x, float y) {
    // Until the map has cells of a real size nothing is drawn, and the divisions by cell size in
    // the redraws are never reached.
    if (cellWidth_ <= 0 || cellHeight_ <= 0 || rows_ <= 0 || columns_ <= 0) return;
    if (iso())
        redrawIso(x, y);
    else
        redrawOrtho(x, y);
}

void QKTableViewEx::redrawIso(float requestedX, float requestedY) {
    checkPosition(requestedX, requestedY);
    // Read back after checkPosition, because the offset may have been wrapped or limited.
    const float x = x_, y = y_;
    moveOverlays(x, y);
    const Size view = getSize();
    const float W = view.width, H = view.height, cw = cellWidth_, ch = cellHeight_;
    const int C = columns_, R = rows_;
    // Columns grow to the right and upwards, so their range runs from the lower left corner to the
    // upper right one; rows grow to the left and upwards, so theirs runs from lower right to upper
    // left. The added cells reach past the view's far edge, and the culling below drops the
    // surplus.
    const int c0 = floorInt(cellAtPos(x, y).x), c1 = ceilInt(cellAtPos(x + W, y + H).x) + 6;
    const int r0 = floorInt(cellAtPos(x + W, y).y), r1 = ceilInt(cellAtPos(x, y + H).y) + 5;
    // The culling rectangle: what the view shows of the tilted layer, a margin of cells around it.
    showIsoMapCorner(x, y);
    const Vec2 low = inner({0, 0}), high = inner({W, H});
    const float left = low.x - 2 * cw, right = high.x + 2 * cw, bottom = low.y - ch, top = high.y + 2 * ch;
    for (int c = c0; c <= c1; ++c)
        for (int r = r0; r <= r1; ++r) {
            // The wrapped index chooses the content while the unwrapped one sets the position:
            // with 10 columns, column -1 shows column 9 to the left of column 0. A place has one
            // widget, so if it comes up twice in a pass the later position wins.
            const int gc = isLoop_ ? imod(c, C) : c, gr = isLoop_ ? imod(r, R) : r;
            if (gc < 0 || gc >= C || gr < 0 || gr >= R) continue;
            // The lower left corner of the cell's box. With 10 columns 100 wide and no offset,
            // cell (0, 0) gets px = 450, half a cell left of its middle at 500.
            const float px = cw / 2 * static_cast<float>(C + c - r - 1) - x;
            const float py = ch / 2 * static_cast<float>(c + r) - y;
            if (!(bottom < py + ch && py < top && left < px + cw && px < right)) continue;
            if (QKWidget* cell = cellFor(gc, gr, true)) mark(cell, px, py, gc, gr, true);
        }
    sweep();
}

void QKTableViewEx::redrawOrtho(float requestedX, float requestedY) {
    // Bounded maps stop at their edges here too; only loop mode wraps.
    checkPosition(requestedX, requestedY);
    const float x = x_, y = y_;
    moveOverlays(x, y);
    const Size view = getSize();
    const float cw = cellWidth_, ch = cellHeight_;
    // The remainder is cut to whole points, so cells do not sit at fractions. An offset of 230.5
    // with cells 100 wide gives ox = -30 and firstColumn = 2, so column 3 lands at 70.
    const float ox = -std::floor(fmod0(x, cw)), oy = -std::floor(fmod0(y, ch));
    const int firstColumn = floorInt(x / cw), firstRow = floorInt(y / ch);
    // Four spare cells on each side are kept built around the view; there is no further culling in
    // this layout.
    const int c0 = firstColumn - 4, c1 = ceilInt((x + view.width) / cw) + 4;
    const int r0 = firstRow - 4, r1 = ceilInt((y + view.height) / ch) + 4;
    for (int c = c0; c <= c1; ++c)
        for (int r = r0; r <= r1; ++r) {
            const int gc = isLoop_ ? imod(c, columns_) : c, gr = isLoop_ ? imod(r, rows_) : r;
            if (gc < 0 || gc >= columns_ || gr < 0 || gr >= rows_) continue;
            const float px = ox + static_cast<float>(c - firstColumn) * cw;
            const float py = oy + static_cast<float>(r - firstRow) * ch;
            if (QKWidget* cell = cellFor(gc, gr, false)) mark(cell, px, py, gc, gr, false);
        }
    sweep();
}

// (0, 0) means the widget never had a place here, as real places start at 1.
std::pair<int, int> QKTableViewEx::cellPlace(const QKWidget& cell) const {
    const auto it = places_.find(&cell);
    return it == places_.end() ? std::pair{0, 0} : it->second;
}

// Finds only cells that are built at the moment; a valid place far from the view gives null, and
// indices are not wrapped in loop mode.
QKWidget* QKTableViewEx::getCell(int row, int column) const {
    const auto it = grid_.find(key(column - 1, row - 1));
    return it == grid_.end() ? nullptr : it->second.get();
}

// Records the cell under the middle of the view, or null when no cell is built there.
void QKTableViewEx::updateShowCell() {
    const Size view = getSize();
    const Vec2 m = inner({view.width / 2, view.height / 2});
    auto [column, row] = pickCell(x_ + m.x, y_ + m.y);
    if (isLoop_) column = imod(column, columns_), row = imod(row, rows_);
    const auto it = grid_.find(key(column, row));
    showingCell_ = it == grid_.end() ? nullptr : it->second.get();
}

namespace {

/// The map point that a jump to cell (c, r) puts at the view's centre: the middle of its diamond (isometric) or
/// its lower-left corner (orthogonal).
Vec2 cellTarget(bool iso, int c, int r, int C, float cw, float ch) {
    // With 10 columns and cells of 100 x 50, cell (0, 0) gives (500, 25), the same point that
    // cellAtPos maps to (0.5, 0.5).
    if (iso) return {static_cast<float>(C - r + c) * cw / 2, static_cast<float>(r + c + 1) * ch / 2};
    return {static_cast<float>(c) * cw, static_cast<float>(r) * ch};
}

}  // namespace

void QKTableViewEx::showCell(int row, int column) {
    const int r = row - 1, c = column - 1;
    const Vec2 t = cellTarget(iso(), c, r, columns_, cellWidth_, cellHeight_);
    const Size view = getSize();
    const Vec2 m = inner({view.width / 2, view.height / 2});
    changeCells_.clear();
    // The offset is the target less the view's centre in the layer. On a bounded map show may
    // limit it, so a cell near an edge ends up off centre; the lookup below therefore goes by the
    // key asked for and not by what is in the middle.
    show(t.x - m.x, t.y - m.y);
    const auto it = grid_.find(key(c, r));
    showingCell_ = it == grid_.end() ? nullptr : it->second.get();
    if (moveCompleted_) moveCompleted_(changeCells_);
}

void QKTableViewEx::gotoCell(int row, int column, double duration, std::function<void(QKWidget*)> callback) {
    // With no duration or no Director the view jumps. The jump reports through moveCompleted_ and
    // does not call the callback, whereas the glide below calls the callback and not
    // moveCompleted_.
    if (duration <= 0 || !Game::exists() || !Game::current().find<Director>()) return showCell(row, column);
    const int r = row - 1, c = column - 1;
    const Vec2 t = cellTarget(iso(), c, r, columns_, cellWidth_, cellHeight_);
    const Size view = getSize();
    const Vec2 m = inner({view.width / 2, view.height / 2});
    // The glide runs straight from the present offset to the target; in loop mode it does not look
    // for a shorter way round.
    const Vec2 start{x_, y_}, delta{t.x - m.x - x_, t.y - m.y - y_};
    // Held by pointer because the lambda's own captures are constant between frames, while this
    // sum has to grow.
    auto elapsed = std::make_shared<double>(0);
    // Ends a glide still under way, so that two of them do not pull at the offset.
    glide_.clear();
    std::weak_ptr<QKWidget> weak = std::static_pointer_cast<QKWidget>(shared());
    the<Director>().enterFrame().add(glide_, [=, this](double dt) {
        if (weak.expired()) return;
        *elapsed += dt;
        if (*elapsed < duration) {
            const auto f = static_cast<float>(*elapsed / duration);
            return show(start.x + delta.x * f, start.y + delta.y * f);
        }
        // The last step uses the whole distance, so a frame that overshoots still lands exactly. A
        // duration of 1 with frames of 0.3 shows 0.3, 0.6 and 0.9 of the way, then the target.
        show(start.x + delta.x, start.y + delta.y);
        const auto it = grid_.find(key(c, r));
        showingCell_ = it == grid_.end() ? nullptr : it->second.get();
        // Cleared before the callback, because clearing afterwards would also drop a glide that
        // the callback had started.
        glide_.clear();
        if (callback) callback(showingCell_);
    });
}

// Retires all built cells, the selected one included, and strips their children whatever
// isRemoveChild_ says. The next show fills them again through cellAt_.
void QKTableViewEx::removeAllCell() {
    for (auto& [k, cell] : grid_) {
        cell->setVisible(false);
        cell->removeAllChildren();
        pool_.push_back(cell);
    }
    grid_.clear();
}

void QKTableViewEx::addChildOnMap(const std::shared_ptr<QKWidget>& node) {
    if (!moveNode_) {
        moveNode_ = QKPanel::create();
        inner_->addChild(moveNode_, 10001);
        // The layer is made on first use, perhaps after scrolling, so it is brought to the present
        // offset at once.
        moveOverlays(x_, y_);
    }
    moveNode_->addChild(node);
}

// --- background and grid ---------------------------------------------------------------------------------------

void QKTableViewEx::setBackgroupMap(const std::string& path) {
    const Size s = touchPanel_->getSize();
    mapBg_ = QKImage::create(path);
    if (!mapBg_) return;
    mapBg_->setAnchorPoint({0, 0});
    mapBg_->ignoreContentAdaptWithSize(false);
    inner_->addChild(mapBg_, -1000);
    const Vec2 p1 = inner({s.width, s.height}), p0 = inner({0, 0}), p2 = inner({0, s.height});
    const Vec2 own = getPosition();
    // The far corners of the catcher's area, taken into the tilted layer, give the size the image
    // must cover there.
    mapBg_->setCoordsSize(p1.x - p2.x, p2.y - p0.y, 0, 0);
    mapBg_->setPosition(p2.x - own.x, p0.y - own.y);
}

void QKTableViewEx::setGridVisisble(bool visible) {
    // The grid is made by the first call, even one with false. setGridShown, which the touch
    // handlers use, never makes one, so a view that has not called this shows no grid while
    // dragged.
    if (!backGrid_) {
        backGrid_ = QKDrawNode::create();
        inner_->addChild(backGrid_, -999);
        drawGrid();
        moveOverlays(x_, y_);
    }
    backGrid_->setVisible(visible);
}

void QKTableViewEx::setGridShown(bool shown) {
    if (backGrid_) backGrid_->setVisible(shown);
}

void QKTableViewEx::drawGrid() {
    if (!backGrid_ || cellWidth_ <= 0 || cellHeight_ <= 0) return;
    backGrid_->clear();
    // Colour parts run from 0 to 1 and are cut to whole bytes: 0.5 gives 127.
    backGrid_->setColor(
        Color4{static_cast<std::uint8_t>(gridColor_.r * 255), static_cast<std::uint8_t>(gridColor_.g * 255),
               static_cast<std::uint8_t>(gridColor_.b * 255), static_cast<std::uint8_t>(gridColor_.a * 255)});
    const Size view = getSize();
    const Vec2 bl = inner({0, 0}), br = inner({view.width, 0}), tr = inner({view.width, view.height}),
               tl = inner({0, view.height});
    const float cw = cellWidth_, ch = cellHeight_;
    if (iso()) {
        // In loop mode moveOverlays shifts the grid left and down by less than a cell, which would
        // bare the right and top edges; the two extra lines at the upper ends cover them.
        int c0 = floorInt(cellAtPos(bl.x, bl.y).x), c1 = ceilInt(cellAtPos(tr.x, tr.y).x) + 2;
        int r0 = floorInt(cellAtPos(br.x, br.y).y), r1 = ceilInt(cellAtPos(tl.x, tl.y).y) + 2;
        // A bounded grid shifts by the full offset, so the whole map is drawn once and no redraw
        // is needed while scrolling.
        if (!isLoop_) c0 = 0, c1 = columns_, r0 = 0, r1 = rows_;
        // The point where grid lines c and r cross. With 10 columns 100 wide, P(0, 0) is (500, 0),
        // the lowest tip of cell (0, 0).
        const auto P = [&](int c, int r) {
            return Vec2{cw / 2 * static_cast<float>(columns_ + c - r), ch / 2 * static_cast<float>(c + r)};
        };
        for (int i = c0; i <= c1; ++i) backGrid_->drawSegment(P(i, r0), P(i, r1), gridRadius_);
        for (int j = r0; j <= r1; ++j) backGrid_->drawSegment(P(c0, j), P(c1, j), gridRadius_);
        return;
    }
    const int c0 = floorInt(tl.x / cw), c1 = ceilInt(tr.x / cw) + 2;
    const int r0 = floorInt(bl.y / ch), r1 = ceilInt(tl.y / ch) + 2;
    for (int i = c0; i <= c1; ++i)
        backGrid_->drawSegment({static_cast<float>(i) * cw, static_cast<float>(r0) * ch},
                               {static_cast<float>(i) * cw, static_cast<float>(r1) * ch}, gridRadius_);
    for (int j = r0; j <= r1; ++j)
        backGrid_->drawSegment({static_cast<float>(c0) * cw, static_cast<float>(j) * ch},
                               {static_cast<float>(c1) * cw, static_cast<float>(j) * ch}, gridRadius_);
}

void QKTableViewEx::setDesignResolutionSize(float width, float height, ResolutionPolicy mode) {
    const Size before = design_;
    QKPanel::setDesignResolutionSize(width, height, mode);
    // Centres the scaled area in the earlier design area: a width of 960 at scale 1 within 1280
    // starts at 160. The scale is read after the base call.
    setPosition((before.width - width * getScaleX()) / 2, (before.height - height * getScaleY()) / 2);
    // Comes after the move, since the conversion depends on the view's new position; it keeps the
    // catcher's origin at the world's origin.
    touchPanel_->setPosition(convertToNodeSpace({0, 0}));
    if (mapBg_) {
        const Vec2 p0 = inner({0, 0}), p2 = inner({0, before.height}), own = getPosition();
        mapBg_->setPosition(p2.x - own.x, p0.y - own.y);
    }
}

void QKTableViewEx::setCornerImgVisible(bool visible) {
    for (const auto& corner : corners_) corner->setVisible(visible);
}

// Puts corner images on the background where a bounded map's edges come into view. It needs a
// background, because the images are its children, and at least one corner texture.
void QKTableViewEx::showIsoMapCorner(float x, float y) {
    if (isLoop_ || (topCornerTex_.empty() && bottomCornerTex_.empty()) || !mapBg_) return;
    const Size view = getSize();
    const float W = view.width, H = view.height;
    const float mapW = static_cast<float>(rows_) * cellWidth_, mapH = static_cast<float>(columns_) * cellHeight_;
    const Vec2 top = inner({W / 2, H});
    const auto mb = [&](Vec2 world) { return mapBg_->convertToNodeSpace(world); };
    const auto corner = [&](std::size_t k) {
        // Counts from 1 and makes images as they are first needed, so the list holds no more than
        // one pass has used.
        while (corners_.size() < k) {
            auto image = QKImage::create();
            image->setTexture(topCornerTex_);
            image->setAnchorPoint({0, 0});
            mapBg_->addChild(image);
            corners_.push_back(image);
        }
        return corners_[k - 1];
    };
    // The first image is parked out of sight and measured; its size stands for both corner
    // textures. place starts with this same image, so it moves back if a corner is due.
    corner(1)->setPosition(-1000, -1000);
    const Size c = corner(1)->getSize();
    const Vec2 g = mapBg_->convertToWorldSpace({0, c.height});
    std::size_t k = 1;
    const auto place = [&](const std::string& texture, Vec2 at, float scaleX) {
        auto image = corner(k++);
        image->setTexture(texture);
        image->setPosition(at);
        // A scale of -1 mirrors the image about its left edge, so it extends leftwards from its
        // position. The right-hand corners can therefore be placed by the map's right edge.
        image->setScaleX(scaleX);
    };
    if (x < c.width) {
        if (y < c.height) place(bottomCornerTex_, {-x + mb({0, g.y}).x, -y}, 1);
        if (y + H > mapH - c.height) {
            const Vec2 q = mb({0, design_.height});
            place(topCornerTex_, {-x + q.x, -y + mapH - top.y + q.y - c.height}, 1);
        }
    }
    // With a map 2000 wide, a view of 800 and a corner of 100, this holds once x passes 1100. On a
    // small map the left and right tests can both hold in one pass.
    if (x + W > mapW - c.width) {
        if (y < c.height) place(bottomCornerTex_, {mapW - W - x + mb({design_.width, g.y}).x, -y}, -1);
        if (y + H > mapH - c.height) {
            const Vec2 q = mb({design_.width, design_.height});
            place(topCornerTex_, {mapW - W - x + q.x, -y + mapH - top.y + q.y - c.height}, -1);
        }
    }
}

// --- touches -----------------------------------------------------------------------------------------------------

void QKTableViewEx::onTap(Vec2 world) {
    if (clickFunc_) {
        // The point in the layer plus the scroll offset gives the point on the map, which pickCell
        // turns into a cell.
        const Vec2 p = screenInner(world);
        const auto [width, height] = extent();
        if (isLoop_) {
            const auto [u, v] = pickCell(fmod0(p.x + x_ + width, width), fmod0(p.y + y_ + height, height));
            // Wrapped once more, because a point within one period can still lie outside the
            // isometric index range.
            const int c = imod(u, columns_), r = imod(v, rows_);
            clickFunc_(*this, getCell(r + 1, c + 1), c + 1, r + 1);
        } else {
            const auto [u, v] = pickCell(p.x + x_, p.y + y_);
            const int row = v + 1, column = u + 1;
            // Taps beside a bounded map are ignored. For those on it, the cell passed on may be
            // null when none is built there.
            if (row >= 1 && row <= rows_ && column >= 1 && column <= columns_)
                clickFunc_(*this, getCell(row, column), row, column);
        }
    }
    // onRelease has just run for this touch, so a tap takes back the delayed touch-end callback.
    // Without a delay that callback has already been made.
    if (touchEndTimer_ && Game::exists() && Game::current().find<Director>())
        the<Director>().timers().remove(*touchEndTimer_);
    touchEndTimer_.reset();
}

void QKTableViewEx::onDrag(Vec2 delta) {
    setGridShown(true);
    changeCells_.clear();
    if (!touchMoveEnable_) return;
    // The offset moves against the finger so that the map follows it: a drag of 10 to the right
    // lowers x_ by 10.
    show(x_ - delta.x, y_ - delta.y);
    updateShowCell();
    if (moveCompleted_) moveCompleted_(changeCells_);
}

void QKTableViewEx::onRelease() {
    setGridShown(false);
    if (!touchEndCallBack_) return;
    // Called directly when there is no delay or no Director to time it.
    if (touchDelay_ <= 0 || !Game::exists() || !Game::current().find<Director>()) return touchEndCallBack_();
    std::weak_ptr<QKWidget> weak = std::static_pointer_cast<QKWidget>(shared());
    touchEndTimer_ = the<Director>().timers().add(
        timers_, touchDelay_, 1,
        [weak, this](double) {
            if (weak.expired()) return;
            // Forgotten before the callback runs, so a later tap does not try to remove a timer
            // that has already fired.
            touchEndTimer_.reset();
            if (touchEndCallBack_) touchEndCallBack_();
        },
        nullptr);
}

void QKTableViewEx::onChildInfo(int state, Vec2 world) {
    if (state == 1) {
        setGridShown(true);
        // The first report has no earlier point to compare with and only sets it; later ones
        // scroll by the difference. From (100, 50) to (110, 50), x_ falls by 10.
        if (childTouch_) {
            const Vec2 d{world.x - childTouch_->x, world.y - childTouch_->y};
            changeCells_.clear();
            show(x_ - d.x, y_ - d.y);
            updateShowCell();
            if (moveCompleted_) moveCompleted_(changeCells_);
        }
    } else {
        setGridShown(false);
    }
    // Stored for the other states too, so the next move is measured from the latest point
    // reported.
    childTouch_ = world;
}

}  // namespace nf
