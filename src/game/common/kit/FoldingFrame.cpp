#include "game/common/kit/FoldingFrame.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "widgets/QKWidget.h"

namespace nf::kit {

FoldingFrame::FoldingFrame(QKWidget& frame, std::vector<QKWidget*> rows)
    : frame_(frame.shared()), size_(frame.getSize()) {
    for (const auto& child : frame.getChildren()) {
        // The frame's own background follows its size and is laid out by the frame; moved with the parts, it would
        // stay moved whenever the size comes out as it was, as nothing then lays it out again.
        if (frame.isRenderer(child.get())) continue;
        const Rect box = child->getBoundingBox();
        children_.push_back({child, child->getPosition(), box.minY(), box.maxY()});
    }
    for (QKWidget* row : rows) {
        if (!row || row->getParent() != &frame)
            throw std::logic_error("a folding row of " + frame.getName() + " is not a child of it");
        const Rect box = row->getBoundingBox();
        rows_.push_back({row->shared(), row->getPosition(), box.minY(), box.maxY()});
    }
}

float FoldingFrame::foldOf(const Place& row) const {
    // The nearest thing above the row, shown or another folding row: the gap to it folds with the row, so that what
    // comes up keeps the gap it had, and two folded rows together give back all that lay between.
    const auto isRow = [this](const engine::Node* node) {
        return std::any_of(rows_.begin(), rows_.end(), [node](const Place& r) { return r.node.lock().get() == node; });
    };
    float above = row.top;
    bool found = false;
    for (const auto& place : children_) {
        auto node = place.node.lock();
        if (!node || (!node->isVisible() && !isRow(node.get())) || place.bottom < row.top) continue;
        above = found ? std::min(above, place.bottom) : place.bottom;
        found = true;
    }
    return (row.top - row.bottom) + (above - row.top);
}

void FoldingFrame::refit() {
    auto frame = frame_.lock<QKWidget>();
    if (!frame) return;
    std::vector<float> shift(children_.size(), 0);
    folded_ = 0;
    for (const auto& row : rows_) {
        auto node = row.node.lock();
        if (!node || node->isVisible()) continue;
        const float fold = foldOf(row);
        folded_ += fold;
        // What lies wholly below the row stays on the bottom; the rest keeps its place from the top.
        for (std::size_t i = 0; i < children_.size(); ++i)
            if (children_[i].top > row.bottom) shift[i] += fold;
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (auto node = children_[i].node.lock()) node->setPosition({children_[i].at.x, children_[i].at.y - shift[i]});
    frame->setSize({size_.width, size_.height - folded_});
}

}  // namespace nf::kit
