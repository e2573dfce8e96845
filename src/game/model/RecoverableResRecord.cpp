/*
 * Derives the current count and remaining wait from a stored record, without changing it.
 */
#include "game/model/RecoverableResRecord.h"

#include <algorithm>
#include <cmath>

#include "game/data/TimeUtil.h"

namespace nf::model {

int RecoverableResRecord::getLeftChallengeTimes() const {
    return cdLeaveTimeOjb ? currentValue + cdLeaveTimeOjb->getCurValue() : currentValue;
}

// The wait is in milliseconds, the server clock in seconds: 5000 ms with 2 s passed leaves 5.0 - 2
// = 3. An overdue wait is clamped to 0.
double RecoverableResRecord::getWaitRemaining() const {
    if (!waitTimeRemain || *waitTimeRemain <= 0) return 0;
    const double passed = data::GetServerTime() - timestamp;
    return std::max(0.0, static_cast<double>(*waitTimeRemain) / 1000.0 - passed);
}

std::optional<std::string> RecoverableResRecord::getWaitTimeExpression(std::string_view separator) const {
    const double left = getWaitRemaining();
    if (left <= 0) return std::nullopt;
    return data::clockText(left, separator);
}

}  // namespace nf::model
