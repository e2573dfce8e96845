// Team experience on the stand-in, whatever road gives it: a stage, a mail's attachment, a drop or a grant of its
// kind raises the team's experience and level (never an amount in the resources), and the client hears the level and
// the experience now held once the request's changes are committed; a change rolled back is never told. A won stage's
// result tells the team all it gained, which is what the stage's drops list; a sweep brings the same, the line-up's
// heroes their experience too.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "Server.h"
#include "bag/Bag.h"
#include "common/Drops.h"
#include "common/ServerTables.h"
#include "host/Socket.h"
#include "login/Players.h"
#include "messages/campaign.h"
#include "messages/chat.h"
#include "messages/fight.h"
#include "messages/login.h"
#include "support/JourneySupport.h"
#include "support/StandIn.h"
#include "support/StandInClient.h"
#include "tables/LevelDataColumns.h"
#include "tables/StageDataColumns.h"

namespace nf {
namespace {

using server::players::kExp;

/// The team experience that levels `from` up to `to` ask for, from the content's level table.
std::int64_t experienceFor(server::Server& server, int from, int to) {
    const auto levels = server::readTable<data::LevelDataColumns>(server.config().content);
    std::int64_t sum = 0;
    for (int level = from; level < to; ++level) sum += levels.at(level).player_exp;
    return sum;
}

struct TeamExperienceTest : test::StandInClient {
    TeamExperienceTest() : StandInClient("climber", Later) {
        makeCharacter(1, {});
        protocol.add<s2c::TEAM_LEVEL_CHANGE_NOTIFY>(scope, [&](const s2c::TEAM_LEVEL_CHANGE_NOTIFY& m) {
            levelsTold += m.levelUp.value_or(0);
            heard.push_back(s2c::TEAM_LEVEL_CHANGE_NOTIFY::code);
        });
        protocol.add<s2c::RESOURCE_UPDATE>(scope, [&](const s2c::RESOURCE_UPDATE& m) {
            for (const auto& r : m.resource.value_or(std::vector<s2c::ResourceAmount>{}))
                if (r.resource == kExp) {
                    expTold = r.num;
                    heard.push_back(s2c::RESOURCE_UPDATE::code);
                }
        });
        protocol.add<s2c::GET_MAIL_REWARD_SUCCESS>(
            scope, [&](const auto&) { heard.push_back(s2c::GET_MAIL_REWARD_SUCCESS::code); });
        logIn();
        levelsTold = 0;
        expTold.reset();
        heard.clear();
    }
    std::int64_t addMail(const std::string& attachments) {
        server.db().exec(
            "INSERT INTO mails (account, title, subtitle, body, attachments, sent_ms) VALUES (?, ?, ?, ?, "
            "?, 0)",
            {account, std::string("赠礼"), std::string(""), std::string(""), attachments});
        return *server.db().scalar("SELECT MAX(id) FROM mails WHERE account = ?", {account});
    }
    int level() { return int(*server.db().scalar("SELECT level FROM players WHERE account = ?", {account})); }
    std::int64_t exp() { return *server.db().scalar("SELECT exp FROM players WHERE account = ?", {account}); }
    std::optional<std::int64_t> heldAsResource() {
        return server.db().scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?",
                                  {account, std::int64_t{kExp}});
    }

    int levelsTold = 0;
    std::optional<std::int64_t> expTold;
    std::vector<std::uint16_t> heard;
};

TEST_F(TeamExperienceTest, AMailsTeamExperienceRaisesTheLevelAndIsToldAfterTheClaim) {
    struct Case {
        const char* what;
        bool all;
    } const cases[] = {{"one mail claimed", false}, {"every mail claimed", true}};
    int levelNow = 1;
    for (const auto& c : cases) {
        // Two levels and 7 more, part of it in a second attachment of the same mail.
        const std::int64_t amount = experienceFor(server, levelNow, levelNow + 2) + 7 - exp();
        const auto id = addMail("3_0_100|6_0_" + std::to_string(amount - 20) + "|6_0_20");
        levelsTold = 0;
        heard.clear();
        if (c.all)
            refusalsOf(c2s::REQUEST_ALL_EMAIL_REWARDS{});
        else
            refusalsOf(c2s::QUERY_GET_SYSTEM_NOTIFY_ITEM{id});
        EXPECT_TRUE(until([&] { return levelsTold == 2 && expTold == 7; })) << c.what;
        EXPECT_EQ(level(), levelNow + 2) << c.what;
        EXPECT_EQ(exp(), 7) << c.what;
        EXPECT_FALSE(heldAsResource()) << c.what << ": nothing lands in the resources";
        ASSERT_FALSE(heard.empty()) << c.what;
        EXPECT_EQ(heard.front(), s2c::GET_MAIL_REWARD_SUCCESS::code) << c.what << ": the claim, then the level";
        EXPECT_EQ(heard.back(), s2c::RESOURCE_UPDATE::code) << c.what << ": the experience is the last word";
        levelNow += 2;
    }
}

TEST_F(TeamExperienceTest, AWonStagesResultTellsTheTeamAllItGained) {
    const std::int64_t before = exp();
    const auto result = winStage(1);
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->teamexp);
    ASSERT_EQ(level(), 1) << "the fixture wants a stage that raises no level";
    const auto& team = *result->teamexp;
    EXPECT_EQ(team.addExp.value_or(0), exp() - before) << "the row tells what the team was given";
    EXPECT_EQ(team.currExp.value_or(0) - team.oldExp.value_or(0), team.addExp.value_or(0));
    // What the stage's drops list, which its popup shows, is what the team and each hero were given, and no more.
    constexpr int kHeroExp = 7;
    std::int64_t listed = 0, listedHero = 0, shown = 0;
    for (const auto& r : result->reslist.value_or(std::vector<s2c::FightDropRecord>{})) {
        if (r.type == kExp) listed += r.num.value_or(0);
        if (r.type == kHeroExp) listedHero += r.num.value_or(0);
    }
    const auto stages = server::readTable<data::StageDataColumns>(server.config().content);
    for (const auto& d : server::shownDrops(server, stages.at(1).drop))
        if (d.type == kExp) shown += d.number.value_or(0);
    EXPECT_GT(listed, 0);
    EXPECT_EQ(listed, shown);
    EXPECT_EQ(team.addExp.value_or(0), listed);
    ASSERT_TRUE(result->explist);
    for (const auto& hero : *result->explist) EXPECT_EQ(hero.addExp.value_or(0), listedHero);
    EXPECT_EQ(expTold, exp());
}

TEST_F(TeamExperienceTest, ASweepBringsTheTeamAndEveryHeroOfTheLineUpWhatTheStagesPopupLists) {
    // The first stage three-starred, swept three times in one go (a VIP 2 may) by a team high enough that no hero
    // meets its cap.
    constexpr int kStage = 1, kSweeps = 3, kTeamLevel = 30, kHeroExp = 7;
    auto& db = server.db();
    db.exec("UPDATE players SET level = ?, exp = 0, vip = 2 WHERE account = ?", {std::int64_t{kTeamLevel}, account});
    db.exec(
        "INSERT OR REPLACE INTO campaign_stages (account, mission, challenges, stars, resets, state) "
        "VALUES (?, ?, 0, 3, 0, 1)",
        {account, std::int64_t{kStage}});
    db.exec("INSERT OR REPLACE INTO resources (account, kind, amount) VALUES (?, ?, 100)",
            {account, std::int64_t{server::players::kSycee}});
    const auto levels = server::readTable<data::LevelDataColumns>(server.config().content);
    // Each hero of the main line-up by its whole experience, every level's included.
    const auto heroesNow = [&] {
        std::map<std::int64_t, std::int64_t> out;
        for (const auto& row : db.query("SELECT h.gmid, h.level, h.exp FROM heroes h JOIN lineups l ON "
                                        "l.account = h.account AND l.gmid = h.gmid WHERE h.account = ? AND l.type = 1",
                                        {account})) {
            std::int64_t total = server::asInt(row[2]);
            for (int level = 1; level < server::asInt(row[1]); ++level) total += levels.at(level).role_exp;
            out[server::asInt(row[0])] = total;
        }
        return out;
    };
    const auto before = heroesNow();
    ASSERT_FALSE(before.empty());
    std::optional<s2c::QUICK_PASS_RESULT> swept;
    protocol.add<s2c::QUICK_PASS_RESULT>(scope, [&](const s2c::QUICK_PASS_RESULT& r) { swept = r; });
    client.send(c2s::SWEEP_SECTION{kStage, kSweeps});
    ASSERT_TRUE(until([&] { return swept.has_value(); }));

    std::int64_t teamListed = 0, heroListed = 0;
    const auto stages = server::readTable<data::StageDataColumns>(server.config().content);
    for (const auto& d : server::shownDrops(server, stages.at(kStage).drop)) {
        if (d.type == kExp) teamListed += d.number.value_or(0);
        if (d.type == kHeroExp) heroListed += d.number.value_or(0);
    }
    ASSERT_GT(heroListed, 0);
    EXPECT_EQ(exp(), kSweeps * teamListed);
    for (const auto& [gmid, total] : heroesNow()) EXPECT_EQ(total - before.at(gmid), kSweeps * heroListed) << gmid;
    // Each row of the result lists the hero experience among its drops, and the team's as its experience.
    ASSERT_EQ(swept->itemlist.value_or(std::vector<s2c::QuickPassItemRecord>{}).size(), std::size_t{kSweeps});
    for (const auto& row : *swept->itemlist) {
        EXPECT_EQ(row.addExp.value_or(0), teamListed);
        std::int64_t heroShown = 0;
        for (const auto& d : row.itemlist.value_or(std::vector<s2c::DropItem>{}))
            if (d.type == kHeroExp) heroShown += d.number.value_or(0);
        EXPECT_EQ(heroShown, heroListed);
    }
}

TEST_F(TeamExperienceTest, AHeroAtTheTeamsLevelStaysThereThroughAWonStageAndASweep) {
    // The line-up's heroes stand at the team's level two points short of the next; a win and a sweep of the first
    // stage, which lists hero experience, fill them to one short of it and no further, as pills do.
    constexpr int kTeamLevel = 10;
    auto& db = server.db();
    const auto levels = server::readTable<data::LevelDataColumns>(server.config().content);
    const std::int64_t need = levels.at(kTeamLevel).role_exp;
    for (const bool sweep : {false, true}) {
        const char* road = sweep ? "a sweep" : "a won stage";
        db.exec("UPDATE players SET level = ?, exp = 0, vip = 15 WHERE account = ?",
                {std::int64_t{kTeamLevel}, account});
        db.exec("UPDATE heroes SET level = ?, exp = ? WHERE account = ? AND gmid <> ?",
                {std::int64_t{kTeamLevel}, need - 2, account, account});
        db.exec(
            "INSERT OR REPLACE INTO campaign_stages (account, mission, challenges, stars, resets, state) "
            "VALUES (?, 1, 0, 3, 0, 0)",
            {account});
        db.exec("INSERT OR REPLACE INTO campaign_counts (account, sweeps, resets) VALUES (?, 0, 0)", {account});
        if (sweep) {
            ASSERT_TRUE(refusalsOf(c2s::SINGLE_SWEEP_SECTION{1}).empty());
        } else {
            ASSERT_TRUE(winStage(1));
        }
        ASSERT_EQ(level(), kTeamLevel) << road << ": the team stays at its level, and so does the cap";
        const auto heroes = db.query(
            "SELECT h.level, h.exp FROM heroes h JOIN lineups l ON l.account = h.account AND l.gmid = h.gmid "
            "WHERE h.account = ? AND l.type = 1 AND h.gmid <> ?",
            {account, account});
        ASSERT_FALSE(heroes.empty());
        for (const auto& row : heroes) {
            EXPECT_EQ(server::asInt(row[0]), kTeamLevel) << road;
            EXPECT_EQ(server::asInt(row[1]), need - 1) << road;
        }
    }
}

// An older stand-in kept such rewards as an amount in the resources: the next login makes them the team's, and the
// entry tells the level they reach.
struct KeptTeamExperienceTest : test::StandInClient {
    KeptTeamExperienceTest() : StandInClient("keeper", Later) {
        makeCharacter(1, {});
        kept = experienceFor(server, 1, 3) + 11;
        server.db().exec("INSERT INTO resources (account, kind, amount) VALUES (?, ?, ?)",
                         {account, std::int64_t{kExp}, kept});
        protocol.add<s2c::PLAYER_INFO>(scope, [&](const s2c::PLAYER_INFO& m) { entry = m; });
        logIn();
    }
    std::int64_t kept = 0;
    std::optional<s2c::PLAYER_INFO> entry;
};

TEST_F(KeptTeamExperienceTest, TheNextLoginMakesItTheTeamsOnce) {
    ASSERT_TRUE(until([&] { return entry.has_value(); }));
    EXPECT_EQ(entry->level, 3);
    EXPECT_EQ(entry->exp, 11);
    EXPECT_FALSE(server.db().scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?",
                                    {account, std::int64_t{kExp}}));
}

// The service itself, under a request's own transaction: a grant or a drop of the kind is experience, told at the
// request's end; one rolled back changes and tells nothing.
TEST(TeamExperienceServiceTest, GrantsAndDropsAreExperienceToldOnlyWhenCommitted) {
    test::TempDir data;
    server::Server server(test::standInConfig(data.path()));
    ASSERT_TRUE(server.start());
    test::addCharacter(server, "giver", 1);
    int notices = 0;
    server.setObserver([&](const server::Server::Traffic& t) {
        if (!t.request && t.code == s2c::TEAM_LEVEL_CHANGE_NOTIFY::code) ++notices;
    });
    host::NetLoop loop;
    server::Session session(server, std::make_unique<host::Socket>(loop), 1);
    session.account = *server.db().scalar("SELECT id FROM accounts WHERE user_id = 'giver'");
    server::Call call(server, session, 0x0101);
    const auto levelOf = [&] {
        return *server.db().scalar("SELECT level FROM players WHERE account = ?", {session.account});
    };
    const std::int64_t oneLevel = experienceFor(server, 1, 2);

    {
        server::Database::Transaction tx(server.db());
        call.grant(tx, kExp, oneLevel);
    }  // rolled back
    server::players::tellUntoldExperience(call);
    EXPECT_EQ(levelOf(), 1);
    EXPECT_EQ(notices, 0) << "a rolled-back grant is not told";

    struct Road {
        const char* what;
        std::function<void(server::Database::Transaction&)> give;
    } const roads[] = {
        {"a grant", [&](auto& tx) { call.grant(tx, kExp, experienceFor(server, int(levelOf()), int(levelOf()) + 1)); }},
        {"a drop",
         [&](auto& tx) {
             server::bag::Changes changes;
             const std::int64_t need = experienceFor(server, int(levelOf()), int(levelOf()) + 1);
             server::giveDrops(call, tx, {s2c::DropItem{int(kExp), 0, need / 2}, s2c::DropItem{int(kExp), 0, need}},
                               changes);
             EXPECT_TRUE(changes.empty());
         }},
    };
    for (const auto& road : roads) {
        const auto before = levelOf();
        notices = 0;
        {
            server::Database::Transaction tx(server.db());
            road.give(tx);
            tx.commit();
        }
        server::players::tellUntoldExperience(call);
        EXPECT_EQ(levelOf(), before + 1) << road.what;
        EXPECT_EQ(notices, 1) << road.what;
        server::players::tellUntoldExperience(call);
        EXPECT_EQ(notices, 1) << road.what << ": told once";
    }
    EXPECT_FALSE(server.db().scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?",
                                    {session.account, std::int64_t{kExp}}));
}

}  // namespace
}  // namespace nf
