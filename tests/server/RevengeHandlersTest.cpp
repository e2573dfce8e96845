// The stand-in's team revenge dungeon: the targets holding a copy are cast players near the power the copy asks for,
// the same on every look, each change of target brings new ones from among them until the day's changes run out, and
// a revenge is taken only on a target offered now.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "Server.h"
#include "common/ContentRows.h"
#include "messages/fight.h"
#include "messages/trials.h"
#include "support/StandInClient.h"
#include "tables/JapanTeamCopyDataColumns.h"
#include "trials/Refusals.h"
#include "world/Battles.h"
#include "world/Cast.h"

namespace nf {
namespace {

struct RevengeHandlersTest : test::StandInClient {
    RevengeHandlersTest() : StandInClient("revenge", Later) {
        protocol.add<s2c::CHAPTER_STATUS_DATA_RESPONSE>(scope, [&](const auto& m) { chapter = m; });
        protocol.add<s2c::RANDOM_REVENGE_REPONSE>(scope, [&](const auto& m) { drawn = m, ++answers; });
        protocol.add<s2c::MY_TEAM_REPONSE>(scope, [&](const auto& m) { status = m.status, ++answers; });
        protocol.add<s2c::FIGHT_BEGIN>(scope, [&](const auto&) { ++fights, ++answers; });
        makeCharacter(70, {});
        logIn();
        for (const auto& [id, row] : server.rows().table<data::JapanTeamCopyDataColumns>())
            asked[row.copy_id] = row.power;
    }
    /// The targets of every copy of the chapter the account's team is for, as the fight screen's look brings them.
    std::map<int, std::vector<s2c::RevengeTarget>> look() {
        // Dropping the previous status keeps an old one from passing for a new one: if none
        // arrives, the result is an empty map and the size checks fail.
        chapter.reset();
        EXPECT_EQ(answerTo(c2s::ALL_ATK_INFO_REQUEST{0}), 0);
        std::map<int, std::vector<s2c::RevengeTarget>> out;
        // The status does not count as an answer itself, so it must already have been read when
        // the look's counted reply ends the wait.
        if (chapter)
            for (const auto& t : chapter->data.value_or(std::vector<s2c::RevengeTarget>{}))
                out[t.copyId.value_or(0)].push_back(t);
        return out;
    }

    std::optional<s2c::CHAPTER_STATUS_DATA_RESPONSE> chapter;
    std::optional<s2c::RANDOM_REVENGE_REPONSE> drawn;
    std::map<int, std::int64_t> asked;
    int fights = 0;
    std::optional<int> status;
};

TEST_F(RevengeHandlersTest, EveryCopysTargetsAreNearThePowerItAsksForAndTheSameOnEveryLook) {
    // Chapter 1 by default; chapter 3 once two are passed and a team of it is made.
    for (const int chapterId : {1, 3}) {
        if (chapterId == 3) {
            // The two statements cover both cases: an existing row is updated and the insert
            // ignored, while without a row the update does nothing and the insert adds one. Either
            // way two chapters are passed before the team of chapter 3 is asked for.
            server.db().exec("UPDATE revenge_players SET passed = 2 WHERE account = ?", {account});
            server.db().exec(
                "INSERT OR IGNORE INTO revenge_players (account, passed, copies, shift, changes, box_ms, avoid, "
                "reports) VALUES (?, 2, '', 0, 3, 0, 0, '')",
                {account});
            ASSERT_EQ(answerTo(c2s::CREATE_TEAM_REQUEST{3, "60_120"}), 0);
        }
        const auto first = look();
        ASSERT_TRUE(chapter && chapter->chapterId == chapterId);
        ASSERT_EQ(first.size(), 3u) << "chapter " << chapterId;
        for (const auto& [copy, targets] : first) {
            ASSERT_EQ(targets.size(), 3u) << "copy " << copy;
            for (const auto& t : targets) {
                // The power is measured against what the copy asks for: with 200000 asked, a
                // target must lie strictly between 150000 and 250000. A target without a power
                // counts as 0 and fails.
                const double share = double(t.power.value_or(0)) / double(asked.at(copy));
                EXPECT_TRUE(share > 0.75 && share < 1.25)
                    << "copy " << copy << " asks " << asked.at(copy) << ", " << *t.name << " has " << *t.power;
            }
        }
        // Nothing was changed between the two looks, so the same players must come back in the
        // same places, not merely as the same set.
        const auto again = look();
        for (const auto& [copy, targets] : first)
            for (std::size_t k = 0; k < targets.size(); ++k)
                EXPECT_EQ(again.at(copy)[k].playerId, targets[k].playerId) << "copy " << copy;
    }
}

TEST_F(RevengeHandlersTest, EachChangeOfTargetBringsNewFacesStillWithinReachUntilTheChangesRunOut) {
    const auto first = look();
    ASSERT_TRUE(first.count(101));
    std::set<std::int64_t> seen;
    // The targets of the first look count as seen too, so the first change may not bring any of
    // them back.
    for (const auto& t : first.at(101)) seen.insert(*t.playerId);
    // Three changes are granted, and the number left is told after each: 2, 1, 0. With 3 targets
    // at the start and 3 per change, 12 different players have been seen by the end.
    for (int left = 2; left >= 0; --left) {
        drawn.reset();
        ASSERT_EQ(answerTo(c2s::CHANGE_TARGET_REQUEST{101}), 0);
        ASSERT_TRUE(drawn && drawn->targets && drawn->targets->size() == 3u);
        EXPECT_EQ(drawn->changesLeft, left);
        for (const auto& t : *drawn->targets) {
            // The insert fails for an id already in the set, which catches a repeat from an
            // earlier draw as well as one within the same draw.
            EXPECT_TRUE(seen.insert(*t.playerId).second) << *t.name << " was drawn before";
            // The limit is wider than the quarter either way allowed on a first look, as later
            // draws have to reach past players already shown. Only the upper end is checked.
            EXPECT_LT(*t.power, 2 * asked.at(101)) << *t.name;
        }
    }
    EXPECT_EQ(answerTo(c2s::CHANGE_TARGET_REQUEST{101}), server::trials::refusals::revenge::kNoChanges);
}

TEST_F(RevengeHandlersTest, TheChangesOfTargetAreADaysAndComeBackWhenTheDayTurnsEvenInAnOlderStore) {
    constexpr double kMorning = 1798848000;  // 2027-01-01 08:00 UTC+8
    // Reads the changes left by a look, which spends none. Clearing the last reply first and
    // falling back to -1 keeps an old number from being read when no reply or no count comes.
    const auto changesLeft = [&] {
        drawn.reset();
        EXPECT_EQ(answerTo(c2s::ALL_ATK_INFO_REQUEST{101}), 0);
        return drawn ? drawn->changesLeft.value_or(-1) : -1;
    };
    clock = kMorning;
    for (int k = 0; k < 3; ++k) ASSERT_EQ(answerTo(c2s::CHANGE_TARGET_REQUEST{101}), 0);
    EXPECT_EQ(answerTo(c2s::CHANGE_TARGET_REQUEST{101}), server::trials::refusals::revenge::kNoChanges);
    // The clock stands at 8 in the morning, so 15 hours more make 23:00 and 16 hours make
    // midnight. The changes must stay spent at the first time and be back exactly at the second.
    clock = kMorning + 15 * 3600;  // 23:00, the same day
    EXPECT_EQ(changesLeft(), 0);
    EXPECT_EQ(answerTo(c2s::CHANGE_TARGET_REQUEST{101}), server::trials::refusals::revenge::kNoChanges);
    clock = kMorning + 16 * 3600;  // midnight
    EXPECT_EQ(changesLeft(), 3);
    for (int left = 2; left >= 0; --left) {
        ASSERT_EQ(answerTo(c2s::CHANGE_TARGET_REQUEST{101}), 0);
        EXPECT_EQ(drawn->changesLeft, left);
    }
    EXPECT_EQ(answerTo(c2s::CHANGE_TARGET_REQUEST{101}), server::trials::refusals::revenge::kNoChanges);

    // A store from before the changes were a day's: its row, changes spent, gains the day and its changes back.
    server.db().exec("DROP TABLE revenge_players");
    // The same running server meets this table, which lacks the day column, so the next request
    // itself has to bring it up to date.
    server.db().exec(
        "CREATE TABLE revenge_players (account INTEGER PRIMARY KEY, passed INTEGER NOT NULL, copies TEXT NOT NULL, "
        "shift INTEGER NOT NULL, changes INTEGER NOT NULL, box_ms INTEGER NOT NULL, avoid INTEGER NOT NULL, reports "
        "TEXT NOT NULL)");
    // The row starts with shift 9 and no changes left. Having no day noted, it must count as a row
    // from an earlier day.
    server.db().exec("INSERT INTO revenge_players VALUES (?, 0, '', 9, 0, 0, 0, '')", {account});
    EXPECT_EQ(changesLeft(), 3);
    EXPECT_TRUE(server.db().hasColumn("revenge_players", "day"));
    ASSERT_EQ(answerTo(c2s::CHANGE_TARGET_REQUEST{101}), 0);
    EXPECT_EQ(drawn->changesLeft, 2);
    // One change moves the shift on by the 3 targets it replaces, 9 + 3 = 12. A conversion that
    // rebuilt the row from nothing would end at 3.
    EXPECT_EQ(server.db().scalar("SELECT shift FROM revenge_players WHERE account = ?", {account}).value_or(0), 12);
}

TEST_F(RevengeHandlersTest, ARevengeIsTakenOnceTheLeaderStartedAndOnlyOnATargetTheChosenCopyOffersNow) {
    using server::trials::refusals::revenge::kNotTarget;
    ASSERT_EQ(answerTo(c2s::CREATE_TEAM_REQUEST{1, "60_120"}), 0);
    EXPECT_EQ(status, 0);
    const auto first = look();
    ASSERT_TRUE(first.count(101));
    // Copy and target are both valid here, so the refusal can only come from the team not having
    // started.
    EXPECT_EQ(answerTo(c2s::ATK_REVENGE_REQUEST{1, 101, *first.at(101).front().playerId, 1, 0}),
              server::trials::refusals::revenge::kNotFighting)
        << "the leader has not started";
    ASSERT_EQ(answerTo(c2s::OPERATING_TEAM_REQUEST{4, 0, 0}), 0);  // the leader starts the challenge
    EXPECT_EQ(status, 1) << "the team is told it fights";
    ASSERT_TRUE(first.count(101) && first.count(102));
    const auto offers = [](const std::vector<s2c::RevengeTarget>& targets, std::int64_t id) {
        return std::any_of(targets.begin(), targets.end(), [&](const auto& t) { return t.playerId == id; });
    };
    // Takes a target of copy 102 that copy 101 does not offer as well, since copies may share
    // players. It stays 0 if they share all of them, and the assertion below then stops the test.
    std::int64_t elsewhere = 0, strongest = 0, most = 0;
    for (const auto& t : first.at(102))
        if (!offers(first.at(101), *t.playerId)) elsewhere = *t.playerId;
    // The strongest player of the whole cast serves as one whom no copy offers, because targets
    // are picked near the power a copy asks for.
    for (const auto& p : server::world::cast(server).players())
        if (const auto power = server::world::powerOf(server, p); power > most) most = power, strongest = p.playerId;
    ASSERT_NE(elsewhere, 0);
    const auto attack = [&](int copy, std::int64_t target) {
        return answerTo(c2s::ATK_REVENGE_REQUEST{1, copy, target, 1, 0});
    };
    const std::int64_t mine = *first.at(101).front().playerId;
    // Each case has one thing wrong: the last two use a target that copy 101 really offers, so
    // only the copy can be the reason for the refusal.
    struct Case {
        const char* what;
        int copy;
        std::int64_t target;
    } const refused[] = {
        {"a cast player no copy offers", 101, strongest},
        {"another copy's target", 101, elsewhere},
        {"a copy of no chapter of the team", 999, mine},
        {"no copy", 0, mine},
    };
    for (const auto& c : refused) EXPECT_EQ(attack(c.copy, c.target), kNotTarget) << c.what;
    // Besides the refusal codes, no fight may have begun; the counter also gives the accepted
    // attack at the end its starting point of 0.
    EXPECT_EQ(fights, 0);
    // A look at a copy of another chapter (a team left since) is answered with the team's chapter's first copy.
    drawn.reset();
    // The previous reply was cleared, so the copy read below belongs to this look.
    ASSERT_EQ(answerTo(c2s::ALL_ATK_INFO_REQUEST{301}), 0);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->copyId, 101);

    // A change of target takes the old ones off the list: only the new ones may be fought.
    ASSERT_EQ(answerTo(c2s::CHANGE_TARGET_REQUEST{101}), 0);
    ASSERT_TRUE(drawn && drawn->targets && !drawn->targets->empty());
    // This target was on offer at the first look and has not been fought, so it is refused only
    // because the change replaced it. The first of the new targets is then accepted, and exactly
    // one fight begins.
    EXPECT_EQ(attack(101, mine), kNotTarget);
    EXPECT_EQ(attack(101, *drawn->targets->front().playerId), 0);
    EXPECT_EQ(fights, 1);
}

}  // namespace
}  // namespace nf
