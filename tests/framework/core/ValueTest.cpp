// Reading JSON into the client's dynamic value: the shapes layouts use, what a repeated key keeps, and malformed text.
#include <gtest/gtest.h>

#include <string>

#include "framework/core/Value.h"

namespace nf {
namespace {

// Parses JSON text into a dynamic value and reads it back by key, index, type and size.
// Well-formed text must also survive being written out and parsed again, while malformed text must
// give no value and fill in a reason. The tests share no state, so each can be changed on its own.
TEST(ValueJson, ReadsNestedRecordsAndListsAsTheyStand) {
    const auto value = Value::parseJson(
        R"({"version": 2, "components": [{"classname": "Panel", "children": [[], {}, null], "w": -1.5e2},
            "text", true, 18446744073709551615], "name": "江湖"})");
    ASSERT_TRUE(value);
    EXPECT_EQ((*value)["version"].asNumber(), 2);
    EXPECT_EQ((*value)["name"].asString(), "江湖");
    const Value& components = (*value)["components"];
    ASSERT_EQ(components.size(), 4u);
    // A bare 0 is also a null pointer constant, so the typed index makes plain that an element is
    // meant and not a text key.
    const Value& panel = components[std::size_t{0}];
    EXPECT_EQ(panel["classname"].asString(), "Panel");
    EXPECT_EQ(panel["w"].asNumber(), -150);
    ASSERT_EQ(panel["children"].size(), 3u);
    EXPECT_TRUE(panel["children"][std::size_t{0}].isArray());
    EXPECT_TRUE(panel["children"][std::size_t{1}].isObject());
    EXPECT_TRUE(panel["children"][std::size_t{2}].isNull());
    EXPECT_EQ(components[std::size_t{1}].asString(), "text");
    EXPECT_TRUE(components[std::size_t{2}].asBool());
    // 2^64 - 1 has no exact double: both sides round to 2^64, so this checks the magnitude and not
    // the last digit.
    EXPECT_EQ(components[std::size_t{3}].asNumber(), 18446744073709551615.0);
    // What is read is what is written, in either direction.
    EXPECT_EQ(Value::parseJson(value->toJson()), value);
    EXPECT_TRUE(Value::parseJson("3")->isNumber());
}

TEST(ValueJson, ARepeatedKeyKeepsItsLastValue) {
    const auto value = Value::parseJson(R"({"a": 1, "b": {"c": [1]}, "a": {"d": 2}})");
    ASSERT_TRUE(value);
    // Reading "d" works only if the later record took the place of the number 1.
    EXPECT_EQ((*value)["a"]["d"].asNumber(), 2);
    EXPECT_EQ((*value)["b"]["c"].size(), 1u);
}

TEST(ValueJson, MalformedTextIsRefusedWithAReason) {
    for (const std::string text : {"", "{", R"({"a": })", "[1, 2", R"({"a": 1} trailing)", "{'a': 1}", "[1,]"}) {
        // A new string for each text, so a reason left by an earlier one cannot satisfy the check.
        std::string reason;
        EXPECT_FALSE(Value::parseJson(text, &reason)) << text;
        EXPECT_NE(reason.find("parse error"), std::string::npos) << text << ": " << reason;
    }
}

}  // namespace
}  // namespace nf
