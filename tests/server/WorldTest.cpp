// The stand-in's world: player ids that carry their server, the cast as the content gives it, the tables players
// share, pushes to other players' sessions (at once, or at their next login) and the cast's acts on the server's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "lineup/Lineups.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/login.h"
#include "support/LineupWeight.h"
#include "support/OtherPlayer.h"
#include "support/StandIn.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"
#include "world/Pushes.h"
#include "world/SharedState.h"

namespace nf {
namespace {

using namespace server::world;
using server::Database;

class WorldTest : public ::testing::Test {
protected:
    WorldTest() { restart(); }

    /// Starts the stand-in (again) on the same data folder and clock.
    void restart(std::optional<std::uint32_t> life = std::nullopt) {
        others.clear();
        server.reset();
        auto config = test::standInConfig(data.path(), [this] { return now; });
        config.castLife = life;
        server = std::make_unique<server::Server>(config);
        ASSERT_TRUE(server->start());
    }
    test::OtherPlayer& player(const std::string& account) {
        others.push_back(std::make_unique<test::OtherPlayer>(*server, account));
        EXPECT_TRUE(others.back()->logIn(account));
        return *others.back();
    }
    void advance(double seconds) {
        now += seconds;
        server->poll();
    }
    Database& db() { return server->db(); }

    double now = 1798848000;
    test::TempDir data;
    std::unique_ptr<server::Server> server;
    std::vector<std::unique_ptr<test::OtherPlayer>> others;
};

TEST(PlayerIdsTest, AnIdCarriesItsServerAndTheCastHasItsOwnNumbers) {
    struct Case {
        std::int64_t id;
        int server;
        std::int64_t number;
        bool cast;
    };
    for (const Case& c : {Case{5 * kServerSpan + 3, 5, 3, false}, Case{playerIdOf(1001, 1), 1001, 1, false},
                          Case{playerIdOf(2024, kCastBase + 7), 2024, kCastBase + 7, true},
                          Case{kServerSpan - 1, 0, kServerSpan - 1, true}, Case{42, 0, 42, false}}) {
        EXPECT_EQ(serverOf(c.id), c.server) << c.id;
        EXPECT_EQ(numberOf(c.id), c.number) << c.id;
        EXPECT_EQ(isCast(c.id), c.cast) << c.id;
    }
    EXPECT_EQ(shownNumber(2024), 24);
    // A login names its server by its number in the group, or whole.
    EXPECT_EQ(serverOfLogin(1, 2), 1002);
    EXPECT_EQ(serverOfLogin(1, 0), 1001);
    EXPECT_EQ(serverOfLogin(1, 2005), 2005);
}

TEST_F(WorldTest, ANewAccountIsNumberedOnItsServerAndAnOldOneKeepsItsId) {
    // An account from a data folder of before, with its character.
    server::players::ensureSchema(db());
    db().exec("INSERT INTO accounts (id, user_id, logins) VALUES (3, 'old', 1)");
    db().exec("INSERT INTO players (account, name, sex, profession, regist_time) VALUES (3, '旧人', 1, 77, 0)");

    auto& first = player("first");
    auto& second = player("second");
    auto& old = player("old");
    EXPECT_EQ(first.playerId(), playerIdOf(1001, 1));
    EXPECT_EQ(second.playerId(), playerIdOf(1001, 2));
    EXPECT_EQ(old.playerId(), 3);
    // The record the client reads its player id from, and the main hero's instance id, say the same.
    EXPECT_EQ(first.received<s2c::PLAYER_INFO>().at(0).playerId, first.playerId());
    EXPECT_EQ(old.received<s2c::PLAYER_INFO>().at(0).playerId, 3);
    EXPECT_EQ(accountOf(db(), first.playerId()), first.playerId());
    // The same login on another server of the group is another character there, whose id says that server.
    test::OtherPlayer elsewhere(*server, "first");
    ASSERT_TRUE(elsewhere.logIn("远客", 2));
    EXPECT_EQ(elsewhere.playerId(), playerIdOf(1002, 1));
    EXPECT_EQ(elsewhere.received<s2c::PLAYER_INFO>().at(0).playerName, "远客");
    EXPECT_FALSE(accountOf(db(), playerIdOf(1001, kCastBase + 1)));
}

// A data folder whose logins were one account each, on servers 1 to 3: the accounts keep their ids and characters on
// the full ids of their servers, and the same login on another server gets a character there.
TEST(WorldAccounts, AnOldDataFolderKeepsItsCharactersOnTheirServers) {
    test::TempDir data;
    {
        Database old((data.path() / "accounts.sqlite").string());
        old.exec("DROP TABLE accounts");
        old.exec(
            "CREATE TABLE accounts (id INTEGER PRIMARY KEY, user_id TEXT NOT NULL UNIQUE, server_id INTEGER NOT NULL"
            " DEFAULT 0, logins INTEGER NOT NULL DEFAULT 0, device TEXT NOT NULL DEFAULT '')");
        old.exec("INSERT INTO accounts (id, user_id, server_id, logins) VALUES (4, 'veteran', 2, 9)");
        server::players::ensureSchema(old);
        old.exec("INSERT INTO players (account, name, sex, profession, regist_time) VALUES (4, '老将', 1, 77, 0)");
    }
    server::Server server(test::standInConfig(data.path()));
    ASSERT_TRUE(server.start());
    test::OtherPlayer same(server, "veteran");
    ASSERT_TRUE(same.logIn("", 2));
    EXPECT_EQ(same.playerId(), 4);
    EXPECT_EQ(same.received<s2c::PLAYER_INFO>().at(0).playerName, "老将");
    test::OtherPlayer other(server, "veteran");
    ASSERT_TRUE(other.logIn("新人", 1));
    EXPECT_EQ(other.playerId(), playerIdOf(1001, 1));
}

TEST_F(WorldTest, TheCastIsWholeAndItsGuildsAreSharedOnce) {
    const Cast& c = cast(*server);
    ASSERT_GE(c.players().size(), 60u);
    int ownServers = 0;
    for (const auto& s : c.servers()) ownServers += s.group == 1;
    EXPECT_EQ(ownServers, 3);
    for (const auto& p : c.players()) {
        EXPECT_TRUE(isCast(p.playerId)) << p.name;
        EXPECT_EQ(serverOf(p.playerId), p.server) << p.name;
        EXPECT_GE(p.lineUp.size(), 3u) << p.name;
        // He fields what a player of his level could.
        EXPECT_LE(int(p.lineUp.size()), server::lineup::mainCapacityAt(*server, p.level))
            << p.name << " (" << p.level << ")";
        EXPECT_TRUE(c.server(p.server)) << p.name;
    }
    for (const auto& t : c.teams())
        for (const auto member : t.members) EXPECT_TRUE(c.player(member)) << t.name;
    // Every guild has its leader, in the shared tables as in the content.
    for (const auto& g : c.guilds()) {
        const auto members = membersOf(db(), g.id);
        ASSERT_FALSE(members.empty()) << g.name;
        EXPECT_EQ(members.front().post, Post::Leader) << g.name;
        EXPECT_EQ(guild(db(), g.id)->name, g.name);
    }
    // A cast member who leaves stays gone after a restart: each cast row is written once.
    const auto leader = membersOf(db(), 1).front().playerId;
    const std::string name = c.player(leader)->name;
    leave(db(), leader);
    restart();  // the cast is read again: c is gone
    EXPECT_EQ(guildOf(db(), leader), 0);
    const auto card = server::world::card(*server, leader);
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->cast);
    EXPECT_EQ(card->name, name);
}

// The power every screen shows of a cast player (his card, which the ladders, boards and guild lists read) is what
// his line-up weighs by the heroes' own count, so that a fight against him is as hard as it looks.
TEST_F(WorldTest, EveryCastPlayerShowsWhatHisLineUpWeighs) {
    for (const auto& p : cast(*server).players()) {
        const auto lineup = lineupOf(*server, p.playerId);
        ASSERT_TRUE(lineup) << p.name;
        const auto weight = test::weighedPower(*server, *lineup);
        EXPECT_GT(weight, 0) << p.name;
        EXPECT_EQ(card(*server, p.playerId)->power, weight) << p.name;
        // His leading role fights with the skill a player made as that hero carries at his level: one in use.
        const auto leading = std::ranges::find(lineup->heroes, p.leading, &LineupHero::roleId);
        ASSERT_NE(leading, lineup->heroes.end()) << p.name;
        EXPECT_EQ(std::ranges::count_if(leading->leadingSpells, [](const auto& s) { return s.choice.value_or(false); }),
                  1)
            << p.name;
    }
    // Across all servers a higher level is a stronger line-up: the own group's ladders and boards list its three
    // servers together, the cross-server lists meet both groups, all of them are read by power, and climbing them
    // meets ever stronger players.
    const auto& players = cast(*server).players();
    for (const CastPlayer& a : players)
        for (const CastPlayer& b : players) {
            if (a.level >= b.level) continue;
            EXPECT_LT(powerOf(*server, a), powerOf(*server, b))
                << a.name << " (" << a.level << ", " << a.server << ") against " << b.name << " (" << b.level << ", "
                << b.server << ")";
        }
}

TEST_F(WorldTest, PlayersShareGuildsFriendsAndTotals) {
    auto& a = player("alpha");
    auto& b = player("beta");
    const auto castFriend = cast(*server).players().front().playerId;

    // A guild founded by a real player, joined by another and a cast player; the name is typed text.
    const std::string typed = "'); DROP TABLE guilds; --";
    const auto founded = foundGuild(*server, a.playerId(), typed, "1_2_3_4");
    ASSERT_TRUE(founded);
    EXPECT_GE(*founded, kFoundedGuildBase);
    EXPECT_FALSE(foundGuild(*server, b.playerId(), typed, "1_1_1_1")) << "a second guild of that name";
    EXPECT_TRUE(join(*server, *founded, b.playerId()));
    EXPECT_FALSE(join(*server, 1, b.playerId())) << "one guild at a time";
    EXPECT_EQ(guild(db(), *founded)->name, typed);
    const auto members = membersOf(db(), *founded);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].playerId, a.playerId());
    EXPECT_EQ(members[0].post, Post::Leader);
    EXPECT_EQ(card(*server, b.playerId())->guild, *founded);

    // Friendships hold both ways and end both ways; a new account starts with the four cast friends who lend heroes.
    const auto lenders = friendsOf(db(), a.playerId());
    EXPECT_EQ(lenders.size(), 4u);
    EXPECT_TRUE(befriend(*server, a.playerId(), b.playerId()));
    EXPECT_FALSE(befriend(*server, b.playerId(), a.playerId()));
    EXPECT_FALSE(befriend(*server, a.playerId(), castFriend)) << "a friend from the start";
    auto expected = lenders;
    expected.push_back(b.playerId());
    EXPECT_EQ(friendsOf(db(), a.playerId()), expected);
    EXPECT_EQ(friendsOf(db(), b.playerId()).back(), a.playerId());
    unfriend(db(), b.playerId(), a.playerId());
    EXPECT_FALSE(areFriends(db(), a.playerId(), b.playerId()));

    // Totals of a scope.
    EXPECT_EQ(addTotal(db(), "group_buy.7", 1001, 3), 3);
    EXPECT_EQ(addTotal(db(), "group_buy.7", 1001, -1), 2);
    EXPECT_EQ(total(db(), "group_buy.7", 1002), 0);
}

TEST_F(WorldTest, APushReachesAPlayerAtOnceOrAtItsNextLogin) {
    auto& a = player("alpha");
    auto& b = player("beta");
    auto& c = player("gamma");
    const auto guildId = *foundGuild(*server, a.playerId(), "同舟", "1_1_1_1");
    join(*server, guildId, b.playerId());
    join(*server, guildId, c.playerId());
    c.quit();

    {
        Database::Transaction tx(db());
        Outbox out(*server);
        out.toGuild(guildId, s2c::NET_ECHO{"guild", 1, {}}, a.playerId());
        out.toPlayer(c.playerId(), s2c::NET_ECHO{"private", 2, {}});
        out.toPlayer(c.playerId(), s2c::NET_ECHO{"only now", 3, {}}, Offline::Drop);
        EXPECT_THROW(out.send(), std::logic_error) << "nothing leaves inside a transaction";
        tx.commit();
        out.send();
    }
    const auto heard = [](const s2c::NET_ECHO& m) { return m.text == "guild"; };
    EXPECT_TRUE(b.waitFor<s2c::NET_ECHO>(heard));
    EXPECT_TRUE(a.received<s2c::NET_ECHO>().empty()) << "the sender is left out";

    // What a rolled-back change meant to push is not kept either.
    {
        Database::Transaction tx(db());
        Outbox out(*server);
        out.toPlayer(c.playerId(), s2c::NET_ECHO{"undone", 4, {}});
    }
    ASSERT_TRUE(c.logIn());
    const auto waited = c.received<s2c::NET_ECHO>();
    std::vector<std::string> texts;
    for (const auto& m : waited) texts.push_back(m.text.value_or(""));
    EXPECT_EQ(texts, (std::vector<std::string>{"guild", "private"}));
    // Delivered once: a later login finds nothing waiting.
    c.quit();
    const std::size_t before = c.mark();
    ASSERT_TRUE(c.logIn());
    EXPECT_TRUE(c.received<s2c::NET_ECHO>(before).empty());
}

TEST_F(WorldTest, ServerWidePushesReachOnlyWhoIsThere) {
    auto& a = player("alpha");
    auto& b = player("beta");
    Outbox out(*server);
    out.toServer(1001, s2c::NET_ECHO{"server", 0, {}}, a.playerId());
    out.toServer(1002, s2c::NET_ECHO{"other server", 0, {}});
    out.toAll(s2c::NET_ECHO{"all", 0, {}});
    out.send();
    EXPECT_TRUE(b.waitFor<s2c::NET_ECHO>([](const auto& m) { return m.text == "all"; }));
    std::vector<std::string> texts;
    for (const auto& m : b.received<s2c::NET_ECHO>()) texts.push_back(m.text.value_or(""));
    EXPECT_EQ(texts, (std::vector<std::string>{"server", "all"}));
    EXPECT_TRUE(a.waitFor<s2c::NET_ECHO>([](const auto& m) { return m.text == "all"; }));
    EXPECT_EQ(a.received<s2c::NET_ECHO>().size(), 1u);
}

// A test act: the cast player's id and text, recorded.
std::vector<std::pair<std::int64_t, std::string>>& acted() {
    static std::vector<std::pair<std::int64_t, std::string>> list;
    return list;
}
const bool testAct =
    CastActs::add("test.note",
                  [](server::Server&, const Act& act) {
                      acted().emplace_back(act.cast, act.text.empty() ? std::to_string(act.seed % 1000) : act.text);
                  },
                  {.life = 5});

TEST_F(WorldTest, TheCastAnswersAfterItsDelayOnTheServersClock) {
    acted().clear();
    const CastPlayer slow = cast(*server).players().front();  // a copy: the cast is read again at a restart
    ASSERT_GT(slow.replyDelay, 1);
    EXPECT_FALSE(CastActs::run(*server, "test.note", {.cast = 12345})) << "no cast player";
    EXPECT_FALSE(CastActs::run(*server, "test.missing", {.cast = slow.playerId}));
    EXPECT_TRUE(CastActs::run(*server, "test.note", {.cast = slow.playerId, .text = "now"}));
    CastActs::answer(*server, "test.note", {.cast = slow.playerId, .text = "later"});
    advance(slow.replyDelay - 1);
    EXPECT_EQ(acted().size(), 1u);
    // Kept over a restart of the stand-in, and done once its time has come.
    restart();
    advance(1);
    ASSERT_EQ(acted().size(), 2u);
    EXPECT_EQ(acted().back(), (std::pair{slow.playerId, std::string("later")}));
    advance(100);
    EXPECT_EQ(acted().size(), 2u);
}

TEST_F(WorldTest, TheCastsOwnLifeIsSeededAndOffUnlessAsked) {
    const auto live = [&] {
        acted().clear();
        for (int i = 0; i < 30; ++i) advance(server->config().castLifePeriod);
        return acted();
    };
    EXPECT_TRUE(live().empty());
    restart(7);
    const auto first = live();
    restart(7);
    EXPECT_EQ(live(), first);
    EXPECT_FALSE(first.empty());
}

}  // namespace
}  // namespace nf
