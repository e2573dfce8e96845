// How a shown step waits for the player and what its completion does: the guided tap on the step's widget, a tap
// anywhere, the line-up events, and the numbered screen hooks that prepare a screen for a step and restore it.
#include "game/common/AlertManager.h"
#include "game/common/GuideHooks.h"
#include "game/data/PlayerGuideStepTable.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/fight/FightManager.h"
#include "widgets/QKPanel.h"

namespace nf::guide {

namespace {

enum SpecialCall {
    kMissionBlock = 1,
    kArmyPut = 2,
    kArmyMove = 3,
    kTaskMode = 4,
    kFightResume = 5,
    kTaskGoto = 6,
    kRoleInfo = 7,
    kRoleBook = 8,
    kActivityEnd = 9,
    kActivityStart = 10,
    kQiyuEnd = 11,
};
constexpr int kMovePosition = 4, kMoveFrom = 2;
constexpr std::string_view kMoveOutline = "2";
constexpr int kScrollEnd = 1, kScrollStart = 2, kScrollEndStill = 3;

GuideHooks* hooksOf(BaseLayer* screen) { return dynamic_cast<GuideHooks*>(screen); }

bool isClass(const BaseLayer* screen, std::string_view name) { return screen && screen->className() == name; }

engine::NodeRef refOf(BaseLayer* screen) {
    return screen ? engine::NodeRef(screen->shared_from_this()) : engine::NodeRef();
}

}  // namespace

// ---- installing the completion -----------------------------------------------------------------------------------

void PlayerGuideManager::setClickEvents(const StepRow& step, BaseLayer& top) {
    // The line-up steps complete on the line-up's own events.
    if (step.specialCall == kArmyPut || step.specialCall == kArmyMove) return;
    QKWidget* widget = getWidgetByName(top, widgetPathOf(step));
    if (!step.isForce()) {
        if (widget) unForceClick(step, top, *widget);
        advance(step);
        saveGuideStep(step.isSave());
        return;
    }
    if (widget && widget->hasZQListener(QKWIDGET_CLICK)) return forceClick(step, top, *widget);
    if (widget) {
        const std::string_view kind = widget->getDescription();
        if (kind == "QKImage" || kind == "QKLabel" || kind == "QKLabelBMFont") return panelbgClick(step, top);
        return;  // nothing completes it: it stays until it is skipped, closed or the engine restarts
    }
    if (step.rect) return advance(step);
    panelbgClick(step, top);
}

void PlayerGuideManager::advance(const StepRow& step) {
    next_step = step.next_step;
    if (step.next_functionId != 0) now_functionId = step.next_functionId;
    if (next_step == 0) finished_ = true;
}

void PlayerGuideManager::unForceClick(const StepRow& step, BaseLayer& top, QKWidget& widget) {
    const int stepId = step.id;
    const engine::NodeRef screen = refOf(&top);
    const engine::NodeRef target = widget.shared_from_this();
    auto own = widget.getZQListener(QKWIDGET_CLICK);
    widget.addZQListener(QKWIDGET_CLICK, [this, stepId, screen, target, own](QKWidget& tapped) {
        if (now_step != 0) {
            removePanelBg();
            if (const StepRow* row = stepRow(stepId)) clickCallBack(*row, screen.lock<BaseLayer>().get());
        }
        const auto handler = own;  // the handler below replaces this lambda
        if (handler) handler(tapped);
        if (auto w = target.lock<QKWidget>()) {
            if (handler)
                w->addZQListener(QKWIDGET_CLICK, handler);
            else
                w->removeZQListener(QKWIDGET_CLICK);
        }
    });
    // The screen may build the widget again (the campaign map redraws its stages for another chapter or
    // difficulty): the tap that ends the step can no longer come, and its hand and tip would stay over the screen,
    // pointing at nothing, for as long as it is open. The step's panel goes with the widget.
    stepWatchScope_.clear();
    the<Director>().addTimer(stepWatchScope_, kEveryFrame, kForever, nullptr, [this, screen, target](double) {
        const auto shown = screen.lock<BaseLayer>();
        auto w = target.lock<QKWidget>();
        bool onScreen = false;
        for (const engine::Node* n = w.get(); n && shown && !onScreen; n = n->getParent()) onScreen = n == shown.get();
        if (!onScreen) removePanelBg();
    });
}

void PlayerGuideManager::forceClick(const StepRow& step, BaseLayer& top, QKWidget& widget) {
    const int stepId = step.id;
    const engine::NodeRef screen = refOf(&top);
    const engine::NodeRef target = widget.shared_from_this();
    auto own = widget.getZQListener(QKWIDGET_CLICK);
    widget.addZQListener(QKWIDGET_CLICK, [this, stepId, screen, target, own](QKWidget& tapped) {
        const auto handler = own;  // putting it back destroys this lambda
        const auto restore = [&] {
            if (auto w = target.lock<QKWidget>()) w->addZQListener(QKWIDGET_CLICK, handler);
        };
        const StepRow* row = stepRow(stepId);
        if (now_step == 0 || !row) {
            restore();
            handler(tapped);
            return;
        }
        removePanelBg();
        next_step = row->next_step;
        auto* onTop = screen.lock<BaseLayer>().get();
        if (row->specialCall == kTaskGoto) clickCallBack(*row, onTop);
        restore();
        handler(tapped);
        if (row->specialCall != kTaskGoto) clickCallBack(*row, screen.lock<BaseLayer>().get());
        if (row->next_functionId != 0) now_functionId = row->next_functionId;
        if (next_step == 0) finished_ = true;
        showNextIfOn(screen);
    });
    // The screen may bind the widget anew while the step shows (a list fills its rows again when it is shown again
    // or its pieces change): the guided tap must stay on it, or the tap could no longer end the step, and the mask,
    // shown again whenever the screen comes back, would keep the rest of the screen from the player for as long as
    // the guide is pending. A new handler is wrapped in its turn.
    const void* guided = widget.bindingOf(QKWIDGET_CLICK);
    stepWatchScope_.clear();
    the<Director>().addTimer(stepWatchScope_, kEveryFrame, kForever, nullptr,
                             [this, stepId, screen, target, guided](double) {
                                 auto w = target.lock<QKWidget>();
                                 auto shown = screen.lock<BaseLayer>();
                                 const StepRow* row = stepRow(stepId);
                                 if (!w || !shown || !row || now_step != stepId) return;
                                 if (w->bindingOf(QKWIDGET_CLICK) != guided && w->hasZQListener(QKWIDGET_CLICK))
                                     forceClick(*row, *shown, *w);
                             });
}

void PlayerGuideManager::panelbgClick(const StepRow& step, BaseLayer& top) {
    auto panel = guidePanel();
    if (!panel) return;
    panel->setTouchEnabled(true);
    for (const auto& child : panel->getChildren())
        if (auto* piece = dynamic_cast<QKWidget*>(child.get())) piece->setTouchEnabled(false);
    const int stepId = step.id;
    const engine::NodeRef screen = refOf(&top);
    panel->addZQListener(QKWIDGET_CLICK, [this, stepId, screen] {
        const StepRow* row = stepRow(stepId);
        if (!row) return;
        clickCallBack(*row, screen.lock<BaseLayer>().get());
        advance(*row);
        removePanelBg();
        showNextIfOn(screen);
    });
}

void PlayerGuideManager::showNextIfOn(const engine::NodeRef& screen) {
    auto shown = screen.lock<BaseLayer>();
    const StepRow* next = next_step != 0 ? stepRow(next_step) : nullptr;
    if (shown && next && shown->className() == next->layer_name) showGuideLayerByStepId(next_step, false);
}

void PlayerGuideManager::clickCallBack(const StepRow& step, BaseLayer* screen) {
    saveGuideStep(step.isSave());
    endCallBack(step, screen);
}

// ---- completions that screens report -----------------------------------------------------------------------------

void PlayerGuideManager::showNextGuideStep() {
    BaseLayer* top = getTopLayer();
    if (now_functionId == 0 || now_step == 0 || !top || finished_) return;
    const StepRow* step = stepRow(now_step);
    if (!step) return;
    clickCallBack(*step, top);
    advance(*step);
    removePanelBg();
    showNextIfOn(refOf(getTopLayer()));
}

void PlayerGuideManager::showNextGuideStep_taskGoto() {
    BaseLayer* top = getTopLayer();
    if (now_functionId == 0 || now_step == 0 || !top || finished_) return;
    const StepRow* step = stepRow(now_step);
    if (!step || step->specialCall != kTaskGoto) return;
    clickCallBack(*step, top);
    advance(*step);
    removePanelBg();
    the<AlertManager>().closeAll();
}

// ---- the screen hooks --------------------------------------------------------------------------------------------

void PlayerGuideManager::beginCallBack(const StepRow& step) {
    BaseLayer* top = getTopLayer();
    GuideHooks* hooks = hooksOf(top);
    switch (step.specialCall) {
        case kMissionBlock:
            if (hooks) hooks->setGuideBlockViisble(true, true);
            break;
        case kArmyPut:
            if (hooks) hooks->setGuideMode(putHeroCell(world));
            listenArmy(step, true);
            break;
        case kArmyMove: {
            const bool placed = world.lineUpHas && world.lineUpHas(kMovePosition);
            const std::string outline = world.lineUpOutline ? world.lineUpOutline(kMovePosition) : std::string();
            if (hooks && (!placed || outline != kMoveOutline)) {
                hooks->setGuideMode(0);
                hooks->setChangePosGuide(kMoveFrom, kMovePosition);
            }
            listenArmy(step, false);
            break;
        }
        case kTaskMode:
        case kTaskGoto:
        case kRoleInfo:
            if (hooks) hooks->SetGuideMode(true);
            break;
        case kRoleBook:
            if (hooks) hooks->setHechengOutViewScrollView(false);
            break;
        case kActivityEnd:
        case kActivityStart:
            if (hooks && isClass(top, "ActivityLayer"))
                hooks->setTableViewTop(step.specialCall == kActivityEnd ? kScrollEnd : kScrollStart);
            break;
        case kQiyuEnd:
            if (hooks && isClass(top, "QiyuHomeLayer")) hooks->setTableViewTop(kScrollEndStill);
            break;
        default:
            break;
    }
}

void PlayerGuideManager::endCallBack(const StepRow& step, BaseLayer* screen) {
    BaseLayer* top = getTopLayer();
    switch (step.specialCall) {
        case kMissionBlock:
            if (isClass(screen, "MissionLayer"))
                if (auto* hooks = hooksOf(screen)) hooks->setGuideBlockViisble(false, true);
            break;
        case kArmyPut:
        case kArmyMove:
            if (isClass(top, "ArmyLayer"))
                if (auto* hooks = hooksOf(top)) hooks->setGuideMode(0), hooks->setChangePosGuide(0, 0);
            break;
        case kTaskMode:
            if (isClass(top, "TaskLayer"))
                if (auto* hooks = hooksOf(top)) hooks->SetGuideMode(false);
            break;
        case kFightResume: {
            now_step = 0;
            auto resume = std::move(skillDone_);
            skillDone_ = nullptr;
            skillWidget_.clear();
            if (resume)
                resume();
            else if (auto* fights = Game::current().find<fight::FightManager>())
                fights->OnActionEnd();
            break;
        }
        case kTaskGoto:
            the<AlertManager>().closeAll();
            break;
        case kRoleInfo:
            if (auto* hooks = hooksOf(the<AlertManager>().getLayerByName("logic.role_new.RoleInfoLayer")))
                hooks->SetGuideMode(false);
            break;
        case kRoleBook:
            if (isClass(screen, "RoleBook_OnEquip"))
                if (auto* hooks = hooksOf(screen)) hooks->setHechengOutViewScrollView(true);
            break;
        case kActivityEnd:
        case kActivityStart:
            if (isClass(top, "ActivityLayer"))
                if (auto* hooks = hooksOf(top)) hooks->setTableViewTopEnd();
            break;
        case kQiyuEnd:
            if (isClass(top, "QiyuHomeLayer"))
                if (auto* hooks = hooksOf(top)) hooks->setTableViewTopEnd();
            break;
        default:
            break;
    }
}

// ---- the line-up steps -------------------------------------------------------------------------------------------

void PlayerGuideManager::listenArmy(const StepRow& step, bool put) {
    armyScope_.clear();
    const int stepId = step.id;
    const engine::NodeRef screen = refOf(getTopLayer());
    auto& director = the<Director>();
    if (put) {
        // The change that put the step up must not complete it: listen from the next frame on.
        director.addTimer(
            armyScope_, 0, 1,
            [this, stepId, screen](double) {
                the<Director>().listen(armyScope_, ARMY_PUT, [this, stepId, screen] { onArmyEvent(stepId, screen); });
            },
            nullptr);
    } else {
        director.listen(armyScope_, ARMY_MOVE, [this, stepId, screen] { onArmyEvent(stepId, screen); });
    }
}

void PlayerGuideManager::onArmyEvent(int stepId, const engine::NodeRef& screen) {
    armyScope_.clear();
    const StepRow* step = stepRow(stepId);
    if (!step) return;
    if (BaseLayer* top = getTopLayer(); isClass(top, "ArmyLayer"))
        if (auto* hooks = hooksOf(top)) hooks->setGuideMode(0), hooks->setChangePosGuide(0, 0);
    next_step = step->next_step;
    saveGuideStep(step->isSave());
    if (step->next_functionId != 0) now_functionId = step->next_functionId;
    if (next_step == 0) finished_ = true;
    auto began = screen.lock<BaseLayer>();
    const StepRow* next = next_step != 0 ? stepRow(next_step) : nullptr;
    if (began && next && began->className() == next->layer_name) return showGuideLayerByStepId(next_step, false);
    // No step follows on this screen at once: the mask of the finished step must not stay over it.
    removePanelBg();
}

}  // namespace nf::guide
