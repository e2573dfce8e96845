// The stand-in weighs heroes with the client's hero model over the game's tables. It reads those tables once for its
// life, however many requests weigh (the login's power, the power notice after every request, another player's card,
// a fight's line-up), and what an account's heroes weigh is theirs alone, whatever was weighed before them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <map>
#include <tuple>
#include <vector>

#include "Server.h"
#include "encounters/Homestead.h"
#include "fight/FightCast.h"
#include "framework/core/Game.h"
#include "framework/core/Log.h"
#include "game/data/BonusTables.h"
#include "game/data/EncounterTables.h"
#include "game/data/StringUtil.h"
#include "heroes/Heroes.h"
#include "messages/heroes.h"
#include "messages/tasks.h"
#include "support/StandInClient.h"
#include "travel/Treasures.h"
#include "world/Battles.h"

namespace nf {
namespace {

struct WeighedHeroesTest : test::StandInClient {
    WeighedHeroesTest() : StandInClient("weighed", Later) {
        // Every load of the tables logs its size and time once.
        previous = setLogSink([this](LogLevel level, std::string_view text) {
            if (text.find("BaseDataManager: ") != std::string_view::npos &&
                text.find(" tables in ") != std::string_view::npos)
                ++loads;
            if (previous)
                previous(level, text);
            else
                writeToStandardError(level, text);
        });
        makeCharacter(10, {});
        protocol.add<s2c::UPDATE_POWER_REPONSE>(scope, [this](const auto& m) { power = *m.power; });
        logIn();
    }
    ~WeighedHeroesTest() override { setLogSink(std::move(previous)); }

    /// Another account's character, at a level of its own, that no connection holds: its starter heroes stand in its
    /// main line-up.
    std::int64_t otherCharacter(const std::string& userId, int level) {
        auto& db = server.db();
        const int serverId = server::world::serverOfLogin(server.config().groupId, 1);
        const std::int64_t id = server::world::newAccountId(db, serverId);
        db.exec("INSERT INTO accounts (id, user_id, server_id, logins) VALUES (?, ?, ?, 1)",
                {id, userId, std::int64_t{serverId}});
        db.exec(
            "INSERT INTO players (account, name, sex, profession, level, regist_time) VALUES (?, '岳', 1, 77, ?, 0)",
            {id, std::int64_t{level}});
        const auto session = server::Session::detached(server, id);
        server::Call call(server, *session, 0);
        int position = 0;
        for (const auto& hero : server::heroes::heroList(call))
            db.exec("INSERT INTO lineups (account, type, pos, gmid) VALUES (?, 1, ?, ?)",
                    {id, std::int64_t{++position}, hero.userid.value_or(0)});
        return id;
    }
    /// The account's main line-up as a fight describes it: each fighter's template, level and attributes.
    std::string lineUpOf(std::int64_t who) {
        const auto session = server::Session::detached(server, who);
        server::Call call(server, *session, 0);
        std::string out;
        for (const auto& f : server::fight::playerLineUp(call)) {
            out += std::to_string(f.roleId.value_or(0)) + "@" + std::to_string(f.level.value_or(0)) + ":";
            for (const auto& a : f.attr.value_or(std::vector<s2c::FightAttrRecord>{}))
                out += std::to_string(a.id.value_or(0)) + "=" + std::to_string(a.value.value_or(0)) + ",";
            out += ";";
        }
        return out;
    }

    /// Each fighter's attributes by type, by grid slot: the account's main line-up as its own fights field it, or as
    /// another player's fights meet it.
    using Fighters = std::map<int, std::map<int, double>>;
    static Fighters attributesOf(const std::vector<s2c::FightRoleRecord>& fighters) {
        Fighters out;
        for (const auto& f : fighters)
            for (const auto& a : f.attr.value_or(std::vector<s2c::FightAttrRecord>{}))
                out[f.posindex.value_or(0)][a.id.value_or(0)] = a.value.value_or(0);
        return out;
    }
    Fighters ownFighters() {
        const auto session = server::Session::detached(server, account);
        server::Call call(server, *session, 0);
        return attributesOf(server::fight::playerLineUp(call));
    }
    Fighters metFighters() {
        return attributesOf(server::world::fightersOf(server, *server::world::lineupOf(server, account), true));
    }

    LogSink previous;
    int loads = 0;
    std::int64_t power = 0;
};

TEST_F(WeighedHeroesTest, TheTablesAreReadOnceForTheServersLifeHoweverManyRequestsWeigh) {
    EXPECT_EQ(loads, 1) << "the login's power weighed the heroes";
    for (int round = 0; round < 5; ++round) {
        const std::int64_t before = power;
        server.db().exec("UPDATE heroes SET level = level + 1 WHERE account = ?", {account});
        refusalsOf(c2s::NET_ECHO{"any", 0, {}});
        EXPECT_GT(power, before) << "each request's notice weighs the heroes as they are now";
    }
    const std::int64_t other = otherCharacter("other", 30);
    EXPECT_GT(server::heroes::countedPower(server, other), 0) << "another player's card";
    EXPECT_FALSE(lineUpOf(account).empty()) << "a fight's line-up";
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(Game::exists()) << "the kept tables are current only while something weighs";
}

TEST_F(WeighedHeroesTest, AnAccountsHeroesWeighTheSameWhateverWasWeighedBefore) {
    const std::int64_t other = otherCharacter("other", 40);
    const std::int64_t ownPower = server::heroes::countedPower(server, account);
    const std::string ownLineUp = lineUpOf(account);
    const std::int64_t otherPower = server::heroes::countedPower(server, other);
    const std::string otherLineUp = lineUpOf(other);
    ASSERT_NE(ownPower, otherPower) << "the two line-ups differ";
    ASSERT_NE(ownLineUp, otherLineUp);
    EXPECT_EQ(server::heroes::countedPower(server, account), ownPower);
    EXPECT_EQ(lineUpOf(account), ownLineUp);
    EXPECT_EQ(server::heroes::countedPower(server, other), otherPower);
    EXPECT_EQ(lineUpOf(other), otherLineUp);
}

TEST_F(WeighedHeroesTest, AFighterCarriesWhatTheLineUpGivesItsMembersInItsOwnFightsAndInOthers) {
    const Fighters own = ownFighters(), met = metFighters();
    ASSERT_FALSE(own.empty());
    ASSERT_FALSE(met.empty());
    {
        const auto session = server::Session::detached(server, account);
        server::Call call(server, *session, 0);
        server::encounters::homeLevel(call);  // its table
        server.db().exec("INSERT OR REPLACE INTO homesteads (account, level, exp, spins) VALUES (?, 6, 0, 0)",
                         {account});
    }
    data::AttrMap bonus;
    {
        const server::fight::GameTables tables(server);
        bonus = data::FamilyData().getTotalAttr(6);
    }
    ASSERT_FALSE(bonus.empty());
    const std::int64_t before = power;
    refusalsOf(c2s::NET_ECHO{"any", 0, {}});
    EXPECT_GT(power, before) << "the homestead counts in the power told";
    // Every member, on either side of a fight, is stronger in each attribute the homestead gives.
    for (const auto& [label, was, now] : {std::tuple("own", own, ownFighters()), std::tuple("met", met, metFighters())})
        for (const auto& [slot, attributes] : was) {
            if (slot >= 18) continue;  // the pet
            for (const auto& [type, value] : bonus) {
                if (value <= 0) continue;
                EXPECT_GT(now.at(slot).at(type), attributes.at(type))
                    << label << " fighter at " << slot << ", attribute " << type;
            }
        }
}

TEST_F(WeighedHeroesTest, AFighterCarriesTheEffectRatesItsSourcesGiveItInItsOwnFightsAndInOthers) {
    // Three digs reach the first treasure achievements, whose active effects every hero of a line-up gains.
    const auto session = server::Session::detached(server, account);
    server::Call call(server, *session, 0);
    server::travel::reachedAchievements(call);  // its tables
    server.db().exec("INSERT INTO travel_treasure_counts (account, digs, burials) VALUES (?, 3, 0)", {account});
    const auto [dig, bury] = server::travel::reachedAchievements(call);
    data::AttrMap gained;
    {
        const server::fight::GameTables tables(server);
        gained = data::WabaoAchievementData().getDigAndBuryAchievementAttr(true, dig, bury).active;
    }
    ASSERT_FALSE(gained.empty());
    const auto own = server::fight::playerLineUp(call);
    const auto met = server::world::fightersOf(server, *server::world::lineupOf(server, account), true);
    for (const auto& [label, fighters] : {std::pair("own", own), std::pair("met", met)}) {
        ASSERT_FALSE(fighters.empty()) << label;
        for (const auto& f : fighters) {
            if (f.typeid_.value_or(0) != 1) continue;  // the pet
            const data::AttrMap rates = data::GetAttrByString(f.effectActive.value_or(""));
            for (const auto& [type, value] : gained)
                EXPECT_EQ(rates.contains(type) ? rates.at(type) : 0, value)
                    << label << " fighter at " << f.posindex.value_or(0) << ", effect " << type;
        }
    }
}

}  // namespace
}  // namespace nf
