// A sheet of the composite widgets over the theme, drawn off screen and saved as build/.../composite_sheet.png so
// that a person can look at it: icon labels, scrolling text, a tiled big map, a bag grid and a tilted tile map.
#include <gtest/gtest.h>

#include "engine/GfxFixture.h"
#include "framework/core/Game.h"
#include "framework/ui/QKBagCtrl.h"
#include "framework/ui/QKBigMap.h"
#include "framework/ui/QKIconLabel.h"
#include "framework/ui/QKScrollText.h"
#include "framework/ui/QKTableViewEx.h"
#include "support/Content.h"
#include "widgets/QKDrawNode.h"
#include "widgets/QKLabel.h"

namespace nf {
namespace {

using engine::test::GfxTest;

constexpr Color3 kInk{43, 36, 32};

class CompositeSheet : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        test::useContentArt(*assets_);
    }
    template <class W>
    std::shared_ptr<W> put(std::shared_ptr<W> w, float x, float y) {
        w->setPosition(x, y);
        root->addChild(w);
        return w;
    }
    std::shared_ptr<QKLabel> caption(const std::string& s, float x, float y) {
        auto l = QKLabel::create();
        l->setFontSize(20);
        l->setText(s);
        l->setFontFillColor(kInk);
        l->setAnchorPoint({0, 0});
        return put(l, x, y);
    }
    Game game;
    std::shared_ptr<QKPanel> root = QKPanel::create();
};

/// A diamond tile of the tilted map, alternating jade and paper, with its place written on it.
std::shared_ptr<QKWidget> diamond(int column, int row) {
    auto cell = QKDrawNode::create();
    const bool dark = (column + row) % 2 == 0;
    cell->setColor(dark ? Color4{79, 154, 120, 255} : Color4{236, 224, 196, 255});
    cell->setBorderWidth(1);
    cell->setBorderColor({90, 70, 50, 255});
    cell->drawPolygon({{60, 0}, {120, 30}, {60, 60}, {0, 30}});
    auto label = QKLabel::create();
    label->setFontSize(14);
    label->setFontFillColor(dark ? Color3{255, 255, 255} : kInk);
    label->setText(std::to_string(row) + "_" + std::to_string(column));
    label->setPosition(60, 30);
    cell->addChild(label);
    return cell;
}

TEST_F(CompositeSheet, TheCompositeWidgetsDrawOverTheTheme) {
    root->setSize(960, 640);
    root->setBackGroundColorType(QK_LAYOUT_COLOR_GRADIENT);
    root->setBackGroundColor({243, 233, 210}, {228, 213, 180});
    caption("组合控件", 30, 596);

    // Icon labels: the icon on each side of its text.
    caption("图标文字", 30, 552);
    const char* icons[] = {"icon/res/coin.png", "icon/res/gold.png", "icon/res/stamina.png", "icon/res/energy.png"};
    const char* texts[] = {"12,800", "360", "120/120", "48"};
    const int dirs[] = {QKIconLabel_IconLeft, QKIconLabel_IconRight, QKIconLabel_IconUp, QKIconLabel_IconDown};
    for (int i = 0; i < 4; ++i) {
        auto w = QKIconLabel::create(icons[i], texts[i]);
        w->setGap(6);
        w->setIconDir(dirs[i]);
        w->getLabel()->setFontFillColor(kInk);
        put(w, 30 + i * 120.0f + (i > 0 ? 60.0f : 0.0f), 470);
    }

    // A scrolling notice in its clipped box.
    caption("滚动文字", 520, 552);
    auto strip = QKPanel::create();
    strip->setBackGroundImage("theme/cost.png");
    strip->setBackGroundImageScale9Enabled(true);
    strip->setSize(400, 40);
    put(strip, 520, 500);
    auto notice = QKScrollText::create("侠客们注意：今晚八点群雄逐鹿，速来报名！");
    notice->setSize(Size{380, 40});
    put(notice, 530, 500);
    auto* moving = static_cast<QKLabel*>(notice->getLabel());
    moving->setFontFillColor({255, 246, 220});
    moving->setPosition(200, 20);

    // A big map of two strips of three tiles.
    caption("拼接大图", 30, 420);
    const Color4 shades[2][3] = {{{92, 138, 160, 255}, {112, 158, 176, 255}, {132, 176, 190, 255}},
                                 {{96, 128, 82, 255}, {120, 150, 96, 255}, {146, 170, 110, 255}}};
    for (int s = 0; s < 2; ++s)
        for (int t = 0; t < 3; ++t)
            solid("sheet/map_" + std::to_string(s) + "_" + std::to_string(t) + ".png", 80, 60, shades[s][t]);
    auto map = QKBigMap::create();
    map->setBigMapTexture("sheet/map_", "png", 2, 3);
    put(map, 30, 290);

    // A bag of item slots in a grid.
    caption("背包格子", 300, 420);
    auto bag = QKBagCtrl::create();
    bag->setBagSize(Size{300, 120});
    bag->setBagInnerSize(Size{300, 120});
    bag->setColumn(4);
    bag->setRowPaddings(8);
    bag->setColumnPaddings(6);
    for (int q = 1; q <= 8; ++q) {
        auto slot = QKImage::create("theme/slot_q" + std::to_string((q - 1) % 6 + 1) + ".png");
        slot->ignoreContentAdaptWithSize(false);
        slot->setSize(Size{64, 56});
        bag->addItem(slot);
    }
    bag->grid()->doLayout();
    put(bag, 300, 280);

    // A tilted isometric tile map with its grid.
    caption("斜视地图", 30, 240);
    auto tiles = QKTableViewEx::create(900, 220);
    tiles->setCellSize(120, 60);
    tiles->setRows(12);
    tiles->setColumns(12);
    tiles->setOrientation(QKTABLEVIEWEX_ISO);
    tiles->setMoveLoop(false);
    tiles->setClippingEnabled(true);
    tiles->setCellAt(
        [](std::shared_ptr<QKWidget> cell, int column, int row) { return cell ? cell : diamond(column, row); });
    tiles->setBackGridColor(0.3f, 0.22f, 0.16f, 0.5f);
    tiles->setGridVisisble(true);
    put(tiles, 30, 10);
    tiles->showCell(6, 6);

    root->onEnter();
    auto target = draw(*root, 960, 640);
    const std::string out = test::contentDir().string() + "/../composite_sheet.png";
    EXPECT_TRUE(target->saveToFile(*renderer_, out));
    EXPECT_GT(tiles->displayedCount(), 10u);
    EXPECT_EQ(map->getSize(), (Size{240, 120}));
    // A big-map tile of the lower strip shows its own green.
    const auto tile = target->pixelAt(*renderer_, 30 + 40, 640 - (290 + 30));
    EXPECT_GT(tile.g, tile.r);
    root->onExit();
}

}  // namespace
}  // namespace nf
