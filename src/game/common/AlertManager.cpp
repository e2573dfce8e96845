#include "game/common/AlertManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "engine/Ease.h"
#include "framework/core/Director.h"
#include "framework/core/Log.h"
#include "framework/ui/WidgetService.h"
#include "game/common/BaseScene.h"
#include "game/common/ScreenCacheBudget.h"
#include "widgets/PopupFrame.h"
#include "widgets/QKButton.h"

namespace nf {

namespace {
// The factories are filled by static registrations before main and only read afterwards.
std::map<std::string, ScreenFactory, std::less<>>& factories() {
    static std::map<std::string, ScreenFactory, std::less<>> registry;
    return registry;
}

constexpr std::uint8_t kVeilOpacity = 150;
// Over a screen that is itself opened, the veil is darker and comes whatever the mode: what is below stays a dim
// ground for the one on top, never a second popup beside it.
constexpr std::uint8_t kStackedVeilOpacity = 200;
constexpr int kOpeningTag = 0x5C4EE7;
// The usual popup grows out of the window's middle with a little overshoot; the second animation fades it in.
constexpr double kPopSeconds = 0.22;
constexpr float kPopFrom = 0.85f;
constexpr double kFadeSeconds = 0.2;
// A closed screen goes at once (nothing of it may take a tap); its grey veil fades after it.
constexpr double kVeilFadeSeconds = 0.15;

bool dims(LayerMode mode) { return mode == LayerMode::BlockAndGray || mode == LayerMode::BlockAndGrayClose; }
bool closesOnTap(LayerMode mode) { return mode == LayerMode::BlockAndGrayClose || mode == LayerMode::BlockClose; }

void veil(QKPanel& backdrop, std::uint8_t opacity) {
    backdrop.setBackGroundColorType(BackGroundColorType::Solid);
    backdrop.setBackGroundColor({0, 0, 0});
    backdrop.setBackGroundColorOpacity(opacity);
}

/// The window every screen of the stack fills.
Size windowSize() {
    auto* scenes = Game::current().find<SceneManager>();
    return scenes ? scenes->stack().getWinSize() : engine::Size{1136, 640};
}

/// A whole screen (the chapter map, the tavern, a tournament's stage) fills the window itself, with a ground or a page
/// as large as its root: what opens above it dims it, and it stays in sight, or the screen below it would show
/// instead. Until the screen is attached its root has no size yet: it is measured against the window it will fill.
bool isWholeScreen(const BaseLayer& layer) {
    const QKWidget* root = layer.ui();
    if (!root || root->getSizeType() != SizeType::Percent) return false;
    const bool sized = root->getSize().width > 0;
    const Size whole = sized ? root->getSize() : windowSize();
    for (const QKWidget* child : root->widgetChildren()) {
        Size size = child->getSize();
        if (!sized && child->getSizeType() == SizeType::Percent)
            size = {whole.width * child->getSizePercent().x, whole.height * child->getSizePercent().y};
        if (child->isVisible() && size.width + 1 >= whole.width && size.height + 1 >= whole.height) return true;
    }
    return false;
}

/// A popup: a layout whose root fills the window with its frame, smaller than the window, centred in it.
bool isPopup(const BaseLayer& layer) {
    const QKWidget* root = layer.ui();
    return root && root->getSizeType() == SizeType::Percent && !isWholeScreen(layer);
}

/// A popup's frame, the panel its layout centres in the window.
QKWidget* frameOf(const BaseLayer& layer) { return layer.ui() ? popupFrame(*layer.ui()) : nullptr; }

/// Whether a popup stands over the popup beneath it: it lies within that one's frame from top to bottom (a reward
/// band across a panel's middle), clear of what rides over that frame's edges (its title ribbon, its close button).
/// One as tall or taller, or whose own title rises level with the one beneath (the smithy's hero choice), stands
/// beside it instead. Both are weighed as they stand at rest, the top one perhaps still growing.
bool standsOver(const BaseLayer& above, const BaseLayer& below) {
    const QKWidget* top = frameOf(above);
    const QKWidget* frame = frameOf(below);
    if (!top || !frame) return false;
    const Rect extent = restingReach(above, *top);
    const Rect ground = restingBox(below, *frame);
    if (extent.minY() <= ground.minY() || extent.maxY() >= ground.maxY()) return false;
    for (const QKWidget* part : frame->widgetChildren()) {
        if (!isFramePart(*part)) continue;
        const Rect box = restingBox(below, *part);
        const bool onEdge = box.maxY() > ground.maxY() || box.minY() < ground.minY() || box.maxX() > ground.maxX() ||
                            box.minX() < ground.minX();
        if (onEdge && box.intersects(extent)) return false;
    }
    return true;
}

/// A popup's way out: the close button on its frame's corner, else the back button marked at its foot.
QKButton* wayOutOf(QKWidget& frame) {
    QKButton* close = closeButtonOf(frame);
    return close ? close : backButtonOf(frame);
}

/// A screen's close button, out of sight while a smaller popup stood over it, back as it was.
void giveBackClose(auto& entry) {
    if (const auto close = std::exchange(entry.hiddenClose, {}).template lock<QKWidget>()) close->setVisible(true);
}

/// What the stack shows of the screens beneath the top one, so that one title and one way out are seen at a time. A
/// popup that a smaller popup stands over stays in sight, dim under that one's veil, but for its close button (or its
/// back button); a popup under anything else with a backdrop (a popup beside or over it, a whole screen) is out of
/// sight until that one closes. A passing card has neither title nor close button: what lies under it stays as it was.
void coverPopups(auto& stack) {
    for (auto& entry : stack) giveBackClose(entry);
    const BaseLayer* above = nullptr;  // the nearest popup above in sight
    bool covered = false;              // under a screen that takes what lies beneath out of sight
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        BaseLayer& layer = *it->layer;
        const auto& panel = layer.parentPanel();
        const bool popup = isPopup(layer);
        if (panel && popup) {
            const bool over = !covered && above && standsOver(*above, layer);
            panel->setVisible(!covered && (!above || over));
            if (over)
                if (QKButton* close = wayOutOf(*frameOf(layer))) {
                    close->setVisible(false);
                    it->hiddenClose = close->shared();
                }
            if (above && !over) covered = true;
        }
        if (layer.isPassingCard || (!panel && !popup)) continue;
        if (popup)
            above = &layer;
        else
            covered = true;
    }
}
}  // namespace

void registerScreen(std::string path, ScreenFactory factory) {
    if (!factories().emplace(path, std::move(factory)).second)
        throw std::logic_error("screen " + path + " is registered twice");
}

bool hasScreen(std::string_view path) { return factories().find(path) != factories().end(); }

std::vector<std::string> registeredScreens() {
    std::vector<std::string> paths;
    for (const auto& [path, factory] : factories()) paths.push_back(path);
    return paths;
}

namespace {

/// Each screen stack's closed cached screens, by path, in the order they last closed (kept here rather than in the
/// class, whose header most of the game includes).
std::map<const AlertManager*, std::vector<std::string>>& closedOrders() {
    static std::map<const AlertManager*, std::vector<std::string>> orders;
    return orders;
}

/// After a cached screen closed: of the closed ones, the cache keeps kClosedScreensKept whole, the one just closed
/// among them. One that something else holds (a manager, a stack, the queue) stays and is not counted; the rest
/// are the cache's alone, and the least recently closed of them go.
void keepClosedScreens(std::map<std::string, LayerPtr, std::less<>>& cache, std::set<const BaseLayer*>& eventsRemoved,
                       std::vector<std::string>& closedOrder, const BaseLayer& closed) {
    const auto entry =
        std::find_if(cache.begin(), cache.end(), [&](const auto& kv) { return kv.second.get() == &closed; });
    if (entry == cache.end()) return;
    std::erase(closedOrder, entry->first);
    closedOrder.push_back(entry->first);
    std::size_t kept = 0;
    std::vector<std::string> staying;  // most recently closed first
    for (auto path = closedOrder.rbegin(); path != closedOrder.rend(); ++path) {
        const auto it = cache.find(*path);
        if (it == cache.end()) continue;
        const bool held = it->second.get() != &closed && it->second.use_count() > 1;
        if (!held && ++kept > kClosedScreensKept) {
            eventsRemoved.erase(it->second.get());
            cache.erase(it);
            continue;
        }
        staying.push_back(*path);
    }
    closedOrder.assign(staying.rbegin(), staying.rend());
}

}  // namespace

AlertManager::AlertManager() {
    if (!Game::exists()) return;
    if (auto* widgets = Game::current().find<WidgetService>()) finishOpeningsBeforePresses(widgets->touches());
}

void AlertManager::finishOpeningsBeforePresses(TouchDispatcher& touches) {
    touches.setBeforePress([] {
        if (!Game::exists()) return;
        if (auto* alerts = Game::current().find<AlertManager>()) alerts->finishOpenings();
    });
}

void AlertManager::finishOpenings() {
    if (auto* stack = stackOf(currentScene()))
        for (Entry& entry : *stack) endOpening(entry);
}
AlertManager::~AlertManager() { closedOrders().erase(this); }

// --- opening ----------------------------------------------------------------------------------------------------

LayerPtr buildScreen(std::string_view path) {
    const auto it = factories().find(path);
    if (it == factories().end()) throw std::logic_error("no screen is registered as " + std::string(path));
    LayerPtr layer = it->second();
    layer->setLayerName(std::string(path));
    return layer;
}

BaseLayer& AlertManager::addLayerByFile(std::string_view path, std::optional<LayerMode> mode,
                                        std::optional<LayerTween> tween) {
    LayerPtr layer = buildScreen(path);
    queue(layer, mode, tween);
    return *layer;
}

void AlertManager::addLayer(const LayerPtr& layer, std::optional<LayerMode> mode, std::optional<LayerTween> tween) {
    if (tween && !mode) mode = LayerMode::BlockAndGray;
    queue(layer, mode, tween);
}

BaseLayer& AlertManager::addLayerToQueueAndCacheByFile(std::string_view path, std::optional<LayerMode> mode,
                                                       std::optional<LayerTween> tween) {
    auto it = cache_.find(path);
    if (it == cache_.end()) it = cache_.emplace(std::string(path), buildScreen(path)).first;
    const LayerPtr layer = it->second;
    const bool pending =
        std::any_of(waiting_.begin(), waiting_.end(), [&](const Entry& e) { return e.layer == layer; }) ||
        std::any_of(deferred_.begin(), deferred_.end(), [&](const Entry& e) { return e.layer == layer; });
    if (!pending) queue(layer, mode, tween);
    return *layer;
}

void AlertManager::queue(const LayerPtr& layer, std::optional<LayerMode> mode, std::optional<LayerTween> tween) {
    waiting_.push_back(Entry{layer, mode, tween.value_or(LayerTween::Tween1), {}, {}});
}

void AlertManager::show() {
    if (waiting_.empty()) return;
    BaseScene* scene = currentScene();
    if (!scene || scene->isLeft()) return;
    std::vector<Entry> now = std::move(waiting_);
    waiting_.clear();
    for (auto& entry : now) {
        if (isOpenAnywhere(*entry.layer)) {
            deferred_.push_back(std::move(entry));  // shown when its first opening closes
            continue;
        }
        showOne(*scene, std::move(entry));
    }
}

namespace {
/// A tap on the screen itself, not beside it. A layout whose root fills the window (a popup's frame centred in it)
/// counts only where its children are.
bool touchesContent(const BaseLayer& layer, Vec2 point) {
    const QKWidget* root = layer.ui();
    if (!root) return layer.getWorldBoundingBox().contains(point);
    if (root->getSizeType() != SizeType::Percent) return root->getWorldBoundingBox().contains(point);
    for (const auto& child : root->getChildren()) {
        const auto* widget = dynamic_cast<const QKWidget*>(child.get());
        if (widget && widget->isVisible() && widget->getWorldBoundingBox().contains(point)) return true;
    }
    return false;
}
}  // namespace

std::shared_ptr<QKPanel> AlertManager::wrap(Entry& entry) {
    // A screen opened without a mode takes the stack's default by its layout. A whole screen still stands over
    // everything beneath it: a clear backdrop keeps the town's buttons from the taps that land on its empty ground.
    // A popup is the usual one, on the grey veil that takes the taps beside its frame.
    std::optional<LayerMode> given = entry.mode;
    if (!given && isWholeScreen(*entry.layer))
        given = LayerMode::Block;
    else if (!given && isPopup(*entry.layer))
        given = LayerMode::BlockAndGray;
    if (!given || *given == LayerMode::None) return nullptr;
    const LayerMode mode = *given;
    auto panel = QKPanel::create();
    panel->setName("AlertBackdrop");
    // The backdrop is the window: a screen laid out in percent of its parent (every popup layout) fills the window
    // and centres its frame there.
    panel->setSize(windowSize());
    panel->setTouchEnabled(true);
    panel->setSwallowTouch(true);
    if (dims(mode)) veil(*panel, kVeilOpacity);
    BaseLayer& layer = *entry.layer;
    if (closesOnTap(mode)) {
        const engine::NodeRef weak = entry.layer;
        panel->addZQListener(QKWIDGET_CLICK, [this, weak](QKWidget& backdrop) {
            auto target = weak.lock<BaseLayer>();
            if (!target || target->isCanNotClose) return;
            if (touchesContent(*target, backdrop.getTouchEndPos())) return;
            closeLayer(*target);
        });
    }
    panel->addChild(entry.layer);
    layer.setParentPanel(panel);
    return panel;
}

void AlertManager::showOne(BaseScene& scene, Entry entry) {
    auto& stack = stacks_[scene.id()];
    BaseLayer* previous = stack.empty() ? nullptr : stack.back().layer.get();
    BaseLayer& layer = *entry.layer;
    // A cached screen closed before had its events removed then: bind them once more, before it shows.
    if (eventsRemoved_.erase(&layer) > 0) layer.registerEvents();
    const auto backdrop = wrap(entry);  // held until the scene owns it
    if (backdrop && previous && !layer.isPassingCard) veil(*backdrop, kStackedVeilOpacity);
    layer.toScene = engine::NodeRef(scene.shared());
    layer.isShow = true;
    scene.addLayer(entry.layer);
    entry.rest = layer.getPosition();
    playOpening(entry);
    stack.push_back(std::move(entry));
    coverPopups(stack);
    if (previous) previous->onHide();
    layer.onShow();
    topChanged();
}

void AlertManager::playOpening(Entry& entry) {
    BaseLayer& layer = *entry.layer;
    using namespace engine;
    FiniteActionPtr tween;
    if (entry.tween == LayerTween::Tween1) {
        // Scaled about the screen's middle: the position follows the scale so that the middle stays put.
        const Size size = layer.getContentSize();
        const Vec2 anchor = layer.getAnchorPoint();
        const Vec2 middle{size.width * (0.5f - anchor.x), size.height * (0.5f - anchor.y)};
        const Vec2 rest = entry.rest;
        BaseLayer* target = &layer;  // the action runs on this node and dies with it
        const auto apply = [target, rest, middle](float scale) {
            target->setScale(scale);
            target->setPosition({rest.x + (1 - scale) * middle.x, rest.y + (1 - scale) * middle.y});
        };
        apply(kPopFrom);
        tween = std::make_shared<EaseAction>(std::make_shared<ActionFloat>(kPopSeconds, kPopFrom, 1.0f, apply),
                                             Ease::of(EaseType::BackOut));
    } else if (entry.tween == LayerTween::Tween0) {
        layer.setOpacity(0);
        tween = std::make_shared<FadeTo>(kFadeSeconds, 255);
    } else {
        return;
    }
    tween->setTag(kOpeningTag);
    layer.runAction(tween);
}

void AlertManager::endOpening(Entry& entry) {
    BaseLayer& layer = *entry.layer;
    if (!layer.getActionByTag(kOpeningTag)) return;
    layer.stopActionByTag(kOpeningTag);
    layer.setScale(1);
    layer.setPosition(entry.rest);
    layer.setOpacity(255);
}

void AlertManager::fadeVeil(BaseScene& scene, const Entry& entry, LayerTween tween) {
    const auto& panel = entry.layer->parentPanel();
    if (tween == LayerTween::None || !panel || panel->getBackGroundColorType() != BackGroundColorType::Solid ||
        !scene.getBaseLayer())
        return;
    const std::uint8_t opacity = panel->getBackGroundColorOpacity();
    // A plain coloured panel that takes no touch, in the place the backdrop had.
    auto veil = QKPanel::create();
    veil->setName("AlertBackdropFading");
    veil->setSize(panel->getSize());
    veil->setPosition(panel->getPosition());
    veil->setBackGroundColorType(BackGroundColorType::Solid);
    veil->setBackGroundColor({0, 0, 0});
    veil->setBackGroundColorOpacity(opacity);
    veil->setTouchEnabled(false);
    QKPanel* target = veil.get();
    using namespace engine;
    scene.getBaseLayer()->addChild(veil, panel->getLocalZOrder());
    veil->runAction(Sequence::create(
        FiniteActionPtr(std::make_shared<ActionFloat>(
            kVeilFadeSeconds, static_cast<float>(opacity), 0.0f,
            [target](float opacity) { target->setBackGroundColorOpacity(static_cast<std::uint8_t>(opacity)); })),
        FiniteActionPtr(std::make_shared<CallFunc>([](Node& node) { node.removeFromParent(); }))));
}

// --- closing ----------------------------------------------------------------------------------------------------

void AlertManager::closeEntry(std::vector<Entry>& stack, std::size_t index, bool showNext, LayerTween tween) {
    Entry entry = std::move(stack[index]);
    stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(index));
    giveBackClose(entry);  // closed while covered, it opens again as it was
    coverPopups(stack);
    BaseLayer& layer = *entry.layer;
    const bool wasTop = index == stack.size();
    auto scene = layer.toScene.lock<BaseScene>();
    const bool cached = isCached(layer);
    endOpening(entry);
    if (scene && !scene->isLeft()) fadeVeil(*scene, entry, tween);
    if (cached) {
        layer.removeEvents();
        eventsRemoved_.insert(&layer);
    }
    if (scene && !scene->isLeft())
        scene->removeLayer(layer, !cached);
    else if (!cached)
        layer.dispose();
    // Out of its backdrop, so that a reopening wraps it afresh.
    if (layer.parentPanel()) {
        if (layer.getParent() == layer.parentPanel().get()) layer.removeFromParent();
        layer.setParentPanel(nullptr);
    }
    layer.isShow = false;
    layer.toScene = {};
    if (cached) keepClosedScreens(cache_, eventsRemoved_, closedOrders()[this], layer);

    // A cached screen opened again while it was open comes now.
    const auto again =
        std::find_if(deferred_.begin(), deferred_.end(), [&](const Entry& e) { return e.layer.get() == &layer; });
    if (again != deferred_.end()) {
        Entry next = std::move(*again);
        deferred_.erase(again);
        if (scene && !scene->isLeft()) {
            showOne(*scene, std::move(next));
            return;
        }
    }
    if (showNext && wasTop) {
        // The screen now on top is shown again: the next on the stack, or the scene's own screen (the town).
        if (!stack.empty())
            stack.back().layer->onShow();
        else if (scene && !scene->isLeft())
            if (BaseLayer* own = scene->getTopLayer()) own->onShow();
    }
    if (wasTop) topChanged();
}

void AlertManager::close(std::optional<LayerTween> tween) {
    auto* stack = stackOf(currentScene());
    if (!stack || stack->empty()) return;
    closeEntry(*stack, stack->size() - 1, true, tween.value_or(LayerTween::Tween1));
}

void AlertManager::closeLayer(BaseLayer& layer) {
    for (auto& [id, stack] : stacks_) {
        for (std::size_t i = 0; i < stack.size(); ++i) {
            if (stack[i].layer.get() == &layer) {
                closeEntry(stack, i, true);
                return;
            }
        }
    }
}

void AlertManager::closeLayerByName(std::string_view name) {
    if (auto* layer = getLayerByName(name)) closeLayer(*layer);
}

void AlertManager::closeFrom(BaseLayer& layer, bool includeIt) {
    auto* stack = stackOf(currentScene());
    if (!stack) return;
    const auto it = std::find_if(stack->begin(), stack->end(), [&](const Entry& e) { return e.layer.get() == &layer; });
    if (it == stack->end()) return;
    const auto first = static_cast<std::size_t>(it - stack->begin()) + (includeIt ? 0 : 1);
    while (stack->size() > first) closeEntry(*stack, stack->size() - 1, stack->size() - 1 == first);
}

void AlertManager::closeAllToLayer(BaseLayer& layer) { closeFrom(layer, true); }
void AlertManager::closeAllBeforLayer(BaseLayer& layer) { closeFrom(layer, false); }

void AlertManager::closeAll() { closeAllAtCurrentScene(); }

void AlertManager::closeAllAtCurrentScene() {
    if (auto* scene = currentScene()) closeAllAtScene(*scene);
}

void AlertManager::closeAllAtScene(BaseScene& scene) {
    auto* stack = stackOf(&scene);
    if (!stack) return;
    while (!stack->empty()) closeEntry(*stack, stack->size() - 1, false, LayerTween::None);
    if (scene.isLeft()) stacks_.erase(scene.id());
}

void AlertManager::closeGivenOrTop(BaseLayer* layer) {
    if (layer) {
        for (auto* open : openLayers()) {
            if (open == layer) return closeLayer(*layer);
        }
    }
    close();
}

// --- finding ----------------------------------------------------------------------------------------------------

std::vector<AlertManager::Entry>* AlertManager::stackOf(const BaseScene* scene) {
    if (!scene) return nullptr;
    const auto it = stacks_.find(scene->id());
    return it == stacks_.end() ? nullptr : &it->second;
}

const std::vector<AlertManager::Entry>* AlertManager::stackOf(const BaseScene* scene) const {
    if (!scene) return nullptr;
    const auto it = stacks_.find(scene->id());
    return it == stacks_.end() ? nullptr : &it->second;
}

std::vector<BaseLayer*> AlertManager::openLayers() const {
    std::vector<BaseLayer*> layers;
    if (const auto* stack = stackOf(currentScene()))
        for (const auto& e : *stack) layers.push_back(e.layer.get());
    return layers;
}

BaseLayer* AlertManager::getLayerByName(std::string_view name) const {
    const auto layers = openLayers();
    const auto it = std::find_if(layers.rbegin(), layers.rend(), [&](BaseLayer* l) { return l->layerName() == name; });
    return it == layers.rend() ? nullptr : *it;
}

bool AlertManager::hasPopupOn(const BaseScene& scene) const {
    const auto* stack = stackOf(&scene);
    return stack && std::any_of(stack->begin(), stack->end(),
                                [](const Entry& e) { return isPopup(*e.layer) || (e.mode && dims(*e.mode)); });
}

BaseLayer* AlertManager::getTopLayer() const {
    const auto layers = openLayers();
    return layers.empty() ? nullptr : layers.back();
}

bool AlertManager::isInQueueByKey(std::string_view name) const {
    if (getLayerByName(name)) return true;
    return std::any_of(waiting_.begin(), waiting_.end(), [&](const Entry& e) { return e.layer->layerName() == name; });
}

void AlertManager::showLayerByName(std::string_view name) {
    BaseScene* scene = currentScene();
    auto* stack = stackOf(scene);
    if (!stack) return;
    const auto it =
        std::find_if(stack->begin(), stack->end(), [&](const Entry& e) { return e.layer->layerName() == name; });
    if (it == stack->end()) return;
    if (it + 1 == stack->end()) return it->layer->onShow();
    Entry entry = std::move(*it);
    stack->erase(it);
    BaseLayer* previous = stack->back().layer.get();
    scene->removeLayer(*entry.layer, false);
    scene->addLayer(entry.layer);
    // Now over another screen, as if opened over it: on the darker veil, in sight, and the popup it covers out of it.
    if (const auto& backdrop = entry.layer->parentPanel(); backdrop && !entry.layer->isPassingCard)
        veil(*backdrop, kStackedVeilOpacity);
    stack->push_back(std::move(entry));
    coverPopups(*stack);
    previous->onHide();
    stack->back().layer->onShow();
    topChanged();
}

bool AlertManager::isCached(const BaseLayer& layer) const {
    return std::any_of(cache_.begin(), cache_.end(), [&](const auto& kv) { return kv.second.get() == &layer; });
}

bool AlertManager::isOpenAnywhere(const BaseLayer& layer) const {
    for (const auto& [id, stack] : stacks_)
        for (const auto& e : stack)
            if (e.layer.get() == &layer) return true;
    return false;
}

// --- scenes -----------------------------------------------------------------------------------------------------

engine::ScenePtr AlertManager::changeScene(const SceneTarget& target, SceneData data, std::optional<int> changeType) {
    return the<SceneManager>().changeScene(target, std::move(data), changeType);
}

engine::ScenePtr AlertManager::changeSceneForce(const SceneTarget& target) {
    waiting_.clear();
    deferred_.clear();
    return the<SceneManager>().changeScene(target, {}, QKSceneChangeType_Replace);
}

void AlertManager::onEnter(BaseScene&) { topChanged(); }

void AlertManager::onExit(BaseScene&) {}

void AlertManager::clear() {
    for (auto& [id, stack] : stacks_) {
        for (auto& entry : stack) {
            BaseLayer& layer = *entry.layer;
            if (!isCached(layer)) continue;
            endOpening(entry);
            giveBackClose(entry);
            // A cached screen outlives the scene: take it out before the scene disposes what it holds.
            layer.removeEvents();
            eventsRemoved_.insert(&layer);
            if (auto scene = layer.toScene.lock<BaseScene>()) scene->removeLayer(layer, false);
            if (layer.parentPanel()) {
                layer.removeFromParent();
                layer.setParentPanel(nullptr);
            }
            layer.isShow = false;
            layer.toScene = {};
        }
    }
    stacks_.clear();
    waiting_.clear();
    deferred_.clear();
}

void AlertManager::clearAllCache() {
    cache_.clear();
    closedOrders().erase(this);
    eventsRemoved_.clear();
}

void AlertManager::restart() {
    clear();
    clearAllCache();
    Force_Scene_Callback = nullptr;
}

void AlertManager::topChanged() {
    if (auto* director = Game::exists() ? Game::current().find<Director>() : nullptr) director->dispatch(TOP_CHANGED);
}

}  // namespace nf
