// The editing mode's containers: panels (background, clipping, layout type with its report of the children's
// placement, grid settings, the design resolution of adaptive panels), scroll views and page views on top of them,
// and table views with a demonstration data source.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Log.h"
#include "framework/editor/EditorKinds.h"
#include "widgets/LayoutParameter.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPageView.h"
#include "widgets/QKPanel.h"
#include "widgets/QKScrollView.h"
#include "widgets/QKTableView.h"
#include "widgets/ZQEvent.h"

namespace nf::editor {
namespace {

constexpr std::uint8_t kBackOpacity = 50;
constexpr Size kPageViewSize{400, 400}, kScrollViewSize{350, 300};
constexpr Size kPageSize{240, 130}, kTableSize{200, 350};
constexpr const char* kPageGround = "test/scrollviewbg.png";
constexpr const char* kCellIcon = "test/Icon-57.png";
constexpr const char* kCellCover = "scrollBar.png";
constexpr float kPageFontSize = 30, kCellFontSize = 20, kCellGap = 5, kTableBeyond = 0.3f;
constexpr Color3 kPageTextColour{192, 192, 192};
constexpr int kButtonTag = 100, kLabelTag = 200, kCoverTag = 1000, kCellParts = 3;

Rect insetsOf(const Value& a) {
    return {{numberOf(a, "nX"), numberOf(a, "nY")}, {numberOf(a, "nWidth"), numberOf(a, "nHeight")}};
}

std::string fixed(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", v);
    return buffer;
}

/// "ID=...;positionX=...,positionY=...|" for every registered widget of the subtree, deepest first, the widget last.
void subtreeReport(const EditorSession& s, const std::string& id, std::string& out) {
    const Entry* e = s.find(id);
    if (!e) return;
    for (const auto& child : e->children) subtreeReport(s, child, out);
    const Vec2 p = e->widget->getPosition();
    out += "ID=" + id + ";positionX=" + fixed(p.x) + ",positionY=" + fixed(p.y) + "|";
}

QKLayoutParameter* parameterFor(QKWidget& w, LayoutType type) {
    const LayoutParameterKind kind = type == QK_LAYOUT_RELATIVE ? QK_LAYOUT_PARAMETER_RELATIVE
                                     : type == QK_LAYOUT_GRID   ? QK_LAYOUT_PARAMETER_GRID
                                                                : QK_LAYOUT_PARAMETER_LINEAR;
    return w.getLayoutParameter(kind);
}

void setLayoutType(EditorSession& s, Entry& e, QKPanel& panel, LayoutType type) {
    panel.setLayoutType(type);
    if (type == QK_LAYOUT_ABSOLUTE) {
        std::string report;
        subtreeReport(s, e.szId, report);
        s.setCmdGetString(report);
    } else {
        std::string report;
        std::vector<std::string> kept;
        for (const auto& childId : std::vector<std::string>(e.children)) {
            Entry* child = s.find(childId);
            if (!child) {
                logInfo("setLayoutType: " + childId + " is no longer registered");
                continue;
            }
            kept.push_back(childId);
            QKWidget& w = *child->widget;
            auto* linear = w.getLayoutParameterAs<QKLinearLayoutParameter>(QK_LAYOUT_PARAMETER_LINEAR);
            if (linear && type == QK_LAYOUT_LINEAR_VERTICAL && child->nVGravity)
                linear->setGravity(static_cast<LinearGravity>(*child->nVGravity));
            if (linear && type == QK_LAYOUT_LINEAR_HORIZONTAL && child->nHGravity)
                linear->setGravity(static_cast<LinearGravity>(*child->nHGravity));
            // A child without a parameter of the new kind reports margins of 0.
            const QKLayoutParameter* p = parameterFor(w, type);
            const QKMargin m = p ? p->getMargin() : QKMargin{};
            const Vec2 at = w.getPosition();
            report += "ID=" + childId + ";nLeft=" + fixed(m.left) + ",nTop=" + fixed(m.top) +
                      ",nRight=" + fixed(m.right) + ",nBottom=" + fixed(m.bottom) + ",positionX=" + fixed(at.x) +
                      ",positionY=" + fixed(at.y) + "|";
        }
        e.children = std::move(kept);
        if (!report.empty()) s.setCmdGetString(report + "ID=" + e.szId + ";|");
    }
    panel.doLayout();
}

void setDesignResolutionSize(EditorSession& s, Entry& e, QKPanel& panel, Size design) {
    if (panel.getSizeType() != QK_SIZE_ADAPT) return;
    e._tDesignSize = design;
    const Size frame = s.frameSize();
    panel.setDesignResolutionSize(frame.width * design.width / s.designWidth,
                                  frame.height * design.height / s.designHeight, panel.getDesignResolutionPolicy());
    panel.setSize(design);
}

void registerPanel(EditorSession& s) {
    auto& t = s.kinds["Panel"];
    using P = QKPanel;
    t["setBackGroundColor"] = [](EditorSession& session, const std::string& id, Value& a) {
        Entry* e = session.find(id);
        auto* panel = e ? dynamic_cast<P*>(e->widget.get()) : nullptr;
        if (!panel) return false;
        if (a.has("beginColor")) {
            const Color3 begin = colourOf(a["beginColor"]);
            if (a.has("endColor"))
                panel->setBackGroundColor(begin, colourOf(a["endColor"]));
            else
                panel->setBackGroundColor(begin);
        } else if (a.has("nR") && a.has("nG") && a.has("nB")) {
            panel->setBackGroundColor(colourOf(a));
        }
        return false;
    };
    kindCommand<P>(t, "setBackGroundColorType", {"nType"}, [](Entry&, P& p, const Value& a) {
        p.setBackGroundColorType(static_cast<BackGroundColorType>(std::clamp(int(a["nType"].asNumber()), 0, 2)));
    });
    kindCommand<P>(t, "setBackGroundColorVector", {"nX", "nY"}, [](Entry&, P& p, const Value& a) {
        p.setBackGroundColorVector({numberOf(a, "nX"), numberOf(a, "nY")});
    });
    kindCommand<P>(t, "setBackGroundColorOpacity", {"nOpacity"},
                   [](Entry&, P& p, const Value& a) { p.setBackGroundColorOpacity(channelOf(a, "nOpacity")); });
    kindCommand<P>(t, "setBackGroundBeginColor", {"beginColor"}, [](Entry&, P& p, const Value& a) {
        p.setBackGroundColor(colourOf(a["beginColor"]), p.getBackGroundEndColor());
    });
    kindCommand<P>(t, "setBackGroundEndColor", {"endColor"}, [](Entry&, P& p, const Value& a) {
        p.setBackGroundColor(p.getBackGroundStartColor(), colourOf(a["endColor"]));
    });
    setterCommand<P>(t, "setClippingEnabled", "bRet", &P::setClippingEnabled);
    setterCommand<P>(t, "setBackGroundImage", "szName", &P::setBackGroundImage);
    kindCommand<P>(t, "removeBackGroundImage", {}, [](Entry&, P& p, const Value&) { p.setBackGroundImage(""); });
    for (const char* name : {"setBackGroundImageScale9Enabled", "setScale9Enabled"})
        setterCommand<P>(t, name, "bRet", &P::setBackGroundImageScale9Enabled);
    for (const char* name : {"setBackGroundImageCapInsets", "setCapInsets"})
        kindCommand<P>(t, name, {"nX", "nY", "nWidth", "nHeight"},
                       [](Entry&, P& p, const Value& a) { p.setBackGroundImageCapInsets(insetsOf(a)); });
    kindCommand<P>(t, "setCapInsetsPos", {"nX", "nY"}, [](Entry&, P& p, const Value& a) {
        p.setBackGroundImageCapInsets({{numberOf(a, "nX"), numberOf(a, "nY")}, p.getBackGroundImageCapInsets().size});
    });
    kindCommand<P>(t, "setCapInsetsSize", {"nWidth", "nHeight"}, [](Entry&, P& p, const Value& a) {
        p.setBackGroundImageCapInsets(
            {p.getBackGroundImageCapInsets().origin, {numberOf(a, "nWidth"), numberOf(a, "nHeight")}});
    });
    t["setLayoutType"] = [](EditorSession& session, const std::string& id, Value& a) {
        Entry* e = session.find(id);
        auto* panel = e ? dynamic_cast<P*>(e->widget.get()) : nullptr;
        if (panel && a.has("nType"))
            setLayoutType(session, *e, *panel,
                          static_cast<LayoutType>(std::clamp(int(a["nType"].asNumber()), 0, int(QK_LAYOUT_GRID))));
        return false;
    };
    t["returnAllWidgetMsg"] = [](EditorSession& session, const std::string& id, Value&) {
        std::string report;
        subtreeReport(session, id, report);
        session.setCmdGetString(report);
        return false;
    };
    kindCommand<P>(t, "setRows", {"nRow"}, [](Entry&, P& p, const Value& a) { p.setRows(int(a["nRow"].asNumber())); });
    kindCommand<P>(t, "setRowPadding", {"nPadding"},
                   [](Entry&, P& p, const Value& a) { p.setRowPadding(numberOf(a, "nPadding")); });
    kindCommand<P>(t, "setColumns", {"nColumn"},
                   [](Entry&, P& p, const Value& a) { p.setColumns(int(a["nColumn"].asNumber())); });
    kindCommand<P>(t, "setColumnPadding", {"nPadding"},
                   [](Entry&, P& p, const Value& a) { p.setColumnPadding(numberOf(a, "nPadding")); });
    kindCommand<P>(t, "setGridLayoutPriority", {"nType"},
                   [](Entry&, P& p, const Value& a) { p.setGridLayoutPriority(int(a["nType"].asNumber())); });
    t["setDesignResolutionSize"] = [](EditorSession& session, const std::string& id, Value& a) {
        Entry* e = session.find(id);
        auto* panel = e ? dynamic_cast<P*>(e->widget.get()) : nullptr;
        if (panel && a.has("nWidth") && a.has("nHeight"))
            setDesignResolutionSize(session, *e, *panel, {numberOf(a, "nWidth"), numberOf(a, "nHeight")});
        return false;
    };
    t["setDesignResolutionPolicy"] = [](EditorSession& session, const std::string& id, Value& a) {
        Entry* e = session.find(id);
        auto* panel = e ? dynamic_cast<P*>(e->widget.get()) : nullptr;
        if (!panel || !a.has("nType") || panel->getSizeType() != QK_SIZE_ADAPT) return false;
        const Size kept = panel->getDesignResolutionSize();
        const int policy = std::clamp(int(a["nType"].asNumber()), 0, int(ResolutionPolicy::FixedWidth));
        panel->setDesignResolutionSize(kept.width, kept.height, static_cast<ResolutionPolicy>(policy));
        setDesignResolutionSize(session, *e, *panel, e->_tDesignSize);
        return false;
    };
}

void registerScrollView(EditorSession& s) {
    auto& t = s.kinds["ScrollView"];
    using V = QKScrollView;
    kindCommand<V>(t, "setInnerContainerSize", {"nWidth", "nHeight"}, [](Entry&, V& v, const Value& a) {
        v.setInnerContainerSize({numberOf(a, "nWidth"), numberOf(a, "nHeight")});
    });
    setterCommand<V>(t, "setBounceEnabled", "bRet", &V::setBounceEnabled);
    setterCommand<V>(t, "setAutoMoveDuration", "nDuration", &V::setAutoMoveDuration);
    setterCommand<V>(t, "setAutoMoveEaseRate", "nEaseRate", &V::setAutoMoveEaseRate);
    t["setScrollBarTexture"] = [](EditorSession&, const std::string&, Value&) { return false; };
    kindCommand<V>(t, "setDirection", {"nDirection"}, [](Entry&, V& v, const Value& a) {
        v.setDirection(static_cast<ScrollDirection>(std::clamp(int(a["nDirection"].asNumber()), 0, 3)));
    });
}

/// A page the shell adds without an id: a ground and the number of the page shown when it was added.
std::shared_ptr<QKPanel> demonstrationPage(const QKPageView& view) {
    auto page = QKPanel::create();
    page->setTouchEnabled(true);
    page->setSize(kPageSize);
    // A project without the ground picture still gets its page, bare.
    if (auto ground = QKImage::create(kPageGround)) {
        ground->setScale9Enabled(true);
        ground->setSize(kPageSize);
        ground->setPosition({kPageSize.width / 2, kPageSize.height / 2});
        page->addChild(ground);
    }
    auto label = QKLabel::create();
    label->setFontSize(kPageFontSize);
    label->setColor(kPageTextColour);
    label->setText("page" + std::to_string(std::max(0, view.getCurPageIndex()) + 1));
    label->setPosition({kPageSize.width / 2, kPageSize.height / 2});
    page->addChild(label);
    return page;
}

void registerPageView(EditorSession& s) {
    auto& t = s.kinds["PageView"];
    using V = QKPageView;
    kindCommand<V>(t, "addPage", {}, [](Entry&, V& v, const Value&) { v.addPage(demonstrationPage(v)); });
    kindCommand<V>(t, "removePageAtIndex", {"nIndex"},
                   [](Entry&, V& v, const Value& a) { v.removePageAtIndex(int(a["nIndex"].asNumber())); });
    kindCommand<V>(t, "changePageIndex", {"nOldIndex", "nNewIndex"}, [](Entry&, V& v, const Value& a) {
        const int count = v.getPageCount();
        int from = int(a["nOldIndex"].asNumber());
        if (from == -1) from = count - 1;
        if (from < 0 || from >= count) return;
        const std::shared_ptr<QKWidget> page = v.getPages()[static_cast<std::size_t>(from)];
        v.removePage(page.get());
        v.insertPage(page, std::clamp(int(a["nNewIndex"].asNumber()), 0, count - 1));
        v.scrollToPage(0);
    });
    kindCommand<V>(t, "scrollToPage", {"nIndex"},
                   [](Entry&, V& v, const Value& a) { v.scrollToPage(int(a["nIndex"].asNumber())); });
    kindCommand<V>(t, "setBounceEnabled", {"bRet"},
                   [](Entry&, V& v, const Value& a) { v.setBounceEnabled(a["bRet"].asBool()); });
}

void registerTableView(EditorSession& s) {
    auto& t = s.kinds["TableView"];
    using V = QKTableView;
    kindCommand<V>(t, "setDirection", {"nDir"}, [](Entry&, V& v, const Value& a) {
        v.setDirection(int(a["nDir"].asNumber()) == int(V::QKSCROLLHORIZONTAL) ? V::QKSCROLLHORIZONTAL
                                                                               : V::QKSCROLLVERTICAL);
        v.reloadData();
    });
    kindCommand<V>(t, "setSize", {"nWidth", "nHeight"}, [](Entry&, V& v, const Value& a) {
        v.setTableViewSize({numberOf(a, "nWidth"), numberOf(a, "nHeight")});
    });
    kindCommand<V>(t, "setVerticalFillOrder", {"nOrder"}, [](Entry&, V& v, const Value& a) {
        v.setVerticalFillOrder(int(a["nOrder"].asNumber()) == int(V::QKTabViewFILLBOTTOMUP) ? V::QKTabViewFILLBOTTOMUP
                                                                                            : V::QKTabViewFILLTOPDOWN);
    });
}

/// The demonstration data source: 20 cells of 60 by 60, each of three numbered buttons.
struct DemonstrationCells {
    CellSize objCellSize{60, 60};
    int nNumber = 20;
    std::vector<std::shared_ptr<QKTableViewCell>> cells;
};

template <class W>
W* part(QKTableViewCell& cell, int tag) {
    return dynamic_cast<W*>(cell.getChildByTag(tag));
}

/// Cell 0 shows only its second place, cell 1 hides it, every other cell shows all three.
void showCellParts(QKTableViewCell& cell, int idx) {
    for (int i = 1; i <= kCellParts; ++i) {
        const bool shown = idx == 0 ? i == 2 : idx == 1 ? i != 2 : true;
        if (auto* label = part<QKLabel>(cell, kLabelTag + i)) {
            label->setText(std::to_string(idx) + "-" + std::to_string(i));
            label->setVisible(shown);
        }
        if (auto* cover = part<QKWidget>(cell, kCoverTag + i)) cover->setVisible(shown);
    }
}

std::shared_ptr<QKTableViewCell> demonstrationCell(DemonstrationCells& source, QKTableView& view, int idx) {
    if (auto reused = view.dequeueCell()) {
        showCellParts(*reused, idx);
        reused->setTouchBeganDelayEabled(true);
        return reused;
    }
    auto cell = QKTableViewCell::create();
    source.cells.push_back(cell);
    const bool vertical = view.getDirection() != QKTableView::QKSCROLLHORIZONTAL;
    for (int i = 1; i <= kCellParts; ++i) {
        auto button = QKButton::create(kCellIcon);
        button->setAnchorPoint({0, 0});
        const Size side = button->getSize();
        const Vec2 at =
            vertical ? Vec2{(i - 1) * (side.width + kCellGap), 0} : Vec2{0, (i - 1) * (side.height + kCellGap)};
        button->setPosition(at);
        button->setTag(kButtonTag + i);
        cell->addChild(button);
        if (vertical) {
            button->setTouchEnabled(true);
            button->addZQListener(QKWIDGET_CLICK, [](QKWidget& b) { logInfo(std::to_string(b.getTag())); });
            auto cover = QKButton::create(kCellCover);
            cover->setAnchorPoint({0, 0});
            cover->setPosition(at);
            cover->setTag(kCoverTag + i);
            cell->addChild(cover);
        }
        auto label = QKLabel::create();
        label->setText(std::to_string(idx) + "-" + std::to_string(i));
        label->setFontSize(kCellFontSize);
        label->setAnchorPoint({0, 0});
        label->setPosition(at);
        label->setTag(kLabelTag + i);
        cell->addChild(label);
    }
    if (vertical) showCellParts(*cell, idx);
    cell->setTouchBeganDelayEabled(true);
    return cell;
}

std::shared_ptr<QKWidget> makeTableView() {
    auto view = QKTableView::create();
    view->setTableViewSize(kTableSize);
    view->setDirection(QKTableView::QKSCROLLVERTICAL);
    view->setVerticalFillOrder(QKTableView::QKTabViewFILLTOPDOWN);
    view->setBeyondPercent(kTableBeyond);
    auto source = std::make_shared<DemonstrationCells>();
    view->addZQListener(QKTABLEVIEW_SIZEFORINDEX, [source](QKTableView&, int) { return source->objCellSize; });
    view->addZQListener(QKTABLEVIEW_NUMOFCELLSINTABLEVIEW, [source](QKTableView&) { return source->nNumber; });
    view->addZQListener(QKTABLEVIEW_SIZEATINDEX,
                        [source](QKTableView& v, int idx) { return demonstrationCell(*source, v, idx); });
    view->reloadData();
    return view;
}

}  // namespace

void refreshAdaptiveDesignSizes(EditorSession& s, const std::string& id) {
    Entry* e = s.find(id);
    if (!e) return;
    const std::vector<std::string> children = e->children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) refreshAdaptiveDesignSizes(s, *it);
    if (e = s.find(id); !e) return;
    if (auto* panel = dynamic_cast<QKPanel*>(e->widget.get()); panel && panel->getSizeType() == QK_SIZE_ADAPT)
        setDesignResolutionSize(s, *e, *panel, e->_tDesignSize);
}

void registerContainerKinds(EditorSession& s) {
    creator(s, "createScrollView", [](EditorSession&, const std::string&, const Value&) {
        auto view = QKScrollView::create();
        view->setSize(kScrollViewSize);
        view->setInnerContainerSize(kScrollViewSize);
        view->setBackGroundColorType(QK_LAYOUT_COLOR_SOLID);
        view->setBackGroundColorOpacity(kBackOpacity);
        return std::static_pointer_cast<QKWidget>(view);
    });
    replacingCreator(s, "createPageView", [](EditorSession&, const std::string&, const Value&) {
        auto view = QKPageView::create();
        view->setSize(kPageViewSize);
        view->setBackGroundColorType(QK_LAYOUT_COLOR_SOLID);
        view->setBackGroundColorOpacity(kBackOpacity);
        return std::static_pointer_cast<QKWidget>(view);
    });
    s.editCommand["createPage"] = [](EditorSession& session, const std::string& id, Value& args) {
        const std::string viewId = args["szParent"].asString();
        const Entry* owner = session.find(viewId);
        if (id.empty() || id == "root" || viewId == id || !owner || !dynamic_cast<QKPageView*>(owner->widget.get()))
            return false;
        if (session.isRegistered(id)) session.removeFromParent(id);
        // Placed under the page view like any new widget, the panel becomes its last page there.
        session.addToParent(id, QKPanel::create(), args);
        return false;
    };
    creator(s, "createTableView", [](EditorSession&, const std::string&, const Value&) { return makeTableView(); });
    registerPanel(s);
    registerScrollView(s);
    registerPageView(s);
    registerTableView(s);
}

}  // namespace nf::editor
