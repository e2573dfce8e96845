/*
 * Draws another player's header, power and line-up from one stored record, details_, and offers a
 * friend request and a guild invitation. Drawing happens only in onShow, through refreshUI, so the
 * details must be loaded before the popup is shown; loading them later changes nothing on screen
 * until the next show. isOwnServer decides both how the two buttons look and whether their clicks
 * do anything.
 */
#include "game/features/friends/FriendInfoNewLayer.h"

#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/PlayerHead.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/features/arena/OtherPlayerManager.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/friends/FriendRules.h"
#include "game/features/friends/FriendsShared.h"
#include "game/features/friends/PlayerHeader.h"
#include "game/features/login/SaveManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"

namespace nf::friends {

namespace {

ScreenRegistration<FriendInfoNewLayer> friendInfoNewLayerRegistration{std::string(FriendInfoNewLayer::kPath)};

}  // namespace

FriendInfoNewLayer::FriendInfoNewLayer() : BaseLayer(std::string(kLayout)) { setClassName("FriendInfoNewLayer"); }

FriendInfoNewLayer& FriendInfoNewLayer::open(const lineup::OtherLineup& details) {
    return lineup::openOtherLineupView<FriendInfoNewLayer>(kPath, details, LayerMode::BlockAndGrayClose,
                                                           LayerTween::Tween1);
}

void FriendInfoNewLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("Btn_Close")->setVisible(false);  // a tap outside closes the popup
    find("txt_bangpai")->setVisible(false);
}

void FriendInfoNewLayer::registerEvents() {
    // The server test is repeated at the tap, so the handler does not depend on refreshDesc having
    // switched the button off first.
    onClick("Button_add", [this] {
        if (isOwnServer()) the<FriendManager>().requestFriend(details_.playerId);
    });
    onClick("Button_invite", [this] {
        if (isOwnServer()) inviteGuild(details_.playerId, details_.level);
    });
}

void FriendInfoNewLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

// Compares the server derived from the player's id with the one logged into. Without a SaveManager
// or server info the answer is false, which leaves both actions disabled.
bool FriendInfoNewLayer::isOwnServer() const {
    const auto* saves = Game::current().find<login::SaveManager>();
    const auto* server = saves ? saves->getServerInfo() : nullptr;
    return server && arena::OtherPlayerManager::serverOf(details_.playerId) == server->serverId;
}

void FriendInfoNewLayer::refreshUI() {
    refreshDesc();
    refreshRoles();
}

void FriendInfoNewLayer::refreshDesc() {
    drawPlayerHeader(*this, {details_.icon, details_.headPicFrame, details_.level, details_.name, details_.vipLevel,
                             details_.starHeroRanking, details_.ladderGrade});
    kit::setLabelText(find("txt_zhanlizhi_word"), std::to_string(details_.power));
    // One answer drives touch and greying together, so a greyed button never takes a tap.
    const bool own = isOwnServer();
    for (const auto* name : {"Button_add", "Button_invite"}) {
        auto* button = find(name);
        button->setTouchEnabled(own);
        button->setGrayEnabled(!own);
    }
}

void FriendInfoNewLayer::refreshRoles() {
    for (int p = 1; p <= kCells; ++p) {
        const std::string n = std::to_string(p);
        auto* button = find<QKButton>("panel_item" + n + ".btn_icon" + n);
        // Grid places count from 1, matching the widget names: place 3 fills
        // panel_item3.btn_icon3. An empty place and a hero id missing from the role table both
        // give a null row, which hides the button and the img_zhiye mark and skips the rest.
        const auto* member = details_.at(p);
        const auto* row = member ? data::RoleData().objectByID(member->id) : nullptr;
        button->setVisible(row != nullptr);
        find("panel_item" + n + ".img_zhiye")->setVisible(row != nullptr);
        if (!row) continue;
        // The frame of the hero's own quality, not the record's.
        button->setTextureNormal(data::GetColorRoadIconByQuality(row->quality));
        find<QKImage>("panel_item" + n + ".btn_icon" + n + ".img_touxiang")->setTexture(row->getHeadPath());
        find<QKImage>("panel_item" + n + ".img_zhiye")->setTexture("ui_new/fight/zhiye_" + row->outline + ".png");
    }
}

}  // namespace nf::friends
