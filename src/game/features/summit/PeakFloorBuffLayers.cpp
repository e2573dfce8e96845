/*
 * Fills the two popups that explain the bonuses of one floor, which the opener names through
 * setInfo. The time popup looks up the window for the current minute and the floor's high window,
 * and redraws on setInfo and on each show. The union popup compares the player's own holding in
 * PeakManager with the floor and, while the bonus runs, redraws its duration each second.
 */
#include "game/features/summit/PeakFloorBuffLayers.h"
#include "game/common/kit/PlayerMarks.h"

#include <algorithm>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/data/FightModeTables.h"
#include "game/features/summit/PeakManager.h"
#include "game/features/summit/PeakViews.h"
#include "game/model/MainPlayer.h"

namespace nf::summit {
namespace {

ScreenRegistration<PeakSJBuffLayer> timeBonus{std::string(kSJBuffPath)};
ScreenRegistration<PeakZZCCBuffLayer> unionBonus{std::string(kZZCCBuffPath)};

constexpr double kPercent = 100, kMinutesPerHour = 60;
constexpr int kHighWindow = 2;

double now() { return the<model::MainPlayer>().getNowtime(); }

}  // namespace

// --- the time bonus -----------------------------------------------------------------------------------------------

PeakSJBuffLayer::PeakSJBuffLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("PeakSJBuffLayer");
    setLayerName(std::string(kSJBuffPath));
}

void PeakSJBuffLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    placeAfter(*find("txt_pingwen3"), *find("txt_pingwen1"));
    placeAfter(*find("txt_zhanli"), *find("txt_yangsheng2"));
}

void PeakSJBuffLayer::registerEvents() {
    onClick(*ui(), [this] { the<AlertManager>().closeLayer(*this); });
    closeWhenSummitShuts(*this);
}

void PeakSJBuffLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void PeakSJBuffLayer::setInfo(int layer) {
    layer_ = layer;
    refreshUI();
}

void PeakSJBuffLayer::refreshUI() {
    // Without a window for this minute, or a high window, the layout's words stay.
    if (const auto* window = PeakManager::getTimeDataByTime(now(), layer_))
        kit::setLabelText(find("txt_nownumber"), numberText(window->percent * kPercent) + "%");
    const auto* row = data::PeakData().objectByID(layer_);
    if (!row) return;
    const auto& windows = row->getData();
    // Takes the first window of the high type; the floor is expected to need no more than one
    // figure here.
    const auto high = std::find_if(windows.begin(), windows.end(), [](const auto& w) { return w.type == kHighWindow; });
    if (high != windows.end()) kit::setLabelText(find("txt_zhanli"), numberText(high->percent * kPercent) + "%");
}

// --- the union bonus ----------------------------------------------------------------------------------------------

PeakZZCCBuffLayer::PeakZZCCBuffLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("PeakZZCCBuffLayer");
    setLayerName(std::string(kZZCCBuffPath));
}

void PeakZZCCBuffLayer::registerEvents() { closeWhenSummitShuts(*this); }

bool PeakZZCCBuffLayer::active() const {
    const auto& mine = the<PeakManager>().getMyInfo();
    // The union time must not lie before the start of the present holding. A union at 100 with a
    // holding begun at 200 belongs to an earlier one and does not count.
    return mine.layer > 0 && mine.layer == layer_ && mine.pos > 0 && mine.unitedTime > 0 && mine.startTime > 0 &&
           mine.unitedTime >= mine.startTime;
}

void PeakZZCCBuffLayer::showActive(bool on) {
    find("txt_yjh")->setVisible(on);
    find("txt_wjh")->setVisible(!on);
    find("txt_chixu")->setVisible(on);
}

void PeakZZCCBuffLayer::setInfo(int layer) {
    layer_ = layer;
    const bool on = active();
    showActive(on);
    const auto* row = data::PeakData().objectByID(layer_);
    // The table's figure is multiplied by 60 for the hourly text, so 5 is shown as 300; a floor
    // without a row shows 0.
    kit::setLabelText(find("txt_pingwen1"), fill("LunJianFeng_txt_info_zzcc",
                                                 numberText((row ? row->united_integral : 0) * kMinutesPerHour)));
    if (!on) return;
    updateTimeInfo();
    // setInfo can be called again for another floor, and the flag keeps a second ticker from being
    // added. A popup opened without the bonus starts none.
    if (!ticking_) {
        ticking_ = true;
        addTimer(kTickMs, Timers::kForever, {}, [this](double) {
            if (isShow) updateTimeInfo();
        });
    }
}

void PeakZZCCBuffLayer::updateTimeInfo() {
    // Checked again on each tick, because the holding can end while the popup is open.
    if (!active()) {
        showActive(false);
        return;
    }
    // Clamped at 0 in case the union time lies ahead of the local game clock.
    const auto since = static_cast<long long>(std::max(0.0, now() - the<PeakManager>().getMyInfo().unitedTime));
    kit::setLabelText(find("txt_time"), heldText(since));
}

}  // namespace nf::summit
