/*
 * Holds the state of one editing session and turns text commands into changes on a widget tree. A
 * registry maps each id to an entry with the widget, its parent id and its child ids, and this
 * tree of ids has to be kept in step with the real node tree. A call enters through test, which
 * parses the commands and arguments, sends each pair through runCommand to a handler table, lays
 * out the affected container and finally composes the replies. Handlers report moved widgets by
 * queueing ids, and the queue becomes one text at the end of the call. The edit scene must be
 * built by init before widgets are added, because they hang under its root entry. A fatal error
 * sets a flag, after which calls only answer with a fixed warning.
 */
#include "framework/editor/EditorSession.h"

#include "framework/editor/EditorMapData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/Scene.h"
#include "framework/core/Director.h"
#include "framework/core/Log.h"
#include "framework/core/SmallUtils.h"
#include "framework/editor/EditBigMap.h"
#include "framework/editor/EditorKinds.h"
#include "framework/editor/RecordNotation.h"
#include "framework/ui/QKUIBase.h"
#include "widgets/LayoutParameter.h"
#include "widgets/QKButtonGroup.h"
#include "widgets/QKImage.h"
#include "widgets/QKPageView.h"
#include "widgets/QKPanel.h"
#include "widgets/QKParticle.h"

namespace nf::editor {
namespace {

bool isContainer(const QKWidget* w) { return w && w->getNodeType() == QKWIDGET_TYPE_CONTAINER; }

/// "nX =" right after a character that is not a letter ("originX =" does not count, nor the very start).
bool holdsPositionField(std::string_view text) {
    // With ", nX = 5" the match is at 2 and follows a space, so it counts. With "originX = 5" the
    // match follows an "i" and the search goes on one character later. The cast matters because
    // isalpha is undefined for negative char values, which UTF-8 bytes can give.
    for (std::size_t at = text.find("nX ="); at != std::string_view::npos; at = text.find("nX =", at + 1))
        if (at > 0 && !std::isalpha(static_cast<unsigned char>(text[at - 1]))) return true;
    return false;
}

constexpr const char* kFatalLines[] = {
    "编辑工具运行时出现了错误，请先备份当前工程，再重新打开编辑器后继续编辑。",
    "请不要在当前窗口继续编辑，请备份当前工程并重新打开编辑器。",
    "继续编辑可能丢失修改，请备份当前工程并重新打开编辑器。",
    "请先保存并备份当前工程，再重新打开编辑器进行编辑。",
    "备份完成后，请关闭并重新打开编辑器再继续编辑。",
    "在重新打开编辑器之前请不要继续编辑，并先备份当前工程。",
    "请备份当前工程并重新打开编辑器，同时将当天的日志文件和编辑器安装目录下日志文件夹中的error.log发送给测试组，谢谢！",
};

}  // namespace

EditorSession::EditorSession(float frameWidth, float frameHeight,
                             std::function<void(std::shared_ptr<engine::Scene>)> showScene)
    : frameWidth_(frameWidth), frameHeight_(frameHeight), showScene_(std::move(showScene)) {
    // Fills the handler tables that runCommand looks names up in, so it has to happen before the
    // first call.
    registerCommands(*this);
    // A layout opened while editing gets the editor's big map, bare, where it names the big map's component.
    if (auto* loader = Game::exists() ? Game::current().find<QKUIBase>() : nullptr)
        loader->modules().addComponentPath("scriptcomponents.common.QKBigMap", EditBigMap::initControl);
}

EditorSession::~EditorSession() = default;

// Joins the lines with a newline between them and none before the first, giving
// "showMessage:Error,first\nsecond...:" with a closing colon. The count comes from the array, so a
// line added to kFatalLines is picked up without a change here.
std::string EditorSession::fatalMessage() {
    std::string text = "showMessage:Error,";
    for (std::size_t i = 0; i < std::size(kFatalLines); ++i) text += (i ? "\n" : "") + std::string(kFatalLines[i]);
    return text + ":";
}

// Looks up without inserting, unlike operator[], so probing for an unknown id leaves the registry
// as it was. The pointer refers into the registry and is dead once that entry is erased.
Entry* EditorSession::find(std::string_view id) {
    const auto it = targets_.find(id);
    return it == targets_.end() ? nullptr : &it->second;
}

// Walks the whole registry and compares widget addresses, for callers that hold a widget but not
// its id. Null means the widget is not registered, as with the grid and the background made in
// init.
Entry* EditorSession::entryOf(const QKWidget& widget) {
    for (auto& [id, entry] : targets_)
        if (entry.widget.get() == &widget) return &entry;
    return nullptr;
}

const Entry* EditorSession::find(std::string_view id) const {
    const auto it = targets_.find(id);
    return it == targets_.end() ? nullptr : &it->second;
}

QKPanel* EditorSession::uiLayer() const {
    const Entry* e = find("UILayer");
    return e ? dynamic_cast<QKPanel*>(e->widget.get()) : nullptr;
}
// Null until init has registered the panel. addToParent dereferences the result unchecked, so
// widgets can be added only after init.
QKPanel* EditorSession::root() const {
    const Entry* e = find("root");
    return e ? dynamic_cast<QKPanel*>(e->widget.get()) : nullptr;
}
QKPanel* EditorSession::touchPanel() const {
    const Entry* e = find("touchPanel");
    return e ? dynamic_cast<QKPanel*>(e->widget.get()) : nullptr;
}

// Gives the key used in kinds and kindBase: "QKPageView" becomes "PageView", while a description
// without the prefix is used as it stands. An NPC is asked for its editor description instead of
// the general one.
std::string EditorSession::kindOf(const QKWidget& widget) {
    const auto* npc = dynamic_cast<const QKNPC*>(&widget);
    std::string description(npc ? npc->getEditorDescription() : widget.getDescription());
    if (description.starts_with("QK")) description.erase(0, 2);
    return description;
}

// During a call the text is only stored, as part of that call's reply. Outside a call nobody is
// waiting for a reply, so the callback, if set, passes it on at once.
void EditorSession::setCmdGetString(std::string text) {
    cmdGet_ = std::move(text);
    if (!inCall_ && onCmdGetBetweenCalls) onCmdGetBetweenCalls(cmdGet_);
}

// --- the edit scene ------------------------------------------------------------------------------------------

void EditorSession::init() {
    logInfo("project begin");
    const Size frame{frameWidth_, frameHeight_};
    scene_ = engine::Scene::create();
    scene_->setClassName("EditScene");
    auto layer = QKPanel::create();
    layer->setSize(frame);
    scene_->addChild(layer, 0);
    // These three entries keep an empty szParentID. Walks up the parent chain rely on that: the
    // lookup of the empty id finds nothing and the walk ends.
    targets_["UILayer"] = Entry{.szId = "UILayer", .widget = layer};

    auto background = QKImage::create();
    background->setTexture("test/panelBg.png");
    background->setSizeType(QK_SIZE_CORRDS);
    background->setSize(frame);
    background->setAnchorPoint({0, 0});
    layer->addChild(background, 0);

    auto rootPanel = QKPanel::create();
    rootPanel->setSize(frame);
    // Centres the design area in the frame: a frame 200 wider than kDesignWidth puts the panel at
    // x = 100. A frame smaller than the design size gives a negative offset, so the panel
    // overhangs evenly on both sides.
    rootPanel->setPosition({(frame.width - kDesignWidth) / 2, (frame.height - kDesignHeight) / 2});
    layer->addChild(rootPanel, 2);
    targets_["root"] = Entry{.szId = "root", .widget = rootPanel};
    designWidth = kDesignWidth, designHeight = kDesignHeight;

    auto grid = QKImage::create();
    grid->setTexture("test/grid.png");
    grid->setSizeType(QK_SIZE_CORRDS);
    grid->setSize({kDesignWidth, kDesignHeight});
    grid->setAnchorPoint({0, 0});
    // The grid is a plain node under the root panel and gets no registry entry, so it is neither
    // listed among root's children nor reachable by id.
    grid->setTag(1);
    grid->setPosition({0, 0});
    rootPanel->addChild(grid, 0);

    auto touch = QKPanel::create();
    touch->setSize(frame);
    touch->setTouchEnabled(true);
    layer->addChild(touch, kTouchPanelZ);
    targets_["touchPanel"] = Entry{.szId = "touchPanel", .widget = touch};
    installTouchPanel(*touch);

    // Selection, locks and root panels hold ids from the previous scene, which no longer exist
    // after a reset through removeAllChildren.
    tRootPanel.clear();
    tLockTargets.clear();
    tSelectedIDs.clear();
    registerKeyBoardEvent();
    // Comes last so that the receiver gets a scene whose layers and registry entries are complete.
    // The callback may be empty.
    if (showScene_) showScene_(scene_);
}

// --- the registry ----------------------------------------------------------------------------------------------

void EditorSession::addChild(const std::string& parentId, const std::string& childId) {
    // Links only the widgets. The children list and szParentID of the entries are left to the
    // caller, which must update both or the registry drifts from the node tree.
    Entry* parent = find(parentId);
    Entry* child = find(childId);
    if (!parent || !child) return;
    // A plain panel put into a page view becomes its last page; a group button put into a button group becomes
    // one of the group's buttons.
    auto* view = dynamic_cast<QKPageView*>(parent->widget.get());
    // The page test compares the exact description, so a panel subclass that describes itself
    // otherwise is added as an ordinary child. The button test goes by class and accepts
    // subclasses of QKGroupButton too.
    auto* group = dynamic_cast<QKButtonGroup*>(parent->widget.get());
    if (view && child->widget->getDescription() == "QKPanel")
        view->addPage(child->widget);
    else if (auto button = std::dynamic_pointer_cast<QKGroupButton>(child->widget); group && button)
        group->addGroupButton(button);
    else
        parent->widget->addChild(child->widget);
}

// Detaches the widget but leaves its registry entry in place. With keepRecord the selection marks
// and list memberships survive, which a move needs; the caller then has to take the id out of the
// old parent's children itself.
void EditorSession::removeChild(const std::string& parentId, const std::string& childId, bool keepRecord) {
    if (!keepRecord) removeWidgetData(childId, parentId);
    Entry* child = find(childId);
    if (!child) return;
    // A page leaves its page view's pages as well as its node parent.
    if (Entry* parent = find(parentId))
        if (auto* view = dynamic_cast<QKPageView*>(parent->widget.get())) view->removePage(child->widget.get());
    child->widget->removeFromParentAndCleanup(false);
}

// Resets the bookkeeping of a freshly registered entry: parent id, empty child list, selection
// marks and the current size as custom size, not yet in force. The entry must already be in the
// registry, otherwise nothing happens.
void EditorSession::addObjWidgetData(const std::string& id, const std::string& parentId) {
    Entry* e = find(id);
    if (!e) return;
    e->szParentID = parentId;
    e->children.clear();
    makeSelectionMarks(*e);
    e->_bUseCustomSize = false;
    e->customWidth = e->widget->getSize().width;
    e->customHeight = e->widget->getSize().height;
    // A widget dropped into a container keeps its drop point; a linear container lays the others out around it.
    const Entry* parent = find(parentId);
    if (bIsCreate && parent && isContainer(parent->widget.get())) {
        if (auto* panel = dynamic_cast<QKPanel*>(parent->widget.get());
            panel && (panel->getLayoutType() == LayoutType::LinearVertical ||
                      panel->getLayoutType() == LayoutType::LinearHorizontal)) {
            // doLayout would move the new widget too, so its position is noted before and put back
            // after.
            const Vec2 noted = e->widget->getPosition();
            e->widget->setZOrder(1);
            panel->doLayout();
            e->widget->setPosition(noted);
        }
        queueReport(id);
    }
    // The flag covers one widget only. Left set, it would make the next widget added count as
    // dropped by hand as well.
    bIsCreate = false;
}

// Clears what refers to the id outside its own entry: the marks in the scene, the selection, lock
// and root lists, and the parent's child list. The entry itself is erased by removeFromParent.
void EditorSession::removeWidgetData(const std::string& id, const std::string& parentId) {
    Entry* e = find(id);
    if (e && e->rect) {
        e->rect->removeFromParent();
        e->rect.reset();
    }
    if (e && e->scrollRect) {
        e->scrollRect->removeFromParent();
        e->scrollRect.reset();
    }
    // Removes the first match only, so an id listed twice in the selection or lock list keeps one
    // place. The std::erase calls below drop all matches.
    const auto dropOne = [&](std::vector<std::string>& list) {
        if (const auto it = std::find(list.begin(), list.end(), id); it != list.end()) list.erase(it);
    };
    dropOne(tSelectedIDs);
    dropOne(tLockTargets);
    std::erase(tRootPanel, id);
    if (Entry* parent = find(parentId)) std::erase(parent->children, id);
}

// A missing or unknown parent id, or the widget's own id, puts the widget under root and makes it
// the current root panel. An entry already stored under the same id is replaced.
void EditorSession::addToParent(const std::string& id, std::shared_ptr<QKWidget> widget, const Value& args) {
    widget->setPosition({0, 0});
    if (bIsCreate) setMoveCreate(*widget, args);
    // Has to precede the linking, since addChild and addObjWidgetData find the widget through its
    // id.
    targets_[id] = Entry{.szId = id, .widget = widget};
    const std::string parentId = args["szParent"].asString();
    std::string placed = "root";
    if (!args.has("szParent") || !find(parentId) || parentId == id) {
        root()->addChild(widget);
        find("root")->children.push_back(id);
        szCurRootPanelID = id;
    } else {
        placed = parentId;
        addChild(parentId, id);
        find(parentId)->children.push_back(id);
    }
    addObjWidgetData(id, placed);
}

// Does nothing for an unknown parent or an id already taken, so an existing entry is never
// overwritten. A clone can bring its own z-order, which is why the id is appended first and then
// moved to its proper place by reorderChild.
void EditorSession::addClone(const std::string& id, std::shared_ptr<QKWidget> widget, const std::string& parentId) {
    if (!find(parentId) || find(id)) return;
    targets_[id] = Entry{.szId = id, .widget = std::move(widget)};
    addObjWidgetData(id, parentId);
    find(parentId)->children.push_back(id);
    addChild(parentId, id);
    reorderChild(parentId, id);
}

// Works from the leaves up: the subtree goes first, then the widget, then its entry, and a
// container parent is laid out again to close the gap. The root entry is refused because other
// methods depend on it.
void EditorSession::removeFromParent(const std::string& id) {
    Entry* e = find(id);
    if (!e || id == "root") return;
    const std::vector<std::string> children = e->children;  // the walk changes the list
    for (const auto& child : children)
        if (find(child)) removeFromParent(child);
    // Looked up again because the recursion has erased other entries in the meantime. The parent
    // id is copied for a similar reason: it is still needed after this entry is gone.
    e = find(id);
    const std::string parentId = e->szParentID;
    auto keep = e->widget;  // lives to the end of the frame, as removed nodes do
    removeChild(parentId, id, false);
    targets_.erase(targets_.find(id));
    if (Entry* parent = find(parentId); parent && isContainer(parent->widget.get()))
        if (auto* panel = dynamic_cast<QKPanel*>(parent->widget.get())) panel->doLayout();
}

// With an id this removes that widget along with its subtree, not just its children. With an empty
// id it throws away the whole scene and builds a new one.
void EditorSession::removeAllChildren(const std::string& id) {
    if (!id.empty()) {
        removeFromParent(id);
        return;
    }
    // The order counts here: uiLayer needs the registry, so the layer is emptied before the clear,
    // and the registry must let go of its widgets before the cleanup can find their textures
    // unused.
    if (mapData && mapData->objGridLayer) mapData->dispose();
    if (QKPanel* layer = uiLayer()) layer->removeAllChildren();
    targets_.clear();
    cleanUpResource();
    init();
}

void EditorSession::cleanUpResource() {
    Director::clearMovieClipCache();
    Director::removeUnusedSpriteFrames();
    Director::removeUnusedTextures();
}

// Moves a widget with its subtree to another parent. Its own child list is untouched, so
// descendants follow without any change to their entries.
void EditorSession::changeParent(const std::string& id, const Value& args) {
    Entry* e = find(id);
    if (!e || id == "root") return;
    std::string target = args["szParentId"].asString();
    if (target == e->szParentID && args.has("szParentId")) return;
    if (!find(target)) {
        print({"changeParent: no parent " + target + ", the widget goes under the root"});
        target = "root";
    }
    // A widget cannot go under itself or one of its own descendants.
    for (const Entry* p = find(target); p && p->szId != "root"; p = find(p->szParentID)) {
        if (p->szId == id) {
            print({"changeParent: " + target + " lies inside " + id + ", nothing moves"});
            return;
        }
    }
    // Tested again because the fallback may have changed the target to root, where the widget may
    // already be.
    if (target == e->szParentID) return;
    // Taken before the widget is detached, because its world position depends on the old parent's
    // transform.
    const Vec2 world = e->widget->convertToWorldSpaceAR({0, 0});
    const std::string oldParent = e->szParentID;
    auto held = e->widget;
    removeChild(oldParent, id, true);
    if (Entry* old = find(oldParent)) std::erase(old->children, id);
    addChild(target, id);
    Entry* parent = find(target);
    // A page view is left to place its pages itself, so the old position is not carried over.
    const bool pageView = parent->widget->getDescription() == "QKPageView";
    if (!pageView) held->setPosition(parent->widget->convertToNodeSpaceAR(world));
    e = find(id);
    e->szParentID = target;
    parent->children.push_back(id);
    queueReport(id);
}

// Only collects; composeReplies writes the text. An id may be queued several times, since repeats
// are dropped there, and one queueing with selected set is enough to mark it.
void EditorSession::queueReport(const std::string& id, bool selected) {
    tRetureMsgTarget_.push_back(id);
    if (selected) tRetureMsgSelectedTarget_.push_back(id);
    bIsNeedToSetCmdGet_ = true;
}

// Keeps the child list sorted by z-order, with a newcomer behind siblings of equal z. For siblings
// with z 0, 1, 1, 2 and a child with z 1, the backward search stops at the second 1 and base()
// points just past it, before the 2. If no sibling has a z that low, the child goes to the front.
void EditorSession::reorderChild(const std::string& parentId, const std::string& childId) {
    Entry* parent = find(parentId);
    Entry* child = find(childId);
    if (!parent || !child) return;
    auto& list = parent->children;
    if (list.size() == 1 && list.front() == childId) return;
    std::erase(list, childId);
    const int z = child->widget->getLocalZOrder();
    auto at = list.begin();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const Entry* sibling = find(*it);
        if (sibling && sibling->widget->getLocalZOrder() <= z) {
            at = it.base();
            break;
        }
    }
    list.insert(at, childId);
}

// Gives "ID=...;" followed by the fields and a closing "|", so that entries can be strung
// together. Margins appear only when the parent is a container with a known layout type and the
// widget has parameters of that kind. Percentages are stored as fractions: 0.5 is written as
// 50.00.
std::string EditorSession::getTargetMarginOrPosition_CmdGet(const std::string& id) const {
    const Entry* e = find(id);
    if (!e) return {};
    const QKWidget& w = *e->widget;
    const Vec2 p = w.getPosition();
    const Vec2 percent = w.getPositionPercent();
    const std::string shownId = e->szId.empty() ? "root" : e->szId;
    const Entry* parent = find(e->szParentID);
    if (parent && isContainer(parent->widget.get()))
        if (const auto* panel = dynamic_cast<const QKPanel*>(parent->widget.get())) {
            std::optional<LayoutParameterKind> kind;
            switch (panel->getLayoutType()) {
                case LayoutType::LinearVertical:
                case LayoutType::LinearHorizontal:
                    kind = LayoutParameterKind::Linear;
                    break;
                case LayoutType::Relative:
                    kind = LayoutParameterKind::Relative;
                    break;
                case LayoutType::Grid:
                    kind = LayoutParameterKind::Grid;
                    break;
                default:
                    break;
            }
            if (const QKLayoutParameter* parameter = kind ? w.getLayoutParameter(*kind) : nullptr) {
                const QKMargin m = parameter->getMargin();
                return format(
                    "ID=%s;nLeft=%f,nTop=%f,nRight=%f,nBottom=%f,positionX=%f,positionY=%f,nXPer=%.2f, "
                    "nYPer=%.2f|",
                    shownId.c_str(), double(m.left), double(m.top), double(m.right), double(m.bottom), double(p.x),
                    double(p.y), double(percent.x) * 100, double(percent.y) * 100);
            }
        }
    return format("ID=%s;positionX=%f,positionY=%f,nXPer=%.2f, nYPer=%.2f|", shownId.c_str(), double(p.x), double(p.y),
                  double(percent.x) * 100, double(percent.y) * 100);
}

// --- texts ------------------------------------------------------------------------------------------------------

std::optional<Value> EditorSession::load(const std::string& text) {
    // Caches successful parses only; a failed one puts the session into the error state, and the
    // caller has to stop when it gets nullopt.
    if (const auto it = parseCache_.find(text); it != parseCache_.end()) return it->second;  // a fresh copy
    auto value = parseRecordNotation(text);
    if (!value) {
        logError("arguments is invailed");
        enterFatal("arguments is invailed");
        return std::nullopt;
    }
    parseCache_.emplace(text, *value);
    return value;
}

void EditorSession::convertSpecialChar(Value& args) {
    if (!args.has("szText") || !args["szText"].isString()) return;
    static constexpr std::pair<std::string_view, char> kEscapes[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&apos;", '\''}, {"&quot;", '"'}, {"&bslash;", '\\'}};
    const std::string& text = args["szText"].asString();
    std::string out;
    // One pass from left to right, and replaced text is not read again: "&amp;lt;" becomes "&lt;"
    // and not "<". An "&" that starts no known escape is copied as it is.
    for (std::size_t at = 0; at < text.size();) {
        bool replaced = false;
        if (text[at] == '&')
            for (const auto& [escape, character] : kEscapes)
                if (std::string_view(text).substr(at, escape.size()) == escape) {
                    out += character;
                    at += escape.size();
                    replaced = true;
                    break;
                }
        if (!replaced) out += text[at++];
    }
    args.set("szText", out);
}

// Renames older keys to the ones used now and leaves the given arguments unchanged. Arguments
// without frames, or for a control that is not registered, come back as they are.
Value EditorSession::convertParams(const Value& args) const {
    // A key taken from one that is not there stays absent, so that the player does not read it as 0 or "on".
    const auto carry = [](Value& to, std::string_view key, const Value& from) {
        if (Value kept = from; !kept.isNull()) to.set(key, std::move(kept));
    };
    Value copy = args;
    if (!copy.isObject() || !copy.has("frames") || !find(copy["szControlID"].asString())) return copy;
    Value frames = copy["frames"];
    // When percentenable is already there, the frames count as converted and the old keys are left
    // alone.
    if (!frames.has("percentenable")) {
        carry(frames, "percentenable", frames["percentage"]);
        carry(frames, "perposition", frames["percentPosition"]);
        Value::Object kept = frames.asObject();
        kept.erase("percentage");
        kept.erase("percentPosition");
        frames = Value(std::move(kept));
    }
    const Entry* control = find(copy["szControlID"].asString());
    if (control->widget->getDescription() == "QKParticle" && !frames.has("particleData")) {
        Value data;
        carry(data, "bIsPlaying", frames["isPlay"]);
        for (const char* same : {"texturePath", "EmitterMode", "Gravity", "SourcePosition", "PosVar", "StartColor",
                                 "StartColorVar", "EndColor", "EndColorVar", "TotalParticles"})
            carry(data, same, frames[same]);
        carry(data, "Duration", frames["duration"]);
        static constexpr std::pair<const char*, const char*> kPairs[] = {{"Speed", "Speed"},
                                                                         {"TangentialAccel", "TangentialAccel"},
                                                                         {"RadialAccel", "RadialAccel"},
                                                                         {"StartRadius", "MaxRadius"},
                                                                         {"EndRadius", "MinRadius"},
                                                                         {"RotatePerSecond", "RotateSecond"},
                                                                         {"Life", "Life"},
                                                                         {"Angle", "Angle"},
                                                                         {"StartSize", "StartSize"},
                                                                         {"EndSize", "EndSize"},
                                                                         {"StartSpin", "StartSpin"},
                                                                         {"EndSpin", "EndSpin"}};
        // Each x/y pair is split into a value and its variance: Speed with x = 5 and y = 2 gives
        // Speed = 5 and SpeedVar = 2. The second name is the source key, so StartRadius is read
        // from MaxRadius and EndRadius from MinRadius.
        for (const auto& [key, from] : kPairs) {
            carry(data, key, frames[from]["x"]);
            carry(data, std::string(key) + "Var", frames[from]["y"]);
        }
        frames.set("particleData", data);
    }
    copy.set("frames", frames);
    return copy;
}

// --- the dispatcher ---------------------------------------------------------------------------------------------

void EditorSession::enterFatal(std::string_view why) {
    // Prints and logs the reason and sets the flag that test checks on entry. It does not throw,
    // so the caller must return by itself.
    const std::string line(40, '-');
    print({line});
    print({std::string(why)});
    print({line});
    logError(std::string(why));
    bIsError_ = true;
}

// An empty id and no id differ: with "" runCommand serves general commands without a widget, while
// nullopt sends anything but a create command on to the registry lookup.
void EditorSession::setCmdID(std::optional<std::string> id) {
    noCurrent_ = !id.has_value();
    szCMD_ID_ = id.value_or("");
}

bool EditorSession::inMapMode() const { return mapData && mapData->bGridOn; }

bool EditorSession::runCommand(const std::string& name, Value& args) {  // false: the call stops
    // Copied because a handler may change the current id through setCmdID while it runs.
    const std::string id = szCMD_ID_;
    if (mapData && mapData->isMapCommand(name)) {
        // The map commands ignore the widget id; in layout mode only switching on and saving are served.
        if (const Command* command = mapData->command(name)) (*command)(*this, id, args);
        return true;
    }
    if (inMapMode()) {
        // Map mode serves the common commands only (view, alignment, removal, resource paths), as they stand: the
        // id is not looked up first, and a command that checks it does nothing for an id that is not registered.
        if (const auto it = editVirtualBase.find(name); it != editVirtualBase.end()) it->second(*this, id, args);
        return true;
    }
    // A create command names an id that does not exist yet, so it must be served before the lookup
    // below, which treats an unknown id as fatal. It also skips the unescaping of szText.
    if (name.find("create") != std::string::npos || (id.empty() && !noCurrent_)) {
        if (const auto it = editCommand.find(name); it != editCommand.end())
            it->second(*this, id, args);
        else if (const auto it2 = editVirtualBase.find(name); it2 != editVirtualBase.end())
            it2->second(*this, id, args);
        return true;
    }
    Entry* e = find(id);
    if (!e) {
        logInfo("no targets, check log");
        logInfo("检查程序逻辑流程是否正确 (重新启动工具继续编辑)");
        enterFatal("no targets, check log");
        return false;
    }
    convertSpecialChar(args);
    // The kind's own command first, along its base chain; true lets the general one run too.
    bool general = true;
    // The first table along the chain that knows the name wins, and a derived kind thus overrides
    // its base. An empty kind ends the loop, so kindBase must not contain a cycle.
    for (std::string kind = kindOf(*e->widget); !kind.empty();) {
        const auto table = kinds.find(kind);
        if (table != kinds.end())
            if (const auto it = table->second.find(name); it != table->second.end()) {
                general = it->second(*this, id, args);
                break;
            }
        const auto base = kindBase.find(kind);
        kind = base == kindBase.end() ? std::string() : base->second;
    }
    if (general) {
        if (const auto it = editCommand.find(name); it != editCommand.end())
            it->second(*this, id, args);
        else if (const auto it2 = editVirtualBase.find(name); it2 != editVirtualBase.end())
            it2->second(*this, id, args);
    }
    return true;
}

// Runs one call: commands is a list of names, and arguments a list of texts at the same positions,
// each parsed on its own. The first failure ends the call before the replies are composed, and the
// calls after it get the fatal message.
void EditorSession::test(const std::string& id, const std::string& commands, const std::string& arguments) {
    ++nCmdNum;
    result_.clear();
    if (bIsError_) {
        cmdGet_ = fatalMessage();  // the call's own reply, not a line of its own between calls
        return;
    }
    // Must be reset on each way out, otherwise later texts would be stored as replies and not
    // passed on between calls.
    inCall_ = true;
    try {
        std::string line = "recived command:\n\tID:\t" + id;
        if (const Entry* e = find(id))
            line += "\n\tName&Type:\t" + e->widget->getName() + "\t" + std::string(e->widget->getDescription());
        logInfo(line + "\n\tcommands:\t" + commands + "\n\tparams:\t" + arguments);

        const auto argumentList = load(arguments);
        if (!argumentList) return void(inCall_ = false);
        const auto names = load(commands);
        if (!names) return void(inCall_ = false);
        setCmdID(id);
        const auto& list = names->asArray();
        for (std::size_t i = 0; i < list.size(); ++i) {
            // A command whose argument is not a non-empty text, or does not parse to an object,
            // still runs, with an empty object.
            Value args = Value(Value::Object{});
            const Value& text = (*argumentList)[i];
            if (text.isString() && !text.asString().empty()) {
                auto parsed = load(text.asString());
                if (!parsed) return void(inCall_ = false);
                if (parsed->isObject()) args = std::move(*parsed);
            }
            args = convertParams(args);
            // Read before the command runs, since the command may switch modes. Switching the map
            // mode on still gets the layout steps below; switching it off skips them.
            const bool layoutState = !inMapMode();
            if (!runCommand(list[i].asString(), args)) return void(inCall_ = false);
            if (!layoutState) continue;
            // The call's own widget keeps its custom size where nothing else sizes it.
            if (Entry* own = find(id); own && own->_bUseCustomSize) {
                QKWidget& w = *own->widget;
                if (w.getSizeType() == QK_SIZE_ABSOLUTE && !w.isIgnoreContentAdaptWithSize() &&
                    w.getSize().width != own->customWidth && w.getSize().height != own->customHeight)
                    w.setSize({own->customWidth, own->customHeight});
            }
            // Uses the current id, not the call's own, because a handler may have made another
            // widget current.
            if (const Entry* current = find(szCMD_ID_))
                if (const Entry* parent = find(current->szParentID); parent && isContainer(parent->widget.get()))
                    if (auto* panel = dynamic_cast<QKPanel*>(parent->widget.get())) panel->doLayout();
        }
        updateSelectedRect();
        composeReplies(szCMD_ID_);
        logInfo("Run Success " + std::to_string(nCmdNum));
    } catch (const std::exception& error) {
        enterFatal(error.what());
    }
    inCall_ = false;
}

// Completes the result text of the call and turns the queued ids into one report. The result gets
// its geometry prefix only if the handler wrote no position itself.
void EditorSession::composeReplies(const std::string& id) {
    const std::string given = result_;
    if (const Entry* e = find(id); e && (given.empty() || !holdsPositionField(given))) {
        const QKWidget& w = *e->widget;
        std::string reply = format("nX = %lld, nY = %lld, ", wholePart(w.getPositionX()), wholePart(w.getPositionY()));
        // A result of "1" asks for the short form: position without width and height, giving "nX =
        // 10, nY = 20, 1" for a plain widget at (10, 20).
        if (given != "1")
            reply +=
                format("nWidth = %lld, nHeight = %lld, ", wholePart(w.getSize().width), wholePart(w.getSize().height));
        if (hasBlendFunc(w))
            reply += format("BlendFuncSrc = %d, BlendFuncDst = %d, ", w.getBlendFunc().src, w.getBlendFunc().dst);
        if ((w.getSizeType() == QK_SIZE_PERCENT && given != "1") || w.getSizeType() == QK_SIZE_FRAMESIZE)
            reply += format("nWidthPer = %.2f, nHeightPer = %.2f, ", double(w.getSizePercentWidth()) * 100,
                            double(w.getSizePercentHeight()) * 100);
        if (w.getPositionType() == QK_POSITION_PERCENT)
            reply += format("nXPer = %.2f, nYPer = %.2f, ", double(w.getPositionPercentX()) * 100,
                            double(w.getPositionPercentY()) * 100);
        result_ = reply + given;
    }
    // With nothing queued, the previous report text stays in place.
    if (!bIsNeedToSetCmdGet_) return;
    std::string report;
    std::vector<std::string> done;
    // Keeps the order of first queueing and drops repeats as well as ids removed since. If none is
    // left, an empty report is still set.
    for (const auto& queued : tRetureMsgTarget_) {
        if (!find(queued) || std::find(done.begin(), done.end(), queued) != done.end()) continue;
        done.push_back(queued);
        const std::string entry = getTargetMarginOrPosition_CmdGet(queued);
        // For a selected widget the part up to the first ";" is replaced, so "ID=a;positionX=..."
        // becomes "ID=a;bIsSelected=true,positionX=...".
        if (std::find(tRetureMsgSelectedTarget_.begin(), tRetureMsgSelectedTarget_.end(), queued) !=
            tRetureMsgSelectedTarget_.end())
            report += "ID=" + queued + ";bIsSelected=true," + entry.substr(entry.find(';') + 1);
        else
            report += entry;
    }
    tRetureMsgTarget_.clear();
    tRetureMsgSelectedTarget_.clear();
    bIsNeedToSetCmdGet_ = false;
    setCmdGetString(report);
}

}  // namespace nf::editor
