/*
 * Computes guide display geometry and edits the done list, using nothing but the arguments and
 * fixed sizes.
 */
#include "game/features/guide/GuideLayout.h"

#include <algorithm>

namespace nf::guide {

namespace {
constexpr std::size_t kSmallTip = 30, kOneLine = 15, kThreeLines = 45;
constexpr float kTextWidth = 310, kShortHeight = 55, kTallHeight = 95;
}  // namespace

bool isInDoneList(std::string_view list, int id) {
    // The underscores on both sides keep id 7 from matching inside "_17_".
    const std::string needle = "_" + std::to_string(id) + "_";
    return list.find(needle) != std::string_view::npos;
}

std::string addToDoneList(std::string list, int id) {
    if (isInDoneList(list, id)) return list;
    if (list.empty()) list = "_";
    return list + std::to_string(id) + "_";
}

// The pieces form a pinwheel that meets at the hole's edges without overlapping. For a hole at
// (100, 200) sized 50 by 40 in a 960 by 640 window, the first piece spans x from -200 to 150 and y
// from 240 to 840.
std::array<MaskPiece, 4> maskPieces(const Box& h, float W, float H) {
    const float m = kMaskMargin;
    return {{
        {1, 0, h.x + h.w, h.y + h.h, h.x + h.w + m, H - h.y - h.h + m},  // left of the right edge, above the top
        {1, 1, h.x, h.y + h.h, h.x + m, h.y + h.h + m},                  // left of the left edge, below the top
        {0, 0, h.x + h.w, h.y, W - h.x - h.w + m, H - h.y + m},          // right of the right edge, above the bottom
        {0, 1, h.x, h.y, W - h.x + m, h.y + m},                          // right of the left edge, below the bottom
    }};
}

std::array<CornerFrame, 4> cornerFrames(const Box& h) {
    const float g = kFrameGap;
    return {{
        {h.x + h.w + g, h.y + h.h + g, true, false},
        {h.x - g, h.y + h.h + g, false, false},
        {h.x + h.w + g, h.y - g, true, true},
        {h.x - g, h.y - g, false, true},
    }};
}

std::array<CornerFrame, 4> cornerFrames(const Box& hole, float W, float H) {
    auto frames = cornerFrames(hole);
    for (CornerFrame& f : frames) {
        // In a window 960 wide, a hole ending at x 950 puts its right frames at 965, which becomes
        // 960.
        f.x = std::clamp(f.x, 0.0f, W);
        f.y = std::clamp(f.y, 0.0f, H);
    }
    return frames;
}

TipLook tipLook(std::size_t n) {
    TipLook look;
    look.big = n > kSmallTip;
    look.textW = kTextWidth;
    look.textH = n > kSmallTip ? kTallHeight : kShortHeight;
    // Length 15 gives -90, 16 to 45 give -80, and longer tips -70. The bubble grows separately,
    // from 31 on.
    look.textY = n <= kOneLine ? -90.0f : (n <= kThreeLines ? -80.0f : -70.0f);
    return look;
}

std::size_t characterCount(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace nf::guide
