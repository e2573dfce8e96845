// Movie-clip descriptions: frames registered page by page, and each action's frame list with its gaps filled.
#include "framework/ui/MCLoader.h"

#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "framework/core/Game.h"

namespace nf {
namespace {

using Frames = std::vector<std::string>;

// A frame's frameNum is the number in the clip at which it begins: a at 2, b at 4, c at 5. Only b
// names a page, so a and c come with page 0. The actions cover a plain range, an end below its
// start, a single number and an end far too large to build.
constexpr const char* kClip = R"({"meta": {"spriteSize": {"w": 10, "h": 12}, "frameFps": 12},
    "frames": {"a": {"frameNum": 2, "frame": {"x": 4, "y": 0}, "registerPoint": {"x": 3, "y": -2}}, "b": {"frameNum": 4, "pngIndex": 1},
               "c": {"frameNum": 5}},
    "embed": {"flight": 1, "noShadow": false},
    "actions": {"default": {"start": 0, "end": 1}, "walk": {"start": 1, "end": 5},
                "back": {"start": 3, "end": 2}, "idle": {"start": 2, "end": 2},
                "endless": {"start": 0, "end": 1e300}}})";

TEST(MovieClipDescriptions, ActionsRepeatTheFrameBeforeAGapAndStartFromTheNullFrame) {
    Game game;
    // registerPage is not handed this object, yet its frames are found here, so it has to exist
    // before the page is registered.
    engine::Assets assets;
    auto& loader = game.emplace<MCLoader>();
    loader.registerPage(kClip, "clip.png", 0, false);
    ASSERT_TRUE(assets.findAtlasFrame("a"));
    EXPECT_EQ(assets.findAtlasFrame("a")->rect.size, (Size{10, 12})) << "the clip's size is a frame's default";
    // Registered 3 right and 2 up of its middle: a picture 16 x 16 with the frame 6 in and 0 down.
    EXPECT_EQ(assets.findAtlasFrame("a")->originalSize, (Size{16, 16}));
    // The width grows by 2 x 3 to 16 with all 6 before the frame; the height grows by 2 x 2 to 16
    // with none of it in the offset.
    EXPECT_EQ(assets.findAtlasFrame("a")->offset, (Vec2{6, 0}));
    EXPECT_FALSE(assets.findAtlasFrame("b")) << "b is on page 1";

    auto data = loader.buildClipData(kClip, "", "null");
    ASSERT_TRUE(data);
    // Numbers 1 to 5: 1 comes before any frame and is null, 2 is a, 3 repeats it, 4 would be b but
    // its page is not registered, so a repeats again, and 5 is c.
    EXPECT_EQ(data->actions["walk"], (Frames{"null", "a", "a", "a", "c"}));
    EXPECT_EQ(data->actions["back"], Frames{}) << "an end below the start gives no frames";
    EXPECT_EQ(data->actions["default"], (Frames{"null", "null"}));
    EXPECT_FALSE(data->actions.contains("endless")) << "a broken action is left out, not built";
    EXPECT_EQ(data->frameFps, 12);
    EXPECT_EQ(data->embed.size(), 1u) << "a false embed value is not handed on";
    EXPECT_EQ(loader.buildClipData(kClip)->actions["walk"], (Frames{"a", "a", "a", "c"}))
        << "without a null frame the numbers before the first frame are left out";

    const auto filtered = loader.buildClipData(kClip, "walk,idle");
    EXPECT_EQ(filtered->actions.size(), 3u);  // default, walk, idle
    EXPECT_FALSE(filtered->actions.contains("back"));
    EXPECT_TRUE(filtered->actions.contains("default"));

    loader.registerPage(kClip, "clip_1.png", 1, false);
    EXPECT_EQ(loader.cached(), 1u) << "the same key is decoded once";
    // With page 1 registered, number 4 finds b and no longer repeats a.
    EXPECT_EQ(loader.buildClipData(kClip)->actions["walk"], (Frames{"a", "a", "b", "c"}));
    EXPECT_FALSE(loader.buildClipData("never registered"));
    loader.clear();
    // The text alone is not enough: building looks up what registerPage decoded, and clear has
    // dropped it.
    EXPECT_FALSE(loader.buildClipData(kClip));
}

}  // namespace
}  // namespace nf
