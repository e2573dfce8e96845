#pragma once
// A label that counts seconds down once a second, through its screen's scope (removeEvents stops it). At zero it
// stays at zero, stops and runs the end handler once; with Ending::TickAfterZero it shows zero for a whole tick and
// ends on the first tick that finds zero already. Starting again replaces the running count.
//
//     countdown_ = kit::Countdown(*this, find<QKLabel>("txt_time"));
//     countdown_.start(secondsLeft, [this] { refresh(); });
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nf {
class BaseLayer;
class QKLabel;
}  // namespace nf

namespace nf::kit {

enum class ClockUnit { Seconds, Minutes };
/// A time left as players read it: from a day on in days and hours ("3天4时"), so that a long wait never reads
/// "42:52:46" or thousands of hours; under a day as a clock of hours, minutes and, unless told otherwise, seconds.
/// A span below zero reads as zero.
std::string countdownText(long long seconds, ClockUnit finest = ClockUnit::Seconds);

class Countdown {
public:
    using Format = std::function<std::string(long long seconds)>;
    enum class Ending { OnZero, TickAfterZero };

    Countdown() = default;
    /// Without a format the label shows countdownText: "01:02:03" under a day, "3天4时" from a day on.
    Countdown(BaseLayer& owner, QKLabel* label, Format format = nullptr, Ending ending = Ending::OnZero);

    void start(long long seconds, std::function<void()> ended = nullptr);
    void stop();
    long long left() const { return state_ ? state_->left : 0; }
    bool running() const { return state_ && state_->timer.has_value(); }

private:
    struct State {
        BaseLayer* owner = nullptr;
        QKLabel* label = nullptr;
        Format format;
        Ending ending = Ending::OnZero;
        long long left = 0;
        std::optional<int> timer;
        std::function<void()> ended;
        void draw() const;
        void stop();
    };
    std::shared_ptr<State> state_;
};

}  // namespace nf::kit
