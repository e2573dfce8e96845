// The team contest's competition side with messages handed straight to it: the final's schedule by the week's clock,
// the final's summary as the clock and the watched duels decide it, the duel records and the fight-by-index fallback,
// the two feeds with their cap and the marquee, bets, win counts and boxes, red packets newest first, and what a
// restart forgets and keeps.
#include <gtest/gtest.h>

#include "game/data/ConstantTable.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/tournaments.h"

namespace nf::test {
namespace {

using tournaments::ContestFightState;
using tournaments::KingOfWarManager;

// Hands messages to one contest manager and reads the outcome back through its getters and events.
// The constructor loads S, B and P from the constant table, and the expected times below are sums
// of them: a fight takes three duels of B seconds and a pause of P, so fight n starts at S + (n -
// 1) * (3 * B + P). The helpers build fights whose ids tell team, slot and duel apart. Methods
// ending in At take the week second as an argument, so a test picks its moment without moving a
// clock.
struct KingOfWarFightsTest : PlayerFixture {
    KingOfWarFightsTest() {
        contest = &game.emplace<KingOfWarManager>();
        makePlayer();
        S = static_cast<std::int64_t>(data::ConstantData().getValue("MasterContestManager.LastBattleStart"));
        B = static_cast<std::int64_t>(data::ConstantData().getValue("MasterContestManager.LastBattleBattleTime"));
        P = static_cast<std::int64_t>(data::ConstantData().getValue("MasterContestManager.LastBattleShowTime"));
    }
    // Ids run up from firstMember and the second member leads. For team(7, 70) the members are 70,
    // 71 and 72 with icons 101 to 103; 71 leads, 72 holds slot 1, and the inspirations add up to
    // 6.
    static s2c::ContestTeam team(std::int64_t id, std::int64_t firstMember) {
        s2c::ContestTeam t;
        t.id = id;
        t.name = "队" + std::to_string(id);
        t.leader = firstMember + 1;
        std::vector<s2c::ContestMember> members;
        for (int slot = 1; slot <= 3; ++slot) {
            s2c::ContestMember m;
            m.playerId = firstMember + slot - 1;
            m.useIcon = 100 + slot;
            m.inspireNum = slot;
            // Given out of order: the slot decides the duel.
            m.position = std::to_string(4 - slot);
            members.push_back(m);
        }
        t.member = members;
        return t;
    }
    // The result list has one number per duel, 0 when the attacker won it and 1 when the defender
    // did. Replay ids are consecutive: a firstReplay of 11 gives duels 1, 2 and 3 the replays 11,
    // 12 and 13.
    static s2c::ContestFight fight(std::vector<int> result, std::int64_t firstReplay) {
        s2c::ContestFight f;
        f.atkTeam = team(7, 70);
        f.defTeam = team(8, 80);
        f.result = std::move(result);
        f.replayId = std::vector<std::int64_t>{firstReplay, firstReplay + 1, firstReplay + 2};
        f.createTime = firstReplay * 1000;
        return f;
    }
    void finals(std::vector<s2c::ContestFight> fights) {
        s2c::CONTEST_FINALS_RESPONSE m;
        m.info = std::move(fights);
        m.leizhuCount = 2;
        deliver(m);
    }

    KingOfWarManager* contest = nullptr;
    std::int64_t S = 0, B = 0, P = 0;
};

TEST_F(KingOfWarFightsTest, TheFinalsScheduleFollowsTheWeekSecond) {
    // A B of zero would leave the duels without length and make the cases below coincide, so the
    // test stops here.
    ASSERT_GT(B, 0);
    const std::int64_t length = 3 * B + P;
    struct Case {
        int fight;
        std::int64_t at;
        ContestFightState state;
    };
    // The state reads as finished, duel number, seconds left in the duel. A duel's end still
    // belongs to it, so S + B is duel 1 with 0 left. The third duel is the exception: at S + 3 * B
    // the fight is already finished, which shows as duel 4, one past the last.
    const Case cases[] = {
        {0, S - 100, {true, 4, 0}},         // fight 0 counts as over
        {1, S - 1, {false, 0, 0}},          // before the final
        {1, S, {false, 0, 0}},              // its very first second: no duel yet
        {1, S + 30, {false, 1, B - 30}},    // duel 1
        {1, S + B, {false, 1, 0}},          // the end of duel 1 still is duel 1
        {1, S + B + 1, {false, 2, B - 1}},  // duel 2
        {1, S + 3 * B, {true, 4, 0}},       // three duels fought
        {2, S + 3 * B, {false, 0, 0}},      // fight 2 waits through the pause
        {2, S + length + 1, {false, 1, B - 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(contest->stateByTeamIndexAt(c.fight, c.at), c.state) << c.fight << " at S+" << c.at - S;

    // The count runs to S + length, where fight 2 starts, so 100 seconds in, length - 100 are
    // left.
    EXPECT_EQ(contest->finalFightRoundCutDownTimeAt(1, S + 100), (std::pair<std::int64_t, int>(length - 100, 1)));
    // Fight 2's stretch ends at S + 2 * length, more than one length away, so the round falls back
    // to 1 and the count to S + length, which is length + 10 from here. Another step down would
    // give 10 and round 0.
    EXPECT_EQ(contest->finalFightRoundCutDownTimeAt(2, S - 10), (std::pair<std::int64_t, int>(length + 10, 1)))
        << "lowered once only";
    // Long after the stretch has ended the count stays at 0 instead of going negative.
    EXPECT_EQ(contest->finalFightRoundCutDownTimeAt(1, S + 5 * length), (std::pair<std::int64_t, int>(0, 1)));

    EXPECT_FALSE(contest->currFightRoundAt(S + length + 1)) << "no final data held";
    finals({fight({0, 0, 1}, 11)});
    // A fight is held now, but at S no duel has begun, so there is still no current round.
    EXPECT_FALSE(contest->currFightRoundAt(S));
    EXPECT_EQ(contest->currFightRoundAt(S + length + 1), 1) << "fight 2 is not held: the last held one";
    finals({fight({0, 0, 1}, 11), fight({1, 1, 0}, 21)});
    EXPECT_EQ(contest->currFightRoundAt(S + length + 1), 2);

    // 3725 is 3600 + 2 * 60 + 5. Hours do not wrap at a day and may take three digits; the form
    // without hours carries them into the minutes, 60 + 2.
    EXPECT_EQ(KingOfWarManager::showTime(3725), "01:02:05");
    EXPECT_EQ(KingOfWarManager::showTime(360000), "100:00:00");
    EXPECT_EQ(KingOfWarManager::showTimeWithOutHour(3725), "62:05");
}

TEST_F(KingOfWarFightsTest, TheFinalsResultsShowAsTheClockAndTheWatchedDuelsReachThem) {
    EXPECT_FALSE(contest->getFinalFightPlayerInfo()) << "before the first final message";
    EXPECT_FALSE(contest->getFinalFightDataByIndex(1).first);
    finals({});
    EXPECT_FALSE(contest->getFinalFightDataByIndex(1).first) << "a final without fights";

    // Fight 1 goes to the attacker and fight 2 to the defender, each by two duels to one, so a
    // swapped side or index would show.
    finals({fight({1, 0, 0}, 11), fight({1, 1, 0}, 21)});
    const auto [duels, number] = contest->getFinalFightDataByIndex(3);
    ASSERT_TRUE(duels);
    EXPECT_EQ(number, 2) << "fight 3 is not held: fight 2";
    ASSERT_EQ(duels->size(), 3u);
    EXPECT_EQ((*duels)[0].atkPlayerId, 72) << "member of slot 1, whatever his place in the list";
    EXPECT_EQ((*duels)[0].result, 1);
    EXPECT_EQ((*duels)[2].replayId, 23);

    // Fight 1 in its second duel: undecided until the player has watched duels 2 and 3.
    const std::int64_t duel2 = S + B + 10;
    // Duel 1 is over by the clock at this second, so its replay 11 needs no mark; only 12 and 13
    // stand between the player and the result.
    auto info = contest->finalFightPlayerInfoAt(duel2);
    ASSERT_TRUE(info);
    ASSERT_EQ(info->size(), 2u);
    EXPECT_FALSE((*info)[0].fightResult);
    EXPECT_EQ((*info)[0].atkInspireNum, 6);
    EXPECT_EQ((*info)[0].atkUseIcon, 102) << "the leader's head";
    EXPECT_EQ((*info)[0].LeizhuCount, 2);
    EXPECT_FALSE((*info)[1].atkUseIcon) << "heads on the first entry only";
    EXPECT_EQ((*info)[1].atkInspireNum, 6) << "the first fight's sums on every entry";
    contest->setFightVideoPlayed(12);
    EXPECT_FALSE((*contest->finalFightPlayerInfoAt(duel2))[0].fightResult) << "d moved to 3, not past it";
    contest->setFightVideoPlayed(13);
    EXPECT_EQ((*contest->finalFightPlayerInfoAt(duel2))[0].fightResult, 0) << "two duels of three won by the attacker";
    // Once fought by the clock, both show; fight 2 went to the defender.
    info = contest->finalFightPlayerInfoAt(S + 2 * (3 * B + P));
    // The second fight's stretch ends at exactly this moment. Its results 1, 1, 0 give the
    // defender two duels.
    EXPECT_EQ((*info)[1].fightResult, 1);

    // The result falls on the Monday after the final, when the week's clock has started again: every fight is over.
    deliver(s2c::CONTEST_STATUS_RESPONSE{KingOfWarManager::ActivityState_Result});
    // By the clock alone, second 3600 lies before Sunday's final and no fight would have begun.
    // The stage just delivered has to outweigh it.
    info = contest->finalFightPlayerInfoAt(3600);
    EXPECT_EQ((*info)[0].fightResult, 0);
    EXPECT_EQ((*info)[1].fightResult, 1);
    EXPECT_EQ(contest->currFightRoundAt(3600), 2) << "the last fight held";
    EXPECT_TRUE(contest->stateByTeamIndexAt(1, 3600).finished);
}

TEST_F(KingOfWarFightsTest, FeedsKeepTwentyAndStreaksGoToTheMarqueeOnlyInTheFightingStages) {
    auto& notices = game.emplace<chat::NotifyManager>();
    // Numbers 0 to 20 are one more than the feed holds, so 0 drops out and 1 becomes the front.
    // The text's last part, 10, comes back as the score.
    for (int i = 0; i < 21; ++i)
        deliver(s2c::CONTEST_TEAM_GRAND_RESPONSE{1, "对手" + std::to_string(i) + ",0,10", std::nullopt});
    ASSERT_EQ(contest->getReport(1).size(), 20u);
    EXPECT_EQ(contest->getReport(1).front().message, "我方队伍击败了对手1") << "the oldest went";
    EXPECT_EQ(contest->getReport(1).back().score, "积分+10");
    EXPECT_TRUE(contest->getReport(2).empty()) << "the feeds count apart";
    // Type 3 joins the same feed as type 1, in red, and its text may be a bare name.
    deliver(s2c::CONTEST_TEAM_GRAND_RESPONSE{3, "强敌", std::nullopt});
    EXPECT_EQ(contest->getReport(1).back().rbg, (std::array<int, 3>{255, 0, 0}));

    // The list is built afresh on each call, so the count before and after a delivery can be
    // compared.
    const auto contestLines = [&notices] {
        std::vector<std::string> out;
        for (const auto& m : notices.getMessageArray())
            if (m.showMsgType == 32) out.push_back(m.content);
        return out;
    };
    deliver(s2c::CONTEST_STATUS_RESPONSE{KingOfWarManager::ActivityState_Final});
    // Type 5 goes to feed 2. The streak's text is in the third field here and in the second
    // further down; both must be read.
    deliver(s2c::CONTEST_TEAM_GRAND_RESPONSE{5, std::nullopt, "Lin,12"});
    ASSERT_EQ(contestLines().size(), 1u);
    EXPECT_EQ(contestLines().front(), "王者争霸：Lin已取得12连胜，独孤求败！") << "label 9 above nine";
    ASSERT_EQ(contest->getReport(2).size(), 1u);
    EXPECT_TRUE(contest->getReport(2).back().showEffect);
    EXPECT_NE(contest->getReport(2).back().message.find("独孤求败"), std::string::npos) << "description 9";

    // From this stage on a streak still enters feed 2, which grows to two entries, while the
    // marquee stays at one line.
    deliver(s2c::CONTEST_STATUS_RESPONSE{KingOfWarManager::ActivityState_Result});
    deliver(s2c::CONTEST_TEAM_GRAND_RESPONSE{5, "Lin,3", std::nullopt});
    EXPECT_EQ(contestLines().size(), 1u) << "no marquee after the final";
    EXPECT_FALSE(contest->getReport(2).back().showEffect);
    EXPECT_NE(contest->getReport(2).back().message.find("势头正盛"), std::string::npos);
    deliver(s2c::CONTEST_TEAM_GRAND_RESPONSE{9, "x", std::nullopt});
    EXPECT_EQ(contest->getReport(2).size(), 2u) << "other types are ignored";
}

TEST_F(KingOfWarFightsTest, BetsCountsAndRedPacketsFollowTheirAnswers) {
    std::vector<std::string> heard;
    director->listen(scope, KingOfWarManager::UpdateBetMsg, [&] { heard.push_back("bet"); });
    director->listen(scope, KingOfWarManager::BETRATE, [&](int ratio) { heard.push_back(std::to_string(ratio)); });
    deliver(s2c::CONTEST_BET_RESPONSE{0});
    EXPECT_TRUE(heard.empty()) << "an answer without a bet sent changes nothing";
    // The last argument is what the record shows as the bet once it is accepted. The refusal does
    // not discard it: the following 0 is taken without a second request.
    contest->requestBet(0, 100, 1);
    deliver(s2c::CONTEST_BET_RESPONSE{5});
    EXPECT_FALSE(contest->getTeamInfo()) << "a refused bet";
    deliver(s2c::CONTEST_BET_RESPONSE{0});
    ASSERT_TRUE(contest->getTeamInfo());
    EXPECT_EQ(contest->getTeamInfo()->bet, 1);
    deliver(s2c::RESPONSE_BET_INFO{2550});
    EXPECT_EQ(heard, (std::vector<std::string>{"bet", "2550"}));

    EXPECT_FALSE(contest->boxes) << "no counts received yet";
    // One box count arrives for two kinds; the missing one is filled with 0.
    deliver(s2c::REPONSE_WIN_COUNT{4, 2, std::vector<int>{2}});
    EXPECT_EQ(contest->winCount, 4);
    EXPECT_EQ(contest->boxes, (std::array<int, 2>{2, 0}));
    // The streak's first box (row 6000) wants a streak of 2, which the counts hold: the box is asked for.
    auto& store = game.emplace<lineup::ZhengbaManager>();
    contest->openBox(KingOfWarManager::kStreakBox);
    EXPECT_EQ(store.pendingBoxKind(), KingOfWarManager::kStreakBox) << "row 6000 wants a streak of 2";

    deliver(s2c::CONTEST_RED_PACKET_RESPONSE{31, 2017, "甲"});
    deliver(s2c::CONTEST_RED_PACKET_RESPONSE{32, std::nullopt, "乙"});
    // A packet without an id is not kept, while 32, lacking only its second field, is.
    deliver(s2c::CONTEST_RED_PACKET_RESPONSE{});
    ASSERT_EQ(contest->redPackets().size(), 2u);
    // The packet leaves the list with the request itself, before an answer: 32 goes and 31 stays.
    contest->requestRedPacket();
    ASSERT_EQ(contest->redPackets().size(), 1u);
    EXPECT_EQ(contest->redPackets().front().id, 31) << "the newest is claimed first";

    contest->setFightVideoPlayed(5);
    deliver(s2c::CONTEST_HISTORY_LEI_ZHU_RESPONSE{std::nullopt, 3, std::nullopt});
    contest->restart();
    EXPECT_TRUE(contest->redPackets().empty());
    EXPECT_FALSE(contest->boxes);
    EXPECT_FALSE(contest->checkFightVideoPlayed(5));
    ASSERT_TRUE(contest->getLastHistoryInfo()) << "the history survives a restart";
    EXPECT_EQ(contest->getLastHistoryInfo()->leizhuCount, 3);
}

}  // namespace
}  // namespace nf::test
