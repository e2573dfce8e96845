// The stand-in's data file as an older stand-in left it: a table made before one of its columns is brought up to date.
#include <gtest/gtest.h>

#include "Database.h"
#include "support/StandIn.h"

namespace nf {
namespace {

TEST(DatabaseTest, AnOlderTableGainsAMissingColumnOnceWithItsDefaultInEveryRow) {
    test::TempDir dir;
    server::Database db((dir.path() / "accounts.sqlite").string());
    db.exec("CREATE TABLE bets (player INTEGER PRIMARY KEY, coin INTEGER NOT NULL)");
    db.exec("INSERT INTO bets (player, coin) VALUES (7, 300)");
    EXPECT_TRUE(db.hasColumn("bets", "coin"));
    EXPECT_FALSE(db.hasColumn("bets", "ratio"));
    EXPECT_FALSE(db.hasColumn("no_such_table", "coin"));

    // Every start asks again: the second time the column is there and nothing changes.
    for (int start = 0; start < 2; ++start) {
        db.addMissingColumn("bets", "ratio", "INTEGER NOT NULL DEFAULT 10000");
        db.addMissingColumn("bets", "coin", "INTEGER NOT NULL DEFAULT 0");
    }
    EXPECT_TRUE(db.hasColumn("bets", "ratio"));
    EXPECT_EQ(db.scalar("SELECT ratio FROM bets WHERE player = 7"), 10000);
    EXPECT_EQ(db.scalar("SELECT coin FROM bets WHERE player = 7"), 300);
    EXPECT_EQ(db.query("PRAGMA table_info(bets)").size(), 3u);
}

}  // namespace
}  // namespace nf
