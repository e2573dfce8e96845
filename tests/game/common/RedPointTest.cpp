// Red points: the mark belongs to the latest key that turned it on, and the key cache asks for a recomputation when a
// key is new, off, or was first asked more than five seconds ago.
#include "game/common/RedPoint.h"

#include <gtest/gtest.h>

#include "framework/core/Game.h"
#include "widgets/QKButton.h"

namespace nf {
namespace {

TEST(RedPoint, AnotherKeyCannotClearTheMark) {
    Game game;
    auto button = QKButton::create();
    setRedPoint(*button, true, "isFactionRedPoint");
    setRedPoint(*button, false, "btn_faction");
    EXPECT_TRUE(hasRedPoint(*button)) << "a refresh under another key leaves the mark";
    setRedPoint(*button, true, "btn_faction");
    setRedPoint(*button, false, "btn_faction");
    EXPECT_FALSE(hasRedPoint(*button));
    setRedPoint(*button, true, "a");
    setRedPoint(*button, false);
    EXPECT_FALSE(hasRedPoint(*button)) << "no key clears any";
}

TEST(RedPoint, TheCacheRecomputesNewOffAndStaleKeys) {
    RedPointCache cache;
    EXPECT_TRUE(cache.checkRedPointByKey("k", 100));  // never asked
    cache.setRedPointStateByKey("k", true);
    EXPECT_FALSE(cache.checkRedPointByKey("k", 103));
    EXPECT_FALSE(cache.checkRedPointByKey("k", 105));
    EXPECT_TRUE(cache.checkRedPointByKey("k", 105.5)) << "more than 5 s since the first question";
    cache.setRedPointStateByKey("off", false);
    EXPECT_TRUE(cache.checkRedPointByKey("off", 0));
    EXPECT_TRUE(cache.checkRedPointByKey("off", 1)) << "an off state is recomputed every time";
    EXPECT_TRUE(cache.getRedPointStateByKey("k"));
    EXPECT_FALSE(cache.getRedPointStateByKey("never"));
}

}  // namespace
}  // namespace nf
