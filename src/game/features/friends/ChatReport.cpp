/*
 * Connects the taps of three chat dialogs to server requests and to managers of other features. An
 * opener adds a dialog by its path, hands it the target player and then shows it; the taps later
 * act on that stored target. The operate panel keeps two targets: the id from setFriendID serves
 * the friend request and the guild invitation, the one from setModelType the report and the mute,
 * so both setters have to run before its buttons are used.
 */
#include "game/features/friends/ChatReport.h"

#include "framework/net/NetClient.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingView.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/friends/FriendsShared.h"
#include "game/features/guild/FactionManager.h"
#include "game/model/MainPlayer.h"
#include "messages/friends.h"
#include "widgets/QKButton.h"

namespace nf::friends {

namespace {

ScreenRegistration<ChatReport> reportRegistration{std::string(ChatReport::kPath)};
ScreenRegistration<ChatBanned> bannedRegistration{std::string(ChatBanned::kPath)};
ScreenRegistration<ChatOperatePanel> panelRegistration{std::string(ChatOperatePanel::kPath)};

constexpr int kFriendsFunction = 1102;

struct Choice {
    ChatBanned::Duration duration;
    std::string_view button, normal, chosen;
};
// There is no row for None, so choosing None matches nothing and draws all three buttons in their
// normal look.
constexpr Choice kDurations[] = {
    {ChatBanned::Hour, "btn_hour", "ui_new/chat/btn_hour.png", "ui_new/chat/btn_hour_1.png"},
    {ChatBanned::Day, "btn_day", "ui_new/chat/btn_day.png", "ui_new/chat/btn_day_1.png"},
    {ChatBanned::Forever, "btn_forever", "ui_new/chat/btn_forever.png", "ui_new/chat/btn_forever_1.png"},
};

void showLoading() {
    // Without a loading view the request still goes out, just with no veil over the screen.
    if (auto* veil = loadingView()) veil->showLoading();
}

}  // namespace

ChatReport::ChatReport() : BaseLayer(std::string(kLayout)) { setClassName("ChatReport"); }

void ChatReport::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
    onClick("btn_Cheat", [this] { report(Cheat); });
    onClick("btn_ad", [this] { report(Advertising); });
    onClick("btn_chat", [this] { report(Chat); });
}

// The reason travels as its enum number, Advertising as 2 for instance, so renumbering the enum
// changes what the server receives.
void ChatReport::report(Reason reason) {
    the<net::NetClient>().send(c2s::REPORT_PLAYER_REQUEST{playerId_, static_cast<int>(reason)});
    the<AlertManager>().close();
    showLoading();
}

ChatBanned::ChatBanned() : BaseLayer(std::string(kLayout)) { setClassName("ChatBanned"); }

void ChatBanned::setData(std::int64_t playerId, std::string playerName) {
    playerId_ = playerId;
    playerName_ = std::move(playerName);
    // Clears the choice and the highlight of an earlier target, so a mute can't be confirmed with
    // a duration picked for someone else.
    choose(None);
    kit::setLabelText(find("txt_name"), playerName_);
}

void ChatBanned::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
    onClick("btn_ok", [this] { onOk(); });
    for (const auto& choice : kDurations) onClick(choice.button, [this, d = choice.duration] { choose(d); });
}

// Redraws all three buttons on each choice, which removes the previous highlight: after Day,
// btn_day shows btn_day_1.png and the other two their normal images.
void ChatBanned::choose(Duration duration) {
    selectIdx = duration;
    for (const auto& choice : kDurations)
        find<QKButton>(choice.button)
            ->setTextureNormal(std::string(choice.duration == duration ? choice.chosen : choice.normal));
}

void ChatBanned::onOk() {
    // With no duration chosen the dialog stays open and nothing is sent. The cast to void lets a
    // void method return right after the toast.
    if (selectIdx == None) return void(toastMessage(data::text("chatBanned_no_speak")));
    the<net::NetClient>().send(c2s::GAG_PLAYER_REQUEST{playerId_, static_cast<int>(selectIdx)});
    the<AlertManager>().close();
    showLoading();
}

ChatOperatePanel::ChatOperatePanel() : BaseLayer(std::string(kLayout)) { setClassName("ChatOperatePanel"); }

void ChatOperatePanel::setModelType(int properties, std::int64_t playerId, std::string playerName) {
    // Tests a single bit and ignores the others: properties 6 (binary 110) gives the mute button,
    // 5 (binary 101) the report button.
    const bool mayMute = (properties & kMuteRight) != 0;
    find("bg.Btn_jbwj")->setVisible(!mayMute);
    find("bg.Btn_jinyan")->setVisible(mayMute);
    playerId_ = playerId;
    playerName_ = std::move(playerName);
}

void ChatOperatePanel::setFriendID(std::int64_t playerId, int level) {
    friendID = playerId;
    friendLevel = level;
}

void ChatOperatePanel::setCanInvite(bool can) {
    auto* invite = find("bg.Btn_invite");
    invite->setTouchEnabled(can);
    invite->setGrayEnabled(!can);
}

// Swaps the image alone; whether the button can be tapped is set by setCanInvite, and the tap runs
// its own checks.
void ChatOperatePanel::setIsHasFaction(bool hasGuild) {
    find<QKButton>("bg.Btn_invite")
        ->setTextureNormal(hasGuild ? "ui_new/chat/btn_yqrb2.png" : "ui_new/chat/btn_yqrb.png");
}

void ChatOperatePanel::registerEvents() {
    onClick("bg.Btn_applyFriend", [this] {
        // A function with no configured level counts as open from level 0. With a level of 20, a
        // player at 19 gets the toast and one at 20 passes.
        const int open = data::FunctionOpenConfigure().getOpenLevel(kFriendsFunction).value_or(0);
        if (the<model::MainPlayer>().getLevel() < open)
            return void(
                toastMessage(data::stringUtils::format(data::text("common_function_friend"), open).value_or("")));
        the<FriendManager>().requestFriend(friendID);
        the<AlertManager>().closeLayer(*this);
    });
    onClick("bg.Btn_invite", [this] {
        const int post = askFeature<guild::FactionManager>(0, [](auto& guild) { return guild.getPostInFaction(); });
        if (post != kLeader && post != kDeputy) return void(toastMessage(data::text("chatOperatePanel_no_permission")));
        // The level checked here is the invited player's, as given to setFriendID, not the own
        // one.
        if (data::FunctionOpenConfigure().getOpenLevel(kGuildFunction).value_or(0) > friendLevel)
            return void(toastMessage(data::text("common_play_level_low")));
        openFeature<guild::FactionManager>("guild", [this](auto& guild) { guild.sendGuildInvitation(friendID); });
        // Closing comes last, since the invitation above still reads friendID from this panel.
        the<AlertManager>().closeLayer(*this);
    });
    onClick("bg.Btn_jbwj", [this] {
        auto& alerts = the<AlertManager>();
        auto& report = alerts.addLayerByFile<ChatReport>(ChatReport::kPath, LayerMode::BlockAndGray, LayerTween::None);
        // The target is set between adding and showing, so the dialog never appears with its
        // default id 0.
        report.setPlayer(playerId_);
        alerts.show();
    });
    onClick("bg.Btn_jinyan", [this] {
        auto& alerts = the<AlertManager>();
        auto& mute = alerts.addLayerByFile<ChatBanned>(ChatBanned::kPath, LayerMode::BlockAndGray, LayerTween::None);
        mute.setData(playerId_, playerName_);
        alerts.show();
    });
}

}  // namespace nf::friends
