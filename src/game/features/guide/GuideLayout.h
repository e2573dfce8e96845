#pragma once
// The arithmetic of a guide step's display, apart from any node: the done list's text, the four mask pieces around
// the hole, the tip bubble by the tip's length. All coordinates are the design's, origin at the bottom left.
#include <array>
#include <string>
#include <string_view>

namespace nf::guide {

/// "_3_7_": every finished guide between underscores. A guide is done when "_id_" stands in the list.
bool isInDoneList(std::string_view list, int id);
/// The list with the id added (an empty list starts with an underscore); unchanged when the id is in it already.
std::string addToDoneList(std::string list, int id);

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
};

/// One mask piece: its anchor, position and size.
struct MaskPiece {
    float ax = 0, ay = 0;
    float x = 0, y = 0;
    float w = 0, h = 0;
};

/// How far the mask reaches past each edge of the window, so a hole at the edge leaves no strip uncovered.
inline constexpr float kMaskMargin = 200;
/// How far outside the hole's corners the corner frames sit.
inline constexpr float kFrameGap = 15;

/// Left-up, left-down, right-up and right-down pieces around the hole, in that order.
std::array<MaskPiece, 4> maskPieces(const Box& hole, float windowW, float windowH);

/// One corner frame: where it stands (anchor (0, 1)) and how it is mirrored.
struct CornerFrame {
    float x = 0, y = 0;
    bool flipX = false, flipY = false;
};
/// Top-right, top-left, bottom-right and bottom-left frames.
std::array<CornerFrame, 4> cornerFrames(const Box& hole);
/// The same within a window of that size: a frame whose corner would stand past the window's edge, beside a button
/// near it, stands on the edge instead, still hugging its corner of the hole.
std::array<CornerFrame, 4> cornerFrames(const Box& hole, float windowW, float windowH);

/// The tip bubble and its text area for a tip of that many characters.
struct TipLook {
    bool big = false;
    float textX = 0, textY = 0;
    float textW = 0, textH = 0;
};
TipLook tipLook(std::size_t characters);
/// Characters of a UTF-8 text (a multi-byte character counts once).
std::size_t characterCount(std::string_view text);

}  // namespace nf::guide
