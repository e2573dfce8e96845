#pragma once
// The editing mode: the editor shell (a desktop program outside the client) drives the client through one entry,
// test(id, commands, arguments), whose three texts are in the record notation: the command names, their argument
// texts, and per command a record of named fields. Each call runs its commands against the registry of edited
// widgets, keyed by the shell's ids, and leaves two replies: the result reply and the CmdGet reply. Once an argument
// text cannot be read, or a command names an id that is not registered, the session is in its fatal state and every
// later call answers with the fatal message only.
//
// One session lives in the Game; it keeps the registry, the lists, the scroll position and the parse cache, so that
// rebuilding the edit scene keeps what must survive it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "framework/core/Game.h"
#include "framework/core/Scope.h"
#include "framework/core/Value.h"
#include "widgets/WidgetTypes.h"

namespace nf {
class QKWidget;
class QKPanel;
class QKImage;
class QKDrawNode;
namespace engine {
class Scene;
}
}  // namespace nf

namespace nf::editor {

class EditMapData;

/// What the editing mode keeps of a registered widget beside the widget itself.
struct Entry {
    std::string szId{};
    std::shared_ptr<QKWidget> widget{};
    std::vector<std::string> children{};
    std::string szParentID{};
    std::shared_ptr<QKImage> rect{};               // the selection rectangle, in the UILayer
    std::shared_ptr<QKImage> scrollRect{};         // a scroll view's outline of its inner container
    float scaleAtCornerX = 1, scaleAtCornerY = 1;  // the scales when a corner drag began
    std::shared_ptr<QKImage> objReferenceImage{};  // a picture laid over the widget to copy a design from
    double labelStrokeSize = 1;                    // a title stroke, re-applied whole
    Color3 labelStrokeColor{0, 0, 0};
    Color3 labelShadowColor{0, 0, 0};  // a label's shadow, kept to switch it off and on again
    Vec2 labelShadowOffset{1, 1};
    double labelShadowOpacity = 1;  // 0 to 1
    Color3 labelFontFillColor{255, 255, 255}, labelMixColor{255, 255, 255};
    bool _bUseCustomSize = false;
    float customWidth = 0, customHeight = 0;
    bool _bIsRoot = false, _bIsSetPercentage = false;
    double visibleRectPercent = 100;
    // Placement in a layout container: the parts of a relative alignment, the linear placement across the layout,
    // and the last gravity set for each linear direction (restored when the parent's layout type changes).
    std::optional<int> _RelativeVertical{}, _RelativeHorizontal{}, _RelativePadding{};
    std::optional<int> _LinearHorizontal{}, _LinearVertical{};
    std::optional<int> nHGravity{}, nVGravity{};
    Size _tDesignSize{0, 0};                     // an adaptive panel's design size
    std::string _SelectedGroupButtonID{};        // a button group's member last selected by the shell
    std::string _szMCPath{};                     // the file a movie clip shows
    std::optional<Vec2> _actionBaseAttribute{};  // a control's base scale in the layout action last edited or played
};

class EditorSession;
/// A command: (session, the widget id, its argument record). A kind's command answers true to let the general
/// command of the same name run after it.
using Command = std::function<bool(EditorSession&, const std::string& id, Value& args)>;
using CommandTable = std::map<std::string, Command, std::less<>>;

class EditorSession final : public Service {
public:
    static constexpr float kDesignWidth = 480, kDesignHeight = 320;
    static constexpr int kSelectionZ = 1010000, kMultiSelectZ = 1001000, kTouchPanelZ = 100;
    static constexpr double kScrollUnit = -5000;

    /// The frame size is the platform window's; the scene changer shows the edit scene.
    EditorSession(float frameWidth, float frameHeight, std::function<void(std::shared_ptr<engine::Scene>)> showScene);
    ~EditorSession() override;

    // --- the shell's entry and its replies ---------------------------------------------------------------------
    void test(const std::string& id, const std::string& commands, const std::string& arguments);
    /// The host's two strings. A CmdGet reply that an input handler sets between calls is handed to the listener.
    void setGlobleString(std::string text) { result_ = std::move(text); }
    const std::string& getGlobleString() const { return result_; }
    void setCmdGetString(std::string text);
    const std::string& getCmdGetString() const { return cmdGet_; }
    std::function<void(const std::string&)> onCmdGetBetweenCalls;
    bool isFatal() const { return bIsError_; }
    /// Enters the fatal state for good, the reason printed between two lines of dashes and logged as an error.
    void enterFatal(std::string_view why);
    static std::string fatalMessage();

    // --- the edit scene and the registry -----------------------------------------------------------------------
    /// Builds the edit scene and shows it.
    void init();
    Entry* find(std::string_view id);
    /// The entry of a registered widget, or null.
    Entry* entryOf(const QKWidget& widget);
    const Entry* find(std::string_view id) const;
    bool isRegistered(std::string_view id) const { return find(id) != nullptr; }
    /// Registers a new widget and places it under args.szParent (or the root).
    void addToParent(const std::string& id, std::shared_ptr<QKWidget> widget, const Value& args);
    /// Registers a copy under id as a child of parentId (the page and group rules of adding a child apply) and
    /// keeps the parent's children in z-order.
    void addClone(const std::string& id, std::shared_ptr<QKWidget> widget, const std::string& parentId);
    void removeFromParent(const std::string& id);
    /// "" clears the canvas, lets go of what only it used and builds a new edit scene; an id removes that widget.
    void removeAllChildren(const std::string& id);
    /// Drops the cached movie clips, then the sprite frames and the textures that nothing uses any more.
    static void cleanUpResource();
    void changeParent(const std::string& id, const Value& args);
    /// The position or margin entry of a widget: "ID=...;positionX=...,...|".
    std::string getTargetMarginOrPosition_CmdGet(const std::string& id) const;
    /// Queues a widget for the CmdGet report of this call (or the next, between calls).
    void queueReport(const std::string& id, bool selected = false);
    /// Keeps the parent's children list in z-order after a child's z-order changed.
    void reorderChild(const std::string& parentId, const std::string& childId);
    /// The kind of a widget: its description without "QK".
    static std::string kindOf(const QKWidget& widget);

    std::vector<std::string> tSelectedIDs, tLockTargets, tRootPanel;
    std::string szCurRootPanelID;
    bool _UIActionModel = false;
    Value uiActionModelValue;
    double scrollX = 0, scrollY = 0;
    float designWidth = kDesignWidth, designHeight = kDesignHeight;

    QKPanel* uiLayer() const;
    QKPanel* root() const;
    QKPanel* touchPanel() const;
    std::shared_ptr<engine::Scene> scene() const { return scene_; }
    Size frameSize() const { return {frameWidth_, frameHeight_}; }

    // --- the command tables ------------------------------------------------------------------------------------
    /// The state object's commands (layout editing) and the general set both states fall back to.
    CommandTable editCommand, editVirtualBase;
    /// The grid map data mode; while it is on, it is the command state in place of layout editing.
    std::unique_ptr<EditMapData> mapData;
    bool inMapMode() const;
    /// Each kind's own commands, and the kind whose table it extends.
    std::map<std::string, CommandTable, std::less<>> kinds;
    std::map<std::string, std::string, std::less<>> kindBase;

    /// The parsed form of a text, a fresh copy on every use; nothing (and the fatal state) when it cannot be read.
    std::optional<Value> load(const std::string& text);
    /// Decodes the escapes of args.szText in one pass from left to right.
    static void convertSpecialChar(Value& args);
    /// Brings a keyframe argument record to the current key set.
    Value convertParams(const Value& args) const;

    int nCmdNum = 0;

    // --- the keyboard ------------------------------------------------------------------------------------------
    /// The arrow keys' steps, kept for the whole run; Space and Shift held, for the canvas's drags.
    double nNormalStep = 1, nCtrlStep = 10;
    bool bSpaceDown = false, bShiftDown = false;
    /// Installs the editor's key handlers on the key registry, once for the run.
    void registerKeyBoardEvent();
    /// Nudges the selection (design mode only) and reports what moved through the CmdGet reply.
    void moveSelectedBy(engine::Vec2 offset);
    bool hasSelectedAncestor(const std::string& id) const;
    /// The widget the later commands of the call concern; nothing leaves no current widget, so that a later
    /// command that creates nothing ends in the fatal state.
    void setCmdID(std::optional<std::string> id);
    const std::string& currentId() const { return szCMD_ID_; }

    // --- the canvas's touches ----------------------------------------------------------------------------------
    static constexpr float kRectMargin = 3;
    /// The topmost hittable widget at a world point within the subtree of id: later children above earlier ones
    /// and children above their parent; a hidden widget hides its subtree, a disabled or locked one only itself.
    std::optional<std::string> checkTouchEvent(const std::string& id, Vec2 point) const;
    /// The click rule: a plain click replaces the selection, a Ctrl-click adds a widget or takes a selected one out
    /// unless it is the last. An empty id only clears the selection (unless Ctrl is held).
    void updateSelectedID(const std::string& id);
    /// An empty id hides every selected widget's marks and clears the selection; an id shows or hides its marks.
    void setSelectedRectVisible(const std::string& id, bool visible);
    /// Lays the selected widgets' rectangles over them on screen; unregistered ids are skipped.
    void updateSelectedRect();
    /// "ID=...;bIsSelected=true,positionX=...|" per selected, enabled widget; "ID=;|" with nothing selected.
    std::string selectionReport() const;
    /// Places a widget created after a drop or a right click at that point; the args go on unchanged otherwise.
    void setMoveCreate(QKWidget& widget, const Value& args);
    /// Ends a pending drop placement.
    void lostFocus();
    /// Reports the widget's clicks while design mode is off (check boxes, bars, sliders, group buttons).
    void registerEvents(QKWidget& widget);
    /// The click report of a widget given registerEvents, sent as the CmdGet reply.
    void onTouchClick(QKWidget& widget);
    bool isCtrlDown() const;
    bool isLocked(const std::string& id) const;
    bool isSelected(const std::string& id) const;

    bool bTouchInTargets = false, bIsMoved = false, bIsCreate = false;
    std::optional<Vec2> startPos;
    std::string szPressedID;
    Vec2 posCreate{0, 0};
    std::optional<Vec2> posLastMove;
    Color3 colorSelectedRect{100, 149, 237};
    QKDrawNode* multiSelectRect() const { return band_.get(); }
    /// Lives as long as the session: a handler left on a widget checks it before it touches the session.
    std::weak_ptr<int> alive() const { return life_; }

private:
    void installTouchPanel(QKPanel& panel);
    void onTouchPanelBegan(QKWidget& panel);
    void onTouchPanelMoved(QKWidget& panel);
    void onTouchPanelEnded(QKWidget& panel);
    void panStep(Vec2 point);
    void dragSelection(Vec2 point);
    void drawBand(Vec2 from, Vec2 to);
    void hideBand();
    void selectInBand();
    void makeSelectionMarks(Entry& entry);
    void touchBegan_TargetCornerToScale(QKWidget& handle);
    void touchMove_TargetCornerToScale(QKWidget& handle);
    void touchEnd_TargetCornerToScale(QKWidget& handle);
    /// Whether the selected widget takes part in a drag or a corner scaling.
    bool movesWithSelection(const std::string& id) const;
    void restoreDropTarget();
    /// The create drag's highlight over the widget under the point, or the current root panel.
    std::string createWidgetTouchMoved(Vec2 point);
    void rightButtonDown(Vec2 point);

    std::shared_ptr<QKDrawNode> band_;
    Vec2 bandStart_{0, 0}, bandEnd_{0, 0};
    Vec2 objPos_{0, 0}, objCurPos_{0, 0}, handleLast_{0, 0};
    std::string objCreateTarget_, savedShader_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);  // handlers on widgets check that the session lives
    friend void registerTouchCommands(EditorSession&);

    bool runCommand(const std::string& name, Value& args);
    void composeReplies(const std::string& id);
    void addChild(const std::string& parentId, const std::string& childId);
    void removeChild(const std::string& parentId, const std::string& childId, bool keepRecord);
    void addObjWidgetData(const std::string& id, const std::string& parentId);
    void removeWidgetData(const std::string& id, const std::string& parentId);

    float frameWidth_, frameHeight_;
    std::function<void(std::shared_ptr<engine::Scene>)> showScene_;
    std::shared_ptr<engine::Scene> scene_;
    std::map<std::string, Entry, std::less<>> targets_;
    std::map<std::string, Value, std::less<>> parseCache_;
    std::string result_, cmdGet_;
    std::string szCMD_ID_;
    bool noCurrent_ = false;
    bool keysInstalled_ = false;
    bool bIsError_ = false;
    bool inCall_ = false;
    bool bIsNeedToSetCmdGet_ = false;
    std::vector<std::string> tRetureMsgTarget_, tRetureMsgSelectedTarget_;
    Scope scope_;
};

/// Fills the session's tables with every command.
void registerCommands(EditorSession& session);
/// The keyboard step and the alignment commands.
void registerKeyCommands(EditorSession& session);
/// The selection commands, the palette's create drag and the right button.
void registerTouchCommands(EditorSession& session);

}  // namespace nf::editor
