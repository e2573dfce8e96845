/*
 * Compares two times by local year, month and day.
 */
#include "game/data/LocalDate.h"

#include <cmath>
#include <ctime>
#include <tuple>

namespace nf::data {

bool sameLocalDate(double a, double b) {
    const auto date = [](double t) {
        // Floor keeps times before 1970 on the right second: -0.5 becomes -1, where a plain cast
        // gives 0.
        const std::time_t seconds = static_cast<std::time_t>(std::floor(t));
        std::tm local{};
        localtime_r(&seconds, &local);
        return std::tuple(local.tm_year, local.tm_mon, local.tm_mday);
    };
    return date(a) == date(b);
}

}  // namespace nf::data
