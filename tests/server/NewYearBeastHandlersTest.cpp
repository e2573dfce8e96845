// The stand-in's New-Year beasts: the two activities announced with the timetable's daily hours; the world beast
// shared by a server, its throws that take an item, score and drop a chest, the chest opened into the history, the
// beast driven off and back after its cool-down, and the daily window; the personal beast's first visit of a day,
// its hits and money, the hit that drives an own beast on to a cast friend, who passes it back, and the escape.
#include <gtest/gtest.h>

#include "Server.h"
#include "messages/events.h"
#include "messages/new_year_beast.h"
#include "support/StandInClient.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"

namespace nf::new_year_beast_handlers_test {
namespace {

constexpr int kClosed = 2902, kNoThrow = 3011, kBeastAway = 3012, kNoChest = 3013, kGone = 3021;
constexpr int kFirecracker = 30432, kFirework = 30433;
constexpr double kEpoch = 1798848000;  // Saturday 08:00 UTC+8
constexpr double kHour = 3600;

struct NewYearBeastHandlersTest : test::StandInClient {
    NewYearBeastHandlersTest() : StandInClient("hunter", Later) {
        protocol.add<s2c::ACTIVITY_INFO_LIST>(scope, [&](const auto& m) { activities = m; });
        protocol.add<s2c::OPEN_WORLD_BEAST>(scope, [&](const auto& m) { opened = m, ++answers; });
        protocol.add<s2c::DRIVE_WORLD_BEAST>(scope, [&](const auto& m) { drove = m, ++answers; });
        protocol.add<s2c::REFRESH_WORLD_BEAST>(scope, [&](const auto& m) { refreshed = m, ++answers; });
        protocol.add<s2c::DRAW_DROP_GOODS>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::SEND_HISTORY>(scope, [&](const auto& m) { history = m, ++answers; });
        protocol.add<s2c::SEND_WORLD_BEAST_RANK>(scope, [&](const auto& m) { ranked = m, ++answers; });
        protocol.add<s2c::OPEN_DRIVE_BEAST_INFO>(scope, [&](const auto& m) { field = m, ++answers; });
        protocol.add<s2c::RERESH_DRIVE_BEAST_INFO>(scope, [&](const auto& m) { pushed = m, ++pushes, ++answers; });
        protocol.add<s2c::DRIVE_BEAST>(scope, [&](const auto& m) { money = m, ++answers; });
        protocol.add<s2c::DRAW_BEAST_MONEY>(scope, [&](const auto&) { ++answers; });
        clock = kEpoch;
        makeCharacter(30, {});
        logIn();
        EXPECT_TRUE(until([&] { return activities.has_value(); }));
    }
    void give(int item, int n) {
        server.db().exec(
            "CREATE TABLE IF NOT EXISTS bag_items (account INTEGER NOT NULL, item INTEGER NOT NULL, num INTEGER NOT "
            "NULL, PRIMARY KEY (account, item))");
        server.db().exec("INSERT OR REPLACE INTO bag_items (account, item, num) VALUES (?, ?, ?)",
                         {account, std::int64_t{item}, std::int64_t{n}});
    }
    std::optional<s2c::ActivityInfoRecord> activity(int type) const {
        for (const auto& r : activities->info.value_or(std::vector<s2c::ActivityInfoRecord>{}))
            if (r.type == type) return r;
        return std::nullopt;
    }
    const s2c::BeastInfo* beastOf(const std::vector<s2c::BeastInfo>& list, int id) const {
        for (const auto& b : list)
            if (b.id == id) return &b;
        return nullptr;
    }

    std::optional<s2c::ACTIVITY_INFO_LIST> activities;
    std::optional<s2c::OPEN_WORLD_BEAST> opened;
    std::optional<s2c::DRIVE_WORLD_BEAST> drove;
    std::optional<s2c::REFRESH_WORLD_BEAST> refreshed;
    std::optional<s2c::SEND_HISTORY> history;
    std::optional<s2c::SEND_WORLD_BEAST_RANK> ranked;
    std::optional<s2c::OPEN_DRIVE_BEAST_INFO> field;
    std::optional<s2c::RERESH_DRIVE_BEAST_INFO> pushed;
    std::optional<s2c::DRIVE_BEAST> money;
    int pushes = 0;
};

// The records' hours are the timetable's: the client's daily window, the screen's hours and its time left today
// read them, so they open and close when the stand-in does.
TEST_F(NewYearBeastHandlersTest, BothBeastsAreAnnouncedWithTheirDailyHours) {
    const auto world = activity(52), personal = activity(51);
    ASSERT_TRUE(world && personal);
    EXPECT_EQ(world->beginTime->substr(11), "12:00:00");
    EXPECT_EQ(world->endTime->substr(11), "21:00:00");
    EXPECT_EQ(personal->beginTime->substr(11), "10:00:00");
    EXPECT_EQ(personal->endTime->substr(11), "22:00:00");
    EXPECT_EQ(answerTo(c2s::OPEN_WORLD_BEAST{}), kClosed) << "08:00 is outside the window";
    EXPECT_EQ(answerTo(c2s::OPEN_DRIVE_BEAST_INFO{}), kClosed);
}

TEST_F(NewYearBeastHandlersTest, TheWorldBeastTakesThrowsDropsChestsAndComesBackAfterItsCoolDown) {
    clock = kEpoch + 5 * kHour;  // 13:00
    EXPECT_EQ(answerTo(c2s::OPEN_WORLD_BEAST{}), 0);
    EXPECT_EQ(opened->blood, 3000);
    EXPECT_EQ(answerTo(c2s::DRIVE_WORLD_BEAST{1}), kNoThrow);
    EXPECT_EQ(answerTo(c2s::DRIVE_WORLD_BEAST{3}), server::errors::kBadRequest);
    give(kFirecracker, 2);
    EXPECT_EQ(answerTo(c2s::DRIVE_WORLD_BEAST{1}), 0);
    EXPECT_EQ(drove->blood, 2900);
    ASSERT_EQ(drove->dropGoods->size(), 1u);
    EXPECT_EQ(held(kFirecracker), 1);
    const int chest = drove->dropGoods->front().index.value_or(0);
    EXPECT_EQ(answerTo(c2s::DRAW_DROP_GOODS{chest}), 0);
    EXPECT_EQ(answerTo(c2s::DRAW_DROP_GOODS{chest}), kNoChest) << "opened once";
    EXPECT_EQ(answerTo(c2s::SEND_HISTORY{}), 0);
    ASSERT_EQ(history->records->size(), 1u);
    EXPECT_EQ(history->records->front().dropTime, std::int64_t(kEpoch + 5 * kHour) * 1000);
    EXPECT_EQ(answerTo(c2s::SEND_WORLD_BEAST_RANK{}), 0);
    EXPECT_GT(ranked->myRank.value_or(0), 0);
    EXPECT_EQ(ranked->myScore, 10);
    EXPECT_FALSE(ranked->infos->empty()) << "the cast on the board";

    // The cast's fireworks bring it to 400; one firework drives it off.
    for (int i = 0; i < 5; ++i)
        server::world::CastActs::run(server, "new_year_beast.throw",
                                     {.cast = server::world::cast(server).players().front().playerId,
                                      .target = server::world::serverOf(account)});
    give(kFirework, 1);
    EXPECT_EQ(answerTo(c2s::DRIVE_WORLD_BEAST{2}), 0);
    EXPECT_EQ(drove->blood, 0);
    EXPECT_EQ(drove->lastRefreshTime, std::int64_t(kEpoch + 5 * kHour) * 1000);
    give(kFirework, 1);
    EXPECT_EQ(answerTo(c2s::DRIVE_WORLD_BEAST{2}), kBeastAway);
    clock = kEpoch + 5 * kHour + 299;
    EXPECT_EQ(answerTo(c2s::REFRESH_WORLD_BEAST{}), 0);
    EXPECT_EQ(refreshed->blood, 0);
    clock = kEpoch + 5 * kHour + 300;
    EXPECT_EQ(answerTo(c2s::REFRESH_WORLD_BEAST{}), 0);
    EXPECT_EQ(refreshed->blood, 3000) << "a new beast";
    clock = kEpoch + 13 * kHour;  // 21:00
    EXPECT_EQ(answerTo(c2s::DRIVE_WORLD_BEAST{2}), kClosed);
}

TEST_F(NewYearBeastHandlersTest, AnOwnBeastIsDrivenOnPassedBackAndEscapes) {
    clock = kEpoch + 3 * kHour;  // 11:00
    EXPECT_EQ(answerTo(c2s::OPEN_DRIVE_BEAST_INFO{}), 0);
    ASSERT_EQ(field->infos->size(), 2u) << "an own beast and a friend's";
    const s2c::BeastInfo own = field->infos->front();
    EXPECT_EQ(own.round, 1);
    EXPECT_EQ(own.player, account);
    EXPECT_EQ(field->infos->back().toPlayer, account);
    EXPECT_EQ(field->leftRefreshMyTimes, 2);
    const int id = own.id.value_or(0);
    for (int hit = 1; hit < 10; ++hit) ASSERT_EQ(answerTo(c2s::DRIVE_BEAST{id}), 0) << hit;
    ASSERT_TRUE(money);
    EXPECT_EQ(answerTo(c2s::DRAW_BEAST_MONEY{money->index.value_or(0)}), 0);
    EXPECT_EQ(answerTo(c2s::DRAW_BEAST_MONEY{money->index.value_or(0)}), 3022) << "collected once";

    // The tenth hit drives it on to a friend: told once with its flag.
    EXPECT_EQ(answerTo(c2s::DRIVE_BEAST{id}), 0);
    ASSERT_TRUE(pushed);
    const auto* driven = beastOf(*pushed->infos, id);
    ASSERT_TRUE(driven);
    EXPECT_EQ(driven->isEscape, 1);
    EXPECT_EQ(driven->round, 2);
    EXPECT_NE(driven->toPlayer.value_or(0), 0);
    EXPECT_FALSE(pushed->dropMoney->empty()) << "the last hit's money";
    EXPECT_EQ(answerTo(c2s::DRIVE_BEAST{id}), kGone) << "no longer in the field";

    // Two minutes later the friend passes it back: pushed, round 3 in the own field.
    const int before = pushes;
    clock = kEpoch + 3 * kHour + 121;
    server::world::CastActs::runDue(server);
    ASSERT_TRUE(until([&] { return pushes > before; }));
    const auto* back = beastOf(*pushed->infos, id);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->round, 3);
    EXPECT_EQ(back->isEscape, 0);

    // Ten more hits and it escapes for good.
    for (int hit = 1; hit < 10; ++hit) ASSERT_EQ(answerTo(c2s::DRIVE_BEAST{id}), 0) << hit;
    EXPECT_EQ(answerTo(c2s::DRIVE_BEAST{id}), 0);
    const auto* escaped = beastOf(*pushed->infos, id);
    ASSERT_TRUE(escaped);
    EXPECT_EQ(escaped->isEscape, 2);
    EXPECT_EQ(answerTo(c2s::OPEN_DRIVE_BEAST_INFO{}), 0);
    EXPECT_FALSE(beastOf(*field->infos, id)) << "gone";
}

}  // namespace
}  // namespace nf::new_year_beast_handlers_test
