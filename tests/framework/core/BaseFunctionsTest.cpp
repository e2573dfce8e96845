/*
 * Pins down the basic helpers by exact results: values drawn as text trees or JSON, numbers read
 * from loose text, cached textures counted, lists edited and paths split. Bad input is expected to
 * come back as 0, -1, false or an empty optional, so callers test the result instead of catching
 * an exception. The expected strings are compared whole, which makes key order and indentation
 * part of what callers may rely on.
 */
#include "framework/core/BaseFunctions.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/Assets.h"
#include "framework/core/IOUtils.h"
#include "framework/core/TableUtils.h"
#include "framework/core/Value.h"

namespace nf {
namespace {

TEST(BaseFunctions, SerializeDrawsRecordsAsTrees) {
    Value one;
    one.set("a", 1);
    EXPECT_EQ(serialize(one), "<<table>>{\n├┄┄a=1\n}");

    Value nested, inner;
    inner.set("c", "x");
    nested.set("b", inner);
    EXPECT_EQ(serialize(nested), "<<table>>{\n├┄┄b={\n       ├┄┄c=\"x\"\n├┄┄}\n}");

    Value mixed;
    mixed.set("q", "say \"hi\"");
    mixed.set("n", 1.5);
    mixed.set("inf", std::numeric_limits<double>::infinity());
    mixed.set("list", Value::Array{true, 2});
    // Keys come out sorted (inf, list, n, q), not in the order they were set, and array elements
    // are numbered from 1.
    EXPECT_EQ(serialize(mixed),
              "<<table>>{\n├┄┄inf=math.huge,\n├┄┄list={\n       ├┄┄[1]=true,\n       ├┄┄[2]=2\n├┄┄},\n├┄┄n=1.5,\n"
              "├┄┄q=\"say \\\"hi\\\"\"\n}");
    EXPECT_EQ(serialize(Value("say \"hi\"")), "say \"hi\"");  // a top-level text is not quoted
    // An empty record still draws one branch line, with nothing after the branch.
    EXPECT_EQ(serialize(Value(Value::Object{})), "<<table>>{\n├┄┄\n}");
}

TEST(BaseFunctions, TextureCountTellsTexturesInUseFromTheRest) {
    EXPECT_EQ(calculateTextureCache().all, 0);  // no picture cache at all
    engine::Assets assets;
    // The local pointer is a second owner beside the cache, which is what makes this texture count
    // as in use; the idle one below has the cache alone.
    auto held = std::make_shared<engine::Texture>(64, 32, std::vector<std::uint8_t>(64 * 32 * 4));
    assets.addTexture("held", held);
    assets.addTexture("idle", std::make_shared<engine::Texture>(16, 16, std::vector<std::uint8_t>(16 * 16 * 4)));
    const auto count = calculateTextureCache();
    EXPECT_EQ(count.inUse, 1);
    EXPECT_EQ(count.all, 2);
    EXPECT_DOUBLE_EQ(count.inUseKb, 8);  // 64 x 32 x 32 bits / 8 / 1024
    // The idle texture adds 16 x 16 x 4 = 1024 bytes, so 8 + 1 KB.
    EXPECT_DOUBLE_EQ(count.allKb, 9);
}

TEST(BaseFunctions, NumbersFromText) {
    EXPECT_EQ(tonum("12"), 12);
    EXPECT_EQ(tonum(" 1.5e2 "), 150);
    EXPECT_EQ(tonum("x"), 0);
    EXPECT_EQ(tonum("inf"), 0);
    EXPECT_EQ(tonum("ff", 16), 255);
    EXPECT_EQ(tonum("0x10"), 16);
    // The digit 2 does not exist in base 2, and the whole text then reads as 0, not as the valid
    // leading 1.
    EXPECT_EQ(tonum("12", 2), 0);
    // Rounds to the nearest whole number instead of cutting off: 2.5 gives 3, -2.4 gives -2.
    EXPECT_EQ(toint("2.5"), 3);
    EXPECT_EQ(toint(-2.4), -2);
    EXPECT_EQ(toint("nope"), 0);
}

TEST(BaseFunctions, ListHelpersAndPaths) {
    // The order matches a walk from the back that keeps what it has not met yet: 3, 1, 2, and the
    // leading 1 is dropped.
    EXPECT_EQ(table::unique(std::vector<int>{1, 2, 1, 3}), (std::vector<int>{3, 1, 2}));
    std::vector<int> list{1, 2, 1};
    table::removeItem(list, 1);
    // A single match goes, and it is the last one; dropping the first would leave {2, 1}.
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    std::vector<std::string> dest{"a", "b", "c"};
    table::insertTo(dest, {"x", "y"}, 2);
    // Position 2 counts from 1, and the new items overwrite b and c instead of pushing them back.
    EXPECT_EQ(dest, (std::vector<std::string>{"a", "x", "y"}));
    EXPECT_EQ(table::indexOf(dest, "q"), -1);
    Value first, second, third;
    first.set("id", 7);
    second.set("name", "x");
    third.set("id", 7);
    const std::vector<Value> records{first, second, third};
    EXPECT_EQ(table::indexOfKey(records, "id", Value(7)), 1);
    EXPECT_EQ(table::indexOfKey(records, "id", Value(7), 2), 3);  // an element without the key is passed over
    EXPECT_EQ(table::indexOfKey(records, "id", Value(8)), -1);

    const auto info = io::pathinfo("ui/icon.big.png");
    EXPECT_EQ(info.dirname, "ui/");
    EXPECT_EQ(info.filename, "icon.big.png");
    // The name is split at its first dot, so the extension keeps both parts, and the directory
    // keeps its slash.
    EXPECT_EQ(info.basename, "icon");
    EXPECT_EQ(info.extname, ".big.png");
    EXPECT_EQ(io::readfile("/nonexistent/file"), std::nullopt);
    EXPECT_FALSE(io::writefile("/nonexistent/dir/file", "x"));
    EXPECT_EQ(io::filesize("/nonexistent/file"), std::nullopt);
}

TEST(Value, JsonRoundTripAndSafeLookups) {
    const auto v = Value::parseJson(R"({"b": [1, 2.5, "x"], "a": {"t": true}, "n": null})");
    ASSERT_TRUE(v);
    EXPECT_EQ((*v)["b"][1].asNumber(), 2.5);
    EXPECT_TRUE((*v)["a"]["t"].asBool());
    EXPECT_TRUE((*v)["missing"]["deeper"].isNull());
    // Keys are written in sorted order, whatever their order in the source text.
    EXPECT_EQ(v->toJson(), R"({"a":{"t":true},"b":[1,2.5,"x"],"n":null})");
    std::string error;
    EXPECT_EQ(Value::parseJson("{oops", &error), std::nullopt);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace nf
