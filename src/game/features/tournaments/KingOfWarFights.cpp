// The team contest's competition side: the week's clock of the final, the score and final records with the views the
// fight screens draw from them, bets, the win count and its two boxes, red packets, the two report feeds with their
// marquee broadcasts, the champion history and another team's record.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/tournaments/KingWarFightScreens.h"
#include "game/features/tournaments/KingWarScreens.h"
#include "game/features/tournaments/TournamentPopups.h"
#include "game/model/MainPlayer.h"
#include "messages/tournaments.h"

namespace nf::tournaments {

namespace {
// Must equal kContestNotices in KingOfWarManager.cpp: grand files its marquee lines under this
// type and onStatus clears them by the other constant. With two different values the clearing
// would miss lines queued here.
constexpr int kFightNotices = 32;
constexpr std::array<int, 3> kLostColour{255, 0, 0};

std::int64_t fightsConstant(std::string_view key) {
    return static_cast<std::int64_t>(data::ConstantData().getValue(key));
}

// Lets the converters loop over an optional list without a test, as an absent one reads as empty.
// The result refers into the argument or to the shared empty vector, so the message must stay
// alive while it is used.
template <class T>
const std::vector<T>& fightsListOf(const std::optional<std::vector<T>>& list) {
    static const std::vector<T> kNone;
    return list ? *list : kNone;
}

// A side the server leaves out stays an empty optional, which the helpers below test for. result
// and replayId are taken as they come, so they can be shorter than three.
ContestFight fightOf(const s2c::ContestFight& f) {
    ContestFight fight;
    if (f.atkTeam) fight.atkTeam = KingOfWarManager::teamOf(*f.atkTeam);
    if (f.defTeam) fight.defTeam = KingOfWarManager::teamOf(*f.defTeam);
    fight.result = fightsListOf(f.result);
    fight.replayId = fightsListOf(f.replayId);
    fight.createTime = f.createTime.value_or(0);
    return fight;
}

std::vector<ContestRankTeam> ranksOf(const std::optional<std::vector<s2c::ContestRankTeam>>& list) {
    std::vector<ContestRankTeam> out;
    for (const auto& r : fightsListOf(list))
        out.push_back({r.id.value_or(0), r.name.value_or(""), r.integral.value_or(0), r.serverName.value_or(""),
                       r.serverId.value_or(0)});
    return out;
}

ContestChampion championOf(const s2c::ContestChampion& c) {
    ContestChampion out{c.name.value_or(""), c.serverId.value_or(0), c.leaderId.value_or(0), {}, c.number.value_or(0)};
    for (const auto& m : fightsListOf(c.member))
        out.member.push_back({m.playerId.value_or(0), m.name.value_or(""), m.roleId.value_or(0),
                              m.redPacket.value_or(0), m.suitNum, m.useIcon.value_or(0), m.frameId.value_or(0)});
    return out;
}

/// The member in a slot (1-3) of a team: by the slot the server names, else by the place in the list.
const ContestMember* memberAt(const std::optional<ContestTeam>& team, int slot) {
    if (!team) return nullptr;
    for (const auto& m : team->member)
        if (m.position == slot) return &m;
    const auto index = static_cast<std::size_t>(slot - 1);
    // The place in the list counts only for a member whose position is 0. With positions 2 and 0,
    // slot 1 matches nobody and index 0 already holds position 2, so the slot stays empty;
    // otherwise that member would appear in two duels.
    return index < team->member.size() && team->member[index].position == 0 ? &team->member[index] : nullptr;
}

// The result points into team->member and lasts only as long as that team. It is null when the
// side is absent or the leader's id matches no member.
const ContestMember* leaderOf(const std::optional<ContestTeam>& team) {
    if (!team) return nullptr;
    for (const auto& m : team->member)
        if (m.playerId == team->leader) return &m;
    return nullptr;
}

/// One side's fields of a duel record.
struct DuelSide {
    // References into one ContestDuel, so fillSide can write either side with the same code.
    // transformProgramMemberData binds them by position, where neighbours of one type, such as
    // useIcon and frameId, could be swapped without a compile error.
    std::int64_t& playerId;
    std::string& name;
    long long& power;
    int &useIcon, &frameId, &vipLevel, &level, &inspireNum, &serverId;
    std::string& teamName;
    std::int64_t &teamId, &teamLeader;
};

void fillSide(const std::optional<ContestTeam>& team, int slot, DuelSide side) {
    if (const auto* m = memberAt(team, slot)) {
        side.playerId = m->playerId;
        side.name = m->name;
        side.power = m->power;
        side.useIcon = m->useIcon;
        side.frameId = m->frameId;
        side.vipLevel = m->vipLevel;
        side.level = m->level;
        side.inspireNum = m->inspireNum;
    }
    // The team's own fields are written even when the slot has no member, so a duel with an empty
    // place still carries the team's id and name. checkIsInFinalFight and finalFightPlayerInfoAt
    // rely on this when they read just the first duel.
    if (!team) return;
    side.serverId = team->serverId;
    side.teamName = team->name;
    side.teamId = team->id;
    side.teamLeader = team->leader;
}

// A result of 0 is a duel won by the attacker, and two of them take the fight: {0, 1, 0} gives
// true, while {0, 1} and an empty list give false.
bool attackerWon(const std::vector<int>& result) { return std::ranges::count(result, 0) >= 2; }
}  // namespace

// Some handlers sound like requests: requestWinCount takes in REPONSE_WIN_COUNT and updataBetRate
// takes in RESPONSE_BET_INFO, while sendrequestBetRate and BetRateInfo send the matching
// questions.
void KingOfWarManager::registerFights() {
    addProto(&KingOfWarManager::onContestScoreRankInfo);
    addProto(&KingOfWarManager::onContestFinalsInfo);
    addProto(&KingOfWarManager::onContestBetMsg);
    addProto(&KingOfWarManager::updataBetRate);
    addProto(&KingOfWarManager::requestWinCount);
    addProto(&KingOfWarManager::grand);
    addProto(&KingOfWarManager::onRedPacketMsg);
    addProto(&KingOfWarManager::onRedPacketClaimed);
    addProto(&KingOfWarManager::onContestHistoryMsg);
    addProto(&KingOfWarManager::onAllContestHistoryMsg);
    addProto(&KingOfWarManager::onOtherContestTeamResponse);
}

// Called from restart. With boxes empty, openBox passes 0 as opened until the next count arrives;
// with fightVideoList_ empty, results revealed early by watching replays wait for the clock again.
void KingOfWarManager::restartFights() {
    scoreRankInfo_.reset();
    winCount = 0;
    winStreak = 0;
    boxes.reset();
    redPacketList_.clear();
    personGrandList_.clear();
    publicGrandList_.clear();
    fightVideoList_.clear();
}

// --- the clock ---------------------------------------------------------------------------------------------------

std::int64_t KingOfWarManager::getCurrSecond() const {
    const auto* player = Game::current().find<model::MainPlayer>();
    // The clock below works in whole seconds since the start of the week, so the fraction is
    // dropped before the conversion. Without a MainPlayer the time is taken as 0.
    const double now = player ? const_cast<model::MainPlayer*>(player)->getNowtime() : 0;
    return data::weekSecond(std::floor(now));
}

// Once the moment has passed the difference turns negative and is held at 0. With a start at 5000,
// second 4200 gives 800 and second 5100 gives 0.
std::int64_t KingOfWarManager::getScoreRankStartCutDownTime() const {
    return std::max<std::int64_t>(0, fightsConstant("MasterContestManager.ScoreBattleStart") - getCurrSecond());
}
std::int64_t KingOfWarManager::getScoreRankCutDownTime() const {
    return std::max<std::int64_t>(0, fightsConstant("MasterContestManager.ScoreBattleEnd") - getCurrSecond());
}
std::int64_t KingOfWarManager::getBetCutDownTime() const {
    return std::max<std::int64_t>(0, fightsConstant("MasterContestManager.ShowAndGambleEnd") - getCurrSecond());
}
// Counts down to the end of the week's first day, because getCurrSecond begins again with each
// week. After that day it gives 0.
std::int64_t KingOfWarManager::getFinalViewEndCutDownTime() const {
    return std::max<std::int64_t>(0, data::kSecondsPerDay - getCurrSecond());
}

// These wrappers only supply the current second. The rules sit in the versions ending in At, which
// take the time as an argument, so finalFightPlayerInfoAt can judge all fights by one and the same
// moment.
ContestFightState KingOfWarManager::getStateByTeamIndex(int fight) const {
    return stateByTeamIndexAt(fight, getCurrSecond());
}
std::optional<int> KingOfWarManager::getCurrFightRound() const { return currFightRoundAt(getCurrSecond()); }
std::pair<std::int64_t, int> KingOfWarManager::getFinalFightRoundCutDownTime(int fight) const {
    return finalFightRoundCutDownTimeAt(fight, getCurrSecond());
}

// Returns whether the fight is over, the number of the running duel and the seconds left in it.
// Duel 0 means not started, 4 means all three are done. Fight 0, and any fight once pastFinal()
// holds, counts as over without a look at the clock.
ContestFightState KingOfWarManager::stateByTeamIndexAt(int fight, std::int64_t weekSecond) const {
    if (fight == 0 || pastFinal()) return {true, 4, 0};
    const std::int64_t start = fightsConstant("MasterContestManager.LastBattleStart");
    const std::int64_t duel = fightsConstant("MasterContestManager.LastBattleBattleTime");
    const std::int64_t pause = fightsConstant("MasterContestManager.LastBattleShowTime");
    // Each fight takes three duels and one pause, and the fights follow one another from start.
    // With start 1000, duel 100 and pause 50, fight 2 begins at 1000 + 1 * 350 = 1350, so at
    // second 1471 e is 121.
    const std::int64_t e = weekSecond - (start + (fight - 1) * (3 * duel + pause));
    if (e < 0) return {false, 0, 0};
    // The fight is over from the end of its third duel, so it already counts as finished during
    // the pause that follows.
    if (e >= 3 * duel) return {true, 4, 0};
    if (duel <= 0) return {true, 4, 0};
    // Rounds up, so a duel keeps its last second: with duel 100, e = 121 gives d = 2 with 79 left,
    // and e = 100 gives d = 1 with 0 left. At e = 0 the outcome is duel 0 with 0 left, the same as
    // before the start.
    const int d = static_cast<int>((e + duel - 1) / duel);
    return {false, d, d * duel - e};
}

std::optional<int> KingOfWarManager::currFightRoundAt(std::int64_t weekSecond) const {
    const std::int64_t start = fightsConstant("MasterContestManager.LastBattleStart");
    const std::int64_t length = 3 * fightsConstant("MasterContestManager.LastBattleBattleTime") +
                                fightsConstant("MasterContestManager.LastBattleShowTime");
    if (pastFinal()) return getFinalFightDataByIndex(3).second;
    const std::int64_t e = weekSecond - start;
    if (e <= 0 || length <= 0) return std::nullopt;
    // Rounds up in the same way and stops at fight 3. With a length of 350, e = 350 is still fight
    // 1, e = 351 is fight 2 and e = 1200 is held at 3.
    const int round = static_cast<int>(std::min<std::int64_t>(3, (e + length - 1) / length));
    // The fight due by the clock may not be loaded, so the number returned is the one that has
    // data: with only fight 1 loaded, round 2 comes back as 1. Without finals it is empty.
    return getFinalFightDataByIndex(round).second;
}

std::pair<std::int64_t, int> KingOfWarManager::finalFightRoundCutDownTimeAt(int fight, std::int64_t weekSecond) const {
    const std::int64_t start = fightsConstant("MasterContestManager.LastBattleStart");
    const std::int64_t length = 3 * fightsConstant("MasterContestManager.LastBattleBattleTime") +
                                fightsConstant("MasterContestManager.LastBattleShowTime");
    // Time to the end of the given fight. More than one length means it has not begun, so the
    // value becomes the time to its start and the number drops by one. With start 1000 and length
    // 350, fight 2 at second 1300 gives 1700 - 1300 = 400, returned as 50 with fight 1; at second
    // 1400 it gives 300 with fight 2.
    std::int64_t t = start + fight * length - weekSecond;
    if (t > length) {
        t -= length;
        --fight;
    }
    return {std::max<std::int64_t>(0, t), fight};
}

std::string KingOfWarManager::showTime(std::int64_t seconds) { return data::clockText(double(seconds)); }

// Minutes run past 59 because there is no hour field: 3725 gives 62:05. Negative input shows as
// 00:00, and 32 characters hold even the largest 64-bit count.
std::string KingOfWarManager::showTimeWithOutHour(std::int64_t seconds) {
    const std::int64_t s = std::max<std::int64_t>(0, seconds);
    char out[32];
    std::snprintf(out, sizeof out, "%02lld:%02lld", static_cast<long long>(s / 60), static_cast<long long>(s % 60));
    return out;
}

// --- views of the records ----------------------------------------------------------------------------------------

ContestFightSummary KingOfWarManager::transformProgramData(const ContestFight& fight) {
    ContestFightSummary out;
    out.atkName = fight.atkTeam ? fight.atkTeam->name : "";
    out.defNam = fight.defTeam ? fight.defTeam->name : "";
    out.atkWin = attackerWon(fight.result);
    out.createTime = fight.createTime;
    if (const auto* leader = leaderOf(fight.atkTeam)) {
        out.atkUseIcon = leader->useIcon;
        out.atkFrameId = leader->frameId;
    }
    if (const auto* leader = leaderOf(fight.defTeam)) {
        out.defUseIcon = leader->useIcon;
        out.defFrameId = leader->frameId;
    }
    return out;
}

// Gives three duels even for absent teams, with slot i of one side against slot i of the other.
// The result and replay of slot i sit at index i - 1; where those lists are shorter, the duel
// keeps its defaults.
std::vector<ContestDuel> KingOfWarManager::transformProgramMemberData(const ContestFight& fight) {
    std::vector<ContestDuel> out;
    for (int i = 1; i <= 3; ++i) {
        ContestDuel d;
        fillSide(fight.atkTeam, i,
                 {d.atkPlayerId, d.atkName, d.atkPower, d.atkUseIcon, d.atkFrameId, d.atkVipLevel, d.atkLevel,
                  d.atkInspireNum, d.atkSeverId, d.atkTeamName, d.atkTeamId, d.atkTeamLeader});
        fillSide(fight.defTeam, i,
                 {d.defPlayerId, d.defName, d.defPower, d.defUseIcon, d.defFrameId, d.defVipLevel, d.defLevel,
                  d.defInspireNum, d.defSeverId, d.defTeamName, d.defTeamId, d.defTeamLeader});
        const auto index = static_cast<std::size_t>(i - 1);
        if (index < fight.result.size()) d.result = fight.result[index];
        if (index < fight.replayId.size()) d.replayId = fight.replayId[index];
        out.push_back(std::move(d));
    }
    return out;
}

bool KingOfWarManager::checkIsInFinalFight() const {
    const auto team = getMyTeamId();
    if (!team || finalFightDetails_.empty() || finalFightDetails_.front().empty()) return false;
    // One duel is enough, since fillSide writes the team ids into each duel of a fight. Only the
    // first fight is looked at.
    const auto& duel = finalFightDetails_.front().front();
    return duel.atkTeamId == *team || duel.defTeamId == *team;
}

std::pair<const std::vector<ContestDuel>*, std::optional<int>> KingOfWarManager::getFinalFightDataByIndex(
    std::optional<int> k) const {
    if (!k || !hasFinals_) return {nullptr, std::nullopt};
    // Steps back at most two fights to the nearest one loaded: asked for 3 with one fight loaded,
    // it tries 3, 2, 1 and returns fight 1. Asking for 0 finds nothing. The pointer leads into
    // finalFightDetails_, so it must not be kept across onContestFinalsInfo, which clears that
    // list.
    for (int fight = *k; fight >= *k - 2 && fight >= 1; --fight)
        if (static_cast<std::size_t>(fight) <= finalFightDetails_.size())
            return {&finalFightDetails_[static_cast<std::size_t>(fight - 1)], fight};
    return {nullptr, std::nullopt};
}

std::optional<std::vector<ContestFinalEntry>> KingOfWarManager::getFinalFightPlayerInfo() const {
    return finalFightPlayerInfoAt(getCurrSecond());
}

// Builds one entry per fight for the given moment. An empty optional means no finals have arrived,
// an empty list that they came without fights.
std::optional<std::vector<ContestFinalEntry>> KingOfWarManager::finalFightPlayerInfoAt(std::int64_t weekSecond) const {
    if (!hasFinals_) return std::nullopt;
    std::vector<ContestFinalEntry> out;
    const auto team = getMyTeamId();
    int atkInspire = 0, defInspire = 0;
    // The inspire sums come from the first fight's duels and are then written into each entry, so
    // later fights show the same two numbers.
    if (!finalFightDetails_.empty())
        for (const auto& duel : finalFightDetails_.front()) {
            atkInspire += duel.atkInspireNum;
            defInspire += duel.defInspireNum;
        }
    for (std::size_t k = 0; k < finalFightDetails_.size(); ++k) {
        const auto& duels = finalFightDetails_[k];
        auto [finished, d, left] = stateByTeamIndexAt(static_cast<int>(k + 1), weekSecond);
        int attackerWins = 0;
        for (std::size_t j = 0; j < duels.size(); ++j) {
            // Watching the replay of the running duel moves the viewer on before the clock does,
            // and the loop can carry this through several duels. With d = 2 and the replays of
            // duels 2 and 3 watched, d ends at 4 and the result is revealed early. Before the
            // start d is 0 and matches no duel.
            if (static_cast<int>(j + 1) == d && checkFightVideoPlayed(duels[j].replayId)) ++d;
            if (duels[j].result == 0) ++attackerWins;
        }
        ContestFinalEntry entry;
        // fightResult keeps its default until the fight is over or watched to its end, so the
        // outcome is not given away. 0 stands for the attacker's win, 1 for the other case.
        if (finished || d > 3) entry.fightResult = attackerWins >= 2 ? 0 : 1;
        if (!duels.empty()) {
            entry.atkTeamName = duels.front().atkTeamName;
            entry.defTeamName = duels.front().defTeamName;
            entry.atkIsMe = team && duels.front().atkTeamId == *team;
            entry.defIsMe = team && duels.front().defTeamId == *team;
        }
        entry.LeizhuCount = finalFightLeizhuCount_;
        if (myTeamInfo_ && myTeamInfo_->bet) entry.betWho = *myTeamInfo_->bet;
        entry.atkInspireNum = atkInspire;
        entry.defInspireNum = defInspire;
        // Only the first entry gets the leader icons, taken from the duel the leader fights in. A
        // leader without a slot leaves the default.
        if (k == 0)
            for (const auto& duel : duels) {
                if (duel.atkPlayerId == duel.atkTeamLeader) entry.atkUseIcon = duel.atkUseIcon;
                if (duel.defPlayerId == duel.defTeamLeader) entry.defUseIcon = duel.defUseIcon;
            }
        out.push_back(std::move(entry));
    }
    return out;
}

// A duel without a replay id counts as not watched.
bool KingOfWarManager::checkFightVideoPlayed(std::optional<std::int64_t> replayId) const {
    return replayId && std::ranges::find(fightVideoList_, *replayId) != fightVideoList_.end();
}

void KingOfWarManager::setFightVideoPlayed(std::int64_t replayId) {
    if (!checkFightVideoPlayed(replayId)) fightVideoList_.push_back(replayId);
}

// --- requests ----------------------------------------------------------------------------------------------------

void KingOfWarManager::requestScoreRankInfo() {
    showLoading();
    send(c2s::CONTEST_TEAM_RANKING_REQUEST{});
}

void KingOfWarManager::requestFinalFightInfo() {
    showLoading();
    send(c2s::CONTEST_FINALS_REQUEST{});
}

void KingOfWarManager::BetRateInfo(int side) {
    showLoading();
    send(c2s::REQUEST_BET_INFO{side});
}

void KingOfWarManager::requestBet(int coin, int sycee, int side) {
    // The answer is read only for its result code, so the chosen side is kept here for
    // onContestBetMsg to store.
    msgBet_ = side;
    showLoading();
    send(c2s::CONTEST_BET_REQUEST{coin, sycee, side});
}

void KingOfWarManager::sendrequestBetRate() {
    showLoading();
    send(c2s::REQUEST_WIN_COUNT{});
}

void KingOfWarManager::openBox(int kind) {
    // Element 0 of boxes belongs to kWinBox and element 1 to the streak box, in the order
    // requestWinCount stores them.
    const int opened = boxes ? (*boxes)[kind == kWinBox ? 0 : 1] : 0;
    // The lambda reads winCount or winStreak when it is called, not when the box opens: 5 wins
    // satisfy 3 and 5 but not 6. It holds this, so the manager has to outlive it.
    the<lineup::ZhengbaManager>().openTournamentBox(
        kind, opened, [this, kind](int value) { return (kind == kWinBox ? winCount : winStreak) >= value; },
        kind == kWinBox ? "KIngOfWarManager_shengli_ing" : "KIngOfWarManager_liansheng_ing");
}

// Takes the latest packet, from the same end of the list as checkRedPacketState. The entry is
// removed before the answer comes, so a second call cannot claim it again.
void KingOfWarManager::requestRedPacket() {
    if (redPacketList_.empty()) return;
    const auto packet = redPacketList_.back();
    redPacketList_.pop_back();
    showLoading();
    send(c2s::CONTEST_RED_PACKET_REQUEST{packet.id});
}

void KingOfWarManager::requestContestHistory() {
    showLoading();
    send(c2s::CONTEST_HISTORY_LEI_ZHU_REQUEST{});
}

void KingOfWarManager::requestAllContestHistory() {
    showLoading();
    send(c2s::CONTEST_HISTORY_ALL_LEI_ZHU_REQUEST{});
}

void KingOfWarManager::requestOtherContestTeam(std::int64_t teamId, int serverId) {
    showLoading();
    send(c2s::OTHER_CONTEST_TEAM_REQUEST{teamId, serverId});
}

void KingOfWarManager::requestWatchReplay(std::int64_t replayId) {
    showLoading();
    send(c2s::CONTEST_WATCH_REPLAY_REQUEST{replayId});
}

// --- openers -----------------------------------------------------------------------------------------------------

void KingOfWarManager::checkRedPacketState(const BaseLayer& screen) {
    if (redPacketList_.empty()) return;
    auto* guide = Game::current().find<guide::PlayerGuideManager>();
    const BaseLayer* top = guide ? guide->getTopLayer() : nullptr;
    // Only the screen that is itself the top layer may open the packet, compared by address.
    // Without a PlayerGuideManager top is null and cannot match.
    if (top != &screen) return;
    KingWarRedPackLayer::open(redPacketList_.back());
}

void KingOfWarManager::openRuleLayer() { the<connection::CommonManager>().showRuleLyaer("wangzheleitai"); }

void KingOfWarManager::openRewardLayer() { KingWarRewardLayer::open(); }

void KingOfWarManager::openAtkArmyLayer() {
    the<lineup::ZhengbaManager>().openArmyLayer(data::StrategyType_CHAMPIONS_ATK, false);
}

void KingOfWarManager::openDefArmyLayer() {
    the<lineup::ZhengbaManager>().openArmyLayer(data::StrategyType_CHAMPIONS_DEF, false);
}

// createTime serves as the key of a replay; if two share it, the first one opens.
void KingOfWarManager::openScoreFightDetailLayer(std::int64_t createTime) {
    if (!scoreRankInfo_) return;
    const auto& replays = scoreRankInfo_->replays;
    const auto it = std::ranges::find_if(replays, [createTime](const auto& f) { return f.createTime == createTime; });
    if (it == replays.end()) return;
    KingWarFightDetailsLayer::open(transformProgramMemberData(*it));
}

void KingOfWarManager::openFinalFightDetailLayer() {
    const int k = getCurrFightRound().value_or(0);
    // Fight 0 counts as finished, so both a final that has not begun and a fight that is over lead
    // to fight 1. The number only decides whether there is data to show; the screen receives an
    // empty optional instead of a duel list.
    const int fight = getStateByTeamIndex(k).finished ? 1 : k;
    if (!getFinalFightDataByIndex(fight).first) return;
    KingWarFightDetailsLayer::open(std::nullopt);
}

// Any text other than "atk" selects the defending team. Both teams are those of the first fight in
// the latest finals response.
void KingOfWarManager::openOtherTeamLayer(std::string_view side) {
    const auto& team = side == "atk" ? finalAtkTeam_ : finalDefTeam_;
    if (!hasFinals_ || !team) return;
    KingWarOtherTeamLayer::open(*team);
}

// --- server messages ---------------------------------------------------------------------------------------------

void KingOfWarManager::onContestScoreRankInfo(const s2c::CONTEST_TEAM_RANKING_RESPONSE& m) {
    hideLoading();
    ContestScoreRecord record;
    record.info = ranksOf(m.info);
    for (const auto& f : fightsListOf(m.replays)) record.replays.push_back(fightOf(f));
    record.atkWin = m.atkWin.value_or(0);
    record.atkLost = m.atkLost.value_or(0);
    record.atkWinStreak = m.atkWinStreak.value_or(0);
    record.defWin = m.defWin.value_or(0);
    record.defLost = m.defLost.value_or(0);
    record.defWinStreak = m.defWinStreak.value_or(0);
    record.ranking = m.ranking.value_or(0);
    record.integral = m.integral.value_or(0);
    record.leizhu = m.leizhu;
    record.atkFormation = m.atkFormation;
    record.defFromation = m.defFromation;
    scoreRankInfo_ = std::move(record);
    // record has been moved from by now, so the line-up is read from the stored copy. The event
    // follows last, when listeners can find the new record in place.
    syncLineups(scoreRankInfo_->defFromation);
    dispatch(UpdateScoreRankMsg);
}

void KingOfWarManager::onContestFinalsInfo(const s2c::CONTEST_FINALS_RESPONSE& m) {
    hideLoading();
    hasFinals_ = true;
    finalFightRank_ = ranksOf(m.rank);
    finalFightMyScore_ = m.integral.value_or(0);
    finalFightMyRank_ = m.ranking.value_or(0);
    finalFightFirst_ = m.first.value_or(1);
    finalFightLeizhuCount_ = m.leizhuCount.value_or(0);
    // The list and both teams are emptied before the loop, so nothing of an earlier response
    // remains. The empty list is also how the loop recognises the first fight, whose teams
    // openOtherTeamLayer shows.
    finalFightDetails_.clear();
    finalAtkTeam_.reset();
    finalDefTeam_.reset();
    for (const auto& f : fightsListOf(m.info)) {
        const auto fight = fightOf(f);
        if (finalFightDetails_.empty()) {
            finalAtkTeam_ = fight.atkTeam;
            finalDefTeam_ = fight.defTeam;
        }
        finalFightDetails_.push_back(transformProgramMemberData(fight));
    }
    dispatch(UpdateFinalFightMsg);
}

void KingOfWarManager::onContestBetMsg(const s2c::CONTEST_BET_RESPONSE& m) {
    hideLoading();
    // A missing result becomes -1 and counts as a failure; only 0 stores the bet.
    if (!msgBet_ || m.result.value_or(-1) != 0) return;
    // The bet lives in the team record, which may not exist yet, so an empty one is made to hold
    // it. The next onContestTeamUpdate replaces it with the server's own value.
    if (!myTeamInfo_) myTeamInfo_.emplace();
    myTeamInfo_->bet = *msgBet_;
    toastMessage(data::text("KingWarBetsSuccess"));
    dispatch(UpdateBetMsg);
}

// The rate travels with the event and is not stored, so a listener has to take it from there.
void KingOfWarManager::updataBetRate(const s2c::RESPONSE_BET_INFO& m) {
    hideLoading();
    dispatch(BETRATE, m.betRadio.value_or(0));
}

void KingOfWarManager::requestWinCount(const s2c::REPONSE_WIN_COUNT& m) {
    hideLoading();
    winCount = m.winCount.value_or(0);
    winStreak = m.winStreak.value_or(0);
    const auto& list = fightsListOf(m.boxes);
    // Short or missing lists are filled up with 0: {4} is stored as {4, 0}.
    boxes = std::array<int, 2>{list.size() > 0 ? list[0] : 0, list.size() > 1 ? list[1] : 0};
    dispatch(REPONSE_WIN_COUNT);
}

void KingOfWarManager::grand(const s2c::CONTEST_TEAM_GRAND_RESPONSE& m) {
    static constexpr GrandTexts kContestTexts{"KingWarManager_jibai_xxx", "KingWarManager_tiaozhanshibai",
                                              "KingWarManager_xxx_jibai", "KingWarManager_xxx_tiaozhan",
                                              "KingWarFightScoreAdd",     kLostColour};
    const int type = m.type.value_or(0);
    auto entry = grandEntryOf(type, m.msg, m.message, kContestTexts);
    // A report that yields no entry is dropped whole and reaches neither the marquee nor a feed.
    if (!entry) return;
    if (activityState_ == ActivityState_Score || activityState_ == ActivityState_Final)
        if (const auto line = grandNotice(type, m.msg, m.message))
            if (auto* notices = Game::current().find<chat::NotifyManager>())
                notices->addMessage(*line, 1, 2, 0, kFightNotices);
    // Types up to 4, including a missing type read as 0, go to the personal feed and higher ones
    // to the public feed, whatever the phase. entry is moved from here and must not be used
    // afterwards.
    pushCapped(type <= 4 ? personGrandList_ : publicGrandList_, std::move(*entry), kFeedLength);
}

void KingOfWarManager::onRedPacketMsg(const s2c::CONTEST_RED_PACKET_RESPONSE& m) {
    // requestRedPacket sends nothing but the id, so a packet without one could not be claimed.
    if (!m.id) return;
    redPacketList_.push_back({*m.id, m.serverId, m.name_.value_or("")});
    dispatch(UpdateRedPacketMsg);
}

// The list needs no change here, as requestRedPacket took the packet off when it sent the claim.
void KingOfWarManager::onRedPacketClaimed(const s2c::CONTEST_RED_PACKET_CLAIMED&) { hideLoading(); }

void KingOfWarManager::onContestHistoryMsg(const s2c::CONTEST_HISTORY_LEI_ZHU_RESPONSE& m) {
    hideLoading();
    ContestHistory history;
    // leizhu stays empty when the server names no champion, which keeps that case apart from a
    // champion with blank fields.
    if (m.leizhu) history.leizhu = championOf(*m.leizhu);
    history.leizhuCount = m.leizhuCount.value_or(0);
    history.lastTime = m.lastTime.value_or(0);
    lastHistoryInfo_ = std::move(history);
    dispatch(UpdateLastHistoryMsg);
}

void KingOfWarManager::onAllContestHistoryMsg(const s2c::CONTEST_HISTORY_ALL_LEI_ZHU_RESPONSE& m) {
    hideLoading();
    std::vector<ContestChampion> all;
    for (const auto& c : fightsListOf(m.leizhu)) all.push_back(championOf(c));
    // The list is built aside and moved in, so an answer without champions replaces the old list
    // with an empty one.
    allLastHistoryInfo_ = std::move(all);
    dispatch(UpdateAllLastHistoryMsg);
}

void KingOfWarManager::onOtherContestTeamResponse(const s2c::OTHER_CONTEST_TEAM_RESPONSE& m) {
    hideLoading();
    // An answer without a team ends the loading but sends no event. A team that does come is
    // passed with the event alone and not stored.
    if (!m.team) return;
    dispatch(OtherContestTeamMsg, KingOfWarManager::teamOf(*m.team));
}

}  // namespace nf::tournaments
