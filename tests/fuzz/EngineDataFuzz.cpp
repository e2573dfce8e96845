// The engine's readers of data files that a publisher may replace: skeletons, particle descriptions and the
// key-value store. Whatever the bytes, each is read or refused, and what is read plays without fault.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Armature.h"
#include "engine/EngineLog.h"
#include "engine/KeyValueStore.h"
#include "engine/ParticleSystem.h"
#include "fuzz/FuzzTarget.h"

namespace {
using namespace nf::engine;

// Engine messages are expected here; keep them off the output.
struct QuietLog {
    QuietLog() : previous(setEngineLogSink([](EngineLogLevel, std::string_view) {})) {}
    // Runs on every way out of a target, early returns and thrown Faults included, so the silence
    // never outlasts one input.
    ~QuietLog() { setEngineLogSink(std::move(previous)); }
    EngineLogSink previous;
};

// The first seed has a child bone, a slot and a looping movement with keys and an event, so
// mutants reach playback; the second is a document without armatures.
std::vector<std::string> skeletonSeeds() {
    return {R"({"armatures": {"a": {"fps": 10, "size": [10, 20], "bones": [{"name": "root"}, {"name": "b",
        "parent": "root", "y": 5}], "parts": {"p": {"picture": "x.png", "pivot": [1, 2]}},
        "slots": [{"name": "s", "bone": "b", "part": "p", "color": "#ff0000"}],
        "movements": [{"name": "m", "frames": 6, "loop": true, "bones": {"b": [{"f": 0}, {"f": 3, "r": 9,
        "ease": "ease.in"}]}, "slots": {"s": [{"f": 1, "part": null}, {"f": 2, "alpha": 0.5}]},
        "events": [{"f": 2, "name": "e"}]}]}}})",
            R"({"armatures": {}})"};
}

NF_FUZZ_TARGET(skeleton, skeletonSeeds) {
    QuietLog quiet;
    ArmatureDataCache cache;
    if (!cache.addArmaturesFromText(input, "fuzz")) return;
    // The names are taken from the cache because a mutant may have renamed the armature or added
    // others.
    for (const auto& name : cache.names()) {
        auto armature = Armature::create(name);
        // At most four movements are played, which bounds the time an input with a long list can
        // take.
        for (std::size_t i = 0; i < armature->getMovementCount() && i < 4; ++i) {
            armature->playByIndex(static_cast<int>(i));
            // Five ticks of 0.25 make 1.25 seconds, while the seed's 6 frames at 10 fps last 0.6,
            // so playback runs past the end and has to loop.
            for (int frame = 0; frame < 5; ++frame) armature->tick(0.25f);
        }
    }
}

// The numbers press on the limit: 40 particles a second living about 0.5 seconds make about 20
// alive, which is maxParticles, and lifeVar can push beyond it.
std::vector<std::string> particleSeeds() {
    return {R"({"picture": "p.png", "maxParticles": 20, "emissionRate": 40, "life": 0.5, "lifeVar": 0.2,
        "angleVar": 90, "gravity": [0, -10], "radialAccel": 5, "tangentialAccel": 3, "startSize": 8,
        "endSize": 1, "startColor": [1, 1, 1, 1], "endColor": [1, 0, 0, 0], "positionVar": [4, 4],
        "positionType": "relative", "blend": "normal", "duration": 1})"};
}

NF_FUZZ_TARGET(particles, particleSeeds) {
    QuietLog quiet;
    const auto config = ParticleConfig::parse(input);
    if (!config) return;
    ParticleSystem system(*config);
    // Ten steps of 0.1 cover one second, the seed's whole duration.
    for (int frame = 0; frame < 10; ++frame) system.advance(0.1f);
    if (system.particleCount() > static_cast<std::size_t>(config->maxParticles)) throw nf::fuzz::Fault{"too many"};
}

// A valid object with one value of each kind, a document cut short, and valid JSON whose top level
// is no object.
std::vector<std::string> storeSeeds() { return {R"({"a": true, "b": 3, "c": 0.5, "d": "text"})", "{", "[]"}; }

NF_FUZZ_TARGET(store, storeSeeds) {
    QuietLog quiet;
    const auto dir = std::filesystem::temp_directory_path() / ("nf_store_fuzz_" + std::to_string(::getpid()));
    // Needed on every run, since the end of the previous one deleted the folder.
    std::filesystem::create_directories(dir);
    const auto path = (dir / "store.json").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << input;
    {
        // Whatever the file held, damaged or not, the store must open and take a write.
        KeyValueStore store(path);
        store.setString("written", "yes");
        // A second store on the same path does the reading, so asking the first for what it still
        // holds in memory cannot hide a lost write.
        if (KeyValueStore(path).getString("written") != "yes") throw nf::fuzz::Fault{"a write was lost"};
    }
    // The block above has ended, so the store is destroyed before its folder goes.
    std::filesystem::remove_all(dir);
}

}  // namespace
