// table_10000_vs_20: the frame time of a table view of 10,000 rows, scrolling, divided by that of one of 20 rows
// scrolling the same way; only the visible rows exist, so the two should cost the same. Each frame moves the
// content, draws it off screen and reads a pixel back. The two take turns, twenty frames each, and the fastest of
// those medians counts for each.
#include <GLES2/gl2.h>

#include <algorithm>

#include "Figures.h"
#include "engine/Assets.h"
#include "engine/Renderer.h"
#include "host/Window.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::bench {
namespace {

constexpr int kWidth = 960, kHeight = 640;
constexpr float kRow = 60, kStep = 7;

std::shared_ptr<QKTableView> makeTable(int rows) {
    auto table = QKTableView::create();
    table->setTableViewSize({kWidth, kHeight});
    table->addZQListener(QKTABLEVIEW_NUMOFCELLSINTABLEVIEW, [rows] { return rows; });
    table->addZQListener(QKTABLEVIEW_SIZEFORINDEX, [](QKTableView&, int) { return CellSize{kRow, kWidth}; });
    table->addZQListener(QKTABLEVIEW_SIZEATINDEX, [](QKTableView& t, int i) {
        auto cell = t.dequeueCell();
        if (!cell) {
            cell = QKTableViewCell::create();
            auto row = QKPanel::create();
            row->setName("row");
            row->setSize(kWidth - 10, kRow - 4);
            row->setBackGroundColorType(QK_LAYOUT_COLOR_SOLID);
            auto label = QKLabel::create();
            label->setName("txt");
            label->setFontSize(22);
            label->setAnchorPoint({0, 0.5f});
            label->setPosition(20, kRow / 2);
            row->addChild(label);
            cell->addChild(row);
        }
        auto* row = static_cast<QKPanel*>(cell->getChildByName("row"));
        row->setBackGroundColor({static_cast<std::uint8_t>(80 + i % 7 * 20), 120, 90});
        static_cast<QKLabel*>(cell->getChildByName("txt"))->setText("第 " + std::to_string(i % 20) + " 行");
        return cell;
    });
    table->reloadData();
    table->onEnter();
    return table;
}

std::vector<Figure> measure() {
    host::WindowOptions options;
    options.offscreen = true;
    options.width = kWidth;
    options.height = kHeight;
    host::Window window(options);
    engine::Renderer renderer;
    engine::Assets assets;
    auto big = makeTable(10000), small = makeTable(20);
    const engine::Size design{kWidth, kHeight};
    const engine::Rect viewport{{0, 0}, design};
    // Both scroll through the same first stretch of rows, wrapping at the small table's end.
    const float range = 20 * kRow - kHeight;
    auto frame = [&](QKTableView& table, float& travelled) {
        travelled = travelled + kStep > range ? 0 : travelled + kStep;
        table.setContentOffset({0, table.minContentOffset().y + travelled});
        renderer.beginFrame(design, viewport, design);
        table.visit(renderer, engine::Affine{}, 1.0f);
        renderer.endFrame();
        std::uint8_t probe[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, probe);
    };
    float bigAt = 0, smallAt = 0;
    // The two tables in turns, each round the median of 20 frames of each; the fastest round of each.
    constexpr int kRuns = 20;
    const auto times =
        fastestInTurns({[&] { return medianOf([&] { return secondsOf([&] { frame(*big, bigAt); }); }, kRuns); },
                        [&] { return medianOf([&] { return secondsOf([&] { frame(*small, smallAt); }); }, kRuns); }},
                       quick() ? 5 : 15);
    const double cells = static_cast<double>(big->visibleCells().size());
    big->onExit();
    small->onExit();
    return {{"table_10000_vs_20", times[0] / times[1], "ratio"},
            {"table_10000_frame_ms", times[0] * 1000, "ms"},
            {"table_10000_cells", cells, "cells"}};
}

const bool registered = registerFigures({"table_10000_vs_20", "table_10000_frame_ms", "table_10000_cells"}, measure);

}  // namespace
}  // namespace nf::bench
