/*
 * Draws the guild bonus popups and builds the two texts they need, a settlement countdown and a
 * percentage. The single-bonus popup gets its amount through setNum and redraws its countdown each
 * second. The table popup is one class behind two registered paths: refreshUI reads PeakManager,
 * builds floors_ and sets the row counts, and the row fillers turn a row index into a guild place
 * or a floor. Each member row has a hold timer and, when its names are too wide, a scroll timer,
 * kept by row index and stopped before the row is redrawn or the layer's events go.
 */
#include "game/features/summit/PeakBuffLayers.h"
#include "game/common/kit/PlayerMarks.h"

#include <cmath>
#include <sstream>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/kit/Part.h"
#include "game/data/FightModeTables.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/summit/PeakManager.h"
#include "game/features/summit/PeakViews.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKLabel.h"

namespace nf::summit {
namespace {

ScreenRegistration<PeakBuffLayer> single{std::string(kBuffPath)};
// Runs during static initialization; the bool exists only to carry the call. Registering by hand
// lets one class serve two paths, because its constructor needs the withMembers flag.
const bool tables = [] {
    registerScreen(std::string(kBPBuffPath), [] { return LayerPtr(makeLayer<PeakGuildBuffLayer>(false)); });
    registerScreen(std::string(kBPBuffMorePath), [] { return LayerPtr(makeLayer<PeakGuildBuffLayer>(true)); });
    return true;
}();

constexpr std::int64_t kSettlement = 22 * 3600;  // Monday 22:00, in seconds of the week
constexpr double kHoldMs = 30000, kScrollMs = 300;
constexpr int kRestTicks = 3, kEndRestTicks = 4;
constexpr float kScrollStep = 10;
constexpr float kLastRowExtra = 10;

}  // namespace

std::string settlementCountdown(double now) {
    const std::int64_t ws = data::weekSecond(now);
    // At Monday 22:00 exactly the comparison fails and a full week is counted. Tuesday 00:00 is
    // second 86400, so 604800 - 86400 + 79200 = 597600 seconds are left: 6 days and 22 hours.
    std::int64_t left = ws < kSettlement ? kSettlement - ws : data::kSecondsPerWeek - ws + kSettlement;
    left = std::max<std::int64_t>(0, left);
    const std::int64_t days = left / 86400, hours = left % 86400 / 3600, minutes = left % 3600 / 60, secs = left % 60;
    std::string out;
    if (days > 0) out += withUnit(days, "time_day_txt");
    if (hours > 0) out += withUnit(hours, "time_hour_txt");
    if (minutes > 0) out += withUnit(minutes, "time_minute_txt");
    return out + withUnit(secs, "time_second_txt");
}

std::string bonusText(long long hundredths) {
    std::ostringstream out;
    // The stream prints at most six significant digits and drops trailing zeros, so 1234567 comes
    // out as 12345.7%.
    out << double(hundredths) / 100 << '%';
    return out.str();
}

// --- the single bonus -------------------------------------------------------------------------------------------

PeakBuffLayer::PeakBuffLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("PeakBuffLayer");
    setLayerName(std::string(kBuffPath));
}

void PeakBuffLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    setNum(0);
}

void PeakBuffLayer::setNum(long long num) {
    kit::setLabelText(find("txt_nownumber"), bonusText(num));
    tick();
    // setNum may run again with a new amount, so the ticker is started once; the tick above fills
    // the label without a second's wait.
    if (!timer_) timer_ = addTimer(data::kMsPerSecond, Timers::kForever, {}, [this](double) { tick(); });
}

void PeakBuffLayer::tick() {
    kit::setLabelText(find("txt_djs"),
                      fill("LunJianFeng_peak_time", settlementCountdown(the<model::MainPlayer>().getNowtime())));
}

void PeakBuffLayer::removeEvents() {
    // The callback holds a bare this, so the timer has to end together with the layer's events.
    if (timer_) the<Director>().removeTimer(*timer_);
    timer_.reset();
    BaseLayer::removeEvents();
}

// --- the bonus table, with the members ----------------------------------------------------------------------------

PeakGuildBuffLayer::PeakGuildBuffLayer(bool withMembers)
    : BaseLayer(withMembers ? "summit/LunJianBPBuff2" : "summit/LunJianBPBuff"), withMembers_(withMembers) {
    setClassName(withMembers ? "LunJianBPBuffMore" : "LunJianBPBuff");
    setLayerName(std::string(withMembers ? kBPBuffMorePath : kBPBuffPath));
}

void PeakGuildBuffLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    kit::RowList::Options options;
    if (withMembers_) options.lastRowExtra = kLastRowExtra;
    bonus_ = kit::RowList(
        *find("panel_huadong"), *find("img_txtbg"), [this](QKWidget& row, int i) { fillBonus(row, i); }, options);
    if (withMembers_)
        members_ = kit::RowList(*find("panel_chengyuan"), *find("txt_yangsheng2"),
                                [this](QKWidget& row, int i) { fillMembers(row, i); });
}

void PeakGuildBuffLayer::registerEvents() { closeWhenSummitShuts(*this); }

void PeakGuildBuffLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void PeakGuildBuffLayer::refreshUI() {
    auto& peak = the<PeakManager>();
    kit::setLabelText(find("txt_nownumber"), std::to_string(peak.getMyRankInfo().guildIntegral));
    bonus_.setCount(peak.getGuildAttriLength());
    if (!withMembers_) return;
    // floors_ maps a member row to its floor, highest first, leaving out floors without members.
    // It is completed before setCount because fillMembers looks its rows up in it. Members on
    // floors 5 and 2 give {5, 2}.
    floors_.clear();
    const auto tab = peak.getBuffPlayerTab();
    for (int floor = int(data::PeakData().size()); floor >= 1; --floor)
        if (const auto it = tab.find(floor); it != tab.end() && !it->second.empty()) floors_.push_back(floor);
    members_.setCount(int(floors_.size()));
}

void PeakGuildBuffLayer::fillBonus(QKWidget& row, int index) {
    const int place = index + 1;
    kit::setLabelText(kit::part(row, withMembers_ ? "txt_14" : "Label_LunJianBPBuff_1"),
                      fill("LunJianFeng_txt_bpbuff_layer0", place));
    auto* first = kit::part<QKLabel>(row, "txt_zhefu1");
    auto* value = kit::part<QKLabel>(row, "txt_zhefu2");
    auto* last = kit::part<QKLabel>(row, "txt_zhefu3");
    if (!first || !value || !last) return;
    first->setText(data::text("LunJianFeng_peak_hhhp1"));
    value->setText(bonusText(the<PeakManager>().getGuildAttri(place).value_or(0)));
    last->setText(data::text("LunJianFeng_peak_hhhp2"));
    // Each part where the one before it ends.
    value->setPositionX(first->getPositionX() + first->getSize().width);
    last->setPositionX(value->getPositionX() + value->getSize().width);
}

void PeakGuildBuffLayer::fillMembers(QKWidget& row, int index) {
    if (index < 0 || index >= int(floors_.size())) return;
    const int floor = floors_[std::size_t(index)];
    kit::setLabelText(kit::part(row, "txt_layer"), fill("LunJianFeng_txt_bpbuff_layer2", floor));
    std::string names;
    const auto tab = the<PeakManager>().getBuffPlayerTab();
    const auto onFloor = tab.find(floor);
    // The table is fetched anew for each row, so the floor may have gone since refreshUI; the row
    // then keeps what it shows.
    if (onFloor == tab.end()) return;
    for (const auto& member : onFloor->second) {
        if (!names.empty()) names += "、";
        names += member.name.value_or("");
    }
    auto* strip = kit::part(row, "panel_chatclip");
    auto* text = strip ? kit::part<QKLabel>(*strip, "txt_chat") : nullptr;
    if (!text) return;
    // A redrawn row may still have timers from its former names. Storing new ids over theirs would
    // leave them moving the label with nothing to stop them by.
    stopScroll(index);
    text->setText(names);
    text->setPositionX(0);
    scrollNames(index, *text, strip->getSize().width);
}

void PeakGuildBuffLayer::scrollNames(int index, QKWidget& text, float stripWidth) {
    // The hold is set even when the names fit. Its entry in holds_ is what allows a finished cycle
    // to start another, so erasing it ends the scrolling for good.
    holds_[index] = addTimer(kHoldMs, 1,
                             [this, index](double) {
                                 // Thirty seconds after the row was drawn the names rest where they stand.
                                 if (const auto it = scrolls_.find(index); it != scrolls_.end())
                                     the<Director>().removeTimer(it->second);
                                 scrolls_.erase(index);
                                 holds_.erase(index);
                             },
                             {});
    const float over = text.getSize().width - stripWidth;
    if (over <= 0) return;
    // Names 235 wide in a strip of 200 are 35 over, and ceil(3.5) gives 4 steps. The cycle gets a
    // weak pointer, so a running timer does not keep the label alive.
    startCycle(index, std::static_pointer_cast<QKWidget>(text.shared_from_this()), int(std::ceil(over / kScrollStep)));
}

void PeakGuildBuffLayer::startCycle(int index, std::weak_ptr<QKWidget> text, int steps) {
    if (stopping_) return;
    if (auto t = text.lock()) t->setPositionX(0);
    auto count = std::make_shared<int>(0);
    // With 4 steps the timer runs 12 ticks of 300 ms: 3 at rest, 5 moving by 10 to -50, then 4 at
    // rest. Its end starts the next cycle from 0, which replaces the finished timer's id under the
    // same index.
    scrolls_[index] = addTimer(
        kScrollMs, steps + kRestTicks + 1 + kEndRestTicks,
        [this, index, text, steps](double) {
            if (!stopping_ && holds_.contains(index)) startCycle(index, text, steps);
        },
        [this, text, steps, count](double) {
            if (stopping_) return;
            ++*count;
            if (*count > kRestTicks && *count <= steps + kRestTicks + 1)
                if (auto t = text.lock()) t->setPositionX(t->getPositionX() - kScrollStep);
        });
}

void PeakGuildBuffLayer::stopScroll(int index) {
    auto& director = the<Director>();
    if (const auto it = holds_.find(index); it != holds_.end()) director.removeTimer(it->second);
    if (const auto it = scrolls_.find(index); it != scrolls_.end()) director.removeTimer(it->second);
    holds_.erase(index);
    scrolls_.erase(index);
}

void PeakGuildBuffLayer::removeEvents() {
    // Set before the timers go, so a callback that still runs starts no new cycle and inserts
    // nothing into scrolls_ while it is being walked.
    stopping_ = true;
    for (auto& [index, id] : holds_) the<Director>().removeTimer(id);
    for (auto& [index, id] : scrolls_) the<Director>().removeTimer(id);
    holds_.clear();
    scrolls_.clear();
    BaseLayer::removeEvents();
}

}  // namespace nf::summit
