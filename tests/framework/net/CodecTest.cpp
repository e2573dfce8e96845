// The field codec on hand-made descriptions: what it writes, what it reads back, and how it treats bodies that
// do not follow the description.
#include <gtest/gtest.h>

#include "framework/net/Codec.h"
#include "support/LogCapture.h"

namespace nf::net {
namespace {

using test::LogCapture;

struct Inner {
    std::optional<std::int32_t> id;
    std::optional<std::string> label;
    template <class V>
    static void fields(V&& v) {
        v("id", &Inner::id);
        v("label", &Inner::label);
    }
};

struct Pair {
    std::optional<std::int32_t> a;
    std::optional<std::vector<Inner>> items;
    template <class V>
    static void fields(V&& v) {
        v("a", &Pair::a);
        v("items", &Pair::items);
    }
};

struct Everything {
    std::optional<std::int32_t> v4;
    std::optional<std::int64_t> v8;
    std::optional<std::int32_t> sv4;
    std::optional<bool> b;
    std::optional<float> f4;
    std::optional<std::string> s;
    std::optional<std::int32_t> n1, n2, n4;
    std::optional<std::vector<std::int32_t>> tv4, pv4, av4;
    std::optional<std::vector<std::string>> ts;
    std::optional<Inner> one;
    std::optional<std::vector<Pair>> pairs;
    std::optional<std::uint32_t> u4;
    template <class V>
    static void fields(V&& v) {
        v("v4", &Everything::v4), v("v8", &Everything::v8), v("sv4", &Everything::sv4), v("b", &Everything::b);
        v("f4", &Everything::f4), v("s", &Everything::s), v("n1", &Everything::n1), v("n2", &Everything::n2);
        v("n4", &Everything::n4), v("tv4", &Everything::tv4), v("pv4", &Everything::pv4);
        v("av4", &Everything::av4), v("ts", &Everything::ts), v("one", &Everything::one);
        v("pairs", &Everything::pairs), v("u4", &Everything::u4);
    }
};

// pairs is a repeated record whose last inner field is itself a repeated record: both carry tag 18.
constexpr std::string_view kTables = R"({
  "c2s": {"EVERYTHING": 7, "THREE": 8},
  "s2c": {"EVERYTHING": 7, "THREE": 8, "NAMED": 9},
  "c2sData": {
    "7": [["v4","v8","sv4","b","f4","s","n1","n2","n4","tv4","pv4","av4","ts",[false,["v4","s"]],
           [true,["v4",[true,["v4","s"]]]],"v4"],
          ["v4","v8","sv4","b","f4","s","n1","n2","n4","tv4","pv4","av4","ts",[false,["one","id","label"]],
           [true,["pairs","a",[true,["items","id","label"]]]],"u4"]],
    "8": [["v4","v4","v4"],["x","y","z"]]},
  "s2cData": {
    "7": [["v4","v8","sv4","b","f4","s","n1","n2","n4","tv4","pv4","av4","ts",[false,["v4","s"]],
           [true,["v4",[true,["v4","s"]]]],"v4"],
          ["v4","v8","sv4","b","f4","s","n1","n2","n4","tv4","pv4","av4","ts",[false,["one","id","label"]],
           [true,["pairs","a",[true,["items","id","label"]]]],"u4"]],
    "8": [["v4","v4","v4"],["x","y","z"]],
    "9": [["s","v4","v4"],["unknownToUs","z","x"]]}
})";

struct Three {
    std::optional<std::int32_t> x, y, z;
    template <class V>
    static void fields(V&& v) {
        v("x", &Three::x), v("y", &Three::y), v("z", &Three::z);
    }
};

struct Two {
    std::optional<std::int32_t> x, y;
    template <class V>
    static void fields(V&& v) {
        v("x", &Two::x), v("y", &Two::y);
    }
};

struct Wrong {
    std::optional<std::string> x, y, z;
    template <class V>
    static void fields(V&& v) {
        v("x", &Wrong::x), v("y", &Wrong::y), v("z", &Wrong::z);
    }
};

class CodecTest : public ::testing::Test {
protected:
    MessageTables tables = MessageTables::parse(kTables);

    template <class T>
    std::string encode(std::uint16_t code, const T& value, Direction d = Direction::C2S) {
        const auto binding = bindMessage<T>(*tables.find(d, code), d);
        Writer out;
        EncodeContext context;
        EXPECT_TRUE(writeMessage(out, *binding, &value, context));
        return out.bytes();
    }
    template <class T>
    bool decode(std::uint16_t code, std::string_view body, T& value, Direction d = Direction::S2C) {
        const auto binding = bindMessage<T>(*tables.find(d, code), d);
        Reader in(body);
        return readMessage(in, *binding, &value);
    }
};

TEST_F(CodecTest, EveryLetterReadsBackAsWritten) {
    Everything e;
    e.v4 = -5, e.v8 = -(std::int64_t{1} << 40), e.sv4 = -77, e.b = false, e.f4 = 1.5f, e.s = "漂泊", e.n1 = 200;
    e.n2 = -300, e.n4 = 70000, e.tv4 = {{1, -2, 300}}, e.pv4 = {{4, 5}}, e.ts = {{"a", "", "c"}};
    e.one = Inner{7, "seven"}, e.u4 = 4000000000u;
    e.pairs = {
        {Pair{1, {{Inner{10, "x"}, Inner{11, std::nullopt}}}}, Pair{2, {{Inner{20, "y"}}}}, Pair{3, std::nullopt}}};
    const auto body = encode(7, e);
    Everything back;
    ASSERT_TRUE(decode(7, body, back));
    EXPECT_EQ(back.v4, -5);
    EXPECT_EQ(back.v8, e.v8);
    EXPECT_EQ(back.sv4, -77);
    EXPECT_EQ(back.b, false);  // false is written, not left out
    EXPECT_EQ(back.f4, 1.5f);
    EXPECT_EQ(back.s, "漂泊");
    EXPECT_EQ(back.n1, 200);
    EXPECT_EQ(back.n2, -300);
    EXPECT_EQ(back.n4, 70000);
    EXPECT_EQ(back.tv4, e.tv4);
    EXPECT_EQ(back.pv4, e.pv4);
    EXPECT_EQ(back.ts, e.ts);
    EXPECT_FALSE(back.av4);  // absent, not an empty list
    ASSERT_TRUE(back.one);
    EXPECT_EQ(back.one->label, "seven");
    EXPECT_EQ(back.u4, 4000000000u);
    // Each nested list ends with its outer element, though the next outer element carries the same tag.
    ASSERT_TRUE(back.pairs);
    ASSERT_EQ(back.pairs->size(), 3u);
    ASSERT_EQ((*back.pairs)[0].items->size(), 2u);
    EXPECT_EQ((*(*back.pairs)[0].items)[1].id, 11);
    EXPECT_FALSE((*(*back.pairs)[0].items)[1].label);
    EXPECT_EQ((*back.pairs)[1].items->size(), 1u);
    EXPECT_EQ((*back.pairs)[2].a, 3);
    EXPECT_FALSE((*back.pairs)[2].items);
}

TEST_F(CodecTest, WritesWhatIsPresentUnderItsOwnNumber) {
    struct Case {
        Three value;
        std::string bytes;
    };
    const Case cases[] = {
        {{1, std::nullopt, 3}, std::string("\x08\x01\x18\x03", 4)},  // field 3 keeps tag 24
        {{std::nullopt, std::nullopt, std::nullopt}, ""},
        {{-1, std::nullopt, std::nullopt},
         std::string("\x08\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01", 11)},  // int32 -1 as protobuf writes it
    };
    for (const auto& c : cases) EXPECT_EQ(encode(8, c.value), c.bytes);
}

TEST_F(CodecTest, EmptyListsFollowTheirForm) {
    Everything e;
    e.pv4.emplace(), e.av4.emplace(), e.ts.emplace(), e.tv4.emplace();
    LogCapture log;
    // A packed list writes its tag and length 0; an empty array is left out whole; tagged lists write nothing.
    EXPECT_EQ(encode(7, e), std::string("\x5a\x00", 2));
    EXPECT_TRUE(log.contains("PackArray nLen errr, 0"));
}

TEST_F(CodecTest, FieldsOutOfOrderOrOfAnotherWireTypeStayAbsent) {
    Three t;
    LogCapture log;
    // z (tag 24) before y (tag 16): y is absent and its bytes stay unread; z is read.
    ASSERT_TRUE(decode(8, std::string("\x08\x01\x18\x03\x10\x02", 6), t));
    EXPECT_EQ(t.x, 1);
    EXPECT_FALSE(t.y);
    EXPECT_EQ(t.z, 3);
    // field 1 as a text: the same number with another wire type is logged and left absent.
    Three u;
    ASSERT_TRUE(decode(8, std::string("\x0a\x01x\x10\x02", 5), u));
    EXPECT_FALSE(u.x);
    EXPECT_TRUE(log.contains("[error]not the same type at 1"));
}

TEST_F(CodecTest, SubRecordLengthBoundsItsInnerFields) {
    // one = {id 7, an unknown field 3 (tag 24) = 9}, then u4 at field 16 (tag 128).
    std::string body("\x72\x04\x08\x07\x18\x09", 6);
    body += std::string("\x80\x01\x05", 3);
    Everything e;
    ASSERT_TRUE(decode(7, body, e));
    ASSERT_TRUE(e.one);
    EXPECT_EQ(e.one->id, 7);
    EXPECT_FALSE(e.one->label);
    EXPECT_EQ(e.u4, 5u);  // the unknown inner field was not taken for an outer one

    // An absent last inner field does not swallow the next outer field.
    Everything f;
    ASSERT_TRUE(decode(7, std::string("\x72\x02\x08\x07\x80\x01\x06", 7), f));
    EXPECT_EQ(f.u4, 6u);
}

TEST_F(CodecTest, ShortBodiesAreRefused) {
    const std::string bodies[] = {
        std::string("\x32\x05"
                    "ab",
                    4),                              // text longer than the body
        std::string("\x5a\x09\x01", 3),              // packed list longer than the body
        std::string("\x62\xff\xff\xff\x0f\x01", 6),  // array count beyond the bytes left
        std::string("\x72\x08\x08\x07", 4),          // sub-record longer than the body
        std::string("\x08\xff\xff", 3),              // varint cut short
        std::string("\x2d\x00\x00", 3),              // float cut short
    };
    for (const auto& body : bodies) {
        Everything e;
        EXPECT_FALSE(decode(7, body, e)) << testing::PrintToString(body);
    }
}

TEST_F(CodecTest, ServerMessagesBindByNameRequestsByPosition) {
    // NAMED describes (unknownToUs, z, x): z and x land in their own members, the unknown text is skipped.
    Three t;
    ASSERT_TRUE(decode(9, std::string("\x0a\x02hi\x10\x05\x18\x06", 8), t));
    EXPECT_EQ(t.z, 5);
    EXPECT_EQ(t.x, 6);
    EXPECT_FALSE(t.y);

    // A request struct shorter than its description is refused, not sent half-filled.
    LogCapture log;
    const auto binding = bindMessage<Two>(*tables.find(Direction::C2S, 8), Direction::C2S);
    Writer out;
    EncodeContext context;
    const Two two{1, 2};
    EXPECT_FALSE(writeMessage(out, *binding, &two, context));
    EXPECT_TRUE(log.contains("Send Packet Data not long enough"));
}

TEST_F(CodecTest, AMemberThatCannotHoldItsFieldIsAProgrammingError) {
    EXPECT_THROW(bindMessage<Wrong>(*tables.find(Direction::C2S, 8), Direction::C2S), std::logic_error);
}

// Lists of one-field records: each element is the list's tag and then the single value with no tag of its own, so
// only a list whose tag equals that of its inner field 1 reads back.
struct OneText {
    std::optional<std::string> t;
    template <class V>
    static void fields(V&& v) {
        v("t", &OneText::t);
    }
};
struct OnePacked {
    std::optional<std::vector<std::int32_t>> p;
    template <class V>
    static void fields(V&& v) {
        v("p", &OnePacked::p);
    }
};
struct OneInt {
    std::optional<std::int32_t> v;
    template <class V>
    static void fields(V&& v) {
        v("v", &OneInt::v);
    }
};
struct Texts {
    std::optional<std::vector<OneText>> texts;
    template <class V>
    static void fields(V&& v) {
        v("texts", &Texts::texts);
    }
};
struct Packs {
    std::optional<std::vector<OnePacked>> packs;
    template <class V>
    static void fields(V&& v) {
        v("packs", &Packs::packs);
    }
};
struct Ints {
    std::optional<std::int32_t> a;
    std::optional<std::vector<OneInt>> ints;
    std::optional<std::int32_t> b;
    template <class V>
    static void fields(V&& v) {
        v("a", &Ints::a), v("ints", &Ints::ints), v("b", &Ints::b);
    }
};

TEST(OneFieldRecordListTest, ElementsCarryOnlyTheListTag) {
    constexpr std::string_view lists = R"({
      "c2s": {"TEXTS": 1, "PACKS": 2, "INTS": 3}, "s2c": {"TEXTS": 1, "PACKS": 2, "INTS": 3},
      "c2sData": {"1": [[[true,["s"]]],[[true,["texts","t"]]]], "2": [[[true,["pv4"]]],[[true,["packs","p"]]]],
                  "3": [["v4",[true,["v4"]],"v4"],["a",[true,["ints","v"]],"b"]]},
      "s2cData": {"1": [[[true,["s"]]],[[true,["texts","t"]]]], "2": [[[true,["pv4"]]],[[true,["packs","p"]]]],
                  "3": [["v4",[true,["v4"]],"v4"],["a",[true,["ints","v"]],"b"]]}})";
    const MessageTables tables = MessageTables::parse(lists);
    const auto encode = [&](std::uint16_t code, const auto& value) {
        const auto binding =
            bindMessage<std::decay_t<decltype(value)>>(*tables.find(Direction::C2S, code), Direction::C2S);
        Writer out;
        EncodeContext context;
        EXPECT_TRUE(writeMessage(out, *binding, &value, context));
        return out.bytes();
    };
    const auto decode = [&](std::uint16_t code, const std::string& body, auto& value) {
        const auto binding =
            bindMessage<std::decay_t<decltype(value)>>(*tables.find(Direction::S2C, code), Direction::S2C);
        Reader in(body);
        return readMessage(in, *binding, &value);
    };

    const Texts texts{{{OneText{"ab"}, OneText{std::nullopt}, OneText{""}}}};
    EXPECT_EQ(encode(1, texts), std::string("\x0a\x02"
                                            "ab\x0a\x00",
                                            6));  // the absent element is left out
    Texts textsBack;
    ASSERT_TRUE(decode(1, encode(1, texts), textsBack));
    ASSERT_EQ(textsBack.texts->size(), 2u);
    EXPECT_EQ((*textsBack.texts)[1].t, "");

    // A packed list goes bare as well: the list's tag, its length, its elements.
    const Packs packs{{{OnePacked{{{1, 2}}}, OnePacked{{{3}}}}}};
    const auto packed = encode(2, packs);
    EXPECT_EQ(packed, std::string("\x0a\x02\x01\x02\x0a\x01\x03", 7));
    Packs packsBack;
    ASSERT_TRUE(decode(2, packed, packsBack));
    ASSERT_EQ(packsBack.packs->size(), 2u);
    EXPECT_EQ((*packsBack.packs)[0].p, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ((*packsBack.packs)[1].p, (std::vector<std::int32_t>{3}));

    // At field 2 the list tag (18) differs from its inner tag (8): the list cannot be read, stays absent, and the
    // reading ends instead of looping on an element that consumes nothing.
    const Ints ints{1, {{OneInt{5}, OneInt{6}}}, 7};
    const auto body = encode(3, ints);
    EXPECT_EQ(body, std::string("\x08\x01\x12\x05\x12\x06\x18\x07", 8));
    Ints intsBack;
    ASSERT_TRUE(decode(3, body, intsBack));
    EXPECT_EQ(intsBack.a, 1);
    EXPECT_FALSE(intsBack.ints);
}

TEST(MessageTablesTest, RefusesMalformedDocuments) {
    const std::string_view documents[] = {
        "[]",
        R"({"c2s":{},"s2c":{"A":1},"c2sData":{},"s2cData":{}})",
        R"({"c2s":{},"s2c":{"A":1},"c2sData":{},"s2cData":{"1":[["q4"],["a"]]}})",
        R"({"c2s":{},"s2c":{"A":1},"c2sData":{},"s2cData":{"1":[["v4","v4"],["a"]]}})",
        R"({"c2s":{},"s2c":{"A":1},"c2sData":{},"s2cData":{"1":[[[true,["v4"]]],[[true,[]]]]}})",
    };
    for (const auto doc : documents) EXPECT_THROW(MessageTables::parse(doc), std::runtime_error) << doc;
}

}  // namespace
}  // namespace nf::net
