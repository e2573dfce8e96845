/*
 * Computes a refill from the server clock whenever it is asked; nothing ticks and no field changes
 * after construction. The seconds already passed count towards the total, so a total of 100 with
 * 20 passed starts with 80 remaining.
 */
#include "game/model/TimeRecoverProperty.h"

#include <algorithm>
#include <cmath>

#include "game/data/TimeUtil.h"

namespace nf::model {

TimeRecoverProperty TimeRecoverProperty::create(double totalSeconds, double passedSeconds, double unitSeconds) {
    return TimeRecoverProperty(totalSeconds, passedSeconds, unitSeconds, data::GetServerTime());
}

TimeRecoverProperty::TimeRecoverProperty(double totalSeconds, double passedSeconds, double unitSeconds, double start)
    : total_(totalSeconds), passed_(passedSeconds), unit_(unitSeconds), start_(start) {}

// A server clock behind the start counts as no time, so the result never drops below the passed
// seconds.
double TimeRecoverProperty::elapsed() const { return std::max(0.0, data::GetServerTime() - start_) + passed_; }

int TimeRecoverProperty::getCurValue() const {
    if (unit_ <= 0) return 0;
    // Only whole units count: a total of 100 with a unit of 30 caps at 3, and 65 elapsed seconds
    // give 2.
    const int most = static_cast<int>(std::floor(total_ / unit_));
    return std::clamp(static_cast<int>(std::floor(elapsed() / unit_)), 0, most);
}

double TimeRecoverProperty::getOneRecoverTime() const {
    if (unit_ <= 0 || getRemainRecoverTime() <= 0) return 0;
    const double intoUnit = std::fmod(elapsed(), unit_);
    // The last stretch can be shorter than a unit. With total 100 and unit 30, 95 elapsed seconds
    // leave 25 of the unit but only 5 of the total, so the answer is 5.
    return std::min(unit_ - intoUnit, getRemainRecoverTime());
}

std::string TimeRecoverProperty::getOneRecoverTimeString() const { return data::clockText(getOneRecoverTime()); }

double TimeRecoverProperty::getRemainRecoverTime() const { return total_ - elapsed(); }

std::string TimeRecoverProperty::getRemainRecoverTimeString() const { return data::clockText(getRemainRecoverTime()); }

}  // namespace nf::model
