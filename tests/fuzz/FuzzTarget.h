#pragma once
// A fuzz target: a function of one input that must neither crash, trip a sanitizer, nor throw (outside input may be
// refused, but only by the means the target expects). Each file registers its targets with NF_FUZZ_TARGET; the
// driver feeds them mutated inputs from their seeds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nf::fuzz {

using TargetFn = void (*)(std::string_view input);
using SeedsFn = std::vector<std::string> (*)();

struct Target {
    std::string name;
    TargetFn run;
    SeedsFn seeds;
};

bool addTarget(Target target);
const std::vector<Target>& targets();

/// What a target throws when the property it checks does not hold.
struct Fault {
    std::string what;
};

}  // namespace nf::fuzz

#define NF_FUZZ_TARGET(NAME, SEEDS)                              \
    static void nfFuzz_##NAME(std::string_view input);           \
    [[maybe_unused]] static const bool nfFuzzRegistered_##NAME = \
        ::nf::fuzz::addTarget({#NAME, &nfFuzz_##NAME, SEEDS});   \
    static void nfFuzz_##NAME(std::string_view input)
