// A data folder from before the leading heroes 78 to 80 took the ids their rows describe: its characters wake as the
// heroes they were made as, once, and characters made since keep theirs. What dates a character's ids is the cast's
// chat lines, which keep the speaker's head as the game that spoke them had it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "heroes/Heroes.h"
#include "login/Players.h"
#include "messages/heroes.h"
#include "support/OtherPlayer.h"
#include "support/StandIn.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"

namespace nf::test {
namespace {

// Before, 青鸾 was 78 and 素心 80; now 青鸾 is 79 and 素心 78. Her second skill was 7802, and 素心's soul 4080.
constexpr int kOldQingluan = 78, kQingluan = 79, kOldSuxin = 80, kSuxin = 78;
constexpr int kOldDance = 7802, kDance = 7902, kOldSuxinSoul = 4080, kSuxinSoul = 4078;

/// Seconds since the clock's epoch, some hours ago.
std::int64_t hoursAgo(int hours) {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch() -
                                                            std::chrono::hours(hours))
        .count();
}

/// A line a cast player whose head is now 青鸾 spoke some hours ago, under the old ids (her head 78) or not (79).
struct Spoken {
    int hoursAgo;
    bool oldIds;
};

struct OldFolder {
    TempDir data;
    std::int64_t account = 0;

    /// A character made a day ago as 青鸾 at level 30, quality 4 and three stars, with 素心 beside her, her dance
    /// raised to level 6 and chosen, and 素心's souls in the bag, all under the old ids; a game of the old ids ran an
    /// hour ago, unless the lines say otherwise.
    explicit OldFolder(const std::vector<Spoken>& lines = {{1, true}}) {
        server::Database old((data.path() / "accounts.sqlite").string());
        server::players::ensureSchema(old);
        server::heroes::ensureTables(old);
        const int serverId = server::world::serverOfLogin(standInConfig(data.path()).groupId, 1);
        account = server::world::newAccountId(old, serverId);
        old.exec("INSERT INTO accounts (id, user_id, server_id, logins) VALUES (?, 'elder', ?, 3)",
                 {account, std::int64_t{serverId}});
        const auto dayAgo = hoursAgo(24);
        old.exec(
            "INSERT INTO players (account, name, sex, profession, level, use_icon, regist_time, last_logon) VALUES "
            "(?, '旧侠', 1, ?, 30, ?, ?, ?)",
            {account, std::int64_t{kOldQingluan}, std::int64_t{kOldQingluan}, std::int64_t{dayAgo * 1000},
             std::int64_t{dayAgo}});
        old.exec("INSERT INTO heroes VALUES (?, ?, ?, 30, 0, 4, 3, 0)", {account, account, std::int64_t{kOldQingluan}});
        old.exec("INSERT INTO heroes VALUES (?, ?, ?, 12, 0, 4, 1, 0)",
                 {account, account * 1000 + 1, std::int64_t{kOldSuxin}});
        old.exec("INSERT INTO hero_skills VALUES (?, ?, ?, 6)", {account, account, std::int64_t{kOldDance}});
        old.exec("INSERT INTO leading_choice VALUES (?, ?)", {account, std::int64_t{kOldDance}});
        old.exec(
            "CREATE TABLE bag_items (account INTEGER NOT NULL, item INTEGER NOT NULL, num INTEGER NOT NULL, "
            "PRIMARY KEY (account, item))");
        old.exec("INSERT INTO bag_items VALUES (?, ?, 7)", {account, std::int64_t{kOldSuxinSoul}});

        const auto cast = server::world::Cast::load(standInConfig(data.path()).content);
        const auto speaker = std::ranges::find_if(cast.players(), [](const auto& p) { return p.icon == kQingluan; });
        old.exec(
            "CREATE TABLE chat_lines (id INTEGER PRIMARY KEY AUTOINCREMENT, channel INTEGER, sender INTEGER, receiver "
            "INTEGER, text TEXT, at_ms INTEGER, name TEXT, icon INTEGER, frame INTEGER, level INTEGER, vip INTEGER, "
            "unread INTEGER DEFAULT 0)");
        for (const auto& line : lines)
            old.exec(
                "INSERT INTO chat_lines (channel, sender, receiver, text, at_ms, name, icon) VALUES (1, ?, 0, "
                "'有人同行吗', ?, ?, ?)",
                {speaker->playerId, hoursAgo(line.hoursAgo) * 1000, speaker->name,
                 std::int64_t{line.oldIds ? kOldQingluan : kQingluan}});
    }
};

const s2c::HeroRecord* heroOf(const std::vector<s2c::HeroRecord>& heroes, std::int64_t gmid) {
    const auto it = std::ranges::find_if(heroes, [gmid](const auto& h) { return h.userid == gmid; });
    return it == heroes.end() ? nullptr : &*it;
}

TEST(LeadingHeroIds, AnOldCharacterWakesAsTheHeroHeWasMadeAsWithWhatHeRaised) {
    OldFolder folder;
    server::Server server(standInConfig(folder.data.path()));
    ASSERT_TRUE(server.start());
    OtherPlayer elder(server, "elder");
    ASSERT_TRUE(elder.logIn());
    ASSERT_EQ(elder.playerId(), folder.account);

    const auto lists = elder.received<s2c::GET_ROLE>();
    ASSERT_FALSE(lists.empty());
    const auto heroes = lists.back().rolelist.value_or(std::vector<s2c::HeroRecord>{});
    const auto* main = heroOf(heroes, folder.account);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->id, kQingluan);
    EXPECT_EQ(main->level, 30);
    EXPECT_EQ(main->starlevel, 3);
    const auto* beside = heroOf(heroes, folder.account * 1000 + 1);
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(beside->id, kSuxin);
    EXPECT_EQ(beside->level, 12);

    const auto spells = elder.received<s2c::LEADING_ROLE_SPELL_LIST>();
    ASSERT_FALSE(spells.empty());
    const auto list = spells.back().spell.value_or(std::vector<s2c::LeadingSpellRecord>{});
    const auto dance = std::ranges::find_if(list, [](const auto& s) { return s.spellId->skillId == kDance; });
    ASSERT_NE(dance, list.end());
    EXPECT_EQ(dance->spellId->level, 6);
    EXPECT_TRUE(dance->choice.value_or(false));

    auto& db = server.db();
    EXPECT_EQ(db.scalar("SELECT use_icon FROM players WHERE account = ?", {folder.account}), kQingluan);
    EXPECT_EQ(db.scalar("SELECT num FROM bag_items WHERE account = ? AND item = ?",
                        {folder.account, std::int64_t{kSuxinSoul}}),
              7);
}

// The move is made once: a restart moves nothing again, and a character made after it keeps the hero he chose.
TEST(LeadingHeroIds, TheHeroesMoveOnceAndANewCharacterKeepsHisChoice) {
    OldFolder folder;
    const auto heroOfAccount = [](server::Server& s, std::int64_t account) {
        return s.db().scalar("SELECT hero FROM heroes WHERE account = ? AND gmid = ?", {account, account});
    };
    std::int64_t newcomer = 0;
    {
        server::Server server(standInConfig(folder.data.path()));
        ASSERT_TRUE(server.start());
        EXPECT_EQ(heroOfAccount(server, folder.account), kQingluan);
        OtherPlayer fresh(server, "newcomer");
        ASSERT_TRUE(fresh.logIn());
        newcomer = fresh.playerId();
        server.db().exec("UPDATE players SET profession = ? WHERE account = ?", {std::int64_t{kSuxin}, newcomer});
        server.db().exec("UPDATE heroes SET hero = ? WHERE account = ? AND gmid = ?",
                         {std::int64_t{kSuxin}, newcomer, newcomer});
    }
    server::Server again(standInConfig(folder.data.path()));
    ASSERT_TRUE(again.start());
    EXPECT_EQ(heroOfAccount(again, folder.account), kQingluan);
    EXPECT_EQ(heroOfAccount(again, newcomer), kSuxin);
    EXPECT_EQ(again.db().scalar("SELECT profession FROM players WHERE account = ?", {newcomer}), kSuxin);
}

// Only the characters a game of the old ids saw made move: a store of the ids as they are keeps its characters, and a
// store of both moves those made before it met them. A character made five hours ago as 素心 stands beside the elder.
TEST(LeadingHeroIds, OnlyCharactersMadeUnderTheOldIdsMove) {
    struct Case {
        const char* store;
        std::vector<Spoken> lines;
        int elder, later;
    };
    const Case cases[] = {
        {"nobody spoke", {}, kOldQingluan, kSuxin},
        {"the ids as they are spoke an hour ago", {{1, false}}, kOldQingluan, kSuxin},
        {"the old ids spoke an hour ago", {{1, true}}, kQingluan, kQingluan},
        {"the old ids spoke until the new ones, ten hours ago",
         {{20, true}, {12, true}, {10, false}},
         kQingluan,
         kSuxin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store);
        OldFolder folder(c.lines);
        const std::int64_t later = folder.account + 1;
        {
            server::Database db((folder.data.path() / "accounts.sqlite").string());
            db.exec("INSERT INTO players (account, name, sex, profession, regist_time) VALUES (?, '新侠', 1, ?, ?)",
                    {later, std::int64_t{kSuxin}, hoursAgo(5) * 1000});
            db.exec("INSERT INTO heroes VALUES (?, ?, ?, 1, 0, 4, 0, 0)", {later, later, std::int64_t{kSuxin}});
        }
        server::Server server(standInConfig(folder.data.path()));
        ASSERT_TRUE(server.start());
        for (const auto& [account, hero] : {std::pair{folder.account, c.elder}, std::pair{later, c.later}}) {
            EXPECT_EQ(server.db().scalar("SELECT hero FROM heroes WHERE gmid = ?", {account}), hero);
            EXPECT_EQ(server.db().scalar("SELECT profession FROM players WHERE account = ?", {account}), hero);
        }
    }
}

}  // namespace
}  // namespace nf::test
