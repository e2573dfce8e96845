/*
 * Keeps a list of entries and one repeating timer, which runs while there is something to tell.
 * Adding an entry starts the timer, a tick hands each stored id to tell, and tell works out the
 * time left from the state, its end and the current time, all read through the callables given at
 * construction. The list and the timer are dropped together, when the last entry goes or a tick or
 * an add finds the state at 0.
 */
#include "game/features/tasks/GoalCountdown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"

namespace nf::tasks {
namespace {

constexpr double kTickMs = 1000;

// Pads to at least two digits: 5 gives 05, while 120 keeps all three.
std::string twoDigits(long long n) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", n);
    return text;
}

}  // namespace

// The scope is held by reference, so it must outlive the countdown.
GoalCountdown::GoalCountdown(const Scope& owner, std::function<int()> state, std::function<double(int)> end,
                             std::function<double()> now)
    : owner_(owner), state_(std::move(state)), end_(std::move(end)), now_(std::move(now)) {}

void GoalCountdown::add(const void* logic, int id, std::function<void(const CountdownEntry&)> handler) {
    if (state_() == 0) return stop();
    if (!timer_)
        timer_ = the<Director>().addTimer(owner_, kTickMs, Timers::kForever, nullptr, [this](double) { tick(); });
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const CountdownEntry& e) { return e.id == id; });
    if (it != entries_.end()) {
        it->handler = std::move(handler);
        it->logic = logic;
        return;
    }
    // Status and both texts stay blank until tell first fills them.
    entries_.push_back({id, logic, std::move(handler), 0, {}, {}});
}

void GoalCountdown::remove(int id) {
    std::erase_if(entries_, [&](const CountdownEntry& e) { return e.id == id; });
    if (entries_.empty()) stop();
}

void GoalCountdown::stop() {
    // The timer can only be taken back while the game and its director exist; the members below
    // are cleared either way.
    if (timer_ && Game::exists())
        if (auto* director = Game::current().find<Director>()) director->removeTimer(*timer_);
    timer_.reset();
    entries_.clear();
}

void GoalCountdown::tick() {
    if (state_() == 0) return stop();
    // A handler may remove entries, its own among them: the tick walks a copy and tells only those still there.
    std::vector<int> ids;
    for (const auto& e : entries_) ids.push_back(e.id);
    for (const int id : ids) tell(id);
}

void GoalCountdown::tell(int id) {
    const int state = state_();
    if (state == 0) return;
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const CountdownEntry& e) { return e.id == id; });
    if (it == entries_.end()) return;
    const double left = end_(state) - now_();
    it->status = state;
    it->desc1 = inWords(left);
    it->desc2 = inHours(left);
    // The handler runs from a copy: it may remove its own entry, which would destroy the stored
    // function in mid-call.
    const CountdownEntry told = *it;
    if (told.handler) told.handler(told);
}

std::string GoalCountdown::inWords(double left) {
    const auto r = static_cast<long long>(std::floor(left));
    return data::stringUtils::format(data::text("common_time_5"), twoDigits(r / data::kSecondsPerDay),
                                     twoDigits(r % data::kSecondsPerDay / data::kSecondsPerHour),
                                     twoDigits(r % data::kSecondsPerHour / data::kSecondsPerMinute),
                                     twoDigits(r % data::kSecondsPerMinute))
        .value_or("");
}

std::string GoalCountdown::inHours(double left) { return data::clockText(left); }

}  // namespace nf::tasks
