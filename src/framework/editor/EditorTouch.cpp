// The canvas under the pointer while design mode is on: one transparent touch panel over the editing layer takes
// every touch, finds the edited widget under it, keeps the selection and its rectangles, drags the selection, selects
// by rubber band, pans the design root while Space is held, scales by the rectangles' corner handles and places a
// widget created from the shell's palette where it was dropped. Every change goes back to the shell as a record.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/core/Game.h"
#include "framework/core/KeyRegistry.h"
#include "framework/core/Log.h"
#include "framework/editor/EditorKinds.h"
#include "framework/editor/EditorSession.h"
#include "widgets/QKCheckBox.h"
#include "widgets/QKDrawNode.h"
#include "widgets/QKImage.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKPanel.h"
#include "widgets/QKScrollView.h"
#include "widgets/QKSlider.h"

namespace nf::editor {
namespace {

// Lies outside 0 to 3, the tags of the corner handles, so getChildByTag can tell the anchor mark
// from them.
constexpr int kAnchorMarkTag = 10;
// The touch box is larger than the drawn square: a 12-unit box shifted by -4 reaches 4 units past
// a 4-unit handle on every side.
constexpr float kHandleSide = 4, kHandleHitSide = 12, kHandleHitOffset = -4;
constexpr std::uint8_t kHandleShade = 250;
constexpr float kMinCornerScale = 0.01f, kMaxScale = 100;
constexpr float kBandBorder = 0.5f;

bool isPageView(const Entry* e) { return e && e->widget->getDescription() == "QKPageView"; }

// The root is left out, so its direct children stay draggable whatever its layout type. A null
// entry or a widget that is not a panel gives false.
bool isGridContainer(const Entry* e) {
    const auto* panel = e ? dynamic_cast<const QKPanel*>(e->widget.get()) : nullptr;
    return panel && e->szId != "root" && panel->getLayoutType() == LayoutType::Grid;
}

// Accepts a null entry and widgets that are not panels, so callers can pass the result of a parent
// lookup unchecked.
void layOutPanel(Entry* e) {
    if (auto* panel = e ? dynamic_cast<QKPanel*>(e->widget.get()) : nullptr) panel->doLayout();
}

/// The corner handles' places: 0 lower-left, 1 upper-left, 2 upper-right, 3 lower-right of the rectangle.
void setFourCorner(QKImage& rect) {
    // The index in the array is the handle's tag. The places are computed from the current size,
    // so this has to run again after each resize; a 103 by 53 rectangle puts tag 2 at (103, 53).
    const Size size = rect.getSize();
    const Vec2 corners[] = {{0, 0}, {0, size.height}, {size.width, size.height}, {size.width, 0}};
    for (int tag = 0; tag < 4; ++tag)
        if (auto* handle = rect.getChildByTag(tag)) handle->setPosition(corners[tag]);
}

/// A hidden nine-sliced outline, white so that a tint gives it its colour.
std::shared_ptr<QKImage> makeOutline() {
    auto outline = QKImage::create();
    outline->setTexture("test/rect.png");
    outline->setScale9Enabled(true);
    outline->ignoreContentAdaptWithSize(false);
    outline->setColor({255, 255, 255});
    outline->setVisible(false);
    return outline;
}

// The rectangle is larger than its widget by the margin, and this shift spreads the excess evenly.
// With margin 3 and anchor (0, 0) it gives (-1.5, -1.5), so the outline starts 1.5 before the
// widget and ends 1.5 after it; a centred anchor needs no shift.
Vec2 anchorShift(Vec2 anchor, float margin) { return {(anchor.x - 0.5f) * margin, (anchor.y - 0.5f) * margin}; }

}  // namespace

// Answers false when there is no game or no key registry, so the click rules then treat every
// click as plain.
bool EditorSession::isCtrlDown() const {
    if (!Game::exists()) return false;
    const auto* registry = Game::current().find<KeyRegistry>();
    return registry && registry->bCTRLDown;
}

// Looks at this id alone: a locked parent does not make its children count as locked.
bool EditorSession::isLocked(const std::string& id) const {
    return std::find(tLockTargets.begin(), tLockTargets.end(), id) != tLockTargets.end();
}

bool EditorSession::isSelected(const std::string& id) const {
    return std::find(tSelectedIDs.begin(), tSelectedIDs.end(), id) != tSelectedIDs.end();
}

// --- the selection marks ----------------------------------------------------------------------------------------

void EditorSession::makeSelectionMarks(Entry& entry) {
    auto rect = makeOutline();
    // The rectangle is tinted with the selection colour; without this the tint would also reach
    // the handles and the anchor mark, which are its children.
    rect->setCascadeColorEnabled(false);
    auto mark = QKImage::create();
    mark->setTexture("test/anchor_circle.png");
    mark->setTag(kAnchorMarkTag);
    rect->addChild(mark);
    // The handlers capture a raw this pointer and can outlive the session along with their widget.
    // Once the session is gone the lock fails and they do nothing.
    std::weak_ptr<int> alive = life_;
    for (int tag = 0; tag < 4; ++tag) {
        auto handle = QKImage::create();
        handle->setTexture("test/gridPoint.png");
        handle->ignoreContentAdaptWithSize(false);
        handle->setSize({kHandleSide, kHandleSide});
        // The tag ties the handle to its corner in setFourCorner, so both must use the same
        // numbering.
        handle->setTag(tag);
        handle->setColor({kHandleShade, kHandleShade, kHandleShade});
        handle->setTouchEnabled(true);
        handle->setWidgetHitType(QKTYPE_CCRECT);
        handle->setHitRect({kHandleHitSide, kHandleHitSide}, {kHandleHitOffset, kHandleHitOffset});
        handle->addZQListener(QKWIDGET_TOUCHBEGAN, [this, alive](QKWidget& h) {
            if (alive.lock()) touchBegan_TargetCornerToScale(h);
        });
        handle->addZQListener(QKWIDGET_TOUCHMOVED, [this, alive](QKWidget& h) {
            if (alive.lock()) touchMove_TargetCornerToScale(h);
        });
        handle->addZQListener(QKWIDGET_TOUCHENDED, [this, alive](QKWidget& h) {
            if (alive.lock()) touchEnd_TargetCornerToScale(h);
        });
        rect->addChild(handle);
    }
    setFourCorner(*rect);
    // Within this layer the rectangles stand above the scroll outlines and the rubber band, which
    // share the lower kMultiSelectZ.
    if (QKPanel* layer = uiLayer()) layer->addChild(rect, kSelectionZ);
    entry.rect = rect;
    // Matches the description exactly, so a widget of another description gets no outline even if
    // its class derives from QKScrollView. updateSelectedRect therefore tests scrollRect as well
    // as the cast.
    if (entry.widget->getDescription() == "QKScrollView") {
        auto outline = makeOutline();
        if (QKPanel* layer = uiLayer()) layer->addChild(outline, kMultiSelectZ);
        entry.scrollRect = outline;
    }
}

// With an id this changes marks only and leaves the selection list alone; callers add or erase the
// id themselves.
void EditorSession::setSelectedRectVisible(const std::string& id, bool visible) {
    const auto show = [visible](Entry& e, bool scrollShown) {
        if (e.rect) e.rect->setVisible(visible);
        if (e.scrollRect) e.scrollRect->setVisible(scrollShown);
        e.widget->showHitRange(visible);
    };
    // The marks are hidden before the list is emptied, since the list is what tells whose marks
    // are showing.
    if (id.empty()) {
        for (const auto& selected : tSelectedIDs)
            if (Entry* e = find(selected)) {
                if (e->rect) e->rect->setVisible(false);
                if (e->scrollRect) e->scrollRect->setVisible(visible);
                e->widget->showHitRange(false);
            }
        tSelectedIDs.clear();
        return;
    }
    if (Entry* e = find(id)) show(*e, visible);
}

// An id that is already selected is taken out whether or not Ctrl is held, as long as others
// remain: with A and B selected, a call for A leaves B, while a lone A stays. A caller that wants
// a selected widget to become the only one must clear the selection first, as onTouchPanelEnded
// does.
void EditorSession::updateSelectedID(const std::string& given) {
    const std::string id = given;  // the caller's text may live in the selection list
    // An empty id is never in the list, so without Ctrl it always clears here and then adds
    // nothing below.
    if (!isCtrlDown() && !isSelected(id)) setSelectedRectVisible("", false);
    if (find(id)) {
        if (!isSelected(id)) {
            tSelectedIDs.push_back(id);
        } else if (tSelectedIDs.size() > 1) {
            std::erase(tSelectedIDs, id);
            setSelectedRectVisible(id, false);
        }
    }
    updateSelectedRect();
}

// Recomputes the marks from the widgets' present state, so it has to be called after anything that
// moves, scales, turns or reselects them. Without the UI layer or the root entry it does nothing.
void EditorSession::updateSelectedRect() {
    QKPanel* layer = uiLayer();
    const Entry* rootEntry = find("root");
    if (!layer || !rootEntry) return;
    for (const auto& id : tSelectedIDs) {
        Entry* e = find(id);
        if (!e || !e->rect) continue;
        QKWidget& w = *e->widget;
        QKImage& rect = *e->rect;
        // A hidden widget stays selected; only its rectangle disappears.
        rect.setVisible(w.isVisible());
        rect.setColor(colorSelectedRect);
        const Vec2 anchor = w.getAnchorPoint();
        const Vec2 shift = anchorShift(anchor, kRectMargin);
        const Vec2 world = w.convertToWorldSpaceAR({0, 0}) + shift;
        float sx = w.getScaleX(), sy = w.getScaleY(), rotation = w.getRotation();
        // The rectangle hangs in the UI layer, not under the widget, so it inherits none of the
        // ancestors' transforms. Scales are multiplied and rotations added up to and including the
        // root: own scale 2, parent 0.5 and root 1.5 make 1.5.
        for (const Entry* p = find(e->szParentID); p; p = p->szId == "root" ? nullptr : find(p->szParentID)) {
            sx *= p->widget->getScaleX(), sy *= p->widget->getScaleY();
            rotation += p->widget->getRotation();
        }
        rect.setPosition(layer->convertToNodeSpace(world));
        // The margin is added after scaling, so it stays 3 units at any zoom: a width of 100 at a
        // total scale of 1.5 gives 153.
        float width = w.getSize().width * sx + kRectMargin, height = w.getSize().height * sy + kRectMargin;
        // A mirrored widget yields a negative extent. The size takes the magnitude and the scale
        // takes the sign, so the outline extends to the same side of the anchor as the widget.
        rect.setScaleX(width < 0 ? -1.f : 1.f);
        rect.setScaleY(height < 0 ? -1.f : 1.f);
        rect.setSize({std::abs(width), std::abs(height)});
        rect.setAnchorPoint(anchor);
        rect.setRotation(rotation);
        // The mark follows the root's zoom. Subtracting the shift undoes the margin: with anchor
        // (0, 0) the rectangle begins at -1.5 and the mark sits at +1.5 inside it, exactly on the
        // widget's own anchor point.
        if (auto* mark = rect.getChildByTag(kAnchorMarkTag)) {
            mark->setScaleX(rootEntry->widget->getScaleX());
            mark->setScaleY(rootEntry->widget->getScaleY());
            mark->setPosition(Vec2{anchor.x * rect.getSize().width, anchor.y * rect.getSize().height} - shift);
        }
        setFourCorner(rect);

        const auto* scroll = dynamic_cast<const QKScrollView*>(&w);
        const QKPanel* inner = scroll ? scroll->getInnerContainer() : nullptr;
        // The inner container is outlined with the scroll view's accumulated scale and rotation,
        // and only while the selection rectangle itself is visible.
        if (e->scrollRect && inner && rect.isVisible()) {
            QKImage& outline = *e->scrollRect;
            outline.setVisible(true);
            outline.setPosition(layer->convertToNodeSpace(inner->convertToWorldSpaceAR({0, 0})));
            outline.setSize({inner->getSize().width * sx + kRectMargin, inner->getSize().height * sy + kRectMargin});
            outline.setAnchorPoint(inner->getAnchorPoint());
            outline.setRotation(rotation);
        } else if (e->scrollRect) {
            e->scrollRect->setVisible(false);
        }
        w.showHitRange(true);
    }
}

// Reuses the position record and puts the selected flag in front of its fields:
// "ID=a;positionX=5|" becomes "ID=a;bIsSelected=true,positionX=5|". Disabled widgets are skipped,
// so a selection made up of them alone reports like an empty one.
std::string EditorSession::selectionReport() const {
    std::string report;
    for (const auto& id : tSelectedIDs) {
        const Entry* e = find(id);
        if (!e || !e->widget->isEnabled()) continue;
        const std::string entry = getTargetMarginOrPosition_CmdGet(id);
        report += "ID=" + id + ";bIsSelected=true," + entry.substr(entry.find(';') + 1);
    }
    return report.empty() ? "ID=;|" : report;
}

// --- hit testing ------------------------------------------------------------------------------------------------

std::optional<std::string> EditorSession::checkTouchEvent(const std::string& id, Vec2 point) const {
    // Children are tried before the widget's own hit test, so a child that sticks out of its
    // parent can still be hit there. The list is in z-order, hence the walk from its end. The root
    // itself is never returned, which leaves nullopt for empty canvas.
    const Entry* e = find(id);
    if (!e || !e->widget->isVisible()) return std::nullopt;
    for (auto child = e->children.rbegin(); child != e->children.rend(); ++child)
        if (auto hit = checkTouchEvent(*child, point)) return hit;
    if (e->widget->isEnabled() && e->widget->hitTest(point) && id != "root" && !isLocked(id)) return id;
    return std::nullopt;
}

// A widget below a selected ancestor is carried along by it and would be changed twice if it were
// handled itself. Direct children of a page view are left out too.
bool EditorSession::movesWithSelection(const std::string& id) const {
    const Entry* e = find(id);
    if (!e || hasSelectedAncestor(id)) return false;
    const Entry* parent = find(e->szParentID);
    return !isPageView(parent);
}

// --- the touch panel ----------------------------------------------------------------------------------------------

void EditorSession::installTouchPanel(QKPanel& panel) {
    std::weak_ptr<int> alive = life_;
    panel.addZQListener(QKWIDGET_TOUCHBEGAN, [this, alive](QKWidget& p) {
        if (alive.lock()) onTouchPanelBegan(p);
    });
    panel.addZQListener(QKWIDGET_TOUCHMOVED, [this, alive](QKWidget& p) {
        if (alive.lock()) onTouchPanelMoved(p);
    });
    panel.addZQListener(QKWIDGET_TOUCHENDED, [this, alive](QKWidget& p) {
        if (alive.lock()) onTouchPanelEnded(p);
    });
    // A cancelled touch ends like a released one, so the band is hidden and the shell still gets
    // its report.
    panel.addZQListener(QKWIDGET_TOUCHCANCELLED, [this, alive](QKWidget& p) {
        if (alive.lock()) onTouchPanelEnded(p);
    });
    auto band = QKDrawNode::create();
    band->setVisible(false);
    if (QKPanel* layer = uiLayer()) layer->addChild(band, kMultiSelectZ);
    band_ = band;
    bandStart_ = bandEnd_ = {0, 0};
}

void EditorSession::onTouchPanelBegan(QKWidget& panel) {
    const Vec2 start = panel.getTouchStartPos();
    // While Space is held only the pan's start is noted; the selection is left until the first
    // move.
    if (bSpaceDown) {
        posLastMove = start;
        return;
    }
    // In map mode a touch here only clears the selection; the rest of it moves and selects nothing.
    if (inMapMode()) {
        setSelectedRectVisible("", false);
        // Without a start position onTouchPanelMoved returns at once, which is what keeps the rest
        // of the gesture idle.
        startPos.reset();
        szPressedID.clear();
        bTouchInTargets = bIsMoved = false;
        return;
    }
    bIsCreate = false;
    startPos = start;
    bTouchInTargets = false;
    szPressedID.clear();
    // A selected widget under the pointer wins over an unselected one drawn above it.
    const std::vector<std::string> selection = tSelectedIDs;  // the click rule may change the list
    // The first match in selection order wins. Without Ctrl the selection is left as it is,
    // because the press may begin a drag of the whole group; the release decides whether it was a
    // click. With Ctrl the click rule applies at once.
    for (const auto& id : selection) {
        const Entry* e = find(id);
        if (!e || !e->widget->isVisible() || !e->widget->isEnabled() || isLocked(id) || !e->widget->hitTest(start))
            continue;
        szPressedID = id;
        bTouchInTargets = true;
        if (isCtrlDown()) updateSelectedID(id);
        break;
    }
    if (!bTouchInTargets) {
        const auto hit = checkTouchEvent("root", start);
        szPressedID = hit.value_or("");
        const Entry* e = hit ? find(*hit) : nullptr;
        // A panel marked _bIsRoot counts as empty canvas: pressing it clears the selection and
        // starts a rubber band of zero size instead of selecting the panel.
        if (e && !e->_bIsRoot) {
            bTouchInTargets = true;
            updateSelectedID(*hit);
        } else {
            setSelectedRectVisible("", false);
            drawBand(start, start);
        }
    }
    bIsMoved = false;
}

void EditorSession::onTouchPanelMoved(QKWidget& panel) {
    const Vec2 point = panel.getTouchMovePos();
    if (bSpaceDown) {
        panStep(point);
        return;
    }
    if (!startPos) return;
    if (!bTouchInTargets) {
        drawBand(bandStart_, point);
        return;
    }
    dragSelection(point);
}

// Applies the pointer's travel since the previous move event to each selected widget that may
// move. Children of a grid container are skipped, since the grid's layout decides their places.
void EditorSession::dragSelection(Vec2 point) {
    for (const auto& id : tSelectedIDs) {
        Entry* e = find(id);
        if (!e || !movesWithSelection(id) || isGridContainer(find(e->szParentID))) continue;
        QKWidget& w = *e->widget;
        const PositionType type = w.getPositionType();
        const Vec2 saved = w.getPosition();
        const float rotation = w.getRotation();
        // Rotation is cleared so that the travel measured in the widget's space runs along its
        // parent's axes, and the absolute type makes the plain position count. Both are put back
        // afterwards.
        w.setRotation(0);
        w.setPositionType(QK_POSITION_ABSOLUTE);
        const Vec2 from = w.convertToNodeSpace(*startPos), to = w.convertToNodeSpace(point);
        // Node space divides by the widget's scale, so its own scale is multiplied back in. At
        // scale 2 under unscaled parents, a pointer travel of 10 reads as 5 and moves the widget
        // by 10.
        w.setPosition(saved + Vec2{(to.x - from.x) * w.getScaleX(), (to.y - from.y) * w.getScaleY()});
        layOutPanel(find(e->szParentID));
        w.setRotation(rotation);
        if (type != QK_POSITION_ABSOLUTE) w.setPositionType(type);
    }
    updateSelectedRect();
    // The start advances with the pointer, so each event adds only its own step. bIsMoved tells
    // the release that this was a drag and not a click.
    startPos = point;
    bIsMoved = true;
}

void EditorSession::onTouchPanelEnded(QKWidget& panel) {
    if (bSpaceDown) {
        // A pan answers with the world place of the root's lower-left corner instead of a
        // selection report. Forgetting the last point keeps the next pan from jumping.
        const Vec2 origin = root()->convertToWorldSpace({0, 0});
        char reply[96];
        std::snprintf(reply, sizeof reply, "originX = %lld, originY = %lld", wholePart(origin.x), wholePart(origin.y));
        posLastMove.reset();
        setCmdGetString(reply);
        return;
    }
    (void)panel;
    // A plain click on one of several selected widgets, without a drag, reduces the selection to
    // that one. The clearing comes first because updateSelectedID would otherwise take the pressed
    // widget out.
    if (!bIsMoved && !szPressedID.empty() && !isCtrlDown() && tSelectedIDs.size() > 1 && find(szPressedID)) {
        setSelectedRectVisible("", false);
        updateSelectedID(szPressedID);
    }
    // A click on empty canvas leaves both band corners equal and selects nothing. This must run
    // before hideBand, which resets the corners.
    if (tSelectedIDs.empty() && band_ && band_->isVisible() && bandEnd_ != bandStart_) selectInBand();
    hideBand();
    setCmdGetString(selectionReport());
}

void EditorSession::selectInBand() {
    // The corners are sorted, so the band works in any drag direction: from (50, 80) to (20, 100)
    // gives origin (20, 80) and size 30 by 20.
    const Rect area{{std::min(bandStart_.x, bandEnd_.x), std::min(bandStart_.y, bandEnd_.y)},
                    {std::abs(bandEnd_.x - bandStart_.x), std::abs(bandEnd_.y - bandStart_.y)}};
    // The walk starts with the children of the current root panel, so that panel is never a
    // candidate. Pushing in reverse makes the first child come off the stack first.
    std::vector<std::string> walk;
    if (const Entry* current = find(szCurRootPanelID))
        for (auto child = current->children.rbegin(); child != current->children.rend(); ++child)
            walk.push_back(*child);
    while (!walk.empty()) {  // depth first, a widget before its children
        const std::string id = walk.back();
        walk.pop_back();
        const Entry* e = find(id);
        // Here a disabled or locked widget excludes its whole subtree, unlike in checkTouchEvent,
        // where its children can still be hit.
        if (!e || !e->widget->isVisible() || !e->widget->isEnabled() || isLocked(id)) continue;
        tSelectedIDs.push_back(id);
        for (auto child = e->children.rbegin(); child != e->children.rend(); ++child) walk.push_back(*child);
    }
    // The candidates are selected provisionally so that their rectangles get laid out; the loop
    // below then tests those rectangles against the band. Touching the band is enough, a widget
    // need not lie wholly inside it.
    updateSelectedRect();
    const std::vector<std::string> candidates = tSelectedIDs;  // pruned while walked
    for (const auto& id : candidates) {
        Entry* e = find(id);
        if (e && e->rect && e->rect->intersectsRect(area)) continue;
        if (e && e->rect) e->rect->setVisible(false);
        if (e) e->widget->showHitRange(false);
        std::erase(tSelectedIDs, id);
    }
    updateSelectedRect();
}

void EditorSession::drawBand(Vec2 from, Vec2 to) {
    if (!band_) return;
    // The previous shape is removed first, otherwise the rectangles of successive moves would pile
    // up. The fill is fully transparent, so only the white border shows.
    band_->clear();
    band_->addRect(from, to, Color4{255, 255, 255, 0}, Color4{255, 255, 255, 255}, kBandBorder);
    band_->setVisible(true);
    bandStart_ = from, bandEnd_ = to;
}

void EditorSession::hideBand() {
    if (!band_) return;
    band_->setVisible(false);
    band_->clear();
    // Equal corners mean that no band was drawn, which is what the release checks for.
    bandStart_ = bandEnd_ = {0, 0};
}

void EditorSession::panStep(Vec2 point) {
    hideBand();
    setSelectedRectVisible("", false);
    QKPanel* rootPanel = root();
    const float rotation = rootPanel->getRotation();
    rootPanel->setRotation(0);
    // If Space was pressed after the touch began there is no last point, and the first step then
    // moves by nothing. Rotation and scale are handled as in dragSelection.
    const Vec2 last = posLastMove.value_or(point);
    const Vec2 to = rootPanel->convertToNodeSpace(point), from = rootPanel->convertToNodeSpace(last);
    rootPanel->setPosition(rootPanel->getPosition() +
                           Vec2{(to.x - from.x) * rootPanel->getScaleX(), (to.y - from.y) * rootPanel->getScaleY()});
    rootPanel->setRotation(rotation);
    posLastMove = point;
}

// --- the corner handles -------------------------------------------------------------------------------------------

void EditorSession::touchBegan_TargetCornerToScale(QKWidget& handle) {
    // The handle's position counts from the rectangle's lower-left corner, so it equals the extent
    // being scaled. It is the divisor for the whole drag and is not updated while moving.
    objPos_ = objCurPos_ = handle.getPosition();
    handleLast_ = handle.getTouchStartPos();
    for (const auto& id : tSelectedIDs)
        if (Entry* e = find(id)) {
            const auto saved = [](float s) { return s == 0 ? kMinCornerScale : s; };
            e->scaleAtCornerX = saved(e->widget->getScaleX());
            e->scaleAtCornerY = saved(e->widget->getScaleY());
        }
}

void EditorSession::touchMove_TargetCornerToScale(QKWidget& handle) {
    const Vec2 point = handle.getTouchMovePos();
    // The pointer's steps are summed here instead of reading the handle's position, because
    // updateSelectedRect moves the handle during the drag.
    const Vec2 cur = objCurPos_ + (point - handleLast_);
    handleLast_ = point;
    // A handle at coordinate 0 cannot scale that axis, and dividing by it is avoided. So the
    // upper-right handle scales both axes, the upper-left only the height, the lower-right only
    // the width and the lower-left nothing.
    const bool scalesX = std::abs(objPos_.x) >= kMinCornerScale, scalesY = std::abs(objPos_.y) >= kMinCornerScale;
    for (const auto& id : tSelectedIDs) {
        Entry* e = find(id);
        if (!e || !movesWithSelection(id) || isLocked(id)) continue;
        // The ratio is always taken from the start of the drag, so errors do not build up. With
        // the handle at x 100 dragged to 150, a starting scale of 2 becomes 3. Results are held
        // within -100 to 100.
        const float x = scalesX ? std::clamp(e->scaleAtCornerX * (cur.x / objPos_.x), -kMaxScale, kMaxScale) : 0;
        const float y = scalesY ? std::clamp(e->scaleAtCornerY * (cur.y / objPos_.y), -kMaxScale, kMaxScale) : 0;
        if (bShiftDown && (scalesX || scalesY)) {
            // With Shift both axes take one value, the smaller of the two: 1.5 and 1.2 give 1.2.
            // When the handle drives a single axis, that axis decides, since the other value is
            // just a placeholder 0.
            const float uniform = scalesX && scalesY ? std::min(x, y) : scalesX ? x : y;
            e->widget->setScaleX(uniform);
            e->widget->setScaleY(uniform);
            continue;
        }
        if (scalesX) e->widget->setScaleX(x);
        if (scalesY) e->widget->setScaleY(y);
    }
    updateSelectedRect();
    objCurPos_ = cur;
}

void EditorSession::touchEnd_TargetCornerToScale(QKWidget&) {
    std::string report;
    for (const auto& id : tSelectedIDs) {
        Entry* e = find(id);
        if (!e || !movesWithSelection(id) || isLocked(id)) continue;
        // While the shell edits a layout action, the scale is told against the control's base in it.
        const Vec2 scale = _UIActionModel ? relativeScale(*e) : Vec2{e->widget->getScaleX(), e->widget->getScaleY()};
        char line[256];
        std::snprintf(line, sizeof line, "ID=%s;bIsSelected=true,nScaleX=%.1f,nScaleY=%.1f|", id.c_str(),
                      double(scale.x), double(scale.y));
        report += line;
        // The parent is laid out again only when the drag ends. That can shift the widgets, so the
        // rectangles are refreshed after the loop.
        layOutPanel(find(e->szParentID));
    }
    setCmdGetString(report);
    updateSelectedRect();
}

// --- placing what the shell creates -------------------------------------------------------------------------------

void EditorSession::restoreDropTarget() {
    // Takes the highlight off but keeps objCreateTarget_, which setMoveCreate still needs after
    // the drop. A target that is no longer registered is ignored.
    Entry* target = find(objCreateTarget_);
    if (!target) return;
    if (savedShader_.empty())
        target->widget->setShaderProgramDefault();
    else
        target->widget->setShaderProgram(savedShader_);
}

void EditorSession::lostFocus() {
    bIsCreate = false;
    restoreDropTarget();
    objCreateTarget_.clear();
}

std::string EditorSession::createWidgetTouchMoved(Vec2 point) {
    static constexpr std::string_view kNoDrop[] = {"QKArmature", "QKMovieClip", "QKBigMap",
                                                   "QKRichText", "QKParticle",  "QKPageView"};
    auto hit = checkTouchEvent("root", point);
    if (hit) {
        // A widget of a listed kind cannot receive the drop; the current root panel takes it
        // instead, not the widget's own parent. The lookup cannot fail, because checkTouchEvent
        // returns registered ids only.
        const auto kind = find(*hit)->widget->getDescription();
        if (std::find(std::begin(kNoDrop), std::end(kNoDrop), kind) != std::end(kNoDrop)) hit.reset();
    }
    const std::string target = hit.value_or(szCurRootPanelID);
    // The old target gets its shader back before the new one's is saved. If the pointer stays over
    // the same widget, the highlight would otherwise be saved as its own shader.
    if (find(objCreateTarget_)) {
        restoreDropTarget();
        updateSelectedID("");
    }
    objCreateTarget_.clear();
    if (Entry* e = find(target)) {
        objCreateTarget_ = target;
        savedShader_ = e->widget->getShaderProgram();
        e->widget->setShaderProgram("HighLight");
        updateSelectedID(target);
    }
    posCreate = point;
    return find(target) ? target : std::string();
}

void EditorSession::rightButtonDown(Vec2 point) {
    const QKPanel* touch = touchPanel();
    // Ignored while the touch panel takes no touches.
    if (!touch || !touch->isTouchEnabled()) return;
    const bool onSelected = std::any_of(tSelectedIDs.begin(), tSelectedIDs.end(), [&](const std::string& id) {
        const Entry* e = find(id);
        return e && e->widget->isEnabled() && !isLocked(id) && e->widget->hitTest(point);
    });
    // A right click on a selected widget keeps the whole selection and leaves the result reply as
    // it is. Elsewhere the topmost hit is selected, or the current root panel if there is none,
    // and its id is returned.
    if (!onSelected) {
        const std::string id = checkTouchEvent("root", point).value_or(szCurRootPanelID);
        if (find(id)) updateSelectedID(id);
        setGlobleString("ID=" + (find(id) ? id : std::string()));
    }
    bIsCreate = true;
    posCreate = point;
    // A palette drop that is still pending is given up, so that setMoveCreate places the next
    // widget by its parent at the clicked point.
    restoreDropTarget();
    objCreateTarget_.clear();
}

// A child's position counts from its parent's lower-left corner, so the drop point in the parent's own space is
// where the new widget lands on screen, whatever the parent's anchor.
void EditorSession::setMoveCreate(QKWidget& widget, const Value& args) {
    const std::string parentId = args["szParent"].asString();
    if (Entry* target = find(objCreateTarget_)) {
        // A widget created under another parent leaves the drop pending, so a later one created
        // under the target can still use it.
        if (parentId != objCreateTarget_) return;
        // A scroll view's content lives in its inner container, so the point is converted into
        // that space and the current scrolling is accounted for.
        const auto* scroll = dynamic_cast<const QKScrollView*>(target->widget.get());
        const QKWidget* space =
            scroll && scroll->getInnerContainer() ? scroll->getInnerContainer() : target->widget.get();
        widget.setPosition(space->convertToNodeSpace(posCreate));
        // One drop places one widget; the next creation no longer finds a target.
        objCreateTarget_.clear();
    } else {
        const Entry* parent = find(parentId);
        const QKWidget* space = parent && parentId != "root" ? parent->widget.get() : root();
        widget.setPosition(space->convertToNodeSpace(posCreate));
    }
    posCreate = {0, 0};
}

// --- the click reports of design mode off ---------------------------------------------------------------------------

void EditorSession::registerEvents(QKWidget& widget) {
    std::weak_ptr<int> alive = life_;
    widget.addZQListener(QKWIDGET_CLICK, [this, alive](QKWidget& w) {
        if (alive.lock()) onTouchClick(w);
    });
}

void EditorSession::onTouchClick(QKWidget& widget) {
    std::string id;
    // The widget does not carry its id here, so the registry is searched by pointer. An
    // unregistered widget leaves the id empty.
    for (const auto& [key, entry] : targets_)
        if (entry.widget.get() == &widget) id = key;
    std::string report;
    char line[256];
    if (const auto* box = dynamic_cast<const QKCheckBox*>(&widget)) {
        std::snprintf(line, sizeof line, "ID=%s;bIsCheckBoxSelected=%d|", id.c_str(), box->getSelectedState() ? 1 : 0);
        report = line;
    } else if (const auto* bar = dynamic_cast<const QKLoadingBar*>(&widget)) {
        std::snprintf(line, sizeof line, "ID=%s;nPercent=%lld|", id.c_str(), wholePart(bar->getPercent()));
        report = line;
    } else if (const auto* slider = dynamic_cast<const QKSlider*>(&widget)) {
        std::snprintf(line, sizeof line, "ID=%s;nPercent=%d|", id.c_str(), slider->getPercent());
        report = line;
    } else if (widget.getDescription() == "QKGroupButton") {
        // A group button reports its siblings as unselected and does not mention itself. With no
        // registered parent the report stays empty.
        if (const Entry* parent = find(find(id) ? find(id)->szParentID : std::string()))
            for (const auto& sibling : parent->children)
                if (sibling != id) report += "ID=" + sibling + ";bIsGroupButtonSelected=false|";
    }
    setCmdGetString(report);
}

// --- the commands -----------------------------------------------------------------------------------------------

void registerTouchCommands(EditorSession& s) {
    // The commands go into the layout editing table. Each returns false, also when a required
    // argument is missing and nothing is done.
    auto& c = s.editCommand;
    c["isControlSelect"] = [](EditorSession& session, const std::string& id, Value& args) {
        if (!args.has("bSelected")) return false;
        // Unless multiple selection is asked for, the previous selection goes first, even when the
        // command then only deselects.
        if (!args["bIsMutilSelected"].asBool()) session.setSelectedRectVisible("", false);
        if (args["bSelected"].asBool()) {
            if (!session.isSelected(id)) session.tSelectedIDs.push_back(id);
            session.setSelectedRectVisible(id, true);
        } else {
            std::erase(session.tSelectedIDs, id);
            session.setSelectedRectVisible(id, false);
        }
        return false;
    };
    c["cancelAllSelected"] = [](EditorSession& session, const std::string&, Value&) {
        // Goes through the click rule, so the selection survives while Ctrl is held.
        session.updateSelectedID("");
        return false;
    };
    c["setSelectedColor"] = [](EditorSession& session, const std::string&, Value& args) {
        if (!args.has("nR") || !args.has("nG") || !args.has("nB")) return false;
        const auto channel = [&](const char* k) {
            // Clamped before the cast, because converting an out-of-range number to a byte is
            // undefined: 300 becomes 255, -5 becomes 0, and 127.9 is cut to 127.
            return static_cast<std::uint8_t>(std::clamp(args[k].asNumber(), 0.0, 255.0));
        };
        session.colorSelectedRect = {channel("nR"), channel("nG"), channel("nB")};
        // Rectangles already on screen are recoloured at once; later ones take the stored colour
        // in updateSelectedRect.
        for (const auto& id : session.tSelectedIDs)
            if (Entry* e = session.find(id); e && e->rect) e->rect->setColor(session.colorSelectedRect);
        return false;
    };
    c["createWidgetTouchMoved"] = [](EditorSession& session, const std::string&, Value& args) {
        if (!args.has("nX") || !args.has("nY")) return false;
        const Vec2 point{static_cast<float>(args["nX"].asNumber()), static_cast<float>(args["nY"].asNumber())};
        session.setGlobleString("ID=" + session.createWidgetTouchMoved(point));
        return false;
    };
    c["createWidgetTouchEnded"] = [](EditorSession& session, const std::string&, Value& args) {
        if (!args.has("nX")) return false;
        // The highlight ends, but the target and the point of the last move are kept for
        // setMoveCreate. The arguments supply no position here; nX only has to be present.
        session.restoreDropTarget();
        session.bIsCreate = true;
        return false;
    };
    c["rightButtonDown"] = [](EditorSession& session, const std::string&, Value& args) {
        if (!args.has("nX") || !args.has("nY")) return false;
        session.rightButtonDown({static_cast<float>(args["nX"].asNumber()), static_cast<float>(args["nY"].asNumber())});
        return false;
    };
}

}  // namespace nf::editor
