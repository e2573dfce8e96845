#pragma once
// The figures that `./check bench` prints, one "name value unit" line each. A bench file registers a function that
// measures and returns its figures; the bench main runs those whose names match the filter.
#include <functional>
#include <string>
#include <vector>

namespace nf::bench {

struct Figure {
    std::string name;
    double value = 0;
    std::string unit;
};

using FigureSource = std::function<std::vector<Figure>()>;

/// Registers a source under the names of the figures it gives (the filter is matched against them); returns true
/// so that it can initialise a static in the bench file.
bool registerFigures(std::vector<std::string> names, FigureSource source);

/// Median of the run times in seconds of `runs` calls of fn, after `warmup` calls that are not counted.
double medianSeconds(const std::function<void()>& fn, int runs, int warmup = 3);

}  // namespace nf::bench
