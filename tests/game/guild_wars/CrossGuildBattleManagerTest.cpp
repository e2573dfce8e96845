// The city battle's manager as far as its entry: the city-change time rule of the week with its bounds, the
// qualification answers before and after the list was asked for, and the entry's requests by stage.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/data/Texts.h"
#include "game/features/guild_wars/CrossGuildBattleManager.h"
#include "game/guild_wars/GuildWarsFixture.h"
#include "messages/guild_wars.h"

namespace nf::test::cross_guild_battle_manager_test {
namespace {

using guild_wars::CrossGuildBattleManager;

// The shipped week: sign-up Thursday 10:00-18:00, fights Thursday 20:00-21:00, the second sign-up Friday from 10:00
// to 18:00 and the second fights to Friday 21:00.
constexpr std::int64_t kSignUp = 3 * kDay + 10 * 3600, kApplyEnd1 = 3 * kDay + 18 * 3600,
                       kFightBegin1 = 3 * kDay + 20 * 3600, kFightEnd1 = 3 * kDay + 21 * 3600,
                       kFightWait = 4 * kDay + 10 * 3600, kFightEnd2 = 4 * kDay + 21 * 3600;

// A fresh fixture is built for each test, so no stage, list or request count carries over from one
// to the next. The game owns the manager; battle is a borrowed pointer.
struct CrossGuildBattleManagerTest : GuildWarsFixture {
    CrossGuildBattleManagerTest() { battle = &game.emplace<CrossGuildBattleManager>(); }
    // Delivers a qualification list with the given guild ids and no members. The tests turn on
    // whether it holds 7, the id of the guild the player gets from join().
    void qualifying(std::vector<std::int64_t> guilds) {
        std::vector<s2c::QualifyingInfo> infos;
        for (auto id : guilds) infos.push_back({s2c::QualifyingGuild{id, "帮" + std::to_string(id), "1_1_1_1"}, {}});
        deliver(s2c::QUALIFYING_INFO_LIST{infos});
    }
    CrossGuildBattleManager* battle = nullptr;
};

// The bounds differ by stage. In stage 2 both ends belong to the window: 10:00:00 and 18:00:00 are
// open, 18:00:01 is not. In stage 3 the ends are outside: Thursday 21:00 and Friday 10:00 are
// closed, Friday 10:00:01 is open. The same Friday 10:00 is thus open in stage 2 and closed in
// stage 3.
TEST_F(CrossGuildBattleManagerTest, ACityChangeKeepsToTheWindowsOfItsStage) {
    struct Case {
        int state;
        std::int64_t t;
        bool open;
    } cases[] = {
        {2, kSignUp, true},        {2, kApplyEnd1, true},        {2, kApplyEnd1 + 1, false}, {2, kSignUp - 1, false},
        {2, kFightWait, true},     {3, kFightBegin1 + 60, true}, {3, kFightEnd1, false},     {3, kFightWait, false},
        {3, kFightWait + 1, true}, {3, kFightEnd2, false},
    };
    // Stage and clock are both set anew for each case, so the cases can be reordered or extended
    // freely. The answer is worked out from the clock at the call.
    for (const auto& c : cases) {
        deliver(s2c::GUILD_BATTLE_CURRENT_STATE{c.state});
        at(c.t);
        EXPECT_EQ(battle->isApplyTime(), c.open) << "state " << c.state << " at " << c.t;
    }
}

// Before a list has arrived the two questions differ: the general one says no, the one for the
// fights says yes. With a list that lacks guild 7 both say no.
TEST_F(CrossGuildBattleManagerTest, QualificationIsAnsweredFromTheListOnceAskedFor) {
    join();
    EXPECT_FALSE(battle->isCanApply()) << "never asked: not qualified outside the fights";
    EXPECT_TRUE(battle->isCanApplyInState3()) << "never asked: the fights let it through";
    deliver(s2c::GUILD_BATTLE_CURRENT_STATE{2});
    qualifying({3, 5});
    EXPECT_FALSE(battle->isCanApply());
    EXPECT_FALSE(battle->isCanApplyInState3());
    qualifying({3, 7});
    EXPECT_TRUE(battle->isCanApply()) << "a reply outside state 1 still counts";
    deliver(s2c::GUILD_BATTLE_CURRENT_STATE{3});
    // An empty list qualifies nobody, so the yes below can come only from stage 3 itself.
    qualifying({});
    EXPECT_TRUE(battle->isCanApply()) << "the fight phase lets every guild change";
    // A restart drops the list and sets the stage back to 0. The in-server war's manager keeps its
    // state instead.
    battle->restart();
    EXPECT_FALSE(battle->qualifyingInfoList());
    EXPECT_EQ(battle->getActivityState(), 0);
}

// Follows one player through the entry: without a guild there is a toast and no request, in stage
// 2 the list and the sign-up overview are asked for, in stage 3 the fights, and in stage 0
// nothing.
TEST_F(CrossGuildBattleManagerTest, TheEntryAsksForWhatItsStageShows) {
    deliver(s2c::GUILD_BATTLE_CURRENT_STATE{2});
    battle->openCurrLayer(false);
    EXPECT_EQ(toast(), data::text("FactionFightManager_join_before"));
    EXPECT_TRUE(sent.empty());
    join();
    battle->openCurrLayer(false);
    EXPECT_EQ(sentCount(c2s::GAIN_QUALIFYING_INFO_LIST::code), 1);
    EXPECT_EQ(sentCount(c2s::GAIN_APPLY_SIMPLE_INFO::code), 1);
    // With the list delivered, the next opening must not ask for it again; the count stays at 1
    // while the stage's own request still goes out.
    qualifying({7});
    deliver(s2c::GUILD_BATTLE_CURRENT_STATE{3});
    battle->openCurrLayer(false);
    EXPECT_EQ(sentCount(c2s::GAIN_QUALIFYING_INFO_LIST::code), 1) << "asked once after a restart";
    EXPECT_EQ(sentCount(c2s::GAIN_CITY_BATTLE_SIMPLE_INFO::code), 1);
    s2c::CITY_BATTLE_SIMPLE_INFO fights;
    fights.cityId = 2;
    fights.simpleInfos = std::vector<s2c::CityFight>{{2, std::vector<s2c::CityFightGuild>{{"甲", "1_1_1_1", 3}}}};
    deliver(fights);
    ASSERT_TRUE(battle->getCityBattleSimpleInfoByCityId(2));
    EXPECT_EQ(battle->getCityBattleSimpleInfoByCityId(2)->infos.front().winCount, 3);
    // A city absent from the message gives an empty result, not a default record, so callers have
    // to test before reading.
    EXPECT_FALSE(battle->getCityBattleSimpleInfoByCityId(5));
    const auto before = sent.size();
    deliver(s2c::GUILD_BATTLE_CURRENT_STATE{0});
    battle->openCurrLayer(false);
    EXPECT_EQ(sent.size(), before) << "closed: nothing";
}

// The rules are checked in the order qualification, time, post. The player starts as a plain
// member, so the post rule fails throughout the first half, and a toast about another rule proves
// that rule comes earlier.
TEST_F(CrossGuildBattleManagerTest, ACityChangeIsRefusedByItsFirstFailingRuleAndThenAsksTheCityAgain) {
    join(3);
    deliver(s2c::GUILD_BATTLE_CURRENT_STATE{2});
    at(kSignUp + 60);
    battle->updateCity(2);
    EXPECT_EQ(toast(), data::text("faction_no_levelup")) << "never asked: not qualified";
    qualifying({7});
    // Guild 7 is now qualified, but the clock is one second past the window and the post is still
    // too low: the toast names the time.
    at(kApplyEnd1 + 1);
    battle->updateCity(2);
    EXPECT_EQ(toast(), data::text("CrossFightBattle_ApplyOutTime"));
    at(kSignUp + 60);
    battle->updateCity(2);
    EXPECT_EQ(toast(), data::text("common_no_power")) << "a plain member";
    EXPECT_EQ(sentCount(c2s::UPDATE_CITY::code), 0);

    join(2);
    battle->updateCity(2);
    ASSERT_EQ(sentCount(c2s::UPDATE_CITY::code), 1) << "a deputy may";
    // Success does three things: it toasts the city's name, asks for the city and the overview
    // again, and writes city 2 into the stored overview without waiting for that answer. The last
    // is why a second try for city 2 is refused at once.
    deliver(s2c::UPDATE_CITY_SUCESS{true});
    EXPECT_NE(toast().find("金陵城"), std::string::npos) << toast();
    EXPECT_EQ(sentCount(c2s::GAIN_CITY_INFO::code), 1);
    EXPECT_EQ(sentCount(c2s::GAIN_APPLY_SIMPLE_INFO::code), 1);
    EXPECT_EQ(battle->applySimpleInfo().cityId, 2) << "the overview shows the new city at once";
    battle->updateCity(2);
    EXPECT_EQ(toast(), data::text("CrossFightBattle_HasApply"));
}

TEST_F(CrossGuildBattleManagerTest, TheCityRankingOrdersByScoreThenGuildAndAnAbsentCountIsOneChange) {
    join();
    // City 4 is the one requested, so guild 7 of city 1 stays out of the ranking although its 9
    // points are the highest.
    battle->gainCityBattleInfos(4);
    auto rank = [](int city, std::int64_t guild, int score) {
        s2c::CityRank r;
        r.cityId = city, r.guildId = guild, r.score = score;
        return r;
    };
    s2c::CITY_BATTLE_INFOS m;
    // Guild 12 leads with 8 points. Guilds 30 and 11 tie at 5, and the lower id goes first,
    // although 30 was sent first: 12, 11, 30.
    m.rankInfos = std::vector<s2c::CityRank>{rank(4, 30, 5), rank(1, 7, 9), rank(4, 12, 8), rank(4, 11, 5)};
    deliver(m);
    std::vector<std::int64_t> order;
    for (const auto& r : battle->cityBattleInfos().rankInfos) order.push_back(r.guildId);
    EXPECT_EQ(order, (std::vector<std::int64_t>{12, 11, 30}));
    // The message leaves the count and the queue unset. The manager reads them as 1 and as an
    // empty queue, so users of the stored data need not handle a missing value.
    EXPECT_EQ(battle->cityBattleInfos().updateCount, 1);
    ASSERT_TRUE(battle->getGuildInfoInCityBattleInfoById(7));
    EXPECT_EQ(battle->getGuildInfoInCityBattleInfoById(7)->cityId, 1) << "every city's guilds are kept by id";
    EXPECT_TRUE(battle->cityBattleInfos().battleQueue.empty());
}

}  // namespace
}  // namespace nf::test::cross_guild_battle_manager_test
