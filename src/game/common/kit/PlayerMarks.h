#pragma once
// The marks beside a player's name: the VIP mark ("o" and the level, an animated badge for the highest levels,
// nothing when its owner hides it) and the honour badges, star-hero then ladder grade, on the name's row.
//
//     const auto shown = kit::showVipMark(*vipText, vipImage, info.vip, 0.82f);
//     kit::showBadges(*nameRow, vipText->getPosition(), info.vip, info.starHeroRanking, info.ladderGrade,
//                     {.hiddenVip = 18, .shownVip = 110});
#include <optional>
#include <string>

#include "widgets/WidgetTypes.h"

namespace nf {
class QKWidget;
}  // namespace nf

namespace nf::kit {

/// The VIP level that its owner hides.
inline constexpr int kHiddenVip = 127;
/// How far what stands right of a hidden VIP mark moves left in its place.
inline constexpr float kHiddenVipShift = 60;

enum class VipMarkShown { Text, Badge, Hidden };

/// True for the levels drawn as an animated badge (16 to 18).
bool isBadgeVip(int vip);
/// The VIP mark: the label (a text or the VIP font's digits) shows "o" and the level; levels 16 to 18 hide it and
/// play their badge on the image at the scale; level 127 hides both. Without an image the high levels show as text.
VipMarkShown showVipMark(QKWidget& label, QKWidget* image, std::optional<int> vip, float badgeScale);
/// Writes a text or digits label; other widgets are left alone.
void setLabelText(QKWidget* label, const std::string& text);

/// Where the first badge stands right of the VIP label: with no VIP or a hidden one, and otherwise.
struct BadgeOffsets {
    float hiddenVip = 17;
    float shownVip = 100;
};
/// The distance between the star-hero badge and the ladder badge, for a badge no wider than it.
inline constexpr float kBadgeGap = 34;
/// Where the ladder badge starts (its left edge) right of a star-hero badge: 34 points from the star-hero badge's
/// left edge, or clear of a wider badge by a small gap, so that the ladder's medal never covers its words.
float besideStarBadge(const QKWidget& star);

/// The honour badges on a row at the height of the VIP label's position: the star-hero badge while its ranking is
/// open and the rank above 0, then the ladder grade's while the ladder is open and the grade above 0, beside it
/// (besideStarBadge) or in its place. Each replaces the one an earlier fill left; one that does not apply is hidden.
void showBadges(QKWidget& row, Vec2 vipLabelPos, std::optional<int> vip, int starHeroRanking, int ladderGrade,
                BadgeOffsets offsets = {});

}  // namespace nf::kit
