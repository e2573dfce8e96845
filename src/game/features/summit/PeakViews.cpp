/*
 * Turns summit values into texts and widget states, so that the screens show them alike. Most
 * functions work on their arguments and the data tables alone and keep nothing between calls. The
 * hourly rate, the challenge count and the closing also ask the summit manager or the player model
 * for the current state. bindScrollHints and closeWhenSummitShuts differ in that they leave
 * listeners behind, which act after the call has returned.
 */
#include "game/features/summit/PeakViews.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/FightModeTables.h"
#include "game/data/GameEnums.h"
#include "game/data/RewardDisplay.h"
#include "game/data/RoleTable.h"
#include "game/features/summit/PeakManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::summit {

namespace {
constexpr long long kServersPerGroup = 1000;
constexpr double kMinutesPerHour = 60;
constexpr int kMedals = 3;
constexpr float kRewardStep = 84, kRewardScale = 0.8f;
}  // namespace

std::string withUnit(long long n, std::string_view key) {
    const auto& unit = data::text(key);
    return unit.find("{p1}") != std::string::npos ? fill(key, n) : std::to_string(n) + unit;
}

std::string headOf(int useIcon) {
    const int id = useIcon == 0 ? kDefaultHeadHero : useIcon;
    const auto* row = data::RoleData().objectByID(id);
    if (!row) row = data::RoleData().objectByID(kMissingHeadHero);
    // If even the substitute hero has no row the path is empty, so callers get a string in every
    // case.
    return row ? row->getIconPath() : std::string();
}

std::string serverLabel(long long serverId) { return "s" + std::to_string(serverId % kServersPerGroup); }

std::string heldText(long long seconds) {
    // A negative length, such as an end already passed, reads as zero seconds.
    seconds = std::max(0LL, seconds);
    const long long h = seconds / 3600, m = seconds % 3600 / 60, s = seconds % 60;
    char two[8];
    std::string out;
    if (h > 0) out += withUnit(h, "time_hour_txt");
    // Testing the hours as well keeps a zero minute between hours and seconds: 3605 gives 1, 00
    // and 05, while 65 gives 01 and 05 without hours.
    if (h > 0 || m > 0) {
        std::snprintf(two, sizeof two, "%02lld", m);
        out += two + data::text("time_minute_txt0");
    }
    std::snprintf(two, sizeof two, "%02lld", s);
    return out + two + data::text("time_second_txt");
}

double hourlyRate(int layer, double ratePerMinute, double now) {
    const auto* window = PeakManager::getTimeDataByTime(now, layer);
    return window ? ratePerMinute * kMinutesPerHour * window->percent : 0;
}

std::string numberText(double value) {
    // The default stream format drops trailing zeros and keeps six significant digits: 90.0 reads
    // 90 and 62.5 stays 62.5.
    std::ostringstream out;
    out << value;
    return out.str();
}

void placeAfter(QKWidget& label, const QKWidget& before) {
    // The sum is the other label's right edge only if its position is its left end and both share
    // a parent.
    label.setPositionX(before.getPositionX() + before.getSize().width);
}

void showRewards(QKWidget& panel, const std::vector<data::DropRecord>& rewards) {
    panel.removeAllChildren();
    float x = kRewardStep / 2;
    for (const auto& drop : rewards) {
        const auto display = data::getReward(drop);
        // x advances only after an icon is placed, so a drop without a display leaves no gap. The
        // centres run 42, 126, 210.
        if (!display) continue;
        auto icon = kit::createIconNumNode(*display);
        icon->setScale(kRewardScale);
        panel.addChild(icon);
        kit::RewardSlot::centreAt(*icon, {x, panel.getSize().height / 2});
        x += kRewardStep;
    }
}

void showPlace(QKWidget& row, int place) {
    auto* medal = kit::part<QKImage>(row, "img_shunxu");
    auto* number = kit::part(row, "txt_shunxu");
    // Places of 0 or below are not medalled and show as a plain number, like those from 4 on.
    const bool medalled = place >= 1 && place <= kMedals;
    if (medal) {
        medal->setVisible(medalled);
        if (medalled) medal->setTexture("ui_new/leaderboard/no" + std::to_string(place) + ".png");
    }
    if (number) {
        number->setVisible(!medalled);
        kit::setLabelText(number, std::to_string(place));
    }
}

void bindScrollHints(QKTableView& list, QKWidget& above, QKWidget& below) {
    // The hints are held weakly, so a scroll after one of them is gone skips it. The list is held
    // by reference, since the listener is registered on that same list.
    const auto draw = [&list,
                       above = std::weak_ptr<QKWidget>(std::static_pointer_cast<QKWidget>(above.shared_from_this())),
                       below = std::weak_ptr<QKWidget>(std::static_pointer_cast<QKWidget>(below.shared_from_this()))] {
        const float y = list.getContentOffset().y;
        if (auto b = below.lock()) b->setVisible(y < 0);
        // The offset is 0 at the end of the list and negative at its top. With a content of 650 in
        // a view of 400 the top is at -250, where 650 > 650 fails and the upper hint hides; at 0
        // it shows.
        if (auto a = above.lock()) a->setVisible(list.getContentSize().height > list.getViewSize().height - y);
    };
    // Nothing is drawn until the first scroll, so the upper hint is hidden by hand for a list that
    // starts at its top.
    above.setVisible(false);
    list.addZQListener(QKTABLEVIEW_SCROLL, [draw](QKTableView&) { draw(); });
}

int summitChallengesLeft() {
    const auto* counter = the<model::MainPlayer>().GetChallengeTimesInfo(data::EnumRecoverableResType::PEAK);
    return counter ? counter->getLeftChallengeTimes() : 0;
}

void closeWhenSummitShuts(BaseLayer& screen) {
    const auto closeIfShut = [&screen] {
        if (the<PeakManager>().getActivityStatus() != kPeakClosed) return;
        // Another screen may be registered under the same name, so the object itself is compared
        // before anything closes.
        if (the<AlertManager>().getLayerByName(screen.layerName()) == &screen)
            the<AlertManager>().closeAllToLayer(screen);
    };
    // The switch's argument is ignored: both events only prompt a fresh look at the activity
    // state. Nothing is checked at registration, so a summit already shut is noticed at the next
    // event.
    screen.listen(model::MainPlayer::ServerSwitchChange, [closeIfShut](int) { closeIfShut(); });
    screen.listen(PeakManager::RECEIVE_ACTIVITY_STATE, closeIfShut);
}

}  // namespace nf::summit
