// The hero screens' shared lines on the shipped catalogue: a power change reads with its sign either way, and none
// as none; effect attributes beyond the fight attributes are named as effects, not left as a bare figure;
// heart-method fragments carry the piece mark as other pieces do.
#include <gtest/gtest.h>

#include "game/common/kit/HeroFrame.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/GameLabels.h"
#include "support/JourneyPlayer.h"

namespace nf::test {
namespace {

TEST(HeroFrameText, APowerChangeShowsItsSignAndEffectsTheirNames) {
    JourneyPlayer player;
    EXPECT_EQ(kit::powerChange(1000, 1250), "战力 1000 → 1250（+250）");
    EXPECT_EQ(kit::powerChange(5000, 1612), "战力 5000 → 1612（-3388）");
    EXPECT_EQ(kit::powerChange(700, 700), "战力 700（不变）") << "no change reads as no gain";

    EXPECT_EQ(kit::attributeText(2, 120), "武力 120");
    const std::string effect = kit::attributeText(41, 30);
    EXPECT_EQ(effect.rfind(data::BeEffectExtraStr(41), 0), 0u) << effect;
    EXPECT_FALSE(data::BeEffectExtraStr(41).empty());
}

TEST(HeroFrameText, HeartMethodFragmentsCarryThePieceMark) {
    JourneyPlayer player;
    EXPECT_TRUE(kit::isPiece(kit::MarkedGoods(1, 8611))) << "a heart-method fragment";
    EXPECT_FALSE(kit::isPiece(kit::MarkedGoods(1, 8601))) << "the heart method itself";
}

}  // namespace
}  // namespace nf::test
