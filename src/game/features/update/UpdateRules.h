#pragma once
// The figures the update screens show, as plain functions.
#include <cstdint>
#include <string>

namespace nf::update {

/// The size of a download for the player: " 0.1MB" from 100,000 bytes up, else " 100.0KB" (a blank first).
std::string sizeText(std::uint64_t bytes);
/// The classic download's percentage: bytes done of the total, at most 100; 0 while the total is 0.
double classicPercent(std::uint64_t done, std::uint64_t total);
/// The package download's percentage, whole: counted in whole kilobytes, at most 100; 0 while under a kilobyte.
int packagePercent(std::uint64_t done, std::uint64_t total);

}  // namespace nf::update
