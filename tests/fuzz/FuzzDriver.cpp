// The fuzz driver: runs every registered target on mutations of its seeds for --seconds in all, and prints
// "N targets, N faults". A fault is an exception out of a target; a crash or sanitizer report ends the run.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <random>
#include <string>

#include "framework/core/Log.h"
#include "fuzz/FuzzTarget.h"

namespace nf::fuzz {
namespace {

std::vector<Target>& table() {
    static std::vector<Target> list;  // filled by the targets' static registrations before main
    return list;
}

constexpr std::size_t kMaxInput = 4096;
constexpr std::uint8_t kInteresting[] = {0x00, 0x01, 0x02, 0x08, 0x0a, 0x10, 0x12, 0x7f, 0x80, 0xff};

std::string mutate(std::string s, const std::vector<std::string>& corpus, std::mt19937_64& rng) {
    const auto pick = [&](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(rng() % n); };
    for (int rounds = 1 + static_cast<int>(rng() % 4); rounds > 0; --rounds) {
        switch (rng() % 8) {
            case 0:
                if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1 << (rng() % 8));
                break;
            case 1:
                if (!s.empty()) s[pick(s.size())] = static_cast<char>(rng());
                break;
            case 2:
                s.insert(pick(s.size() + 1), 1, static_cast<char>(kInteresting[pick(sizeof kInteresting)]));
                break;
            case 3:
                if (!s.empty()) {
                    const auto at = pick(s.size());
                    s.erase(at, 1 + pick(std::min<std::size_t>(16, s.size() - at)));
                }
                break;
            case 4:
                if (!s.empty()) {
                    const auto at = pick(s.size());
                    const auto n = 1 + pick(std::min<std::size_t>(32, s.size() - at));
                    s.insert(pick(s.size() + 1), s.substr(at, n));
                }
                break;
            case 5:
                if (!corpus.empty()) {
                    const auto& other = corpus[pick(corpus.size())];
                    s = s.substr(0, pick(s.size() + 1)) + other.substr(pick(other.size() + 1));
                }
                break;
            case 6:
                s.resize(pick(s.size() + 1));
                break;
            default:
                for (int i = 0, n = 1 + static_cast<int>(pick(8)); i < n; ++i) s.push_back(static_cast<char>(rng()));
        }
    }
    if (s.size() > kMaxInput) s.resize(kMaxInput);
    return s;
}

void show(const std::string& input) {
    std::fprintf(stderr, "  input (%zu bytes):", input.size());
    for (std::size_t i = 0; i < std::min<std::size_t>(input.size(), 64); ++i)
        std::fprintf(stderr, " %02x", static_cast<unsigned>(static_cast<std::uint8_t>(input[i])));
    std::fprintf(stderr, "\n");
}

}  // namespace

bool addTarget(Target target) {
    table().push_back(std::move(target));
    return true;
}
const std::vector<Target>& targets() { return table(); }

}  // namespace nf::fuzz

int main(int argc, char** argv) {
    double seconds = 10;
    std::uint64_t seed = 1;
    std::string only;  // one target's name: the whole budget goes to it
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--seed") == 0)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (std::strcmp(argv[i], "--target") == 0)
            only = argv[++i];
    }
    nf::setLogSink([](nf::LogLevel, std::string_view) {});  // refusals log by design; millions of lines help no one
    std::vector<nf::fuzz::Target> targets;
    for (const auto& target : nf::fuzz::targets())
        if (only.empty() || target.name == only) targets.push_back(target);
    if (targets.empty()) {
        std::fprintf(stderr, "no fuzz target is called %s\n", only.c_str());
        return 2;
    }
    int faults = 0;
    for (const auto& target : targets) {
        std::mt19937_64 rng(seed);
        std::vector<std::string> corpus = target.seeds ? target.seeds() : std::vector<std::string>{};
        if (corpus.empty()) corpus.emplace_back();
        const auto budget = std::chrono::duration<double>(seconds / static_cast<double>(targets.size()));
        const auto end = std::chrono::steady_clock::now() + budget;
        long runs = 0;
        int targetFaults = 0;
        while (std::chrono::steady_clock::now() < end && targetFaults < 5) {
            const std::string& base = corpus[static_cast<std::size_t>(rng() % corpus.size())];
            std::string input = runs < static_cast<long>(corpus.size()) ? corpus[static_cast<std::size_t>(runs)]
                                                                        : nf::fuzz::mutate(base, corpus, rng);
            ++runs;
            try {
                target.run(input);
            } catch (const nf::fuzz::Fault& fault) {
                std::fprintf(stderr, "fuzz %s: %s\n", target.name.c_str(), fault.what.c_str());
                nf::fuzz::show(input);
                ++targetFaults;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "fuzz %s: uncaught %s\n", target.name.c_str(), e.what());
                nf::fuzz::show(input);
                ++targetFaults;
            }
            // Keep a few mutants as new bases, so the inputs drift away from the seeds.
            if (runs % 64 == 0 && corpus.size() < 256) corpus.push_back(std::move(input));
        }
        std::fprintf(stderr, "fuzz %s: %ld runs, %d faults\n", target.name.c_str(), runs, targetFaults);
        faults += targetFaults;
    }
    std::printf("%zu targets, %d faults\n", targets.size(), faults);
    return faults == 0 ? 0 : 1;
}
