/*
 * Keeps the player's state in the team contest and carries it between server and screens. The
 * constructor registers the handlers; a request shows the loading indicator and sends a message,
 * and a handler stores what arrives and dispatches an event for the screens. The central record is
 * myTeamInfo_, replaced whole on each team update and tested through checkIsInTeam. Two values
 * bridge a request and its answer: openMainLayerFlag_ lets an accepted invitation open the contest
 * once the team arrives, and requestJoinTeamByInvitationMsg_ names the invitation to delete after
 * a refusal.
 */
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/tournaments/KingWarScreens.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/friends/FriendTeam.h"
#include "game/features/lineup/LineupTypes.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/model/MainPlayer.h"
#include "messages/tournaments.h"

namespace nf::tournaments {

namespace {
/// The marquee's display type of the contest's broadcasts.
constexpr int kContestNotices = 32;
// Stands in for the leader's icon when there is no team or the leader is not among its members.
constexpr int kNoLeaderIcon = 1;
constexpr int kAccept = 0;

// The reference points into the message or to the shared empty vector, so it must not outlive the
// message.
template <class T>
const std::vector<T>& listOf(const std::optional<std::vector<T>>& list) {
    static const std::vector<T> kNone;
    return list ? *list : kNone;
}

/// "id,id,..." by grid position as a line-up; pieces that are no number stand empty.
std::int64_t ownId() {
    // Gives the player's own id, or 0 while there is no MainPlayer. onContestTeamChatMsg compares
    // it with the sender of a chat line.
    const auto* player = Game::current().find<model::MainPlayer>();
    return player ? player->getPlayerId() : 0;
}
}  // namespace

KingOfWarManager::KingOfWarManager() {
    addProto(&KingOfWarManager::onStatus);
    addProto(&KingOfWarManager::onContestTeamUpdate);
    addProto(&KingOfWarManager::onTeamInviteMsg);
    addProto(&KingOfWarManager::onContestInvitationMsg);
    addProto(&KingOfWarManager::onRefuseSuccessMsg);
    addProto(&KingOfWarManager::onContestTeamChatMsg);
    // Adds the handlers defined in KingOfWarFights.cpp; without this call scores, bets and reports
    // would have no receiver.
    registerFights();
}

void KingOfWarManager::restart() {
    activityState_ = 0;
    myTeamInfo_.reset();
    invitationHistory_.clear();
    teamChatList_.clear();
    teamRedState_ = false;
    // A refusal or a drop must not leave the next team to open the contest by itself.
    openMainLayerFlag_ = false;
    restartFights();
}

bool KingOfWarManager::mainLayerOpen() const {
    // The layer is looked up by the same kMainPath under which openMainLayer adds it. Without an
    // AlertManager it counts as closed.
    auto* alerts = Game::current().find<AlertManager>();
    return alerts && alerts->getLayerByName(kMainPath);
}

void KingOfWarManager::openMainLayer() {
    if (activityState_ == ActivityState_unOpen) return;
    // A function without an open level in the table counts as level 0, and without a MainPlayer
    // the level is not tested; neither case blocks the screen.
    const int level = data::FunctionOpenConfigure().getOpenLevel(kOpenFunction).value_or(0);
    const auto* player = Game::current().find<model::MainPlayer>();
    if (player && player->getLevel() < level)
        return (void)toastMessage(
            data::stringUtils::format(data::text("common_function_openlevel"), level).value_or(""));
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kMainPath);
    alerts.show();
}

// --- the team ----------------------------------------------------------------------------------------------------

std::optional<std::int64_t> KingOfWarManager::getMyTeamId() const {
    // Both dereferences below lean on this test, so checkIsInTeam must be true only when the
    // record and its team exist.
    if (!checkIsInTeam()) return std::nullopt;
    return myTeamInfo_->team->id;
}

std::pair<std::string, int> KingOfWarManager::getMyTeamLeaderInfo() const {
    if (!checkIsInTeam()) return {"", kNoLeaderIcon};
    const ContestTeam& team = *myTeamInfo_->team;
    for (const auto& m : team.member)
        if (m.playerId == team.leader) return {team.name, m.useIcon};
    return {team.name, kNoLeaderIcon};
}

bool KingOfWarManager::checkIsLastChampion(std::optional<std::int64_t> teamId) const {
    // The first test matters: with no id given and no team of one's own, both sides would be empty
    // optionals, and those compare equal.
    return teamId && getMyTeamId() == teamId;
}

bool KingOfWarManager::checkIsInMyTeamByPlayerID(std::int64_t playerId) const {
    if (!checkIsInTeam()) return false;
    const auto& members = myTeamInfo_->team->member;
    return std::ranges::any_of(members, [playerId](const auto& m) { return m.playerId == playerId; });
}

// The record's playerId list holds the players already invited. onTeamInviteMsg extends it and
// each team update replaces it.
bool KingOfWarManager::checkInvitationFriendTable(std::int64_t playerId) const {
    return myTeamInfo_ && std::ranges::find(myTeamInfo_->playerId, playerId) != myTeamInfo_->playerId.end();
}

void KingOfWarManager::setTeamChatRedState(bool on) { teamRedState_ = on; }

ContestTeam KingOfWarManager::teamOf(const s2c::ContestTeam& t) {
    // The braces fill both structs by position, so the order has to follow their declarations.
    // Absent numbers become 0 and absent texts empty.
    ContestTeam team{t.id.value_or(0),   t.name.value_or(""),    t.leader.value_or(0),
                     t.type.value_or(0), t.serverId.value_or(0), {}};
    for (const auto& m : listOf(t.member))
        team.member.push_back({m.playerId.value_or(0), m.name.value_or(""), m.power.value_or(0), m.useIcon.value_or(0),
                               m.frameId.value_or(0), m.vipLevel.value_or(0), m.level.value_or(0),
                               m.inspireNum.value_or(0), m.inspireSycee.value_or(0),
                               positionOf(m.position.value_or("")), m.serverId.value_or(0), m.loginTime.value_or(0)});
    return team;
}

// Accepts a single digit only: "3" gives 3, while an empty text, "12" and "a" give 0. A 0 means
// that no slot is named, which sends memberAt to the place in the list.
int KingOfWarManager::positionOf(std::string_view text) {
    if (text.size() != 1 || text[0] < '0' || text[0] > '9') return 0;
    return text[0] - '0';
}

// --- requests ----------------------------------------------------------------------------------------------------

void KingOfWarManager::requestJoinTeam(int type, std::optional<std::string> name) {
    showLoading();
    send(c2s::CONTEST_TEAM_REQUEST{type, name.value_or(kDefaultTeamName)});
}

void KingOfWarManager::requestSignUp() {
    if (activityState_ != ActivityState_SignUp && activityState_ != ActivityState_Score)
        return (void)toastMessage(data::text("CrossFightBattle_ApplyOutTime"));
    showLoading();
    send(c2s::CONTEST_TEAM_SIGN_UP_REQUEST{0});
}

void KingOfWarManager::requestRemoveMember(std::optional<std::int64_t> /*ignored*/, std::int64_t playerId) {
    const auto team = getMyTeamId();
    if (!team) return;
    // The chat is emptied as soon as the request goes out, without waiting for the answer.
    teamChatList_.clear();
    showLoading();
    send(c2s::CONTEST_TEAM_REMOVE_MEMBER_REQUEST{*team, playerId});
}

void KingOfWarManager::requestChangeTeamPos(std::int64_t teamId, const std::vector<std::int64_t>& playerIds) {
    showLoading();
    send(c2s::CHANGE_CONTEST_TEAM_POSITION_REQUEST{teamId, playerIds});
}

void KingOfWarManager::requestInvitationFriend(const std::vector<std::int64_t>& playerIds) {
    const auto team = getMyTeamId();
    // The return has to come before showLoading, since without a request no answer would arrive to
    // hide the indicator.
    if (!team) return;
    showLoading();
    send(c2s::CONTEST_TEAM_INVITE_REQUEST{*team, playerIds});
}

void KingOfWarManager::requestJoinTeamByInvitation(std::int64_t teamId, int answer) {
    // Only an accepted invitation brings a team whose arrival opens the contest.
    if (answer == kAccept) openMainLayerFlag_ = true;
    // onRefuseSuccessMsg reads nothing from its message, so the team id is kept here to find the
    // invitation to delete.
    requestJoinTeamByInvitationMsg_ = std::make_pair(teamId, answer);
    showLoading();
    send(c2s::CONTEST_TEAM_JOIN_REQUEST{teamId, answer});
}

void KingOfWarManager::sendTeamChatMsg(std::optional<std::int64_t> teamId, const std::string& text) {
    showLoading();
    send(c2s::CONTEST_TEAM_CHAT_REQUEST{teamId.value_or(0), text});
}

void KingOfWarManager::requestInspireTeam(std::int64_t teamId, std::int64_t playerId, int sycee) {
    showLoading();
    send(c2s::CONTEST_TEAM_INSPIRE_REQUEST{teamId, playerId, sycee});
}

// --- openers -----------------------------------------------------------------------------------------------------

void KingOfWarManager::openChatLayer() {
    if (!checkIsInTeam()) return (void)toastMessage(data::text("KingWarNoTeamJoin"));
    openFeature<chat::ChatManager>("chat", [](auto& chat) { chat.openMainLayer(chat::ChatManager::kSideTeam); });
}

void KingOfWarManager::openMyTeamLayer() {
    if (!checkIsInTeam()) return (void)toastMessage(data::text("KingWarNoTeamJoin"));
    KingWarMyTeamLayer::open();
}

void KingOfWarManager::openInvitationLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(friends::FriendTeam::kPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

// --- server messages ---------------------------------------------------------------------------------------------

void KingOfWarManager::onStatus(const s2c::CONTEST_STATUS_RESPONSE& message) {
    const int status = message.status.value_or(0);
    // Waiting contest lines are cleared on each score or final status, even a repeated one, before
    // any event goes out.
    if (status == ActivityState_Score || status == ActivityState_Final)
        if (auto* notices = Game::current().find<chat::NotifyManager>()) notices->clearMsgByType(kContestNotices);
    // A change is stored first and then sends NeedSwitchLayerMsg alone. A repeated status is
    // silent except in the final, where it sends UpdateActivityState.
    if (status != activityState_) {
        activityState_ = status;
        return dispatch(NeedSwitchLayerMsg);
    }
    if (status == ActivityState_Final) dispatch(UpdateActivityState);
}

// Shared by onContestTeamUpdate and onContestScoreRankInfo, as both messages carry a defence
// line-up.
void KingOfWarManager::syncLineups(const std::optional<std::string>& defFromation) {
    syncChampionsDefence(defFromation);
}

void KingOfWarManager::onContestTeamUpdate(const s2c::MY_CONTEST_TEAM_RESPONSE& message) {
    hideLoading();
    // Has to be read before the new record is stored, because the steps below compare the old
    // state with the new one.
    const bool hadTeam = checkIsInTeam();
    // Starts blank, so a field missing from the message clears the old value instead of keeping
    // it.
    ContestTeamRecord next;
    if (message.team) next.team = teamOf(*message.team);
    next.signUp = message.signUp;
    next.leiZhuTeamId = message.leiZhuTeamId;
    next.bet = message.bet;
    next.playerId = listOf(message.playerId);
    next.atkFormation = message.atkFormation;
    next.defFromation = message.defFromation;

    // Losing the team switches the screen. Gaining one removes its invitation and may open the
    // contest, but still sends the plain update, as does a change between two teams.
    const Event<>* event = &UpdateTeamInfoMsg;
    if (hadTeam && !next.team) {
        event = &NeedSwitchLayerMsg;
        teamRedState_ = false;
    } else if (!hadTeam && next.team) {
        const auto id = next.team->id;
        const auto it = std::ranges::find_if(invitationHistory_, [id](const auto& m) { return m.teamId == id; });
        if (it != invitationHistory_.end()) invitationHistory_.erase(it);
        if (openMainLayerFlag_) {
            // Cleared before the opening, so one accepted invitation opens the screen at most
            // once.
            openMainLayerFlag_ = false;
            // A team made or joined from inside the contest's screen needs no second one.
            if (!mainLayerOpen()) openMainLayer();
        }
    }
    // Stored before the event goes out, so that listeners read the new team.
    myTeamInfo_ = std::move(next);
    syncLineups(myTeamInfo_->defFromation);
    dispatch(*event);
}

void KingOfWarManager::onTeamInviteMsg(const s2c::CONTEST_TEAM_INVITE_RESPONSE& message) {
    hideLoading();
    if (!message.playerId) return (void)toastMessage(data::text("KingWarInviteJoinFalse"));
    // The invited ids need a record to live in, even for a player who has none yet. They are added
    // to those already there, where checkInvitationFriendTable finds them.
    if (!myTeamInfo_) myTeamInfo_.emplace();
    for (const auto id : *message.playerId) myTeamInfo_->playerId.push_back(id);
    dispatch(friends::FriendManager::UpdateList);
}

void KingOfWarManager::onContestInvitationMsg(const s2c::CONTEST_INVITATION_INFO_RESULT& message) {
    for (const auto& e : listOf(message.infos)) {
        // Invitations are kept as chat messages with empty text. Their teamId is the key by which
        // a joined or refused team's invitation is later deleted.
        chat::ChatMessage m;
        m.chatType = static_cast<int>(data::EnumChatType::Team);
        m.content = "";
        m.playerId = e.playerId;
        m.name = e.name;
        m.level = e.level;
        m.serverId = e.serverId;
        m.roleId = e.icon;
        m.icon = e.icon;
        m.vipLevel = e.vip;
        m.timestamp = e.createTime;
        m.teamId = e.teamId;
        m.teamName = e.teamName;
        invitationHistory_.push_back(std::move(m));
    }
    // A player who already has a team gets the invitations stored, but no red mark and no event.
    if (checkIsInTeam()) return;
    teamRedState_ = true;
    dispatch(UpdateInvitationMsg);
}

void KingOfWarManager::onRefuseSuccessMsg(const s2c::REFUSE_SUCCESS_RESPONSE&) {
    hideLoading();
    if (requestJoinTeamByInvitationMsg_) {
        const auto id = requestJoinTeamByInvitationMsg_->first;
        const auto it = std::ranges::find_if(invitationHistory_, [id](const auto& m) { return m.teamId == id; });
        if (it != invitationHistory_.end()) invitationHistory_.erase(it);
    }
    // The remembered request and the flag are both cleared, so a team that arrives later does not
    // open the contest on account of an old invitation.
    requestJoinTeamByInvitationMsg_.reset();
    openMainLayerFlag_ = false;
    dispatch(UpdateInvitationMsg);
}

void KingOfWarManager::onContestTeamChatMsg(const s2c::CONTEST_TEAM_CHAT_RESPONSE& message) {
    hideLoading();
    const auto& batch = listOf(message.chat);
    for (const auto& e : batch) {
        chat::ChatMessage m;
        m.chatType = static_cast<int>(data::EnumChatType::Team);
        m.playerId = e.playerId;
        m.name = e.name;
        m.content = e.content;
        m.level = e.level;
        m.vipLevel = e.vipLevel;
        m.roleId = e.useIcon;
        m.icon = e.useIcon;
        m.competence = 0;
        m.quality = 0;
        m.timestamp = e.chatTime;
        m.headPicFrame = e.frameId;
        teamChatList_.push_back(std::move(m));
    }
    // Only the last line of the batch decides: with own id 7, senders 9 then 7 set no mark, while
    // 7 then 9 do. A missing sender counts as 0, and the mark also needs a team.
    if (!batch.empty() && batch.back().playerId.value_or(0) != ownId() && checkIsInTeam()) teamRedState_ = true;
    dispatch(UpdateNewChatMsg);
}

}  // namespace nf::tournaments
