/*
 * Turns raw byte counts into the size text and the percentages, guarding both divisions against a
 * zero total.
 */
#include "game/features/update/UpdateRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nf::update {

std::string sizeText(std::uint64_t bytes) {
    // Units are decimal here: 1,500,000 bytes gives " 1.5MB" and 50,000 gives " 50.0KB".
    const double megabytes = static_cast<double>(bytes) / 1000000;
    char text[48];
    if (megabytes >= 0.1)
        std::snprintf(text, sizeof text, " %0.1fMB", megabytes);
    else
        std::snprintf(text, sizeof text, " %0.1fKB", megabytes * 1000);
    return text;
}

double classicPercent(std::uint64_t done, std::uint64_t total) {
    if (total == 0) return 0;
    return std::min(100.0, static_cast<double>(done) / static_cast<double>(total) * 100);
}

int packagePercent(std::uint64_t done, std::uint64_t total) {
    // Both sides are floored before dividing: 1,535 of 4,096 bytes counts as 1 of 4 and gives 25,
    // not 37.
    const double doneKb = std::floor(static_cast<double>(done) / 1024);
    const double totalKb = std::floor(static_cast<double>(total) / 1024);
    if (totalKb <= 0) return 0;
    return static_cast<int>(std::floor(std::min(100.0, doneKb / totalKb * 100)));
}

}  // namespace nf::update
