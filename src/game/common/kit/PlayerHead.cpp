/*
 * Builds and fills a player's head widget from a PlayerHeadInfo. putInto calls create, which loads
 * the layout and hands it to load; load can also fill a node that already exists. own and ownFace
 * gather the info for the player himself, and heroHead gives a hero's head path or the default
 * icon.
 */
#include "game/common/kit/PlayerHead.h"

#include <stdexcept>

#include "game/common/BaseLayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::kit {

WidgetPtr PlayerHead::create(const PlayerHeadInfo& info) {
    WidgetPtr node = Game::current().get<ScreenLayouts>().load(kLayout);
    if (!node) throw std::runtime_error("no layout " + std::string(kLayout));
    load(*node, info);
    return node;
}

void PlayerHead::load(QKWidget& node, const PlayerHeadInfo& info) {
    auto* head = dynamic_cast<QKImage*>(node.getChildByName("img_head"));
    if (head) {
        head->setTexture(info.icon.empty() ? data::GetDefaultIcon() : info.icon);
        addFrameImg(*head, info.frameId, info.frameId.has_value());
    }
    if (auto* level = dynamic_cast<QKLabel*>(node.getChildByName("txt_level"))) {
        level->setVisible(info.level.has_value());
        if (info.level) level->setText(std::to_string(*info.level));
    }
    // Called in both cases, so a node filled again without a player id is told so too.
    if (info.playerId)
        addInfoListen(node, true, info.showType, *info.playerId, info.serverId);
    else
        addInfoListen(node, false);
}

std::string PlayerHead::heroHead(int heroId) {
    const data::RoleRow* row = data::RoleData().objectByID(heroId);
    return row ? row->getHeadPath() : data::GetDefaultIcon();
}

PlayerHeadInfo PlayerHead::own() {
    // With no player the info stays empty, which load shows as the default icon without a level.
    // The player id is not set in either case.
    PlayerHeadInfo info;
    if (auto* player = Game::current().find<model::MainPlayer>()) {
        info.icon = player->getIconPath();
        info.frameId = player->getHeadPicFrameId();
        info.level = player->getLevel();
    }
    return info;
}

PlayerHeadInfo PlayerHead::ownFace() {
    PlayerHeadInfo info = own();
    info.level.reset();  // the small head cut its level at the frame
    return info;
}

void PlayerHead::putInto(QKWidget* place, const PlayerHeadInfo& info, bool mirrored) {
    if (!place) return;
    place->removeAllChildren();
    auto head = create(info);
    // Fits by width alone: a head 120 wide in a place 60 wide is scaled to 0.5, and its height
    // follows.
    head->setScale(place->getSize().width / head->getSize().width);
    if (auto* face = dynamic_cast<QKWidget*>(head->getChildByName("img_head")); face && mirrored)
        face->setScaleX(-face->getScaleX());
    place->addChild(head);
}

}  // namespace nf::kit
