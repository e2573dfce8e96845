// A tiled image repeats its picture over its size from the given origin and cuts the last tiles at its box.
#include <gtest/gtest.h>

#include "engine/GfxFixture.h"
#include "widgets/QKImage.h"
#include "widgets/QKPanel.h"

namespace nf {
namespace {

class TiledImage : public engine::test::GfxTest {};

TEST_F(TiledImage, RepeatsThePictureAndCutsItAtTheBox) {
    // A 10 by 10 picture: red on its left half, blue on its right.
    std::vector<std::uint8_t> px(10 * 10 * 4);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            std::uint8_t* p = &px[(y * 10 + x) * 4];
            p[0] = x < 5 ? 255 : 0, p[2] = x < 5 ? 0 : 255, p[3] = 255;
        }
    assets_->addTexture("tile.png", std::make_shared<engine::Texture>(10, 10, std::move(px), "tile.png"));
    auto screen = QKPanel::create();
    screen->setSize(40, 10);
    auto image = QKImage::create("tile.png");
    ASSERT_TRUE(image);
    image->ignoreContentAdaptWithSize(false);
    image->setAnchorPoint({0, 0});
    image->setCoordsSize(25, 10, 5, 0);  // the first tile starts at the picture's blue half
    screen->addChild(image);
    auto target = draw(*screen, 40, 10);
    const auto at = [&](int x) { return target->pixelAt(*renderer_, x, 5); };
    EXPECT_EQ(at(2).b, 255) << "the blue half first";
    EXPECT_EQ(at(7).r, 255) << "then the next tile's red half";
    EXPECT_EQ(at(17).r, 255) << "a third tile";
    EXPECT_EQ(at(22).b, 255);
    EXPECT_EQ(at(27).a, 0) << "cut at the image's box";
    image->setImageSizeType(QK_SIZE_ABSOLUTE);
    target = draw(*screen, 40, 10);
    EXPECT_EQ(at(2).r, 255) << "untiled, one picture stretched over the box";
}

}  // namespace
}  // namespace nf
