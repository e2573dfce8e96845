// The two New-Year beasts' managers: the personal beast's sorting of the beasts into the field and the away list
// (every row of the table, the reasons a push gives, the orders and their ties), its open hours and notice; the
// world beast's replies, open hours and red point.
#include <gtest/gtest.h>

#include "game/data/TimeUtil.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/new_year_beast/DaNianShouManager.h"
#include "game/features/new_year_beast/NianShouManager.h"
#include "game/model/BagManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/bag.h"
#include "messages/events.h"
#include "messages/login.h"
#include "messages/new_year_beast.h"

namespace nf::test {
namespace {

using new_year_beast::BeastPtr;
using new_year_beast::DaNianShouManager;
using new_year_beast::NianShouManager;
using Events = events::OperationActivitiesManager;

// Ids for the player under test, for a friend his beasts are driven to, and for a stranger who
// drives beasts to him.
constexpr std::int64_t kMe = 7, kFriend = 900, kOther = 901;
constexpr double kStay = 3600;  // MonsterNian.Others.TimeLimitation

// The game owns the three managers and the fixture keeps plain pointers to them. They are in place
// before the player is made and the login message is delivered, so each test starts with a
// logged-in level 30 player.
struct BeastManagersTest : PlayerFixture {
    BeastManagersTest() {
        events = &game.emplace<Events>();
        personal = &game.emplace<NianShouManager>();
        world = &game.emplace<DaNianShouManager>();
        makePlayer();
        s2c::PLAYER_INFO info;
        info.playerId = kMe;
        info.playerName = "林清风";
        info.level = 30;
        // The message carries milliseconds while the device clock counts seconds. Both clocks
        // start from the same moment, so a test can reason with one time of day.
        info.serverTime = std::int64_t(device) * 1000;
        deliver(info);
    }
    double now() const { return player->getNowtime(); }
    /// An activity of the type from begin to end, as UTC+8 texts.
    void announce(int type, double begin, double end) {
        s2c::ActivityInfoRecord record;
        // One id per type, such as 5101 for type 51, so activities of different types never share
        // an id.
        record.id = type * 100 + 1;
        record.type = type;
        record.reward = "";
        record.beginTime = data::GetCorrectDate("%Y-%m-%d %H:%M:%S", begin);
        record.endTime = data::GetCorrectDate("%Y-%m-%d %H:%M:%S", end);
        // The list holds this record alone. A test that announces twice therefore asks only about
        // the later activity after the second call.
        deliver(s2c::ACTIVITY_INFO_LIST{std::vector<s2c::ActivityInfoRecord>{record}});
    }
    // Builds a beast that arrived ageSeconds before now. The id is worked into both names, so a
    // test can tell from the shown name alone whether the owner or the receiver was picked.
    s2c::BeastInfo beast(int id, std::int64_t owner, std::int64_t to, int round, int escape, double ageSeconds) {
        s2c::BeastInfo b;
        b.id = id, b.player = owner, b.name = "owner" + std::to_string(id), b.icon = 11000;
        b.toPlayer = to, b.toName = "to" + std::to_string(id), b.toIcon = 11000;
        b.round = round, b.isEscape = escape, b.count = 0;
        // Scaled to milliseconds before the cast, so that fractions of a second in the clock or
        // the age are not cut off.
        b.refreshTime = std::int64_t((now() - ageSeconds) * 1000);
        return b;
    }
    // Keeps the list's order, so one comparison checks both which beasts are present and how they
    // are sorted.
    static std::vector<int> ids(const std::vector<BeastPtr>& list) {
        std::vector<int> out;
        for (const auto& b : list) out.push_back(b->id());
        return out;
    }
    Events* events = nullptr;
    NianShouManager* personal = nullptr;
    DaNianShouManager* world = nullptr;
};

// Every row of the sorting table, and the beasts it leaves out.
TEST_F(BeastManagersTest, ThePersonalBeastsAreSortedByTheTableRowByRow) {
    struct Case {
        std::int64_t owner, to;
        int round, escape;
        const char* where;  // field, away, none
        const char* marks;  // driving, escape, ""
    };
    // The rows follow one rule: rounds 1 and 3 place a beast with its owner, round 2 with its
    // receiver. If that is me it is in the field, otherwise it is away. Escape 2 takes it out of
    // both lists. The driving mark needs escape 1 on an away beast, the escape mark needs escape 2
    // on a beast of my own.
    const Case cases[] = {
        {kMe, kFriend, 2, 1, "away", "driving"},  // 1: driven on by me
        {kOther, kMe, 2, 1, "field", ""},         // 2
        {kMe, kFriend, 3, 1, "field", ""},        // 3
        {kOther, kMe, 3, 1, "away", "driving"},   // 4: sent back by me
        {kMe, kFriend, 3, 2, "none", "escape"},   // 5: mine escaped
        {kOther, kMe, 3, 2, "none", ""},          // 6
        {kMe, 0, 2, 2, "none", "escape"},         // 7
        {kMe, kFriend, 2, 0, "away", ""},         // 8
        {kOther, kMe, 3, 0, "away", ""},          // 9
        {kMe, 0, 1, 0, "field", ""},              // 10
        {kMe, kFriend, 3, 0, "field", ""},        // 10: back in my field
    };
    // All rows run through the same manager, so each refresh must also clear what the row before
    // left: row 1's driving mark has to be gone when row 2 is checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.owner) + "->" + std::to_string(c.to) + " round " + std::to_string(c.round) +
                     " escape " + std::to_string(c.escape));
        new_year_beast::DriveBeastInfo info;
        // At an age of 10 seconds the stay limit plays no part, so the table alone decides where
        // the beast goes.
        info.infos.push_back(
            std::make_shared<new_year_beast::BeastInfo>(beast(1, c.owner, c.to, c.round, c.escape, 10)));
        personal->refreshBeastData(info);
        const std::string where = !personal->getplayBeastList().empty()   ? "field"
                                  : !personal->getwaitBeastList().empty() ? "away"
                                                                          : "none";
        EXPECT_EQ(where, c.where);
        EXPECT_EQ(bool(personal->drivingBeastData()), std::string(c.marks) == "driving");
        EXPECT_EQ(bool(personal->escapeBeastData()), std::string(c.marks) == "escape");
    }
}

TEST_F(BeastManagersTest, APushSaysWhyABeastLeftTheDrivenOnOneFirst) {
    std::vector<new_year_beast::DriveBeastInfo> got;
    int redraws = 0;
    // Each info is copied, because the reasons are compared only after all three pushes have been
    // made.
    director->listen(scope, NianShouManager::RemovBeastData,
                     [&](const new_year_beast::DriveBeastInfo& info) { got.push_back(info); });
    director->listen(scope, NianShouManager::refreshBeastListData,
                     [&](const new_year_beast::DriveBeastInfo&) { ++redraws; });
    // Goes through message delivery instead of calling refreshBeastData directly, since the events
    // counted here are part of handling the push.
    const auto push = [&](std::vector<s2c::BeastInfo> beasts) {
        s2c::RERESH_DRIVE_BEAST_INFO message;
        message.infos = std::move(beasts);
        deliver(message);
    };
    // Beast 1 is row 1 of the sorting table and beast 2 is row 5, so both reasons hold at once,
    // yet a single event is raised and it names the driven-on one.
    push({beast(1, kMe, kFriend, 2, 1, 5), beast(2, kMe, kFriend, 3, 2, 5)});
    push({beast(2, kMe, kFriend, 3, 2, 5)});
    // A round-1 beast at home sets neither mark, so this push raises the redraw in place of a
    // removal.
    push({beast(3, kMe, 0, 1, 0, 5)});
    // Stops the test here on a wrong count, as the next lines index both entries.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].remveType, NianShouManager::kDrivenOn) << "driven on and escaped together";
    EXPECT_EQ(got[1].remveType, NianShouManager::kEscaped);
    EXPECT_EQ(redraws, 1) << "without a reason the field is drawn again";
    EXPECT_TRUE(got[0].dropMoney.empty()) << "no money told: none";
}

TEST_F(BeastManagersTest, AwayBeastsComeByTimeLeftAndTheFieldByArrivalTiesKeepingTheGamesOrder) {
    new_year_beast::DriveBeastInfo info;
    const auto add = [&](s2c::BeastInfo b) { info.infos.push_back(std::make_shared<new_year_beast::BeastInfo>(b)); };
    add(beast(1, kMe, kFriend, 2, 0, kStay - 100));  // 100 s left
    add(beast(2, kMe, kFriend, 2, 0, kStay - 40));   // 40 s left
    add(beast(3, kMe, kFriend, 2, 0, kStay + 1));    // its time is up
    add(beast(4, kMe, 0, 1, 0, kStay * 5));          // a round-1 beast stays whatever its age
    add(beast(5, kOther, kMe, 2, 0, 30));
    add(beast(6, kOther, kMe, 2, 0, 30));  // the same arrival as 5
    // By round and receiver this one belongs in my field, but at 3601 seconds it has outstayed the
    // 3600 and must be missing from the field list below.
    add(beast(7, kOther, kMe, 2, 0, kStay + 1));
    personal->refreshBeastData(info);
    EXPECT_EQ(ids(personal->getwaitBeastList()), (std::vector<int>{2, 1}));
    // Positions count from 1 in sorted order. This is the same number noticeOf takes to pick an
    // away beast.
    EXPECT_EQ(personal->getwaitBeastList()[0]->index, 1);
    EXPECT_EQ(personal->getwaitBeastList()[1]->index, 2);
    EXPECT_NEAR(*personal->getwaitBeastList()[0]->leftTime, 40, 1e-6);
    // Beast 4 came five hours ago and leads. Beasts 5 and 6 came at the same moment and end up
    // reversed from the order they were added, so a stable sort here would change the result.
    EXPECT_EQ(ids(personal->getplayBeastList()), (std::vector<int>{4, 6, 5}))
        << "earliest first; the two equal arrivals in the order the game's sort leaves them";
    // The half second left keeps a beast; the screen's recount drops it once it is past.
    step(40.5);
    // Nothing new is delivered; the recount works on the beasts already held. Beast 2 is at 40 -
    // 40.5 = -0.5 seconds and goes, beast 1 still has 59.5.
    personal->refreshWaitBeastData();
    EXPECT_EQ(ids(personal->getwaitBeastList()), (std::vector<int>{1}));
}

TEST_F(BeastManagersTest, TheNoticeNamesThePlayerInWhoseFieldTheBeastNowIs) {
    new_year_beast::DriveBeastInfo info;
    info.infos.push_back(std::make_shared<new_year_beast::BeastInfo>(beast(1, kMe, kFriend, 2, 1, 5)));
    info.infos.push_back(std::make_shared<new_year_beast::BeastInfo>(beast(2, kOther, kMe, 3, 0, 5)));
    personal->refreshBeastData(info);
    // Compares pointers, so the notice must hand back the very record the manager holds, not an
    // equal copy.
    EXPECT_EQ(personal->noticeOf(NianShouManager::BeastStage_1), personal->drivingBeastData());
    EXPECT_EQ(personal->drivingBeastData()->showName, "to1") << "round 2: the receiver";
    EXPECT_EQ(personal->drivingBeastData()->flag, NianShouManager::BeastStage_1);
    BeastPtr away;
    // Both beasts are away with the same arrival time, so their order is a tie. The search goes by
    // id to avoid depending on it.
    for (const BeastPtr& b : personal->getwaitBeastList())
        if (b->id() == 2) away = b;
    ASSERT_TRUE(away && away->index);
    EXPECT_EQ(personal->noticeOf(NianShouManager::BeastStage_2, *away->index), away);
    EXPECT_EQ(away->showName, "owner2") << "round 3: the owner; the list and the notice share the record";
    EXPECT_FALSE(personal->noticeOf(NianShouManager::BeastStage_3)) << "nothing escaped: nothing opens";
    // Only two beasts are away, so position 9 matches none and the result is null.
    EXPECT_FALSE(personal->noticeOf(NianShouManager::BeastStage_2, 9));
}

// The two hits leave two piles. Collecting pile 5 raises the removal event, yet the manager's list
// still counts both afterwards.
TEST_F(BeastManagersTest, MoneyIsAddedByHitsAndLeftAsItIsByACollection) {
    int removed = 0;
    director->listen(scope, NianShouManager::RemoveMoneyData, [&] { ++removed; });
    deliver(s2c::DRIVE_BEAST{5, 500});
    deliver(s2c::DRIVE_BEAST{6, 500});
    deliver(s2c::DRAW_BEAST_MONEY{5, 500});
    deliver(s2c::DRAW_BEAST_MONEY{});
    EXPECT_EQ(personal->getdropMoneyList().size(), 2u);
    EXPECT_EQ(removed, 1) << "an empty answer removes nothing";
    deliver(s2c::SEND_BEAST_RED_POINT{1});
    EXPECT_TRUE(personal->getBeastRedPoint());
    deliver(s2c::SEND_BEAST_RED_POINT{0});
    EXPECT_FALSE(personal->getBeastRedPoint());
}

// Open from the begin time's hour to before the end time's, strictly inside the span, in UTC+8 whatever the device.
TEST_F(BeastManagersTest, BothEventsOpenInsideTheirDailyHoursOnly) {
    // Shifts to UTC+8, cuts to whole days and shifts back. At 08:00 UTC+8, which is 00:00 UTC,
    // this gives 16:00 UTC of the day before. Without the shift, any time before 08:00 UTC+8 would
    // land on the wrong day.
    const double dayStart = std::floor((now() + 8 * 3600) / 86400) * 86400 - 8 * 3600;  // 00:00 UTC+8 today
    // The device's 08:00: the world beast's 12:30-14:45, the personal beast's 07:30 to two days later at 22:00.
    announce(Events::Type_DaNianShou, dayStart + 12.5 * 3600, dayStart + 86400 + 14.75 * 3600);
    EXPECT_FALSE(world->activityOpenBool()) << "08:00 is before the window";
    step(4 * 3600 + 31 * 60);  // 12:31
    EXPECT_TRUE(world->activityOpenBool());
    EXPECT_EQ(world->window().beginHour(), 12);
    EXPECT_EQ(world->window().endHour(), 14);
    // 12:31 plus 89 minutes. The end hour is 14 and is itself excluded, so the window covers 12:00
    // to 13:59 although the end time reads 14:45.
    step(89 * 60);  // 14:00: the minutes of the end time play no part
    EXPECT_FALSE(world->activityOpenBool());
    EXPECT_FALSE(personal->activityOpenBool(true)) << "no personal beast announced";

    announce(Events::Type_NianShou, dayStart + 7.5 * 3600, dayStart + 2 * 86400 + 22 * 3600);
    EXPECT_TRUE(personal->activityOpenBool());
    // The period runs for two more days, so it is the daily end hour of 22 that closes the event
    // here. Passing true asks about the period alone.
    step(8 * 3600);  // 22:00
    EXPECT_FALSE(personal->activityOpenBool());
    EXPECT_TRUE(personal->activityOpenBool(true)) << "the town's button shows all through the period";
}

TEST_F(BeastManagersTest, TheWorldBeastsPointWantsAThrowInTheBagAndTheWindowOpen) {
    // The bag manager has to exist before the bag message is delivered, or there would be nothing
    // to take in the firework.
    game.emplace<model::BagManager>();
    s2c::GET_BAG bag;
    bag.ItemInfo = std::vector<s2c::BagItemRecord>{{30433, 1}};  // one firework, no firecracker
    // The bag is filled first, so each refusal that follows comes from the activity or its hours
    // and not from an empty bag.
    deliver(bag);
    EXPECT_FALSE(world->getBeastRedPoint()) << "no world beast announced";
    const double dayStart = std::floor((now() + 8 * 3600) / 86400) * 86400 - 8 * 3600;
    announce(Events::Type_DaNianShou, dayStart + 12.5 * 3600, dayStart + 86400 + 20.75 * 3600);
    EXPECT_FALSE(world->getBeastRedPoint()) << "08:00 is outside the daily hours";
    step(4 * 3600 + 31 * 60);  // 12:31
    EXPECT_TRUE(world->getBeastRedPoint());
    // The period lasts until 20:45 tomorrow, so only the daily hours can turn the point off here.
    step(8.5 * 3600);  // 21:01: the window's end hour is 20
    EXPECT_FALSE(world->getBeastRedPoint());
}

TEST_F(BeastManagersTest, TheWorldBeastKeepsWhatItsRepliesTell) {
    int attacks = 0, ranks = 0;
    director->listen(scope, DaNianShouManager::AttackReceive, [&](const s2c::DRIVE_WORLD_BEAST&) { ++attacks; });
    director->listen(scope, DaNianShouManager::receiverefresh, [&](const s2c::SEND_WORLD_BEAST_RANK&) { ++ranks; });
    EXPECT_EQ(world->getblood(), 0) << "before the first opening";
    // Only the blood is set; chests and refresh time stay untold, which checks that the getters
    // fall back to an empty list and 0.
    s2c::DRIVE_WORLD_BEAST drive;
    drive.blood = 1200;
    deliver(drive);
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(world->getblood(), 1200);
    EXPECT_TRUE(world->getDropItem().empty()) << "no chests told: none";
    EXPECT_EQ(world->getlastRefreshTime(), 0) << "no refresh time told: 0";
    // My own rank and score travel beside the list, so they are kept even though the two rows do
    // not include rank 3.
    deliver(s2c::SEND_WORLD_BEAST_RANK{3, 250, std::vector<s2c::WorldBeastRank>{{1, "甲", 900}, {2, "乙", 600}}});
    EXPECT_EQ(ranks, 1);
    EXPECT_EQ(world->getMyRank(), 3);
    EXPECT_EQ(world->getMyScore(), 250);
    EXPECT_EQ(world->getPaiMingInfo().size(), 2u);
    EXPECT_FALSE(world->activityOpenBool()) << "no activity: closed";
}

}  // namespace
}  // namespace nf::test
