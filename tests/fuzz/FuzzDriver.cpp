// The fuzz driver: runs every registered target on each of its seeds, then for --seconds on mutations of them, and
// prints "N targets, N faults". A fault is an exception out of a target; a crash or sanitizer report ends the run.
//
// The seeds run whatever the time they take. The mutations' time goes in two halves: in the first the targets take
// turns, an input each, so that every target reaches the same number of inputs (one that drives the stand-in takes
// thousands of times longer an input than a parser, and an even split of the time would leave it a handful); in the
// second each target has an even share of the time.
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

/// One target's run: its inputs so far, its faults and the corpus its mutations come from.
struct Run {
    const Target* target;
    std::mt19937_64 rng;
    std::vector<std::string> corpus;
    std::size_t seeds;
    long runs = 0;
    int faults = 0;
    std::chrono::steady_clock::duration spent{};

    Run(const Target& t, std::uint64_t seed)
        : target(&t), rng(seed), corpus(t.seeds ? t.seeds() : std::vector<std::string>{}), seeds(corpus.size()) {
        if (corpus.empty()) corpus.emplace_back();
    }

    /// A target stops at its fifth fault: the rest would most likely be the same one again.
    bool stopped() const { return faults >= 5; }
    bool seeded() const { return runs >= static_cast<long>(seeds); }

    /// The next input: the next seed until each has run, then a mutation.
    void step() {
        std::string input = seeded() ? mutate(corpus[static_cast<std::size_t>(rng() % corpus.size())], corpus, rng)
                                     : corpus[static_cast<std::size_t>(runs)];
        ++runs;
        const auto start = std::chrono::steady_clock::now();
        try {
            target->run(input);
        } catch (const Fault& fault) {
            std::fprintf(stderr, "fuzz %s: %s\n", target->name.c_str(), fault.what.c_str());
            show(input);
            ++faults;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "fuzz %s: uncaught %s\n", target->name.c_str(), e.what());
            show(input);
            ++faults;
        }
        spent += std::chrono::steady_clock::now() - start;
        // Keep a few mutants as new bases, so the inputs drift away from the seeds.
        if (seeded() && runs % 64 == 0 && corpus.size() < 256) corpus.push_back(std::move(input));
    }
};

}  // namespace

bool addTarget(Target target) {
    table().push_back(std::move(target));
    return true;
}
const std::vector<Target>& targets() { return table(); }

}  // namespace nf::fuzz

int main(int argc, char** argv) {
    using Clock = std::chrono::steady_clock;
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
    std::vector<nf::fuzz::Run> runs;
    for (const auto& target : nf::fuzz::targets())
        if (only.empty() || target.name == only) runs.emplace_back(target, seed);
    if (runs.empty()) {
        std::fprintf(stderr, "no fuzz target is called %s\n", only.c_str());
        return 2;
    }
    for (auto& run : runs)
        while (!run.seeded() && !run.stopped()) run.step();

    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    const auto left = [&] { return std::chrono::duration<double>(end - Clock::now()); };

    // Turns, an input each, for the first half of the time.
    const auto turnsEnd = Clock::now() + std::chrono::duration_cast<Clock::duration>(left() / 2);
    for (bool any = true; any && Clock::now() < turnsEnd;) {
        any = false;
        for (auto& run : runs)
            if (!run.stopped()) run.step(), any = true;
    }

    // An even share of the rest each: what is left over the targets still to come, so that one whose last input ran
    // over its share shortens the others' rather than the run lengthening.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        auto& run = runs[i];
        const auto share =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(left() / static_cast<double>(runs.size() - i));
        while (Clock::now() < share && !run.stopped()) run.step();
    }

    int faults = 0;
    for (const auto& run : runs) {
        std::fprintf(stderr, "fuzz %s: %ld runs (%zu seeds) in %.1f s, %d faults\n", run.target->name.c_str(), run.runs,
                     run.seeds, std::chrono::duration<double>(run.spent).count(), run.faults);
        faults += run.faults;
    }
    std::printf("%zu targets, %d faults\n", runs.size(), faults);
    return faults == 0 ? 0 : 1;
}
