// What the other features ask of the tutorial (is a function open, at which level, is a guide running), the
// function-open guides offered after a level-up, the greying of a pending guide's button and the opening fight.
#include "engine/AudioPlayer.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/PlayerGuideStepTable.h"
#include "game/data/PlayerGuideTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guide/FunctionOpenLayer.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/fight/FightManager.h"
#include "messages/common.h"
#include "widgets/QKPanel.h"

namespace nf::guide {

namespace {
// The fallback level when a guide row sets no level condition, when no row has the id asked for,
// and when the function table gives no level for equipment.
constexpr int kDefaultOpenLevel = 5;
constexpr int kEquipFunction = 101;
constexpr int kReportLevel = 15, kLevelReport = 21, kPopupReport = 22;

// An exact level condition wins over a minimum one: a row with level 12 and minLevel 8 gives 12.
// With neither set the result is empty, and each caller picks its own fallback.
std::optional<int> levelOf(const GuideRow& row) {
    if (row.cond.level) return row.cond.level;
    return row.cond.minLevel;
}
}  // namespace

// ---- function-open guides ----------------------------------------------------------------------------------------

const GuideRow* PlayerGuideManager::GetOpenFunctionGuideInfo() const {
    if (!bOpenGuide) return nullptr;
    // Only the first match is offered, so when several function guides are triggered at once the
    // table's order decides.
    return data::PlayerGuideData().findFirst(
        [this](const GuideRow& row) { return row.isFunctionGuide() && triggerGuide(row); });
}

void PlayerGuideManager::OnMainLevelUpLayerClose() {
    if (!bOpenGuide) return;
    // The level hook may be unset; the level then counts as 0.
    const int level = world.level ? world.level() : 0;
    // An equality, not a threshold: closing the screen at level 16 sends nothing. It comes before
    // the guide lookup, so the report does not depend on a guide being offered.
    if (level == kReportLevel) send(c2s::DATA_COLLECT_REQUEST{kLevelReport});
    const GuideRow* row = GetOpenFunctionGuideInfo();
    if (!row || row->trigger_layer != kTownClass) return;
    FunctionOpenLayer::open(*row);
}

void PlayerGuideManager::BeginFunctionOpenGuide() {
    // The guide is looked up afresh rather than handed over, so the conditions as they stand now
    // decide. A switched-off engine also ends here, since the lookup then returns null.
    const GuideRow* row = GetOpenFunctionGuideInfo();
    if (!row) return;
    const int id = row->id, first = row->process;
    the<AlertManager>().closeAll();
    if (id == kCollectedGuide) send(c2s::DATA_COLLECT_REQUEST{kPopupReport});
    now_functionId = id;
    // Must be cleared before the step shows: left over from an earlier guide, it would keep
    // IsGuidePanelVisible false through this one.
    finished_ = false;
    showGuideLayerByStepId(first, true);
}

// ---- queries -----------------------------------------------------------------------------------------------------

bool PlayerGuideManager::isFunctionOpen(int id) const { return !bOpenGuide || isGuideFunctionOpen(id); }

// Null for an unknown name; among rows sharing a name the first one counts.
const GuideRow* PlayerGuideManager::getGuideByName(std::string_view name) const {
    return data::PlayerGuideData().findFirst([name](const GuideRow& row) { return row.name == name; });
}

bool PlayerGuideManager::isFunctionOpenByName(std::string_view name) const {
    // With the engine off even an unknown name counts as open; with it on, an unknown name counts
    // as closed.
    if (!bOpenGuide) return true;
    const GuideRow* row = getGuideByName(name);
    return row && isGuideFunctionOpen(row->id);
}

int PlayerGuideManager::getFunctionOpenLevel(int id) const {
    const GuideRow* row = data::PlayerGuideData().objectByID(id);
    return row ? levelOf(*row).value_or(kDefaultOpenLevel) : kDefaultOpenLevel;
}

int PlayerGuideManager::getFunctionOpenLevelByName(std::string_view name) const {
    // Rows of this name without a level are passed over. If the first has none and the second has
    // minLevel 12, the answer is 12.
    const GuideRow* row = data::PlayerGuideData().findFirst(
        [name](const GuideRow& r) { return r.name == name && levelOf(r).has_value(); });
    // An unknown name gives 0 here, whereas the lookup by id falls back to 5. The search admitted
    // only rows with a level, so the dereference has a value.
    return row ? *levelOf(*row) : 0;
}

int PlayerGuideManager::getEquipOpenLevel() const {
    return data::FunctionOpenConfigure().getOpenLevel(kEquipFunction).value_or(kDefaultOpenLevel);
}

bool PlayerGuideManager::IsGuidePanelVisible() const { return bOpenGuide && now_step != 0 && !finished_; }

bool PlayerGuideManager::isGuideNow(int id) const {
    // Needs a step shown and another pending, so it is false whenever next_step is 0, even with a
    // step on screen.
    return bOpenGuide && now_step != 0 && next_step != 0 && id == now_functionId;
}

bool PlayerGuideManager::isGuideNowByName(std::string_view name) const {
    const GuideRow* row = getGuideByName(name);
    // Unlike the query by id, this does not look at now_step: a pending step of the current guide
    // is enough.
    return bOpenGuide && row && row->id == now_functionId && next_step != 0;
}

const StepRow* PlayerGuideManager::GetGuideFightInfo() const { return stepRow(kTutorialFight); }

bool PlayerGuideManager::shouldLongTimeGuideShow(int kind) const {
    constexpr std::string_view kTown = "MenuLayer";
    if (kind == 1)
        // The step pending, and the focus step shown: a guide's first step shows with no step pending after it, and
        // its frame is the one in sight. A picture or an unlock shown over the town frames nothing.
        for (const int id : {next_step, guidePanel() ? now_step : 0})
            if (const StepRow* step = id != 0 ? stepRow(id) : nullptr;
                step && step->layer_name == kTown && (id == next_step || step->guideType == StepRow::Focus))
                return false;
    const BaseLayer* top = getTopLayer();
    // No screen on top counts as the town.
    return !top || top->className() == kTown;
}

// ---- greying a pending guide's button ----------------------------------------------------------------------------

void PlayerGuideManager::setButtonState(BaseLayer& screen) {
    const auto* list = getByLayerName(screen.className());
    // The same screen coming to the top twice in a row is handled once; another listed screen in
    // between makes it count as new.
    if (!list || lastTopLayer.lock().get() == &screen) return;
    lastTopLayer = engine::NodeRef(screen.shared_from_this());
    // A copy, because the list belongs to guideLayers and a change to that map during the loop
    // would invalidate the iteration.
    const std::vector<const GuideRow*> rows = *list;
    // A guide whose conditions hold greys its button; one whose conditions do not hold gives the
    // button back.
    for (const GuideRow* row : rows) setButtonDisable(triggerGuide(*row), *row);
}

void PlayerGuideManager::setButtonDisable(bool gray, const GuideRow& row) {
    if (row.widget_Gray.empty()) return;
    BaseLayer* top = getTopLayer();
    if (!top || top->className() != row.trigger_layer) return;
    QKWidget* widget = getWidgetByName(*top, row.widget_Gray);
    if (!widget) return;
    const std::string_view kind = widget->getDescription();
    if (kind != "QKButton" && kind != "QKTextButton" && kind != "QKImage") return;
    if (gray) {
        // The original handler is saved only once. A second greying would otherwise read back the
        // toast handler set below and keep that as the original.
        if (!clickHandleFunction.contains(row.id)) clickHandleFunction[row.id] = widget->getZQListener(QKWIDGET_CLICK);
        widget->setGrayEnabled(true);
        widget->setClickMoveEnabled(true);
        // Copied out so that the listener holds a number and not a reference to the row.
        const int level = row.open_lev;
        widget->addZQListener(QKWIDGET_CLICK, [level] {
            toastMessage(data::stringUtils::format(data::text("common_function_openlevel"), level).value_or(""));
        });
        return;
    }
    const auto it = clickHandleFunction.find(row.id);
    // No saved entry means the button was not greyed here, so its look and handler are left alone.
    if (it == clickHandleFunction.end()) return;
    widget->setGrayEnabled(false);
    widget->setClickHighLightEnabled(true);
    // An empty saved handler means the button had none before greying, so the toast handler has to
    // be removed rather than replaced.
    if (it->second)
        widget->addZQListener(QKWIDGET_CLICK, it->second);
    else
        widget->removeZQListener(QKWIDGET_CLICK);
    // Forgetting the entry lets the next greying save whatever handler the button has by then.
    clickHandleFunction.erase(it);
}

// ---- the opening ---------------------------------------------------------------------------------------------------

bool PlayerGuideManager::ShowGameBeginVideo(engine::Node* node) {
    const StepRow* record = GetGuideFightInfo();
    // The node is only tested for null. Without the tutorial fight's step row there is nothing to
    // start, and the caller learns it from the false.
    if (!node || !bOpenGuide || !record) return false;
    if (auto* audio = engine::AudioPlayer::current()) audio->stopMusic();
    // The desktop skips the opening video: the tutorial fight starts at once.
    the<fight::FightManager>().BeginGuideFight(kTutorialFight);
    return true;
}

}  // namespace nf::guide
