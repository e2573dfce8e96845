// The weekly race's manager with messages handed straight to it: the day's timetable and its phase edges, the
// bracket completed from short replies (a reply without the deciding match included), the decided games that may be
// shown, the player's matches and bets, the refusals outside the race, and the betting notices on their timers.
#include <gtest/gtest.h>

#include "../common/DialogFixture.h"

#include "game/common/ToastMessage.h"
#include "game/data/ConstantTable.h"
#include "game/data/Texts.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/tournaments/WeekRaceManager.h"
#include "game/model/MainPlayer.h"
#include "messages/lineup.h"
#include "messages/login.h"
#include "messages/tournaments.h"
#include "support/StandIn.h"
#include "widgets/QKLabel.h"

namespace nf::test::week_race_manager_test {
namespace {

using tournaments::RaceInfo;
using tournaments::WeekRaceManager;

// The constructor logs in under this id, and a match that names it as a side counts as the
// player's own.
constexpr std::int64_t kMe = 7;
/// Sunday 2027-01-03 00:00 UTC+8.
constexpr double kSunday = 1798905600;

// Seconds since midnight, the unit of the manager's timetable; at(9) is 32400, which added to
// kSunday gives nine in the morning.
int at(int hour, int minute = 0, int second = 0) { return (hour * 60 + minute) * 60 + second; }

// The values derive from the ids, so a test can tell which side a completed entry was copied from:
// player 400 as defender is named "D400" with power 4000. A winner of 0 leaves winPlayerId and
// replayId unset, an undecided match; otherwise the replay id is made from round and index, 921
// for round 2, index 1.
RaceInfo match(int round, int index, std::int64_t atk, std::int64_t def, std::int64_t winner = 0) {
    RaceInfo r;
    r.round = round, r.index = index, r.atkPlayerId = atk, r.defPlayerId = def;
    r.atkPlayerName = "A" + std::to_string(atk), r.defPlayerName = "D" + std::to_string(def);
    r.atkPower = atk * 10, r.defPower = def * 10, r.atkProfession = 11, r.defProfession = 12;
    // The player stands in the first of nine cells, which the line-up test reads back as at(1):
    // places count from 1 there.
    r.atkFormation = std::vector<std::int64_t>{atk, 0, 0, 0, 0, 0, 0, 0, 0};
    r.defFormation = std::vector<std::int64_t>{def, 0, 0, 0, 0, 0, 0, 0, 0};
    if (winner != 0) r.winPlayerId = winner, r.replayId = 900 + round * 10 + index;
    return r;
}

// Real managers on a false clock: a test sets the time, hands in server messages through status()
// and reply(), then reads the manager's state, the codes sent, the toast or the count of
// refreshes.
struct WeekRaceManagerTest : DialogFixture {
    WeekRaceManagerTest() : DialogFixture(false) {
        model::MainPlayerOptions options;
        // The clock reads the device field at each call, so changing that field moves the time
        // without another login.
        options.deviceClock = [this] { return device; };
        options.userDir = dir.path();
        chat = &game.emplace<chat::ChatManager>();
        game.emplace<chat::NotifyManager>();
        championship = &game.emplace<lineup::ZhengbaManager>();
        race = &game.emplace<WeekRaceManager>();
        mainPlayer = &game.emplace<model::MainPlayer, data::ServerClock, data::TopBarSource>(std::move(options));
        s2c::PLAYER_INFO info;
        // The message carries milliseconds while device counts seconds. Both name the same
        // instant, so the server's time starts level with the device's.
        info.playerId = kMe, info.level = 40, info.exp = 0, info.serverTime = static_cast<std::int64_t>(device * 1000);
        receive(info);
        director->listen(scope, WeekRaceManager::refreshWindow, [this] { ++refreshes; });
    }
    /// The clock at a second of Sunday.
    void setTime(int daySecond) { device = kSunday + daySecond; }
    /// Lets seconds pass on both clocks, running the timers every second.
    void pass(double seconds) {
        // Whole steps of one second, a fraction rounded up. The clock moves before the frame, so a
        // timer that fires in that frame already sees the new second.
        for (double done = 0; done < seconds; done += 1) {
            device += 1;
            frame(1);
        }
    }
    void status(int value) { receive(s2c::UPADTE_CHAMPIONS_STATUS{value}); }
    void reply(std::vector<RaceInfo> infos) {
        s2c::GAIN_CHAMPIONS_WAR_INFO_RESPONSE m;
        // An empty argument leaves the list absent rather than present and empty, so reply({}) is
        // the answer without any matches.
        if (!infos.empty()) m.infos = std::move(infos);
        receive(m);
    }
    // Gives an empty string when no toast stands under the town. An earlier toast still on screen
    // would be read as the new one, so a test that expects two must let the first go.
    std::string toast() const {
        auto* t = dynamic_cast<ToastMessage*>(town->findDescendant("ToastMessage"));
        return t ? t->find<QKLabel>("text")->getText() : std::string();
    }
    // Round numbers in list order, so one comparison checks the count, the order and the rounds
    // together; an entry without a round shows as 0.
    std::vector<int> rounds(const std::vector<RaceInfo>& list) const {
        std::vector<int> out;
        for (const auto& r : list) out.push_back(r.round.value_or(0));
        return out;
    }
    // A running total of the codes sent, so a test that sends the same request again compares with
    // a count taken beforehand.
    int sentOf(std::uint16_t code) const { return static_cast<int>(std::count(sent.begin(), sent.end(), code)); }

    TempDir dir;
    // Nine o'clock, an hour before round 1 opens.
    double device = kSunday + at(9);
    chat::ChatManager* chat = nullptr;
    lineup::ZhengbaManager* championship = nullptr;
    WeekRaceManager* race = nullptr;
    model::MainPlayer* mainPlayer = nullptr;
    Scope scope;
    int refreshes = 0;
};

TEST_F(WeekRaceManagerTest, TheDayHasThreeRoundsOfThreePhasesEachOnTheConstants) {
    const auto& t = race->timeInfo();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].startTime, int(data::ConstantData().getValue("Zhengba.Time.Open")));
    EXPECT_EQ(t[1].startTime, t[0].viewTime) << "a round begins when the one before has shown its results";
    EXPECT_EQ(t[2].startTime, t[1].viewTime);
    EXPECT_EQ(t[2].viewTime, int(data::ConstantData().getValue("Zhengba.Time.Close")));
    EXPECT_EQ(t[1].fightTime - t[1].yazhuTime, int(data::ConstantData().getValue("Zhengba.Time.ZhengbaFight")));
    EXPECT_EQ(race->getStartTimeStrByRound(1), "10:00");
    EXPECT_EQ(race->getStartTimeStrByRound(2), "13:00");
    EXPECT_EQ(race->getStartTimeStrByRound(4), "");

    struct Case {
        int second;
        std::optional<int> round;
        int phase;  // of that round
    };
    // A phase takes in its first second and leaves out its last edge: one second before yazhuTime
    // is still phase 1, yazhuTime itself is phase 2. The two ends of the day differ: before the
    // opening there is no round at all, while after the close the round stays 3 and the phase
    // alone is gone.
    const Case cases[] = {
        {t[0].startTime - 1, std::nullopt, WeekRaceManager::kNoPhase},
        {t[0].startTime, 1, 1},
        {t[0].yazhuTime - 1, 1, 1},
        {t[0].yazhuTime, 1, 2},
        {t[0].fightTime, 1, 3},
        {t[1].startTime, 2, 1},
        {t[2].fightTime, 3, 3},
        {t[2].viewTime, 3, WeekRaceManager::kNoPhase},
    };
    for (const auto& c : cases) {
        setTime(c.second);
        EXPECT_EQ(race->getCurrRound(), c.round) << c.second;
        EXPECT_EQ(race->getCurrTimeState(c.round), c.phase) << c.second;
    }
    // With 100 seconds of betting left, phase 1 ends in 100 seconds and phase 2 in those 100 plus
    // the whole length of the fight. A phase number that does not exist counts down to 0.
    setTime(t[0].yazhuTime - 100);
    EXPECT_EQ(race->getCutDownByState(1, 1), 100);
    EXPECT_EQ(race->getCutDownByState(1, 2), t[0].fightTime - t[0].yazhuTime + 100);
    EXPECT_EQ(race->getCutDownByState(1, 10086), 0);
    setTime(t[0].startTime - 1);
    EXPECT_FALSE(race->checkRaceOpened());
    setTime(t[2].viewTime);
    // Opened stays true after the close, so the two are not opposites; a race in progress is one
    // that is opened and not closed.
    EXPECT_TRUE(race->checkRaceOpened() && race->checkRaceClosed());
}

TEST_F(WeekRaceManagerTest, AShortReplyIsCompletedForTheRoundsReachedAndAReplyWithoutTheFinalStaysAsItCame) {
    const auto& t = race->timeInfo();
    status(5);
    // One first-round match during round 3's show: it stands for every round, won by its attacker.
    setTime(t[2].fightTime + 10);
    // The reply names no winner, yet the three completed entries all carry 100, the attacker.
    reply({match(1, 1, 100, 200)});
    auto list = *race->getRaceInfo();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(rounds(list), (std::vector<int>{1, 2, 3}));
    for (const auto& r : list) EXPECT_EQ(r.winPlayerId, 100);

    // Two first-round matches during round 1: the second moves to slot 4.
    setTime(t[0].startTime + 10);
    // The second match gets a new index but keeps its place in the list, so it is still element 1.
    reply({match(1, 1, 100, 200), match(1, 2, 300, 400)});
    EXPECT_EQ((*race->getRaceInfo())[1].index, 4);

    // Two first-round matches and the final during round 3: the final's winner stands alone in round 3.
    setTime(t[2].startTime + 10);
    // Here the final is the round 2 match, won by 400 from the defending side. The entry added for
    // round 3 puts him on the attacking side with his defender's name and power, and leaves the
    // other side, the replay and the bet unset, since it stands for a champion and not for a game.
    reply({match(1, 1, 100, 200, 100), match(1, 4, 300, 400, 400), match(2, 1, 100, 400, 400)});
    list = *race->getRaceInfo();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[3].round, 3);
    EXPECT_EQ(list[3].atkPlayerId, 400) << "the defender won the final";
    EXPECT_EQ(list[3].atkPlayerName, "D400");
    EXPECT_EQ(list[3].atkPower, 4000);
    EXPECT_FALSE(list[3].defPlayerId || list[3].defPlayerName || list[3].replayId || list[3].betPlayerId);

    // The same without the final: nothing to copy, the list stays as received.
    reply({match(1, 1, 100, 200, 100), match(1, 4, 300, 400, 400)});
    EXPECT_EQ(race->getRaceInfo()->size(), 2u);
    // Four replies, four refreshes: the one that could not be completed still redraws the window.
    EXPECT_EQ(refreshes, 4);
}

TEST_F(WeekRaceManagerTest, TheRecordListHoldsWhatMayBeShownNow) {
    const auto& t = race->timeInfo();
    status(5);
    // Three decided matches and one in round 2 without a winner, which must stay out of the
    // records even while that round shows its results.
    const std::vector<RaceInfo> full = {match(1, 1, 100, 200, 100), match(1, 2, 300, 400, 400),
                                        match(2, 1, 100, 400, 100), match(2, 2, 500, 600)};
    setTime(t[0].startTime - 10);
    reply(full);
    EXPECT_TRUE(race->getRecordList().empty()) << "before round 1";
    // The reply is not sent again from here on. The list is worked out from the clock at every
    // call, so moving the time is enough to change it.
    setTime(t[0].yazhuTime + 10);
    EXPECT_TRUE(race->getRecordList().empty()) << "round 1 still fighting";
    setTime(t[1].fightTime + 10);
    EXPECT_EQ(rounds(race->getRecordList()), (std::vector<int>{1, 1, 2})) << "round 2's show: its decided match";
    setTime(t[2].viewTime + 10);
    EXPECT_EQ(rounds(race->getRecordList()), (std::vector<int>{1, 1})) << "after the close, round 2 steps back too";
}

TEST_F(WeekRaceManagerTest, ThePlayersMatchesAndOneBetARound) {
    const auto& t = race->timeInfo();
    status(5);
    setTime(t[0].startTime + 60);
    reply({match(1, 1, kMe, 200), match(1, 2, 300, 400)});
    EXPECT_TRUE(race->isJoin(1));
    EXPECT_FALSE(race->isJoin(2));
    ASSERT_TRUE(race->raceLineup());
    EXPECT_EQ(race->raceLineup()->at(1), kMe);

    EXPECT_TRUE(race->checkEnableYazhu(1));
    // The reply above has already raised refreshes, so the bet's own refresh is measured from
    // here.
    const int before = refreshes;
    // Two first-round matches: the second stands in slot 4.
    race->requestBet(1, 4, 2, 400);
    EXPECT_EQ(sentOf(c2s::CHAMPIONS_BET::code), 1);
    // The success message is handed over without values, so the 400 and the 2 coins found below
    // come from the request the manager kept. The bet lands on the match with index 4, which is
    // element 1 of the list.
    receive(s2c::CHAMPIONS_BET_SUCESS{});
    EXPECT_EQ(refreshes, before + 1);
    const auto& second = (*race->getRaceInfo())[1];
    EXPECT_EQ(second.betPlayerId, 400);
    EXPECT_EQ(second.coin, 2);
    EXPECT_FALSE(race->checkEnableYazhu(1)) << "one bet closes the round";

    // A bet of any value closes it, 0 included.
    auto zero = match(2, 1, 100, 200);
    // The field is set to 0 rather than left unset as match() leaves it; the check must ask
    // whether a bet is present, not whether it differs from zero.
    zero.betPlayerId = 0;
    reply({match(1, 1, kMe, 200), zero});
    EXPECT_FALSE(race->checkEnableYazhu(2));
}

TEST_F(WeekRaceManagerTest, OutsideTheRaceAskingAndAnswersAreRefused) {
    status(2);
    race->requestRaceInfo(true);
    EXPECT_EQ(sentOf(c2s::GAIN_CHAMPIONS_WAR_INFO::code), 0);
    EXPECT_EQ(toast(), data::text("WeekRaceManager_huodong_weikaishi"));
    // Five seconds in ten frames; otherwise toast() below could find the refusal's text instead of
    // the next one.
    for (int i = 0; i < 10; ++i) frame(0.5);  // the toast goes

    status(5);
    // Counted after the status push, so a request sent by the push itself would not be mistaken
    // for the one asked for here.
    const int asked = sentOf(c2s::GAIN_CHAMPIONS_WAR_INFO::code);
    race->requestRaceInfo(true);
    EXPECT_EQ(sentOf(c2s::GAIN_CHAMPIONS_WAR_INFO::code), asked + 1);
    reply({});
    EXPECT_EQ(toast(), data::text("WeekRaceManager_no_player"));
    EXPECT_FALSE(alerts->getTopLayer() && alerts->getTopLayer()->className() == "WeekRaceHomeLayer");

    // The race ended meanwhile: the answer only says so.
    status(1);
    // A well-formed list is dropped because the status has left 5; nothing is stored for the home
    // screen.
    reply({match(1, 1, 100, 200)});
    EXPECT_FALSE(race->getRaceInfo());
}

TEST_F(WeekRaceManagerTest, TheNoticesCallToBetEveryTenMinutesUntilAMinuteBeforeBettingEnds) {
    const auto& t = race->timeInfo();
    const auto lines = [this] { return chat->getPublicList().size(); };
    // The first notice falls about 700 seconds before betting ends and the repeat about 100
    // before, outside the last minute, so both speak. The next one would come some 500 seconds too
    // late.
    setTime(t[0].yazhuTime - 710);
    status(5);
    EXPECT_TRUE(race->noticeWaiting());
    reply({match(1, 1, 100, 200)});
    // Nine seconds and then two more put the check on either side of the ten-second wait.
    pass(9);
    EXPECT_EQ(lines(), 0u);
    pass(2);
    ASSERT_EQ(lines(), 1u) << "ten seconds after the push";
    EXPECT_NE(chat->getPublicList().back().content.value_or("").find(data::textListAt("WeekRaceManager_notify", 1)),
              std::string::npos);
    bool queued = false;
    for (const auto& m : game.get<chat::NotifyManager>().getMessageArray())
        queued = queued || m.content.find(data::textListAt("WeekRaceManager_notify", 1)) != std::string::npos;
    EXPECT_TRUE(queued) << "and on the marquee";
    EXPECT_TRUE(race->noticeRunning());
    pass(600);
    EXPECT_EQ(lines(), 2u) << "ninety seconds before the end";
    pass(600);
    EXPECT_EQ(lines(), 2u);
    EXPECT_FALSE(race->noticeRunning()) << "betting has ended";

    // Round 2's push 650 s before its betting ends: the first repeat would fall in the last minute.
    setTime(t[1].yazhuTime - 650);
    status(5);
    reply({match(1, 1, 100, 200)});
    pass(11);
    EXPECT_EQ(lines(), 3u);
    // The text follows the round: entry 2 of the list for round 2.
    EXPECT_NE(chat->getPublicList().back().content.value_or("").find(data::textListAt("WeekRaceManager_notify", 2)),
              std::string::npos);
    pass(600);
    EXPECT_EQ(lines(), 3u);
    EXPECT_FALSE(race->noticeRunning());

    // A restart stops what runs.
    setTime(t[2].startTime + 30);
    status(5);
    pass(11);
    EXPECT_EQ(lines(), 4u);
    // Stops the repeating timer, and no first wait is left pending either, so the ten minutes that
    // follow add no line.
    race->restart();
    EXPECT_FALSE(race->noticeRunning() || race->noticeWaiting());
    pass(600);
    EXPECT_EQ(lines(), 4u);
}

}  // namespace
}  // namespace nf::test::week_race_manager_test
