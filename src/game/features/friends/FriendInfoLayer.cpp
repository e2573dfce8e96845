/*
 * Shows another player's card and offers the actions that fit where it was opened from. The card
 * is filled from a plain player record, with or without a show type, or from a full line-up of the
 * server form; the variant that holds it decides what each tap does. Each fill first puts the
 * buttons back to their layout state, then chooses, moves and enables them. For a plain record,
 * view and challenge send a request, and its answer arrives as an event that opens the next
 * screen; the server form already has the line-up and opens it directly.
 */
#include "game/features/friends/FriendInfoLayer.h"

#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/PlayerHead.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/arena/OtherPlayerManager.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/friends/ChatReport.h"
#include "game/features/friends/FriendFightVSLayer.h"
#include "game/features/friends/FriendRules.h"
#include "game/features/friends/PlayerHeader.h"
#include "game/features/guild/FactionManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::friends {

namespace {

ScreenRegistration<FriendInfoLayer> friendInfoLayerRegistration{std::string(FriendInfoLayer::kPath)};

// The order must follow the Action enum, as button() uses the action's number as index.
constexpr std::string_view kButtonNames[FriendInfoLayer::kActions] = {
    "Button_chat", "Button_pk", "Button_view", "Button_del", "Button_add", "Button_report", "Button_invite"};
// Marker widgets in the order of the Slot enum. They are never shown; place() just reads their
// positions.
constexpr std::string_view kSlotNames[] = {"slot_ul", "slot_ur", "slot_ll", "slot_lr", "slot_corner"};
constexpr float kVipScale = 0.7f;

using A = FriendInfoLayer::Action;
using S = FriendInfoLayer::Slot;

struct Placed {
    A action;
    S slot;
};
// The buttons of each show type of the context form; "friend" stands for delete or add, by friendship.
constexpr A kFriendButton = A::kActions;
// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. An unknown show type gives an empty list, and the card then has no action buttons.
const std::vector<Placed>& buttonsOf(int showType) {
    static const std::map<int, std::vector<Placed>> table{
        {FriendInfoLayer::kFriends,
         {{A::Pk, S::UpperRight}, {A::View, S::LowerLeft}, {kFriendButton, S::LowerRight}, {A::Invite, S::UpperLeft}}},
        {FriendInfoLayer::kVersus, {{kFriendButton, S::UpperRight}, {A::Invite, S::UpperLeft}}},
        {FriendInfoLayer::kGuild,
         {{A::Chat, S::UpperLeft}, {A::Pk, S::UpperRight}, {A::View, S::LowerLeft}, {kFriendButton, S::LowerRight}}},
        {FriendInfoLayer::kPublicChat,
         {{A::Pk, S::UpperRight},
          {A::View, S::LowerLeft},
          {kFriendButton, S::LowerRight},
          {A::Report, S::Corner},
          {A::Invite, S::UpperLeft}}},
        {FriendInfoLayer::kOtherServer, {{A::Pk, S::UpperRight}, {A::View, S::UpperLeft}, {A::Report, S::Corner}}},
        {FriendInfoLayer::kContest, {{A::View, S::UpperLeft}}},
    };
    static const std::vector<Placed> none;
    const auto it = table.find(showType);
    return it == table.end() ? none : it->second;
}

std::optional<std::int64_t> ownGuild() {
    return askFeature<guild::FactionManager>(std::optional<std::int64_t>{},
                                             [](auto& guild) { return guild.getPersonalGuildId(); });
}

// Posts 1 and 2 may invite. The fallback 0 stands in when the guild feature gives no post, and
// counts as none.
bool holdsPost() {
    const int post = askFeature<guild::FactionManager>(0, [](auto& guild) { return guild.getPostInFaction(); });
    return post == 1 || post == 2;
}

}  // namespace

FriendInfoLayer::FriendInfoLayer() : BaseLayer(std::string(kLayout)) { setClassName("FriendInfoLayer"); }

FriendInfoLayer& FriendInfoLayer::open(const PlayerSimpleInfo& record) {
    auto& alerts = the<AlertManager>();
    auto& popup =
        alerts.addLayerToQueueAndCacheByFile<FriendInfoLayer>(kPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    // The fill comes before show, so the card doesn't appear with the data of an earlier player.
    popup.setInfo(record);
    alerts.show();
    return popup;
}

FriendInfoLayer& FriendInfoLayer::openByType(const PlayerSimpleInfo& record, int showType) {
    auto& alerts = the<AlertManager>();
    auto& popup =
        alerts.addLayerToQueueAndCacheByFile<FriendInfoLayer>(kPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    popup.setInfoByType(record, showType);
    alerts.show();
    return popup;
}

FriendInfoLayer& FriendInfoLayer::openByServerType(const lineup::OtherLineup& details, int heroId, int showType) {
    auto& alerts = the<AlertManager>();
    auto& popup =
        alerts.addLayerToQueueAndCacheByFile<FriendInfoLayer>(kPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    popup.setInfoByServerType(details, heroId, showType);
    alerts.show();
    return popup;
}

void FriendInfoLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("bg_name.txt_vip")->setScale(kVipScale);
    // Records where the layout put each button, and whether it was visible, before a fill can move
    // it. resetButtons depends on these values.
    for (int a = 0; a < kActions; ++a) {
        auto& b = button(Action(a));
        homes_[a] = {b.getPosition(), b.isVisible()};
    }
    for (const auto name : kSlotNames) find(name)->setVisible(false);
}

void FriendInfoLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("Btn_Close"));
    onClick(button(Chat), [this] { onChat(); });
    onClick(button(Pk), [this] { onPK(); });
    onClick(button(View), [this] { onView(); });
    onClick(button(Del), [this] { onDel(); });
    onClick(button(Add), [this] { onAdd(); });
    onClick(button(Report), [this] { onJbwj(); });
    onClick(button(Invite), [this] { btnInviteClickHandle(); });
    // The answers to this popup's own view and challenge requests, while it exists.
    listen(arena::OtherPlayerManager::OVERVIEW, [](const lineup::OtherLineup& details) {
        // An empty line-up has no first hero, and front() on an empty vector is undefined
        // behaviour.
        if (details.warside.empty()) return;
        the<arena::OtherPlayerManager>().openRoleInfo(details, details.warside.front().id);
    });
    // Second half of the challenge: onPK sends the request, and the line-up in the answer opens
    // the versus screen.
    listen(arena::OtherPlayerManager::FriendFight,
           [](const lineup::OtherLineup& details) { FriendFightVSLayer::open(details); });
}

QKWidget& FriendInfoLayer::button(Action action) const { return *find(kButtonNames[action]); }

// Gives 0 while the card has not been filled; onPK and onView take that as nobody and send
// nothing.
std::int64_t FriendInfoLayer::shownPlayerId() const {
    if (const auto* record = std::get_if<PlayerSimpleInfo>(&info)) return record->playerId;
    if (const auto* details = std::get_if<lineup::OtherLineup>(&info)) return details->playerId;
    return 0;
}

// Undoes all that place() and applyServerTouches() can change, and forgets the server hero, so
// that the touch rules of a server form can't carry over to a plain record.
void FriendInfoLayer::resetButtons() {
    serverHero_.reset();
    serverChallenge_ = false;
    for (int a = 0; a < kActions; ++a) {
        auto& b = button(Action(a));
        b.setPosition(homes_[a].position);
        b.setVisible(homes_[a].visible);
        b.setTouchEnabled(true);
        b.setGrayEnabled(false);
    }
}

void FriendInfoLayer::place(Action action, Slot slot) {
    auto& b = button(action);
    b.setVisible(true);
    b.setPosition(find(kSlotNames[static_cast<int>(slot)])->getPosition());
}

void FriendInfoLayer::drawHeader(const PlayerHeader& header, long long power) {
    drawPlayerHeader(*this, header);
    kit::setLabelText(find("txt_zdl"), data::stringUtils::format(data::text("common_CE"), power).value_or(""));
}

// The basic form: buttons stay in their home places, and friendship decides between delete and
// add. setInfoByType builds on it and then arranges the buttons anew.
void FriendInfoLayer::setInfo(const PlayerSimpleInfo& record) {
    resetButtons();
    info = record;
    drawHeader({record.icon, record.headPicFrame, record.level, record.name, record.vip, record.starHeroRanking,
                record.ladderGrade},
               record.power);
    auto* lastLogin = find("txt_dl");
    lastLogin->setVisible(true);
    kit::setLabelText(lastLogin,
                      lastLoginText(record.online, record.lastLoginTime, the<model::MainPlayer>().getNowtime()));
    const bool isFriend = the<FriendManager>().isInFriendList(record.playerId);
    button(Del).setVisible(isFriend);
    button(Add).setVisible(!isFriend);
    auto* guildLine = find("txt_bangpai");
    guildLine->setVisible(false);
    button(Invite).setVisible(false);
    // In this case both the guild line and the invitation stay hidden, as set just above.
    if (isFromFaction) return;
    if (record.guildId) {
        guildLine->setVisible(true);
        kit::setLabelText(
            guildLine, data::stringUtils::format(data::text("friendInfoLayer_faction"), record.guildName).value_or(""));
    } else {
        // Offered only for a player without a guild, and only if the own post allows inviting.
        button(Invite).setVisible(holdsPost());
    }
}

// Without a show type this equals setInfo. With one, the header and the guild line from setInfo
// stay, and its buttons are replaced by those of the table.
void FriendInfoLayer::setInfoByType(const PlayerSimpleInfo& record, std::optional<int> showType) {
    setInfo(record);
    if (!showType) return;
    // Also hides the delete or add button that setInfo has just shown; the table brings the right
    // one back in its slot.
    for (int a = 0; a < kActions; ++a) button(Action(a)).setVisible(false);
    const bool isFriend = the<FriendManager>().isInFriendList(record.playerId);
    // The invitation shows in these forms whatever the guild rules say, and its tap checks them; but never to a
    // member of the own guild, whom it could only be refused for.
    const bool sameGuild = record.guildId && *record.guildId != 0 && record.guildId == ownGuild();
    // For kFriends and a friend from another guild this gives challenge upper right, view lower
    // left, delete lower right and invite upper left. For a member of the own guild the invitation
    // is skipped and stays hidden.
    for (const auto& [action, slot] : buttonsOf(*showType))
        if (action != Invite || !sameGuild) place(action == kFriendButton ? (isFriend ? Del : Add) : action, slot);
}

// Stores the line-up instead of a record, which turns the add, report and invite handlers into
// no-ops and lets view and challenge work without a request.
void FriendInfoLayer::setInfoByServerType(const lineup::OtherLineup& details, int heroId, int showType) {
    resetButtons();
    info = details;
    drawHeader({details.icon, details.headPicFrame, details.level, details.name, details.vipLevel,
                details.starHeroRanking, details.ladderGrade},
               details.power);
    find("txt_dl")->setVisible(false);
    find("txt_bangpai")->setVisible(false);
    for (int a = 0; a < kActions; ++a) button(Action(a)).setVisible(false);
    const Placed shown[] = {
        {Pk, S::UpperRight}, {View, S::LowerLeft}, {Add, S::LowerRight}, {Report, S::Corner}, {Invite, S::UpperLeft}};
    for (const auto& [action, slot] : shown) place(action, slot);
    // Has to follow resetButtons, which clears both values, and precede applyServerTouches, which
    // reads them.
    serverHero_ = heroId;
    serverChallenge_ = showType == kCrossOpponent;
    applyServerTouches();
}

// Does nothing outside the server form. There, kCrossOpponent leaves the challenge active and
// greys add, report and invite; other show types grey all four. View isn't in the list and stays
// usable.
void FriendInfoLayer::applyServerTouches() {
    if (!serverHero_) return;
    for (const Action action : {Pk, Add, Report, Invite}) {
        const bool on = action == Pk && serverChallenge_;
        button(action).setTouchEnabled(on);
        button(action).setGrayEnabled(!on);
    }
}

void FriendInfoLayer::onShow() {
    BaseLayer::onShow();
    // Applied once more after the base class's onShow, so the greyed buttons hold whatever that
    // call does to the widgets.
    applyServerTouches();
}

void FriendInfoLayer::onChat() {
    // Copied before the two closes, since this popup may be gone after them; the rest of the
    // method works on locals alone.
    const auto playerId = shownPlayerId();
    auto& friends = the<FriendManager>();
    // Checked before anything closes, so a refusal leaves the popup and the screen beneath it
    // open.
    if (!friends.isInFriendList(playerId)) return void(toastMessage(data::text("friendInfoLayer_add_friend")));
    auto& alerts = the<AlertManager>();
    alerts.close();  // this popup
    alerts.close();  // and the screen beneath it
    friends.moveFriendInfoToFront(playerId);
    openFeature<chat::ChatManager>("chat", [playerId](auto& chat) { chat.openPrivateChat(playerId); });
}

// A stored line-up opens the versus screen at once, but only for a cross opponent. With a record,
// the player's details are requested first and the FriendFight listener goes on from there.
void FriendInfoLayer::onPK() {
    if (const auto* details = std::get_if<lineup::OtherLineup>(&info)) {
        if (serverChallenge_) FriendFightVSLayer::open(*details);
        return;
    }
    if (const auto id = shownPlayerId()) the<arena::OtherPlayerManager>().showOtherPlayerdetails(id, "friendsFight");
}

void FriendInfoLayer::onView() {
    if (const auto* details = std::get_if<lineup::OtherLineup>(&info)) {
        // Opens at the hero the server form was filled with, whereas the answer to a request opens
        // at the first hero of the line-up.
        if (serverHero_) the<arena::OtherPlayerManager>().openRoleInfo(*details, *serverHero_);
        return;
    }
    if (const auto id = shownPlayerId()) the<arena::OtherPlayerManager>().showOtherPlayerdetails(id, "overview");
}

void FriendInfoLayer::onDel() {
    const auto playerId = shownPlayerId();
    the<connection::CommonManager>().showOperateSureLayer(
        [playerId](const std::any&) { the<FriendManager>().deleteFriend(playerId); }, nullptr,
        {.title = data::text("common_tips"), .msg = data::text("friendInfoLayer_dele_friend")});
}

void FriendInfoLayer::onAdd() {
    if (std::holds_alternative<lineup::OtherLineup>(info)) return;
    the<FriendManager>().requestFriend(shownPlayerId());
}

void FriendInfoLayer::onJbwj() {
    // Only a plain record can be reported; an unfilled card or a server line-up ends here.
    if (std::holds_alternative<std::monostate>(info) || std::holds_alternative<lineup::OtherLineup>(info)) return;
    auto& alerts = the<AlertManager>();
    auto& report = alerts.addLayerByFile<ChatReport>(ChatReport::kPath, LayerMode::BlockAndGray, LayerTween::None);
    report.setPlayer(shownPlayerId());
    alerts.show();
}

void FriendInfoLayer::btnInviteClickHandle() {
    const auto* record = std::get_if<PlayerSimpleInfo>(&info);
    if (!record) return;
    // The popup closes only if inviteGuild returns true; otherwise it stays open for another
    // action.
    if (inviteGuild(record->playerId, record->level)) the<AlertManager>().closeLayer(*this);
}

}  // namespace nf::friends
