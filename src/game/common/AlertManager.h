#pragma once
// The screen stack: through it the game opens, closes and finds screens, and changes scenes. For each scene it
// keeps the screens it put there, in opening order, the last on top; it builds screens from their module paths,
// keeps some in a cache for reuse, puts a backdrop behind each by its display mode, and drives the screens'
// onShow / onHide and registerEvents / removeEvents.
//
// Every opening is two steps, add then show:
//     auto* layer = alerts.addLayerByFile<MissionDetailLayer>("logic.mission.MissionDetailLayer",
//     LayerMode::BlockAndGray); layer->setData(stage); alerts.show();
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/Game.h"
#include "framework/core/SceneManager.h"
#include "game/common/BaseLayer.h"

namespace nf {

class BaseScene;
class TouchDispatcher;

/// What lies behind a screen while it is open.
enum class LayerMode {
    Block,              // touches outside do not reach the screens below
    BlockAndGray,       // and the screens below are dimmed: the usual popup
    BlockAndGrayClose,  // and a tap on the veil closes the screen
    BlockClose,         // touches blocked, a tap outside closes
    None,               // no backdrop
};

/// The opening (and closing) animation.
enum class LayerTween { Tween1, Tween0, None };

/// Screens register a factory under their module path ("logic.mission.MissionLayer"), once, at start.
using ScreenFactory = std::function<LayerPtr()>;
void registerScreen(std::string path, ScreenFactory factory);
bool hasScreen(std::string_view path);
/// A new screen of a registered module path, named by it, that a scene hosts itself; throws for an unknown path.
LayerPtr buildScreen(std::string_view path);
/// Registered module paths in ascending order (the tour opens each).
std::vector<std::string> registeredScreens();

/// Registers T, built in both phases, under a module path: `static ScreenRegistration<MissionLayer> reg{"logic..."};`
template <class T>
struct ScreenRegistration {
    explicit ScreenRegistration(std::string path) {
        registerScreen(std::move(path), [] { return LayerPtr(makeLayer<T>()); });
    }
};

class AlertManager final : public Service {
public:
    /// The top screen of the current scene changed (shown, closed, brought forward); the tutorial checks its step.
    static constexpr Event<> TOP_CHANGED{"AlertManager.TOP_CHANGED"};

    AlertManager();
    ~AlertManager() override;

    // --- opening --------------------------------------------------------------------------------------------
    /// A new screen of the registered module path, named by it and waiting for show(); throws for an unknown path.
    BaseLayer& addLayerByFile(std::string_view path, std::optional<LayerMode> mode = std::nullopt,
                              std::optional<LayerTween> tween = std::nullopt);
    template <class T>
    T& addLayerByFile(std::string_view path, std::optional<LayerMode> mode = std::nullopt,
                      std::optional<LayerTween> tween = std::nullopt) {
        return cast<T>(addLayerByFile(path, mode, tween), path);
    }
    /// A screen the caller built; found by its own layer name, if any.
    void addLayer(const LayerPtr& layer, std::optional<LayerMode> mode = std::nullopt,
                  std::optional<LayerTween> tween = std::nullopt);
    /// The cached screen of that path (built on the first call), waiting for show(). While it is still open, the
    /// new opening waits until it has closed.
    BaseLayer& addLayerToQueueAndCacheByFile(std::string_view path, std::optional<LayerMode> mode = std::nullopt,
                                             std::optional<LayerTween> tween = std::nullopt);
    template <class T>
    T& addLayerToQueueAndCacheByFile(std::string_view path, std::optional<LayerMode> mode = std::nullopt,
                                     std::optional<LayerTween> tween = std::nullopt) {
        return cast<T>(addLayerToQueueAndCacheByFile(path, mode, tween), path);
    }
    /// Shows every screen added since the last show, in order, on the current scene.
    void show();

    // --- closing --------------------------------------------------------------------------------------------
    /// Closes the top screen of the current scene; nothing when none is open.
    void close(std::optional<LayerTween> tween = std::nullopt);
    /// Closes that screen wherever it stands; those above stay.
    void closeLayer(BaseLayer& layer);
    void closeLayerByName(std::string_view name);
    /// Closes every screen opened on the current scene; its bottom screen stays.
    void closeAll();
    /// Closes the screen and every screen above it.
    void closeAllToLayer(BaseLayer& layer);
    /// Closes every screen above the screen, which stays.
    void closeAllBeforLayer(BaseLayer& layer);
    void closeAllAtCurrentScene();
    /// Closes every screen opened on that scene (a scene being left names itself).
    void closeAllAtScene(BaseScene& scene);
    /// Closes the screen when it is open on the current scene, else the top screen (close listeners).
    void closeGivenOrTop(BaseLayer* layer);

    // --- finding --------------------------------------------------------------------------------------------
    BaseLayer* getLayerByName(std::string_view name) const;
    BaseLayer* getTopLayer() const;
    /// Whether a popup stands open on the scene: a framed screen smaller than the window, or any screen that dims
    /// what lies below it. What must stay under popups (the marquee) keeps out of sight then.
    bool hasPopupOn(const BaseScene& scene) const;
    /// Open or waiting on the current scene.
    bool isInQueueByKey(std::string_view name) const;
    /// Brings the open screen of that name to the top and shows it.
    void showLayerByName(std::string_view name);
    /// The screens opened on the current scene, bottom first.
    std::vector<BaseLayer*> openLayers() const;
    bool isCached(const BaseLayer& layer) const;

    // --- scenes ---------------------------------------------------------------------------------------------
    engine::ScenePtr changeScene(const SceneTarget& target, SceneData data = {},
                                 std::optional<int> changeType = std::nullopt);
    /// Changes to the scene (replace), forgetting waiting screens first.
    engine::ScenePtr changeSceneForce(const SceneTarget& target);

    /// Every screen of the current scene still opening comes to rest at once: a press on a popup that still grows
    /// is taken where its buttons stand at rest, where it met the smaller frame or nothing.
    void finishOpenings();
    /// Has the dispatcher finish the openings before each press (the game's own dispatcher has it from the start).
    static void finishOpeningsBeforePresses(TouchDispatcher& touches);

    // --- life cycle -----------------------------------------------------------------------------------------
    /// Scene hooks: a scene's stack survives its exit and is current again when it comes back.
    void onEnter(BaseScene& scene);
    void onExit(BaseScene& scene);
    /// Forgets every waiting and open screen at once, without animations; cached ones leave their scenes intact.
    void clear();
    void clearAllCache();
    void restart();

    /// Run once by the main town when it enters.
    std::function<void()> Force_Scene_Callback;

private:
    struct Entry {
        LayerPtr layer;
        std::optional<LayerMode> mode;
        LayerTween tween = LayerTween::Tween1;
        Vec2 rest;                    // where the screen stands when its opening tween is over
        engine::NodeRef hiddenClose;  // its close button, while a smaller popup stands over it
    };
    template <class T>
    static T& cast(BaseLayer& layer, std::string_view path) {
        auto* typed = dynamic_cast<T*>(&layer);
        if (!typed) throw std::logic_error("screen " + std::string(path) + " is of another class");
        return *typed;
    }
    void queue(const LayerPtr& layer, std::optional<LayerMode> mode, std::optional<LayerTween> tween);
    void showOne(BaseScene& scene, Entry entry);
    void closeEntry(std::vector<Entry>& stack, std::size_t index, bool showNext, LayerTween tween = LayerTween::Tween1);
    void closeFrom(BaseLayer& layer, bool includeIt);
    std::vector<Entry>* stackOf(const BaseScene* scene);
    const std::vector<Entry>* stackOf(const BaseScene* scene) const;
    bool isOpenAnywhere(const BaseLayer& layer) const;
    std::shared_ptr<QKPanel> wrap(Entry& entry);
    static void playOpening(Entry& entry);
    static void endOpening(Entry& entry);
    static void fadeVeil(BaseScene& scene, const Entry& entry, LayerTween tween);
    void topChanged();

    std::map<std::uint64_t, std::vector<Entry>> stacks_;  // by scene id
    std::vector<Entry> waiting_;
    std::vector<Entry> deferred_;  // cached screens added again while still open
    std::map<std::string, LayerPtr, std::less<>> cache_;
    std::set<const BaseLayer*> eventsRemoved_;  // cached screens closed since they last bound their events
};

}  // namespace nf
