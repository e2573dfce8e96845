/*
 * Turns a request for a scene into a built scene, an optional transition around it and a step on
 * the engine's scene stack. changeScene is the centre: it parks the request while a transition
 * runs, otherwise builds the target through the factory registry or the layout hooks, then updates
 * the stack and its own records together. Those records hold the scene itself, whereas the stack
 * may be showing a transition around it. Names from a configuration file are resolved before the
 * registry is searched, so the configuration must be read before a scene is asked for by such a
 * name. The second half feeds touches to a pinch zoom and keeps handler ids so that it can detach
 * again.
 */
#include "framework/core/SceneManager.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/FileUtils.h"
#include "engine/InputRouter.h"
#include "engine/Sprite.h"
#include "engine/Transition.h"
#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/InputService.h"
#include "framework/core/KeyRegistry.h"
#include "framework/core/Log.h"
#include "framework/core/PinchZoom.h"
#include "widgets/QKPanel.h"
#include "widgets/QKWidget.h"

namespace nf {
namespace {
using engine::ScenePtr;
using engine::TransitionKind;
using engine::TransitionSide;

// A module path may carry the module file's extension, which the scene paths leave out.
constexpr std::string_view kModuleExtension = ".mod";

// Filled by static registration before the game starts, read-only afterwards.
std::map<std::string, SceneManager::Factory, std::less<>>& registry() {
    // Being local to the function, the map is built on first use, so registrations from other
    // files' static initialisers find it ready whatever their order. The transparent comparator
    // lets a string_view be looked up without making a string.
    static std::map<std::string, SceneManager::Factory, std::less<>> factories;
    return factories;
}

// Ignores case, so ".MOD" counts too. The size test comes first because the subtraction below it
// would wrap round for a path shorter than the extension.
bool endsWithExtension(std::string_view path) {
    if (path.size() < kModuleExtension.size()) return false;
    const auto tail = path.substr(path.size() - kModuleExtension.size());
    return std::equal(tail.begin(), tail.end(), kModuleExtension.begin(), [](char a, char b) {
        // tolower is undefined for negative values other than EOF, which a plain char can hold for
        // non-ASCII bytes, hence the casts.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// Text of nothing but blanks gives an empty string; without that test, npos would go into substr
// as a start position and throw.
std::string trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

// The side an effect's `type` names, among those it accepts; nothing for a type it does not know.
std::optional<TransitionSide> sideOf(const std::optional<std::string>& type, std::string_view fallback,
                                     std::initializer_list<std::pair<std::string_view, TransitionSide>> accepted) {
    // An absent type takes the fallback, but a type that is present must match a word exactly. An
    // empty result makes generateSceneChangeEffect drop the whole transition rather than pick a
    // side.
    const std::string_view name = type ? std::string_view(*type) : fallback;
    for (const auto& [word, side] : accepted)
        if (word == name) return side;
    return std::nullopt;
}
}  // namespace

// The extension is cut first, since its own dot would otherwise be the last one:
// "logic.battle.Arena.mod" becomes "logic.battle.Arena" and then "logic.battle.". The dot is kept
// so that a module name can be appended directly.
std::string getFileDir(std::string_view path) {
    if (endsWithExtension(path)) path.remove_suffix(kModuleExtension.size());
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos) return std::string(path);
    return std::string(path.substr(0, dot + 1));
}

SceneManager::SceneManager(Director& director) : director_(director) {}

SceneManager::~SceneManager() {
    // The touch observer and the key handler capture this, so they are detached before anything
    // else goes.
    clearScaleLayer();
    // Members declared after stack_, tidyCaches_ among them, are destroyed before it. Ending the
    // stack here means that an exit handler it sets off still finds them alive.
    stack_.end();
}

// A second registration of a path replaces the first. createCustomScene strips the extension
// before its lookup, so the path has to be registered without one.
void SceneManager::registerScene(std::string path, Factory factory) {
    registry()[std::move(path)] = std::move(factory);
}

// Compares the path as given: unlike createCustomScene, it neither strips an extension nor maps a
// configured name, and it does not ask the layout modules.
bool SceneManager::hasScene(std::string_view path) { return registry().find(path) != registry().end(); }

// Clears the manager's own records only; stack_, the configured names, the layout hooks and the
// pinch zoom stay as they are. A replay already on its way finds parked_ empty and does nothing.
void SceneManager::reset() {
    lastScenes_.clear();
    lastSceneTypes_.clear();
    curScene_.reset();
    curSceneType_.clear();
    parked_.reset();
    scope_.clear();
}

std::string SceneManager::typeOf(const SceneTarget& target) {
    const auto* path = std::get_if<std::string>(&target);
    return path ? *path : std::string();
}

// Resolves in three steps: a configured name to its module path, the path without extension to a
// registered factory, and failing that to a layout module. A registered scene therefore wins over
// a layout of the same name. Throws when neither exists or the factory returns null, so callers
// get a scene or an exception.
ScenePtr SceneManager::createCustomScene(const std::string& path, const SceneData& data) {
    const auto configured = scenes_.find(path);
    const std::string& module = configured != scenes_.end() ? configured->second : path;
    // A view into either path or the entry in scenes_; both outlive it here, and cutting the
    // extension leaves the original text whole for the error messages.
    std::string_view key = module;
    if (endsWithExtension(key)) key.remove_suffix(kModuleExtension.size());
    const auto it = registry().find(key);
    if (it == registry().end()) {
        if (layouts_.exists && layouts_.exists(std::string(key)))
            return createZQEditorScene(std::string(key), getFileDir(path), data);
        throw std::runtime_error("SceneManager: no scene registered as " + module);
    }
    auto scene = it->second(data);
    if (!scene) throw std::runtime_error("SceneManager: the scene " + module + " was not built");
    return scene;
}

// Takes its own copy of the unload hook, so replacing the layout modules later does not change how
// this scene is unloaded.
LayoutScene::LayoutScene(std::string module, std::function<void(const std::string&)> unload)
    : module_(std::move(module)), unload_(std::move(unload)), mainLayer_(QKPanel::create()) {
    setClassName("LayoutScene");
    addChild(mainLayer_);
}

// The hook is optional, and calling an empty std::function would throw.
void LayoutScene::leave() {
    if (unload_) unload_(module_);
}

ScenePtr SceneManager::createZQEditorScene(const std::string& module, const std::string& folder,
                                           const SceneData& data) {
    // The module name that is loaded below is also the one the scene hands to unload when it is
    // left.
    auto scene = std::make_shared<LayoutScene>(module, layouts_.unload);
    scene->setContentSize(stack_.getWinSize());
    scene->mainLayer().setContentSize(stack_.getWinSize());
    // Without a load hook the scene is still returned, with an empty main layer; null nodes from
    // the hook are skipped.
    if (layouts_.load)
        for (auto& node : layouts_.load(module, folder, data))
            if (node) scene->mainLayer().addChild(node);
    return scene;
}

// A scene object is used as it is, so data reaches it only through enter, while a module path also
// hands data to the factory or layout loader.
ScenePtr SceneManager::build(const SceneTarget& target, const SceneData& data) {
    if (const auto* path = std::get_if<std::string>(&target)) return createCustomScene(*path, data);
    return std::get<ScenePtr>(target);
}

const std::map<std::string, std::string>& SceneManager::readGameConfig(const std::string& path) {
    gameConfigPathDir_ = getFileDir(path);
    // Emptied before the file is read, so a failed read leaves no names from an earlier
    // configuration, and a second successful read replaces the first instead of adding to it.
    scenes_.clear();
    const auto* files = engine::FileUtils::current();
    // A module path names a data file: "config.game" is config/game.json.
    std::string file = path;
    if (endsWithExtension(file)) file.resize(file.size() - kModuleExtension.size());
    // The extension has to be gone by now, or its dot would become a slash: "config.game.mod" is
    // cut to "config.game", then gives "config/game.json".
    std::replace(file.begin(), file.end(), '.', '/');
    file += ".json";
    const auto text = files ? files->readText(file) : std::nullopt;
    if (!text) {
        logError("SceneManager: no scene configuration " + path);
        return scenes_;
    }
    auto scenes = parseGameConfig(*text, gameConfigPathDir_);
    if (!scenes) {
        logError("SceneManager: the scene configuration " + path + " is not a list of scenes");
        return scenes_;
    }
    scenes_ = std::move(*scenes);
    return scenes_;
}

std::optional<std::map<std::string, std::string>> SceneManager::parseGameConfig(std::string_view text,
                                                                                const std::string& folder) {
    // With exceptions switched off, malformed text yields a discarded value, which the next test
    // turns into an empty result.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
        return std::nullopt;
    std::map<std::string, std::string> scenes;
    // An entry without a string name and a string path is skipped and the rest still count. When
    // two entries share a name, the later one wins.
    for (const auto& entry : doc["scenes"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry.contains("path") || !entry["name"].is_string() ||
            !entry["path"].is_string())
            continue;
        // With folder "config.", the path " battle/Arena.mod " is trimmed, becomes
        // "battle.Arena.mod", loses its extension and is stored as "config.battle.Arena".
        std::string module = trim(entry["path"].get<std::string>());
        std::replace(module.begin(), module.end(), '/', '.');
        if (endsWithExtension(module)) module.resize(module.size() - kModuleExtension.size());
        scenes[entry["name"].get<std::string>()] = folder + module;
    }
    return scenes;
}

// Picks a transition kind and a side from the effect id, then wraps the scene only if both are set
// at the end. A null scene or an absent effect is handed straight back.
ScenePtr SceneManager::generateSceneChangeEffect(ScenePtr scene, std::optional<int> effect,
                                                 const SceneEffectParam& param) {
    if (!effect || !scene) return scene;
    engine::TransitionOptions options;
    options.duration = param.duration.value_or(1.0);
    const auto& type = param.type;
    std::optional<TransitionKind> kind;
    // Starts filled so that effects without a direction pass the final test; it becomes empty only
    // when a type is given that the effect does not accept.
    std::optional<TransitionSide> side = TransitionSide::Right;
    const std::initializer_list<std::pair<std::string_view, TransitionSide>> rightLeft = {
        {"right", TransitionSide::Right}, {"left", TransitionSide::Left}};
    const std::initializer_list<std::pair<std::string_view, TransitionSide>> upDown = {{"up", TransitionSide::Up},
                                                                                       {"down", TransitionSide::Down}};
    const std::initializer_list<std::pair<std::string_view, TransitionSide>> fourSides = {
        {"right", TransitionSide::Right},
        {"left", TransitionSide::Left},
        {"up", TransitionSide::Up},
        {"down", TransitionSide::Down}};
    switch (*effect) {
        case QKSceneChangeEffect_Fade:
            kind = TransitionKind::Fade;
            if (param.color) options.color = *param.color;
            break;
        case QKSceneChangeEffect_FlipX:
            // "right" flips right over; any other word flips left over.
            kind = TransitionKind::FlipX;
            side = (!type || *type == "right") ? TransitionSide::Right : TransitionSide::Left;
            break;
        case QKSceneChangeEffect_FlipY:
            kind = TransitionKind::FlipY;
            side = (!type || *type == "up") ? TransitionSide::Up : TransitionSide::Down;
            break;
        case QKSceneChangeEffect_FlipAngular:
            kind = TransitionKind::FlipAngular, side = sideOf(type, "right", rightLeft);
            break;
        case QKSceneChangeEffect_ZoomFlipX:
            kind = TransitionKind::ZoomFlipX, side = sideOf(type, "right", rightLeft);
            break;
        case QKSceneChangeEffect_ZoomFlipY:
            kind = TransitionKind::ZoomFlipY, side = sideOf(type, "up", upDown);
            break;
        case QKSceneChangeEffect_ZoomFlipAngular:
            kind = TransitionKind::ZoomFlipAngular, side = sideOf(type, "right", rightLeft);
            break;
        case QKSceneChangeEffect_PageTurn:
            kind = TransitionKind::PageTurn, side = sideOf(type, "right", rightLeft);
            break;
        case QKSceneChangeEffect_ShrinkGrow:
            kind = TransitionKind::ShrinkGrow;
            break;
        case QKSceneChangeEffect_MoveIn:
            kind = TransitionKind::MoveIn, side = sideOf(type, "right", fourSides);
            break;
        case QKSceneChangeEffect_SlideIn:
            kind = TransitionKind::SlideIn, side = sideOf(type, "right", fourSides);
            break;
        case QKSceneChangeEffect_Split: {
            kind = TransitionKind::Split;
            // Here side serves only as a validity mark: "row" and "col" leave it set, while a word
            // such as "diagonal" clears it and the change goes ahead without a transition.
            const std::string_view word = type ? std::string_view(*type) : "row";
            if (word == "col")
                options.columns = true;
            else if (word != "row")
                side.reset();
            options.count = param.count.value_or(3);
            break;
        }
        case QKSceneChangeEffect_RotoZoom:
            kind = TransitionKind::RotoZoom;
            break;
        case QKSceneChangeEffect_JumpZoom:
            kind = TransitionKind::JumpZoom;
            break;
        case QKSceneChangeEffect_ProgressRadialCW:
            kind = TransitionKind::ProgressRadialCW;
            break;
        case QKSceneChangeEffect_ProgressRadialCCW:
            kind = TransitionKind::ProgressRadialCCW;
            break;
        case QKSceneChangeEffect_ProgressHorizontal:
            kind = TransitionKind::ProgressHorizontal;
            break;
        case QKSceneChangeEffect_ProgressVertical:
            kind = TransitionKind::ProgressVertical;
            break;
        case QKSceneChangeEffect_ProgressInOut:
            kind = TransitionKind::ProgressInOut;
            break;
        case QKSceneChangeEffect_ProgressOutIn:
            kind = TransitionKind::ProgressOutIn;
            break;
        case QKSceneChangeEffect_CrossFade:
            kind = TransitionKind::CrossFade;
            break;
        case QKSceneChangeEffect_FadeTR:
            kind = TransitionKind::FadeTR;
            break;
        case QKSceneChangeEffect_FadeBL:
            kind = TransitionKind::FadeBL;
            break;
        case QKSceneChangeEffect_FadeUp:
            kind = TransitionKind::FadeUp;
            break;
        case QKSceneChangeEffect_FadeDown:
            kind = TransitionKind::FadeDown;
            break;
        case QKSceneChangeEffect_TurnOffTiles:
            kind = TransitionKind::TurnOffTiles;
            break;
        case QKSceneChangeEffect_Shatter: {
            kind = TransitionKind::Shatter;
            auto& s = options.shatter;
            s.minGlassSide = param.minGlassSide, s.circleScale = param.circleScale, s.pauseTime = param.pauseTime;
            s.moveSpeed = param.moveSpeed, s.rotateSpeedAngle = param.rotateSpeedAngle;
            s.backTextureFile = param.backTextureFile, s.frontTexture = param.frontTexture;
            // Clamped before narrowing, so 300 becomes 255 instead of wrapping to 44, and -5
            // becomes 0.
            if (const auto& c = param.backColor; c && c->r && c->g && c->b)
                s.backColor = engine::Color3{static_cast<std::uint8_t>(std::clamp(*c->r, 0, 255)),
                                             static_cast<std::uint8_t>(std::clamp(*c->g, 0, 255)),
                                             static_cast<std::uint8_t>(std::clamp(*c->b, 0, 255))};
            break;
        }
        // Ids without a case, such as 9, leave kind empty.
        default:
            break;
    }
    if (!kind || !side) return scene;  // no such effect or type: the change goes ahead without one
    options.side = *side;
    return engine::Transition::create(*kind, std::move(scene), std::move(options));
}

// Returns the scene itself, not the transition around it. A replace calls leave on the old scene
// and then enter on the new one; a push calls only enter, as the covered scene is to come back; a
// pop calls leave when the popped scene exits, and does not call enter on the scene it reveals.
ScenePtr SceneManager::changeScene(const SceneTarget& target, SceneData data, std::optional<int> changeType,
                                   std::optional<int> effect, const SceneEffectParam& param) {
    const ScenePtr running = stack_.running();
    const int kind = changeType.value_or(QKSceneChangeType_Replace);
    if (running && running->isTransition()) {
        // Only the last change asked for during one transition is replayed, once, after it has been cleaned up.
        const bool hooked = parked_.has_value();
        parked_ = Parked{target, std::move(data), changeType, effect, param};
        // The first parked change attaches the handler and later ones just overwrite parked_. If A
        // and then B are asked for during one transition, a single handler replays B and A is
        // dropped.
        if (!hooked) {
            const Scope::Weak alive = scope_.weak();
            static_cast<engine::Scene&>(*running).addCleanupHandler([this, alive] {
                // The handler is held by the transition, which other owners may keep longer than
                // this manager, so the token is tested before this is touched.
                if (alive.expired()) return;
                director_.addTimer(scope_, 0, 1, nullptr, [this](double) {
                    if (!parked_) return;
                    // Moved out and cleared before the call: changeScene takes target and param by
                    // reference and may fill parked_ again, which would overwrite them while in
                    // use.
                    Parked change = std::move(*parked_);
                    parked_.reset();
                    changeScene(change.target, std::move(change.data), change.changeType, change.effect, change.param);
                });
            });
        }
        return nullptr;
    }
    // Tested before anything is built, so an unknown kind has no effect. During a transition it is
    // parked like the others and comes to nothing here on replay.
    if (kind != QKSceneChangeType_Replace && kind != QKSceneChangeType_PushBack && kind != QKSceneChangeType_PopBack)
        return nullptr;

    // A pop ignores target, data, effect and param; what comes back is whatever the last push
    // recorded.
    if (kind == QKSceneChangeType_PopBack) {
        if (running) {
            // The handler is stored in the scene it refers to, so a strong pointer would make the
            // scene keep itself alive.
            std::weak_ptr<engine::Scene> popped = running;
            running->addExitHandler([this, popped] {
                if (auto scene = std::dynamic_pointer_cast<ManagedScene>(popped.lock())) scene->leave();
                tidy();
            });
        }
        stack_.popScene();
        ScenePtr back;
        std::string backType;
        // A push fills both lists together and a pop shortens both, which keeps each type beside
        // its scene. With nothing covered, the current scene becomes null and its type empty.
        if (!lastScenes_.empty()) {
            back = lastScenes_.back();
            lastScenes_.pop_back();
        }
        if (!lastSceneTypes_.empty()) {
            backType = lastSceneTypes_.back();
            lastSceneTypes_.pop_back();
        }
        curScene_ = back;
        curSceneType_ = backType;
        return back;
    }

    // Built before the stack or the records are touched, so an exception from a missing or failed
    // scene leaves both as they were.
    ScenePtr scene = build(target, data);
    ScenePtr shown = generateSceneChangeEffect(scene, effect, param);
    if (kind == QKSceneChangeType_Replace) {
        // Attached before the stack is changed, so that it is in place whenever the old scene
        // exits, be that at once or after a transition.
        if (running) running->addExitHandler([this] { tidy(); });
        stack_.replaceScene(shown);
        // Holds the old scene past the assignment to curScene_, so that leave can still be called
        // on it.
        const ScenePtr left = curScene_;
        curScene_ = scene;
        curSceneType_ = typeOf(target);
        if (auto old = std::dynamic_pointer_cast<ManagedScene>(left)) old->leave();
    } else {
        stack_.pushScene(shown);
        // The covered scene stays owned here until its pop. A push with no current scene records a
        // null entry, which coveredCount counts as well.
        lastScenes_.push_back(curScene_);
        lastSceneTypes_.push_back(curSceneType_);
        curScene_ = scene;
        curSceneType_ = typeOf(target);
    }
    // Called last, when the stack and the records already name the new scene, so enter can query
    // the manager. It gets the same data as the factory did.
    if (auto entered = std::dynamic_pointer_cast<ManagedScene>(scene)) entered->enter(data);
    return scene;
}

// --- pinch zoom ---------------------------------------------------------------------------------------------

namespace {
constexpr float kTouchLayerWidth = 1000, kTouchLayerHeight = 900;
constexpr float kMarkerSize = 50;
constexpr int kZoomKeyGapMs = 500;  // between two presses of the simulation key
// Registration and removal must use the same handle, or clearScaleLayer would not find the key
// handler.
constexpr std::string_view kZoomKeyHandle = "SceneManager.pinchSimulation";
}  // namespace

// Sets up the zoom state first and then, if there is an input service, a key handler, a touch
// layer and one touch observer. A second call replaces the first set-up.
void SceneManager::setScaleLayer(engine::Scene& scene, engine::NodePtr controlLayer,
                                 std::shared_ptr<QKWidget> touchLayer, engine::Size smallest, engine::Size bigest) {
    // Detaches the previous observer, which would otherwise feed each touch to the new pinch_ a
    // second time.
    clearScaleLayer();
    const engine::Size window = stack_.getWinSize();
    const ScaleLimits limits = scaleLimits(window, smallest, bigest);
    logDebug("minScale, maxScale: " + std::to_string(limits.minScale) + " " + std::to_string(limits.maxScale));
    pinch_ = std::make_unique<PinchZoom>(controlLayer, window, limits);
    touchLayer_ = touchLayer;
    auto* input = Game::exists() ? Game::current().find<InputService>() : nullptr;
    // The zoom object already exists by now, so pinchZoom() works without an input service; it
    // just receives no touches from here.
    if (!input) return;
    auto& router = input->router();
    router_ = &router;  // the input service is built before this manager and goes after it
    // Debug builds, which have the key registry, turn the desktop's mirrored second finger on with Z.
    if (auto* registry = Game::current().find<KeyRegistry>())
        registry->registerKeyDown(scope_, keys::kZ, std::string(kZoomKeyHandle), {.nGap = kZoomKeyGapMs}, [this] {
            if (pinch_) pinch_->setSimulation(true);
        });
    auto layer = engine::Node::create();
    layer->setName("ScaleTouchLayer");
    layer->setContentSize({kTouchLayerWidth, kTouchLayerHeight});
    scene.addChild(layer);
    pinchLayer_ = layer;
    // The observer lives in the router, so a strong pointer in it would keep the scene alive after
    // it has been replaced.
    const std::weak_ptr<engine::Node> weakScene = scene.shared();
    inputHandlers_.push_back(
        router.addTouchObserver([this, weakScene](engine::TouchPhase phase, const engine::Touch& t) {
            const auto sceneNow = weakScene.lock();
            // Touches are ignored while the scene is gone or not running, for instance once
            // another scene has taken its place.
            if (!pinch_ || !sceneNow || !sceneNow->isRunning()) return;
            // Each event carries one finger, so it is up to pinch_ to put the fingers of a pinch
            // together by id.
            const PinchZoom::Touches touches{{t.id, t.location}};
            logDebug("points:::::::::::::: " + std::to_string(t.location.x) + "," + std::to_string(t.location.y));
            const auto touchLayer = touchLayer_.lock();
            switch (phase) {
                case engine::TouchPhase::Began:
                    if (touchLayer) touchLayer->setTouchEnabled(false);
                    logDebug("MultiTouch began");
                    pinch_->began(touches);
                    if (pinch_->isSimulating()) {
                        // Markers where the two fingers are.
                        for (const engine::Vec2 at : {t.location, pinch_->mirror(t.location)}) {
                            auto marker = engine::Sprite::create("test/reset.png");
                            marker->setContentSize({kMarkerSize, kMarkerSize});
                            marker->setAnchorPoint({0.5f, 0.5f});
                            marker->setPosition(at);
                            marker->setColor({255, 0, 0});
                            marker->setShaderName("GrayShader");
                            // markers_ grows within the loop, so the two markers are tagged t.id
                            // and t.id + 1.
                            marker->setTag(t.id + static_cast<int>(markers_.size()));
                            sceneNow->addChild(marker);
                            markers_.push_back(engine::NodePtr(marker));
                        }
                    }
                    break;
                case engine::TouchPhase::Moved:
                    pinch_->moved(touches);
                    // Both indexes exist only after a simulated Began has filled the list; a move
                    // can arrive before that.
                    if (pinch_->isSimulating() && markers_.size() == 2) {
                        if (auto a = markers_[0].lock()) a->setPosition(t.location);
                        if (auto b = markers_[1].lock()) b->setPosition(pinch_->mirror(t.location));
                    }
                    break;
                case engine::TouchPhase::Ended:
                case engine::TouchPhase::Cancelled: {
                    // Read before ended(), which may change it; the markers must go if the touch
                    // was simulated up to now.
                    const bool simulated = pinch_->isSimulating();
                    const bool over = pinch_->ended(touches);
                    if (simulated) {
                        for (auto& marker : markers_)
                            if (auto m = marker.lock()) m->removeFromParent();
                        markers_.clear();
                    }
                    // Lifting one finger is not enough: the layer gets its touches back only when
                    // ended() reports that the pinch is over.
                    if (over && touchLayer) touchLayer->setTouchEnabled(true);
                    break;
                }
            }
        }));
    logDebug("MultiTouch Init Completed.");
}

// Runs from the destructor and before each new set-up, and does no harm when nothing is set. The
// observer is removed before pinch_ goes.
void SceneManager::clearScaleLayer() {
    if (router_)
        for (const int id : inputHandlers_) router_->removeHandler(id);
    router_ = nullptr;
    inputHandlers_.clear();
    // The manager may be destroyed when there is no current game, and the key registry may be
    // absent, so both are checked.
    if (Game::exists())
        if (auto* registry = Game::current().find<KeyRegistry>()) registry->unRegisterKeyDown(keys::kZ, kZoomKeyHandle);
    pinch_.reset();
    touchLayer_.reset();
    markers_.clear();
}

}  // namespace nf
