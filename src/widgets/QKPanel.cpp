/*
 * Draws a colour or picture background and arranges child widgets by the chosen layout type.
 * Layout is put off: visit() runs doLayout() before drawing if layoutDirty_ is set, while
 * onEnter() runs it directly. The linear, relative and grid passes work out a lower-left corner
 * for a child, with y pointing up, and leave anchor and scale to placeAt(). Fitting to a design
 * size is separate and scales the panel itself.
 */
#include "widgets/QKPanel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "engine/DrawNode.h"
#include "engine/Renderer.h"
#include "widgets/BoxClip.h"
#include "widgets/Look.h"

namespace nf {
namespace {

/// A child's extent in its parent: its size times its scale.
Size placedSize(const QKWidget& w) {
    const Size s = w.getContentSize();
    return {s.width * std::fabs(w.getScaleX()), s.height * std::fabs(w.getScaleY())};
}

/// Positions a child so that its box's lower-left corner is at (left, bottom).
void placeAt(QKWidget& w, float left, float bottom) {
    const Size s = placedSize(w);
    const Vec2 a = w.getAnchorPoint();
    // The anchor is added back because a position refers to it: left 10, width 40 and anchor x 0.5
    // give x 30.
    w.setPosition(left + a.x * s.width, bottom + a.y * s.height);
}

// A child without a parameter of this kind counts as having no margins.
QKMargin marginOf(const QKWidget& w, LayoutParameterKind kind) {
    const auto* p = w.getLayoutParameter(kind);
    return p ? p->getMargin() : QKMargin{};
}

}  // namespace

QKPanel::QKPanel() {
    setClassName("QKPanel");
    setAnchorPoint({0, 0});
}

std::shared_ptr<QKPanel> QKPanel::create(const PanelOptions& o) {
    auto panel = create();
    panel->setBackGroundColorType(o.colorType);
    // A solid panel without a colour keeps the panel's own default, while a gradient fills in a
    // missing end with a default Color3.
    if (o.colorType == BackGroundColorType::Solid && o.backColor) panel->setBackGroundColor(*o.backColor);
    if (o.colorType == BackGroundColorType::Gradient)
        panel->setBackGroundColor(o.backColor.value_or(Color3{}), o.endColor.value_or(Color3{}));
    if (o.size) {
        panel->setSize(*o.size);
    } else {
        // Without a size the panel takes the whole of its parent.
        panel->setSizeType(SizeType::Percent);
        panel->setSizePercent({1, 1});
    }
    return panel;
}

void QKPanel::setBackGroundColor(Color3 color) {
    // Both ends get the colour, so a gradient drawn from them is flat.
    startColor_ = endColor_ = color;
    onLookChanged();
}

void QKPanel::setBackGroundColor(Color3 start, Color3 end) {
    startColor_ = start;
    endColor_ = end;
    onLookChanged();
}

void QKPanel::setLayoutType(LayoutType type) {
    layoutType_ = type;
    requestDoLayout();
}

void QKPanel::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = {width, height};
    designPolicy_ = policy;
    fitDesignSize();
}

// Does nothing unless the panel is in Adapt mode, has a parent and has a positive design size,
// which also keeps the divisions valid. It is tried again from onEnter() and from the parent
// panel's onChildrenChanged(), because the design size may be set before there is a parent.
void QKPanel::fitDesignSize() {
    auto* parent = getParent();
    if (getSizeType() != SizeType::Adapt || !parent || designSize_.width <= 0 || designSize_.height <= 0) return;
    const Size p = parent->getContentSize();
    const float kx = p.width / designSize_.width, ky = p.height / designSize_.height;
    float sx = kx, sy = ky;
    // Example: a 500 x 400 design in a 1000 x 600 parent has kx 2 and ky 1.5. ExactFit scales by 2
    // and 1.5, NoBorder and FixedWidth by 2, ShowAll and FixedHeight by 1.5.
    switch (designPolicy_) {
        case ResolutionPolicy::ExactFit:
            break;
        case ResolutionPolicy::NoBorder:
            sx = sy = std::max(kx, ky);
            break;
        case ResolutionPolicy::ShowAll:
            sx = sy = std::min(kx, ky);
            break;
        case ResolutionPolicy::FixedHeight:
            sx = sy = ky;
            break;
        case ResolutionPolicy::FixedWidth:
            sx = sy = kx;
            break;
    }
    // The panel keeps its design size and is scaled, so its children keep their design coordinates.
    setContentSize(designSize_);
    setScaleX(sx);
    setScaleY(sy);
}

void QKPanel::onSizeChanged() {
    QKWidget::onSizeChanged();
    // The background is drawn to the content size, so a new size needs a new drawing as well as a
    // new layout.
    onLookChanged();
    requestDoLayout();
}

void QKPanel::onChildrenChanged() {
    QKWidget::onChildrenChanged();
    for (QKWidget* c : widgetChildren())
        if (auto* panel = dynamic_cast<QKPanel*>(c)) panel->fitDesignSize();
    requestDoLayout();
}

void QKPanel::onLookChanged() {
    const Size size = getContentSize();
    // An existing node is still handled when the type is None, so that clear() wipes the former
    // background.
    if (colorType_ != BackGroundColorType::None || colorNode_) {
        if (!colorNode_) {
            colorNode_ = engine::DrawNode::create();
            addRenderer(colorNode_, look::kBackZ);
        }
        colorNode_->clear();
        const float a = colorOpacity_ / 255.0f;
        auto f = [a](Color3 c) { return engine::Color4F{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, a}; };
        if (colorType_ == BackGroundColorType::Solid) {
            colorNode_->drawSolidRect({0, 0}, {size.width, size.height}, f(startColor_));
        } else if (colorType_ == BackGroundColorType::Gradient) {
            // Bands along the gradient's main axis, from the start colour to the end colour.
            constexpr int kBands = 24;
            // The larger component of the vector picks the axis, and a tie goes to vertical. A
            // negative component reverses the run: (0, -1) puts the start colour at the top.
            const bool vertical = std::fabs(colorVector_.y) >= std::fabs(colorVector_.x);
            const bool reversed = vertical ? colorVector_.y < 0 : colorVector_.x < 0;
            for (int i = 0; i < kBands; ++i) {
                // The colour is taken at the middle of each band, so t runs from about 0.02 to
                // 0.98 and the outer bands come just short of the pure end colours.
                float t = (i + 0.5f) / kBands;
                if (reversed) t = 1 - t;
                const Color3 c{static_cast<std::uint8_t>(startColor_.r + (endColor_.r - startColor_.r) * t),
                               static_cast<std::uint8_t>(startColor_.g + (endColor_.g - startColor_.g) * t),
                               static_cast<std::uint8_t>(startColor_.b + (endColor_.b - startColor_.b) * t)};
                if (vertical)
                    colorNode_->drawSolidRect({0, size.height * i / kBands},
                                              {size.width, size.height * (i + 1) / kBands}, f(c));
                else
                    colorNode_->drawSolidRect({size.width * i / kBands, 0},
                                              {size.width * (i + 1) / kBands, size.height}, f(c));
            }
        }
    }
    // The picture lies one layer above the colour.
    look::picture(*this, imageNode_, backImage_, size, backScale9_, backInsets_, look::kBackZ + 1);
}

void QKPanel::onEnter() {
    // Fitting comes first because it can change the content size from which doLayout() computes
    // positions.
    fitDesignSize();
    doLayout();
    QKWidget::onEnter();
}

void QKPanel::visit(engine::Renderer& renderer, const engine::Affine& parentTransform, float parentAlpha) {
    // Changes made since the last frame are settled here, so children are drawn at their new
    // places.
    if (layoutDirty_) doLayout();
    if (!clipping_ || !isVisible()) return QKWidget::visit(renderer, parentTransform, parentAlpha);
    visitClippedToBox(*this, renderer, parentTransform, parentAlpha);
}

void QKPanel::doLayout() {
    layoutDirty_ = false;
    switch (layoutType_) {
        case LayoutType::Absolute:
            break;
        case LayoutType::LinearVertical:
            layoutLinear(true);
            break;
        case LayoutType::LinearHorizontal:
            layoutLinear(false);
            break;
        case LayoutType::Relative:
            layoutRelative();
            break;
        case LayoutType::Grid:
            layoutGrid();
            break;
    }
    // Cleared a second time in case placing the children set the flag again, which would otherwise
    // cause a further pass on the next visit.
    layoutDirty_ = false;
}

void QKPanel::layoutLinear(bool vertical) {
    const Size box = getContentSize();
    float cursor = vertical ? box.height : 0;
    for (QKWidget* c : widgetChildren()) {
        const Size s = placedSize(*c);
        const auto* p = c->getLayoutParameterAs<QKLinearLayoutParameter>(LayoutParameterKind::Linear);
        const QKMargin m = p ? p->getMargin() : QKMargin{};
        const LinearGravity g = p ? p->getGravity() : LinearGravity::None;
        if (vertical) {
            // Example: in a box 300 high, a first child of 50 with margins 10 above and 5 below
            // gets its lower edge at 240, and the next child starts from 235.
            const float top = cursor - m.top;
            // Left is the fallback, also for gravities that have no meaning in a vertical line.
            float left = m.left;
            if (g == LinearGravity::Right) left = box.width - m.right - s.width;
            // A centred child is shifted by the difference of its margins: left 20 and right 0
            // move it 20 to the right.
            if (g == LinearGravity::CenterHorizontal) left = (box.width - s.width) / 2 + m.left - m.right;
            placeAt(*c, left, top - s.height);
            cursor = top - s.height - m.bottom;
        } else {
            const float left = cursor + m.left;
            // The top edge is the fallback in a horizontal line.
            float bottom = box.height - m.top - s.height;
            if (g == LinearGravity::Bottom) bottom = m.bottom;
            if (g == LinearGravity::CenterVertical) bottom = (box.height - s.height) / 2 + m.bottom - m.top;
            placeAt(*c, left, bottom);
            cursor = left + s.width + m.right;
        }
    }
}

void QKPanel::layoutRelative() {
    const Size box = getContentSize();
    const auto kids = widgetChildren();
    // done holds widgets that are finished, busy those whose sibling is still being placed; busy
    // is what stops endless recursion.
    std::set<QKWidget*> done, busy;
    std::function<void(QKWidget*)> place = [&](QKWidget* c) {
        if (done.count(c) || busy.count(c)) return;  // a cycle of alignments leaves the widget where it is
        busy.insert(c);
        const auto* p = c->getLayoutParameterAs<QKRelativeLayoutParameter>(LayoutParameterKind::Relative);
        // Without an alignment the widget keeps its position, but others can still be placed
        // against it.
        if (!p || p->getAlign() == RelativeAlign::None) {
            busy.erase(c), done.insert(c);
            return;
        }
        const QKMargin m = p->getMargin();
        const Size s = placedSize(*c);
        const int a = static_cast<int>(p->getAlign());
        float left = 0, bottom = 0;
        if (a <= 9) {
            // Values 1 to 9 form a 3 x 3 grid read from the top left: 6 gives h 2 and v 1, the
            // right edge at middle height.
            const int h = (a - 1) % 3, v = (a - 1) / 3;  // h: left, centre, right; v: top, middle, bottom
            left = h == 0   ? m.left
                   : h == 2 ? box.width - m.right - s.width
                            : (box.width - s.width) / 2 + m.left - m.right;
            bottom = v == 0   ? box.height - m.top - s.height
                     : v == 2 ? m.bottom
                              : (box.height - s.height) / 2 + m.bottom - m.top;
        } else {
            QKWidget* sibling = nullptr;
            // The search runs through all children, so if several carry the same name the last one
            // counts.
            for (QKWidget* k : kids) {
                const auto* kp = k->getLayoutParameterAs<QKRelativeLayoutParameter>(LayoutParameterKind::Relative);
                if (k != c && kp && kp->getRelativeName() == p->getRelativeToWidgetName()) sibling = k;
            }
            // With no such sibling the widget stays where it is.
            if (!sibling) {
                busy.erase(c), done.insert(c);
                return;
            }
            // The sibling is placed first, so its box below is final whatever the order of the
            // children. In a cycle the call returns at once and the box it has at that moment is
            // used.
            place(sibling);
            const Rect r = sibling->getBoundingBox();
            // From 10 on, each side takes three values: 14 gives group 1 and which 1, so left of
            // the sibling and centred on its height.
            const int group = (a - 10) / 3, which = (a - 10) % 3;  // above, left of, right of, below
            auto alignH = [&] {
                return which == 0   ? r.minX() + m.left
                       : which == 2 ? r.maxX() - m.right - s.width
                                    : r.minX() + (r.size.width - s.width) / 2 + m.left - m.right;
            };
            auto alignV = [&] {
                return which == 0   ? r.maxY() - m.top - s.height
                       : which == 2 ? r.minY() + m.bottom
                                    : r.minY() + (r.size.height - s.height) / 2 + m.bottom - m.top;
            };
            // The margin facing the sibling becomes the gap: with the sibling's top at 120 and a
            // bottom margin of 8, the widget starts at 128.
            if (group == 0) left = alignH(), bottom = r.maxY() + m.bottom;
            if (group == 1) left = r.minX() - m.right - s.width, bottom = alignV();
            if (group == 2) left = r.maxX() + m.left, bottom = alignV();
            if (group == 3) left = alignH(), bottom = r.minY() - m.top - s.height;
        }
        placeAt(*c, left, bottom);
        busy.erase(c), done.insert(c);
    };
    for (QKWidget* c : kids) place(c);
}

float QKPanel::getRowPadding(int index) const {
    // A value set for this index wins over the common one. layoutGrid() applies the same rule and
    // takes index k as the gap before row k, so it never reads an entry for 0.
    const auto it = rowPaddings_.find(index);
    return it == rowPaddings_.end() ? rowPadding_ : it->second;
}

float QKPanel::getColumnPadding(int index) const {
    const auto it = columnPaddings_.find(index);
    return it == columnPaddings_.end() ? columnPadding_ : it->second;
}

void QKPanel::layoutGrid() {
    const auto kids = widgetChildren();
    if (kids.empty()) return;
    const Size box = getContentSize();
    // All cells share one size, the largest width and the largest height found among the children.
    Size cell;
    for (QKWidget* c : kids) {
        const Size s = placedSize(*c);
        cell.width = std::max(cell.width, s.width);
        cell.height = std::max(cell.height, s.height);
    }
    const int n = static_cast<int>(kids.size());
    int columns = columns_, rows = rows_;
    // One gap is added to the box because n columns need only n - 1 gaps: a box of 320 with cells
    // of 100 and gaps of 10 gives 330 / 110 = 3. A box too narrow for one cell still gets one
    // column.
    if (columns <= 0 && rows <= 0)
        columns = std::max(1, static_cast<int>((box.width + columnPadding_) / (cell.width + columnPadding_)));
    // Rounded up so that every child finds a cell: 7 children in 2 rows need 4 columns.
    if (columns <= 0) columns = (n + rows - 1) / rows;
    if (rows <= 0) rows = (n + columns - 1) / columns;
    // The gaps before a row or column: the common gap, or the one set for that index.
    auto before = [](int index, float common, const std::map<int, float>& own) {
        float sum = 0;
        // Example: with a common gap of 10 and 30 set for index 2, index 3 lies behind 10 + 30 +
        // 10 = 50.
        for (int k = 1; k <= index; ++k) {
            const auto it = own.find(k);
            sum += it == own.end() ? common : it->second;
        }
        return sum;
    };
    for (int i = 0; i < n; ++i) {
        // Priority 1 fills column by column, other values row by row. Child 5 goes to column 1,
        // row 2 with three rows, but to column 2, row 1 with three columns.
        const int col = gridPriority_ == 1 ? i / rows : i % columns;
        const int row = gridPriority_ == 1 ? i % rows : i / columns;
        const QKMargin m = marginOf(*kids[i], LayoutParameterKind::Grid);
        const Size s = placedSize(*kids[i]);
        // Children sit at the top left of their cell; margins shift them inside it without making
        // the cell larger.
        const float left = col * cell.width + before(col, columnPadding_, columnPaddings_) + m.left;
        const float top = box.height - row * cell.height - before(row, rowPadding_, rowPaddings_) - m.top;
        placeAt(*kids[i], left, top - s.height);
    }
}

void QKPanel::copyProperties(const QKWidget& source) {
    QKWidget::copyProperties(source);
    const auto& s = static_cast<const QKPanel&>(source);
    colorType_ = s.colorType_;
    startColor_ = s.startColor_;
    endColor_ = s.endColor_;
    colorVector_ = s.colorVector_;
    colorOpacity_ = s.colorOpacity_;
    backImage_ = s.backImage_;
    backScale9_ = s.backScale9_;
    backInsets_ = s.backInsets_;
    clipping_ = s.clipping_;
    layoutType_ = s.layoutType_;
    rows_ = s.rows_;
    columns_ = s.columns_;
    gridPriority_ = s.gridPriority_;
    rowPadding_ = s.rowPadding_;
    columnPadding_ = s.columnPadding_;
    rowPaddings_ = s.rowPaddings_;
    columnPaddings_ = s.columnPaddings_;
    gridEnabled_ = s.gridEnabled_;
    designSize_ = s.designSize_;
    designPolicy_ = s.designPolicy_;
    // Only settings are copied, not the drawing nodes. The look is rebuilt right away, and the
    // flag has the children arranged on the next visit.
    layoutDirty_ = true;
    onLookChanged();
}

}  // namespace nf
