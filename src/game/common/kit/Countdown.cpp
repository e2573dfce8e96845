/*
 * Formats a time left and runs a one-second timer that shows it on a label. The count lives in a
 * shared State, so copies of a Countdown steer the same count. The timer holds that State weakly:
 * once the last copy is gone, a tick does nothing.
 */
#include "game/common/kit/Countdown.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/common/BaseLayer.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "widgets/QKLabel.h"

namespace nf::kit {

// With Minutes the seconds are dropped, not rounded: 3725 gives "01:02", and 59 gives "00:00".
std::string countdownText(long long seconds, ClockUnit finest) {
    seconds = std::max(seconds, 0LL);
    if (seconds >= data::kSecondsPerDay)
        return data::stringUtils::format(data::text("common_days_hours"), seconds / data::kSecondsPerDay,
                                         seconds % data::kSecondsPerDay / data::kSecondsPerHour)
            .value_or("");
    if (finest == ClockUnit::Seconds) return data::clockText(double(seconds));
    return fmt::format("{:02}:{:02}", seconds / data::kSecondsPerHour,
                       seconds % data::kSecondsPerHour / data::kSecondsPerMinute);
}

Countdown::Countdown(BaseLayer& owner, QKLabel* label, Format format, Ending ending)
    : state_(std::make_shared<State>(State{
          &owner, label, format ? std::move(format) : Format([](long long seconds) { return countdownText(seconds); }),
          ending, 0, std::nullopt, nullptr})) {}

void Countdown::start(long long seconds, std::function<void()> ended) {
    if (!state_) return;
    // The old timer goes first, or two would count the same State down.
    state_->stop();
    state_->left = std::max(seconds, 0LL);
    state_->ended = std::move(ended);
    state_->draw();
    const std::weak_ptr<State> weak = state_;
    state_->timer = state_->owner->addTimer(data::kMsPerSecond, Timers::kForever, nullptr, [weak](double) {
        auto s = weak.lock();
        if (!s) return;
        const bool wasZero = s->left <= 0;
        s->left = std::max(s->left - 1, 0LL);
        s->draw();
        // From 2, OnZero ends on the second tick, as 0 appears; TickAfterZero ends on the third.
        if (s->left > 0 || (s->ending == Ending::TickAfterZero && !wasZero)) return;
        // Stopping and moving the handler out come before the call, so that the handler may start
        // the count again without losing its new timer or handler.
        s->stop();
        if (auto ended = std::move(s->ended)) ended();
    });
}

void Countdown::stop() {
    if (state_) state_->stop();
}

void Countdown::State::stop() {
    if (timer) the<Director>().removeTimer(*timer);
    timer.reset();
}

void Countdown::State::draw() const {
    if (label) label->setText(format(left));
}

}  // namespace nf::kit
