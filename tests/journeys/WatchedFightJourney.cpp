// A stage fight watched in the client, its skill icons tapped as they light, and the same description computed by
// the stand-in for a player who taps the same way: the two end alike, won or lost in about as many rounds. The skill
// AI of a skipped fight plays the own side otherwise (it also casts the own-anger skills that a watched player
// casts only by a drag off the icon), so a computed fight that is to tell what a watched one does says who casts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Server.h"
#include "bag/Bag.h"
#include "common/ServerTables.h"
#include "fight/FightCast.h"
#include "fight/FightStore.h"
#include "game/features/fight/FightUiLayer.h"
#include "game/fight/FightManager.h"
#include "game/fight/FightMessages.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "game/fight/view/FightScene.h"
#include "heroes/Heroes.h"
#include "messages/fight.h"
#include "support/JourneyPlayer.h"
#include "tables/StageDataColumns.h"
#include "widgets/QKImage.h"
#include "world/Battles.h"

namespace nf::test::watched_fight_journey {
namespace {

/// Frames of a whole watched fight of ten rounds.
constexpr int kFightBudget = 30 * 600;
/// The taps come as a player's do, twice a second.
constexpr int kTapEvery = 15;
/// A hero of a line-up: his template, grid cell and level, and the piece he wears (none: 0) at its strengthening.
struct Member {
    int hero = 0, cell = 0, level = 1;
    int piece = 0, pieceLevel = 0;
};
/// 1-10, which asks for three heroes, fought by the bare account of the curve ten levels past the stage's: the main
/// hero and 牛大力, on the curve's cells.
constexpr int kStage = 10;
const std::vector<Member> kBare = {{77, 4, 15}, {33, 1, 15}};
constexpr int kFights = 4;
/// The second chapter's boss, the road's gate, and the road's five heroes as they come to it at team level 16 and as
/// they stand raised with what the road gave (the pills fed, the starting sword and armour strengthened to the cap).
constexpr int kGate = 20, kGateFights = 6, kGateSeeds = 24;
constexpr int kSword = 2001, kArmour = 2009;
const std::vector<Member> kCame = {
    {14, 0, 15}, {33, 1, 16, kSword, 10}, {21, 2, 13}, {29, 3, 6}, {77, 4, 16, kArmour, 10}};
const std::vector<Member> kRaised = {
    {14, 0, 16}, {33, 1, 16, kSword, 16}, {21, 2, 16}, {29, 3, 16}, {77, 4, 16, kArmour, 16}};
/// Rounds the two may differ by on average: the fights draw from different generators.
constexpr double kRoundsApart = 1.5;

/// How a side of fights ended: wins and rounds over the fights.
struct Ending {
    int wins = 0;
    int rounds = 0;
};

class WatchedFightJourney : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(player.loginAs("lin"));
        player.settle();
        account = player.account("lin")->id;
        session = server::Session::detached(player.server(), account);
        call.emplace(player.server(), *session, 0);
    }
    fight::FightManager& fights() { return player.game().get<fight::FightManager>(); }
    fight::FightScene* scene() { return dynamic_cast<fight::FightScene*>(player.scene()); }

    /// The stage's description for the line-up, its enemies' blood, force, defence and inner force times `strength`.
    /// The account's main hero carries the skills he has opened at his level.
    s2c::FIGHT_BEGIN stageFight(int stage, const std::vector<Member>& team, double strength = 1) {
        auto& server = player.server();
        for (const Member& m : team)
            server.db().exec(
                "INSERT OR IGNORE INTO heroes (account, gmid, hero, level, exp, quality, star, skill_star) "
                "VALUES (?, ?, ?, 1, 0, 2, 0, 0)",
                {account, account * 1000 + m.hero, std::int64_t{m.hero}});
        std::map<int, s2c::HeroRecord> owned;
        for (auto& h : server::heroes::heroList(*call)) owned[h.id.value_or(0)] = h;
        server::world::Lineup lineup;
        for (const Member& m : team) {
            s2c::HeroRecord record = owned.at(m.hero);
            record.level = m.level;
            if (m.piece)
                record.equiplist =
                    std::vector<s2c::HeroEquipRecord>{server::bag::templatePiece(server, m.piece, m.pieceLevel)};
            std::vector<s2c::LeadingSpellRecord> spells;
            if (record.userid.value_or(0) == account)
                spells = server::heroes::openedLeadingSpells(server, m.hero, record.quality.value_or(0), m.level);
            lineup.heroes.push_back({m.hero, m.cell, m.level, 0, {}, record, std::move(spells), std::nullopt});
        }
        const auto stages = server::readTable<data::StageDataColumns>(server.config().content);
        s2c::FIGHT_BEGIN begin;
        begin.fighttype = 1;
        std::vector<s2c::FightRoleRecord> fighters;
        {
            const server::fight::GameTables tables(server);
            fighters = server::world::fightersOf(server, lineup, false);
        }
        for (auto enemy : server::fight::npcLineUp(server.config().content, stages.at(stage).npc)) {
            constexpr int kBlood = 1, kInnerForce = 4;
            for (auto& a : *enemy.attr)
                if (a.id.value_or(0) >= kBlood && a.id.value_or(0) <= kInnerForce) a.value = float(*a.value * strength);
            enemy.maxhp = float(*enemy.maxhp * strength);
            fighters.push_back(std::move(enemy));
        }
        begin.rolelist = std::move(fighters);
        begin.angerSelf = 0;
        begin.angerEnemy = 0;
        return begin;
    }

    /// The description fought in the fight scene as the stand-in would send it, the lit icons tapped in turn from
    /// the icon after the one tapped last, left to right along the bar, and never a drag; nothing skipped. The
    /// thumb looks twice a second, from the frame given (of the fifteen between two looks) on.
    void watch(const s2c::FIGHT_BEGIN& begin, Ending& ending, int phase = 0) {
        server::fight::FightStore(*call).beginFight(begin);
        auto& fm = fights();
        fm.takeFightBegin(fight::toBeginInfo(begin));
        ASSERT_TRUE(player.waitFor([&] { return scene() && scene()->fightStarted(); }, "the fight starts", kNet));
        int frames = phase, lastTapped = 0;
        const auto tapping = [&] {
            if (!fm.isFighting) return true;
            if (fm.isAutoFight) return false;
            auto* ui = dynamic_cast<fight::FightUiLayer*>(fm.controls());
            if (!ui || ++frames % kTapEvery != 0) return false;
            const int n = int(ui->icons().size());
            for (int k = 1; k <= n; ++k) {
                const int i = (lastTapped + k - 1) % n + 1;
                if (ui->IsHightLightEffVisible(i) && player.tap(*ui->icons()[std::size_t(i - 1)].face)) lastTapped = i;
            }
            return false;
        };
        ASSERT_TRUE(player.waitFor(tapping, "the fight's end", kFightBudget));
        if (!fm.isAutoFight) {
            EXPECT_GT(fm.manualActionNum, 0) << "some icon lit and was tapped";
        }
        ending.wins += fm.getFightRoleMgr()->IsEnemyAllDie();
        ending.rounds += fm.getFightRoundMgr()->nCurrRoundIndex;
        ASSERT_TRUE(player.waitFor([&] { return fm.fightResultInfo.has_value(); }, "the result", kNet));
        fm.LeaveFight();
        player.settle();
    }

    Ending compute(const s2c::FIGHT_BEGIN& begin, server::world::OwnCasts own, int seeds = kFights) {
        Ending ending;
        const auto icons = server::world::iconHeroesOf(player.server(), account, begin);
        for (int seed = 1; seed <= seeds; ++seed) {
            const auto outcome =
                server::world::computeFight(player.server(), begin, std::uint64_t(seed), own, std::nullopt, icons);
            ending.wins += outcome.won;
            ending.rounds += outcome.rounds;
        }
        return ending;
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
    std::int64_t account = 0;
    std::unique_ptr<server::Session> session;
    std::optional<server::Call> call;
};

TEST_F(WatchedFightJourney, AComputedFightOfATappingPlayerEndsAsTheWatchedFightHeTapped) {
    // The stage as it stands, which the line-up wins; and its fighters half again as strong, which a player who
    // only taps loses, out of heroes before the last round, while the skill AI, whose 怒斩 strikes every enemy, wins
    // some of the tries he loses.
    for (const double strength : {1.0, 1.5}) {
        SCOPED_TRACE(strength);
        const auto begin = stageFight(kStage, kBare, strength);
        Ending watched;
        for (int k = 0; k < kFights; ++k) watch(begin, watched);
        const Ending tapped = compute(begin, server::world::OwnCasts::Taps);
        EXPECT_EQ(tapped.wins, watched.wins);
        EXPECT_NEAR(double(tapped.rounds) / kFights, double(watched.rounds) / kFights, kRoundsApart);
        if (strength > 1) {
            EXPECT_EQ(watched.wins, 0);
            EXPECT_GT(compute(begin, server::world::OwnCasts::SkillAi).wins, watched.wins);
        }
    }
}

TEST_F(WatchedFightJourney, AtTheRoadsGateTheWatchedFightsGoAsTheComputedOddsSay) {
    // The second chapter's boss near his cliff: the road's team as it comes loses nearly every computed try, and
    // loses watched; raised with what the road gave it wins nearly every one, and wins watched. A watched fight
    // stands for one try of the computed ones: tapped, against a tapping player's computed fight, and on auto,
    // against the skill AI's. Each is watched at every speed, the thumb's looks falling at two places of the half
    // second; the skill AI and the cooldowns run in the fight's time at every speed.
    constexpr double kSpeeds[] = {fight::kSpeed0, fight::kSpeed1, fight::kSpeed2};
    constexpr int kPhases[] = {0, 7};
    for (const auto* team : {&kCame, &kRaised}) {
        const bool raised = team == &kRaised;
        SCOPED_TRACE(raised ? "raised" : "as it came");
        const auto begin = stageFight(kGate, *team);
        // The fight screen orders its icons by the player's own heroes, which it learns at the login.
        ASSERT_TRUE(player.reLogin());
        player.settle();
        for (const auto own : {server::world::OwnCasts::Taps, server::world::OwnCasts::SkillAi}) {
            const bool tapping = own == server::world::OwnCasts::Taps;
            SCOPED_TRACE(tapping ? "tapped" : "on auto");
            Ending watched;
            std::string bySpeed;
            for (const double speed : kSpeeds) {
                const int before = watched.wins;
                for (const int phase : kPhases) {
                    fights().fightSpeed = speed;
                    fights().setAutoFight(!tapping);
                    watch(begin, watched, phase);
                }
                bySpeed += " x" + std::to_string(speed).substr(0, 3) + " " + std::to_string(watched.wins - before);
            }
            fights().setAutoFight(false);
            const Ending computed = compute(begin, own, kGateSeeds);
            std::printf("the gate %s, %s: watched%s of 2 each (%d/%d in %.1f rounds), computed %d/%d in %.1f\n",
                        raised ? "raised" : "as it came", tapping ? "tapped" : "on auto", bySpeed.c_str(), watched.wins,
                        kGateFights, double(watched.rounds) / kGateFights, computed.wins, kGateSeeds,
                        double(computed.rounds) / kGateSeeds);
            EXPECT_NEAR(double(watched.wins) / kGateFights, double(computed.wins) / kGateSeeds,
                        1.0 / kGateFights + 0.05);
            EXPECT_NEAR(double(computed.rounds) / kGateSeeds, double(watched.rounds) / kGateFights, kRoundsApart);
            if (!tapping) continue;
            if (raised) {
                EXPECT_GE(computed.wins, kGateSeeds - 1);
            } else {
                EXPECT_LE(computed.wins, 1);
            }
        }
    }
}

}  // namespace
}  // namespace nf::test::watched_fight_journey
