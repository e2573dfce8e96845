// The message codec on arbitrary bodies and the description tables on arbitrary documents: bodies are read or
// refused, never overrun; what is read and written again reads back the same; bad tables are refused.
#include <fstream>
#include <sstream>

#include "framework/net/MessageCodec.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MessageKinds.h"

namespace {

using namespace nf::net;

// The tables are read on the first call and kept for the rest of the process, so a run costs only
// the decoding and not the parsing of messages.json.
const MessageCodec& codec() {
    static const MessageCodec loaded(MessageTables::load(std::string(NF_CONTENT_DIR) + "/messages.json"));
    return loaded;
}

// Every letter, nested records and a one-field list, for the reader's sake (not all of it reads back).
struct Inner {
    // Serves both the single record and the list of records in EVERY, so its two names must match
    // the ones nested under "one" and "many" in everyCodec.
    std::optional<std::int32_t> id;
    std::optional<std::vector<std::string>> tags;
    template <class V>
    static void fields(V&& v) {
        v("id", &Inner::id), v("tags", &Inner::tags);
    }
};
struct Lone {
    std::optional<std::string> only;
    template <class V>
    static void fields(V&& v) {
        v("only", &Lone::only);
    }
};
// The code ties this type to its description: 0x7001 is 28673, the key everyCodec's document uses
// in both s2c and s2cData. A field added here needs a letter and a name at the same position in
// that document.
struct EVERY {
    static constexpr std::uint16_t code = 0x7001;
    static constexpr std::string_view name = "EVERY";
    std::optional<std::int32_t> n1, n2, n4, v4, sv4;
    std::optional<std::int64_t> v8;
    std::optional<bool> b;
    std::optional<float> f4;
    std::optional<std::string> s;
    std::optional<std::vector<std::int64_t>> av8, pv8, tv8;
    std::optional<std::vector<std::int32_t>> an1;
    std::optional<Inner> one;
    std::optional<std::vector<Inner>> many;
    std::optional<std::vector<Lone>> lone;
    template <class V>
    static void fields(V&& v) {
        v("n1", &EVERY::n1), v("n2", &EVERY::n2), v("n4", &EVERY::n4), v("v4", &EVERY::v4), v("sv4", &EVERY::sv4);
        v("v8", &EVERY::v8), v("b", &EVERY::b), v("f4", &EVERY::f4), v("s", &EVERY::s), v("av8", &EVERY::av8);
        v("pv8", &EVERY::pv8), v("tv8", &EVERY::tv8), v("an1", &EVERY::an1), v("one", &EVERY::one);
        v("many", &EVERY::many), v("lone", &EVERY::lone);
    }
};

const MessageCodec& everyCodec() {
    // The first list under 28673 holds the letters and the second the names, paired by position:
    // 16 of each. For a nested record the name list starts with the field's own name, so
    // [false,["v4","ts"]] goes with ["one","id","tags"]. The flag is true where the field is a
    // list, as for "many" and "lone".
    static const MessageCodec made(MessageTables::parse(R"({"c2s":{},"c2sData":{},"s2c":{"EVERY":28673},"s2cData":{
      "28673":[["n1","n2","n4","v4","sv4","v8","b","f4","s","av8","pv8","tv8","an1",[false,["v4","ts"]],
                [true,["v4","ts"]],[true,["s"]]],
               ["n1","n2","n4","v4","sv4","v8","b","f4","s","av8","pv8","tv8","an1",[false,["one","id","tags"]],
                [true,["many","id","tags"]],[true,["lone","only"]]]]}})"));
    return made;
}

std::vector<std::string> bodySeeds() {
    // The literal is split before "abc" because a \x escape takes every hex digit that follows it,
    // and a, b and c are hex digits.
    return {std::string("\x0a\x03"
                        "abc\x10\x05\x1a\x02\x01\x02",
                        10),
            std::string("\x08\x83\x03\x10\x01", 5), std::string("\x72\x04\x08\x07\x18\x09", 6),
            std::string("\x7a\x02\x08\x01\x7a\x03\x08\x02\x12", 9)};
}

// If messages.json cannot be opened, the first seed is simply empty. The driver cuts mutants to
// 4096 bytes, so the short second document is there to be mutated whole.
std::vector<std::string> tableSeeds() {
    std::ifstream in(std::string(NF_CONTENT_DIR) + "/messages.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return {text.str(), R"({"c2s":{"A":1},"c2sData":{"1":[["v4",[true,["s","pv4"]]],["a",[true,["b","c","d"]]]]},
                            "s2c":{},"s2cData":{}})"};
}

}  // namespace

NF_FUZZ_TARGET(codec_messages, bodySeeds) {
    // The input carries no message code, so the same bytes are tried as every kind in turn.
    for (const auto& kind : nf::fuzz::readBackKinds()) kind.readBack(codec(), input);
}

NF_FUZZ_TARGET(codec_every_letter, bodySeeds) {
    EVERY every;
    // The result is ignored because a refusal is as good as a read; only a crash or an exception
    // counts.
    everyCodec().decode(Direction::S2C, input, every);
}

NF_FUZZ_TARGET(codec_tables, tableSeeds) {
    try {
        // Both the parsing and the building of the codec may refuse with std::runtime_error. An
        // exception of another type reaches the driver and counts as a fault.
        const MessageCodec fromData(MessageTables::parse(input));
        (void)fromData;
    } catch (const std::runtime_error&) {
        // a damaged document is refused: what it is for
    }
}
