#pragma once
// The header the two player information popups share: the head in its frame (mirrored), level, name, VIP mark,
// power and the honour badges on the name row.
#include <optional>
#include <string>

namespace nf {
class BaseLayer;
}

namespace nf::friends {

struct PlayerHeader {
    int icon = 0;
    std::optional<int> headPicFrame;
    int level = 0;
    std::string name;
    std::optional<int> vip;
    int starHeroRanking = 0, ladderGrade = 0;
};

/// Draws the header on a popup with "bg_head.Img_icon" and the name row "bg_name" (txt_level, txt_name, txt_vip,
/// img_vip).
void drawPlayerHeader(BaseLayer& popup, const PlayerHeader& header);

}  // namespace nf::friends
