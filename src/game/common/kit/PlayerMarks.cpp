/*
 * Fills a name's VIP mark (text, badge or nothing) and up to two honour badges on its row. No
 * state is kept between calls: badges are found again on the row by their names, so a reused row
 * can be filled repeatedly. The star-hero badge is placed before the ladder badge, whose position
 * is measured from it.
 */
#include "game/common/kit/PlayerMarks.h"

#include <algorithm>
#include <string>

#include "game/common/kit/IconMarks.h"
#include "game/data/GameEnums.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLabelBMFont.h"

namespace nf::kit {

namespace {

constexpr int kFirstBadgeVip = 16, kLastBadgeVip = 18;
constexpr int kBadgeZ = 100;
constexpr std::string_view kStarName = "badge_starHero", kLadderName = "badge_ladder";

// Without a game or a main player a switch counts as closed, which hides both badges.
bool switchOpen(data::ServerSwitchType type) {
    auto* me = Game::exists() ? Game::current().find<model::MainPlayer>() : nullptr;
    return me && me->getServerSwitchStatue(type);
}

// Replaces the row's badge of that name by a new one, anchored at its left middle.
QKWidget* place(QKWidget& row, std::string_view name, std::shared_ptr<QKWidget> badge, Vec2 at) {
    if (auto* old = row.getChildByName(name)) old->removeFromParent();
    badge->setName(std::string(name));
    badge->setAnchorPoint({0, 0.5f});
    badge->setPosition(at);
    row.addChild(badge, kBadgeZ);
    return badge.get();
}

void hide(QKWidget& row, std::string_view name) {
    if (auto* old = row.getChildByName(name)) old->setVisible(false);
}

}  // namespace

// Works from the badge's left edge, whatever its anchor. With that edge at 110, a badge 20 wide
// gives 110 + 34 = 144, while one 50 wide gives 110 + 55 = 165.
float besideStarBadge(const QKWidget& star) {
    constexpr float kClear = 5;
    const float width = star.getContentSize().width * star.getScaleX();
    return star.getPosition().x - star.getAnchorPoint().x * width + std::max(kBadgeGap, width + kClear);
}

bool isBadgeVip(int vip) { return vip >= kFirstBadgeVip && vip <= kLastBadgeVip; }

void setLabelText(QKWidget* label, const std::string& text) {
    if (auto* plain = dynamic_cast<QKLabel*>(label)) return plain->setText(text);
    if (auto* digits = dynamic_cast<QKLabelBMFont*>(label)) digits->setText(text);
}

// A missing VIP counts as 0 and shows as "o0". The image is given level 0 on each call before a
// case is chosen, and the real level only in the badge case.
VipMarkShown showVipMark(QKWidget& label, QKWidget* image, std::optional<int> vip, float badgeScale) {
    const int level = vip.value_or(0);
    setLabelText(&label, "o" + std::to_string(level));
    if (image) addVipEffect(*image, 0, badgeScale);
    if (level == kHiddenVip) {
        label.setVisible(false);
        if (image) image->setVisible(false);
        return VipMarkShown::Hidden;
    }
    if (image && isBadgeVip(level)) {
        label.setVisible(false);
        image->setVisible(true);
        addVipEffect(*image, level, badgeScale);
        return VipMarkShown::Badge;
    }
    label.setVisible(true);
    if (image) image->setVisible(false);
    return VipMarkShown::Text;
}

void showBadges(QKWidget& row, Vec2 vipLabelPos, std::optional<int> vip, int starHeroRanking, int ladderGrade,
                BadgeOffsets offsets) {
    // A missing VIP takes the hidden offset, but level 0 takes the shown one: with the label at x
    // 50 and the default offsets the first badge stands at 67 or at 150.
    const bool vipShown = vip && *vip != kHiddenVip;
    const Vec2 first{vipLabelPos.x + (vipShown ? offsets.shownVip : offsets.hiddenVip), vipLabelPos.y};
    QKWidget* star = nullptr;
    if (switchOpen(data::ServerSwitchType::StarHero) && starHeroRanking > 0)
        star = place(row, kStarName, getStarHeroEffect(), first);
    else
        hide(row, kStarName);
    auto ladder = switchOpen(data::ServerSwitchType::CrossZhengBa) && ladderGrade > 0
                      ? getCrossZhengBaEffect(ladderGrade)
                      : nullptr;
    // Covers a closed switch, a grade of 0 and a grade that yields no effect.
    if (!ladder) return hide(row, kLadderName);
    const Vec2 at = star ? Vec2{besideStarBadge(*star), first.y} : first;
    place(row, kLadderName, std::move(ladder), at);
}

}  // namespace nf::kit
