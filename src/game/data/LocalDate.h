#pragma once
// Calendar dates in the device's own zone, for the few daily marks that follow the player's clock rather than the
// server's day (every other day rule counts in UTC+8, see TimeUtil.h).
namespace nf::data {

/// Whether two times (seconds) fall on the same calendar date (year, month and day) in the device's own zone.
bool sameLocalDate(double a, double b);

}  // namespace nf::data
