// Decoding a 2,000-record list: our codec against libprotobuf's DynamicMessage and its generated code; the fastest of
// 31 decodes of each, the three taken in turns.
#include <google/protobuf/dynamic_message.h>

#include <random>
#include <stdexcept>

#include "Figures.h"
#include "HeroList.pb.h"
#include "framework/net/MessageCodec.h"

namespace nf::bench {
namespace {

constexpr int kRecords = 2000;

// One record of the list. The names handed to v are the seven that kTables lists after "heroes",
// in the same order; a field renamed or moved here has to change there too.
struct Hero {
    std::optional<std::int64_t> id;
    std::optional<std::int32_t> templateId, level;
    std::optional<std::string> name;
    std::optional<std::int32_t> quality;
    std::optional<std::vector<std::int32_t>> skills;
    std::optional<bool> locked;
    template <class V>
    static void fields(V&& v) {
        v("id", &Hero::id), v("templateId", &Hero::templateId), v("level", &Hero::level), v("name", &Hero::name);
        v("quality", &Hero::quality), v("skills", &Hero::skills), v("locked", &Hero::locked);
    }
};

struct HERO_LIST {
    // 0x0401 is 1025 in decimal, the number under which kTables files HERO_LIST and its fields.
    static constexpr std::uint16_t code = 0x0401;
    static constexpr std::string_view name = "HERO_LIST";
    std::optional<std::vector<Hero>> heroes;
    std::optional<std::int32_t> total;
    template <class V>
    static void fields(V&& v) {
        v("heroes", &HERO_LIST::heroes), v("total", &HERO_LIST::total);
    }
};

// The same shape as HeroList.proto, in the form the content builder writes.
constexpr std::string_view kTables = R"({"c2s":{},"c2sData":{},"s2c":{"HERO_LIST":1025},"s2cData":{"1025":[
  [[true,["v8","v4","v4","s","v4","pv4","b"]],"v4"],
  [[true,["heroes","id","templateId","level","name","quality","skills","locked"]],"total"]]}})";

// The encoded list, built by the generated code on the first call and kept, so all three decoders
// read the same bytes. The generator's fixed seed gives the same values in every run, which keeps
// figures of different runs comparable.
const std::string& body() {
    static const std::string bytes = [] {
        nfbench::HeroList list;
        std::mt19937 rng(7);
        for (int i = 0; i < kRecords; ++i) {
            auto* h = list.add_heroes();
            // These ids do not fit in 32 bits, so the 64-bit path of each decoder is really
            // exercised.
            h->set_id(1'000'000'000'000 + i);
            h->set_templateid(10000 + static_cast<int>(rng() % 500));
            h->set_level(static_cast<int>(rng() % 120));
            h->set_name("侠客" + std::to_string(i));
            h->set_quality(static_cast<int>(rng() % 6) + 1);
            for (int s = 0; s < 4; ++s) h->add_skills(static_cast<int>(rng() % 100000));
            h->set_locked(rng() & 1);
        }
        list.set_total(kRecords);
        return list.SerializeAsString();
    }();
    return bytes;
}

constexpr int kRuns = 31;

std::vector<Figure> measure() {
    const std::string& bytes = body();
    const net::MessageCodec codec(net::MessageTables::parse(kTables));
    // The tables, the factory and the prototype are made once, outside the timed calls. The
    // factory owns the prototype, so it has to outlive every message made from it.
    google::protobuf::DynamicMessageFactory factory;
    const auto* prototype = factory.GetPrototype(nfbench::HeroList::descriptor());
    // The three decoders in turns, the fastest of each.
    const auto times =
        fastestInTurns({[&] {
                            return secondsOf([&] {
                                // The list is created and destroyed inside the timed call, here
                                // and in the other two decoders, so allocating and freeing the
                                // records counts for each alike. The size is looked at only after
                                // a successful decode; a short list throws, rather than passing
                                // for a fast decode.
                                HERO_LIST list;
                                if (!codec.decode(net::Direction::S2C, bytes, list) || list.heroes->size() != kRecords)
                                    throw std::runtime_error("our decode failed");
                            });
                        },
                        [&] {
                            return secondsOf([&] {
                                std::unique_ptr<google::protobuf::Message> list(prototype->New());
                                if (!list->ParseFromString(bytes)) throw std::runtime_error("dynamic parse failed");
                            });
                        },
                        [&] {
                            return secondsOf([&] {
                                nfbench::HeroList list;
                                if (!list.ParseFromString(bytes)) throw std::runtime_error("generated parse failed");
                            });
                        }},
                       kRuns);
    // The times come back in the order in which the decoders were passed above.
    const double ours = times[0], dynamic = times[1], generated = times[2];
    const double megabytes = static_cast<double>(bytes.size()) / 1e6;
    // A ratio below 1 means our codec is faster: 2 ms against 4 ms gives 0.5. The throughput
    // counts encoded bytes, in millions per second. None of the three has a limit, so a slow
    // result is printed but does not fail the run.
    return {{"decode_vs_dynamic", ours / dynamic, "ratio"},
            {"decode_vs_generated", ours / generated, "ratio"},
            {"decode_list_throughput", megabytes / ours, "MB/s"}};
}

const bool registered =
    registerFigures({"decode_vs_dynamic", "decode_vs_generated", "decode_list_throughput"}, measure);

}  // namespace
}  // namespace nf::bench
