#pragma once
// The base of every screen, popup, page and embedded panel: a panel that builds itself from a layout, holds its
// child screens and forwards the life-cycle calls of its scene to them, and owns the subscriptions of its handlers.
//
// Screens are built in two phases through makeLayer<T>(...): the constructor stores what it is given, then
// initLayer() loads the layout and calls the overridden initUI() and registerEvents().
//
//     void MissionDetailLayer::initUI(const WidgetPtr& ui) {
//         BaseLayer::initUI(ui);
//         title_ = find<QKLabel>("txt_title");  // throws, naming layout and widget, if it is missing
//     }
//     void MissionDetailLayer::registerEvents() {
//         onClick("btn_attack", [this] { attack(); });
//         listen(MainPlayer::CoinChange, [this] { refreshUI(); });
//     }
#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/Director.h"
#include "framework/core/Event.h"
#include "framework/core/Game.h"
#include "framework/core/Scope.h"
#include "game/common/GameSounds.h"
#include "widgets/QKPanel.h"

namespace nf {

class BaseLayer;
using LayerPtr = std::shared_ptr<BaseLayer>;

/// How screens get their layouts: the game registers the layout loader here; tests may register trees built in code.
struct ScreenLayouts final : Service {
    std::function<WidgetPtr(std::string_view path)> load;
};

/// A broken layout contract: a widget a screen needs is missing or of another kind.
struct MissingWidget : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class BaseLayer : public QKPanel {
public:
    /// layoutPath: the module path of the screen's layout ("uiconfig_zelqor_new.common.ToastMessage"), empty for a
    /// screen without one. data: the constructor argument, kept unchanged.
    explicit BaseLayer(std::string layoutPath = {}, std::any data = {});
    ~BaseLayer() override;

    std::string_view getDescription() const override { return "BaseLayer"; }

    /// The second phase of construction; the default loads the layout. Screens whose layout is chosen later
    /// override it to do nothing and call init themselves.
    virtual void initLayer() { init(layoutPath_); }
    /// Builds the layout (an empty path: no layout), takes the root's size or percent size, then initUI and
    /// registerEvents.
    BaseLayer& init(std::string_view layoutPath);
    /// The same over a widget tree built by the caller.
    BaseLayer& init(const WidgetPtr& root);

    // --- life cycle: each forwards to the child screens, over the list as it was when the call began ------------
    /// The scene was entered through a scene change.
    virtual void enter(const std::any& sceneData);
    /// The scene has entered (again, also after a pushed scene was popped).
    virtual void onSceneEnter();
    /// The scene stops running.
    virtual void onSceneExit();
    /// Shown, or the top screen again, or after a reconnect.
    virtual void onShow();
    /// After a reconnect: ask the server again for what is shown.
    virtual void reShow();
    /// Another screen was shown over this one.
    virtual void onHide();
    virtual void onClose();

    // --- child screens --------------------------------------------------------------------------------------
    /// Attaches a child screen: its parent panel, if it has one, stands for it in the display tree.
    void addLayer(const LayerPtr& layer);
    /// Detaches a child screen; with cleanup it is disposed first, without it survives intact.
    void removeLayer(BaseLayer& layer, bool cleanup = true);
    /// Child screens, bottom first.
    const std::vector<LayerPtr>& childLayers() const { return childArr_; }

    /// Releases the screen: events, then the layout, then the child screens. The node stays where it is.
    virtual void dispose();

    virtual void initUI(const WidgetPtr& ui);
    /// Drops the layout; subclasses drop widget references and kill their tweens first.
    virtual void removeUI();
    virtual void registerEvents() {}
    /// Ends every subscription made through the screen's scope (listen, onClick, timers); twice is harmless.
    virtual void removeEvents();

    // --- fields -----------------------------------------------------------------------------------------------
    /// The creation number: 0 for the first screen a game builds, one more for each after.
    int creationIndex() const { return creationIndex_; }
    QKWidget* ui() const { return ui_.get(); }
    const std::string& layoutPath() const { return layoutPath_; }
    const std::any& data() const { return data_; }
    void setData(std::any data) { data_ = std::move(data); }
    /// The backdrop the screen stack wraps the screen in, or null. The display tree owns it; the screen only
    /// points at it (it holds the screen as its child).
    std::shared_ptr<QKPanel> parentPanel() const { return parentPanel_.lock(); }
    void setParentPanel(std::shared_ptr<QKPanel> panel) { parentPanel_ = std::move(panel); }
    /// The node that stands for the screen in the display tree: the parent panel or the screen.
    engine::NodePtr displayNode();

    /// The key the screen stack finds the screen by: its module path, or what the screen names itself.
    const std::string& layerName() const { return layerName_; }
    void setLayerName(std::string name) { layerName_ = std::move(name); }
    /// The scene the screen was shown on.
    engine::NodeRef toScene;
    /// Set when the screen stack shows it.
    bool isShow = false;
    /// A dialog the player must answer: a tap on the backdrop or the back key does not close it.
    bool isCanNotClose = false;
    /// A passing card (a result that goes by itself and has no close button): the screen it tells of stays in sight
    /// under it, as it was, where a popup opened over another popup takes that one out of sight on a dark veil.
    bool isPassingCard = false;

    // --- helpers for subclasses -----------------------------------------------------------------------------
    /// The widget at a dotted name path below the layout root; throws, naming layout and widget, when it is missing
    /// or of another kind.
    template <class T = QKWidget>
    T* find(std::string_view path) const {
        auto* found = dynamic_cast<T*>(findWidget(path));
        if (!found) throw MissingWidget(missingMessage(path));
        return found;
    }
    /// The same, null when missing.
    template <class T = QKWidget>
    T* findOptional(std::string_view path) const {
        return dynamic_cast<T*>(findWidget(path));
    }
    /// Binds a click handler through the screen's scope, replacing any before; removeEvents silences it. The click
    /// plays the sound first (the default click sound unless another is given).
    void onClick(QKWidget& widget, std::function<void()> handler, ClickSound sound = play_press);
    void onClick(std::string_view path, std::function<void()> handler, ClickSound sound = play_press) {
        onClick(*find(path), std::move(handler), sound);
    }
    template <class... Args, class F>
    void listen(const Event<Args...>& event, F&& fn, EventTarget target = kGlobalTarget) {
        the<Director>().listen(scope_, event, std::forward<F>(fn), target);
    }
    TimerId addTimer(double delayMs, int repeatCount, Timers::Callback onComplete, Timers::Callback onTick = nullptr) {
        return the<Director>().addTimer(scope_, delayMs, repeatCount, std::move(onComplete), std::move(onTick));
    }
    const Scope& scope() const { return scope_; }

protected:
    void setLayoutPath(std::string path) { layoutPath_ = std::move(path); }

private:
    template <class F>
    void forward(F call);
    QKWidget* findWidget(std::string_view path) const;
    std::string missingMessage(std::string_view path) const;

    std::any data_;
    std::vector<LayerPtr> childArr_;
    int creationIndex_ = 0;
    WidgetPtr ui_;
    std::weak_ptr<QKPanel> parentPanel_;
    std::string layoutPath_, layerName_;
    Scope scope_;
};

/// Counts the screens a game builds (their creation numbers).
struct LayerCounter final : Service {
    int next = 0;
};

/// Builds a screen in both phases: the constructor with its arguments, then initLayer().
template <class T, class... Args>
std::shared_ptr<T> makeLayer(Args&&... args) {
    auto layer = std::make_shared<T>(std::forward<Args>(args)...);
    layer->initLayer();
    return layer;
}

}  // namespace nf
