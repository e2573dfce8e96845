// The precise placing of the selection: the arrow keys nudge it by a step (a larger one with Ctrl held), Space and
// Shift are kept for the canvas's drags, and six commands line up the selected widgets' on-screen edges or centres.
#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/core/KeyRegistry.h"
#include "framework/core/Log.h"
#include "framework/editor/EditorSession.h"
#include "widgets/QKPanel.h"

namespace nf::editor {
namespace {

// Moves the editing session's selected widgets by key press or by command. Key handlers registered
// once per session turn an arrow press into an offset, and moveSelectedBy applies it to each
// selected widget that its parent allows to move, then sends back one joined reply. The alignment
// commands measure the selected widgets in world space, pick one target line and shift each widget
// along a single axis. Both paths leave out a widget under another selected one, because it
// already travels with its ancestor, and both end in moveBy.
constexpr int kKeyGapMs = 10;
// Edges closer than this to the target count as already lined up and are not moved.
constexpr float kEdgeTolerance = 0.001f;

// A widget with no parent, under the root or in something other than a panel can be nudged. Inside
// a panel this holds only for absolute and relative layout.
bool movableIn(const Entry* parent) {
    const auto* panel = parent ? dynamic_cast<const QKPanel*>(parent->widget.get()) : nullptr;
    // The panel is null whenever the parent is, so szId is read only when there is a parent.
    if (!panel || parent->szId == "root") return true;
    return panel->getLayoutType() == LayoutType::Absolute || panel->getLayoutType() == LayoutType::Relative;
}

/// An offset in the parent's space, with the position type absolute for the change.
void moveBy(QKWidget& w, Vec2 offset) {
    const PositionType type = w.getPositionType();
    // The type changes before the position is read, so the old position, the offset and the new
    // position are all in the same kind of coordinates.
    w.setPositionType(QK_POSITION_ABSOLUTE);
    w.setPosition(w.getPosition() + offset);
    if (type != QK_POSITION_ABSOLUTE) w.setPositionType(type);
}

enum class Edge { Left, Right, Top, Bottom, HorizontalCentre, VerticalCentre };

// The y axis points up, so the top edge is the largest y and the bottom edge the smallest.
float edgeOf(const Rect& box, Edge edge) {
    switch (edge) {
        case Edge::Left:
            return box.minX();
        case Edge::Right:
            return box.maxX();
        case Edge::Top:
            return box.maxY();
        case Edge::Bottom:
            return box.minY();
        case Edge::HorizontalCentre:
            return box.minX() + box.size.width / 2;
        case Edge::VerticalCentre:
            return box.minY() + box.size.height / 2;
    }
    return 0;
}

void align(EditorSession& s, Edge edge) {
    // One widget has nothing to line up with. The count is taken before the filter below, so a
    // single eligible widget can still go on.
    if (s.tSelectedIDs.size() < 2) return;
    std::vector<Entry*> eligible;
    for (const auto& id : s.tSelectedIDs) {
        Entry* e = s.find(id);
        // A widget inside a selected one is carried along by it; moving both would shift the inner
        // one twice.
        if (!e || s.hasSelectedAncestor(id)) continue;
        if (const Entry* parent = s.find(e->szParentID); parent && parent->widget->getDescription() == "QKPageView")
            continue;
        eligible.push_back(e);
    }
    if (eligible.empty()) return;
    const bool horizontal = edge == Edge::Left || edge == Edge::Right || edge == Edge::HorizontalCentre;
    // The two limits start reversed, so the first box sets both of them.
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    for (const Entry* e : eligible) {
        const Rect box = e->widget->getWorldBoundingBox();
        low = std::min(low, horizontal ? box.minX() : box.minY());
        high = std::max(high, horizontal ? box.maxX() : box.maxY());
    }
    // Boxes spanning 10 to 30 and 50 to 90 give low 10 and high 90: left targets 10, right 90 and
    // centre 50. The centre is that of the whole span, not the mean of the widgets' own centres,
    // which would be 45.
    const float target = edge == Edge::Left || edge == Edge::Bottom ? low
                         : edge == Edge::Right || edge == Edge::Top ? high
                                                                    : (low + high) / 2;
    const bool centre = edge == Edge::HorizontalCentre || edge == Edge::VerticalCentre;
    for (Entry* e : eligible) {
        QKWidget& w = *e->widget;
        const float at = edgeOf(w.getWorldBoundingBox(), edge);
        if (!centre && std::abs(at - target) < kEdgeTolerance) continue;
        const auto* parent = w.getParent();
        if (!parent) continue;
        // Turns a world coordinate on the chosen axis into the parent's space. Only the difference
        // of two such points is used, so a constant origin shift cancels out, while the parent's
        // scale still counts: under a parent scaled by 2, a world distance of 30 becomes 15.
        const auto local = [&](float v) {
            const auto* p = dynamic_cast<const QKWidget*>(parent);
            const Vec2 world = horizontal ? Vec2{v, 0} : Vec2{0, v};
            return p ? p->convertToNodeSpaceAR(world) : parent->convertToNodeSpace(world);
        };
        moveBy(w, local(target) - local(at));
    }
    // Reports go out for every enabled selected widget, including those skipped above.
    for (const auto& id : s.tSelectedIDs)
        if (const Entry* e = s.find(id); e && e->widget->isEnabled()) s.queueReport(id, true);
}

}  // namespace

// Climbs from the parent upwards and stops before the root, so a selected root does not count. An
// unknown id gives false.
bool EditorSession::hasSelectedAncestor(const std::string& id) const {
    const Entry* e = find(id);
    for (const Entry* p = e ? find(e->szParentID) : nullptr; p && p->szId != "root"; p = find(p->szParentID))
        if (std::find(tSelectedIDs.begin(), tSelectedIDs.end(), p->szId) != tSelectedIDs.end()) return true;
    return false;
}

void EditorSession::moveSelectedBy(engine::Vec2 offset) {
    QKPanel* touch = touchPanel();
    // Without a touch panel that accepts touches, nothing is moved and no reply is set.
    if (!touch || !touch->isTouchEnabled()) {
        logInfo("---------------------------------------------------- now is not in designed model !!!!!!!!!!!!!");
        return;
    }
    std::string report;
    for (const auto& id : tSelectedIDs) {
        Entry* e = find(id);
        if (!e) continue;
        Entry* parent = find(e->szParentID);
        if (!movableIn(parent) || hasSelectedAncestor(id)) continue;
        moveBy(*e->widget, offset);
        // The panel is laid out before the reply is read, so the reply describes the widget after
        // layout.
        if (parent && parent->szId != "root")
            if (auto* panel = dynamic_cast<QKPanel*>(parent->widget.get())) panel->doLayout();
        report += getTargetMarginOrPosition_CmdGet(id);
    }
    // Done once after all the moves, so the rectangle covers the final positions.
    updateSelectedRect();
    setCmdGetString(report);
}

void EditorSession::registerKeyBoardEvent() {
    // The flag is set only once a registry is found, so a call made too early can be repeated
    // later, while a second successful call adds no duplicate handlers.
    if (keysInstalled_ || !Game::exists()) return;
    auto* registry = Game::current().find<KeyRegistry>();
    if (!registry) return;
    keysInstalled_ = true;
    const KeyOptions gap{.nGap = kKeyGapMs};
    registry->registerKeyUp(scope_, keys::kBackSpace, "EditorKeys.lostFocus", gap, [this] {
        bSpaceDown = bShiftDown = false;
        lostFocus();
    });
    // Evaluated at each key press, so Ctrl and a changed step size take effect without registering
    // the keys again.
    const auto step = [this, registry] { return static_cast<float>(registry->bCTRLDown ? nCtrlStep : nNormalStep); };
    registry->registerKeyDown(scope_, keys::kLeft, "EditorKeys.left", gap, [this, step] {
        moveSelectedBy({-step(), 0});
    });
    registry->registerKeyDown(scope_, keys::kUp, "EditorKeys.up", gap, [this, step] { moveSelectedBy({0, step()}); });
    registry->registerKeyDown(scope_, keys::kRight, "EditorKeys.right", gap, [this, step] {
        moveSelectedBy({step(), 0});
    });
    registry->registerKeyDown(scope_, keys::kDown, "EditorKeys.down", gap, [this, step] {
        moveSelectedBy({0, -step()});
    });
    registry->registerKeyDown(scope_, keys::kSpace, "EditorKeys.spaceDown", gap, [this] { bSpaceDown = true; });
    registry->registerKeyUp(scope_, keys::kSpace, "EditorKeys.spaceUp", gap, [this] { bSpaceDown = false; });
    registry->registerKeyDown(scope_, keys::kShift, "EditorKeys.shiftDown", gap, [this] { bShiftDown = true; });
    registry->registerKeyUp(scope_, keys::kShift, "EditorKeys.shiftUp", gap, [this] { bShiftDown = false; });
}

void registerKeyCommands(EditorSession& s) {
    // Each key is optional: a step that is not sent keeps its value.
    s.editCommand["setKeyMoveStep"] = [](EditorSession& session, const std::string&, Value& args) {
        if (args.has("nNormalStep")) session.nNormalStep = args["nNormalStep"].asNumber();
        if (args.has("nCtrlStep")) session.nCtrlStep = args["nCtrlStep"].asNumber();
        return false;
    };
    const std::pair<const char*, Edge> alignments[] = {{"alignTheLeft", Edge::Left},
                                                       {"alignTheRight", Edge::Right},
                                                       {"alignTheTop", Edge::Top},
                                                       {"alignTheBottom", Edge::Bottom},
                                                       {"alignTheHorizonCenter", Edge::HorizontalCentre},
                                                       {"alignTheVerticalCenter", Edge::VerticalCentre}};
    // The edge is captured by value, because the handler runs long after this loop has ended.
    for (const auto& [name, edge] : alignments)
        s.editVirtualBase[name] = [edge](EditorSession& session, const std::string&, Value&) {
            align(session, edge);
            return false;
        };
}

}  // namespace nf::editor
