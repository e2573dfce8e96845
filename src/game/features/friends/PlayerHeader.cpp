/*
 * Fills the popup's existing widgets from one PlayerHeader value and keeps no state of its own
 * between calls.
 */
#include "game/features/friends/PlayerHeader.h"

#include <cmath>

#include "game/common/BaseLayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/PlayerHead.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/RoleTable.h"
#include "widgets/QKImage.h"

namespace nf::friends {

namespace {
constexpr float kHeaderVipBadgeScale = 0.8f;
constexpr kit::BadgeOffsets kHeaderBadges{.hiddenVip = 17, .shownVip = 100};
}  // namespace

void drawPlayerHeader(BaseLayer& popup, const PlayerHeader& header) {
    auto* head = popup.find<QKImage>("bg_head.Img_icon");
    // An icon the role table does not know leaves the layout's own head picture and its direction
    // as they are.
    if (data::RoleData().objectByID(header.icon)) {
        head->setTexture(kit::PlayerHead::heroHead(header.icon));
        // Negating the absolute value keeps the head mirrored on a second draw; a plain change of
        // sign would turn it back.
        head->setScaleX(-std::abs(head->getScaleX()));  // the head faces the popup's text
    }
    kit::addFrameImg(*head, header.headPicFrame);
    kit::setLabelText(popup.find("bg_name.txt_level"), std::to_string(header.level) + "d");
    kit::setLabelText(popup.find("bg_name.txt_name"), header.name);
    auto* vipText = popup.find("bg_name.txt_vip");
    kit::showVipMark(*vipText, popup.find("bg_name.img_vip"), header.vip, kHeaderVipBadgeScale);
    kit::showBadges(*popup.find("bg_name"), vipText->getPosition(), header.vip, header.starHeroRanking,
                    header.ladderGrade, kHeaderBadges);
}

}  // namespace nf::friends
