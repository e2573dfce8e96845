// The aid hall: open requests first in the reverse of the server's order, fulfilled ones after in its order; the
// gifts received under their UTC+8 days; a new help request only on a later day; the achievements' bonus by kind.
#include <gtest/gtest.h>

#include "game/data/GuildTables.h"
#include "game/features/guild/FactionJiShiTangManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/guild.h"
#include "messages/login.h"

namespace nf::test {
namespace {

using guild::FactionJiShiTangManager;

// The player is made before the manager is placed in the game. The game owns the manager; model is
// only a pointer to it and is valid as long as the fixture's game.
struct FactionJiShiTangManagerTest : PlayerFixture {
    FactionJiShiTangManagerTest() {
        makePlayer();
        model = &game.emplace<FactionJiShiTangManager>();
    }
    // The template is a fixed non-zero id, because template 0 means that a member has no request.
    static s2c::GuildGiveInfo request(std::int64_t id, int limit, int current, int received) {
        s2c::GuildGiveInfo g;
        g.playerId = id, g.templateId = 30001, g.limitNum = limit, g.currentNum = current, g.receiveNum = received;
        return g;
    }
    FactionJiShiTangManager* model = nullptr;
};

TEST_F(FactionJiShiTangManagerTest, OpenRequestsComeFirstReversedAndFulfilledOnesKeepTheServersOrder) {
    // A request is fulfilled when current and received together equal the limit. Members 2 (3 + 2
    // = 5) and 4 (3 + 0 = 3) are, and go last in the order sent. Members 1, 3 and 5 are open and
    // go first, reversed. Member 5 has 3 + 1 = 4 against a need of 3, which is not equal and so
    // still counts as open.
    deliver(s2c::GUILD_GIVE_RESPONSE{request(9, 5, 0, 2),
                                     std::vector{request(1, 5, 1, 0), request(2, 5, 3, 2), request(3, 5, 0, 0),
                                                 request(4, 3, 3, 0), request(5, 3, 3, 1)}});
    std::vector<std::int64_t> order;
    for (const auto& g : model->memberInfo()) order.push_back(g.playerId);
    EXPECT_EQ(order, (std::vector<std::int64_t>{5, 3, 1, 2, 4})) << "5 is over its need: open, and not givable";
    EXPECT_FALSE(model->isCanGive(5));
    EXPECT_TRUE(model->isCanGive(3));
    // An id that is not in the list is simply not givable.
    EXPECT_FALSE(model->isCanGive(77));
    EXPECT_TRUE(model->getRedPiontStatus()) << "two copies wait for the player";
    // Claiming moves the 2 waiting copies into currentNum, 0 + 2 = 2, and that takes the red point
    // away without a new list from the server.
    deliver(s2c::GUILD_GIVE_RECEIVE_RESPONSE{2});
    EXPECT_FALSE(model->getRedPiontStatus());
    EXPECT_EQ(model->myInfo()->currentNum, 2);
}

TEST_F(FactionJiShiTangManagerTest, GiftsStandUnderTheirDaysAndANewRequestWaitsForTheNextDay) {
    const std::int64_t today = static_cast<std::int64_t>(device);  // 2027-01-02 08:00 UTC+8
    // The gifts arrive unsorted and the list puts the newest first. Each day adds a heading row
    // that carries only the date of interest here, so three gifts over two days make five rows.
    deliver(s2c::GUILD_GIVE_RECORD_RESPONSE{std::vector<s2c::GuildGiveRecord>{
        {today - 9 * 3600, "甲", 1, 1}, {today + 7200, "乙", 1, 1}, {today + 3600, "丙", 1, 1}}});
    const auto& list = *model->getFactionGiveRecordInfo();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].date, "2027-1-2");
    EXPECT_EQ(list[1].playerName, "乙");
    EXPECT_EQ(list[2].playerName, "丙");
    EXPECT_EQ(list[3].date, "2027-1-1") << "23:00 of the day before";
    EXPECT_EQ(list[4].playerName, "甲");

    auto mine = request(9, 5, 0, 0);
    // In UTC this is 16:01 of January 1 and the later case is 15:59 of the same day. The two part
    // only when days are counted in UTC+8.
    mine.updateTime = today - 8 * 3600 + 60;  // 00:01 today
    deliver(s2c::GUILD_GIVE_RESPONSE{mine, std::nullopt});
    EXPECT_FALSE(model->getHelpStatue());
    mine.updateTime = today - 8 * 3600 - 60;  // 23:59 yesterday
    deliver(s2c::GUILD_GIVE_RESPONSE{mine, std::nullopt});
    EXPECT_TRUE(model->getHelpStatue());
}

TEST_F(FactionJiShiTangManagerTest, TheAchievementBonusIsForTwoLineUpsOnlyAndGoesAtTheDailyReset) {
    deliver(s2c::GUILD_GIVE_ACHIEVEMENT_RESPONSE{2});
    EXPECT_EQ(model->getOldAchieveId(), 2);
    // The achievement is stored while the switch is closed, but its bonus stays at zero until
    // switch 46 opens.
    EXPECT_EQ(model->getGiveAchievementAttr(FactionJiShiTangManager::kStrategyPve).power, 0) << "switch closed";
    deliver(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{46, true, std::nullopt, std::nullopt}});
    // The bonus adds up every achievement reached, so id 2 is worth rows 1 and 2 together. Both
    // rows must be in the table for this test to run.
    const auto& one = *data::GiveAchievementData().objectByID(1);
    const auto& two = *data::GiveAchievementData().objectByID(2);
    const auto pve = model->getGiveAchievementAttr(FactionJiShiTangManager::kStrategyPve);
    EXPECT_EQ(pve.power, one.power + two.power);
    EXPECT_EQ(model->getGiveAchievementAttr(FactionJiShiTangManager::kStrategyChampionsDef).power, pve.power);
    EXPECT_TRUE(model->getGiveAchievementAttr(2).attributes.empty());
    // The switch stays open here, so the zero afterwards comes from the reset dropping the
    // achievement.
    model->dailyReset();
    EXPECT_EQ(model->getGiveAchievementAttr(FactionJiShiTangManager::kStrategyPve).power, 0);
}

}  // namespace
}  // namespace nf::test
