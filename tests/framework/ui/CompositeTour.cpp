// The composite widgets in the tour, at both widths: icon labels on each side, a scrolling notice, a bag grid and a
// tilted tile map with its grid.
#include "framework/core/SceneManager.h"
#include "framework/ui/QKBagCtrl.h"
#include "framework/ui/QKIconLabel.h"
#include "framework/ui/QKScrollText.h"
#include "framework/ui/QKTableViewEx.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "support/Tour.h"
#include "widgets/QKDrawNode.h"
#include "widgets/QKLabel.h"

namespace nf::test::composite_tour {
namespace {

constexpr Color3 kInk{43, 36, 32};

/// A diamond tile, jade or paper, with its place on it.
std::shared_ptr<QKWidget> diamond(int column, int row) {
    auto cell = QKDrawNode::create();
    // The parity of column + row makes a checkerboard: a step along either axis flips it, so (6,
    // 6) is jade and (7, 6) is paper.
    const bool dark = (column + row) % 2 == 0;
    cell->setColor(dark ? Color4{79, 154, 120, 255} : Color4{236, 224, 196, 255});
    cell->setBorderWidth(1);
    cell->setBorderColor({90, 70, 50, 255});
    // The corners are the middles of the sides of a 120 x 60 box, the cell size the tile map is
    // given below; change both together, and the label's centre at (60, 30) with them.
    cell->drawPolygon({{60, 0}, {120, 30}, {60, 60}, {0, 30}});
    auto label = QKLabel::create();
    label->setFontSize(14);
    label->setFontFillColor(dark ? Color3{255, 255, 255} : kInk);
    // Row first, the reverse of the parameter order: diamond(3, 5) shows 5_3.
    label->setText(std::to_string(row) + "_" + std::to_string(column));
    label->setPosition(60, 30);
    cell->addChild(label);
    return cell;
}

class CompositeSheet final : public BaseLayer {
public:
    CompositeSheet() { setClassName("CompositeSheet"); }
    void initLayer() override {
        auto root = QKPanel::create();
        const Size win = the<SceneManager>().stack().getWinSize();
        root->setSize(win);
        root->setBackGroundImage("theme/page.png");
        root->setBackGroundImageScale9Enabled(true);
        init(WidgetPtr(root));

        const char* icons[] = {"icon/res/coin.png", "icon/res/gold.png", "icon/res/stamina.png", "icon/res/energy.png"};
        const char* texts[] = {"12,800", "360", "120/120", "48"};
        const int dirs[] = {QKIconLabel_IconLeft, QKIconLabel_IconRight, QKIconLabel_IconUp, QKIconLabel_IconDown};
        // One label for each icon side, 170 points apart, at x 60, 230, 400 and 570.
        for (int i = 0; i < 4; ++i) {
            auto w = QKIconLabel::create(icons[i], texts[i]);
            w->setGap(6);
            w->setIconDir(dirs[i]);
            w->getLabel()->setFontFillColor(kInk);
            w->setPosition(60 + i * 170.0f, win.height - 150);
            root->addChild(w);
        }

        auto strip = QKPanel::create();
        strip->setBackGroundImage("theme/dark.png");
        strip->setBackGroundImageScale9Enabled(true);
        strip->setSize({win.width - 120, 44});
        strip->setPosition({60, win.height - 220});
        root->addChild(strip);
        auto notice = QKScrollText::create("侠客们注意：今晚八点群雄逐鹿，速来报名！");
        notice->setSize(Size{win.width - 140, 44});
        notice->setPosition(70, win.height - 220);
        static_cast<QKLabel*>(notice->getLabel())->setFontFillColor({255, 246, 220});
        root->addChild(notice);
        // Centres the text by hand in the 44 point strip, so that it shows from the start. This
        // has to follow setSize, which puts a text just beyond the right edge of its box.
        notice->getLabel()->setPosition((win.width - 140) / 2, 22);

        auto bag = QKBagCtrl::create();
        // Four slots of 64 take 256 of the 300 points and two rows of 58 take 116 of the 130,
        // which leaves 44 and 14 for the paddings.
        bag->setBagSize(Size{300, 130});
        bag->setBagInnerSize(Size{300, 130});
        bag->setColumn(4);
        bag->setRowPaddings(8);
        bag->setColumnPaddings(6);
        for (int q = 1; q <= 8; ++q) {
            // Six slot pictures for eight slots: q 7 and 8 wrap round to pictures 1 and 2.
            auto slot = QKImage::create("theme/slot_q" + std::to_string((q - 1) % 6 + 1) + ".png");
            slot->ignoreContentAdaptWithSize(false);
            slot->setSize(Size{64, 58});
            bag->addItem(slot);
        }
        // Laid out once the paddings and all eight slots are in, so that the places take them all
        // into account.
        bag->grid()->doLayout();
        bag->setPosition(60, 250);
        root->addChild(bag);

        // Placed at x 400 below, this width leaves 40 points free on the right.
        auto tiles = QKTableViewEx::create(win.width - 440, 220);
        tiles->setCellSize(120, 60);
        tiles->setRows(12);
        tiles->setColumns(12);
        tiles->setOrientation(QKTABLEVIEWEX_ISO);
        tiles->setMoveLoop(false);
        // Twelve by twelve diamonds span 1440 x 720 points, far more than the view, so the rest
        // has to be cut off.
        tiles->setClippingEnabled(true);
        tiles->setCellAt(
            [](std::shared_ptr<QKWidget> cell, int column, int row) { return cell ? cell : diamond(column, row); });
        tiles->setGridVisisble(false);
        tiles->setPosition(400, 40);
        root->addChild(tiles);
        // Comes last, as it needs the cell size, the counts and the cell callback; (6, 6) is near
        // the middle of the map.
        tiles->showCell(6, 6);
    }
};

TOUR_ENTRY("test.ui.CompositeSheet") {
    auto sheet = makeLayer<CompositeSheet>();
    the<AlertManager>().addLayer(sheet, LayerMode::Block);
    the<AlertManager>().show();
}

}  // namespace
}  // namespace nf::test::composite_tour
