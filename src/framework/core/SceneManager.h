#pragma once
// Changes the running scene: replace it, push a scene over it, or pop back to the one below; builds the new scene
// from a registered module path or takes a scene object; wraps the change in a transition on request; and parks a
// change asked for while a transition runs, replaying the last one after it. It owns the engine's scene stack,
// which the frame loop steps and draws.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/SceneStack.h"
#include "framework/core/Game.h"
#include "framework/core/Scope.h"

namespace nf::engine {
class InputRouter;
}

namespace nf {

class Director;
class PinchZoom;
class QKWidget;

/// What a scene is given when it becomes current; each scene knows the type it expects.
using SceneData = std::any;

/// A scene that takes part in scene changes: enter right after it becomes current, leave when it is replaced (or,
/// after a pop, when it exits). The game's scenes derive from it.
class ManagedScene : public engine::Scene {
public:
    virtual void enter(const SceneData& /*data*/) {}
    virtual void leave() {}
};

/// The layout modules a scene can be made of, as the UI loader provides them.
struct LayoutModules {
    std::function<bool(const std::string& module)> exists;
    /// Builds the layout's root nodes.
    std::function<std::vector<engine::NodePtr>(const std::string& module, const std::string& folder, const SceneData&)>
        load;
    std::function<void(const std::string& module)> unload;
};

/// A scene made of a layout module: its nodes in `mainLayer`; leaving it unloads the layout.
class LayoutScene final : public ManagedScene {
public:
    LayoutScene(std::string module, std::function<void(const std::string&)> unload);
    engine::Node& mainLayer() const { return *mainLayer_; }
    void leave() override;

private:
    std::string module_;
    std::function<void(const std::string&)> unload_;
    engine::NodePtr mainLayer_;
};

/// How a change treats the running scene.
inline constexpr int QKSceneChangeType_Replace = 0;
inline constexpr int QKSceneChangeType_PushBack = 1;
inline constexpr int QKSceneChangeType_PopBack = 2;

/// Effect ids of scene changes (9 has none).
enum QKSceneChangeEffect : int {
    QKSceneChangeEffect_Fade = 0,
    QKSceneChangeEffect_FlipX = 1,
    QKSceneChangeEffect_FlipY = 2,
    QKSceneChangeEffect_FlipAngular = 3,
    QKSceneChangeEffect_ZoomFlipX = 4,
    QKSceneChangeEffect_ZoomFlipY = 5,
    QKSceneChangeEffect_ZoomFlipAngular = 6,
    QKSceneChangeEffect_PageTurn = 7,
    QKSceneChangeEffect_ShrinkGrow = 8,
    QKSceneChangeEffect_MoveIn = 10,
    QKSceneChangeEffect_SlideIn = 11,
    QKSceneChangeEffect_Split = 12,
    QKSceneChangeEffect_RotoZoom = 13,
    QKSceneChangeEffect_JumpZoom = 14,
    QKSceneChangeEffect_ProgressRadialCW = 15,
    QKSceneChangeEffect_ProgressRadialCCW = 16,
    QKSceneChangeEffect_ProgressHorizontal = 17,
    QKSceneChangeEffect_ProgressVertical = 18,
    QKSceneChangeEffect_ProgressInOut = 19,
    QKSceneChangeEffect_ProgressOutIn = 20,
    QKSceneChangeEffect_CrossFade = 21,
    QKSceneChangeEffect_FadeTR = 22,
    QKSceneChangeEffect_FadeBL = 23,
    QKSceneChangeEffect_FadeUp = 24,
    QKSceneChangeEffect_FadeDown = 25,
    QKSceneChangeEffect_TurnOffTiles = 26,
    QKSceneChangeEffect_Shatter = 27,
};

/// The fields an effect reads; each effect reads only its own, and an absent one takes its default.
struct SceneEffectParam {
    std::optional<double> duration;
    std::optional<engine::Color3> color;
    std::optional<std::string> type;
    std::optional<int> count;
    // Shatter: each is handed on only when present; the back colour only when all three channels are.
    std::optional<float> minGlassSide, circleScale, pauseTime, moveSpeed, rotateSpeedAngle;
    struct Channels {
        std::optional<int> r, g, b;
    };
    std::optional<Channels> backColor;
    std::optional<std::string> backTextureFile, frontTexture;
};

/// A scene type (a module path such as "logic.login.LoginScene") or a scene object.
using SceneTarget = std::variant<std::string, engine::ScenePtr>;

class SceneManager final : public Service {
public:
    using Factory = std::function<engine::ScenePtr(const SceneData&)>;

    explicit SceneManager(Director& director);
    ~SceneManager() override;

    /// Scenes register their module path once, at start (screens do the same through their own registry).
    static void registerScene(std::string path, Factory factory);
    static bool hasScene(std::string_view path);

    engine::SceneStack& stack() { return stack_; }

    /// Changes the scene (see the class comment); returns the new scene, or null when the change was parked or the
    /// kind is none of the three.
    engine::ScenePtr changeScene(const SceneTarget& target, SceneData data = {},
                                 std::optional<int> changeType = std::nullopt, std::optional<int> effect = std::nullopt,
                                 const SceneEffectParam& param = {});
    /// What is shown now: a transition while one runs.
    engine::ScenePtr currentScene() const { return stack_.running(); }
    engine::ScenePtr nextScene() const { return stack_.next(); }
    /// The scene argument of the last change: a module path, or empty for a scene object.
    const std::string& currentSceneType() const { return curSceneType_; }
    engine::ScenePtr currentManagedScene() const { return curScene_; }
    std::size_t coveredCount() const { return lastScenes_.size(); }

    /// A new scene built from a module path (a configured scene name maps to its path first): a registered scene
    /// class, else a layout module.
    engine::ScenePtr createCustomScene(const std::string& path, const SceneData& data);
    /// A scene holding the root nodes of a layout module.
    engine::ScenePtr createZQEditorScene(const std::string& module, const std::string& folder, const SceneData& data);
    /// The UI loader hands over its layout modules here.
    void setLayoutModules(LayoutModules modules) { layouts_ = std::move(modules); }
    /// Reads a scene configuration by module path ("config.game" is the data file config/game.json, holding
    /// {"scenes": [{"name": ..., "path": ...}]}) and maps each name to the configuration's folder followed by the
    /// entry's path, its slashes turned into dots; returns the map.
    const std::map<std::string, std::string>& readGameConfig(const std::string& path);
    /// The map of a configuration's text below its folder; nothing when the text is no list of scenes.
    static std::optional<std::map<std::string, std::string>> parseGameConfig(std::string_view text,
                                                                             const std::string& folder);
    /// The transition towards scene, or scene itself without an effect or for an effect that has no such type.
    static engine::ScenePtr generateSceneChangeEffect(engine::ScenePtr scene, std::optional<int> effect,
                                                      const SceneEffectParam& param);
    /// Called when a replaced or popped scene exits, to drop cached clips and frames nothing uses any more.
    void setCacheTidier(std::function<void()> tidy) { tidyCaches_ = std::move(tidy); }
    /// Empty stacks, no current scene or type, no parked change.
    void reset();

    /// Two-finger zoom of controlLayer between the scales at which `smallest` and `bigest` fit the window; the
    /// touches of touchLayer are switched off during a pinch. On debug builds the Z key turns on the desktop's
    /// mirrored second finger for the next pinch.
    void setScaleLayer(engine::Scene& scene, engine::NodePtr controlLayer, std::shared_ptr<QKWidget> touchLayer,
                       engine::Size smallest, engine::Size bigest);
    /// Forgets the two layers; the touch layer stays in its scene.
    void clearScaleLayer();
    PinchZoom* pinchZoom() const { return pinch_.get(); }

private:
    struct Parked {
        SceneTarget target;
        SceneData data;
        std::optional<int> changeType, effect;
        SceneEffectParam param;
    };
    engine::ScenePtr build(const SceneTarget& target, const SceneData& data);
    static std::string typeOf(const SceneTarget& target);
    void tidy() {
        if (tidyCaches_) tidyCaches_();
    }

    Director& director_;
    Scope scope_;
    engine::SceneStack stack_;
    std::vector<engine::ScenePtr> lastScenes_;
    std::vector<std::string> lastSceneTypes_;
    engine::ScenePtr curScene_;
    std::string curSceneType_;
    std::map<std::string, std::string> scenes_;
    std::string gameConfigPathDir_;
    std::optional<Parked> parked_;
    std::function<void()> tidyCaches_;
    LayoutModules layouts_;
    std::unique_ptr<PinchZoom> pinch_;
    std::weak_ptr<QKWidget> touchLayer_;
    engine::NodeRef pinchLayer_;
    std::vector<engine::NodeRef> markers_;
    std::vector<int> inputHandlers_;
    engine::InputRouter* router_ = nullptr;
    double lastZoomKey_ = -1;
};

/// The folder part of a module path: without a trailing four-character module extension, up to and including the
/// last "."; a path without "." whole.
std::string getFileDir(std::string_view path);

}  // namespace nf
