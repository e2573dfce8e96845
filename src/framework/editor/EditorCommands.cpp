// The editing mode's command tables: the general set that both states fall back to (the widget tree, the view of
// the design panel, locks, design mode, the resource path), the layout state's own commands, the commands common to
// every widget, and the create commands of the kinds built so far.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/FileUtils.h"
#include "framework/core/Log.h"
#include "framework/editor/EditorKinds.h"
#include "framework/editor/EditorMapData.h"
#include "framework/editor/EditorSession.h"
#include "widgets/LayoutParameter.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKMovieClip.h"
#include "widgets/QKPanel.h"
#include "widgets/QKParticle.h"
#include "widgets/QKRichText.h"

namespace nf::editor {
namespace {

/// A command does nothing unless every key it needs is there.
bool has(const Value& args, const std::vector<const char*>& keys) {
    // An empty key list passes, which is how commands with optional arguments, such as setScaleXY,
    // run without any key.
    return std::all_of(keys.begin(), keys.end(), [&](const char* k) { return args.has(k); });
}

// The design root is refused by name, so a common command sent to "root" does nothing. Commands
// that call find directly do not have this guard.
QKWidget* widgetOf(EditorSession& s, const std::string& id) {
    Entry* e = s.find(id);
    return e && id != "root" ? e->widget.get() : nullptr;
}

// Lays out the parent's children again after one of them changed size. It ends quietly when the id
// or its parent has no entry, or when the parent is not a panel.
void layoutParent(EditorSession& s, const std::string& id) {
    const Entry* e = s.find(id);
    if (!e) return;
    if (const Entry* parent = s.find(e->szParentID))
        if (auto* panel = dynamic_cast<QKPanel*>(parent->widget.get())) panel->doLayout();
}

/// A common command on the widget when it has the keys.
void common(EditorSession& s, const char* name, std::vector<const char*> keys,
            std::function<void(EditorSession&, const std::string&, QKWidget&, const Value&)> act) {
    // The wrapper makes sure the widget is registered and the keys are there before act runs. That
    // is why the actions below use the result of session.find(id) without testing it. The keys and
    // the name are captured by value because the handler outlives this call. False comes back
    // whether the action ran or not, so only the "success" line in the log tells the two apart.
    s.editCommand[name] = [name, keys, act = std::move(act)](EditorSession& session, const std::string& id,
                                                             Value& args) {
        logInfo(name);
        QKWidget* w = widgetOf(session, id);
        if (!w || !has(args, keys)) return false;
        act(session, id, *w, args);
        logInfo(std::string(name) + " success");
        return false;
    };
}

/// The grid map's layer, wherever there is one (shown or not), stays on the design root.
void gridFollowsRoot(EditorSession& s) {
    // The grid layer is not moved or scaled by the root's own setters, so position and both scales
    // are copied over. Whatever moves or scales the root has to call this afterwards, or the grid
    // stays behind.
    QKPanel* root = s.root();
    if (!s.mapData || !s.mapData->objGridLayer || !root) return;
    s.mapData->objGridLayer->setPosition(root->getPosition());
    s.mapData->objGridLayer->setScaleX(root->getScaleX());
    s.mapData->objGridLayer->setScaleY(root->getScaleY());
}

// Moves the root by an offset from where it is now, unlike setDesignPanelPos, which works out the
// place from scratch.
void moveRoot(EditorSession& s, Vec2 by) {
    QKPanel* root = s.root();
    root->setPosition(root->getPosition() + by);
    gridFollowsRoot(s);
}

// Centres the scaled design area in the window and then adds the scroll offset. In a window 1000
// wide, a design 800 wide starts at 100. At scale 1.5 it is drawn 1200 wide, so half the growth,
// 0.5 * 800 / 2 = 200, is taken off and it starts at -100, which leaves it 100 over on each side.
// The x scale is used for both axes.
void setDesignPanelPos(EditorSession& s) {
    QKPanel* root = s.root();
    const Size window = s.uiLayer()->getSize();
    const float scale = root->getScaleX();
    Vec2 at{(window.width - s.designWidth) / 2, (window.height - s.designHeight) / 2};
    at = at - Vec2{(scale - 1) * s.designWidth / 2, (scale - 1) * s.designHeight / 2};
    at = at + Vec2{static_cast<float>(EditorSession::kScrollUnit * s.scrollX),
                   static_cast<float>(EditorSession::kScrollUnit * s.scrollY)};
    root->setPosition(at);
    gridFollowsRoot(s);
}

// These go into the fallback table editVirtualBase and not into editCommand. They call find or the
// session themselves and so do not pass through the checks and logging of common.
void registerGeneral(EditorSession& s) {
    auto& g = s.editVirtualBase;
    g["removeFromParent"] = [](EditorSession& session, const std::string& id, Value&) {
        session.removeFromParent(id);
        return false;
    };
    g["removeAllChildren"] = [](EditorSession& session, const std::string& id, Value&) {
        session.removeAllChildren(id);
        return false;
    };
    g["changeParent"] = [](EditorSession& session, const std::string& id, Value& args) {
        session.changeParent(id, args);
        return false;
    };
    g["cleanUpResource"] = [](EditorSession&, const std::string&, Value&) {
        EditorSession::cleanUpResource();
        return false;
    };
    g["moveAllWidgetBy"] = [](EditorSession& session, const std::string&, Value& args) {
        const double x = args["nDeltX"].asNumber(), y = args["nDeltY"].asNumber();
        // Despite their names, nDeltX and nDeltY are the whole scroll position, in scroll units.
        // Only the difference from the last one moves the root: with scrollX at 3, a value of 5
        // moves it by 2 units. The new position must be stored, or the next command would count
        // the same distance again.
        const double dx = x - session.scrollX, dy = y - session.scrollY;
        session.scrollX = x, session.scrollY = y;
        moveRoot(session, {static_cast<float>(EditorSession::kScrollUnit * dx),
                           static_cast<float>(EditorSession::kScrollUnit * dy)});
        // The arguments are also the reply: the root's position after the move overwrites the
        // numbers that came in, so x and y had to be read out first.
        args.set("nDeltX", session.root()->getPositionX());
        args.set("nDeltY", session.root()->getPositionY());
        // Scroll position zero means centred, so the place is computed afresh from the window and
        // the design size and does not rest on the sum of earlier moves.
        if (x == 0 && y == 0) setDesignPanelPos(session);
        return false;
    };
    g["setDesignPanelPos"] = [](EditorSession& session, const std::string&, Value& args) {
        // Both keys must be present, but their values are not read; the position comes from the
        // design size the session already holds.
        if (has(args, {"nWidth", "nHeight"})) setDesignPanelPos(session);
        return false;
    };
    g["setDesignPanelSize"] = [](EditorSession& session, const std::string&, Value& args) {
        if (!has(args, {"nWidth", "nHeight"})) return false;
        const Size size{numberOf(args, "nWidth"), numberOf(args, "nHeight")};
        // The stored design size must change before setDesignPanelPos runs, because the centring
        // is computed from it.
        session.designWidth = size.width, session.designHeight = size.height;
        session.root()->setSize(size);
        // The child with tag 1, when it is a widget, is kept as large as the design area.
        if (auto* grid = dynamic_cast<QKWidget*>(session.root()->getChildByTag(1))) grid->setSize(size);
        setDesignPanelPos(session);
        for (const auto& panelId : session.tRootPanel) {
            Entry* e = session.find(panelId);
            // Hidden root panels are passed over, as are ids in the list that no longer have an
            // entry.
            if (!e || !e->widget->isVisible()) continue;
            refreshAdaptiveDesignSizes(session, panelId);
            // The entry is looked up again after the refresh and the old pointer is not used, so a
            // panel that has gone in the meantime is skipped.
            if (e = session.find(panelId); !e) continue;
            // The first visible root panel that follows the design at 100 percent takes the new
            // size, and the loop ends there. A panel set to 50 percent, for example, is not
            // resized by this step.
            if (e->_bIsSetPercentage && e->visibleRectPercent == 100) {
                e->widget->setSize(size);
                break;
            }
        }
        return false;
    };
    g["setDesignPanelScale"] = [](EditorSession& session, const std::string&, Value& args) {
        if (!args.has("nScale")) return false;
        QKPanel* root = session.root();
        const Size window = session.uiLayer()->getSize();
        // The pivot is the point that stays still while zooming: the given one if both coordinates
        // are there, otherwise the middle of the window.
        const Vec2 pivot = args.has("nX") && args.has("nY") ? Vec2{numberOf(args, "nX"), numberOf(args, "nY")}
                                                            : Vec2{window.width / 2, window.height / 2};
        const float s0 = root->getScaleX(), s1 = numberOf(args, "nScale");
        // The pivot is turned into root coordinates while the old scale still holds. A point at
        // local (100, 50) moves by (100, 50) when the scale goes from 1 to 2, so the root is
        // shifted by (-100, -50) to keep it under the pivot. Setting the scale first would give a
        // different local point.
        const Vec2 local = root->convertToNodeSpace(pivot);
        moveRoot(session, {-(s1 - s0) * local.x, -(s1 - s0) * local.y});
        root->setScale(s1);
        // moveRoot has already aligned the grid, but at the old scale, so it has to follow once
        // more after setScale.
        gridFollowsRoot(session);
        const Vec2 origin = root->convertToWorldSpace({0, 0});
        char reply[96];
        // The reply holds whole numbers cut towards zero, so -12.7 is sent as -12. Two numbers of
        // up to 20 characters and the fixed text fit well within the 96 bytes.
        std::snprintf(reply, sizeof reply, "originX = %lld, originY = %lld", static_cast<long long>(origin.x),
                      static_cast<long long>(origin.y));
        session.setGlobleString(reply);
        return false;
    };
    g["setResourcePath"] = [](EditorSession&, const std::string&, Value& args) {
        // The shell's own folders: adding them is the command's job.
        if (!args.has("szPathName")) return false;
        std::string path = args["szPathName"].asString();
        // The search path is given a closing slash if it lacks one, so "res/ui" is added as
        // "res/ui/".
        if (!path.ends_with('/')) path += '/';
        if (auto* files = engine::FileUtils::current()) files->addSearchPath(path, true);
        return false;
    };
    g["lockTarget"] = [](EditorSession& session, const std::string& id, Value& args) {
        // Locking appends the id without looking for it, and unlocking removes one occurrence. An
        // id locked twice therefore stays in the list until it has been unlocked twice. Unlocking
        // an id that is not listed changes nothing.
        if (args["isLock"].asBool()) {
            session.tLockTargets.push_back(id);
        } else if (const auto it = std::find(session.tLockTargets.begin(), session.tLockTargets.end(), id);
                   it != session.tLockTargets.end()) {
            session.tLockTargets.erase(it);
        }
        return false;
    };
    g["setDesignMode"] = [](EditorSession& session, const std::string&, Value& args) {
        if (args.has("bRet")) session.touchPanel()->setTouchEnabled(args["bRet"].asBool());
        return false;
    };
    g["setUIActionModel"] = [](EditorSession& session, const std::string&, Value& args) {
        // The argument is kept in two forms: the value as it was sent and its reading as a
        // boolean.
        session.uiActionModelValue = args["bEnable"];
        session._UIActionModel = args["bEnable"].asBool();
        return false;
    };
}

// These go into the same table as the common and create commands. Registration assigns by name, so
// a later command of the same name would replace an earlier one.
void registerOwn(EditorSession& s) {
    auto& c = s.editCommand;
    c["setCmdID"] = [](EditorSession& session, const std::string&, Value& args) {
        // A missing szId clears the command id by passing nullopt, which differs from passing an
        // empty string.
        session.setCmdID(args.has("szId") ? std::optional(args["szId"].asString()) : std::nullopt);
        return false;
    };
    c["setVisibleRectPercent"] = [](EditorSession& session, const std::string& id, Value& args) {
        Entry* e = session.find(id);
        if (!e || !args.has("nPer")) return false;
        // The percentage is stored even while percentage sizing is off, and takes effect on the
        // widget only while it is on. With a design of 960 by 640, 50 gives a size of 480 by 320,
        // and the parent is then laid out again.
        e->visibleRectPercent = args["nPer"].asNumber();
        if (e->_bIsSetPercentage) {
            const double share = e->visibleRectPercent / 100;
            e->widget->setSize(
                {static_cast<float>(session.designWidth * share), static_cast<float>(session.designHeight * share)});
            layoutParent(session, id);
        }
        return false;
    };
    c["setPercentVisibleEnabled"] = [](EditorSession& session, const std::string& id, Value& args) {
        Entry* e = session.find(id);
        if (!e || !args.has("bRet")) return false;
        // Switching on also sets the frame size type; switching off clears only the flag and
        // leaves the size type as it is. The stored percentage is not applied here.
        if (args["bRet"].asBool()) e->widget->setSizeType(QK_SIZE_FRAMESIZE);
        e->_bIsSetPercentage = args["bRet"].asBool();
        return false;
    };
}

// Each action gets a widget that is registered and is not the design root, so the code below deals
// only with its own special cases.
void registerCommon(EditorSession& s) {
    using W = QKWidget;
    using V = const Value&;
    using S = EditorSession&;
    using I = const std::string&;
    common(s, "setPosition", {"nX", "nY"}, [](S, I, W& w, V a) {
        w.setPosition({numberOf(a, "nX"), numberOf(a, "nY")});
    });
    common(s, "setPositionType", {"nType"},
           [](S, I, W& w, V a) { w.setPositionType(static_cast<PositionType>(int(a["nType"].asNumber()))); });
    // A second form of setPositionType that takes a boolean: true is percent, false is absolute.
    common(s, "setPositionType2", {"bType"}, [](S, I, W& w, V a) {
        w.setPositionType(a["bType"].asBool() ? QK_POSITION_PERCENT : QK_POSITION_ABSOLUTE);
    });
    // Percentages are sent on a scale of 100 and the widget takes fractions, so 50 becomes 0.5.
    // setSizeRelative, by contrast, passes its numbers on undivided.
    common(s, "setPositionPercent", {"nXper", "nYper"}, [](S, I, W& w, V a) {
        w.setPositionPercent({numberOf(a, "nXper") / 100, numberOf(a, "nYper") / 100});
    });
    common(s, "setAnchorPoint", {"nX", "nY"}, [](S session, I id, W& w, V a) {
        w.setAnchorPoint({numberOf(a, "nX"), numberOf(a, "nY")});
        // A new anchor point is reported for the direct children first and then for the widget
        // itself. Deeper descendants are not queued here.
        for (const auto& child : session.find(id)->children) session.queueReport(child);
        session.queueReport(id);
    });
    common(s, "setSize", {"nWidth", "nHeight"}, [](S session, I id, W& w, V a) {
        Entry* e = session.find(id);
        // A root panel sized by percentage follows the design size, so an explicit size is
        // dropped, and it is not recorded as a custom size either.
        if (e->_bIsRoot && e->_bIsSetPercentage) return;
        // The custom size is recorded before the next test can end the action, so the entry holds
        // the requested numbers even if the widget does not take them.
        if (e->_bUseCustomSize) e->customWidth = numberOf(a, "nWidth"), e->customHeight = numberOf(a, "nHeight");
        if (w.isIgnoreContentAdaptWithSize()) return;
        // A rich text flows anew within its new box.
        if (auto* rich = dynamic_cast<QKRichText*>(&w)) {
            // The new box is set before the text is set again, because it is the second setText
            // that makes the lines break to the new width.
            rich->setRichTextSize({numberOf(a, "nWidth"), numberOf(a, "nHeight")});
            rich->setText(rich->getText());
        }
        w.setSize({numberOf(a, "nWidth"), numberOf(a, "nHeight")});
    });
    common(s, "setContentSize", {"nWidth", "nHeight"}, [](S, I, W& w, V a) {
        w.setContentSize({numberOf(a, "nWidth"), numberOf(a, "nHeight")});
    });
    common(s, "setSizeType", {"nType"},
           [](S, I, W& w, V a) { w.setSizeType(static_cast<SizeType>(int(a["nType"].asNumber()))); });
    common(s, "setSizePercent", {"nPerWidth", "nPerHeight"}, [](S session, I, W& w, V a) {
        const double width = a["nPerWidth"].asNumber() / 100, height = a["nPerHeight"].asNumber() / 100;
        // For the frame size type the percentage is a share of the design size and becomes a plain
        // size: 50 of a width of 960 is 480. For the other types the widget gets the fraction,
        // 0.5, and resolves it itself.
        if (w.getSizeType() == QK_SIZE_FRAMESIZE)
            w.setSize(
                {static_cast<float>(session.designWidth * width), static_cast<float>(session.designHeight * height)});
        else
            w.setSizePercent({static_cast<float>(width), static_cast<float>(height)});
        if (auto* rich = dynamic_cast<QKRichText*>(&w); rich && w.getSizeType() != QK_SIZE_FRAMESIZE) {
            // The size is read back after setSizePercent, so the text flows in the box the widget
            // really got and not in the percentage that was sent.
            rich->setRichTextSize(w.getSize());
            rich->setText(rich->getText());
        }
    });
    common(s, "setSizeRelative", {"nXper", "nYper"}, [](S, I, W& w, V a) {
        w.setSizeRelative({numberOf(a, "nXper"), numberOf(a, "nYper")});
    });
    // Registered without common, so bRet is not demanded as a key and nothing is logged; the
    // lookup through widgetOf still keeps the design root out.
    s.editCommand["ignoreContentAdaptWithSize"] = [](EditorSession& session, const std::string& id, Value& a) {
        QKWidget* w = widgetOf(session, id);
        if (!w) return false;
        Entry* e = session.find(id);
        const bool adapt = a["bRet"].asBool();
        // The custom size flag is the opposite of adapting to the content, and setSize relies on
        // it to decide whether to record the size.
        e->_bUseCustomSize = !adapt;
        w->ignoreContentAdaptWithSize(adapt);
        if (adapt) {
            w->setSize(w->getAutoSize());
        } else {
            // On leaving content sizing, the size the widget has at that moment becomes its custom
            // size, and the reply string is set to "1". On entering it, no reply is set.
            e->customWidth = w->getSize().width, e->customHeight = w->getSize().height;
            session.setGlobleString("1");
        }
        return false;
    };
    common(s, "setScaleX", {"nScaleX"}, [](S, I, W& w, V a) { w.setScaleX(numberOf(a, "nScaleX")); });
    common(s, "setScaleY", {"nScaleY"}, [](S, I, W& w, V a) { w.setScaleY(numberOf(a, "nScaleY")); });
    // Neither axis is a required key, so a command may carry one and leave the other scale as it
    // was. setFlipXY is built the same way.
    common(s, "setScaleXY", {}, [](S, I, W& w, V a) {
        if (a.has("nX")) w.setScaleX(numberOf(a, "nX"));
        if (a.has("nY")) w.setScaleY(numberOf(a, "nY"));
    });
    common(s, "setRotation", {"fDegree"}, [](S, I, W& w, V a) { w.setRotation(numberOf(a, "fDegree")); });
    common(s, "setFlipX", {"bRet"}, [](S, I, W& w, V a) { w.setFlipX(a["bRet"].asBool()); });
    common(s, "setFlipY", {"bRet"}, [](S, I, W& w, V a) { w.setFlipY(a["bRet"].asBool()); });
    common(s, "setFlipXY", {}, [](S, I, W& w, V a) {
        if (a.has("bFlipX")) w.setFlipX(a["bFlipX"].asBool());
        if (a.has("bFlipY")) w.setFlipY(a["bFlipY"].asBool());
    });
    common(s, "setColor", {"nR", "nG", "nB"}, [](S, I, W& w, V a) {
        const auto channel = [&](const char* k) {
            // The clamp comes before the cast because converting a float outside the range of a
            // byte is undefined in C++. So 300 gives 255, -5 gives 0 and 127.9 is cut to 127.
            return static_cast<std::uint8_t>(std::clamp(numberOf(a, k), 0.f, 255.f));
        };
        w.setColor({channel("nR"), channel("nG"), channel("nB")});
    });
    common(s, "setOpacity", {"nOpacity"}, [](S, I, W& w, V a) {
        w.setOpacity(static_cast<std::uint8_t>(std::clamp(numberOf(a, "nOpacity"), 0.f, 255.f)));
    });
    common(s, "setVisible", {"bRet"}, [](S session, I id, W& w, V a) {
        const bool shown = a["bRet"].asBool();
        w.setVisible(shown);
        // Showing a root panel makes it the current one, and hiding one leaves no current root
        // panel.
        if (session.find(id)->_bIsRoot) session.szCurRootPanelID = shown ? id : "";
        if (shown) return;
        // The widget and its registered descendants leave the selection.
        std::vector<std::string> walk{id};
        // The walk uses its own stack and ends early once nothing is selected any more, as there
        // is then nothing left to remove.
        while (!walk.empty() && !session.tSelectedIDs.empty()) {
            // The id is copied because pop_back destroys the string in the stack.
            const std::string at = walk.back();
            walk.pop_back();
            const Entry* e = session.find(at);
            if (!e) continue;
            if (const auto it = std::find(session.tSelectedIDs.begin(), session.tSelectedIDs.end(), at);
                it != session.tSelectedIDs.end()) {
                session.tSelectedIDs.erase(it);
                // The selection outline is a separate object on the entry, so it has to be hidden
                // along with the removal from the list.
                if (e->rect) e->rect->setVisible(false);
            }
            // Children are pushed in reverse so that they are taken off in their own order: for a,
            // b, c the stack gives a first, together with all below it, then b.
            for (auto child = e->children.rbegin(); child != e->children.rend(); ++child) walk.push_back(*child);
        }
        // What is still selected is reported again, so the remaining selection is announced after
        // the hidden part has dropped out.
        for (const auto& selected : session.tSelectedIDs)
            if (session.isRegistered(selected)) session.queueReport(selected, true);
    });
    common(s, "setScale9Enabled", {"bRet"}, [](S, I, W& w, V a) { w.setScale9Enabled(a["bRet"].asBool()); });
    common(s, "setCapInsets", {"nX", "nY", "nWidth", "nHeight"}, [](S, I, W& w, V a) {
        w.setCapInsets(Rect{{numberOf(a, "nX"), numberOf(a, "nY")}, {numberOf(a, "nWidth"), numberOf(a, "nHeight")}});
    });
    // Changes one half of the insets and reads the other back from the widget, so position and
    // size can be edited separately. The hit rectangle commands below follow the same pattern.
    common(s, "setCapInsetsPos", {"nX", "nY"}, [](S, I, W& w, V a) {
        w.setCapInsets(Rect{{numberOf(a, "nX"), numberOf(a, "nY")}, w.getCapInsets().size});
    });
    common(s, "setCapInsetsSize", {"nWidth", "nHeight"}, [](S, I, W& w, V a) {
        w.setCapInsets(Rect{w.getCapInsets().origin, {numberOf(a, "nWidth"), numberOf(a, "nHeight")}});
    });
    common(s, "setBlendFuncSrc", {"nSrc"}, [](S, I, W& w, V a) {
        // Widgets that are neither images nor particles are skipped. One factor is replaced and
        // the other is read back, since setBlendFunc takes both at once.
        if (hasBlendFunc(w)) w.setBlendFunc({int(a["nSrc"].asNumber()), w.getBlendFunc().dst});
    });
    common(s, "setBlendFuncDst", {"nDst"}, [](S, I, W& w, V a) {
        if (hasBlendFunc(w)) w.setBlendFunc({w.getBlendFunc().src, int(a["nDst"].asNumber())});
    });
    common(s, "setName", {"szName"}, [](S, I, W& w, V a) {
        w.setName(a["szName"].asString());
        // A relative layout parameter carries a name of its own, so it is renamed too; otherwise
        // the layout would still know the widget by the old name.
        if (auto* relative = w.getLayoutParameterAs<QKRelativeLayoutParameter>(QK_LAYOUT_PARAMETER_RELATIVE))
            relative->setRelativeName(a["szName"].asString());
    });
    common(s, "setTag", {"nTag"}, [](S, I, W& w, V a) { w.setTag(int(a["nTag"].asNumber())); });
    common(s, "setZOrder", {"nOrder"}, [](S session, I id, W& w, V a) {
        w.setZOrder(int(a["nOrder"].asNumber()));
        // The parent's id is copied before the registry is reordered. The widget's order is set
        // first, the session's child list follows, and the panel is laid out last, so that it
        // works from the new order.
        const std::string parentId = session.find(id)->szParentID;
        session.reorderChild(parentId, id);
        if (const Entry* parent = session.find(parentId))
            if (auto* panel = dynamic_cast<QKPanel*>(parent->widget.get())) panel->doLayout();
    });
    common(s, "setTouchEnabled", {"bRet"}, [](S, I, W& w, V a) { w.setTouchEnabled(a["bRet"].asBool()); });
    common(s, "setWidgetHitType", {"nType"},
           [](S, I, W& w, V a) { w.setWidgetHitType(static_cast<HitType>(int(a["nType"].asNumber()))); });
    // Size comes first here, in the keys as in the call; setHitRect takes the size and then the
    // origin.
    common(s, "setCCRectHitRect", {"nWidth", "nHeight", "nX", "nY"}, [](S, I, W& w, V a) {
        w.setHitRect({numberOf(a, "nWidth"), numberOf(a, "nHeight")}, {numberOf(a, "nX"), numberOf(a, "nY")});
    });
    common(s, "setHitRectPos", {"nX", "nY"}, [](S, I, W& w, V a) {
        w.setHitRect(w.getHitRect().size, {numberOf(a, "nX"), numberOf(a, "nY")});
    });
    common(s, "setHitRectSize", {"nWidth", "nHeight"}, [](S, I, W& w, V a) {
        w.setHitRect({numberOf(a, "nWidth"), numberOf(a, "nHeight")}, w.getHitRect().origin);
    });
    common(s, "setCircleHitRadius", {"nRadius"}, [](S, I, W& w, V a) { w.setHitRadius(numberOf(a, "nRadius")); });
    common(s, "setTouchSize", {"nWidth", "nHeight"}, [](S, I, W& w, V a) {
        const Size size{numberOf(a, "nWidth"), numberOf(a, "nHeight")};
        // The widget's size and its touch size are set together, so this command also changes how
        // large the widget is.
        w.setSize(size);
        w.setTouchSize(size);
    });
    // The touch-range marker is the widget's touch-area outline.
    common(s, "showTouchRangeRect", {"bRet"}, [](S, I, W& w, V a) { w.showHitRange(a["bRet"].asBool()); });
    common(s, "setReferenceImage", {"szFileName"}, [](S session, I id, W& w, V a) {
        Entry* e = session.find(id);
        // The reference image is made on first use and kept in the entry; later commands only
        // change its texture. It is marked as a private child before it is added, so it already
        // carries the mark when the widget receives it.
        if (!e->objReferenceImage) {
            e->objReferenceImage = QKImage::create();
            e->objReferenceImage->setZQFlagEnabled(QKNODE_PRIVATE_CHILD, true);
            w.addChild(e->objReferenceImage);
        }
        e->objReferenceImage->setTexture(a["szFileName"].asString());
    });
    common(s, "setReferenceImageVisible", {"bVisible"}, [](S session, I id, W&, V a) {
        // Before the first setReferenceImage there is no image, and the command does nothing.
        if (Entry* e = session.find(id); e->objReferenceImage) e->objReferenceImage->setVisible(a["bVisible"].asBool());
    });
    // Playback, for the kinds that play: movie clips, particles and armatures.
    common(s, "stop", {}, [](S, I, W& w, V) {
        // The casts are tried one after another and a failed one gives null, so a widget of any
        // other kind is left as it is.
        if (auto* clip = dynamic_cast<QKMovieClip*>(&w)) clip->stop();
        if (auto* particle = dynamic_cast<QKParticle*>(&w)) particle->stop();
        if (auto* armature = dynamic_cast<QKArmature*>(&w)) armature->stop();
    });
    // Pausing holds the widget's actions and updates; resuming lets them go on, and an armature's movement too.
    common(s, "pause", {}, [](S, I, W& w, V) { w.pause(); });
    common(s, "resume", {}, [](S, I, W& w, V) {
        w.resume();
        if (auto* armature = dynamic_cast<QKArmature*>(&w)) armature->resume();
    });
}

// New panels start as a square of 400 by 400 with a solid but faint background, so that an empty
// one can be seen. Clipping is off, so children may reach beyond the edge.
void registerKinds(EditorSession& s) {
    constexpr float kPanelSide = 400;
    constexpr std::uint8_t kPanelOpacity = 50;
    creator(
        s, "createPanel",
        [](EditorSession&, const std::string&, const Value&) {
            auto panel = QKPanel::create();
            panel->setClippingEnabled(false);
            panel->setSize({kPanelSide, kPanelSide});
            panel->setBackGroundColorType(QK_LAYOUT_COLOR_SOLID);
            panel->setBackGroundColorOpacity(kPanelOpacity);
            return std::static_pointer_cast<QKWidget>(panel);
        },
        [](EditorSession& session, const std::string& id, const Value& args) {
            // This step runs after addToParent, which is what lets it find the entry by id. A
            // panel created as root takes the full design size, sits at the origin and joins
            // tRootPanel, the list setDesignPanelSize goes through in order of creation.
            if (!args["bIsRoot"].asBool()) return;
            Entry* e = session.find(id);
            e->widget->setSize({session.designWidth, session.designHeight});
            e->_bIsRoot = true;
            e->widget->setPosition({0, 0});
            session.tRootPanel.push_back(id);
        });
}

}  // namespace

// The single place that decides which widgets have a blend function; classes derived from the
// image or the particle count as well. Widening it lets the blend commands reach further kinds, so
// setBlendFunc and getBlendFunc must work on them.
bool hasBlendFunc(const QKWidget& widget) {
    return dynamic_cast<const QKImage*>(&widget) || dynamic_cast<const QKParticle*>(&widget);
}

// Wraps a maker as a create command. An empty id or one already in use is refused before the maker
// runs, so a repeated create keeps the existing widget with its state. The order is fixed: make
// the widget, register it under its parent, then run the after step, which may look the entry up.
// An empty after function is skipped.
void creator(EditorSession& s, const char* name, Maker make, AfterCreate after) {
    s.editCommand[name] = [make = std::move(make), after = std::move(after)](EditorSession& session,
                                                                             const std::string& id, Value& args) {
        if (session.isRegistered(id) || id.empty()) return false;
        session.addToParent(id, make(session, id, args), args);
        if (after) after(session, id, args);
        return false;
    };
}

// Like creator, but a widget that already has the id is removed first and a new one takes its
// place. The name "root" is refused outright, since otherwise the design root itself could be
// removed and replaced.
void replacingCreator(EditorSession& s, const char* name, Maker make, AfterCreate after) {
    s.editCommand[name] = [make = std::move(make), after = std::move(after)](EditorSession& session,
                                                                             const std::string& id, Value& args) {
        if (id.empty() || id == "root") return false;
        if (session.isRegistered(id)) session.removeFromParent(id);
        session.addToParent(id, make(session, id, args), args);
        if (after) after(session, id, args);
        return false;
    };
}

// Sets the bases of the kinds and then fills the tables. Bases may chain: a command that DragPanel
// lacks is looked for in ScrollView, then in Panel, and then among the common ones. Since the
// commands are stored by name, moving one of these calls matters if two of them register the same
// name in the same table.
void registerCommands(EditorSession& session) {
    // A kind's table extends one other; what none of them has is the common command.
    session.kindBase = {{"TextButton", "Button"}, {"GroupButton", "Button"}, {"DragPanel", "ScrollView"},
                        {"ScrollView", "Panel"},  {"PageView", "Panel"},     {"ButtonGroup", "Panel"},
                        {"TextArea", "Label"},    {"LabelBMFont", "Label"}};
    registerGeneral(session);
    registerOwn(session);
    registerCommon(session);
    registerKinds(session);
    registerButtonKinds(session);
    registerBarKinds(session);
    registerLabelKinds(session);
    registerContainerKinds(session);
    registerGroupKinds(session);
    registerRichText(session);
    registerAnimatedKinds(session);
    registerActionCommands(session);
    registerPlacementCommands(session);
    registerKeyCommands(session);
    registerTouchCommands(session);
    registerMapCommands(session);
}

}  // namespace nf::editor
