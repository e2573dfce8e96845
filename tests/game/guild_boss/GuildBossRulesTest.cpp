// The guild boss's screen rules: the hit points left cut to one decimal, the durations in words, the helper
// attack's usable time before its cool-down (both passing at their boundary), the hits a push stands for, the effect
// lines of the versus screen, and the helper candidates by their absence.
#include <gtest/gtest.h>

#include "game/data/ConstantTable.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild_boss/GuildBossRules.h"
#include "game/model/PlayerFixture.h"

namespace nf::test {
namespace {

using namespace guild_boss;

// Checks the free functions behind the guild boss screens, mostly on records and replies built on
// the spot. Most take the current time or the record as an argument, so a case can sit exactly on
// a boundary without moving a clock. Limits and captions are read from the game's tables instead
// of being written out. The candidate case is the one that works through the managers: it fills
// the faction manager's member list, sends a helper in by a reply and lets candidates() bring the
// two together.
struct GuildBossRulesTest : PlayerFixture {
    GuildBossRulesTest() {
        makePlayer();
        faction = &game.emplace<guild::FactionManager>();
        boss = &game.emplace<GuildBossManager>();
    }
    static double constant(std::string_view key) { return data::ConstantData().getValue(key); }
    guild::FactionManager* faction = nullptr;
    GuildBossManager* boss = nullptr;
};

TEST_F(GuildBossRulesTest, TextsOfHitPointsAndDurations) {
    // Digits past the first decimal are dropped: 9.87 would round to 9.9, and 250 of 450 is
    // 55.55..., which would round to 55.6. A whole number is written without ".0".
    EXPECT_EQ(percentText(9.87, 100), "9.8%");
    EXPECT_EQ(percentText(100, 100), "100%");
    EXPECT_EQ(percentText(250, 450), "55.5%");
    EXPECT_EQ(percentText(0, 100), "0%");
    // The sum is 90061 seconds, one of each unit, so a wrong carry between units would show.
    EXPECT_EQ(durationText(86400 + 3600 + 61, kLongUnits), "1天1小时1分钟1秒");
    EXPECT_EQ(durationText(3600, kLongUnits), "1小时0秒") << "minutes left out when 0, seconds never";
    EXPECT_EQ(durationText(0, kShortUnits), "0秒");
    // A deadline already passed gives a negative duration, which reads as zero seconds.
    EXPECT_EQ(durationText(-5, kShortUnits), "0秒");
    // 3725 is 3600 + 2 * 60 + 5; the false turns the day unit off, which the 26 hours below make
    // visible.
    EXPECT_EQ(durationText(3725, kShortUnits, false), "1小时2分5秒");
    EXPECT_EQ(durationText(26 * 3600, kShortUnits, false), "26小时0秒") << "the time taken folds days into hours";
}

TEST_F(GuildBossRulesTest, TheHelperAttackWaitsForItsUsableTimeBeforeItsCoolDown) {
    const double limit = constant("GuildBoss.Gangsta.UsableTime.Limitation");
    const double cool = constant("GuildBoss.Gangsta.CoolDownTime");
    const double now = 1'000'000;
    GuildBossInfo info;
    struct Case {
        double sinceOpen, sinceHelp;
        HelpAttackRefusal refusal;
        // In the second row both refusals apply at once, so it fixes their order; the third and
        // fifth rows sit exactly on the limits and must pass.
        const char* what;
    } cases[] = {
        {limit - 1, 1e9, HelpAttackRefusal::TooEarly, "too early, though no cool-down runs"},
        {limit - 1, 0, HelpAttackRefusal::TooEarly, "the usable time is checked first"},
        {limit, 1e9, HelpAttackRefusal::None, "the usable time itself passes"},
        {limit, cool - 1, HelpAttackRefusal::CoolDown, "one second of cool-down left"},
        {limit, cool, HelpAttackRefusal::None, "a cool-down of exactly 0 passes"},
    };
    for (const auto& c : cases) {
        // The table gives ages, while the record holds moments, so each age is taken off the fixed
        // now.
        info.openTime = std::int64_t(now - c.sinceOpen);
        info.helpBattleTime = std::int64_t(now - c.sinceHelp);
        EXPECT_EQ(helpAttackCheck(info, now), c.refusal) << c.what;
    }
    // The cool-down ends at the helper's last attack plus cool, here now + 3600, which leaves
    // exactly one hour.
    info.helpBattleTime = std::int64_t(now - cool + 3600);
    EXPECT_EQ(helperCoolDownText(info, now), "1小时0秒" + data::text("GuildBoss_zhaoji_tip"));
    info.helpBattleTime = std::int64_t(now - cool);
    // With nothing left the whole text goes, caption included, instead of reading "0秒".
    EXPECT_EQ(helperCoolDownText(info, now), "");
}

TEST_F(GuildBossRulesTest, AMembersPushDrawsItsFirstBossAndTheHelpersEveryBoss) {
    s2c::GUILD_BOSS_PUSH_RESPONSE member{1, 42, "沈青崖", std::vector<int>{9001, 9004},
                                         std::vector<std::int64_t>{500, 70}};
    const auto one = hitsOf(member);
    // A push of kind 1 yields one hit, pairing the first boss with the first damage; the 70 on
    // boss 9004 is not drawn.
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].name, "沈青崖");
    EXPECT_EQ(one[0].hurt, 500);
    // Kind 2 comes without a player name, so its hits carry the helpers' caption. There are three
    // bosses but two damages, so the third position must not read past the end of the list.
    s2c::GUILD_BOSS_PUSH_RESPONSE helpers{2, std::nullopt, std::nullopt, std::vector<int>{9001, 9004, 9006},
                                          std::vector<std::int64_t>{1, 2}};
    const auto all = hitsOf(helpers);
    ASSERT_EQ(all.size(), 3u);
    for (const auto& hit : all) EXPECT_EQ(hit.name, data::text("GuildBoss_main_zhuzhan"));
    EXPECT_EQ(all[2].hurt, 0) << "a position without its damage";
    // Without a boss list there is nothing to pair, and the result is empty even though a name is
    // given.
    EXPECT_TRUE(hitsOf(s2c::GUILD_BOSS_PUSH_RESPONSE{1, 1, "x", std::nullopt, std::nullopt}).empty());
}

TEST_F(GuildBossRulesTest, EffectLinesFollowTheSideBossesStandingOrFallen) {
    // Left boss (buff 9: fallen-type, boss side), right boss (buff 10: standing-type, boss side), lower boss (buff 11:
    // fallen-type, own side); the main boss never counts.
    auto side = [](int npc, int buff, bool dead, int dieCount) {
        // Fallen means current hit points of 0; the defeat count is a separate field, and the
        // bonus is computed from it.
        return GuildBossRecord{npc, "", buff, dieCount, 0, dead ? 0.0 : 10.0, 100};
    };
    // Despite its name, boss 9006 still stands, which its standing-type buff needs; the main boss
    // has buff 9 and five defeats to show that neither is counted.
    const std::vector<GuildBossRecord> allDown = {GuildBossRecord{9001, "", 9, 5, 0, 50, 100}, side(9004, 9, true, 2),
                                                  side(9006, 10, false, 0), side(9008, 11, true, 1)};
    const auto main = effectLines(allDown, GuildBossManager::BossType_1);
    ASSERT_EQ(main.bossSide.size(), 2u);
    ASSERT_EQ(main.ownSide.size(), 2u);
    // 1050 is 5 percent a defeat, and boss 9004 fell twice, hence 10. The bonus comes first, ahead
    // of the line from the fallen 9008.
    EXPECT_EQ(main.ownSide[0], data::text("assistAgreeLayer_all") + "+10%") << "1050 and two defeats";
    EXPECT_EQ(effectLines(allDown, GuildBossManager::BossType_2).bossSide.size(), 0u) << "a side boss's screen";
    // Boss 9004 now stands, so its fallen-type buff gives no line, and with no defeats it gives no
    // bonus either; 9008 is still down and keeps its own-side line.
    const std::vector<GuildBossRecord> noneDown = {side(9004, 9, false, 0), side(9006, 10, false, 0),
                                                   side(9008, 11, true, 1)};
    const auto lines = effectLines(noneDown, GuildBossManager::BossType_1);
    ASSERT_EQ(lines.ownSide.size(), 1u) << "no bonus before a defeat: the own-side line moves up";
    EXPECT_EQ(lines.bossSide.size(), 1u) << "only the standing-type buff of the boss still standing";
}

TEST_F(GuildBossRulesTest, CandidatesAreAwayMoreThanThreeDaysAndHelpNoBoss) {
    const double now = player->getNowtime();
    auto& members = faction->getMemberInfo();
    auto member = [&](std::int64_t id, double awaySeconds) {
        guild::GuildMemberInfo m;
        m.playerId = id, m.name = "侠" + std::to_string(id);
        // Logins are kept in milliseconds. The clock is floored here and again in the candidates()
        // call, since a stray fraction of a second would push member 1 past the three-day limit.
        m.lastLoginTime = std::int64_t((std::floor(now) - awaySeconds) * 1000);
        members.push_back(m);
    };
    member(1, kAbsentSeconds);
    member(2, kAbsentSeconds + 1);
    member(3, kAbsentSeconds * 2);
    s2c::GuildBossHelper helping;
    helping.playerId = 3, helping.npcId = 9006;
    // Member 3 is away long enough, so only the helper list can rule them out.
    deliver(s2c::GUILD_BOSS_HELP_LIST_RESPONSE{std::vector<s2c::GuildBossHelper>{helping}});
    const auto list = candidates(*boss, std::floor(now));
    ASSERT_EQ(list.size(), 1u) << "exactly three days is not enough; a helper of any boss is no candidate";
    EXPECT_EQ(list[0].playerId, 2);
}

}  // namespace
}  // namespace nf::test
