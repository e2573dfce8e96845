/*
 * Fills one row of a friends list from a player record and binds its buttons to the managers that
 * carry out the taps. A fill hides all the action buttons, shows those of the row's kind and then
 * binds the handlers, so a row can be filled again for another player or another kind. The cell
 * holds references to its screen and its row, and the invitation handler keeps a pointer to the
 * cell itself, so all three must live as long as that button can be tapped. For the team contest,
 * setTeamListInfo refines the row after setInfo.
 */
#include "game/features/friends/FriendCell.h"

#include <algorithm>
#include <stdexcept>

#include "game/common/BaseLayer.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/PlayerHead.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/friends/FriendInfoLayer.h"
#include "game/features/friends/FriendRecall.h"
#include "game/features/friends/FriendRules.h"
#include "game/features/returning/PlayBackManager.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/trials/ShiXinTaiManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"

namespace nf::friends {

namespace {

constexpr float kVipBadgeScale = 0.82f;
constexpr kit::BadgeOffsets kBadges{.hiddenVip = 18, .shownVip = 110};
constexpr int kRevengeFunction = 2219;
constexpr int kInfoShowType = 1;
// Holds each button and mark that the switch in setInfo can show. One left out would stay visible
// from the row's previous fill.
constexpr std::string_view kButtons[] = {"Btn_get",     "Image_hasGot",      "Btn_send",   "Image_hasSent",
                                         "Btn_zhaohui", "Btn_add",           "Btn_ingore", "Btn_tongyi",
                                         "Btn_yq",      "Image_hasRequested"};

}  // namespace

// Throws instead of returning null, which is why callers use the result unchecked. The static
// casts to button or image elsewhere rely on the layout giving these names the right widget type.
QKWidget& FriendCell::widget(std::string_view name) const {
    auto* found = dynamic_cast<QKWidget*>(row_.findDescendant(name));
    if (!found) throw std::runtime_error("friend row without " + std::string(name));
    return *found;
}

void FriendCell::setInfo(CellKind kind, const PlayerSimpleInfo& info, bool isShiXinTai, bool inviteLocked) {
    auto& head = widget("Img_icon");
    // An icon id with no role behind it leaves the head's texture as it is.
    if (data::RoleData().objectByID(info.icon))
        static_cast<QKImage&>(head).setTexture(kit::PlayerHead::heroHead(info.icon));
    kit::addFrameImg(head, info.headPicFrame);
    // A friend's row opens his popup from anywhere on it, the head included: neither the head (which a row reused
    // from another list left taking touches) nor its frame may swallow the tap. The other rows open it from the head.
    kit::addInfoListen(head, kind != CellKind::friendsList, kInfoShowType, info.playerId);
    if (kind == CellKind::friendsList) head.setTouchEnabled(false);
    widget("bg_head").setTouchEnabled(false);
    auto& bg = widget("bg");
    bg.setTouchEnabled(kind == CellKind::friendsList);
    // The handler keeps its own copy of the record, because the reference passed in need not
    // outlive this call.
    if (kind == CellKind::friendsList) owner_.onClick(bg, [info] { FriendInfoLayer::open(info); });

    kit::setLabelText(&widget("txt_level"), std::to_string(info.level) + "d");
    kit::setLabelText(&widget("txt_name"), info.name);
    auto& vip = widget("txt_vip");
    kit::showVipMark(vip, &widget("img_vip"), info.vip, kVipBadgeScale);
    kit::setLabelText(&widget("txt_zdl"), data::stringUtils::format(data::text("common_CE"), info.power).value_or(""));
    kit::showBadges(widget("bg_name"), vip.getPosition(), info.vip, info.starHeroRanking, info.ladderGrade, kBadges);
    kit::setLabelText(&widget("txt_dl"),
                      lastLoginText(info.online, info.lastLoginTime, the<model::MainPlayer>().getNowtime()));

    for (const auto name : kButtons) widget(name).setVisible(false);
    const auto show = [&](std::string_view name, bool on = true) { widget(name).setVisible(on); };
    auto& friends = the<FriendManager>();
    const auto id = info.playerId;
    switch (kind) {
        case CellKind::friendsList: {
            show("Btn_get");
            show("Btn_send");
            // The gift has three states: already drawn shows the mark, none given shows nothing,
            // and otherwise the collect button stays.
            if (friends.isInDrawPlayers(id)) {
                show("Btn_get", false);
                show("Image_hasGot");
            } else if (!info.give) {
                show("Btn_get", false);
            }
            const bool recall = askFeature<returning::PlayBackManager>(
                false, [&](auto& back) { return back.playerNeedBeCallBack(id, info.level, info.lastLoginTime); });
            // Runs after the gift states because it overrides them: a friend due for recall shows
            // the recall button even if his gift was already collected. The send button is decided
            // separately below.
            if (recall) {
                show("Btn_zhaohui");
                show("Btn_get", false);
                show("Image_hasGot", false);
            }
            if (friends.isInGivePlayers(id)) {
                show("Btn_send", false);
                show("Image_hasSent");
            }
            break;
        }
        case CellKind::addFriend:
            // The player himself and existing friends get no button at all, as neither can be
            // added.
            if (id != the<model::MainPlayer>().getPlayerId() && !friends.isInFriendList(id))
                show(info.apply ? "Image_hasRequested" : "Btn_add");
            break;
        case CellKind::applicationList:
            show("Btn_ingore");
            show("Btn_tongyi");
            break;
        case CellKind::friendsTeam: {
            show("Btn_yq");
            auto& yq = static_cast<QKButton&>(widget("Btn_yq"));
            yq.setTextureNormal(std::string(info.isInvitation ? kInviting : kInvite));
            // Set both ways on each fill, so a row last used for an invited player takes taps
            // again for one who isn't.
            yq.setTouchEnabled(!info.isInvitation);
            break;
        }
    }
    auto& yq = widget("Btn_yq");
    yq.setGrayEnabled(inviteLocked);
    // Must follow the switch, which may just have turned touches on. It only ever turns them off,
    // so an unlocked row keeps the state chosen there.
    if (inviteLocked) yq.setTouchEnabled(false);

    // The handlers are bound whatever the kind; visibility decides which of them can be reached.
    // They carry the id by value and so don't depend on the record.
    owner_.onClick(widget("Btn_get"), [id] { the<FriendManager>().get(id); });
    owner_.onClick(widget("Btn_send"), [id] { the<FriendManager>().send(id); });
    owner_.onClick(widget("Btn_add"), [id] { the<FriendManager>().requestFriend(id); });
    owner_.onClick(widget("Btn_ingore"), [id] { the<FriendManager>().excuteFriendApply(ApplyAnswer::RefuseOne, id); });
    owner_.onClick(widget("Btn_tongyi"), [id] { the<FriendManager>().excuteFriendApply(ApplyAnswer::AcceptOne, id); });
    owner_.onClick(widget("Btn_zhaohui"), [id] { FriendRecall::open(id); });
    owner_.onClick(yq, [this, info, isShiXinTai] { invite(info, isShiXinTai); });
}

// Call after setInfo, which would put the plain invite look back. It can only mark a player as
// being invited: for one who isn't in the list, or with an empty list, the row stays as it was
// filled.
void FriendCell::setTeamListInfo(std::int64_t playerId, const std::vector<std::int64_t>& inviting) {
    if (std::find(inviting.begin(), inviting.end(), playerId) == inviting.end()) return;
    auto& yq = static_cast<QKButton&>(widget("Btn_yq"));
    yq.setTextureNormal(std::string(kInviting));
    yq.setTouchEnabled(false);
}

void FriendCell::invite(const PlayerSimpleInfo& info, bool isShiXinTai) {
    if (!isShiXinTai) {
        // This path leaves the button as it is; the inviting look comes from setTeamListInfo when
        // the list is filled again.
        if (auto* contest = Game::current().find<tournaments::KingOfWarManager>())
            contest->requestInvitationFriend({info.playerId});
        return;
    }
    // The own level decides here, and a function without a configured level counts as open.
    if (the<model::MainPlayer>().getLevel() < data::FunctionOpenConfigure().getOpenLevel(kRevengeFunction).value_or(0))
        return void(toastMessage(data::text("ShiXinTai_open")));
    // The button changes before the request goes out, without waiting for an answer, so a second
    // tap can't send a second invitation.
    auto& yq = static_cast<QKButton&>(widget("Btn_yq"));
    yq.setTextureNormal(std::string(kInviting));
    yq.setTouchEnabled(false);
    if (auto* revenge = Game::current().find<trials::ShiXinTaiManager>()) revenge->requestOperateTeam(2, info.playerId);
}

}  // namespace nf::friends
