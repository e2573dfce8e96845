// The layout state's placement commands: a widget's relative alignment to its parent or a sibling, its gravity in a
// linear layout, and its margins. Changing an alignment keeps the widget where it is on screen: the offset from the
// position the new alignment alone would give it becomes the alignment's margins.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Log.h"
#include "framework/editor/EditorKinds.h"
#include "widgets/LayoutParameter.h"
#include "widgets/QKPanel.h"

namespace nf::editor {
namespace {

// Codes 0 to 9 place a widget inside its parent, 10 to 21 beside a sibling.
constexpr int kLastInParent = 9, kLastBesideSibling = 21, kFirstBesideSibling = 10;

// Follows the widget tree and gives null for a missing parent or one that isn't a widget;
// editorParent instead follows the ids kept in the entries.
QKWidget* nodeParent(const QKWidget& w) { return dynamic_cast<QKWidget*>(w.getParent()); }
bool isContainerWidget(const QKWidget* w) { return w && w->getNodeType() == QKWIDGET_TYPE_CONTAINER; }

QKRelativeLayoutParameter* relativeOf(const QKWidget& w) {
    return w.getLayoutParameterAs<QKRelativeLayoutParameter>(QK_LAYOUT_PARAMETER_RELATIVE);
}

// The sign of the scale is removed, so a mirrored widget keeps a positive size: 100 wide at scale
// -0.5 counts as 50.
Size placedSize(const QKWidget& w) {
    const Size s = w.getContentSize();
    return {s.width * std::abs(w.getScaleX()), s.height * std::abs(w.getScaleY())};
}

/// The sibling a widget is placed beside, when it too holds a relative parameter.
QKWidget* relativeSibling(const QKWidget& parent, const QKRelativeLayoutParameter& p) {
    QKWidget* s = QKWidget::seekWidgetByRelativeName(&parent, p.getRelativeToWidgetName());
    return s && relativeOf(*s) ? s : nullptr;
}

/// Where the alignment alone puts the widget's anchor, from the parent's lower-left corner; nothing for a code
/// beside a missing sibling or beyond the last code.
std::optional<Vec2> alignedAnchor(const QKWidget& w, const QKWidget& parent, const QKRelativeLayoutParameter& p) {
    const int code = static_cast<int>(p.getAlign());
    const Vec2 a = w.getAnchorPoint();
    const Size s = placedSize(w);
    const Size box = parent.getContentSize();
    if (code >= 0 && code <= kLastInParent) {
        // Codes 1 to 9 run left to right, then top to bottom, and 0 is the same as 1. Code 6 gives
        // h = 5 % 3 = 2 and v = 5 / 3 = 1: right edge, middle height.
        const int h = code == 0 ? 0 : (code - 1) % 3, v = code == 0 ? 0 : (code - 1) / 3;
        // With the anchor in the middle, a width of 40 and a parent of 200, the three x values are
        // 20, 100 and 180.
        const std::array<float, 3> xs{a.x * s.width, box.width / 2 - (0.5f - a.x) * s.width,
                                      box.width - (1 - a.x) * s.width};
        const std::array<float, 3> ys{box.height - (1 - a.y) * s.height, box.height / 2 - (0.5f - a.y) * s.height,
                                      a.y * s.height};
        return Vec2{xs[h], ys[v]};
    }
    if (code > kLastBesideSibling) return std::nullopt;
    const QKWidget* sibling = relativeSibling(parent, p);
    if (!sibling) return std::nullopt;
    const Size ss = placedSize(*sibling);
    const float T = sibling->getTopInParent(), B = sibling->getBottomInParent();
    const float L = sibling->getLeftInParent(), R = sibling->getRightInParent();
    // Each value puts the widget's anchor where the named edges meet. With the sibling from 50 to
    // 150, a width of 40 and a middle anchor, leftOf is 30, centred is 100 and rightOf is 170.
    const float leftEdges = L + a.x * s.width, centred = L + ss.width / 2 + a.x * s.width - s.width / 2;
    const float rightEdges = R - (1 - a.x) * s.width, leftOf = L - (1 - a.x) * s.width, rightOf = R + a.x * s.width;
    const float above = T + a.y * s.height, tops = T - (1 - a.y) * s.height;
    const float middles = B + ss.height / 2 + a.y * s.height - s.height / 2, bottoms = B + a.y * s.height;
    const float below = B - (1 - a.y) * s.height;
    // The order must follow the codes: 10 to 12 above, 13 to 15 to the left, 16 to 18 to the
    // right, 19 to 21 below. Code 17 takes index 7, to the right at middle height.
    const std::array<Vec2, 12> at{Vec2{leftEdges, above}, {centred, above},   {rightEdges, above}, {leftOf, tops},
                                  {leftOf, middles},      {leftOf, bottoms},  {rightOf, tops},     {rightOf, middles},
                                  {rightOf, bottoms},     {leftEdges, below}, {centred, below},    {rightEdges, below}};
    return at[code - kFirstBesideSibling];
}

Entry* editorParent(EditorSession& s, const std::string& id) {
    const Entry* e = s.find(id);
    return e ? s.find(e->szParentID) : nullptr;
}

void layOut(Entry* parent) {
    if (parent && isContainerWidget(parent->widget.get()))
        if (auto* panel = dynamic_cast<QKPanel*>(parent->widget.get())) panel->doLayout();
}

std::optional<int> intOf(const Value& args, const char* key) {
    if (!args.has(key)) return std::nullopt;
    return static_cast<int>(args[key].asNumber());
}

// Missing parts count as 0, so with nothing set the result is 1; vertical 1 and horizontal 2 give
// 6, the middle of the right edge.
int inParentCode(const Entry& e) { return e._RelativeVertical.value_or(0) * 3 + e._RelativeHorizontal.value_or(0) + 1; }

// The first use on a widget gives it a linear parameter. TOP, BOTTOM and CENTER_VERTICAL are
// remembered in nHGravity, any other code in nVGravity. The parent's layout type isn't checked
// here, only in setLinearPlacement.
void setGravity(EditorSession& s, const std::string& id, int code) {
    Entry* e = s.find(id);
    if (!e || id == "root") return;
    QKWidget& w = *e->widget;
    auto* p = w.getLayoutParameterAs<QKLinearLayoutParameter>(QK_LAYOUT_PARAMETER_LINEAR);
    if (!p) {
        auto made = QKLinearLayoutParameter::create();
        p = made.get();
        w.setLayoutParameter(made);
    }
    p->setGravity(static_cast<LinearGravity>(code));
    const auto g = static_cast<LinearGravity>(code);
    if (g == QK_L_GRAVITY_TOP || g == QK_L_GRAVITY_BOTTOM || g == QK_L_GRAVITY_CENTER_VERTICAL)
        e->nHGravity = code;
    else
        e->nVGravity = code;
    layOut(editorParent(s, id));
}

/// Sets the linear placement across the parent's layout when the parent lays its children out that way.
void setLinearPlacement(EditorSession& s, const std::string& id, int placement, bool across) {
    Entry* e = s.find(id);
    if (!e || id == "root") return;
    const auto* parent = dynamic_cast<const QKPanel*>(nodeParent(*e->widget));
    const LayoutType wanted = across ? QK_LAYOUT_LINEAR_VERTICAL : QK_LAYOUT_LINEAR_HORIZONTAL;
    // Refused before anything is stored, so the entry keeps its earlier placement; -1 in the log
    // means the parent is no panel.
    if (!parent || parent->getLayoutType() != wanted) {
        const int type = parent ? static_cast<int>(parent->getLayoutType()) : -1;
        logWarning("parent layout type is wrong!!! " + std::to_string(type));
        return;
    }
    (across ? e->_LinearHorizontal : e->_LinearVertical) = placement;
    constexpr std::array<LinearGravity, 3> horizontal{QK_L_GRAVITY_LEFT, QK_L_GRAVITY_CENTER_HORIZONTAL,
                                                      QK_L_GRAVITY_RIGHT};
    constexpr std::array<LinearGravity, 3> vertical{QK_L_GRAVITY_TOP, QK_L_GRAVITY_CENTER_VERTICAL,
                                                    QK_L_GRAVITY_BOTTOM};
    // The range test comes before the lookups, so a number outside 0 to 2 sets the gravity to NONE
    // instead of indexing past the arrays.
    const LinearGravity g = placement < 0 || placement > 2 ? QK_L_GRAVITY_NONE
                            : across                       ? horizontal[placement]
                                                           : vertical[placement];
    setGravity(s, id, static_cast<int>(g));
}

void setMargin(EditorSession& s, const std::string& id, const QKMargin& margin) {
    Entry* e = s.find(id);
    Entry* parent = editorParent(s, id);
    if (!e || id == "root" || !parent) return;
    const auto* panel = dynamic_cast<const QKPanel*>(parent->widget.get());
    const LayoutType type = panel ? panel->getLayoutType() : QK_LAYOUT_ABSOLUTE;
    QKWidget& w = *e->widget;
    const bool linear = type == QK_LAYOUT_LINEAR_VERTICAL || type == QK_LAYOUT_LINEAR_HORIZONTAL;
    // Only the parameter kind that matches the parent's layout gets the margin, and none is
    // created if it is missing. Under an absolute layout, or a parent that is no panel, no kind
    // applies.
    for (const auto& [kind, applies] : {std::pair{QK_LAYOUT_PARAMETER_LINEAR, linear},
                                        std::pair{QK_LAYOUT_PARAMETER_RELATIVE, type == QK_LAYOUT_RELATIVE},
                                        std::pair{QK_LAYOUT_PARAMETER_GRID, type == QK_LAYOUT_GRID}})
        if (QKLayoutParameter* p = w.getLayoutParameter(kind); p && applies) p->setMargin(margin);
    layOut(parent);
}

// Wraps an action so that it runs only for a known entry other than the root and with all needed
// keys there; otherwise the command does nothing. The names are copied into a vector because the
// array behind an initializer_list doesn't outlive the call.
Command placement(std::initializer_list<const char*> needs,
                  std::function<void(EditorSession&, const std::string&, Entry&, const Value&)> act) {
    return [needs = std::vector<const char*>(needs), act = std::move(act)](EditorSession& s, const std::string& id,
                                                                           Value& args) {
        Entry* e = s.find(id);
        if (!e || id == "root" || !std::all_of(needs.begin(), needs.end(), [&](const char* k) { return args.has(k); }))
            return false;
        act(s, id, *e, args);
        return false;
    };
}

}  // namespace

// Beside a sibling only one axis counts: the vertical value when the side is left or right, the
// horizontal one when above or below. Vertical 1 and horizontal 2 give 6 without a side, 14 for
// side 0 and 21 for side 3. Both are expected in 0 to 2; larger numbers run into the next group.
int convertToRelativeEnum(std::optional<int> vertical, std::optional<int> horizontal, std::optional<int> side) {
    const int v = vertical.value_or(0), h = horizontal.value_or(0);
    if (!side) return v * 3 + h + 1;
    switch (*side) {
        case 0:
            return 13 + v;  // left of
        case 2:
            return 16 + v;  // right of
        case 3:
            return 19 + h;  // below
        default:
            return 10 + h;  // above
    }
}

// Measures how far the widget stands from where its alignment alone would put it. Zero is also the
// answer without a relative parameter; nothing means that no such place exists, for want of a
// parent, a usable sibling or a known code.
std::optional<Vec2> CalculateTheDeltPos(const QKWidget& w) {
    const QKWidget* parent = nodeParent(w);
    if (!parent) return std::nullopt;
    const QKRelativeLayoutParameter* p = relativeOf(w);
    if (!p) return Vec2{0, 0};
    const std::optional<Vec2> at = alignedAnchor(w, *parent, *p);
    if (!at) return std::nullopt;
    // Positions count from the parent's lower-left corner whatever the parent's anchor, as the layouts place them.
    return w.getPosition() - *at;
}

// The offset has to be taken after the parameter gets its new alignment and before layOut moves
// anything: a widget at x 100 whose alignment alone would put it at 180 has an offset of -80,
// which becomes the margin that holds it at 100.
void setAlign(EditorSession& s, const std::string& id, int code) {
    Entry* e = s.find(id);
    if (!e || id == "root") return;
    QKWidget& w = *e->widget;
    QKRelativeLayoutParameter* p = relativeOf(w);
    if (!p) {
        auto made = QKRelativeLayoutParameter::create();
        p = made.get();
        w.setLayoutParameter(made);
    }
    p->setRelativeName(w.getName());
    p->setAlign(static_cast<RelativeAlign>(code));
    const std::optional<Vec2> offset = CalculateTheDeltPos(w);
    Entry* parent = editorParent(s, id);
    const bool container = parent && isContainerWidget(parent->widget.get());
    if (offset && container) {
        const QKWidget* np = nodeParent(w);
        if (code <= kLastInParent || (np && relativeSibling(*np, *p))) {
            // The old margin is cleared first, so convertToMargin works on a parameter without the
            // previous alignment's margin.
            p->setMargin({});
            p->setMargin(p->convertToMargin(*offset));
        }
    }
    layOut(parent);
    // The layout may move the siblings too, so all are reported. The loop runs over a copy, so a
    // change to the children during a report can't upset it.
    if (parent)
        for (const auto& sibling : std::vector<std::string>(parent->children)) s.queueReport(sibling);
    s.queueReport(id);
}

void registerPlacementCommands(EditorSession& session) {
    auto& t = session.editCommand;
    t["setAlign"] = placement({"nAlign"}, [](EditorSession& s, const std::string& id, Entry&, const Value& a) {
        setAlign(s, id, static_cast<int>(a["nAlign"].asNumber()));
    });
    t["setRelativeToWidgetName"] =
        placement({"szName"}, [](EditorSession& s, const std::string& id, Entry& e, const Value& a) {
            QKRelativeLayoutParameter* p = relativeOf(*e.widget);
            if (!p) return;
            const std::string name = a["szName"].asString();
            p->setRelativeToWidgetName(name);
            const std::optional<int> given = intOf(a, "nAlign");
            // Applied before the target is looked up, so a given alignment takes effect even if no
            // widget has that name.
            if (given) setAlign(s, id, *given);
            Entry* parent = editorParent(s, id);
            if (!parent) return;
            if (name == parent->widget->getName()) {
                setAlign(s, id, given.value_or(static_cast<int>(QK_R_A_PARENT_TOP_LEFT)));
                return;
            }
            QKWidget* sibling = parent->widget->getChildByName(name);
            if (!sibling) return;
            QKRelativeLayoutParameter* sp = relativeOf(*sibling);
            if (!sp) {
                logInfo("didn't set name");
                return;
            }
            // relativeSibling finds the sibling by this relative name, so it must be set before
            // setAlign measures the offset against it.
            sp->setRelativeName(name);
            setAlign(s, id, given.value_or(static_cast<int>(QK_R_LOCATION_ABOVE_LEFTALIGN)));
        });
    for (const bool horizontal : {true, false})
        t[horizontal ? "setRelativeHorizontal" : "setRelativeVertical"] =
            placement({}, [horizontal](EditorSession& s, const std::string& id, Entry& e, const Value& a) {
                // A missing key empties the stored value, which then counts as 0.
                const char* key = horizontal ? "nHorizontal" : "nVertical";
                (horizontal ? e._RelativeHorizontal : e._RelativeVertical) = intOf(a, key);
                // Without a relative parameter the value is only remembered for a later alignment.
                const QKRelativeLayoutParameter* p = relativeOf(*e.widget);
                const QKWidget* np = nodeParent(*e.widget);
                if (!p || !np) return;
                const std::string& to = p->getRelativeToWidgetName();
                // The code inside the parent stands unless the target is some other widget; then
                // the remembered side decides as well.
                int code = inParentCode(e);
                if (!to.empty() && to != np->getName()) {
                    // A child of a scroll view's inner container placed against the scroll view itself.
                    const auto* view = dynamic_cast<const QKWidget*>(np->getParent());
                    const bool againstView = view && view->getDescription() == "QKScrollView" && view->getName() == to;
                    if (!againstView)
                        code = convertToRelativeEnum(e._RelativeVertical, e._RelativeHorizontal, e._RelativePadding);
                }
                setAlign(s, id, code);
            });
    t["setRelativePadding"] = placement({}, [](EditorSession& s, const std::string& id, Entry& e, const Value& a) {
        // Without nPadding the side is forgotten and the code falls back to one inside the parent.
        // setAlign creates the relative parameter here if there is none.
        e._RelativePadding = intOf(a, "nPadding");
        setAlign(s, id, convertToRelativeEnum(e._RelativeVertical, e._RelativeHorizontal, e._RelativePadding));
    });
    t["setMargin"] = placement({"nLeft", "nTop", "nRight", "nBottom"},
                               [](EditorSession& s, const std::string& id, Entry&, const Value& a) {
                                   const auto n = [&](const char* k) { return static_cast<float>(a[k].asNumber()); };
                                   setMargin(s, id, {n("nLeft"), n("nTop"), n("nRight"), n("nBottom")});
                               });
    t["setGravity"] = placement({"nGravity"}, [](EditorSession& s, const std::string& id, Entry&, const Value& a) {
        setGravity(s, id, static_cast<int>(a["nGravity"].asNumber()));
    });
    t["setLinearHorizontal"] =
        placement({"nHorizontal"}, [](EditorSession& s, const std::string& id, Entry&, const Value& a) {
            setLinearPlacement(s, id, static_cast<int>(a["nHorizontal"].asNumber()), true);
        });
    t["setLinearVertical"] =
        placement({"nVertical"}, [](EditorSession& s, const std::string& id, Entry&, const Value& a) {
            setLinearPlacement(s, id, static_cast<int>(a["nVertical"].asNumber()), false);
        });
}

}  // namespace nf::editor
