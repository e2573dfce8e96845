#include "game/features/guild_wars/GuildWarLook.h"

#include "framework/core/Director.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/RoleTable.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild_wars/BattleLineStore.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::guild_wars {
namespace {

constexpr int kPlayerInfoKind = 3;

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
    if (icon.empty()) return false;
    setPicture(head, icon);
    kit::addFrameImg(*head, member.headPicFrame);
    kit::addInfoListen(*head, true, kPlayerInfoKind, member.playerId);
    return true;
}

}  // namespace nf::guild_wars
