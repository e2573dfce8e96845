#pragma once
// The one object through which screens and managers reach the framework: events, per-frame callbacks, timers and
// tweens, the clock, and node lookup by name. The host calls update() once per frame with the frame time; the
// director then advances the timers first and the per-frame callbacks second, and does nothing else: tweens run as
// engine actions and events are dispatched synchronously when raised.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/core/EnterFrame.h"
#include "framework/core/Event.h"
#include "framework/core/Game.h"
#include "framework/core/Timers.h"
#include "framework/core/Tween.h"

namespace nf::engine {
class Node;
class Renderer;
class Texture;
}  // namespace nf::engine

namespace nf {

class Clock;
class QKImage;
class TweenManager;

class Director final : public Service {
public:
    /// The clock is injected: the game gives a real one, tests a stepped one. Without one, a real clock is used.
    explicit Director(std::unique_ptr<Clock> clock = nullptr);
    ~Director() override;

    Clock& clock() { return *clock_; }
    EventBus& events() { return events_; }
    EnterFrame& enterFrame() { return enterFrame_; }
    Timers& timers() { return timers_; }
    TweenManager& tweens() { return *tweens_; }

    // --- the loop -------------------------------------------------------------------------------------------
    /// Starts the per-frame loop (paused from construction until then); nothing when it already runs.
    void start() { resume(); }
    void resume() { paused_ = false; }
    void pause() { paused_ = true; }
    bool isPaused() const { return paused_; }
    /// Resets the log filter, forgets every event listener, per-frame callback, timer, tween registration, scene and
    /// server message handler, starts the loop again and, given a scene type, changes to it.
    void reset(const std::optional<std::string>& sceneType = std::nullopt);
    /// The frame: timers, then per-frame callbacks, with dt (seconds) scaled by the time scale. Nothing when paused.
    void update(double dt);
    /// Speeds up (> 1) or slows down (< 1) timers, per-frame callbacks and whatever else asks for it.
    void setTimeScale(double scale) { timeScale_ = scale > 0 ? scale : 0; }
    double timeScale() const { return timeScale_; }
    /// Frames per second the host aims for: the running application's frame interval becomes its inverse (the
    /// director keeps it too, for a run without an application).
    void setFPS(double fps);
    double getFPS() const { return 1 / frameInterval(); }
    /// The running application's frame interval, or the director's own without one.
    double frameInterval() const;
    /// A counter for unique names: 1, 2, 3 ... (0 again after reset).
    int nameCount() { return ++nameCount_; }

    // --- the device ---------------------------------------------------------------------------------------------
    /// Seconds a press waits before the widgets under it hear of it (0: at once); a press that moves or ends
    /// sooner begins first.
    static void setTouchBeganDefaultDelay(double seconds);
    /// True keeps the display awake while the game runs (no screen saver), false lets it sleep.
    static void disableDiviceSleep(bool keepAwake);

    // --- debugging ------------------------------------------------------------------------------------------
    /// The on-screen debugger panel, when the debug tools open one: it shows the lines print writes at level 1.
    void setDebugerLayer(std::function<void(std::string_view)> panel) { debugerLayer_ = std::move(panel); }
    /// One printed line for the panel; nothing while no panel is open.
    void writeToDebugerLayer(std::string_view line) {
        if (debugerLayer_) debugerLayer_(line);
    }

    // --- plugins --------------------------------------------------------------------------------------------
    /// What an add-on that registers itself with the director offers: one initialisation.
    class Plugin {
    public:
        virtual ~Plugin() = default;
        virtual void init() = 0;
    };
    /// Registers an add-on under a name (replacing one of the same name); nothing registers one by default.
    void addPlugin(std::string name, std::shared_ptr<Plugin> plugin);
    /// Initialises every registered add-on, by ascending name; nothing when none was registered.
    void initPlugins();

    // --- forwarders -----------------------------------------------------------------------------------------
    template <class... Args, class F>
    void listen(const Scope& owner, const Event<Args...>& event, F&& fn, EventTarget target = kGlobalTarget) {
        events_.listen(owner, event, std::forward<F>(fn), target);
    }
    template <class... Args, class F>
    void listenOnce(const Scope& owner, const Event<Args...>& event, F&& fn, EventTarget target = kGlobalTarget) {
        events_.listenOnce(owner, event, std::forward<F>(fn), target);
    }
    template <class... Args>
    void dispatch(const Event<Args...>& event, const Args&... args) {
        events_.dispatch(event, args...);
    }
    TimerId addTimer(const Scope& owner, double delayMs, int repeatCount, Timers::Callback onComplete,
                     Timers::Callback onTick) {
        return timers_.add(owner, delayMs, repeatCount, std::move(onComplete), std::move(onTick));
    }
    void removeTimer(TimerId id) { timers_.remove(id); }
    std::shared_ptr<engine::Action> createAction(const TweenPtr& tween);
    std::shared_ptr<engine::Action> toTween(const TweenPtr& tween);
    void fromTween(const TweenPtr& tween);
    void killTween(const TweenPtr& tween);
    /// Every tween of the node and every other action on it; without a node, every registered tween.
    void killAllTween(engine::Node* node = nullptr);
    void clearAllTween(const engine::Node& node);

    // --- touch (the game's input router; nothing without one) ------------------------------------------------
    void setTouchEnabled(bool on);
    bool getTouchEnabled() const;
    void setTouchSingled(bool on);

    // --- caches -----------------------------------------------------------------------------------------------
    /// Drops the textures and sprite frames that nothing but the cache holds.
    static void removeUnusedTextures();
    static void removeUnusedSpriteFrames();
    /// Empties the texture cache, or the frame cache (atlas frames too); what nodes hold stays drawn.
    static void removeAllTextures();
    static void removeSpriteFrames();
    /// Empties the movie-clip loader's cache of clip descriptions (a scene left for good does so).
    static void clearMovieClipCache();
    /// The texture-cache name of the last capture.
    static constexpr std::string_view kCaptureKey = "QKDirector_CaptureImage";
    /// A texture of the node's size holding a drawing of it as if it stood at the origin, kept in the texture cache
    /// under kCaptureKey (replacing the previous capture); null without a node or renderer.
    static std::shared_ptr<engine::Texture> captureTexture(engine::Node* node, engine::Renderer& renderer);
    /// The same with the running application's renderer.
    static std::shared_ptr<engine::Texture> captureTexture(engine::Node* node);
    /// An image showing such a drawing, its picture the whole capture; the capture leaves the texture cache (the
    /// image keeps it). Null without a node or renderer.
    static std::shared_ptr<QKImage> captureImage(engine::Node* node, engine::Renderer& renderer);
    static std::shared_ptr<QKImage> captureImage(engine::Node* node);

    // --- lookup ---------------------------------------------------------------------------------------------
    /// The first node named `name` below root, depth first and pre-order: a match under an earlier child wins over
    /// a later direct child. Null when none matches.
    static engine::Node* getChildByName(const engine::Node* root, std::string_view name);
    /// Follows a dotted name path, one name lookup per segment; null as soon as a segment is missing.
    static engine::Node* getChildByPath(const engine::Node* root, std::string_view path);

private:
    std::unique_ptr<Clock> clock_;
    EventBus events_;
    EnterFrame enterFrame_;
    Timers timers_;
    std::unique_ptr<TweenManager> tweens_;
    bool paused_ = true;
    double timeScale_ = 1;
    double frameInterval_ = 1.0 / 60;
    int nameCount_ = 0;
    std::map<std::string, std::shared_ptr<Plugin>, std::less<>> plugins_;
    std::function<void(std::string_view)> debugerLayer_;
};

}  // namespace nf
