// The handlers' shared helpers: grant and pay inside one transaction, a refusal when the account lacks the price,
// and nothing kept of a transaction that did not commit (nor of a growth step whose price was not all taken); the
// opening of fields the client sealed, and the key they are sealed with, made for a new data folder and kept.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "growth/SkyBookStore.h"
#include "host/Socket.h"
#include "host/SocketRsa.h"
#include "login/Players.h"
#include "support/StandIn.h"

namespace nf::server {
namespace {

TEST(ServerHelpersTest, PayAndGrantCountOnlyWhenCommittedAndSealedFieldsOpen) {
    test::TempDir data;
    Server server(test::standInConfig(data.path()));
    ASSERT_TRUE(server.start());
    host::NetLoop loop;
    Session session(server, std::make_unique<host::Socket>(loop), 1);
    server.db().exec("INSERT INTO accounts (user_id) VALUES ('payer')");
    session.account = *server.db().scalar("SELECT id FROM accounts WHERE user_id = 'payer'");
    Call call(server, session, 0x0101);
    constexpr int kCoins = 1;
    {
        Database::Transaction tx(server.db());
        call.grant(tx, kCoins, 100);
        EXPECT_TRUE(call.pay(tx, kCoins, 30));
        EXPECT_FALSE(call.pay(tx, kCoins, 71));  // refused: the balance stays
        EXPECT_FALSE(call.pay(tx, kCoins, -5));
        tx.commit();
    }
    EXPECT_EQ(call.balance(kCoins), 70);
    {
        Database::Transaction tx(server.db());
        call.grant(tx, kCoins, 1000);
    }  // not committed
    EXPECT_EQ(call.balance(kCoins), 70);

    // A growth step is made only once its whole price was taken: short of it, or with a later piece that cannot be
    // taken (the first piece is given back), nothing is taken and the step is not made.
    {
        Database::Transaction tx(server.db());
        call.grant(tx, growth::kCoin, 100);
        tx.commit();
    }
    int steps = 0;
    const auto step = [&](Database::Transaction&, bag::Changes&) { ++steps; };
    EXPECT_FALSE(growth::payFor(call, {{growth::kCoin, 0, 101}}, step));
    EXPECT_FALSE(growth::payFor(call, {{growth::kCoin, 0, 30}, {growth::kCoin, 0, -5}}, step));
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(call.balance(growth::kCoin), 100);
    EXPECT_TRUE(growth::payFor(call, {{growth::kCoin, 0, 30}}, step));
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(call.balance(growth::kCoin), 70);

    // A sealed field opens with the server's key, the one it publishes beside its data.
    const auto published = host::RsaKey::fromPem(server.rsaKey().publicPem());
    ASSERT_TRUE(published);
    EXPECT_EQ(call.unseal(published->seal("暗号")), "暗号");
    EXPECT_FALSE(call.unseal(std::string("not sealed")));
    EXPECT_FALSE(call.unseal(std::nullopt));
}

// A new data folder's key is made beside the server's start: whoever uses it first waits for it, by then it is in the
// folder's files, private, and every later start serves that same key, also after a start that stopped at once.
TEST(ServerHelpersTest, ANewFoldersKeyIsServedKeptAndTheSameAtEveryLaterStart) {
    const auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const bool stoppedAtOnce : {false, true}) {
        test::TempDir data;
        std::string served;
        {
            Server first(test::standInConfig(data.path()));
            ASSERT_TRUE(first.start());
            if (!stoppedAtOnce) served = first.rsaKey().publicPem();
        }
        const auto kept = host::RsaKey::fromPem(read(data.path() / "rsa_private.pem"));
        ASSERT_TRUE(kept && kept->isPrivate()) << stoppedAtOnce;
        EXPECT_EQ(std::filesystem::status(data.path() / "rsa_private.pem").permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_EQ(read(data.path() / "rsa_public.pem"), kept->publicPem());
        if (!stoppedAtOnce) {
            EXPECT_EQ(served, kept->publicPem());
        }
        Server again(test::standInConfig(data.path()));
        ASSERT_TRUE(again.start());
        EXPECT_EQ(again.rsaKey().publicPem(), kept->publicPem()) << stoppedAtOnce;
    }
}

TEST(ServerHelpersTest, WithoutAGivenClockTheServersTimeIsTheDate) {
    // Days, month cards and resets are counted from the server's time as a date: it is the wall clock, not the
    // time since the machine started.
    test::TempDir data;
    Server server(test::standInConfig(data.path()));
    const double wall = double(std::time(nullptr));
    EXPECT_NEAR(server.now(), wall, 5);
}

TEST(ServerHelpersTest, TimesKeptFromTheMachineStartClockMoveForwardTogetherOnce) {
    // A folder from when the clock counted from the machine's start: a player registered at 100000 s and last seen
    // at 200000 s, with a month card bought at 190000 s that runs 20 days past that last visit, a card claim never
    // made, a server opened at 50000 s; and a player registered since, on real dates.
    test::TempDir data;
    constexpr double kOldNow = 200000, kDay = 86400;
    constexpr std::int64_t kRecent = 1798000000;  // a real date, before the clock below
    {
        Server old(test::standInConfig(data.path(), [] { return kOldNow; }));
        ASSERT_TRUE(old.start());
        auto& db = old.db();
        players::ensureSchema(db);
        db.exec(
            "INSERT INTO players (account, name, sex, profession, regist_time, last_logon) VALUES (1, 'old', 1, 77, "
            "100000000, 200000)");
        db.exec(
            "INSERT INTO players (account, name, sex, profession, regist_time, last_logon) VALUES (2, 'new', 1, 77, ?, "
            "?)",
            {kRecent * 1000, kRecent});
        db.exec("INSERT INTO server_meta (key, value) VALUES ('open_time', 50000000)");
        db.exec("INSERT INTO counters (account, type, value, since) VALUES (1, 1, 40, 199000.5)");
        db.exec(
            "CREATE TABLE month_cards (account INTEGER, card INTEGER, start INTEGER, finish INTEGER, last INTEGER)");
        db.exec("INSERT INTO month_cards VALUES (1, 1, 190000000, ?, 1)", {std::int64_t((kOldNow + 20 * kDay) * 1000)});
    }
    constexpr double kNow = 1798848000;  // 2027-01-01
    const auto read = [&](double now) {
        Server server(test::standInConfig(data.path(), [now] { return now; }));
        EXPECT_TRUE(server.start());
        auto& db = server.db();
        return std::vector<std::int64_t>{
            *db.scalar("SELECT regist_time FROM players WHERE account = 1"),
            *db.scalar("SELECT last_logon FROM players WHERE account = 1"),
            *db.scalar("SELECT value FROM server_meta WHERE key = 'open_time'"),
            asInt(db.query("SELECT since FROM counters")[0][0]),
            *db.scalar("SELECT finish FROM month_cards"),
            *db.scalar("SELECT last FROM month_cards"),
            *db.scalar("SELECT regist_time FROM players WHERE account = 2"),
        };
    };
    const auto shift = std::int64_t(kNow - kOldNow);
    const std::vector<std::int64_t> mended{(100000 + shift) * 1000,
                                           std::int64_t(kNow),
                                           (50000 + shift) * 1000,
                                           199000 + shift,
                                           std::int64_t((kNow + 20 * kDay) * 1000),
                                           1,
                                           kRecent * 1000};
    EXPECT_EQ(read(kNow), mended) << "the last visit is now, the card keeps its 20 days, the registration its age";
    EXPECT_EQ(read(kNow + kDay), mended) << "mended once: a later start moves nothing";
}

}  // namespace
}  // namespace nf::server
