/*
 * Shows the player's own position while it is held and closes when the holding ends. The holding
 * is copied once in initUI, and a one-second timer then runs update, which derives the hourly
 * rate, the score and the time held. Falling, abandoning and reaching the longest time all lead to
 * closeSelf, which acts once.
 */
#include "game/features/summit/PeakInfoLayer.h"
#include "game/common/kit/PlayerMarks.h"

#include <algorithm>
#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/kit/IconMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/FightModeTables.h"
#include "game/data/TimeUtil.h"
#include "game/features/summit/PeakScreens.h"
#include "game/features/summit/PeakViews.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"

namespace nf::summit {
namespace {

ScreenRegistration<PeakInfoLayer> peakInfoLayerRegistration{std::string(kMyInfoPath)};

}  // namespace

PeakInfoLayer::PeakInfoLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("PeakInfoLayer");
    setLayerName(std::string(kMyInfoPath));
}

void PeakInfoLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // A copy, so the start time and floor stay those of the holding the popup was opened for, even
    // if PeakManager's record changes before the popup closes.
    info_ = the<PeakManager>().getMyInfo();
    find("img_none")->setVisible(false);
    auto& me = the<model::MainPlayer>();
    auto* head = find<QKImage>("Img_icon");
    head->setTexture(me.getIconPath());
    kit::addFrameImg(*head, me.getHeadPicFrameId());
    kit::setLabelText(find("txt_name"), me.getPlayerName());
    kit::setLabelText(find("txt_sudu"), data::text("LunJianFeng_txt_info_tip"));
    update();
    addTimer(kTickMs, Timers::kForever, {}, [this](double) { update(); });
}

void PeakInfoLayer::registerEvents() {
    // The request is sent only after the confirmation. The popup stays open until the manager's
    // event reports the position abandoned.
    onClick("btn_fight", [this] {
        the<connection::CommonManager>().showOperateSureLayer([this](const std::any&) { abandon(); }, nullptr,
                                                              {.msg = data::text("LunJianFeng_peak_info_abandon")});
    });
    listen(PeakManager::RECEIVE_PEAK_FALL, [this] {
        fallen_ = true;
        closeSelf();
    });
    listen(PeakManager::RECEIVE_ABANDON_PEAK, [this] { closeSelf(); });
    closeWhenSummitShuts(*this);
}

void PeakInfoLayer::update() {
    const double now = the<model::MainPlayer>().getNowtime();
    const auto* row = data::PeakData().objectByID(info_.layer);
    double rate = row ? row->integral : 0;
    // The union's extra counts only if it began within this holding, not before its start.
    if (row && info_.unitedTime > 0 && info_.unitedTime >= info_.startTime) rate += row->united_integral;
    auto* count = find("txt_suducount");
    kit::setLabelText(count, numberText(hourlyRate(info_.layer, rate, now)));
    placeAfter(*find("txt_sudu"), *count);

    const double cap = data::ConstantData().getValue("PeakTakeDownTime") * double(data::kSecondsPerMinute);
    // The clock stops at the cap and never falls below 0. With a cap of 7200 seconds, a holding
    // begun 8000 seconds ago shows 7200.
    const auto held = static_cast<long long>(std::max(0.0, std::min(info_.startTime + cap, now) - info_.startTime));
    // The score is redrawn at once and then when the seconds held are a multiple of 60, while the
    // rate and the clock change on each tick.
    if (firstUpdate_ || held % data::kSecondsPerMinute == 0) {
        firstUpdate_ = false;
        const auto [total, credited] = the<PeakManager>().getMyIntegral();
        auto* score = find("txt_jifencount");
        kit::setLabelText(score, numberText(std::floor(total)));
        placeAfter(*find("txt_jifen"), *score);
        kit::setLabelText(find("txt_zhanli"),
                          credited > 0 ? fill("LunJianFeng_txt_info_counted", numberText(std::floor(credited))) : "");
    }
    kit::setLabelText(find("txt_tl1"), heldText(held));

    // The flag keeps later ticks from adding more closing timers. After an abandon or a fall the
    // matching event does the closing instead.
    if (double(held) >= cap && !closing_ && !abandoned_ && !fallen_) {
        closing_ = true;
        addTimer(kCloseDelayMs, 1, [this](double) { closeSelf(); });
    }
}

void PeakInfoLayer::abandon() {
    abandoned_ = true;
    the<PeakManager>().requestAbandonPeak();
}

void PeakInfoLayer::closeSelf() {
    if (closed_) return;
    closed_ = true;
    // Whatever stands above this popup (the abandon's confirmation) goes with it.
    if (the<AlertManager>().getLayerByName(layerName()) == this) the<AlertManager>().closeAllToLayer(*this);
}

}  // namespace nf::summit
