/*
 * Turns the buttons of a popup about one member into guild requests. The member's id arrives as
 * the layer's data when it is shown, and every action then works on that stored id. An action
 * first checks that the player leads the guild, then looks at the guild's pending operation, then
 * at the member's post, and stops with a toast at the first check that fails. Only an action that
 * passes reaches the guild model, and expelling asks for confirmation before that.
 */
#include "game/features/guild/AppointLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild/GuildShared.h"
#include "game/model/MainPlayer.h"

namespace nf::guild {
namespace {

const ScreenRegistration<AppointLayer> appointLayerRegistration{std::string(AppointLayer::kPath)};

}  // namespace

AppointLayer::AppointLayer() : BaseLayer(std::string(kLayout)) { setClassName("AppointLayer"); }

// The cast matches only an exact std::int64_t. An opener that passes a plain int leaves playerId
// as it was, either 0 or the value set through setPlayerId().
void AppointLayer::onShow() {
    // The opener hands over the member acted on.
    if (const auto* id = std::any_cast<std::int64_t>(&data())) playerId = *id;
    BaseLayer::onShow();
}

void AppointLayer::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
    onClick("btn_sr", [this] { handOver(); });
    onClick("btn_DeputyLeader", [this] { makeDeputy(); });
    onClick("btn_member", [this] { makeMember(); });
    onClick("btn_delete", [this] { expel(); });
}

// Shows the toast itself, so a caller only has to return. Callers test it before pendingDue(), and
// the short circuit keeps a player without the post from getting two toasts.
bool AppointLayer::leads() const {
    if (guilds().getPostInFaction() == FactionManager::Leader) return true;
    toastKey("common_no_power");
    return false;
}

// operateTime is in milliseconds and getNowtime() in seconds, hence the division. With operateTime
// 5000999 the moment counts as come from second 5000 on. State 0 means nothing is pending, so the
// time is not looked at. A true result has already shown its toast, and the caller must send
// nothing.
bool AppointLayer::pendingDue() const {
    const GuildInfo& info = guilds().getFactionInfo();
    if (info.state == 0 || info.operateTime / 1000 > std::int64_t(the<model::MainPlayer>().getNowtime())) return false;
    toastKey("common_no_power");
    guilds().requestMemberInfo();
    return true;
}

// Unlike the other actions this one skips pendingDue() and judges the state itself: only state 0
// sends the request, and a pending operation is answered with a text for its kind.
void AppointLayer::handOver() {
    if (!leads()) return;
    switch (guilds().getFactionInfo().state) {
        case 0:
            return guilds().requestAppoint(OperateType::Demise, playerId);
        case 1:
            return toastKey("appointLayer_text1");
        case 2:
            return toastKey("appointLayer_text2");
        default:
            return toastKey("appointLayer_text3");
    }
}

void AppointLayer::makeDeputy() {
    if (!leads() || pendingDue()) return;
    // The member's own post is tested before the count. With two deputies already named, a tap on
    // one of them then says that this member is a deputy, not that the posts are full.
    if (guilds().getMemberPost(playerId) == FactionManager::DeputyLeader) return toastKey("appointLayer_text4");
    if (guilds().getDeputyLeaderNum() >= kMostDeputies) return toastKey("appointLayer_text5");
    guilds().requestAppoint(OperateType::DeputyLeader, playerId);
}

void AppointLayer::makeMember() {
    if (!leads() || pendingDue()) return;
    if (guilds().getMemberPost(playerId) == FactionManager::Member) return toastKey("appointLayer_text6");
    guilds().requestAppoint(OperateType::Member, playerId);
}

void AppointLayer::expel() {
    if (!leads() || pendingDue()) return;
    // The member can be gone from the list by now. The question is then built with an empty name,
    // and the request still goes by id.
    const auto* member = guilds().getMemberInfoByPlayerid(playerId);
    SureOptions options;
    options.title = data::text("appointLayer_out");
    options.msg =
        data::stringUtils::format(data::text("appointLayer_t_ren_tips"), member ? member->name : "").value_or("");
    // The confirm callback runs later, so it holds a copy of the id and does not depend on this
    // popup still existing.
    const std::int64_t id = playerId;
    the<connection::CommonManager>().showOperateSureLayer(
        [id](const std::any&) { guilds().requestAppoint(OperateType::Leave, id); },
        [](const std::any&) { the<AlertManager>().close(); }, options);
}

}  // namespace nf::guild
