/*
 * Checks printing and dumping of values, the cached screen rectangle, and the adjustments made to
 * buttons and font sizes. The print test builds a fresh Game for each debug level and reads what
 * reached the panel and the debugger. The expected texts are exact, so spacing and key order are
 * part of what is checked.
 */
#include "framework/core/SmallUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/Settings.h"
#include "framework/core/WidgetAdjustments.h"
#include "widgets/QKButton.h"
#include "widgets/QKScrollView.h"

namespace nf {
namespace {

TEST(SmallUtils, PrintSkipsNullsAndDumpDrawsNestedRecords) {
    // Three spaces go before each value, and the null leaves no gap.
    EXPECT_EQ(printLine({1, nullptr, "a"}), "   1   a");
    EXPECT_TRUE(isNaN(std::nan("")));
    EXPECT_FALSE(isNaN(1));

    Value inner;
    inner.set("deep", Value::Object{{"x", 1}});
    Value v;
    v.set("id", 7);
    v.set("list", Value::Array{"p"});
    v.set("inner", inner);
    // Keys come out sorted, not in the order they were set, and are padded to the widest one,
    // "inner". Array items count from 1. At depth 2 the nested object is replaced by a marker.
    EXPECT_EQ(dump(v, "<var>", 2),
              "\n- \"<var>\" = {"
              "\n    - \"id\"    = 7"
              "\n    - \"inner\" = {"
              "\n        - deep = *MAX NESTING*"
              "\n    - }"
              "\n    - \"list\" = {"
              "\n        - 1 = \"p\""
              "\n    - }"
              "\n- }");
    EXPECT_EQ(dump(Value(5), "n"), "\n- \"n\" = 5");
}

TEST(SmallUtils, PrintReachesTheDebuggerPanelAtLevelOneAndAnAttachedDebuggerAtAnyLevel) {
    struct Debugger final : DebuggerOutput {
        void output(std::string_view line) override { lines.emplace_back(line); }
        std::vector<std::string> lines;
    };
    // The columns are level, lines expected on the panel and lines expected in the debugger. Level
    // 2 silences the panel but not the debugger.
    for (const auto& [level, toPanel, toDebugger] : {std::tuple{0, 0u, 0u}, {1, 1u, 1u}, {2, 0u, 1u}}) {
        Game game;
        game.emplace<Settings>().debugLevel = level;
        auto& director = game.emplace<Director>(std::make_unique<SteppedClock>());
        // Registered under its base type, which is how print can find it without knowing this
        // local class.
        auto& debugger = game.emplace<Debugger, DebuggerOutput>();
        std::vector<std::string> panel;
        director.setDebugerLayer([&](std::string_view line) { panel.emplace_back(line); });
        print({"hello", 2});
        EXPECT_EQ(panel.size(), toPanel) << "level " << level;
        EXPECT_EQ(debugger.lines.size(), toDebugger) << "level " << level;
        if (!panel.empty()) {
            EXPECT_EQ(panel[0], "   hello   2");
        }
    }
}

TEST(SmallUtils, VisibleRectIsReadLazilyAndItsOriginIsShared) {
    int reads = 0;
    VisibleRect visible([&] {
        ++reads;
        return engine::Rect{{0, 0}, {960, 640}};
    });
    EXPECT_EQ(visible.center(), (engine::Vec2{480, 320}));
    EXPECT_EQ(visible.rightTop(), (engine::Vec2{960, 640}));
    // Two questions cost one read, as the rectangle is kept after the first.
    EXPECT_EQ(reads, 1);
    // The corner is returned by reference, so this write moves the stored origin, and left()
    // follows it. Marking the rectangle dirty reads it again and drops the write.
    visible.leftBottom().x = 10;
    EXPECT_EQ(visible.left(), (engine::Vec2{10, 320}));
    visible.markDirty();
    EXPECT_EQ(visible.left(), (engine::Vec2{0, 320}));
    EXPECT_EQ(physicsToScreen({1, 2}, 128), (engine::Vec2{128, 256}));
}

TEST(WidgetAdjustments, ClickAreaOutsideScrollersAndScaledButtons) {
    auto plain = std::make_shared<QKButton>();
    adjustClickWidget(*plain, 1);
    EXPECT_EQ(plain->getClickAreaLength(), 100);
    EXPECT_TRUE(plain->isClickScaleEnabled());
    EXPECT_FALSE(plain->isClickHighLightEnabled());

    auto scroller = std::make_shared<QKScrollView>();
    auto inner = std::make_shared<QKButton>();
    auto holder = QKWidget::create();
    scroller->addChild(holder);
    holder->addChild(inner);
    // The button sits two levels below the scroll view, so the search for a scroller must climb
    // past the holder. Its click area then stays as it was.
    const float before = inner->getClickAreaLength();
    adjustClickWidget(*inner, 0);
    EXPECT_EQ(inner->getClickAreaLength(), before);
    EXPECT_FALSE(inner->isClickScaleEnabled());

    EXPECT_EQ(fontScaleFor(500, 28), 1);
    EXPECT_EQ(scaledFontSize(20, 0.9), 18);
    EXPECT_DOUBLE_EQ(fontScaleFor(660, 29), 0.8);
}

}  // namespace
}  // namespace nf
