#include "game/common/kit/AgeText.h"

#include <cmath>
#include <string_view>

#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"

namespace nf::kit {
namespace {

constexpr double kMinutesPerHour = 60, kHoursPerDay = 24;

/// The number and its unit: the unit's text takes the number, or follows it when it has no place for it.
std::string withUnit(long long n, std::string_view key) {
    const auto& unit = data::text(key);
    if (unit.find("{p1}") == std::string::npos) return std::to_string(n) + unit;
    return data::stringUtils::format(unit, n).value_or("");
}

}  // namespace

std::string ageText(double now, double then) {
    double value = (now - then) / 60;
    if (value < 0) value = 1;
    std::string_view unit = "time_minute_txt";
    if (value > kMinutesPerHour) {
        value /= kMinutesPerHour;
        unit = "time_hour_txt";
        if (value > kHoursPerDay) {
            value /= kHoursPerDay;
            unit = "time_day_txt";
        }
    }
    return withUnit(static_cast<long long>(std::floor(value)), unit) + data::text("shalurecord_txt2");
}

}  // namespace nf::kit
