/*
 * Sends the requests of a team dungeon, keeps what the replies bring and opens its screens. A
 * request goes out under a loading sign; the reply's handler takes the sign down, turns the
 * message's optional fields into plain records, stores them and then mostly dispatches an event on
 * which screens redraw. The player's own team and the list of teams share one slot, myTeamData, so
 * whichever reply came last decides what the team queries can answer. Invitations are kept apart
 * from that slot, as chat messages, and the latest one also serves as a fallback for naming a
 * team's leader.
 */
#include "game/features/trials/ShiXinTaiManager.h"

#include <algorithm>

#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/DropTables.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"
#include "game/data/TrialTables.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/campaign/MissionTipLayer.h"
#include "game/features/campaign/QuickPassReslutListLayer.h"
#include "game/features/chat/ChatMainLayer.h"
#include "game/features/trials/ShiXinTaiScreens.h"
#include "game/model/MainPlayer.h"
#include "game/model/RecoverableResRecord.h"
#include "messages/arena.h"
#include "messages/trials.h"
#include "widgets/QKImage.h"

namespace nf::trials {
namespace {

// Invitations are stored as chat messages of this type.
constexpr int kTeamChat = int(data::EnumChatType::Team);
/// The chat's side channel of teams.
constexpr int kTeamChannel = 5;
constexpr const char* kRedPoint = "ui_new/home/img_huangdian.png";
constexpr int kRedPointZ = 100;

// The dungeon's sweep: a row per copy swept.
const bool shiXinTaiSweepRegistered = [] {
    // Runs once during static initialisation, and the bool exists only to trigger it. The look is
    // registered under the same kSweepPath that showQuickPassReslutListLayer() opens, so the two
    // must keep using one key.
    campaign::QuickPassReslutListLayer::registerLook(ShiXinTaiManager::kSweepPath, "SXQuickPassReslutListLayer",
                                                     campaign::SweepLook::rewardsOnly("common_index_fight"));
    return true;
}();

// teamId, chapterId and leader stay optional, because an absent teamId is how checkIsInTeam()
// recognises that there is no team. The other fields fall back to 0 or an empty string.
RevengeTeam teamOf(const s2c::RevengeTeam& wire) {
    RevengeTeam team;
    team.teamId = wire.teamId;
    team.chapterId = wire.chapterId;
    team.leader = wire.leader;
    // Members are filled by position, so the order here must follow the field order of
    // RevengeMember.
    for (const auto& m : wire.member.value_or(std::vector<s2c::RevengeMember>{}))
        team.member.push_back({m.playerId.value_or(0), m.isAssist.value_or(0), m.serverId.value_or(0),
                               m.name.value_or(""), m.level.value_or(0), m.power.value_or(0), m.icon.value_or(0)});
    team.stamina = wire.stamina.value_or(0);
    team.minLevel = wire.minLevel.value_or(0);
    team.maxLevel = wire.maxLevel.value_or(0);
    return team;
}

// Filled by position as well: a field added to or moved within RevengeTarget must be matched here.
RevengeTarget targetOf(const s2c::RevengeTarget& wire) {
    return {wire.playerId.value_or(0), wire.name.value_or(""), wire.level.value_or(0),
            wire.power.value_or(0),    wire.icon.value_or(0),  wire.copyId.value_or(0)};
}

// An absent list and an empty one both come out empty. A caller that must tell them apart has to
// test the optional first, as onLottery() does.
std::vector<data::DropRecord> dropsOf(const std::optional<std::vector<s2c::DropItem>>& items) {
    std::vector<data::DropRecord> out;
    for (const auto& item : items.value_or(std::vector<s2c::DropItem>{}))
        out.push_back({item.type, item.itemId, item.number});
    return out;
}

std::int64_t me() { return the<model::MainPlayer>().getPlayerId(); }

// Shows or hides a marker on a widget, creating it at the first show and finding it again by its
// name afterwards. The name therefore has to be unique among the widget's children.
void redPoint(QKWidget* widget, bool show, std::pair<float, float> offset, std::string_view name) {
    if (!widget) return;
    // A visible KnightRedPoint takes precedence: while it is there, this marker is neither added
    // nor changed, whatever show says.
    if (auto* knight = widget->getChildByName("KnightRedPoint"); knight && knight->isVisible()) return;
    if (auto* point = widget->getChildByName(name)) return point->setVisible(show);
    // A marker that was never created needs no hiding, so no image is made for it.
    if (!show) return;
    auto image = QKImage::create(kRedPoint);
    image->setName(std::string(name));
    image->setAnchorPoint({0, 0});
    const auto size = image->getSize();
    // The offset is counted from a spot one full image size left of and below the widget's origin.
    // With a 30 by 30 image, an offset of {40, 50} gives the position {10, 20}.
    image->setPosition({-size.width + offset.first, -size.height + offset.second});
    widget->addChild(image, kRedPointZ);
}

}  // namespace

// Binds one handler to each message type, then sets the starting state. enemyList and first are
// set separately because restart() leaves them alone.
ShiXinTaiManager::ShiXinTaiManager() {
    addProto(&ShiXinTaiManager::onPassChapter);
    addProto(&ShiXinTaiManager::onMyTeam);
    addProto(&ShiXinTaiManager::onTeams);
    addProto(&ShiXinTaiManager::onChapterStatus);
    addProto(&ShiXinTaiManager::onLottery);
    addProto(&ShiXinTaiManager::onTargets);
    addProto(&ShiXinTaiManager::onFormation);
    addProto(&ShiXinTaiManager::onSweep);
    addProto(&ShiXinTaiManager::onTeammate);
    addProto(&ShiXinTaiManager::onInviteInfo);
    addProto(&ShiXinTaiManager::onAvoidWar);
    addProto(&ShiXinTaiManager::onReports);
    addProto(&ShiXinTaiManager::onState);
    addProto(&ShiXinTaiManager::onBox);
    addProto(&ShiXinTaiManager::onInvitation);
    restart();
    enemyList.clear();
    first = true;
}

// Puts the state back to what holds before any reply. With monostate in the slot, myTeam() is null
// and teamList() is empty. The activity counts as state 1 until onState() says otherwise, and
// showBoxLayer() may open its screen once more.
void ShiXinTaiManager::restart() {
    myTeamData = std::monostate{};
    teamStatus = NONE;
    passedChap = 0;
    invitationHistory.clear();
    teamChatList.clear();
    teamRedState = false;
    showChatRed = false;
    activityState = 1;
    isShowBox = true;
    achievementList.clear();
    isFirstLoaded = isEnterTeam = isEnterFightMain = false;
}

// --- requests ------------------------------------------------------------------------------------------------------

void ShiXinTaiManager::requestTeamData(int chapterId) {
    // The sign stays up until a handler calls hideLoading(). Of the handlers below, only
    // onPassChapter() does not, so a new reply type needs that call too.
    showLoading();
    send(c2s::TEAM_DATA_REQUEST{chapterId});
}

void ShiXinTaiManager::requestCreateTeam(int chapterId, const std::string& levelRange) {
    if (IS_TEST) logDebug("create a revenge team: chapter " + std::to_string(chapterId) + ", levels " + levelRange);
    showLoading();
    send(c2s::CREATE_TEAM_REQUEST{chapterId, levelRange});
}

// Sends an operation on a team, which the server message identifies by its leader. Operation 2
// runs without the loading sign, so each place that shows or hides the sign has to make the same
// exception.
void ShiXinTaiManager::requestOperateTeam(int operation, std::int64_t target, std::optional<std::int64_t> leader) {
    if (operation != 2) showLoading();
    // A leader the caller names (the row joined, the team shown) is the team meant; only without one is it found
    // from the player's row in the team list and then from the held invitation, which would otherwise send a join
    // from the list to whoever invited last.
    if (!leader) {
        // teamList() is empty while the slot holds a single team, so this loop finds a leader only
        // after a list reply.
        for (const auto& team : teamList())
            for (const auto& member : team.member)
                if (member.playerId == me() && team.leader) leader = *team.leader;
        // A held invitation overrides the leader found in the list.
        if (myTeaminfo && myTeaminfo->leader) leader = *myTeaminfo->leader;
    }
    if (!leader) {
        // Nothing is sent on this path, so no reply would come to take the sign down.
        if (operation != 2) hideLoading();
        return;
    }
    send(c2s::OPERATING_TEAM_REQUEST{operation, *leader, target});
}

// The answer goes to the named leader, or else to the one of the latest invitation. Without a held
// invitation nothing is sent, even if a leader is given.
void ShiXinTaiManager::refuseInvite(int answer, std::optional<std::int64_t> leader) {
    if (!myTeaminfo) return;
    send(c2s::INVITE_TEAM_REQUEST{answer, leader ? leader : myTeaminfo->leader});
}

void ShiXinTaiManager::requestInvite() {
    showLoading();
    send(c2s::INVITE_INFO_REQUEST{});
}

void ShiXinTaiManager::requestTeamChat(const std::string& text) {
    showLoading();
    send(c2s::TEAM_CHAT_REQUEST{text});
}

void ShiXinTaiManager::requestTeammateInfo(std::int64_t playerId) {
    showLoading();
    send(c2s::QUERY_TEAMMATE_HP{playerId});
}

void ShiXinTaiManager::lookPlayerInfo(std::int64_t playerId) {
    showLoading();
    send(c2s::GET_PLAYER_DETAILS{playerId, std::nullopt});
}

void ShiXinTaiManager::requestQiangDuoData(int copyId) {
    showLoading();
    send(c2s::ALL_ATK_INFO_REQUEST{copyId});
}

void ShiXinTaiManager::requestOneQiangduoData(std::int64_t playerId) {
    showLoading();
    send(c2s::REVENGE_FORMATION_REQUEST{playerId});
}

void ShiXinTaiManager::requestChangeTarget(int copyId) {
    showLoading();
    send(c2s::CHANGE_TARGET_REQUEST{copyId});
}

void ShiXinTaiManager::requestFight(int chapterId, int copyId, std::int64_t target, int lineup,
                                    std::optional<int> skip) {
    showLoading();
    // An absent skip is sent as 0.
    send(c2s::ATK_REVENGE_REQUEST{chapterId, copyId, target, lineup, skip.value_or(0)});
}

void ShiXinTaiManager::requestOneKeyQD(int chapterId) {
    showLoading();
    send(c2s::REVENGE_SWEEP_REQUEST{chapterId});
}

void ShiXinTaiManager::requestMianzhanData() {
    showLoading();
    send(c2s::AVOID_WAR_INFO_REQUEST{});
}

void ShiXinTaiManager::sendMianZhan() {
    showLoading();
    send(c2s::AVOID_WAR_REQUEST{});
}

void ShiXinTaiManager::requestReport() {
    showLoading();
    send(c2s::REVENGE_BATTLE_REPORT_REQUEST{});
}

void ShiXinTaiManager::requestBoxState() {
    showLoading();
    send(c2s::REWARD_BOX_REQUEST{});
}

void ShiXinTaiManager::requestByAllItem() {
    showLoading();
    send(c2s::BUY_REMANENT_REWARD{});
}

// --- screens -------------------------------------------------------------------------------------------------------

void ShiXinTaiManager::openMainShiXinTaiLayer() {
    auto& alerts = the<AlertManager>();
    // A second call while the screen is already up does nothing, so repeated taps don't stack
    // copies of it.
    if (alerts.getLayerByName(kMainPath)) return;
    alerts.addLayer(makeLayer<ShiXinTaiMain>(), std::nullopt, LayerTween::None);
    alerts.show();
}

void ShiXinTaiManager::openCreateEditLayer() {
    auto& alerts = the<AlertManager>();
    if (alerts.getLayerByName(kCreatePath)) return;
    alerts.addLayer(makeLayer<ShiXinTaiCreateTeam>(), std::nullopt, LayerTween::Tween1);
    alerts.show();
}

// The team is loaded into the screen before show() is called; the other openers that pass data
// keep the same order.
void ShiXinTaiManager::openCreateTeamLayer(const RevengeTeam& team) {
    auto& alerts = the<AlertManager>();
    auto& screen =
        alerts.addLayerToQueueAndCacheByFile<ShiXinTaiTeam>(kTeamPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    screen.loadData(team);
    alerts.show();
}

void ShiXinTaiManager::openInvitationLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kFriendPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

void ShiXinTaiManager::openMyTeamShowLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kMyTeamPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

void ShiXinTaiManager::openArmyLayer(const RevengeFormation& formation) {
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerToQueueAndCacheByFile<ShiXinTaiArmyLayer>(kArmyPath, LayerMode::BlockAndGray,
                                                                            LayerTween::Tween1);
    screen.setCanOpenInfo(false);
    screen.loadData(formation);
    alerts.show();
}

void ShiXinTaiManager::openFightMainLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kFightPath, LayerMode::BlockAndGray, LayerTween::None);
    alerts.show();
}

void ShiXinTaiManager::openVSLayer(const RevengeFormation& formation) {
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerByFile<ShiXinTaiVSLayer>(kVsPath, LayerMode::BlockAndGray, LayerTween::None);
    screen.loadData(formation);
    alerts.show();
}

void ShiXinTaiManager::openTeammateInfoLayer(const TeammateHeroes& record, std::optional<int> extra) {
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerByFile<ShiXinTaiInfoLayer>(kInfoPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    screen.loadData(record, extra);
    alerts.show();
}

void ShiXinTaiManager::openAchievementLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kAchievePath, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

// Opens the prize screen at most once between two calls of restart(), as isShowBox is cleared here
// and set again only there. Without a chapter, chapter 1 is taken; a chapter missing from the
// table still opens the screen, with an empty drop list.
void ShiXinTaiManager::showBoxLayer(std::optional<int> chapterId) {
    if (!isShowBox) return;
    const int chapter = chapterId.value_or(1);
    std::vector<data::RewardDisplay> drops;
    if (const auto* row = data::JapanTeamChapterData().objectByID(chapter)) drops = getDropItemListByChapInfo(*row);
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerByFile<ShiXinTaiPrize>(kPrizePath, LayerMode::BlockAndGray);
    screen.loadBoxData(chapter, drops);
    isShowBox = false;
    alerts.show();
}

// Makes one row for each copy swept, in the order received. A copy that brought no items still
// gets its row, and the copy's id is not passed on.
void ShiXinTaiManager::showQuickPassReslutListLayer(const std::vector<RevengeSweep>& list) {
    campaign::SweepRecord record;
    for (const auto& copy : list) {
        campaign::SweepFight row;
        row.itemlist = copy.items;
        record.rows.push_back(std::move(row));
    }
    campaign::QuickPassReslutListLayer::open(kSweepPath, record);
}

void ShiXinTaiManager::openRuleLayer() { the<connection::CommonManager>().showRuleLyaer("yongchuangdongyingdao"); }

void ShiXinTaiManager::openChatLayer() {
    // Team chat needs a team with an id in the slot. While the slot holds the list of teams, this
    // check fails as well and the toast appears.
    if (!checkIsInTeam()) return void(toastMessage(data::text("shixintai_no_team_join")));
    auto& alerts = the<AlertManager>();
    auto& chat = alerts.addLayerByFile<chat::ChatMainLayer>(chat::ChatMainLayer::kModule, LayerMode::BlockAndGray,
                                                            LayerTween::Tween1);
    chat.changeGroupChoice(kTeamChannel);
    alerts.show();
}

// --- the team slot -------------------------------------------------------------------------------------------------

const TeamSlot& ShiXinTaiManager::clearTeam() {
    // Stores an empty team rather than monostate. myTeam() is then non-null and getTeamMemInfo()
    // yields an empty list, while checkIsInTeam() is false because there is no teamId.
    myTeamData = RevengeTeam{};
    return myTeamData;
}

// Returns a shared empty list when the slot holds something else, so callers can loop without a
// check. The reference points into the slot: don't keep it past a team reply, clearTeam() or
// restart().
const std::vector<RevengeTeam>& ShiXinTaiManager::teamList() const {
    static const std::vector<RevengeTeam> none;
    const auto* list = std::get_if<std::vector<RevengeTeam>>(&myTeamData);
    return list ? *list : none;
}

// Null before any reply and while the slot holds the list of teams. Like the pointers handed out
// by getTeamMemInfo() and getMyTeamByPlayerID(), it is good only until the slot is next replaced.
const RevengeTeam* ShiXinTaiManager::myTeam() const { return std::get_if<RevengeTeam>(&myTeamData); }

std::optional<std::int64_t> ShiXinTaiManager::getMyTeamId() const { return myTeam() ? myTeam()->teamId : std::nullopt; }

const std::vector<RevengeMember>* ShiXinTaiManager::getTeamMemInfo() const {
    return myTeam() ? &myTeam()->member : nullptr;
}

std::optional<int> ShiXinTaiManager::getChallengingChapId() const {
    return myTeam() ? myTeam()->chapterId : std::nullopt;
}

// A non-null myTeam() is not enough: a reply without a team also leaves an empty RevengeTeam in
// the slot.
bool ShiXinTaiManager::checkIsInTeam() const { return myTeam() && myTeam()->teamId.has_value(); }

bool ShiXinTaiManager::isLeader() const { return myTeam() && myTeam()->leader && *myTeam()->leader == me(); }

// True when the leader is among the members and is not there as an assist. With leader 7, a member
// 7 whose isAssist is 0 passes; if isAssist is 1, or 7 is not listed, the result is false.
bool ShiXinTaiManager::isTeamLegal() const {
    if (!myTeam()) return false;
    return std::any_of(myTeam()->member.begin(), myTeam()->member.end(), [this](const RevengeMember& m) {
        return m.isAssist != 1 && myTeam()->leader && m.playerId == *myTeam()->leader;
    });
}

bool ShiXinTaiManager::isAssistPlayer(std::int64_t playerId) const {
    const auto* member = getMyTeamByPlayerID(playerId);
    return member && member->isAssist == 1;
}

bool ShiXinTaiManager::checkIsInMyTeamByPlayerID(std::int64_t playerId) const {
    return getMyTeamByPlayerID(playerId) != nullptr;
}

const RevengeMember* ShiXinTaiManager::getMyTeamByPlayerID(std::int64_t playerId) const {
    if (!myTeam()) return nullptr;
    for (const auto& member : myTeam()->member)
        if (member.playerId == playerId) return &member;
    return nullptr;
}

// Compares the given player's server with the player's own, both read from the team's member rows.
// Servers 3 and 3 give true, 3 and 4 false. For the player's own id the first branch takes the
// row, mine stays 0 and the answer is false.
bool ShiXinTaiManager::checkIsInMyTeamByServerID(std::int64_t playerId) const {
    if (!myTeam()) return false;
    int theirs = 0, mine = 0;
    for (const auto& member : myTeam()->member) {
        if (member.playerId == playerId)
            theirs = member.serverId;
        else if (member.playerId == me())
            mine = member.serverId;
    }
    // 0 stands for a member not found or one sent without a server, so two unknown servers don't
    // count as equal.
    return theirs != 0 && theirs == mine;
}

bool ShiXinTaiManager::canJoin(const RevengeTeam& team) const {
    const int level = the<model::MainPlayer>().getLevel();
    // The next chapter after the highest one passed is allowed: with 3 passed, a team on chapter 4
    // can be joined and one on chapter 5 cannot. A team without a chapter counts as chapter 0 and
    // passes this part. Both level limits are inclusive.
    return passedChap + 1 >= team.chapterId.value_or(0) && level >= team.minLevel && level <= team.maxLevel;
}

// --- the dungeon ---------------------------------------------------------------------------------------------------

std::vector<const data::JapanTeamCopyRow*> ShiXinTaiManager::getSectionInfoByChapId(int chapterId) const {
    return data::JapanTeamCopyData().GetInfoByZoneId(chapterId);
}

// Searches only the copies of the team's current chapter, or of chapter 1 without one, so a copy
// of another chapter gives null.
const data::JapanTeamCopyRow* ShiXinTaiManager::getWarSideData(int copyId) const {
    for (const auto* row : getSectionInfoByChapId(getChallengingChapId().value_or(1)))
        if (row->copy_id == copyId) return row;
    return nullptr;
}

int ShiXinTaiManager::getMapId() const {
    const auto* row = data::JapanTeamChapterData().objectByID(getChallengingChapId().value_or(1));
    // Map 22 is the fallback for a missing chapter row and for a row whose map_img is not
    // positive.
    return row && row->map_img > 0 ? row->map_img : 22;
}

std::vector<data::RewardDisplay> ShiXinTaiManager::getDropItemListByChapInfo(
    const data::JapanTeamChapterRow& row) const {
    std::vector<data::RewardDisplay> out;
    for (const auto& reward : data::DropGroupData().GetDropItemListByIdsStr(row.drops)) out.push_back(reward);
    return out;
}

int ShiXinTaiManager::getTimes() const {
    const auto* record = the<model::MainPlayer>().GetChallengeTimesInfo(data::EnumRecoverableResType::SHIXINTAI);
    // Without a record for this resource no challenges are left.
    return record ? record->getLeftChallengeTimes() : 0;
}

bool ShiXinTaiManager::checkBaoXiangState() const {
    // Before any box time is known the box counts as taken long ago: it may be taken.
    const double taken = double(lastTime.value_or(0)) / 1000;
    // Day numbers are compared, not hours passed: a box taken on day 100 is available again as
    // soon as the number reaches 101, however short the time between. lastTime is in milliseconds,
    // hence the division by 1000 above.
    return data::calculateDayNumber(the<model::MainPlayer>().getNowtime()) > data::calculateDayNumber(taken);
}

int ShiXinTaiManager::getActivityStatus() const {
    // The server switch outranks the stored state: when it is off the result is 0, even if
    // activityState says 1.
    return the<model::MainPlayer>().getServerSwitchStatue(data::ServerSwitchType::ShiXinTai) ? activityState : 0;
}

// Reading the flag also clears it, so only the first call returns true. Call it once and keep the
// result if it is needed twice.
bool ShiXinTaiManager::isFirst() {
    const bool was = first;
    first = false;
    return was;
}

// A leader sees his own remaining challenges, a plain member sees the team's stamina, and someone
// in none of the listed teams sees his own count again.
int ShiXinTaiManager::challengesShown() const {
    for (const auto& team : teamList()) {
        const bool leads = team.leader && *team.leader == me();
        const bool belongs = std::any_of(team.member.begin(), team.member.end(),
                                         [](const RevengeMember& m) { return m.playerId == me(); });
        // Tested before membership, since a leader may also stand in the member list and would
        // otherwise be shown the stamina.
        if (leads) return getTimes();
        if (belongs) return team.stamina;
    }
    return getTimes();
}

bool ShiXinTaiManager::mayBuyChallenges() const {
    const auto& list = teamList();
    // Only the first listed team is looked at. With an empty list, which includes the case of a
    // single team in the slot, buying is allowed.
    return list.empty() || (list.front().leader && *list.front().leader == me());
}

// --- invitations ---------------------------------------------------------------------------------------------------

void ShiXinTaiManager::deleteInvitationMsg(std::int64_t leaderId) {
    // Removes the oldest entry from this leader; later ones from the same leader stay. myTeaminfo
    // is not touched and keeps its message alive through its own shared pointer.
    const auto it = std::find_if(invitationHistory.begin(), invitationHistory.end(),
                                 [leaderId](const auto& entry) { return entry->leader == leaderId; });
    if (it != invitationHistory.end()) invitationHistory.erase(it);
}

void ShiXinTaiManager::clearAchieveRed() {
    // Only the flags go off; the keys remain in the map.
    for (auto& [key, on] : achievementList) on = false;
}

void ShiXinTaiManager::setIslandRedPoint(QKWidget* widget, bool show, std::pair<float, float> offset) {
    // The two markers differ in name, so both can sit on one widget and be switched independently.
    redPoint(widget, show, offset, "IslandRedPoint");
}

void ShiXinTaiManager::setShiXinTaiRedPoint(QKWidget* widget, bool show, std::pair<float, float> offset) {
    redPoint(widget, show, offset, "ShiXinTaiRedPoint");
}

// Opens the tips for challengingCopyId, which has to be set beforehand. If both flags are true,
// the tips from before the fight win; with neither flag or no rows, nothing opens.
void ShiXinTaiManager::showTip(bool before, bool after) {
    if (!before && !after) return;
    const int stageType = before ? 1 : 2;
    const auto rows = the<campaign::MissionManager>().getTipListByMissionId(challengingCopyId, stageType);
    if (rows.empty()) return;
    campaign::TipRecord record;
    for (const auto* row : rows) record.tiplist.push_back(row);
    record.stageType = stageType;
    campaign::MissionTipLayer::open(std::move(record));
}

bool ShiXinTaiManager::isHaveTip(bool before) const {
    // Uses the same lookup as showTip(), with 1 for before and 2 for after, so the stage numbers
    // have to agree in both.
    return !the<campaign::MissionManager>().getTipListByMissionId(challengingCopyId, before ? 1 : 2).empty();
}

// --- messages ------------------------------------------------------------------------------------------------------

void ShiXinTaiManager::onPassChapter(const s2c::PASS_CHAPTER_RESPONSE& message) {
    // The highest chapter passed, so that a team's chapter can be judged.
    passedChap = std::max(passedChap, message.chapterId.value_or(0));
}

void ShiXinTaiManager::onMyTeam(const s2c::MY_TEAM_REPONSE& message) {
    hideLoading();
    teamStatus = message.status.value_or(NONE);
    // A reply without a team becomes an empty RevengeTeam, not monostate. The slot is filled
    // before the event goes out, so that a screen reading it on the event finds the new team.
    myTeamData = message.teamInfo ? teamOf(*message.teamInfo) : RevengeTeam{};
    dispatch(MY_TEAM_REPONSE);
}

void ShiXinTaiManager::onTeams(const s2c::TEAM_REVENGE_DATA& message) {
    hideLoading();
    std::vector<RevengeTeam> teams;
    for (const auto& team : message.infos.value_or(std::vector<s2c::RevengeTeam>{})) teams.push_back(teamOf(team));
    // This replaces the player's own team in the slot: from here until the next onMyTeam() or
    // clearTeam(), myTeam() is null.
    myTeamData = std::move(teams);
    dispatch(TEAM_REVENGE_DATA);
}

void ShiXinTaiManager::onChapterStatus(const s2c::CHAPTER_STATUS_DATA_RESPONSE& message) {
    hideLoading();
    ChapterStatus status;
    // A copy sent without a status counts as not challenged.
    for (const auto& copy : message.copy.value_or(std::vector<s2c::RevengeCopy>{}))
        status.copy.push_back({copy.copyId.value_or(0), copy.status.value_or(NOT_CHALLENGE)});
    for (const auto& target : message.data.value_or(std::vector<s2c::RevengeTarget>{}))
        status.data.push_back(targetOf(target));
    // Only the chapter of the latest reply is kept, so a lookup for an earlier chapter finds
    // nothing.
    enemyList.clear();
    enemyList[message.chapterId.value_or(0)] = std::move(status);
    dispatch(CHAPTER_STATUS_DATA_RESPONSE);
}

void ShiXinTaiManager::onLottery(const s2c::LOTTERY_RESPONSE& message) {
    hideLoading();
    std::optional<std::vector<data::DropRecord>> shown;
    // shown stays empty when the message has no such field, which lets listeners tell that from a
    // list without items. The rewards travel with the event and are not stored here.
    if (message.show) shown = dropsOf(message.show);
    dispatch(LOTTERY_RESPONSE, dropsOf(message.obtain), shown);
}

void ShiXinTaiManager::onTargets(const s2c::RANDOM_REVENGE_REPONSE& message) {
    hideLoading();
    RevengeTargets targets;
    targets.copyId = message.copyId.value_or(0);
    for (const auto& target : message.targets.value_or(std::vector<s2c::RevengeTarget>{}))
        targets.targets.push_back(targetOf(target));
    targets.changesLeft = message.changesLeft.value_or(0);
    qiangduoData = std::move(targets);
    dispatch(RANDOM_REVENGE_REPONSE);
}

void ShiXinTaiManager::onFormation(const s2c::REVENGE_FORMATION_REPONSE& message) {
    hideLoading();
    RevengeFormation formation;
    // Without a formation in the message, a default one is stored and the event still goes out.
    if (message.formation) {
        const auto& wire = *message.formation;
        formation.playerId = wire.playerId.value_or(0);
        formation.name = wire.name.value_or("");
        formation.power = wire.power.value_or(0);
        // Positions come 0-8; a position outside the grid is left out.
        for (const auto& f : wire.fighters.value_or(std::vector<s2c::RevengeFighter>{})) {
            // The wire counts from 0 and the grid from 1, so index 0 becomes 1 and 8 becomes 9. An
            // absent index gives -1 + 1 = 0, which the check below drops.
            const int position = f.index.value_or(-1) + 1;
            if (position >= 1 && position <= 9)
                formation.fighters[position] = {f.templateId.value_or(0), f.level.value_or(1)};
        }
    }
    oneQiangduo = std::move(formation);
    dispatch(REVENGE_FORMATION_REPONSE);
}

void ShiXinTaiManager::onSweep(const s2c::REVENGE_SWEEP_REPONSE& message) {
    hideLoading();
    std::vector<RevengeSweep> list;
    for (const auto& copy : message.list.value_or(std::vector<s2c::RevengeSweep>{}))
        list.push_back({copy.copyId.value_or(0), dropsOf(copy.items)});
    // The result list is opened here, before the event is dispatched, so listeners need not open
    // it themselves.
    showQuickPassReslutListLayer(list);
    dispatch(REVENGE_SWEEP_REPONSE);
}

// Opens the teammate's screen directly; the record is not stored and no event is sent.
void ShiXinTaiManager::onTeammate(const s2c::RESPONSE_TEAMMATE_HP& message) {
    hideLoading();
    TeammateHeroes record;
    record.playerId = message.playerId.value_or(0);
    record.name = message.playerName.value_or("");
    // The percentage becomes a share: 45 gives 0.45, and a hero sent without one counts as 1.0.
    // Dividing by 100.0 keeps the fraction that an integer division would lose.
    for (const auto& hero : message.heroes.value_or(std::vector<s2c::TeammateHero>{}))
        record.heroes.push_back(
            {hero.templateId.value_or(0), hero.level.value_or(1), hero.percent.value_or(100) / 100.0});
    openTeammateInfoLayer(record);
}

void ShiXinTaiManager::onInviteInfo(const s2c::INVITE_INFO_REPONSE& message) {
    hideLoading();
    InviteData = message.inviteId.value_or(std::vector<std::int64_t>{});
    dispatch(INVITE_INFO_REPONSE);
}

void ShiXinTaiManager::onAvoidWar(const s2c::AVOID_WAR_REPONSE& message) {
    hideLoading();
    // An absent time is stored as 0.
    time = message.time.value_or(0);
    dispatch(AVOID_WAR_REPONSE);
}

void ShiXinTaiManager::onReports(const s2c::REVENGE_BATTLE_REPORT_RESPONSE& message) {
    hideLoading();
    // Each reply replaces the reports held, so they don't pile up over repeated requests.
    ReportData.clear();
    for (const auto& r : message.info.value_or(std::vector<s2c::RevengeReport>{}))
        ReportData.push_back(
            {r.time.value_or(0), r.attacker.value_or(""), r.defender.value_or(""), r.win.value_or(0) == 1});
    dispatch(REVENGE_BATTLE_REPORT_RESPONSE);
}

void ShiXinTaiManager::onState(const s2c::REVENGE_STATE_REPONSE& message) {
    hideLoading();
    // A reply without a state gives 0, unlike the 1 that restart() assumes while no reply has
    // come.
    activityState = message.state.value_or(0);
    dispatch(REVENGE_STATE_REPONSE);
}

void ShiXinTaiManager::onBox(const s2c::REWARD_BOX_REPONSE& message) {
    hideLoading();
    // A missing time is stored as 0, which checkBaoXiangState() treats like a box taken long ago.
    lastTime = message.lastGetBoxTime.value_or(0);
    // Not one of the dungeon's own events: the screens showing the box redraw from it.
    dispatch(REFRESH_LAST_TIME);
}

// Turns an invitation into a chat message so that it can be kept with the others. A message
// without invitation data only takes the loading sign down.
void ShiXinTaiManager::onInvitation(const s2c::TEAM_INVITATION& message) {
    hideLoading();
    if (!message.invitInfo) return;
    const auto& wire = *message.invitInfo;
    auto entry = std::make_shared<chat::ChatMessage>();
    entry->chatType = kTeamChat;
    entry->content = "";
    entry->roleId = wire.icon;
    entry->icon = wire.icon;
    entry->vipLevel = wire.vip;
    entry->showType = wire.type;
    entry->name = wire.name;
    entry->leader = wire.leader;
    entry->isAssist = wire.isAssist.value_or(0) == 1;
    entry->invitationGuilds.clear();
    // The latest invitation and the history share one object, so a change through either is seen
    // by both. requestOperateTeam() and refuseInvite() fall back on the leader held here, which
    // makes the newest invitation the one they answer.
    myTeaminfo = entry;
    invitationHistory.push_back(entry);
    teamRedState = true;
    dispatch(UpdateInvitationMsg);
}

}  // namespace nf::trials
