/*
 * Applies small JSON records to fresh QKPanels through setLayoutByTable, then reads the outcome
 * from the widget and from the record, which the call can extend with keys. The first test walks a
 * table of records for parameter kind, margin, position type and added key, then checks the
 * percent values apart. The second checks the two names that a relative parameter carries.
 */
#include <gtest/gtest.h>

#include "framework/core/Value.h"
#include "framework/ui/LayoutSetters.h"
#include "widgets/LayoutParameter.h"
#include "widgets/QKPanel.h"

namespace nf {
namespace {

TEST(LayoutTable, ParametersPositionsAndPercentFromARecord) {
    struct Case {
        const char* record;
        LayoutParameterKind kind;  // None: no parameter
        // Compared only where a parameter exists, so the None rows leave it empty.
        QKMargin margin;
        PositionType position;
        const char* written;  // a key the record gains, "" for none
    };
    const Case cases[] = {
        // A relative parameter from nType is replaced by the linear one of `type`, its margins with it.
        {R"({"nType": 3, "LeftPositon": 5, "type": "line"})",
         LayoutParameterKind::Linear,
         {},
         PositionType::Absolute,
         "TopPosition"},
        {R"({"nType": "1", "TopPosition": "4"})",
         LayoutParameterKind::Linear,
         {0, 4, 0, 0},
         PositionType::Absolute,
         "LeftPositon"},
        {R"({"nType": 4, "margin": "1, ,3,4"})", LayoutParameterKind::Grid, {1, 0, 3, 4}, PositionType::Absolute, ""},
        {R"({"type": "relative", "margin": "2,2,2,2"})",
         LayoutParameterKind::Relative,
         {2, 2, 2, 2},
         PositionType::Absolute,
         ""},
        {R"({"nType": 9, "LeftPositon": 5})", LayoutParameterKind::None, {}, PositionType::Absolute, ""},
        // 0 counts as set; a text is ignored here.
        {R"({"IsPercent": 0, "PercentX": 50})", LayoutParameterKind::None, {}, PositionType::Percent, "PercentY"},
        {R"({"IsPercent": "True", "PercentX": 50})", LayoutParameterKind::None, {}, PositionType::Absolute, ""},
        {R"({"IsPercent": false})", LayoutParameterKind::None, {}, PositionType::Absolute, ""},
        {R"({"PositionY": "30"})", LayoutParameterKind::None, {}, PositionType::Absolute, "PositionX"},
    };
    // A new panel for each row, so that no parameter or position type carries over from the row
    // before.
    for (const auto& c : cases) {
        auto w = QKPanel::create();
        w->setName("me");
        Value record = *Value::parseJson(c.record);
        setLayoutByTable(*w, record);
        SCOPED_TRACE(c.record);
        for (auto kind : {LayoutParameterKind::Linear, LayoutParameterKind::Relative, LayoutParameterKind::Grid}) {
            auto* parameter = w->getLayoutParameter(kind);
            // Checked in both directions: the expected kind must be there and the other two must
            // not. In the first row a relative parameter left beside the linear one would fail; a
            // None row needs all three to be null.
            EXPECT_EQ(parameter != nullptr, kind == c.kind);
            if (parameter) {
                EXPECT_EQ(parameter->getMargin(), c.margin);
            }
        }
        EXPECT_EQ(w->getPositionType(), c.position);
        if (*c.written) {
            EXPECT_EQ(record[c.written], Value(0));
        }
    }
    auto w = QKPanel::create();
    Value percent = *Value::parseJson(R"({"IsPercent": true, "PercentX": "50", "PercentY": 25})");
    setLayoutByTable(*w, percent);
    // Percents become fractions: the text "50" gives 0.5 and the number 25 gives 0.25. Both are
    // exact in binary, so plain equality holds.
    EXPECT_EQ(w->getPositionPercent(), (Vec2{0.5f, 0.25f}));
    Value text = Value(std::string("a text"));
    setLayoutByTable(*w, text);  // a text record is no record: nothing happens
}

TEST(LayoutTable, RelativeParameterNamesTheWidgetUnlessTheRecordNamesAnother) {
    // The target name absent, empty and given: the first two fall back to the widget's own name.
    for (const auto& [json, to] :
         {std::pair{R"({"nType": 3})", "me"}, std::pair{R"({"nType": 3, "relativeToName": ""})", "me"},
          std::pair{R"({"nType": 3, "relativeToName": "them", "nAlign": 2})", "them"}}) {
        auto w = QKPanel::create();
        // Both expected names derive from this one, so it is set before the record is applied.
        w->setName("me");
        Value record = *Value::parseJson(json);
        setLayoutByTable(*w, record);
        auto* relative = w->getLayoutParameterAs<QKRelativeLayoutParameter>(LayoutParameterKind::Relative);
        ASSERT_NE(relative, nullptr) << json;
        EXPECT_EQ(relative->getRelativeName(), "me");
        EXPECT_EQ(relative->getRelativeToWidgetName(), to) << json;
    }
}

}  // namespace
}  // namespace nf
