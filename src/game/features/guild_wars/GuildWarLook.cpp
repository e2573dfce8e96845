/*
 * Small drawing helpers shared by the guild wars' screens, which keep no state of their own.
 * Widgets are looked up by path and passed straight on as pointers; the text and picture setters
 * find the widget's kind by a cast, which turns null or another kind into no action.
 * professionIcon answers with an empty path for an unknown profession, and the head helpers and
 * the sign-up's rows use that as their test.
 */
#include "game/features/guild_wars/GuildWarLook.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "framework/core/Director.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/RoleTable.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild_wars/BattleLineStore.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::guild_wars {
namespace {

constexpr int kPlayerInfoKind = 3;
constexpr int kMedals = 3;
// An offset this close to an end of the list counts as being at that end, so a small remainder
// does not keep a hint lit.
constexpr float kScrollSlack = 2;

}  // namespace

QKWidget* inside(QKWidget& root, std::string_view path) {
    return dynamic_cast<QKWidget*>(Director::getChildByPath(&root, path));
}

void setText(QKWidget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<QKLabel*>(widget))
        label->setText(text);
    else if (auto* button = dynamic_cast<QKButton*>(widget))
        button->setText(text);
}

void setPicture(QKWidget* widget, const std::string& path) {
    if (auto* image = dynamic_cast<QKImage*>(widget))
        image->setTexture(path);
    else if (auto* button = dynamic_cast<QKButton*>(widget))
        button->setTextureNormal(path);
}

void showBanner(QKWidget* ground, QKWidget* emblem, std::string_view bannerId) {
    setPicture(ground, guild::FactionManager::getGuildBannerBgPath(bannerId));
    setPicture(emblem, guild::FactionManager::getGuildBannerIconPath(bannerId));
}

void showMyBanner(QKWidget* ground, QKWidget* emblem) {
    const auto& guilds = the<guild::FactionManager>();
    setPicture(ground, guilds.getMyBannerBgPath());
    setPicture(emblem, guilds.getMyBannerIconPath());
}

std::string professionIcon(int profession) {
    const auto* role = data::RoleData().objectByID(profession);
    return role ? role->getIconPath() : std::string();
}

bool showMemberHead(QKWidget* head, const LineMember& member) {
    if (!head) return false;
    const std::string icon = professionIcon(member.profession);
    // Returns before the frame and the tap are added, so an unknown profession leaves no
    // half-changed head. showHeroHead differs: it sets the frame even then.
    if (icon.empty()) return false;
    setPicture(head, icon);
    kit::addFrameImg(*head, member.headPicFrame);
    kit::addInfoListen(*head, true, kPlayerInfoKind, member.playerId);
    return true;
}

void showHeroHead(QKWidget* head, int heroId, int frameId) {
    if (!head) return;
    const std::string icon = professionIcon(heroId);
    if (!icon.empty()) setPicture(head, icon);
    kit::addFrameImg(*head, frameId);
}

void showPlace(QKWidget* image, QKWidget* number, int place) {
    // Both widgets are switched each time, so a reused row keeps nothing of its last place. Place
    // 2 shows no2.png and hides the number; place 4 hides the medal and shows "4".
    const bool medal = place >= 1 && place <= kMedals;
    if (image) {
        image->setVisible(medal);
        if (medal) setPicture(image, "ui_new/leaderboard/no" + std::to_string(place) + ".png");
    }
    if (number) {
        number->setVisible(!medal);
        if (!medal) setText(number, std::to_string(place));
    }
}

void showScrollHints(QKTableView* view, QKWidget* above, QKWidget* below) {
    if (!view) return;
    // The offset is 0 with the last row at the bottom and the view's height less the content's with the first at
    // the top.
    const float y = view->getContentOffset().y;
    // For a view 400 high and content of 1000 this is -600. At offset -600 only the lower hint
    // shows, at -300 both, at 0 only the upper. Content that fits gives 0 or more, and neither
    // shows.
    const float top = view->getViewSize().height - view->getContentSize().height;
    const bool scrolls = top < 0;
    if (above) above->setVisible(scrolls && y > top + kScrollSlack);
    if (below) below->setVisible(scrolls && y < -kScrollSlack);
}

std::string clockText(std::int64_t seconds) {
    // A time already past reads as 0:00:00 and not as negative parts. 3725 seconds give 1:02:05,
    // and 90000 give 25:00:00, as hours do not roll over into days.
    const std::int64_t s = std::max<std::int64_t>(0, seconds);
    return fmt::format("{}:{:02d}:{:02d}", s / 3600, s % 3600 / 60, s % 60);
}

}  // namespace nf::guild_wars
