// The stand-in's bloody battle: the run's detail with its 24 cast enemies and six boxes, the line-up that lists every
// hero of level 10 or more (the benched ones off the grid) and refuses a weaker one, stages fought only in order
// with hit points carried from the fight's end report, the box of every fourth stage (one free pick, the rest for
// sycee), inspirations up to the VIP allowance, the daily resets and the sweep up to the best stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Server.h"
#include "fight/FightCast.h"
#include "messages/fight.h"
#include "messages/login.h"
#include "messages/smithy.h"
#include "messages/trials.h"
#include "support/StandInClient.h"
#include "trials/Bloody.h"
#include "world/Battles.h"
#include "world/Cast.h"

namespace nf::bloody_handlers_test {
namespace {

constexpr int kSycee = 4, kCoin = 3, kBloodyFight = 4;
constexpr double kEpoch = 1798848000;  // a Saturday, 08:00 UTC+8

struct BloodyHandlersTest : test::StandInClient {
    BloodyHandlersTest() : StandInClient("bloody", Later) {
        clock = kEpoch;
        protocol.add<s2c::BLOODY_ENEMY_DETAIL>(scope, [&](const auto& m) { detail = m, ++answers; });
        protocol.add<s2c::BLOODY_WAR_MATIX_CONF>(scope, [&](const auto& m) { conf = m, ++answers; });
        protocol.add<s2c::BLOODY_WAR_MATIX_CONF_RESULT>(scope, [&](const auto& m) { change = m, ++answers; });
        protocol.add<s2c::BLOODY_ENEMY_INFO_LIST>(scope, [&](const auto& m) { enemy = m, ++answers; });
        protocol.add<s2c::BLOODY_CURR_SECTION_UPDATE>(scope, [&](const auto& m) { section = m, ++sections; });
        protocol.add<s2c::GET_BLOODY_BOX_RESULT>(scope, [&](const auto& m) { box = m, ++answers; });
        protocol.add<s2c::BLOODY_INSPIRE_RESULT>(scope, [&](const auto& m) { inspired = m, ++answers; });
        protocol.add<s2c::BLOODY_RESET_SUCCESS>(scope, [&](const auto& m) { reset = m, ++answers; });
        protocol.add<s2c::BLOODY_SWEEP_RESULT>(scope, [&](const auto& m) { sweep = m, ++answers; });
        protocol.add<s2c::FIGHT_BEGIN>(scope, [&](const auto& m) { fight = m, ++answers; });
        protocol.add<s2c::FIGHT_RESULT>(scope, [&](const auto& m) { result = m, ++answers; });
        makeCharacter(30, {{kSycee, 30}, {kCoin, 100000}});
        logIn();
        // Every hero but the last joins the mode; the last stays below its level.
        const auto ids = server.db().query("SELECT gmid FROM heroes WHERE account = ? ORDER BY gmid", {account});
        EXPECT_GE(ids.size(), 2u);
        if (ids.size() < 2) return;
        for (std::size_t i = 0; i + 1 < ids.size(); ++i)
            server.db().exec("UPDATE heroes SET level = 30 WHERE gmid = ?", {ids[i][0]});
        weak = server::asInt(ids.back()[0]);
        server.db().exec("UPDATE heroes SET level = 5 WHERE gmid = ?", {weak});
        EXPECT_EQ(answerTo(c2s::QUERY_BLOODY_DETAIL{}), 0);
        EXPECT_EQ(answerTo(c2s::QUERY_BLOODY_INFO{}), 0);
    }
    std::int64_t resource(int kind) {
        return server.db()
            .scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?", {account, std::int64_t{kind}})
            .value_or(0);
    }
    std::vector<s2c::BloodyStation> placed() const {
        std::vector<s2c::BloodyStation> out;
        for (const auto& s : *conf->stations)
            if (*s.index >= 0) out.push_back(s);
        return out;
    }
    /// Fights the current stage and reports it: a win keeps every placed hero at the given share of his points.
    void beat(int stage) {
        ASSERT_EQ(answerTo(c2s::CHALLENGE_BLOODY_ENEMY{stage}), 0);
        ASSERT_TRUE(fight && fight->fighttype == kBloodyFight);
        std::vector<c2s::FightFinalStateRecord> left;
        for (const auto& r : *fight->rolelist)
            if (*r.posindex < 9) left.push_back({*r.posindex, 1.0f, 0});
        const int before = sections;
        ASSERT_EQ(answerTo(c2s::FIGHT_END_REQUEST{kBloodyFight, true, {}, left, 0, 0, {}}), 0);
        EXPECT_TRUE(until([&] { return sections > before; }));
    }

    std::int64_t weak = 0;
    int sections = 0;
    std::optional<s2c::BLOODY_ENEMY_DETAIL> detail;
    std::optional<s2c::BLOODY_WAR_MATIX_CONF> conf;
    std::optional<s2c::BLOODY_WAR_MATIX_CONF_RESULT> change;
    std::optional<s2c::BLOODY_ENEMY_INFO_LIST> enemy;
    std::optional<s2c::BLOODY_CURR_SECTION_UPDATE> section;
    std::optional<s2c::GET_BLOODY_BOX_RESULT> box;
    std::optional<s2c::BLOODY_INSPIRE_RESULT> inspired;
    std::optional<s2c::BLOODY_RESET_SUCCESS> reset;
    std::optional<s2c::BLOODY_SWEEP_RESULT> sweep;
    std::optional<s2c::FIGHT_BEGIN> fight;
    std::optional<s2c::FIGHT_RESULT> result;
};

TEST_F(BloodyHandlersTest, TheRunListsItsEnemiesAndBoxesAndTheLineupEveryHeroOfLevelTen) {
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->currSection, 0);
    EXPECT_EQ(detail->allEnemys->size(), 24u);
    EXPECT_EQ(detail->BloodyBoxList->size(), 6u);
    for (const auto& b : *detail->BloodyBoxList) EXPECT_EQ(b.BloodyBoxList->size(), 3u);

    ASSERT_TRUE(conf && conf->stations);
    EXPECT_FALSE(placed().empty()) << "the main line-up's heroes stand on their cells at first";
    const auto& st = *conf->stations;
    EXPECT_TRUE(std::none_of(st.begin(), st.end(), [&](auto& s) { return *s.roleId == weak; }));
    for (const auto& s : st) EXPECT_EQ(s.currHp, s.maxHp) << "fresh heroes are full";
    EXPECT_EQ(answerTo(c2s::BLOODY_TO_BATTLE{std::vector<c2s::BloodyPlace>{{weak, 8}}}), 3830);

    // Moves tell the change 1-based; taking off the last hero is refused.
    const auto first = placed().front();
    EXPECT_EQ(answerTo(c2s::BLOODY_CHANGE_STATION{*first.index, 8}), 0);
    EXPECT_EQ(change->fromPos, *first.index + 1);
    EXPECT_EQ(change->toPos, 9);
    for (const auto& s : placed()) {
        if (s.roleId == first.roleId) continue;
        ASSERT_EQ(answerTo(c2s::BLOODY_OFF_BATTLE{*s.roleId}), 0);
    }
    EXPECT_EQ(answerTo(c2s::BLOODY_OFF_BATTLE{*first.roleId}), 3829);
    EXPECT_EQ(answerTo(c2s::QUERY_BLOODY_INFO{}), 0);
    ASSERT_EQ(placed().size(), 1u);
    EXPECT_EQ(placed().front().index, 8);

    EXPECT_EQ(answerTo(c2s::QUERY_BLOODY_ENEMY_INFO{2}), server::errors::kBadRequest) << "not reached yet";
    EXPECT_EQ(answerTo(c2s::QUERY_BLOODY_ENEMY_INFO{1}), 0);
    ASSERT_TRUE(enemy && enemy->enemyList && !enemy->enemyList->front().roles->empty());
    EXPECT_EQ(enemy->enemyList->front().section, 1);
}

TEST_F(BloodyHandlersTest, StagesAreFoughtInOrderWithCarriedHitPointsAndEveryFourthOpensABox) {
    EXPECT_EQ(answerTo(c2s::CHALLENGE_BLOODY_ENEMY{2}), server::errors::kBadRequest);
    const auto heroes = placed().size();
    ASSERT_EQ(answerTo(c2s::CHALLENGE_BLOODY_ENEMY{1}), 0);
    ASSERT_TRUE(fight && fight->fighttype == kBloodyFight);
    // A win in which only the first hero stood at the end: the others fell.
    const auto& roles = *fight->rolelist;
    const auto own = std::find_if(roles.begin(), roles.end(), [](const auto& r) { return *r.posindex < 9; });
    ASSERT_NE(own, roles.end());
    const int before = sections;
    ASSERT_EQ(
        answerTo(c2s::FIGHT_END_REQUEST{
            kBloodyFight, true, {}, std::vector<c2s::FightFinalStateRecord>{{*own->posindex, 7.0f, 0}}, 0, 0, {}}),
        0);
    EXPECT_TRUE(until([&] { return sections > before; }));
    EXPECT_EQ(section->currSection, 1);
    ASSERT_EQ(answerTo(c2s::QUERY_BLOODY_INFO{}), 0);
    int alive = 0;
    for (const auto& s : placed()) {
        if (*s.index == *own->posindex) {
            EXPECT_EQ(s.currHp, 7);
        }
        if (*s.currHp > 0) ++alive;
    }
    EXPECT_EQ(alive, 1);
    EXPECT_GT(heroes, 0u);

    EXPECT_EQ(answerTo(c2s::GET_BLOODY_BOX{1, 1, 1}), server::errors::kBadRequest) << "stage 4 not beaten";
    for (int s = 2; s <= 4; ++s) beat(s);
    EXPECT_EQ(section->currSection, 4);
    EXPECT_EQ(answerTo(c2s::GET_BLOODY_BOX{1, 0, 2}), server::errors::kBadRequest) << "the free pick comes first";
    ASSERT_EQ(answerTo(c2s::GET_BLOODY_BOX{1, 2, 1}), 0);
    EXPECT_EQ(box->BloodyBoxList->front().BloodyBoxList->at(1).bIsget, true);
    EXPECT_EQ(answerTo(c2s::GET_BLOODY_BOX{1, 1, 1}), server::errors::kBadRequest) << "one free pick";
    const auto price = box->BloodyBoxList->front().needResNum.value_or(0);
    ASSERT_GT(price, 0);
    server.db().exec("UPDATE resources SET amount = ? WHERE account = ? AND kind = ?", {price - 1, account, kSycee});
    EXPECT_EQ(answerTo(c2s::GET_BLOODY_BOX{1, 0, 2}), server::errors::kNotEnoughSycee);
    server.db().exec("UPDATE resources SET amount = 1000 WHERE account = ? AND kind = ?", {account, kSycee});
    ASSERT_EQ(answerTo(c2s::GET_BLOODY_BOX{1, 0, 2}), 0);
    EXPECT_EQ(resource(kSycee), 1000 - price);
    for (const auto& c : *box->BloodyBoxList->front().BloodyBoxList) EXPECT_EQ(c.bIsget, true);
}

// A won stage's stars count the heroes who fell in it (the carried-over dead do not fight): the result shows them
// and the map's summary of the beaten stage keeps the best, also after a reset.
TEST_F(BloodyHandlersTest, AWonStageEarnsStarsByItsFallenAndTheMapKeepsTheBest) {
    const auto starsOn = [&](int stage) {
        const auto& list = section->enemy.value_or(std::vector<s2c::BloodyEnemySummary>{});
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.section == stage; });
        return it == list.end() ? -1 : it->star.value_or(-1);
    };
    beat(1);
    EXPECT_EQ(result->result, 3) << "nobody fell";
    EXPECT_EQ(starsOn(1), 3);
    ASSERT_GE(placed().size(), 2u);
    // Two stars with one fallen, one with more.
    const int lone = placed().size() == 2 ? 2 : 1;

    // Stage 2 won by one hero alone: the others fell.
    ASSERT_EQ(answerTo(c2s::CHALLENGE_BLOODY_ENEMY{2}), 0);
    const auto& roles = *fight->rolelist;
    const auto own = std::find_if(roles.begin(), roles.end(), [](const auto& r) { return *r.posindex < 9; });
    ASSERT_NE(own, roles.end());
    const int survivor = *own->posindex;
    int before = sections;
    ASSERT_EQ(answerTo(c2s::FIGHT_END_REQUEST{
                  kBloodyFight, true, {}, std::vector<c2s::FightFinalStateRecord>{{survivor, 7.0f, 0}}, 0, 0, {}}),
              0);
    ASSERT_TRUE(until([&] { return sections > before; }));
    EXPECT_EQ(result->result, lone);
    EXPECT_EQ(starsOn(2), lone);
    // Stage 3 with the lone survivor standing: the dead of stage 2 cost it nothing.
    beat(3);
    EXPECT_EQ(result->result, 3);

    // After a reset stage 1 won with losses keeps its three stars on the map.
    ASSERT_EQ(answerTo(c2s::RESET_BLOODY_REQUEST{}), 0);
    ASSERT_EQ(answerTo(c2s::CHALLENGE_BLOODY_ENEMY{1}), 0);
    before = sections;
    ASSERT_EQ(answerTo(c2s::FIGHT_END_REQUEST{
                  kBloodyFight, true, {}, std::vector<c2s::FightFinalStateRecord>{{survivor, 7.0f, 0}}, 0, 0, {}}),
              0);
    ASSERT_TRUE(until([&] { return sections > before; }));
    EXPECT_EQ(result->result, lone);
    EXPECT_EQ(starsOn(1), 3);
}

TEST_F(BloodyHandlersTest, InspirationsStopAtTheVipAllowanceAndResetsAndTheSweepFollowTheBestStage) {
    const auto coins = resource(kCoin);
    int bought = 0;
    while (answerTo(c2s::BLOODY_INSPIRE{kCoin}) == 0 && bought < 20) ++bought;
    EXPECT_EQ(bought, 3) << "VIP 0 allows three";
    EXPECT_EQ(inspired->coinInspireCount, 3);
    EXPECT_EQ(coins - resource(kCoin), 10000 + 15000 + 20000) << "the first three coin rows";

    EXPECT_EQ(answerTo(c2s::BLOODY_SWEEP_REQUEST{}), 1005) << "nothing beaten yet";
    beat(1);
    beat(2);
    EXPECT_EQ(answerTo(c2s::BLOODY_SWEEP_REQUEST{}), 1005) << "only at the first stage";
    ASSERT_EQ(answerTo(c2s::RESET_BLOODY_REQUEST{}), 0);
    EXPECT_EQ(reset->remainResetTime, 1);
    ASSERT_EQ(answerTo(c2s::QUERY_BLOODY_INFO{}), 0);
    for (const auto& s : *conf->stations) EXPECT_EQ(s.currHp, s.maxHp) << "a reset heals";
    // The day's inspirations count in the renewed run, as bought, and their allowance stays spent.
    ASSERT_EQ(answerTo(c2s::QUERY_BLOODY_DETAIL{}), 0);
    EXPECT_EQ(detail->coinInspireCount, 3);
    EXPECT_EQ(answerTo(c2s::BLOODY_INSPIRE{kCoin}), server::errors::kBadRequest);
    const int before = sections;
    ASSERT_EQ(answerTo(c2s::BLOODY_SWEEP_REQUEST{}), 0);
    ASSERT_EQ(sweep->result->size(), 2u);
    EXPECT_EQ(sweep->result->back().sectionId, 2);
    EXPECT_TRUE(until([&] { return sections > before; }));
    EXPECT_EQ(section->currSection, 2) << "the map learns where the sweep ended";

    ASSERT_EQ(answerTo(c2s::RESET_BLOODY_REQUEST{}), 0);
    EXPECT_EQ(answerTo(c2s::RESET_BLOODY_REQUEST{}), server::errors::kNotEnough) << "two a day";
    *clock += 86400;
    EXPECT_EQ(answerTo(c2s::RESET_BLOODY_REQUEST{}), 0) << "a new day of UTC+8";
    EXPECT_EQ(answerTo(c2s::BLOODY_INSPIRE{kCoin}), 0) << "a new day's inspirations";
    EXPECT_EQ(inspired->coinInspireCount, 1);
}

TEST_F(BloodyHandlersTest, InspirationsRaiseTheOwnFightersBlowsAndGuardButNotTheirCarriedHitPoints) {
    // Attribute by fighter slot and id, own side only.
    using Attributes = std::map<std::pair<int, int>, float>;
    const auto ownAttributes = [&] {
        Attributes out;
        for (const auto& r : *fight->rolelist)
            if (*r.posindex < 9)
                for (const auto& a : r.attr.value_or(std::vector<s2c::FightAttrRecord>{}))
                    out[{*r.posindex, *a.id}] = *a.value;
        return out;
    };
    beat(1);
    ASSERT_EQ(answerTo(c2s::CHALLENGE_BLOODY_ENEMY{2}), 0);
    const Attributes plain = ownAttributes();
    ASSERT_FALSE(plain.empty());
    // Two coin inspirations and one of sycee: rows 1 and 2 of coin (3 % each) and row 1 of sycee (5 %).
    ASSERT_EQ(answerTo(c2s::BLOODY_INSPIRE{kCoin}), 0);
    ASSERT_EQ(answerTo(c2s::BLOODY_INSPIRE{kCoin}), 0);
    ASSERT_EQ(answerTo(c2s::BLOODY_INSPIRE{kSycee}), 0);
    ASSERT_EQ(answerTo(c2s::CHALLENGE_BLOODY_ENEMY{2}), 0);
    const Attributes raised = ownAttributes();
    ASSERT_EQ(raised.size(), plain.size());
    int checked = 0;
    for (const auto& [key, value] : plain) {
        const int id = key.second;
        if (id >= 2 && id <= 5) {
            EXPECT_FLOAT_EQ(raised.at(key), float(std::floor(double(value) * 1.11))) << key.first << "/" << id;
            checked += value > 0;
        } else {
            EXPECT_FLOAT_EQ(raised.at(key), value) << "attribute " << id << " stays";
        }
    }
    EXPECT_GT(checked, 0);
}

// What the versus screen shows of each side is what fights. The opponent's power is what the heroes the fight fields
// weigh by the count of the player's own (as their records stand), not their hit points; the
// own heroes fight as their line-up counts them, gear and all: at the first look, where the bloody line-up stands as
// the main one, each fights as he does in the main line-up's fights, and his station's full hit points are his.
TEST_F(BloodyHandlersTest, EachSideFightsAsTheFigureItShowsCountsIt) {
    using Attributes = std::map<int, std::map<int, double>>;
    const auto attributesOf = [](const std::vector<s2c::FightRoleRecord>& fighters, bool enemy) {
        Attributes out;
        for (const auto& f : fighters)
            if ((*f.posindex >= 9) == enemy && *f.posindex < 18)
                for (const auto& a : f.attr.value_or(std::vector<s2c::FightAttrRecord>{}))
                    out[*f.posindex][*a.id] = *a.value;
        return out;
    };
    // The starter sword on a placed hero, so that gear counts.
    ASSERT_FALSE(placed().empty());
    const std::int64_t wearer = *placed().front().roleId, sword = account * 100000 + 1;
    client.send(c2s::EQUIP_REQUEST{wearer, sword});
    ASSERT_TRUE(until([&] {
        return server.db().scalar("SELECT wearer FROM pieces WHERE account = ? AND id = ?", {account, sword}) == wearer;
    }));
    ASSERT_EQ(answerTo(c2s::QUERY_BLOODY_INFO{}), 0);
    ASSERT_EQ(answerTo(c2s::CHALLENGE_BLOODY_ENEMY{1}), 0);
    ASSERT_TRUE(fight);
    const auto session = server::Session::detached(server, account);
    server::Call call(server, *session, 0);
    const auto main = server::fight::playerLineUp(call);
    EXPECT_EQ(attributesOf(*fight->rolelist, false), attributesOf(main, false));
    for (const auto& s : placed())
        for (const auto& f : *fight->rolelist)
            if (*f.posindex == *s.index) {
                EXPECT_EQ(*s.maxHp, std::llround(*f.maxhp)) << "station " << *s.index;
            }

    for (const int stage : {1, 13, 24}) {
        SCOPED_TRACE(stage);
        server::trials::setBloodyRun(server, account, stage - 1);
        ASSERT_EQ(answerTo(c2s::QUERY_BLOODY_ENEMY_INFO{stage}), 0);
        const auto& shown = enemy->enemyList->front();
        ASSERT_EQ(answerTo(c2s::CHALLENGE_BLOODY_ENEMY{stage}), 0);
        const auto lineup = server::trials::bloodyEnemyLineup(server, account, stage);
        ASSERT_TRUE(lineup);
        EXPECT_EQ(lineup->playerId, *shown.playerId);
        std::size_t roles = 0;
        for (const auto& f : *fight->rolelist) roles += *f.posindex >= 9 && *f.posindex < 18;
        EXPECT_EQ(lineup->heroes.size(), roles);
        ASSERT_EQ(shown.roles->size(), roles);
        EXPECT_EQ(*shown.power, server::world::weightOf(server, *lineup));
        EXPECT_EQ(attributesOf(*fight->rolelist, true),
                  attributesOf(server::world::fightersOf(server, *lineup, true), true));
        for (const auto& r : *shown.roles)
            for (const auto& f : *fight->rolelist)
                if (*f.posindex == *r.index + 9) {
                    EXPECT_EQ(*r.maxHp, std::llround(*f.maxhp));
                }
    }
}

// The run is weighed against the runner, whatever his level: its first stage is well within his reach, each later
// one weighs its share of his power (a fifth rising evenly to the whole), so its last stages are fights near his
// power, and no enemy stands above his level. His gains during a run leave its enemies as they were; the next run,
// after a reset, meets him as he is.
TEST_F(BloodyHandlersTest, TheRunClimbsFromWellWithinReachToTheRunnersPowerAtEveryLevel) {
    const auto session = server::Session::detached(server, account);
    server::Call call(server, *session, 0);
    // The runner's heroes at his level with a star for every fifteen levels (about 7,500 power at 30, 21,900 at 70).
    const auto setLevel = [&](int level) {
        server.db().exec("UPDATE players SET level = ? WHERE account = ?", {std::int64_t{level}, account});
        server.db().exec("UPDATE heroes SET level = ?, star = ? WHERE account = ? AND gmid <> ?",
                         {std::int64_t{level}, std::int64_t{level / 15}, account, weak});
    };
    const auto shownPower = [&](int stage) -> std::int64_t {
        server::trials::setBloodyRun(server, account, stage - 1);
        EXPECT_EQ(answerTo(c2s::QUERY_BLOODY_ENEMY_INFO{stage}), 0);
        if (!enemy || !enemy->enemyList || enemy->enemyList->empty()) return 0;
        return enemy->enemyList->front().power.value_or(0);
    };
    for (const int level : {30, 50, 70}) {
        SCOPED_TRACE(level);
        setLevel(level);
        server::trials::setBloodyRun(server, account, 0);
        const double power = double(server::fight::lineupPower(call));
        ASSERT_GT(power, 0);
        std::vector<double> ratios;
        for (int stage = 1; stage <= 24; ++stage) {
            ratios.push_back(double(shownPower(stage)) / power);
            const double share = 0.2 + 0.8 * (stage - 1) / 23.0;
            const auto& roles = *enemy->enemyList->front().roles;
            // Bare at level 1 is as light as his heroes come: a runner below what they weigh so meets them heavier.
            if (std::all_of(roles.begin(), roles.end(), [](auto& r) { return *r.lv == 1; })) {
                EXPECT_GE(ratios.back(), share - 0.1) << "stage " << stage;
            } else {
                EXPECT_NEAR(ratios.back(), share, 0.1) << "stage " << stage;
            }
            for (const auto& r : roles) EXPECT_LE(*r.lv, level) << "stage " << stage;
        }
        EXPECT_LE(ratios.front(), 0.3);
        EXPECT_LT(ratios[7], ratios[15]);
        EXPECT_LT(ratios[15], ratios[23]);
        EXPECT_NEAR(ratios.back(), 1.0, 0.05);
    }

    // Grown in the middle of a run, the runner meets its enemies as they were; after a reset, as he is.
    setLevel(25);
    server::trials::setBloodyRun(server, account, 0);
    const std::int64_t first = shownPower(1), last = shownPower(24);
    setLevel(45);
    EXPECT_EQ(shownPower(24), last);
    ASSERT_EQ(answerTo(c2s::RESET_BLOODY_REQUEST{}), 0);
    EXPECT_GT(shownPower(1), first);
}

// The last stage is a fight near the runner's own power, whether he fields two heroes or five: fought from the
// challenge's own description with the skill AI on both sides, he wins it nearly always a tenth below his power and
// loses it mostly a quarter above. A stage of more heroes than his, each lighter, fell to him at well above its
// weight, since a blow is worth the square of its force over the defence it meets.
TEST_F(BloodyHandlersTest, TheLastStageTurnsNearTheRunnersOwnPower) {
    const auto session = server::Session::detached(server, account);
    server::Call call(server, *session, 0);
    auto& db = server.db();
    for (const int hero : {14, 29})
        db.exec(
            "INSERT INTO heroes (account, gmid, hero, level, exp, quality, star, skill_star) "
            "VALUES (?, ?, ?, 1, 0, 2, 0, 0)",
            {account, account * 1000 + 500 + hero, std::int64_t{hero}});
    // The first n of the road's heroes on the cells the stand-in fills first; the bloody line-up seeded anew.
    const auto field = [&](int n) {
        constexpr int kHeroes[] = {77, 33, 27, 14, 29}, kCells[] = {5, 2, 8, 4, 6};
        db.exec("DELETE FROM lineups WHERE account = ? AND type = 1", {account});
        db.exec("DELETE FROM bloody_lineup WHERE account = ?", {account});
        for (int k = 0; k < n; ++k) {
            const auto gmid = db.scalar("SELECT gmid FROM heroes WHERE account = ? AND hero = ?",
                                        {account, std::int64_t{kHeroes[k]}});
            ASSERT_TRUE(gmid);
            db.exec("INSERT INTO lineups (account, type, pos, gmid) VALUES (?, 1, ?, ?)",
                    {account, std::int64_t{kCells[k]}, *gmid});
        }
    };
    const auto setLevel = [&](int level) {
        db.exec("UPDATE players SET level = ? WHERE account = ?", {std::int64_t{level}, account});
        db.exec("UPDATE heroes SET level = ?, star = ? WHERE account = ? AND gmid <> ?",
                {std::int64_t{level}, std::int64_t{level / 15}, account, weak});
    };
    // The runner's wins over 24 seeds at stage 24 when the run's kept basis weighs him at ratio of his power.
    const auto wins = [&](int level, int heroes, double ratio) {
        server::trials::setBloodyRun(server, account, 23);
        const double power = double(server::fight::lineupPower(call));
        db.exec("INSERT OR REPLACE INTO bloody_basis (account, level, power, heroes) VALUES (?, ?, ?, ?)",
                {account, std::int64_t{level}, std::int64_t(std::llround(power * ratio)), std::int64_t{heroes}});
        fight.reset();
        EXPECT_EQ(answerTo(c2s::CHALLENGE_BLOODY_ENEMY{24}), 0);
        if (!fight) return -1;
        int won = 0;
        for (int seed = 1; seed <= 24; ++seed) won += server::world::computeFight(server, *fight, seed).won;
        return won;
    };
    std::string table = "level heroes | wins at 0.90 1.00 1.25 of his power\n", faults;
    for (const int heroes : {2, 5}) {
        field(heroes);
        for (const int level : {30, 50}) {
            setLevel(level);
            ASSERT_EQ(answerTo(c2s::QUERY_BLOODY_INFO{}), 0);
            ASSERT_EQ(int(placed().size()), heroes);
            const int below = wins(level, heroes, 0.9), even = wins(level, heroes, 1.0),
                      above = wins(level, heroes, 1.25);
            char line[120];
            std::snprintf(line, sizeof line, "%d %d | %d %d %d\n", level, heroes, below, even, above);
            table += line;
            if (below < 18 || above > 6) faults += line;
        }
    }
    std::printf("%s", table.c_str());
    EXPECT_EQ(faults, "") << "a tenth below his power he wins at least 18 of 24, a quarter above at most 6\n" << table;
}

}  // namespace
}  // namespace nf::bloody_handlers_test
