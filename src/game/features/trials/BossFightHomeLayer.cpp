/*
 * Draws the world boss page of the activity hub, with three figures chosen by weekday, and holds
 * the feature's rule page. The figures are set in initUI from the manager's boss table and
 * schedule. The go button first checks the weekly closing minute and then just sends a request:
 * the manager opens the main screen when the ranking reply comes.
 */
#include "game/features/trials/BossFightHomeLayer.h"

#include <cmath>
#include <string>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"
#include "game/data/TrialTables.h"
#include "game/features/hubs/HubPanes.h"
#include "game/features/trials/BossFightManager.h"
#include "widgets/QKImage.h"

namespace nf::trials {
namespace {

hubs::PaneRegistration<BossFightHomeLayer> bossFightHomeLayerRegistration{std::string(BossFightHomeLayer::kPath)};
ScreenRegistration<BossFightRuleLayer> bossFightRuleLayerRegistration{std::string(BossFightRuleLayer::kPath)};

constexpr int kMonday = 1;
constexpr int kClosedSeconds = 60;
/// The boss row whose figure faces the other way from the others at its place.
constexpr int kTurnedRow = 3;

}  // namespace

bool bossEntryClosed(double serverTime) {
    // Second 59 of a Monday is still closed and second 60 is open; on other days the seconds are
    // not looked at.
    return data::weekDay(serverTime) == kMonday && data::weekSecond(serverTime) < kClosedSeconds;
}

BossFightHomeLayer::BossFightHomeLayer() : BaseLayer(std::string(kLayout)) { setClassName("BossFightHomeLayer"); }

void BossFightHomeLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    const auto& model = the<BossFightManager>();
    for (int figure = 1; figure <= 3; ++figure) {
        auto* image = find<QKImage>("boss_" + std::to_string(figure));
        // The manager falls back to the table's first row for a weekday without a boss, so a
        // figure is hidden only when the table is empty.
        const auto* row = model.findBossWithDayIndex(kFigureDays[figure - 1]);
        image->setVisible(row != nullptr);
        if (!row) continue;
        image->setTexture("ui_new/demond/" + row->fightresult);
        // Figures 1 and 2 are drawn mirrored and 3 as it is; row 3's picture faces the other way.
        const bool mirrored = (figure != 3) != (row->id == kTurnedRow);
        // std::abs drops whatever sign the scale has, so the facing depends on mirrored alone and
        // the size stays the same.
        image->setScaleX(mirrored ? -std::abs(image->getScaleX()) : std::abs(image->getScaleX()));
    }
}

void BossFightHomeLayer::registerEvents() {
    onClick("btn_go", [] {
        if (bossEntryClosed(data::GetServerTime())) {
            toastMessage(data::text("bossFightMainLayer_close"));
            return;
        }
        the<BossFightManager>().requestBossFight();
    });
}

BossFightRuleLayer::BossFightRuleLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("BossFightRuleLayer");
    setLayerName(std::string(kPath));
}

void BossFightRuleLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("Btn_close")); }

}  // namespace nf::trials
