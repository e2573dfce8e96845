/*
 * Runs the client side of a season ladder: it asks the server for ladder data, stores the replies
 * and opens the screens that show them. A request sends one message and often leaves a note in
 * isOpen, stopIndex or isOutRank; the handler of the reply reads that note, clears it and acts on
 * it. Handlers store their data before they dispatch an event or open a screen, because screens
 * read it back through the queries. Mission groups come from a static table in the constructor,
 * and each main message only rewrites their progress. Challenger positions count from 0 in
 * requests but from 1 in queries.
 */
#include "game/features/tournaments/CrossZhengBaManager.h"

#include <algorithm>
#include <functional>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/StaticTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/arena/OtherPlayerManager.h"
#include "game/features/rankings/RankManager.h"
#include "game/features/tournaments/CrossZhengBaScreens.h"
#include "game/fight/FightManager.h"
#include "game/model/MainPlayer.h"
#include "messages/tournaments.h"

namespace nf::tournaments {

namespace {
// The table is picked by its type in data::db().table<T>(), so each row kind needs a class of its
// own even though it adds nothing.
class LadderRaceTable final : public data::StaticTable<LadderRaceRow> {};
class LadderMissionTable final : public data::StaticTable<LadderMissionRow> {};

/// Mission types from this one up count their own kind alone.
constexpr int kOwnKindTypes = 100;
constexpr std::string_view kImages = "ui_new/crosszhenba/";

// Gives null when no MainPlayer is found, so callers test the result before using it.
model::MainPlayer* player() { return Game::current().find<model::MainPlayer>(); }

// Lets handlers loop over an optional list without testing it first. The result refers into the
// argument or to a static empty vector, so the argument must outlive its use: do not pass a
// temporary.
template <class T>
const std::vector<T>& ladderListOf(const std::optional<std::vector<T>>& list) {
    static const std::vector<T> kNone;
    return list ? *list : kNone;
}

/// A text that names nothing: empty or "0".
bool blank(std::string_view text) { return text.empty() || text == "0"; }

// Fields the message lacks become 0 or empty. useIcon alone stays optional, so that a missing icon
// can still be told from one that was sent.
LadderPlayer playerOf(const s2c::LadderPlayer& p) {
    return {p.playerId.value_or(0),
            p.name.value_or(""),
            p.serverName.value_or(""),
            p.level.value_or(0),
            p.power.value_or(0),
            p.grade.value_or(0),
            p.useIcon};
}

/// The leaderboard's ladder board: the rank list with the own place, grade and stars.
rankings::RankBoard boardOf(const std::vector<LadderRankEntry>& list, int myRanking, const LadderRecord& own) {
    // The rows take their grades from the stored list, so the raise that onRankInfo gives the
    // first places shows here too. A myRanking of 0 means the player is not on the list.
    rankings::RankBoard board;
    board.type = static_cast<int>(data::RankListType::Rank_List_CrossZhengBa);
    std::vector<rankings::RankRow> rows;
    for (const auto& e : list) {
        rankings::RankRow row;
        row.playerId = e.playerId;
        row.name = e.name;
        row.serverName = e.serverName;
        row.level = e.level;
        row.power = e.power;
        row.grade = e.grade;
        row.star = e.star;
        row.icon = e.useIcon;
        rows.push_back(std::move(row));
    }
    // An empty list leaves rankInfo as the board was created instead of assigning an empty vector.
    if (!rows.empty()) board.rankInfo = std::move(rows);
    board.myRanking = myRanking;
    board.myGrade = own.grade.value_or(0);
    board.myStar = own.star.value_or(0);
    return board;
}

// Joins folder, name and extension with nothing between, so "img_dw1" gives
// "ui_new/crosszhenba/img_dw1.png". The folder constant must keep its final slash.
std::string image(std::string_view name) { return std::string(kImages) + std::string(name) + ".png"; }

/// Opens and shows a ladder screen, handing it its data first.
void openScreen(std::string_view path, LayerMode mode, LayerTween tween,
                const std::function<void(BaseLayer&)>& setup = {}) {
    auto& alerts = the<AlertManager>();
    BaseLayer& screen = alerts.addLayerByFile(path, mode, tween);
    // Setup runs after the layer exists but before it is shown, so the screen has its data by the
    // time show() is called.
    if (setup) setup(screen);
    alerts.show();
}
}  // namespace

// Builds the mission groups first, since computeMissions only updates groups that exist, then
// registers the message handlers and sets the starting state.
CrossZhengBaManager::CrossZhengBaManager() {
    buildMissions();
    addProto(&CrossZhengBaManager::onMyLadderInfo);
    addProto(&CrossZhengBaManager::onMainInfo);
    addProto(&CrossZhengBaManager::onRankInfo);
    addProto(&CrossZhengBaManager::onFormation);
    addProto(&CrossZhengBaManager::onSweep);
    // The hook is set only if FightManager can be found at this moment. It looks the ladder up
    // again on each call instead of capturing this, and passes false so that the refresh does not
    // open the main screen again.
    if (auto* fights = Game::current().find<fight::FightManager>())
        fights->modes.refreshLadder = [] {
            if (auto* ladder = Game::current().find<CrossZhengBaManager>()) ladder->requestMainInfo(false);
        };
    restart();
}

// Drops the stored lists and the own record. missionDataList stays, because it is built once from
// the table and the next main message recomputes its progress.
void CrossZhengBaManager::restart() {
    challengeInfoList.clear();
    myChallengeInfo = {};
    rankList.clear();
    otherPlayerList.clear();
    myRankInfo.reset();
    stopIndex = -1;
    break_start_cost_tip = false;
    isSweepStatus = true;
}

// Throws away the stored line-ups of other players. The sweep flag returns to true until the next
// main message sets it from its status.
void CrossZhengBaManager::reset_24() {
    otherPlayerList.clear();
    isSweepStatus = true;
}

void CrossZhengBaManager::buildMissions() {
    missionDataList.clear();
    const auto& table = data::db().table<LadderMissionTable>();
    std::map<int, LadderMissionGroup> groups;
    // objectAt counts from 1, hence the start at 1 and the inclusive end.
    for (std::size_t i = 1; i <= table.size(); ++i) {
        const LadderMissionRow* row = table.objectAt(i);
        LadderMissionGroup& group = groups[row->case_];
        // The first row met for a group becomes the mission it shows until server progress
        // arrives; its currNum and state are still 0.
        if (group.missions.empty()) {
            group.currMission = row->id;
            group.maxNum = row->num;
        }
        group.missions.push_back({row->id, 0, row->num, MissionState_0});
    }
    // The groups are the run numbered 1, 2, 3 ...: a gap ends it.
    for (int g = 1; groups.contains(g); ++g) missionDataList.push_back(groups[g]);
}

// --- requests ------------------------------------------------------------------------------------------------

void CrossZhengBaManager::requestMainInfo(bool open) {
    // A refusal returns before isOpen is touched or the loading display is shown, as no reply
    // would come to take it away.
    if (!getServerSwitchStatue()) {
        toastMessage(data::text("CrossFightBattle_ShowTxt2"));
        return;
    }
    // Remembered until the reply, where onMainInfo reads and clears it. requestRankInfo uses the
    // same flag.
    isOpen = open;
    showLoading();
    send(c2s::GAIN_PLAYER_LADDER_MESSAGE{});
}

void CrossZhengBaManager::requestRankInfo(bool open) {
    isOpen = open;
    showLoading();
    send(c2s::GAIN_LADDER_RANK{});
}

void CrossZhengBaManager::requestFight(int index) {
    showLoading();
    send(c2s::CHALLENGE_LADDER{index});
}

void CrossZhengBaManager::requestStop(int index) {
    // Noted before sending, so that the next main message is read as the answer to this stop.
    // onMainInfo checks this position and sets the index back to -1.
    stopIndex = index;
    showLoading();
    send(c2s::LADDER_STOP_BATTLE{index});
}

void CrossZhengBaManager::requestGetMissionReward(int missionId) {
    showLoading();
    send(c2s::DROW_LADDER_MISSION{missionId});
}

void CrossZhengBaManager::requestChallengerDetail(int index) {
    showLoading();
    send(c2s::GAIN_LADDER_FORMATION{index});
}

void CrossZhengBaManager::requestSweep(const std::vector<int>& sweepList) {
    showLoading();
    send(c2s::LADDER_SWEEP{sweepList});
}

void CrossZhengBaManager::requestOutRankInfo() {
    // Tells onRankInfo to hand the list to RankManager. Passing false keeps the ladder's own rank
    // screen closed.
    isOutRank = true;
    requestRankInfo(false);
}

// --- openers -------------------------------------------------------------------------------------------------

void CrossZhengBaManager::openTaskLayer() {
    openScreen("logic.crosszhengba.CrossZhengBaMissionLayer", LayerMode::BlockAndGray, LayerTween::Tween1);
}

void CrossZhengBaManager::openRewardLayer() {
    openScreen("logic.crosszhengba.CrossZhengBaRewardLayer", LayerMode::BlockAndGray, LayerTween::Tween1);
}

void CrossZhengBaManager::openRankScreen() {
    openScreen("logic.crosszhengba.CrossZhengBaRankLayer", LayerMode::BlockAndGray, LayerTween::Tween1);
}

void CrossZhengBaManager::openDWLayer(int newGrade, int newStar, std::optional<int> oldGrade,
                                      std::optional<int> oldStar) {
    // Capturing by reference works because openScreen runs the setup before it returns. If the
    // layer is of another type, it is shown without the grades.
    openScreen(CrossZhengBaDWLayer::kPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1, [&](BaseLayer& screen) {
        if (auto* popup = dynamic_cast<CrossZhengBaDWLayer*>(&screen))
            popup->setGrade(newGrade, newStar, oldGrade, oldStar);
    });
}

// The record is read when the timer fires, not when this is called, so a ladder message arriving
// in between is reflected in the popup.
void CrossZhengBaManager::openOwnGradeLater() {
    the<Director>().addTimer(
        scope(), 0, 1,
        [this](double) { openDWLayer(myChallengeInfo.grade.value_or(kFirstGrade), myChallengeInfo.star.value_or(0)); },
        nullptr);
}

void CrossZhengBaManager::openVSLayer(const lineup::OtherLineup& details, int grade) {
    openScreen(BossFightArmyVSLayer::kPath, LayerMode::BlockAndGray, LayerTween::None, [&](BaseLayer& screen) {
        if (auto* vs = dynamic_cast<BossFightArmyVSLayer*>(&screen)) vs->loadData(details, grade);
    });
}

// The checks run in order and the first to fail shows its toast. requestMainInfo tests the switch
// too, but with another text, so testing it here first decides which message the player sees.
void CrossZhengBaManager::enterFromEntry() {
    if (!getServerSwitchStatue()) {
        toastMessage(data::text("commom_no_open2"));
        return;
    }
    auto* common = Game::current().find<connection::CommonManager>();
    if (!common || !common->IsOpenServerGroup()) {
        toastMessage(data::text("commom_no_open2"));
        return;
    }
    // A function without a configured open level counts as level 0.
    const int level = data::FunctionOpenConfigure().getOpenLevel(kOpenFunction).value_or(0);
    if (auto* me = player(); !me || me->getLevel() < level) {
        toastMessage(data::stringUtils::format(data::text("common_function_openlevel"), level).value_or(""));
        return;
    }
    openMainLayer();
}

// --- queries -------------------------------------------------------------------------------------------------

const LadderChallenger* CrossZhengBaManager::getChallengeInfo(int i) const {
    if (i < 1 || i > static_cast<int>(challengeInfoList.size())) return nullptr;
    return &challengeInfoList[std::size_t(i - 1)];
}

std::pair<const LadderChallenger*, std::optional<int>> CrossZhengBaManager::getChallengeInfoById(
    std::int64_t playerId) const {
    // Returns the first match. Its position counts from 1, so subtract 1 before passing it to
    // requestFight, requestStop or requestChallengerDetail.
    for (std::size_t i = 0; i < challengeInfoList.size(); ++i)
        if (challengeInfoList[i].playerId == playerId) return {&challengeInfoList[i], static_cast<int>(i) + 1};
    return {nullptr, std::nullopt};
}

const LadderRankEntry* CrossZhengBaManager::getRankInfo(int i) const {
    if (i < 1 || i > static_cast<int>(rankList.size())) return nullptr;
    return &rankList[std::size_t(i - 1)];
}

const LadderRaceRow* CrossZhengBaManager::getData(int grade) {
    return data::db().table<LadderRaceTable>().objectByID(grade);
}

const LadderMissionRow* CrossZhengBaManager::getMissionData(int id) {
    return data::db().table<LadderMissionTable>().objectByID(id);
}

const LadderMissionGroup* CrossZhengBaManager::getMissionByCase(int group) const {
    if (group < 1 || group > getMissionSize()) return nullptr;
    return &missionDataList[std::size_t(group - 1)];
}

// A grade without a row falls back to a fixed image, so the caller gets a path either way.
std::string CrossZhengBaManager::getGradeImg(int grade) {
    const auto* row = getData(grade);
    return row ? image(row->icon) : image("img_dw1");
}

std::string CrossZhengBaManager::getSmallGradeImg(int grade) {
    const auto* row = getData(grade);
    return row ? image(row->icon_s) : image("img_dws1");
}

// Despite the text-like name, this returns the path of an image, taken from the row's pic column.
std::string CrossZhengBaManager::getGradeName(int grade) {
    const auto* row = getData(grade);
    return row ? image(row->pic) : image("img_dw1_1");
}

std::optional<std::string> CrossZhengBaManager::getGradeLevelTag(int grade) {
    const auto* row = getData(grade);
    // An empty level_icon means the grade has no tag; without this test the path would end in a
    // bare ".png".
    if (!row || row->level_icon.empty()) return std::nullopt;
    return image(row->level_icon);
}

int CrossZhengBaManager::getMaxNum() const {
    // A missing grade and a grade of 0 or less both count as the first grade. A grade without a
    // table row gives a limit of 0.
    const int grade = myChallengeInfo.grade.value_or(0) > 0 ? *myChallengeInfo.grade : kFirstGrade;
    const LadderRaceRow* row = getData(grade);
    return row ? row->formation_count : 0;
}

double CrossZhengBaManager::seasonLength() {
    return data::ConstantData().getValue("Personal.Ladder.Battle.Cycle") * data::kSecondsPerDay;
}

double CrossZhengBaManager::seasonLeft() const {
    // Start plus length minus now, so the result turns negative once the season is over. Without a
    // player, now counts as 0.
    auto* me = player();
    return getLastFinishTime() + seasonLength() - (me ? me->getNowtime() : 0);
}

bool CrossZhengBaManager::IsCanFight() const {
    const double left = seasonLeft();
    // Both bounds are strict. With a cycle of 7 days, fights are allowed while more than 1 hour
    // and less than 6 days 23 hours remain.
    return left > data::kSecondsPerHour && left < seasonLength() - data::kSecondsPerHour;
}

bool CrossZhengBaManager::IsCanGetReward() const {
    // MissionState_1 marks a mission that is fulfilled but not yet claimed. Only the mission each
    // group currently shows is looked at, not the others in the group.
    return std::ranges::any_of(missionDataList, [](const auto& g) { return g.state == MissionState_1; });
}

// Leaves out the ladder's server switch, which enterFromEntry also demands, so true here does not
// mean that the entry will let the player in.
bool CrossZhengBaManager::IsOpenActivity() const {
    auto* common = Game::current().find<connection::CommonManager>();
    if (!common || !common->IsOpenServerGroup()) return false;
    auto* me = player();
    const int level = data::FunctionOpenConfigure().getOpenLevel(kOpenFunction).value_or(0);
    return me && me->getLevel() >= level;
}

bool CrossZhengBaManager::getServerSwitchStatue() const {
    const auto* me = player();
    return me && me->getServerSwitchStatue(data::ServerSwitchType::CrossZhengBa);
}

bool CrossZhengBaManager::getSweepSwitchStatue() const {
    const auto* me = player();
    return me && me->getServerSwitchStatue(data::ServerSwitchType::LadderSweep);
}

bool CrossZhengBaManager::getRankServerSwitchStatue() const {
    const auto* me = player();
    return me && me->getServerSwitchStatue(data::ServerSwitchType::CrossZhengBaRank);
}

// The pointer stays valid while other players are added, as map nodes do not move, but reset_24
// and restart clear the map.
const lineup::OtherLineup* CrossZhengBaManager::getOtherPlayerData(std::int64_t playerId) const {
    const auto it = otherPlayerList.find(playerId);
    return it == otherPlayerList.end() ? nullptr : &it->second;
}

// --- missions ------------------------------------------------------------------------------------------------

std::map<int, int> CrossZhengBaManager::parseMissionTypes(std::string_view text) {
    std::map<int, int> counts;
    if (blank(text)) return counts;
    for (const auto& entry : data::split(text, "|")) {
        const auto parts = data::split(entry, "_");
        // Entries without two numeric parts are skipped, and a repeated type keeps its last count.
        // "1_2|3_4" gives 1 -> 2 and 3 -> 4.
        if (parts.size() < 2) continue;
        const auto type = data::toNumber(parts[0]), count = data::toNumber(parts[1]);
        if (type && count) counts[static_cast<int>(*type)] = static_cast<int>(*count);
    }
    return counts;
}

std::set<int> CrossZhengBaManager::parseClaimed(std::string_view text) {
    std::set<int> claimed;
    if (blank(text)) return claimed;
    for (const auto& id : data::split(text, ","))
        if (const auto n = data::toNumber(id)) claimed.insert(static_cast<int>(*n));
    return claimed;
}

// With counts 1 -> 2, 3 -> 4 and 101 -> 5, type 1 gets 2 + 4 = 6, type 3 gets 4 and type 101 gets
// 5. Each requested type receives an entry, 0 when nothing matches, which computeMissions depends
// on.
std::map<int, int> CrossZhengBaManager::progressByType(const std::map<int, int>& counts, const std::set<int>& types) {
    std::map<int, int> progress;
    for (const int type : types) {
        int sum = 0;
        if (type < kOwnKindTypes) {
            for (const auto& [t, n] : counts)
                if (t >= type && t < kOwnKindTypes) sum += n;
        } else if (const auto it = counts.find(type); it != counts.end()) {
            sum = it->second;
        }
        progress[type] = sum;
    }
    return progress;
}

// Works in two passes: it first collects the types the missions use, then sets each mission's
// progress and picks the one its group shows.
void CrossZhengBaManager::computeMissions(const std::map<int, int>& counts, const std::set<int>& claimed) {
    std::set<int> types;
    for (const auto& group : missionDataList)
        for (const auto& m : group.missions)
            if (const auto* row = getMissionData(m.id)) types.insert(row->type);
    const auto progress = progressByType(counts, types);
    for (auto& group : missionDataList)
        for (auto& m : group.missions) {
            const auto* row = getMissionData(m.id);
            // The lookup with at() finds its key because the types were gathered from these same
            // rows.
            m.currNum = row ? progress.at(row->type) : 0;
            // Progress is not capped here, so currNum can exceed maxNum while the reward is
            // unclaimed.
            m.state = m.currNum >= m.maxNum ? MissionState_1 : MissionState_0;
            // A claim overrides the counts: the mission is shown as full even if the received
            // progress is lower.
            if (claimed.contains(m.id)) {
                m.state = MissionState_2;
                m.currNum = m.maxNum;
            }
            // Moves the shown mission past claimed ones, relying on ids that rise within a group.
            // For missions 1, 2, 3 with 1 claimed, it takes 1, moves on to 2 because 1 is claimed,
            // and stays there as 2 is unclaimed. If all are claimed, the last one remains. A later
            // pass first drops back to 1, so the choice does not depend on the previous one.
            if (group.currMission >= m.id || claimed.contains(group.currMission)) {
                group.currMission = m.id;
                group.currNum = m.currNum;
                group.maxNum = m.maxNum;
                group.state = m.state;
            }
        }
}

// --- server messages -----------------------------------------------------------------------------------------

void CrossZhengBaManager::onMyLadderInfo(const s2c::MY_LADDER_INFO& message) {
    if (message.grade) myChallengeInfo.grade = message.grade;
    if (message.star) myChallengeInfo.star = message.star;
}

void CrossZhengBaManager::onMainInfo(const s2c::PLAYER_LADDER_MESSAGE& message) {
    hideLoading();
    challengeInfoList.clear();
    for (const auto& c : ladderListOf(message.challengers))
        challengeInfoList.push_back({playerOf(c), c.state.value_or(HeroState_0)});
    // Dividing by 1000 turns the received value into the seconds that seasonLeft works with. The
    // cast to double comes first, so the fraction is kept.
    lastSeasonTime = static_cast<double>(message.lastSeasonTime.value_or(0)) / 1000;
    lastSeasonGrade.reset();
    if (message.lastSeasonGrade)
        lastSeasonGrade.emplace(message.lastSeasonGrade->grade.value_or(0), message.lastSeasonGrade->star.value_or(0));
    myChallengeInfo = {message.grade, message.star, message.stopBattleCount};
    // A missing status counts as 0 and therefore sets the flag to true.
    isSweepStatus = message.status.value_or(0) == 0;
    computeMissions(parseMissionTypes(message.missionTypes.value_or("")),
                    parseClaimed(message.drowMissions.value_or("")));
    bool stopped = false;
    if (stopIndex != -1) {
        // stopIndex counts from 0 and getChallengeInfo from 1, hence the + 1. A position outside
        // the new list gives null and counts as a failed stop.
        const auto* stoppedAt = getChallengeInfo(stopIndex + 1);
        stopped = stoppedAt && stoppedAt->state == HeroState_2;
        stopIndex = -1;
    }
    dispatch(RECEIVE_MAIN_INFO, stopped);
    if (!isOpen) return;
    // Cleared before opening, so that later refreshes, such as the one after a stop, update the
    // data without opening the screen again.
    isOpen = false;
    openScreen(CrossZhengBaMainLayer::kPath, LayerMode::BlockAndGray, LayerTween::None);
    // Comes after the main screen so that the popup is added later than it, and only when the
    // message carries a last-season grade.
    if (lastSeasonGrade) openDWLayer(lastSeasonGrade->first, lastSeasonGrade->second);
}

void CrossZhengBaManager::onRankInfo(const s2c::LADDER_RANK& message) {
    hideLoading();
    rankList.clear();
    myRankInfo.reset();
    const auto* me = player();
    const std::int64_t own = me ? me->getPlayerId() : 0;
    for (const auto& e : ladderListOf(message.infos)) {
        LadderRankEntry entry{playerOf(e), e.star.value_or(0), 0};
        // Place is taken before the entry is added, so the first entry gets 1.
        const int place = static_cast<int>(rankList.size()) + 1;
        // At places 1 to 20, grade 21 becomes 22. Lower grades there, and grade 21 from place 21
        // on, stay as sent.
        if (place <= kCrownPlaces && entry.grade == kTopGrade) entry.grade = kTopGrade + 1;
        if (entry.playerId == own) {
            // Rank is set before the copy, so both myRankInfo and the list entry carry it. The
            // copy must also come before the entry is moved into the list.
            entry.rank = place;
            myRankInfo = entry;
        }
        rankList.push_back(std::move(entry));
    }
    // Must precede the delivery below, because the board takes the own grade and stars from
    // myChallengeInfo.
    if (message.grade) myChallengeInfo.grade = message.grade;
    if (message.star) myChallengeInfo.star = message.star;
    if (isOutRank) {
        isOutRank = false;
        if (auto* ranks = Game::current().find<rankings::RankManager>())
            ranks->deliver(boardOf(rankList, myRankInfo ? myRankInfo->rank : 0, myChallengeInfo));
    }
    dispatch(RECEIVE_RANK_INFO);
    if (!isOpen) return;
    isOpen = false;
    openRankScreen();
}

void CrossZhengBaManager::onFormation(const s2c::LADDER_FORMATION& message) {
    hideLoading();
    const lineup::OtherLineup details =
        message.details ? arena::detailsRecordOf(*message.details) : lineup::OtherLineup{};
    // Refreshes the listed challenger with the grade and power just received, so that the list
    // agrees with the line-up about to be shown.
    for (auto& c : challengeInfoList)
        if (c.playerId == details.playerId) {
            c.grade = message.grade.value_or(0);
            c.power = details.power;
        }
    pushOtherPlayerData(details);
    openVSLayer(details, message.grade.value_or(0));
}

void CrossZhengBaManager::onSweep(const s2c::LADDER_SWEEP_REPONSE& message) {
    hideLoading();
    // Holds the last sweep only. It is filled before the result screen opens, as that call passes
    // the screen no data.
    sweepData.clear();
    for (const auto& e : ladderListOf(message.info)) {
        LadderSweepEntry entry{e.isWin.value_or(false), {}, e.name.value_or(""), e.power.value_or(0)};
        for (const auto& item : ladderListOf(e.items))
            entry.items.push_back({item.type.value_or(0), item.itemId.value_or(0), item.number.value_or(0)});
        sweepData.push_back(std::move(entry));
    }
    openScreen("logic.crosszhengba.CrossZhengBaSweepResult", LayerMode::BlockClose, LayerTween::None);
}

}  // namespace nf::tournaments
