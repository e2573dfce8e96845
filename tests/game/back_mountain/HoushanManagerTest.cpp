// The back mountain's model: zone records looked up by position (the guild's) and by zone id (the player's, the
// last of several), the challenges left, the current checkpoint that the fight reads (its bosses and suppression)
// and that a logout keeps.
#include <gtest/gtest.h>

#include <vector>

#include "game/data/GuildTables.h"
#include "game/features/back_mountain/HoushanManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/back_mountain.h"
#include "messages/guild.h"

namespace nf::test {
namespace {

using back_mountain::HoushanManager;

struct HoushanManagerTest : PlayerFixture {
    HoushanManagerTest() {
        makePlayer();
        faction = &game.emplace<guild::FactionManager>();
        houshan = &game.emplace<HoushanManager>();
        game.get<net::NetClient>().setSendHeadHook([this](std::uint16_t code) { sent.push_back(code); });
    }
    static s2c::GuildZoneRecord guildZone(int zoneId) {
        s2c::GuildZoneRecord z;
        z.zoneId = zoneId;
        return z;
    }
    static s2c::PlayerZoneRecord own(int zoneId, int count) {
        s2c::PlayerZoneRecord p;
        p.zoneId = zoneId, p.challengeCount = count;
        return p;
    }

    guild::FactionManager* faction = nullptr;
    HoushanManager* houshan = nullptr;
    std::vector<std::uint16_t> sent;
};

TEST_F(HoushanManagerTest, RecordsAreFoundByPositionAndByZone) {
    // The guild's list holds zone n at position n; a record of zone 0 stands for a zone not open.
    deliver(
        s2c::GUILD_ZONE_INFO{std::vector{guildZone(1), guildZone(0)}, std::vector{own(2, 1), own(1, 5), own(2, 3)}});
    ASSERT_NE(houshan->getGuildZoneInfoByZoneId(1), nullptr);
    ASSERT_NE(houshan->getGuildZoneInfoByZoneId(2), nullptr);
    EXPECT_EQ(houshan->getGuildZoneInfoByZoneId(2)->zoneId, 0);
    EXPECT_EQ(houshan->getGuildZoneInfoByZoneId(3), nullptr) << "two records: zone 3 is not open";
    EXPECT_EQ(houshan->getZonePersonalInfoByZoneId(2)->challengeCount, 3) << "the last record of the zone";
    EXPECT_EQ(houshan->challengesLeft(1), 0) << "5 used shows 0 left, never a negative count";
    EXPECT_EQ(houshan->challengesLeft(2), 0);
    EXPECT_EQ(houshan->challengesLeft(3), 2) << "no record: both challenges";
}

TEST_F(HoushanManagerTest, TheCurrentCheckpointFeedsTheFightAndSurvivesALogout) {
    EXPECT_FALSE(houshan->fightCheckPoint());
    EXPECT_EQ(houshan->fightBossIndex(), "");
    EXPECT_EQ(houshan->fightAtkSuppress(false, true), 1) << "no checkpoint: no suppression";
    houshan->setHoushanUnlockBossInfo(2, 3);
    const auto* row = data::GuildZoneCheckPointData().GetInfoByZoneIdAndPoint(2, 3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(houshan->getHoushanChapterAndBossId().checkpointid, 203) << "zone x 100 + number";
    EXPECT_EQ(houshan->fightBossIndex(), row->boss_index);
    EXPECT_EQ(houshan->fightAtkSuppress(false, false), 1) << "one side against itself";
    // Without a line-up the player's power is 0 against the checkpoint's recommended power: the weakest row.
    EXPECT_LT(houshan->fightAtkSuppress(false, true), 1) << "the player's blows are weakened";
    EXPECT_GT(houshan->fightAtkSuppress(true, false), 1) << "the enemy's strengthened";
    houshan->restart();
    EXPECT_EQ(houshan->fightCheckPoint(), (std::pair{2, 3})) << "the checkpoint survives a logout";
    EXPECT_EQ(houshan->getHoushanChapterNum(), data::GuildZoneData().GetZoneMaxNum());
    EXPECT_EQ(houshan->getHoushanListByZoneId(2).size(), std::size_t(HoushanManager::kCheckpointsPerZone));
}

TEST_F(HoushanManagerTest, RequestsWaitUnderTheVeil) {
    houshan->lockedZone(2);
    houshan->requestTiaozhan(2, 203);
    houshan->unlockZone(2);
    EXPECT_EQ(sent, (std::vector<std::uint16_t>{c2s::LOCKED_ZONE::code, c2s::CHALLENGE_GUILD_CHECKPOINT::code,
                                                c2s::UNLOCK_ZONE::code}));
}

}  // namespace
}  // namespace nf::test
