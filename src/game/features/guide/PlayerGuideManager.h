#pragma once
// The tutorial engine. A guide is a chain of steps from the guide tables; each step belongs to one screen class and
// points at one widget of it (or a fixed rectangle), covering the rest with a dark mask, a tip and a pointing hand
// until the player does what it asks. The engine knows screens only by class name and widgets by name path: the
// screen stack, the town and the fight scenes run doGuide when a screen comes to the top, and the engine shows the
// step that belongs there. Finished guides are kept in the player's done list, which the server stores.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "framework/core/Event.h"
#include "framework/core/Scope.h"
#include "framework/core/Timers.h"
#include "game/common/Manager.h"
#include "game/features/guide/GuideConditions.h"

namespace nf {
class BaseLayer;
class QKPanel;
class QKWidget;
namespace data {
struct PlayerGuideRow;
struct PlayerGuideStepRow;
}  // namespace data
}  // namespace nf

namespace nf::guide {

using GuideRow = data::PlayerGuideRow;
using StepRow = data::PlayerGuideStepRow;

class PlayerGuideManager final : public Manager {
public:
    /// A button-unlock step reveals a widget of the town (the town makes room for it first).
    static constexpr Event<QKWidget*> BUTTON_OPEN{"PlayerGuideManager.BUTTON_OPEN"};
    /// The line-up confirmed a change, and a hero was set at a grid position (the line-up steps wait for them).
    static constexpr Event<> ARMY_PUT{"armyLayerPutSpecial"};
    static constexpr Event<> ARMY_MOVE{"armyLayerMoveSpecial"};

    static constexpr int kSkillIconStep = 10000;
    static constexpr int kTutorialFight = 10001;
    static constexpr int kTaskGuide = 1000;
    static constexpr int kCollectedGuide = 64;
    static constexpr int kLastSkippable = 20, kLastRestarted = 19, kLastMarkedBySkip = 35;
    static constexpr double kSkipAfterMs = 120000;

    PlayerGuideManager();
    ~PlayerGuideManager() override;

    /// What the conditions and the hooks read of the player and the features.
    GuideWorld world;
    /// The master switch: off, nothing starts and every function counts as open.
    bool bOpenGuide = true;

    // --- the engine -----------------------------------------------------------------------------------------
    void initGuideLayers();
    void restart() override;
    void doGuide();
    void doGuideByGuideID(int id);
    void setSpecialGuideId(int id) { specialGuideId = id; }
    void showGuideLayerByStepId(int stepId, bool saveAtStart = false);
    void showNextGuideStep();
    void showNextGuideStep_taskGoto();
    void closeGuideByGuideID(int id);
    void saveFunctionOpenGuide(int id);
    bool isGuideFunctionOpen(int id) const;
    BaseLayer* getTopLayer() const;
    const std::vector<const GuideRow*>* getByLayerName(std::string_view className) const;
    void removeGuideLayers(int id);
    bool triggerGuide(const GuideRow& row) const;
    /// The widget at a guide path ("a|b.c": pieces resolved one after another) below the screen; null when a piece
    /// is missing, and for "" and "0".
    static QKWidget* getWidgetByName(const BaseLayer& screen, std::string_view path);
    /// The same for a path whose first piece names the screen's class.
    static QKWidget* _getWidgetByName(const BaseLayer& screen, std::string_view path);
    void setGuideVisible(bool visible);
    void playEffect(const std::string& sound, double silenceMs);

    /// The fight's skill-icon step on a widget the fight names; done runs when the player has tapped it.
    void showSkillGuide(const std::string& widgetName, std::function<void()> done);

    // --- function-open guides and queries --------------------------------------------------------------------
    const GuideRow* GetOpenFunctionGuideInfo() const;
    void OnMainLevelUpLayerClose();
    void BeginFunctionOpenGuide();
    bool isFunctionOpen(int id) const;
    bool isFunctionOpenByName(std::string_view name) const;
    const GuideRow* getGuideByName(std::string_view name) const;
    int getFunctionOpenLevel(int id) const;
    int getFunctionOpenLevelByName(std::string_view name) const;
    int getEquipOpenLevel() const;
    bool IsGuidePanelVisible() const;
    bool isGuideNow(int id) const;
    bool isGuideNowByName(std::string_view name) const;
    /// The town's long-time marker: frames and a hand kept on one button outside any guide, under the parent's child
    /// "longTimeGuideLayer<number>"; a false show, or no widget, only removes it.
    void addLongTimeGuide(engine::Node& parent, QKWidget* widget, int number, bool show);
    /// Whether the town may show its marker: not while the step pending or shown belongs to the town (kind 1), nor
    /// while another screen is on top.
    bool shouldLongTimeGuideShow(int kind = 1) const;
    void setButtonState(BaseLayer& screen);
    void setButtonDisable(bool gray, const GuideRow& row);
    const StepRow* GetGuideFightInfo() const;
    /// Plays the opening (the desktop goes straight to the tutorial fight); false when it did nothing.
    bool ShowGameBeginVideo(engine::Node* node);
    /// A step is under way or one of the first guides is current (the lost-connection dialog starts them again).
    bool isTutorialRunning() const;

    // --- state, read by tests and the hooks ------------------------------------------------------------------
    int now_functionId = 0;
    int now_step = 0;
    int next_step = 0;
    int specialGuideId = 0;
    bool isUp = false;
    bool isPlayEffect = false;
    /// The guide panel of the step on screen, if it lives.
    std::shared_ptr<QKPanel> guidePanel() const;

private:
    /// The town screen's class: function-open steps play on it.
    static constexpr std::string_view kTownClass = "MenuLayer";
    /// The town's long-time marker on its campaign button.
    static constexpr int kTownMarker = 1;
    // engine
    bool sameClass(const BaseLayer* screen, const StepRow& step) const;
    const StepRow* stepRow(int id) const;
    void showLayer(const StepRow& step, bool saveAtStart, bool repeat);
    void showAll(const StepRow& step, bool saveAtStart, bool repeat);
    void delayShowGuideLayerIfWidgetNil(int stepId, bool saveAtStart);
    void delayShowGuideLayer(const StepRow& step, bool saveAtStart);
    bool isWidgetRunning(const StepRow& step) const;
    void stopWait();
    /// Covers the screen with a blank panel that takes its taps until the wait ends, or until the wait has lasted
    /// long enough that the widget may never come to rest (liftWaitShield).
    void shieldWhileWaiting(BaseLayer& top);
    void liftWaitShield();
    /// Ends the current guide, saved as done, when a step's widget does not come in time: the guide cannot go on.
    void giveUp(const StepRow& step);
    void saveGuideStep(bool flag);
    void saveGuideStep_test();
    void startSkipTimer();
    void stopSkipTimer();
    void onSkip();
    std::string widgetPathOf(const StepRow& step) const;
    // display
    std::shared_ptr<QKPanel> getGuidePanelBg(BaseLayer& top);
    void removePanelBg();
    void showForceLayer(QKPanel& panel, const StepRow& step, BaseLayer& top);
    void showEffect(QKPanel& panel, const StepRow& step, BaseLayer& top);
    void showhandEffect(engine::Node& parent, const StepRow& step, float x, float y);
    void addSkipButton(QKPanel& panel);
    void showAnimation(const StepRow& step, bool saveAtStart);
    void showDrawing(const StepRow& step, bool saveAtStart);
    // completion
    void setClickEvents(const StepRow& step, BaseLayer& top);
    void unForceClick(const StepRow& step, BaseLayer& top, QKWidget& widget);
    void forceClick(const StepRow& step, BaseLayer& top, QKWidget& widget);
    void panelbgClick(const StepRow& step, BaseLayer& top);
    void clickCallBack(const StepRow& step, BaseLayer* screen);
    void advance(const StepRow& step);
    void showNextIfOn(const engine::NodeRef& screen);
    void beginCallBack(const StepRow& step);
    void endCallBack(const StepRow& step, BaseLayer* screen);
    void listenArmy(const StepRow& step, bool put);
    void onArmyEvent(int stepId, const engine::NodeRef& screen);

    std::map<std::string, std::vector<const GuideRow*>, std::less<>> guideLayers;
    std::map<std::string, engine::NodeRef, std::less<>> node_;  // what is on screen; "guidePanel_bg" among them
    std::optional<TimerId> nTimerId, buttonTimerId, effectTimer;
    std::optional<int> effectHandle;
    engine::NodeRef skipScreen_, waitShield_;
    std::map<int, std::function<void(QKWidget&)>> clickHandleFunction;
    engine::NodeRef lastTopLayer;
    /// The step that ended its guide completed: the guide no longer counts as running.
    bool finished_ = false;
    /// The skill-icon step's widget and what the fight does when it is tapped.
    std::string skillWidget_;
    std::function<void()> skillDone_;
    Scope waitScope_, armyScope_, effectScope_;
    /// Watches the shown step's widget while its hand points at it.
    Scope stepWatchScope_;
    /// A timer's delay and count for one that runs every frame until its scope ends.
    static constexpr int kEveryFrame = 0, kForever = -1;
};

}  // namespace nf::guide
