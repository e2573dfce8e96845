/*
 * Draws the rows of a chat list: player and system messages, GM lines and two separators. A
 * message enters through setMessage, which in the message cells stores a copy and calls refreshUI;
 * the tap handlers read that copy later. PublicMessageCell lays its name row out from left to
 * right, because the tag is placed by the drawn name, the title by the tag or name, and the badges
 * by whichever stands last. initUI has to run first, since it creates the text boxes and records
 * the home positions. A cell may receive one message after another, so a redraw first undoes the
 * previous one.
 */
#include "game/features/chat/PublicMessageCell.h"

#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/ChatText.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/GameEnums.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"
#include "game/features/arena/StarHeroManager.h"
#include "game/features/chat/ChatMainLayer.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/chat/ChatShared.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild/RedPacketManager.h"
#include "game/features/rankings/RankManager.h"
#include "game/features/settings/SettingManager.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/trials/ShiXinTaiManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKRichText.h"
#include "widgets/RichMarkup.h"

namespace nf::chat {

namespace {
// Nothing refers to these two objects by name; they exist for their constructors, which run during
// static initialisation and receive each type's kModule string.
ScreenRegistration<GMMessageCell> gmRegistration{std::string(GMMessageCell::kModule)};
ScreenRegistration<OldSpilt> oldRegistration{std::string(OldSpilt::kModule)};
using data::EnumChatType;
constexpr const char* kSystemHead = "icon/roleicon/11000.png";
constexpr float kHiddenVipShift = 60, kSystemNameShift = 30;
constexpr float kTitleGap = 10, kBadgeGap = 5;
constexpr int kBadgeZ = 100;
constexpr float kVipImageScale = 0.6f, kVipEffectScale = 0.85f;
constexpr int kMinTitle = 1, kMaxTitle = 10;
/// Show types of the information popup by where the head was tapped.
constexpr int kShowFriend = 1, kShowGuild = 3, kShowPublic = 4, kShowOtherServer = 5;

// A message without a chatType counts as channel 0, so callers can cast the result to EnumChatType
// without checking for a missing value.
int channelOf(const ChatMessage& m) { return m.chatType.value_or(0); }

// Values 1 and 2 have a text each; 3, a missing value and any other number share the third, so the
// result is never left undecided.
std::string postText(std::optional<int> competence) {
    const int c = competence.value_or(3);
    return data::text(c == 1 ? "common_faction_no_1" : c == 2 ? "common_faction_no_2" : "common_faction_no_3");
}

// Adds the scaled width to x, which is the right edge as long as the position marks the widget's
// left side: x 100, width 80 and scale 0.5 give 140.
float rightOf(const QKWidget& w) { return w.getPositionX() + w.getSize().width * w.getScaleX(); }

}  // namespace

// The order of the steps matters. Escaping comes before the emoticons are replaced, because their
// markup would otherwise be escaped as well and show as text. Without a ChatManager the typed
// codes simply stay in the line.
std::string cellText(const ChatMessage& message) {
    std::string text = kit::stripEmoji(message.content.value_or(""));
    if (!message.isSystem()) text = richEscaped(text);
    if (auto* chat = Game::current().find<ChatManager>())
        text = kit::replaceEmoticons(std::move(text), chat->getSmileConfig());
    // The paragraph holds one "%s": the text goes in once and is never read as a format.
    std::string paragraph = ChatManager::getPublicStr();
    // If the paragraph has no placeholder it is returned as it stands, without the message. A "%s"
    // typed by a player stays literal, since the search ran on the paragraph before the text went
    // in.
    const auto at = paragraph.find("%s");
    if (at != std::string::npos) paragraph.replace(at, 2, text);
    return paragraph;
}

// An empty result means no tag, and refreshUI then hides the label. A guild line always gets a
// tag, because postText has a default, while public and server lines get one only when their ids
// are set.
std::optional<std::string> cellTag(const ChatMessage& m) {
    // The tag is a plain label: the name shows as it is, less its emoji, with no entities.
    const auto bracketed = [](const std::string& s) { return "（" + kit::stripEmoji(s) + "）"; };
    switch (static_cast<EnumChatType>(channelOf(m))) {
        case EnumChatType::Public:
            if (m.guildId.value_or(0) > 0) return bracketed(m.guildName.value_or(""));
            return std::nullopt;
        case EnumChatType::Gang:
            // A system-sent guild line with selector 1 names the guild; the other guild lines show
            // the sender's post.
            if (m.systemMsg && m.showGuidNameOrPosition == 1) return bracketed(m.guildName.value_or(""));
            return postText(m.competence);
        case EnumChatType::Server:
            // Both parts are needed: an id without a name would leave a pair of empty brackets.
            if (m.serverId.value_or(0) != 0 && !m.serverName.value_or("").empty())
                return bracketed(m.serverName.value_or(""));
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

PublicMessageCell::PublicMessageCell() : BaseLayer(std::string(kLayout)) {
    setName("PublicMessageCell");
    setClassName("PublicMessageCell");
}

// Prepares the layout once, before the first message. The home positions must be read here, while
// the widgets still stand where the layout put them; later redraws move them and return to these
// values.
void PublicMessageCell::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // Puts a rich text box exactly where a label stands, with the same size, anchor, position,
    // parent and z-order, then empties the label. The layout thus still decides the place while
    // the box can draw markup.
    const auto box = [&](std::string_view name) {
        auto* label = find<QKLabel>(name);
        auto rich = QKRichText::create(label->getSize());
        rich->setFontSize(20);
        rich->setAnchorPoint(label->getAnchorPoint());
        rich->setPosition(label->getPosition());
        label->getParent()->addChild(rich, label->getLocalZOrder());
        label->setText("");
        return rich;
    };
    text_ = box("txt_msg");
    special_ = box("txt_hbmsg");
    find("txt_msg")->setVisible(false);
    nameHome_ = find("txt_name")->getPosition();
    tagHome_ = find("txt_position")->getPosition();
    titleHome_ = find("img_title")->getPosition();
    find("img_title")->setVisible(false);
    find("img_ygq")->setVisible(false);
    find("img_vip")->setScale(kVipImageScale);
    for (const char* b : {"btn_accept", "btn_ignore", "btn_chakan", "btn_lingqu", "btn_wolaiyige", "btn_jieshou",
                          "btn_jujue", "img_hbbg"})
        find(b)->setVisible(false);
}

void PublicMessageCell::registerEvents() {
    // A second call would attach the handlers again, so the flag lets the first one alone through.
    if (registered_) return;
    registered_ = true;
    onClick("btn_accept", [this] { answerInvitation(true); });
    onClick("btn_ignore", [this] { answerInvitation(false); });
    const auto packets = [](auto act) { openFeature<guild::RedPacketManager>("guild red packets", act); };
    // The id is taken from message_ at the moment of the tap, not when the handler is attached, so
    // a cell that has since received another message acts for the row it now shows.
    onClick("btn_chakan", [this, packets] {
        packets([id = message_.redPacketGmId.value_or(0)](auto& r) { r.openLuckRankLayer(id); });
    });
    onClick("btn_wolaiyige", [packets] { packets([](auto& r) { r.openMainLayer(); }); });
    onClick("btn_lingqu", [this, packets] {
        packets([id = message_.redPacketGmId.value_or(0)](auto& r) { r.requestGetRedPacket(id); });
    });
    // Team invitations (0 accepts, 1 refuses): the tapped answer takes no second tap.
    const auto answer = [this](const char* button, int value) {
        // Touch is switched off before the answer goes out. refreshUI switches it on again when it
        // next draws a team invitation in this cell.
        find(button)->setTouchEnabled(false);
        answerTeamInvitation(value);
    };
    onClick("btn_jieshou", [answer] { answer("btn_jieshou", 0); });
    onClick("btn_jujue", [answer] { answer("btn_jujue", 1); });
}

// Chooses the receiver by the dungeon manager's state at the time of the tap, not by what the row
// showed when it was drawn. Here 0 accepts and 1 refuses, unlike the 1 and 2 that answerInvitation
// sends for a guild.
void PublicMessageCell::answerTeamInvitation(int answer) {
    auto* dungeon = Game::current().find<trials::ShiXinTaiManager>();
    if (!dungeon || !dungeon->isInvited()) {
        openFeature<tournaments::KingOfWarManager>("king war", [this, answer](auto& contest) {
            contest.requestJoinTeamByInvitation(message_.teamId.value_or(0), answer);
        });
        return;
    }
    // The dungeon's invitation: an accepted one leaves the chat for the dungeon's main screen.
    // The answer goes to the leader of the row's own invitation, not to the latest one's.
    const auto leader = message_.leader.value_or(0);
    // Despite its name this call carries both answers; the value decides which one. The local
    // leader copy serves the deletions below, so they need nothing from the cell after the chat
    // layer has been closed.
    dungeon->refuseInvite(answer, message_.leader);
    if (answer == 0) {
        auto& alerts = the<AlertManager>();
        alerts.addLayerByFile(trials::ShiXinTaiManager::kMainLayerPath, LayerMode::BlockAndGray, LayerTween::None);
        if (logic_)
            alerts.closeLayer(*logic_);
        else
            alerts.close();
        alerts.show();
        dungeon->deleteInvitationMsg(leader);
        return;
    }
    // A refusal keeps the chat open, so the table is redrawn after the deletion to drop the
    // answered row. The order matters: a redraw before it would still find the message.
    dungeon->deleteInvitationMsg(leader);
    if (logic_) logic_->refreshTableView();
}

// before and after are keys into the text table, not finished text, whereas name is used directly
// once cleaned. With before "KingWarMyTeam" the line opens with that key's text in black, followed
// by the name in red.
std::string teamInvitationText(std::string_view before, const std::string& name, std::string_view after) {
    const auto font = [](std::string_view colour, const std::string& text) {
        return "<font color=\"" + std::string(colour) + "\" fontSize=\"20\">" + text + "</font>";
    };
    // The name is the inviter's own: it goes in as text, never as markup or a format.
    return "<p style=\"text-align:left\">" + font("#000000", data::text(before)) +
           font("#FF0000", kit::cleanPlayerText(name)) + font("#000000", data::text(after)) + "</p>";
}

// Keeps a copy rather than a reference, because the buttons use the message long after this call
// has returned.
void PublicMessageCell::setMessage(const ChatMessage& message) {
    message_ = message;
    refreshUI();
}

// Assumes that refreshUI has just put the widgets back to their home positions and shown the VIP
// text. A level that matches neither branch therefore keeps the plain text mark.
void PublicMessageCell::drawVip(int vipLevel) {
    auto* vipText = find("txt_vip");
    auto* vipImage = find<QKImage>("img_vip");
    if (vipLevel >= kFirstAnimatedVip && vipLevel <= kLastAnimatedVip) {
        vipText->setVisible(false);
        vipImage->setVisible(true);
        kit::addVipEffect(*vipImage, vipLevel, kVipEffectScale);
    } else if (vipLevel == settings::SettingManager::TAG_VIP_YINCANG) {
        vipText->setVisible(false);
        vipImage->setVisible(false);
        // With the VIP mark gone, name, tag and title close the gap by moving 60 to the left: a
        // name whose home is x 200 lands on 140. The shift is taken from the home position, so
        // repeated calls do not add up.
        const Vec2 shift{-kHiddenVipShift, 0};
        find("txt_name")->setPosition(nameHome_ + shift);
        find("txt_position")->setPosition(tagHome_ + shift);
        find("img_title")->setPosition(titleHome_ + shift);
    }
}

// Rebuilds the whole row from message_. Steps that hide or reset come before those that show,
// because the cell may still carry the buttons, shifts, texture or flip of the message it drew
// before.
void PublicMessageCell::refreshUI() {
    const auto& m = message_;
    auto* name = find<QKLabel>("txt_name");
    auto* tag = find<QKLabel>("txt_position");
    auto* title = find<QKImage>("img_title");
    auto* icon = find<QKImage>("img_icon");
    auto* vipText = find("txt_vip");
    // 1. Head, name, level and VIP, from a clean slate.
    vipText->setVisible(true);
    find("img_vip")->setVisible(false);
    name->setPosition(nameHome_);
    tag->setPosition(tagHome_);
    title->setPosition(titleHome_);
    const auto* row = data::RoleData().objectByID(m.icon.value_or(0));
    const int vip = m.vipLevel.value_or(0);
    const auto* fallback = data::RoleData().objectByID(1);
    // The picture falls back in two steps: the message's own role, then role 1, then the system
    // head. The row pointer itself stays null in the fallback case, so the level and VIP texts
    // below use their fixed defaults.
    icon->setTexture(row ? row->getIconPath() : fallback ? fallback->getIconPath() : kSystemHead);
    kit::addFrameImg(*icon, m.headPicFrame);
    name->setText(m.name.value_or(""));
    kit::setLabelText(vipText, row ? "o" + std::to_string(vip) : "1");
    find<QKLabel>("txt_level")->setText(row ? std::to_string(m.level.value_or(0)) : "1");
    if (row) drawVip(vip);
    // 2. Text; 3. time of day.
    text_->setText(cellText(m));
    special_->setText("");
    // The timestamp is in milliseconds while the formatter takes seconds: 1500000 becomes 1500. A
    // message without one shows an empty time instead of the epoch's.
    find<QKLabel>("txt_time")
        ->setText(m.timestamp ? data::GetCorrectDate("%X", static_cast<double>(*m.timestamp) / 1000) : "");
    // 4. System or player.
    const bool system = m.isSystem();
    // A record that carries no level (a team invitation) shows none.
    for (const char* w : {"txt_level", "lbl_level"}) find(w)->setVisible(!system && (!row || m.level));
    // Runs after the head and VIP mark were drawn for a player, so that it can override them. A
    // system line may well have a role row, and its VIP mark would otherwise remain.
    if (system) {
        vipText->setVisible(false);
        find("img_vip")->setVisible(false);
        // Where the VIP mark would stand, on the name's own line (the mark stands by its glyphs' box, not a line).
        name->setPosition({vipText->getPositionX() - kSystemNameShift, nameHome_.y});
        icon->setTexture(kSystemHead);
    } else if (row) {
        drawVip(vip);
    }
    // 5. Controls reset.
    for (const char* b : {"btn_accept", "btn_ignore", "btn_chakan", "btn_lingqu", "btn_wolaiyige", "btn_jieshou",
                          "btn_jujue", "img_hbbg"})
        find(b)->setVisible(false);
    // A team invitation: the dungeon's while one is pending, else the contest's while the player has no contest
    // team; either offers its answers.
    if (channelOf(m) == static_cast<int>(EnumChatType::Team)) {
        // This asks about the player's pending invitation, not about this row, so it holds for
        // whichever team line is being drawn.
        const bool dungeonInvited = askFeature<trials::ShiXinTaiManager>(false, [](auto& d) { return d.isInvited(); });
        // The dungeon excludes the contest here, so at most one of the two texts below is written.
        // A row without a teamId cannot be a contest invitation, as the answer has to name the
        // team.
        const bool contestInvited =
            !dungeonInvited && m.teamId &&
            !askFeature<tournaments::KingOfWarManager>(false, [](auto& k) { return k.checkIsInTeam(); });
        if (dungeonInvited)
            special_->setText(teamInvitationText("ShiXinTaiInvite4", m.name.value_or(""), "ShiXinTaiInvite1"));
        if (contestInvited)
            special_->setText(teamInvitationText("KingWarMyTeam", m.teamName.value_or(""), "KingWarInviteJoin"));
        if (dungeonInvited || contestInvited) {
            // The invitation is drawn in special_, so the ordinary text is emptied to keep the two
            // boxes from showing at once.
            text_->setText("");
            for (const char* b : {"btn_jieshou", "btn_jujue"}) {
                find(b)->setVisible(true);
                // Needed because a tap on either answer disables that button, and the cell may now
                // hold a different invitation.
                find(b)->setTouchEnabled(true);
            }
        }
    }
    // Takes off the head's previous listener first. Rows that end up without a showType, and
    // system rows, then do not open the popup of an earlier sender.
    kit::addInfoListen(*icon, false);
    // Flipped is the normal state; the guild notice case below turns it off for its emblem, so it
    // must be set again on each redraw.
    icon->setFlipX(true);
    // 6. The channel's tag and head tap.
    const auto tagText = cellTag(m);
    tag->setVisible(tagText.has_value());
    tag->setText(tagText.value_or(""));
    // Has to follow the name's text and position, since both decide where its right edge lies.
    // Only x changes; y stays as set above.
    if (tagText) tag->setPositionX(rightOf(*name));
    std::optional<int> showType;
    std::optional<int> serverId;
    switch (static_cast<EnumChatType>(channelOf(m))) {
        case EnumChatType::Public:
            showType = kShowPublic;
            break;
        case EnumChatType::PrivateChat:
            showType = kShowFriend;
            break;
        case EnumChatType::Gang:
            // A system-sent guild line opens the sender's popup only with selector 2; lines
            // without that flag do so regardless of the selector.
            if (!m.systemMsg || m.showGuidNameOrPosition == 2) showType = kShowGuild;
            // The invite buttons appear while the invitation is younger than 86400 seconds. One
            // stamped 1000999 ms counts as second 1000, so it keeps them up to second 87399 and is
            // drawn without them from 87400 on. A missing timestamp counts as 0.
            if (m.systemMsg && m.showInviteBtns &&
                nowSeconds() - std::floor(static_cast<double>(m.timestamp.value_or(0)) / 1000) < kInvitationSeconds) {
                find("btn_accept")->setVisible(true);
                find("btn_ignore")->setVisible(true);
            }
            break;
        case EnumChatType::FactionNotice:
            // The name takes the hidden VIP mark's place after the guild's level (the text box's left edge would put
            // it over the level in this layout).
            name->setPositionX(vipText->getPositionX());
            vipText->setVisible(false);
            find("img_vip")->setVisible(false);
            // This one level value serves as a marker, so the number and its caption are hidden
            // rather than shown as a real level.
            if (m.level.value_or(0) == kSystemRedPacketLevel)
                for (const char* w : {"txt_level", "lbl_level"}) find(w)->setVisible(false);
            // A guild notice wears the own guild's emblem.
            if (const auto emblem =
                    askFeature<guild::FactionManager>(std::string(), [](auto& g) { return g.getMyBannerIconPath(); });
                !emblem.empty())
                icon->setTexture(emblem);
            icon->setFlipX(false);
            break;
        case EnumChatType::Server:
            // The popup for another server needs the server's id as well, so it is offered under
            // the same condition as the tag.
            if (tagText) showType = kShowOtherServer, serverId = m.serverId;
            break;
        case EnumChatType::Team:
            showType = kShowGuild;
            break;
        default:
            break;
    }
    // The listener is attached last, once type and server are known. System rows are left out
    // whatever the switch chose, since they wear the system head and stand for no player.
    if (showType && !system) kit::addInfoListen(*icon, true, *showType, m.playerId.value_or(0), serverId);
    // Must come after the control reset and after the text was set, because a known red packet
    // shows its own buttons and replaces the text.
    const int channel = channelOf(m);
    if (channel == static_cast<int>(EnumChatType::Gang) || channel == static_cast<int>(EnumChatType::FactionNotice))
        drawRedPacket();
    // 7. Title; 8, 9. badges; 10. guide mark.
    const int place = m.titleType.value_or(0);
    // Places 1 to 10 have a title picture; 0, which also stands for a missing value, and 11 or
    // more leave the title hidden.
    title->setVisible(false);
    if (place >= kMinTitle && place <= kMaxTitle) {
        title->setVisible(true);
        if (auto* picture = dynamic_cast<QKImage*>(title))
            picture->setTexture(rankings::RankManager::getTitlePic(place));
        // Follows the tag if one is visible, otherwise the name, with a gap of 10: a tag ending at
        // 300 puts the title at 310.
        title->setPositionX((tag->isVisible() ? rightOf(*tag) : rightOf(*name)) + kTitleGap);
    }
    // Comes after the title, because the badges read its visibility and right edge.
    placeBadges();
    // Only the lowest bit counts: a guideType of 1 or 3 shows the mark, 2 or a missing value hides
    // it.
    find("img_zdy")->setVisible(m.guideType && (*m.guideType & 1) != 0);
}

std::string redPacketPicture(int kind) {
    switch (kind) {
        case 2:
            return "ui_new/chat/img_5000hb.png";
        case 3:
            return "ui_new/chat/img_1whb.png";
        default:
            return "ui_new/chat/img_bphb.png";
    }
}

std::string redPacketText(int kind, const std::string& blessing) {
    // The red-packet model has already cleaned a member's blessing; a system packet's text keeps its markup.
    return "<p style=\"text-align:left\"><img src=\"" + redPacketPicture(kind) +
           "\"></img><font color=\"#000000\" fontSize=\"20\">" + blessing + "</font></p>";
}

// Turns a plain guild line into a red packet row. It returns early, leaving the text drawn by
// refreshUI, when the id is missing or not positive or when the manager cannot be found.
void PublicMessageCell::drawRedPacket() {
    const auto id = message_.redPacketGmId.value_or(0);
    if (id <= 0) return;
    auto* packets = Game::current().find<guild::RedPacketManager>();
    const auto* packet = packets ? packets->getRedPacketByGmId(id) : nullptr;
    if (!packet) return;  // a packet the model does not know reads as a plain line
    find("btn_chakan")->setVisible(true);
    // An undecided answer counts as not receivable, so the row offers btn_wolaiyige instead of
    // btn_lingqu. Exactly one of these two is shown, next to btn_chakan.
    const bool open = packets->isRedPacketCanReceiveByObject(packet).value_or(false);
    find(open ? "btn_lingqu" : "btn_wolaiyige")->setVisible(true);
    find("img_hbbg")->setVisible(true);
    special_->setText(redPacketText(message_.redPacketId.value_or(0), message_.content.value_or("")));
    text_->setText("");
}

// Puts up to two badges behind the last visible part of the name row. It reads finished positions,
// so name, tag and title have to be placed before it is called.
void PublicMessageCell::placeBadges() {
    auto* panel = find("panel_msg");
    auto* name = find("txt_name");
    auto* tag = find("txt_position");
    auto* title = find("img_title");
    // The title wins over the tag and the tag over the name, as this is their order from left to
    // right. A title ending at 300 puts the first badge at 305.
    const float after = title->isVisible() ? rightOf(*title) + kBadgeGap
                        : tag->isVisible() ? rightOf(*tag) + kBadgeGap
                                           : rightOf(*name) + kBadgeGap;
    // Level with the name's middle: the name stands by its top, and a badge there stood half above the row.
    const Rect nameBox = name->getBoundingBox();
    // Works with the badges' vertical anchor of 0.5: a name box from y 40 with height 24 gives 52,
    // and the badge is centred on that line.
    const float y = nameBox.minY() + nameBox.size.height / 2;
    // The panel owns the badges and the cell holds weak pointers, so a badge already gone with its
    // parent is skipped. Without the removal a cell drawn twice would collect badges on top of
    // each other.
    if (auto old = starBadge_.lock()) old->removeFromParent();
    if (auto old = ladderBadge_.lock()) old->removeFromParent();
    starBadge_.reset();
    ladderBadge_.reset();
    auto* stars = Game::current().find<arena::StarHeroManager>();
    float x = after;
    if (stars && stars->getServerSwitchStatue() && message_.starHeroRanking.value_or(0) > 0)
        if (auto badge = kit::getStarHeroEffect()) {
            badge->setAnchorPoint({0, 0.5f});
            badge->setPosition({x, y});
            panel->addChild(badge, kBadgeZ);
            starBadge_ = badge;
            // Moves the start for the ladder badge past this one. When no star badge is drawn, x
            // stays at the first place and the ladder badge takes it.
            x = kit::besideStarBadge(*badge);
        }
    auto* player = Game::current().find<model::MainPlayer>();
    const bool ladderOpen = player && player->getServerSwitchStatue(data::ServerSwitchType::CrossZhengBa);
    // The check for a value above 0 also proves that the optional is set, which the dereference
    // below relies on.
    if (ladderOpen && message_.ladderGrade.value_or(0) > 0)
        if (auto badge = kit::getCrossZhengBaEffect(*message_.ladderGrade)) {
            badge->setAnchorPoint({0, 0.5f});
            badge->setPosition({x, y});
            panel->addChild(badge, kBadgeZ);
            ladderBadge_ = badge;
        }
}

// Checks the age again at the tap, because the row may have been drawn in time and stayed on
// screen past the limit. At exactly 86400 seconds the invitation has expired, matching the
// condition under which refreshUI shows the buttons.
void PublicMessageCell::answerInvitation(bool accept) {
    const double age = nowSeconds() - std::floor(static_cast<double>(message_.timestamp.value_or(0)) / 1000);
    if (age >= kInvitationSeconds) {
        toastMessage(data::text("publicMessageCell_time_out"));
        find("btn_accept")->setVisible(false);
        find("btn_ignore")->setVisible(false);
        return;
    }
    // The guild manager receives 1 for accept and 2 for refuse. Both values are copied into the
    // call, so it does not refer back to the cell.
    openFeature<guild::FactionManager>(
        "guild", [accept, id = message_.guildId.value_or(0)](auto& g) { g.operateInvitation(accept ? 1 : 2, id); });
}

TimeSpilt::TimeSpilt() : BaseLayer(std::string(kLayout)) {
    setName("TimeSpilt");
    setClassName("TimeSpilt");
}

// A separator carries its finished text in expression; content is not used here.
void TimeSpilt::setMessage(const ChatMessage& separator) {
    find<QKLabel>("txt_timestamp")->setText(separator.expression);
}

OldSpilt::OldSpilt() : BaseLayer(std::string(kLayout)) {
    setName("OldSpilt");
    setClassName("OldSpilt");
}

void OldSpilt::setMessage(const ChatMessage& separator) {
    find<QKLabel>("txt_timestamp")->setText(separator.expression);
}

// Shares the layout and class name of PublicMessageCell but not its logic, so the widget names
// used below must exist in that one layout.
GMMessageCell::GMMessageCell() : BaseLayer(std::string(PublicMessageCell::kLayout)) {
    setName("GMMessageCell");
    setClassName("PublicMessageCell");
}

// Widgets hidden here stay hidden, because this class's refreshUI does not touch their visibility.
// The home position of the name is needed again whenever a hidden VIP mark has shifted it.
void GMMessageCell::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    nameHome_ = find("txt_name")->getPosition();
    tagHome_ = find("txt_position")->getPosition();
    titleHome_ = find("img_title")->getPosition();
    find("img_vip")->setScale(kVipImageScale);
    // What a GM line never shows.
    for (const char* w : {"txt_position", "img_title", "img_zdy", "img_ygq", "img_hbbg", "txt_hbmsg", "btn_accept",
                          "btn_ignore", "btn_chakan", "btn_lingqu", "btn_wolaiyige", "btn_jieshou", "btn_jujue"})
        find(w)->setVisible(false);
}

void GMMessageCell::registerEvents() {
    onClick("img_head", [] {});  // the head answers no tap
}

void GMMessageCell::setMessage(const ChatMessage& message) {
    message_ = message;
    refreshUI();
}

void GMMessageCell::refreshUI() {
    const auto& m = message_;
    const auto* row = data::RoleData().objectByID(m.roleId.value_or(0));
    // Without a role row there is no head to draw, so the whole cell disappears and the rest is
    // skipped. The same line shows it again when a later message has a row.
    ui()->setVisible(row != nullptr);
    if (!row) return;
    auto* vipText = find("txt_vip");
    auto* vipImage = find<QKImage>("img_vip");
    vipText->setVisible(true);
    vipImage->setVisible(false);
    find("txt_name")->setPosition(nameHome_);
    find<QKImage>("img_icon")->setTexture(row->getIconPath());
    find<QKImage>("img_head")->setTexture(data::GetColorIconByQuality(m.quality.value_or(0)));
    find<QKLabel>("txt_name")->setText(m.name.value_or(""));
    const int vip = m.vipLevel.value_or(0);
    kit::setLabelText(vipText, "o" + std::to_string(vip));
    find<QKLabel>("txt_level")->setText(std::to_string(m.level.value_or(0)));
    auto* text = find<QKLabel>("txt_msg");
    // Here the layout's own label is used, which PublicMessageCell hides in favour of its rich
    // text box.
    text->setVisible(true);
    text->setText(m.content.value_or(""));  // a label, not rich text: the line shows as it stands
    find<QKLabel>("txt_time")
        ->setText(m.timestamp ? data::GetCorrectDate("%X", static_cast<double>(*m.timestamp) / 1000) : "");
    if (vip >= kFirstAnimatedVip && vip <= kLastAnimatedVip) {
        vipText->setVisible(false);
        vipImage->setVisible(true);
        kit::addVipEffect(*vipImage, vip, kVipEffectScale);
    } else if (vip == settings::SettingManager::TAG_VIP_YINCANG) {
        vipText->setVisible(false);
        // Only the name has to close the gap, since tag and title are not visible in this cell.
        find("txt_name")->setPosition(nameHome_ + Vec2{-kHiddenVipShift, 0});
    }
}

}  // namespace nf::chat
