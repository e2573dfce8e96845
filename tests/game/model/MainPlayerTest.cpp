// The player model on its own: the clock and the opening day, recoverable counters that refill between messages,
// switches with their timers, multipliers, resources and top-up events, the per-login resets and the daily reset.
#include <gtest/gtest.h>

#include <climits>

#include "game/connection/CommonManager.h"
#include "game/connection/ConnectionHost.h"
#include "game/data/RoleTable.h"
#include "game/model/CardRoleManager.h"
#include "game/model/PlayerFixture.h"
#include "game/model/RoleNameStore.h"
#include "messages/login.h"
#include "support/LogCapture.h"
#include "support/QuietConnectionHost.h"

namespace nf::model {
namespace {

using D = data::EnumDropType;
using R = data::EnumRecoverableResType;
using S = data::ServerSwitchType;

// The player is built but no player record is delivered, so every test starts in the state before
// login and sends what it needs itself.
struct MainPlayerTest : test::PlayerFixture {
    MainPlayerTest() { makePlayer(); }

    // A minimal record of player 7; both times are in milliseconds. The caller picks only the
    // server time, while the registration stays at 1700000000200.
    s2c::PLAYER_INFO record(std::int64_t serverTimeMs) {
        s2c::PLAYER_INFO m;
        m.playerId = 7;
        m.playerName = "林清风";
        m.profession = 78;
        m.level = 1;
        m.exp = 0;
        m.registTime = 1700000000200;
        m.serverTime = serverTimeMs;
        return m;
    }
};

TEST_F(MainPlayerTest, TheClockIsTheDevicesCorrectedByTheServersOffset) {
    // The fraction is dropped when the clock is read: 1600000000.7 gives 1600000000.
    device = 1600000000.7;
    EXPECT_EQ(player->getNowtime(), 1600000000);  // no record yet: the device's own
    deliver(record(1700000000500));               // 500 ms round up to the next second
    EXPECT_EQ(player->getNowtime(), 1700000001);
    EXPECT_EQ(player->getLogintime(), 1700000001);
    // Registration at 1700000000200 ms lands on the same second as the server's 500 ms, so the
    // rounding goes up and not to the nearest, which would give 1700000000.
    EXPECT_EQ(player->getRegisterTime(), 1700000001);
    EXPECT_EQ(player->getGuideStep(), 10);  // level 1 without experience starts the beginners' guide
    step(30);
    EXPECT_EQ(player->getNowtime(), 1700000031);  // the device clock moves the game's with it
    EXPECT_EQ(data::GetServerTime(), 1700000031);
}

TEST_F(MainPlayerTest, TheOpeningDayIsTheMidnightBeforeTheOpeningInTheServersZone) {
    EXPECT_EQ(player->getRegisterDay(), 0);  // unknown before the server says
    deliver(record(1798848000000));
    // An opening time of 0 means that none is given, and the registration second from the record
    // stands in for it as it is.
    deliver(s2c::SERVER_INFO{0});
    EXPECT_EQ(player->ServerOpenTime(), 1700000001);  // no opening time: the registration, not its midnight

    const std::int64_t midnight = 1798819200;  // 2027-01-01 00:00 UTC+8
    // 15:00 at UTC+8 is 07:00 UTC. Cutting to a UTC midnight would give 1798848000, which is 28800
    // s later than the value expected here.
    deliver(s2c::SERVER_INFO{(midnight + 15 * 3600) * 1000});
    EXPECT_EQ(player->ServerOpenTime(), midnight);
    device = double(midnight + 20 * 3600);  // 20:00 of the opening day
    EXPECT_EQ(player->getRegisterDay(), 1);
    // Only about nine hours have passed since 15:00, yet it is day 2: days are counted from the
    // opening's midnight, not in spans of 24 hours from the opening itself.
    device = double(midnight + 24 * 3600 + 1);
    EXPECT_EQ(player->getRegisterDay(), 2);
    // Counted out, this would be day 41; the answer stops at 14.
    device = double(midnight + 40 * 86400);
    EXPECT_EQ(player->getRegisterDay(), 14);  // never past the opening period
}

TEST_F(MainPlayerTest, ACounterBelowItsCapRefillsUnitByUnitAndRemindsWhenFull) {
    std::vector<double> reminders, cancelled;
    PlayerPlatform platform;
    platform.setLocalTimer = [&](double t, const std::string&, const std::string&) { reminders.push_back(t); };
    platform.cancelLocalTimer = [&](double t, const std::string&, const std::string&) { cancelled.push_back(t); };
    // The hooks have to be in place before the record arrives, because the reminder is asked for
    // while the record is handled.
    player->setPlatform(platform);
    const double now = player->getNowtime();

    // Stamina refills one unit every 300 s: 80 of 100 with 120 s to the next unit.
    deliver(s2c::CHALLENGE_TIME{s2c::ChallengeTime{1, 80, 100, 120000, 0, 0, 0, 0}});
    const auto* stamina = player->GetChallengeTimesInfo(R::PUSH_MAP);
    ASSERT_TRUE(stamina && stamina->cdLeaveTimeOjb);
    // 20 missing units of 300 s make 6000. The record says 120 s to the next unit, so 300 - 120 =
    // 180 s of the current one count as passed already.
    EXPECT_EQ(stamina->cdLeaveTimeOjb->totalSeconds(), 6000);
    EXPECT_EQ(stamina->cdLeaveTimeOjb->passedSeconds(), 180);
    EXPECT_EQ(stamina->cdLeaveTimeOjb->unitSeconds(), 300);
    EXPECT_EQ(reminders, std::vector<double>{now + 6000});
    EXPECT_EQ(stamina->getLeftChallengeTimes(), 80);
    // One second short of the unit: 180 + 119 = 299 of 300, so the count must not move yet. No
    // message arrives from here to the cap; the count follows the clock alone.
    step(119);
    EXPECT_EQ(stamina->getLeftChallengeTimes(), 80);
    EXPECT_EQ(stamina->cdLeaveTimeOjb->getOneRecoverTimeString(), "00:00:01");
    step(1);
    EXPECT_EQ(stamina->getLeftChallengeTimes(), 81);
    // 100000 s hold 333 units, far more than the 19 still missing from 81.
    step(100000);
    EXPECT_EQ(stamina->getLeftChallengeTimes(), 100);  // never past the cap
    EXPECT_TRUE(player->isChallengeTimesFull(R::PUSH_MAP));

    // Full now: no countdown, and the pending reminder (already past) is only forgotten.
    deliver(s2c::CHALLENGE_TIME{s2c::ChallengeTime{1, 100, 100, 0, 0, 0, 0, 0}});
    EXPECT_FALSE(player->GetChallengeTimesInfo(R::PUSH_MAP)->cdLeaveTimeOjb);
    EXPECT_TRUE(cancelled.empty());
    EXPECT_TRUE(player->pushTime().empty());
}

TEST_F(MainPlayerTest, CountersAreReplacedByEachListAndUnknownOnesLeftOut) {
    EXPECT_FALSE(player->GetChallengeTimesInfo(R::PUSH_MAP));
    EXPECT_FALSE(player->isEnoughTimes(R::PUSH_MAP, 1, false));  // an unknown counter has nothing to use
    // The capture has to exist before the list is delivered, or the line about type 99 would be
    // missed.
    test::LogCapture log;
    s2c::CHALLENGE_TIME_LIST list;
    list.records = std::vector<s2c::ChallengeTime>{{1, 5, 120, 360000, 0, 0, 0, 0}, {99, 3, 3, 0, 0, 0, 0, 0}};
    deliver(list);
    EXPECT_TRUE(log.contains("type 99"));
    // The pair is the units left and the cap. The unknown type 99 in the same list does not keep
    // the known counter from being stored.
    EXPECT_EQ(player->counter(R::PUSH_MAP), std::make_pair(5, 120));
    EXPECT_TRUE(player->isEnoughTimes(R::PUSH_MAP, 5, false));
    EXPECT_FALSE(player->isEnoughTimes(R::PUSH_MAP, 6, false));
    EXPECT_FALSE(player->isEnoughTimes(R::PUSH_MAP, 1, false, true));  // forced to fail
    // This list names only type 4, so type 1 is gone afterwards: a list replaces the counters and
    // does not merge into them.
    deliver(s2c::CHALLENGE_TIME_LIST{std::vector<s2c::ChallengeTime>{{4, 12, 20, 0, 0, 0, 0, 0}}});
    EXPECT_FALSE(player->GetChallengeTimesInfo(R::PUSH_MAP));
    // 12 of a cap of 20 already count as full here, so this answer does not depend on the cap.
    EXPECT_TRUE(player->isSkillPointTimesFull());  // ten or more skill points
}

TEST_F(MainPlayerTest, AWaitCountsDownFromTheRecordsArrival) {
    // The wait is the fifth value, in milliseconds, and stands apart from the refill: the counter
    // is full at 5 of 5 and still has one. 3725400 ms is 1 h 2 min 5.4 s, and the text drops the
    // fraction.
    deliver(s2c::CHALLENGE_TIME{s2c::ChallengeTime{23, 5, 5, 0, 3725400, 0, 0, 0}});
    const auto* record = player->GetChallengeTimesInfo(R::WULIN_ENEMY_CHALLENGE);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->getWaitTimeExpression("-"), "01-02-05");
    // 3726 s is the first whole second past 3725.4, and an expired wait has no text at all.
    step(3726);
    EXPECT_EQ(record->getWaitTimeExpression(), std::nullopt);
}

TEST_F(MainPlayerTest, SwitchesOpenAndCloseOnTheirTimers) {
    std::vector<int> changes;
    director->listen(scope, MainPlayer::ServerSwitchChange, [&](int type) { changes.push_back(type); });
    const std::int64_t nowMs = static_cast<std::int64_t>(player->getNowtime()) * 1000;
    EXPECT_TRUE(player->isPayOpen());  // never announced: open
    // The plain query answers false for a switch nobody announced, although isPayOpen takes the
    // same silence as open. The two defaults differ on purpose of the caller's question, so they
    // are not interchangeable.
    EXPECT_FALSE(player->getServerSwitchStatue(S::Pay));

    // Opens in a minute and closes a minute later: both ends are kept.
    deliver(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{48, true, nowMs + 60000, nowMs + 120000}});
    // The record says open, but its start is still 60 s ahead, so the switch stays closed until
    // the timer fires.
    EXPECT_FALSE(player->getServerSwitchStatue(S::HeartBreak));
    EXPECT_EQ(changes.size(), 1u);
    step(0);  // new timers join at the end of the next frame
    step(60);
    EXPECT_TRUE(player->getServerSwitchStatue(S::HeartBreak));
    step(60);
    EXPECT_FALSE(player->getServerSwitchStatue(S::HeartBreak));
    // Three notices for one record: its arrival, the opening after 60 s and the closing after 120
    // s. Listeners get the type and have to ask for the state themselves.
    EXPECT_EQ(changes, (std::vector<int>{48, 48, 48}));

    s2c::SERVER_SWITCH_INFO_RESULT list;
    // Three cases in one list: 3 (Pay) is closed outright, 47 (FangCM) is marked open but its end
    // lies in the past, and 12 (MonthCard) is open without an end.
    list.switchList = std::vector<s2c::SwitchRecord>{{3, false, 0, 0}, {47, true, 0, nowMs - 1000}, {12, true, 0, 0}};
    deliver(list);
    EXPECT_FALSE(player->isPayOpen());
    EXPECT_FALSE(player->getServerSwitchStatue(S::FangCM));  // its end has passed
    step(86400);
    EXPECT_TRUE(player->getServerSwitchStatue(S::MonthCard));  // an end of 0 never closes it
    deliver(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{3, true, 0, 0}});
    EXPECT_TRUE(player->isPayOpen());
    EXPECT_FALSE(player->getServerSwitchStatue(std::nullopt));

    // MonthCard was open without an end just before, so only the reset can have closed it.
    player->reset();
    EXPECT_FALSE(player->getServerSwitchStatue(S::MonthCard));
}

TEST_F(MainPlayerTest, MultipliersAreAnnouncedOnlyWithAList) {
    int notices = 0;
    director->listen(scope, MainPlayer::MultipleOutputNotifyMessage, [&] { ++notices; });
    deliver(s2c::MULTIPLE_OUTPUT_NOTIFY{s2c::MultipleOutput{1, 200, 1900000000}});
    EXPECT_EQ(player->multipleOutputList().at(1).multiple, 200);
    // A list message without entries empties the map, since a list replaces what was held. Two
    // messages were delivered but one notice is counted: the single multiplier is stored silently.
    deliver(s2c::MULTIPLE_OUTPUT_LIST_NOTIFY{});
    EXPECT_TRUE(player->multipleOutputList().empty());
    EXPECT_EQ(notices, 1);
}

TEST_F(MainPlayerTest, ResourceUpdatesStoreEachKindAndAnnounceTheWholeList) {
    std::vector<std::string> seen;
    director->listen(scope, MainPlayer::SyceeChange, [&](int) { seen.push_back("sycee"); });
    director->listen(scope, MainPlayer::CoinChange, [&](int) { seen.push_back("coin"); });
    std::size_t batch = 0;
    director->listen(scope, MainPlayer::ResourceUpdateNotifyBatch,
                     [&](const std::vector<s2c::ResourceAmount>& list) { batch = list.size(); });
    test::LogCapture log;
    s2c::RESOURCE_UPDATE update;
    update.resource = std::vector<s2c::ResourceAmount>{{3, 500}, {4, 70}, {1, 9}, {15, 12}, {16, 30}, {11, 44}};
    deliver(update);
    // The notices follow the order of the entries in the message, coin (3) before sycee (4).
    EXPECT_EQ(seen, (std::vector<std::string>{"coin", "sycee"}));
    // The batch notice passes on all six entries, including the refused kind 1, so a listener may
    // meet kinds the player does not hold.
    EXPECT_EQ(batch, 6u);
    EXPECT_TRUE(log.contains("unknown resource 1"));  // goods are no resource; the rest still counts
    EXPECT_EQ(player->getCoin(), 500);
    // Climb stars, yueli and guild contribution are held like the others, and answered.
    EXPECT_EQ(player->getResValueByType(D::CLIMBSTAR), 12);
    EXPECT_EQ(player->getResValueByType(D::YUELI), 30);
    EXPECT_EQ(player->getGoodsNum({D::FACTION_GX, std::nullopt, 0}), 44);
    EXPECT_TRUE(player->getGoodsIsEnough({D::COIN, std::nullopt, 500}));
    EXPECT_FALSE(player->getGoodsIsEnough({D::COIN, std::nullopt, 501}));
    // Twelve climb stars are held, so the refusal comes from the kind and not from the amount.
    EXPECT_FALSE(player->getGoodsIsEnough({D::CLIMBSTAR, std::nullopt, 1}));  // not a cost kind

    // An update carries the new total, not a gain: 500 coins followed by 1000000 read 1000000, not
    // 1000500. A round million is still written out in full.
    update.resource = std::vector<s2c::ResourceAmount>{{3, 1000000}};
    deliver(update);
    EXPECT_EQ(player->getResValueExpressionByType(D::COIN), "1000000");
    // The short form counts in units of 10000 and cuts the rest: 1234567 / 10000 = 123.4567
    // becomes 123.
    update.resource = std::vector<s2c::ResourceAmount>{{3, 1234567}};
    deliver(update);
    EXPECT_EQ(player->getResValueExpressionByType(D::COIN), "123万");
}

TEST_F(MainPlayerTest, TopUpRecordsAnnounceTheFirstTotalAndEachNewVipLevel) {
    int totals = 0, vips = 0;
    director->listen(scope, MainPlayer::TotalRechargeChange, [&](int) { ++totals; });
    director->listen(scope, MainPlayer::VipLevelChange, [&](int) { ++vips; });
    deliver(s2c::RECHARGE_INFO{100, 1});
    deliver(s2c::RECHARGE_INFO{200, 1});
    deliver(s2c::RECHARGE_INFO{300, 2});
    // Only the total of 100 is announced; 200 and 300 are not. The VIP level is announced at 1 and
    // at 2, and the second record, which repeats 1, stays silent.
    EXPECT_EQ(totals, 1);
    EXPECT_EQ(vips, 2);
    EXPECT_EQ(player->getVipLevel(), 2);
}

TEST_F(MainPlayerTest, LevelsOutsideTheTablesAreRefusedAndTheLastGoodOnesKept) {
    auto m = record(1700000000000);
    // These are the good values that every refused message below has to leave in place.
    m.level = 40, m.vipLevel = 3;
    deliver(m);
    for (const int wild : {INT_MAX, INT_MIN, -1}) {
        m.level = wild, m.vipLevel = wild;
        deliver(m);
        // The VIP level also comes in with top-up records, so the same wild values are sent by
        // that way too.
        deliver(s2c::RECHARGE_INFO{0, wild});
        EXPECT_EQ(player->getLevel(), 40) << wild;
        EXPECT_EQ(player->getVipLevel(), 3) << wild;
    }
    s2c::TEAM_LEVEL_CHANGE_NOTIFY up;
    // levelUp is a step added to the level, not a level: 40 + INT_MAX does not fit an int, and 40
    // plus the highest level lies past the table. Within the loop the name step hides the
    // fixture's step().
    for (const int step : {INT_MAX, INT_MIN, player->getLevelMax()}) {
        up.levelUp = step;
        deliver(up);
        EXPECT_EQ(player->getLevel(), 40) << "a step past the levels there are, " << step;
    }
}

TEST_F(MainPlayerTest, ARestartForgetsWhatBelongsToOneAccountAndAReloadKeepsIt) {
    s2c::RESOURCE_UPDATE update;
    update.resource = std::vector<s2c::ResourceAmount>{{11, 40}, {24, 9}, {31, 8}, {39, 7}, {38, 6}, {3, 5}};
    deliver(update);
    // The hero manager holds account state of its own. It is filled here because the player's
    // restart has to clear it as well, without the manager being called directly.
    auto& heroes = game.emplace<model::CardRoleManager>();
    heroes.qimenInfo = model::QimenInfo{12, 2};
    heroes.breachInfo.totalRate = 3000;
    player->reload();
    EXPECT_EQ(player->getDedication(), 40);
    EXPECT_TRUE(heroes.qimenInfo && heroes.breachInfo.totalRate);
    player->restart();
    for (D kind : {D::FACTION_GX, D::PEAK_SCORE, D::ZHUXIN, D::SPECIAL_QI, D::JINGPO})
        EXPECT_EQ(player->getResValueByType(kind), 0) << static_cast<int>(kind);
    EXPECT_FALSE(heroes.qimenInfo || heroes.breachInfo.totalRate);
    EXPECT_EQ(player->getCoin(), 5);  // the record's values stay until the next player record
}

TEST_F(MainPlayerTest, TheDailyResetClearsTheDaysCountersAndTellsEveryone) {
    int resets = 0;
    director->listen(scope, MainPlayer::GAME_RESET, [&] { ++resets; });
    deliver(s2c::PERDAY_RESET_PROPERTIES{4, 2, 3, 1});
    // Codes and counts are two lists matched by position: 2000 gets 3, and 2001 has no partner and
    // reads 0.
    deliver(s2c::VIP_RULE_INFO_RESPONSE{std::vector<int>{2000, 2001}, std::vector<int>{3}});
    EXPECT_EQ(player->getVipRuleTimesByCode(2000), 3);
    EXPECT_EQ(player->getVipRuleTimesByCode(2001), 0);                           // no count at its position
    deliver(s2c::VIP_RULE_INFO_RESPONSE{std::vector<int>{2000}, std::nullopt});  // a list missing: ignored
    EXPECT_EQ(player->getVipRuleTimesByCode(2000), 3);
    EXPECT_EQ(player->getVipDeclarationFreeTimes(), 1);

    deliver(s2c::RESET_DAILY_NOTIFY{});
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(player->getVipRuleTimesByCode(2000), 0);
    EXPECT_EQ(player->getChatUsedTimes(), 0);
    EXPECT_EQ(player->getChapterSweepTimes(), 0);
    EXPECT_EQ(player->getVipDeclarationFreeTimes(), 0);
    EXPECT_EQ(player->getServerChatUsedTimes(), 3);  // only the day's properties change it
    EXPECT_TRUE(player->getFirstLogin());
    // The first prompt takes the mark down, and the second, with other values, does not raise it
    // again.
    deliver(s2c::FIRST_ONLINE_PROMPT{1, 0});
    EXPECT_FALSE(player->getFirstLogin());
    deliver(s2c::FIRST_ONLINE_PROMPT{2, 1});
    EXPECT_FALSE(player->getFirstLogin());
}

TEST_F(MainPlayerTest, FreeChatNeedsTheLevelAndNeverGoesBelowZero) {
    // Taking 50 used messages from an allowance of 0 would give -50 without the lower bound.
    deliver(s2c::PERDAY_RESET_PROPERTIES{50, 0, 0, 0});
    EXPECT_EQ(player->getChatFreeTimes(), 0);  // level 0 and no VIP benefit, 50 used
}

TEST_F(MainPlayerTest, AReLoginWithTheSameLogonMarkKeepsTheState) {
    // The logon mark is the first value here but the second in BEFORE_RECONNECT; comparing the two
    // messages position by position would set 250 against 100 and miss the match.
    deliver(s2c::BEFORE_ENTER_GAME{250, 100});
    deliver(record(1798848000000));
    player->enterGame();
    ASSERT_TRUE(player->bIsEnterGame());
    deliver(s2c::BEFORE_RECONNECT{100, 250});  // both marks are 250
    EXPECT_TRUE(player->bIsEnterGame());
    EXPECT_EQ(player->getPlayerName(), "林清风");
}

TEST_F(MainPlayerTest, TheNameStoreOfEachPlayerNamesItsHeroes) {
    deliver(record(1798848000000));
    ASSERT_TRUE(player->roleSql());
    // The name contains a quote and SQL text. It has to come back character for character, so it
    // must reach the store as a value and never as part of a statement.
    const std::string typed = "x'); DROP TABLE role_name;--";
    ASSERT_TRUE(player->roleSql()->saveData(79, typed));
    EXPECT_EQ(player->roleSql()->getData(79), typed);
    deliver(record(1798848000000));  // the next record applies the stored names
    EXPECT_EQ(data::RoleData().objectByID(79)->getName(), typed);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "tovrin_db" / "role_name" / "7.db"));

    // Player 8 has a store of his own with no names in it. The role table is shared by whoever is
    // logged in, so his record has to undo the name player 7 gave hero 79.
    auto other = record(1798848000000);
    other.playerId = 8;
    deliver(other);
    EXPECT_EQ(data::RoleData().objectByID(79)->getName(), data::RoleData().objectByID(79)->getDefaultName());
}

}  // namespace
}  // namespace nf::model

namespace nf::model {
namespace {

/// What the heartbeat's reconnection asks of the screens: only the chosen server.
struct QuietHost final : test::QuietConnectionHost {
    std::optional<connection::ServerChoice> currentServer() override { return connection::ServerChoice{1, "x:1"}; }
};

// The player is built by hand here instead of through makePlayer, because the heartbeat is
// switched on in the options he is constructed with.
struct HeartBeatTest : test::PlayerFixture {
    HeartBeatTest() {
        game.emplace<QuietHost, connection::ConnectionHost>();
        connection = &game.emplace<connection::CommonManager>();
        connection->setFirstLoginMark(false);
        MainPlayerOptions options;
        options.deviceClock = [this] { return device; };
        options.heartbeat = true;
        player = &game.emplace<MainPlayer>(std::move(options));
        s2c::PLAYER_INFO record;
        // The server's time equals the device's, in milliseconds.
        record.serverTime = static_cast<std::int64_t>(device) * 1000;
        deliver(record);
        step(0);
    }
    /// One beat and its check, the server answering or not.
    void beat(bool answered) {
        // The constants are in milliseconds and step takes seconds. The answer has to arrive
        // between the beat and its check; the empty frame then lets the check's timer join before
        // its time is stepped.
        step(MainPlayer::kHeartBeatMs / 1000);
        if (answered) deliver(s2c::HEART_BEAT_RESPONSE{});
        step(0);
        step(MainPlayer::kHeartBeatCheckMs / 1000);
    }
    connection::CommonManager* connection = nullptr;
};

TEST_F(HeartBeatTest, ASilentServerIsLeftOnlyWhileTheSwitchIsOpen) {
    ASSERT_TRUE(player->heartBeatRunning());
    // This beat goes unanswered before switch 48 is known, so silence alone must not close the
    // connection.
    beat(false);
    EXPECT_FALSE(connection->connectPending());  // the switch was never announced: the client keeps sending
    // A start and an end of 0 open the switch at once and without a limit.
    deliver(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{48, true, 0, 0}});
    beat(true);
    EXPECT_FALSE(connection->connectPending());  // answered in time
    beat(false);
    EXPECT_TRUE(connection->connectPending());  // closed for a reconnection, which relogs in
    EXPECT_FALSE(connection->firstLoginMark());
    player->reset();
    EXPECT_FALSE(player->heartBeatRunning());
}

}  // namespace
}  // namespace nf::model
