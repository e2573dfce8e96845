// The engine's course: which guide starts on which screen, showing a step when its screen is on top (waiting for a
// widget that is missing or busy), saving finished guides, skipping, the guide voice and the life cycle.
#include "game/features/guide/PlayerGuideManager.h"

#include "engine/AudioPlayer.h"
#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/GuideHooks.h"
#include "game/connection/CommonManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/HeroRowTables.h"
#include "game/data/PlayerGuideStepTable.h"
#include "game/data/PlayerGuideTable.h"
#include "game/data/StringUtil.h"
#include "game/features/guide/GuideLayout.h"
#include "game/model/MainPlayer.h"
#include "messages/common.h"
#include "messages/guide.h"
#include "widgets/QKPanel.h"

namespace nf::guide {

namespace {
constexpr int kDoneListField = -1;
/// How long a forced step's shield keeps taps off a screen whose widget has not come to rest: well past any opening.
constexpr double kShieldSeconds = 3;
/// How long a step's screen may stay on top while the step's widget is missing, hidden or moving before the guide is
/// given up: a step that cannot show would otherwise wait without end, hold back every guide after it, and, its guide
/// unsaved, lead the player the same way again at each login.
constexpr double kGiveUpSeconds = 10;

model::MainPlayer* player() { return Game::current().find<model::MainPlayer>(); }
}  // namespace

PlayerGuideManager::PlayerGuideManager() {
    if (auto* data = Game::current().find<data::BaseDataManager>())
        data->guideVoicePlaying = [this] { return isPlayEffect; };
    // Every screen that comes to the top may hold a step, or start a guide.
    if (auto* director = Game::current().find<Director>())
        director->listen(scope(), AlertManager::TOP_CHANGED, [this] { doGuide(); });
}

PlayerGuideManager::~PlayerGuideManager() {
    if (auto* data = Game::exists() ? Game::current().find<data::BaseDataManager>() : nullptr)
        data->guideVoicePlaying = nullptr;
}

// ---- the index and the done list ---------------------------------------------------------------------------------

void PlayerGuideManager::initGuideLayers() {
    guideLayers.clear();
    for (const GuideRow& row : data::PlayerGuideData())
        if (!row.trigger_layer.empty() && !isFunctionOpen(row.id)) guideLayers[row.trigger_layer].push_back(&row);
}

const std::vector<const GuideRow*>* PlayerGuideManager::getByLayerName(std::string_view className) const {
    const auto it = guideLayers.find(className);
    return it == guideLayers.end() ? nullptr : &it->second;
}

void PlayerGuideManager::removeGuideLayers(int id) {
    const GuideRow* row = data::PlayerGuideData().objectByID(id);
    if (!row) return;
    const auto it = guideLayers.find(row->trigger_layer);
    if (it == guideLayers.end()) return;
    auto& list = it->second;
    for (auto r = list.begin(); r != list.end(); ++r)
        if ((*r)->id == id) {
            list.erase(r);
            return;
        }
}

bool PlayerGuideManager::isGuideFunctionOpen(int id) const {
    const auto* p = player();
    return p && p->getGuideList() && isInDoneList(*p->getGuideList(), id);
}

bool PlayerGuideManager::triggerGuide(const GuideRow& row) const {
    if (!row.cond.cycle.value_or(false) && isGuideFunctionOpen(row.id)) return false;
    return conditionsPass(row.cond, world);
}

void PlayerGuideManager::saveFunctionOpenGuide(int id) {
    auto* p = player();
    if (!p || isGuideFunctionOpen(id)) return;
    if (id == kCollectedGuide) send(c2s::DATA_COLLECT_REQUEST{23});
    p->setGuideList(addToDoneList(p->getGuideList().value_or(""), id));
    removeGuideLayers(id);
    send(c2s::UPDATE_BEGINNERS_GUIDE_SETP_REQUEST{kDoneListField, *p->getGuideList()});
}

void PlayerGuideManager::saveGuideStep(bool flag) {
    if (flag && now_functionId != 0) saveFunctionOpenGuide(now_functionId);
}

void PlayerGuideManager::saveGuideStep_test() {
    for (int id = 1; id <= kLastMarkedBySkip; ++id) saveFunctionOpenGuide(id);
}

// ---- the life cycle ----------------------------------------------------------------------------------------------

void PlayerGuideManager::restart() {
    stopWait();
    stopSkipTimer();
    armyScope_.clear();
    removePanelBg();
    now_functionId = next_step = now_step = 0;
    finished_ = false;
    isUp = false;
    skillWidget_.clear();
    skillDone_ = nullptr;
}

void PlayerGuideManager::closeGuideByGuideID(int id) {
    if (now_functionId != id) return;
    stopWait();
    armyScope_.clear();
    removePanelBg();
    now_functionId = now_step = next_step = 0;
    finished_ = false;
}

bool PlayerGuideManager::isTutorialRunning() const {
    if (!bOpenGuide || finished_) return false;
    return now_step != 0 || (now_functionId >= 1 && now_functionId <= kLastRestarted);
}

// ---- finding screens and widgets ---------------------------------------------------------------------------------

BaseLayer* PlayerGuideManager::getTopLayer() const {
    BaseScene* scene = currentScene();
    return scene ? scene->getTopLayer() : nullptr;
}

const StepRow* PlayerGuideManager::stepRow(int id) const { return data::PlayerGuideStepData().objectByID(id); }

bool PlayerGuideManager::sameClass(const BaseLayer* screen, const StepRow& step) const {
    return screen && screen->className() == step.layer_name;
}

QKWidget* PlayerGuideManager::getWidgetByName(const BaseLayer& screen, std::string_view path) {
    if (path.empty() || path == "0") return nullptr;
    const engine::Node* current = &screen;
    for (const std::string& piece : data::splitAll(path, "|")) {
        current = Director::getChildByPath(current, piece);
        if (!current) return nullptr;
    }
    return const_cast<QKWidget*>(dynamic_cast<const QKWidget*>(current));
}

QKWidget* PlayerGuideManager::_getWidgetByName(const BaseLayer& screen, std::string_view path) {
    const auto bar = path.find('|');
    if (path.substr(0, bar) != screen.className()) return nullptr;
    if (bar == std::string_view::npos) return nullptr;
    return getWidgetByName(screen, path.substr(bar + 1));
}

std::string PlayerGuideManager::widgetPathOf(const StepRow& step) const {
    if (step.id == kSkillIconStep && !skillWidget_.empty()) return skillWidget_;
    return step.widget_name;
}

// ---- running the engine ------------------------------------------------------------------------------------------

void PlayerGuideManager::doGuide() {
    if (!bOpenGuide) return;
    auto* connection = Game::current().find<connection::CommonManager>();
    if (!connection || !connection->checkLoginCompleteState()) return;
    const auto* p = player();
    if (!p || !p->getGuideList()) return;
    BaseLayer* top = getTopLayer();
    if (!top) return;
    setButtonState(*top);

    const StepRow* pending = next_step != 0 ? stepRow(next_step) : nullptr;
    if (pending && !sameClass(top, *pending)) {
        const StepRow* current = stepRow(now_step);
        if (!current || current->isForce()) {
            isUp = true;
            setGuideVisible(false);
            return;
        }
    }
    if (isUp) {
        setGuideVisible(true);
        isUp = false;
    }
    if (next_step != 0) return showGuideLayerByStepId(next_step, false);

    if (const auto* list = getByLayerName(top->className())) {
        // The list shrinks as guides are saved: walk a copy.
        const std::vector<const GuideRow*> rows = *list;
        for (const GuideRow* row : rows)
            if (triggerGuide(*row)) {
                now_functionId = row->id;
                finished_ = false;
                showGuideLayerByStepId(row->process, row->isFunctionGuide());
                return;
            }
    }
    if (specialGuideId != 0) doGuideByGuideID(specialGuideId);
}

void PlayerGuideManager::doGuideByGuideID(int id) {
    if (!bOpenGuide) return;
    const GuideRow* row = data::PlayerGuideData().objectByID(id);
    if (!row || isGuideFunctionOpen(id) || next_step != 0 || guidePanel()) return;
    BaseLayer* top = getTopLayer();
    if (!top || top->className() != row->trigger_layer) return;
    now_functionId = id;
    finished_ = false;
    showGuideLayerByStepId(row->process, false);
    specialGuideId = 0;
}

void PlayerGuideManager::showGuideLayerByStepId(int stepId, bool saveAtStart) {
    BaseLayer* top = getTopLayer();
    if (!top || stepId == 0) return;
    bool repeat = false;
    if (stepId == now_step) {
        if (top->className() != kTownClass) return;
        repeat = true;
    }
    const StepRow* step = stepRow(stepId);
    if (!step || !sameClass(top, *step)) return;
    finished_ = false;  // a step that ends its guide at display time says so while it is shown
    if (step->guideType == StepRow::ButtonUnlock) {
        showAnimation(*step, saveAtStart);
    } else if (step->guideType == StepRow::Picture) {
        showDrawing(*step, saveAtStart);
    } else {
        const std::string path = widgetPathOf(*step);
        QKWidget* widget = getWidgetByName(*top, path);
        if (!path.empty() && !widget) return delayShowGuideLayerIfWidgetNil(stepId, saveAtStart);
        if (widget && top->className() == kTownClass)
            if (auto* town = dynamic_cast<GuideHooks*>(top)) town->turnChangeTowidget(*widget);
        showLayer(*step, saveAtStart, repeat);
    }
    now_step = stepId;
}

void PlayerGuideManager::stopWait() {
    waitScope_.clear();
    nTimerId.reset();
    liftWaitShield();
}

void PlayerGuideManager::liftWaitShield() {
    if (auto shield = waitShield_.lock()) shield->removeFromParent();
    waitShield_ = {};
}

void PlayerGuideManager::delayShowGuideLayerIfWidgetNil(int stepId, bool saveAtStart) {
    stopWait();
    auto waited = std::make_shared<double>(0);
    nTimerId = the<Director>().addTimer(
        waitScope_, kEveryFrame, kForever, nullptr, [this, stepId, saveAtStart, waited](double elapsed) {
            BaseLayer* top = getTopLayer();
            const StepRow* step = stepRow(stepId);
            if (!top || stepId == 0 || now_step == stepId || !step || !sameClass(top, *step) || !step->hasWidget())
                return stopWait();
            if (!getWidgetByName(*top, widgetPathOf(*step))) {
                if ((*waited += elapsed) >= kGiveUpSeconds) giveUp(*step);
                return;
            }
            stopWait();
            now_step = stepId;
            finished_ = false;
            showLayer(*step, saveAtStart, false);
        });
}

bool PlayerGuideManager::isWidgetRunning(const StepRow& step) const {
    BaseLayer* top = getTopLayer();
    QKWidget* widget = top ? getWidgetByName(*top, widgetPathOf(step)) : nullptr;
    if (!widget) return false;
    // Hidden, moving, or on a screen still opening: the hole would not stand where the widget comes to rest. A
    // button-unlock step is there to reveal its hidden button: only the button's own visibility is no reason to wait.
    for (const engine::Node* n = widget; n; n = n->getParent()) {
        if (n->getNumberOfRunningActions() > 0) return true;
        if (n == top) break;
        if (!n->isVisible() && !(n == widget && step.guideType == StepRow::ButtonUnlock)) return true;
    }
    return false;
}

void PlayerGuideManager::showLayer(const StepRow& step, bool saveAtStart, bool repeat) {
    if (!getTopLayer()) return;
    removePanelBg();
    beginCallBack(step);
    saveGuideStep(saveAtStart);
    if (isWidgetRunning(step)) return delayShowGuideLayer(step, saveAtStart);
    showAll(step, saveAtStart, repeat);
}

void PlayerGuideManager::delayShowGuideLayer(const StepRow& step, bool saveAtStart) {
    stopWait();
    // While a forced step waits for its widget to come to rest, its screen takes no taps: a tap that got through
    // (the attack of a popup still opening) would leave the screen with the step unfinished and the chain stuck.
    if (BaseLayer* top = getTopLayer(); top && step.isForce()) shieldWhileWaiting(*top);
    const int stepId = step.id;
    auto waited = std::make_shared<double>(0);
    nTimerId = the<Director>().addTimer(waitScope_, kEveryFrame, kForever, nullptr,
                                        [this, stepId, saveAtStart, waited](double elapsed) {
                                            BaseLayer* top = getTopLayer();
                                            const StepRow* row = stepRow(stepId);
                                            if (!top || !row || !sameClass(top, *row)) return stopWait();
                                            if (isWidgetRunning(*row)) {
                                                // A widget that does not come to rest (hidden for good, or moving
                                                // without end) must not hold the screen: the player may go on, and the
                                                // step still shows if the widget rests before the guide is given up.
                                                *waited += elapsed;
                                                if (*waited >= kGiveUpSeconds) return giveUp(*row);
                                                if (*waited >= kShieldSeconds) liftWaitShield();
                                                return;
                                            }
                                            stopWait();
                                            showAll(*row, saveAtStart, false);
                                        });
}

void PlayerGuideManager::showAll(const StepRow& step, bool saveAtStart, bool repeat) {
    BaseLayer* top = getTopLayer();
    if (!top) return;
    // One frame in sight at a time: the town's long-time marker gives way to the step's.
    if (top->className() == kTownClass) addLongTimeGuide(*top, nullptr, kTownMarker, false);
    auto panel = getGuidePanelBg(*top);
    showForceLayer(*panel, step, *top);
    showEffect(*panel, step, *top);
    if (now_functionId >= 1 && now_functionId <= kLastSkippable) startSkipTimer();
    if (!step.sound.empty() && !repeat) playEffect(step.sound, step.soundTime * 1000);
    setClickEvents(step, *top);
    saveGuideStep(saveAtStart);
}

// ---- skipping ----------------------------------------------------------------------------------------------------

void PlayerGuideManager::startSkipTimer() {
    stopSkipTimer();
    skipScreen_ = engine::NodeRef(getTopLayer() ? getTopLayer()->shared_from_this() : nullptr);
    buttonTimerId = the<Director>().addTimer(
        scope(), kSkipAfterMs, 1,
        [this](double) {
            buttonTimerId.reset();
            auto panel = guidePanel();
            if (!panel || skipScreen_.lock().get() != getTopLayer()) return;
            addSkipButton(*panel);
        },
        nullptr);
}

void PlayerGuideManager::stopSkipTimer() {
    if (buttonTimerId) the<Director>().removeTimer(*buttonTimerId);
    buttonTimerId.reset();
}

void PlayerGuideManager::onSkip() {
    const StepRow* step = stepRow(now_step);
    auto screen = skipScreen_.lock<BaseLayer>();
    removePanelBg();
    armyScope_.clear();
    if (step) endCallBack(*step, screen.get());
    now_functionId = now_step = next_step = 0;
    finished_ = false;
    saveGuideStep_test();
}

void PlayerGuideManager::giveUp(const StepRow& step) {
    const int guide = now_functionId;
    logInfo("guide " + std::to_string(guide) + " ends: the widget of step " + std::to_string(step.id) + " (" +
            widgetPathOf(step) + ") did not come on " + step.layer_name);
    BaseLayer* top = getTopLayer();
    stopWait();
    removePanelBg();
    armyScope_.clear();
    // As a skip: the step's hook restores its screen (and a fight waiting on its skill icon goes on).
    endCallBack(step, top);
    now_functionId = now_step = next_step = 0;
    finished_ = false;
    if (guide != 0) saveFunctionOpenGuide(guide);
}

// ---- the voice ---------------------------------------------------------------------------------------------------

void PlayerGuideManager::playEffect(const std::string& sound, double silenceMs) {
    auto* audio = engine::AudioPlayer::current();
    if (effectHandle && audio) audio->stopEffect(*effectHandle);
    effectScope_.clear();
    effectTimer.reset();
    effectHandle.reset();
    if (audio) effectHandle = audio->playEffect("sound/guide/" + sound);
    data::RoleSoundData().stopEffect();
    if (silenceMs > 0) {
        isPlayEffect = true;
        effectTimer = the<Director>().addTimer(
            effectScope_, silenceMs, 1,
            [this](double) {
                isPlayEffect = false;
                effectTimer.reset();
            },
            nullptr);
    }
}

// ---- the fight's skill-icon step ---------------------------------------------------------------------------------

void PlayerGuideManager::showSkillGuide(const std::string& widgetName, std::function<void()> done) {
    skillWidget_ = widgetName;
    skillDone_ = std::move(done);
    const StepRow* step = stepRow(kSkillIconStep);
    BaseLayer* top = getTopLayer();
    if (!bOpenGuide || !step || !sameClass(top, *step)) {
        // Without the step the fight must not wait for a tap that nothing asks for.
        auto resume = std::move(skillDone_);
        skillDone_ = nullptr;
        if (resume) resume();
        return;
    }
    showGuideLayerByStepId(kSkillIconStep);
}

}  // namespace nf::guide
