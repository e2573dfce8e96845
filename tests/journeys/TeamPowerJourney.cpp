// One power for a player on both sides of the wire: what the town's header counts for the main line-up, with the
// bonuses the line-up's members receive of the account (the biographies, the homestead, the treasure achievements,
// the serving pet, the month cards, the assists' tacit shares, the worn formation card), the bonds its assists
// complete and the hero's own pieces and growth (a worn sky book or heart method, destiny stones, potential, body
// forging, qimen, guild practice), is what the stand-in tells of that player to everyone else. A line-up of another
// type (the arena's defence, the ladder's) counts that type's own tacit bonus, card and pet, on both sides alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "Server.h"
#include "assist/Assists.h"
#include "bag/Bag.h"
#include "codex/Codex.h"
#include "encounters/Homestead.h"
#include "fight/FightCast.h"
#include "formation_card/FormationCards.h"
#include "framework/core/Director.h"
#include "game/common/BaseScene.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/codex/IllustrationManager.h"
#include "game/features/lineup/ArmyLayer.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/rankings/Leaderboard.h"
#include "game/features/tasks/SevenDayPowerManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/CardSkyBook.h"
#include "game/model/EquipmentManager.h"
#include "game/model/HeroSources.h"
#include "growth/HeroGrowth.h"
#include "growth/SkyBookStore.h"
#include "growth/SkyBooks.h"
#include "guild_practice/Practice.h"
#include "heroes/Heroes.h"
#include "host/Socket.h"
#include "lineup/Lineups.h"
#include "mercenaries/Employ.h"
#include "messages/heroes.h"
#include "pets/PetStore.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/LineupWeight.h"
#include "top_up/TopUp.h"
#include "travel/Treasures.h"
#include "widgets/QKLabel.h"
#include "world/Battles.h"

namespace nf::test::team_power_journey {
namespace {

// Past the level travel opens at, so that the treasure achievements reach the client.
constexpr int kLevel = 35;
// The character's hero, and his bond with 青鸾.
constexpr int kMainHero = 77, kMainHeroBond = 1;

/// One kind of bonus given to the account on the stand-in, as its handlers keep it.
struct Bonus {
    const char* name;
    std::function<void(server::Call&)> give;
    /// The main hero's bond the bonus completes, for a bonus that is a bond.
    int bond = 0;
    /// For a layer of the main hero's own, whether the client's main hero holds it.
    std::function<bool(const model::CardRole&)> holds = nullptr;
};
void PrintTo(const Bonus& bonus, std::ostream* out) { *out << bonus.name; }

void giveBiography(server::Call& call) {
    // The first set of the first category: both its heroes owned.
    server::heroes::addHero(call, 33);
    server::heroes::addHero(call, 34);
}

void giveHomestead(server::Call& call) {
    server::encounters::homeLevel(call);  // its table
    call.server.db().exec("INSERT OR REPLACE INTO homesteads (account, level, exp, spins) VALUES (?, 6, 0, 0)",
                          {call.session.account});
}

void giveTreasureDigs(server::Call& call) {
    server::travel::reachedAchievements(call);  // its tables
    call.server.db().exec("INSERT INTO travel_treasure_counts (account, digs, burials) VALUES (?, 3, 2)",
                          {call.session.account});
}

void givePet(server::Call& call) {
    const auto& pets = server::pets::tables(call.server).pets;
    ASSERT_FALSE(pets.empty());
    auto pet = server::pets::addPet(call, pets.begin()->first, 3, 2);
    pet.lineups = {1};
    server::pets::savePet(call, pet);
}

void giveAssist(server::Call& call) {
    // 青鸾 in the first assist slot completes the main hero's bond with her.
    const auto hero = server::heroes::addHero(call, 79);  // 青鸾
    ASSERT_TRUE(hero);
    server::assist::assistTemplates(call, 1);  // its tables
    call.server.db().exec("INSERT INTO assist_roles (account, type, slot, gmid) VALUES (?, 1, 1, ?)",
                          {call.session.account, hero->userid.value_or(0)});
}

void giveTacit(server::Call& call) {
    // 青鸾 in the first assist slot at tacit level 3 lends the line-up a share of her own attributes.
    giveAssist(call);
    call.server.db().exec("UPDATE assists SET levels = '3,0,0,0,0,0' WHERE account = ?", {call.session.account});
}

void giveFormationCard(server::Call& call) {
    // 锋矢阵 at level 5 and star 1, its two slots on the middle column's first cells, worn by the main line-up.
    server::formation_card::wornCard(call, 1);  // its tables
    call.server.db().exec(
        "INSERT INTO cards (account, gmid, item, level, star, positions) VALUES (?, 900001, 6001, 5, 1, '4,1')",
        {call.session.account});
    call.server.db().exec("INSERT INTO card_dress (account, type, gmid) VALUES (?, 1, 900001)", {call.session.account});
}

void giveMonthCards(server::Call& call) {
    server::top_up::monthCardState(call);  // its tables
    const auto now = std::int64_t(call.server.now() * 1000), end = now + std::int64_t{30} * 86400 * 1000;
    call.server.db().exec(
        "INSERT INTO month_cards (account, card, start, finish, last) VALUES (?, 1, ?, ?, 1), (?, 2, ?, ?, 1)",
        {call.session.account, now, end, call.session.account, now, end});
}

/// The main hero's instance id on the stand-in.
std::int64_t mainHeroOf(server::Call& call) {
    for (const auto& hero : server::heroes::heroList(call))
        if (hero.id.value_or(0) == kMainHero) return hero.userid.value_or(0);
    return 0;
}

void giveSkyBook(server::Call& call) {
    server::growth::ensureStarter(call);
    auto books = server::growth::allBooks(call);
    ASSERT_FALSE(books.empty());
    books.front().level = 5;
    books.front().wearer = mainHeroOf(call);
    server::growth::saveBook(call, books.front());
}

void giveGrownSkyBook(server::Call& call) {
    // A worn book read to its second note, practised in two slots, with a gem.
    server::growth::ensureStarter(call);
    auto books = server::growth::allBooks(call);
    ASSERT_FALSE(books.empty());
    auto& book = books.front();
    book.wearer = mainHeroOf(call);
    book.chapter = 1;
    book.entry = 2;
    book.practice = {{1, 2}, {2, 1}};
    book.gems = {{1, 1212}};
    server::growth::saveBook(call, book);
}

void giveComprehendingSkyBook(server::Call& call) {
    // A worn book of the comprehending quality: two stages rolled at their highest (a special bonus reached) after
    // five comprehensions (a use-count bonus reached).
    server::growth::ensureStarter(call);
    auto books = server::growth::allBooks(call);
    const auto book = std::ranges::find_if(books, [](const auto& b) { return b.quality >= 4; });
    ASSERT_NE(book, books.end());
    book->wearer = mainHeroOf(call);
    server::growth::saveBook(call, *book);
    call.server.db().exec(
        "INSERT INTO sky_book_canwu (account, book, slot, stage, vals) VALUES (?, ?, 1, 1, "
        "'600,60'), (?, ?, 1, 2, '50,40')",
        {call.session.account, book->id, call.session.account, book->id});
    call.server.db().exec("INSERT INTO sky_book_canwu_state (account, book, use_count) VALUES (?, ?, 5)",
                          {call.session.account, book->id});
}

void giveHeartMethod(server::Call& call) {
    server::growth::ensureHeroGrowthStarter(call);
    call.server.db().exec(
        "UPDATE heart_methods SET wearer = ? WHERE account = ? AND id = (SELECT MIN(id) FROM heart_methods WHERE "
        "account = ? AND item = 8601)",
        {mainHeroOf(call), call.session.account, call.session.account});
}

void givePotential(server::Call& call) {
    server::growth::potentialOf(call, mainHeroOf(call), false);  // its tables
    call.server.db().exec(
        "INSERT INTO hero_potential (account, hero, slot, stage, vals, rolls) VALUES (?, ?, 1, 1, '1_300|2_60|3_40', "
        "3)",
        {call.session.account, mainHeroOf(call)});
}

void giveDestinyStones(server::Call& call) {
    server::growth::ensureHeroGrowthStarter(call);
    call.server.db().exec(
        "UPDATE destiny_stones SET wearer = ?, pos = 1, exp = 600 WHERE account = ? AND id = (SELECT MIN(id) FROM "
        "destiny_stones WHERE account = ?)",
        {mainHeroOf(call), call.session.account, call.session.account});
}

void giveBodyForging(server::Call& call) {
    server::growth::forgedPoints(call);  // its tables
    call.server.db().exec("INSERT INTO hero_forging (account, hero, acupoint, level) VALUES (?, ?, 1, 3)",
                          {call.session.account, mainHeroOf(call)});
}

void giveQimen(server::Call& call) {
    server::heroes::qimenChart(call);  // its tables
    call.server.db().exec("INSERT INTO qimen (account, idx, level) VALUES (?, 5, 0)", {call.session.account});
}

void giveGuildPractice(server::Call& call) {
    server::guild_practice::ensurePracticeTables(call.server.db());
    call.server.db().exec("INSERT INTO hero_practice (account, gmid, type, level) VALUES (?, ?, 1, 3), (?, ?, 2, 2)",
                          {call.session.account, mainHeroOf(call), call.session.account, mainHeroOf(call)});
}

/// The main hero's first martial art raised to 22, another member's first skill raised to 11: what a player's skill
/// points buy.
void giveRaisedSkills(server::Call& call) {
    auto& db = call.server.db();
    const std::int64_t main = mainHeroOf(call);
    std::int64_t other = 0;
    for (const auto& hero : server::heroes::heroList(call))
        if (hero.userid && *hero.userid != main && other == 0) other = *hero.userid;
    for (const auto& [gmid, level] : {std::pair{main, 22}, std::pair{other, 11}}) {
        const auto hero = server::heroes::findHero(db, call.session.account, gmid);
        ASSERT_TRUE(hero);
        const auto skills = server::heroes::skillsOf(call, *hero);
        ASSERT_FALSE(skills.empty());
        db.exec("INSERT OR REPLACE INTO hero_skills (account, gmid, skill, level) VALUES (?, ?, ?, ?)",
                {call.session.account, gmid, std::int64_t{skills.front().skillId.value_or(0)}, std::int64_t{level}});
    }
}

/// The main hero's first six meridian points opened.
void giveMeridians(server::Call& call) {
    const std::int64_t main = mainHeroOf(call);
    auto& db = call.server.db();
    server::heroes::ensureTables(db);
    for (std::int64_t position = 1; position <= 6; ++position)
        db.exec("INSERT OR REPLACE INTO hero_acupoints (account, gmid, position, level, breach) VALUES (?, ?, ?, 1, 0)",
                {call.session.account, main, position});
}

/// The journey of a character at kLevel with the main hero and the starters, given on the stand-in what give puts
/// in its tables before the client starts.
JourneyOptions strongAccount(std::function<void(server::Call&)> give) {
    return {.start = JourneyOptions::Start::Game, .prepare = [give = std::move(give)](server::Server& server) {
                addCharacter(server, "strong", kLevel);
                host::NetLoop loop;
                server::Session session(server, std::make_unique<host::Socket>(loop), 0);
                session.account = accountOf(server, "strong");
                server::Call call(server, session, 0);
                server::heroes::heroList(call);  // the main hero and the starters
                give(call);
            }};
}

struct TeamPowerJourney : ::testing::TestWithParam<Bonus> {
    JourneyPlayer player{strongAccount(GetParam().give)};
};

TEST_P(TeamPowerJourney, TheHeaderAndTheStandInCountOnePower) {
    ASSERT_TRUE(enterTownAs(player, "strong"));
    auto& codex = player.game().get<codex::IllustrationManager>();
    ASSERT_TRUE(player.waitFor([&] { return codex.isInitedHeroPu(); }, "the codex", kNet));
    player.settle();
    auto& lineup = player.game().get<lineup::StrategyManager>();
    const auto member = lineup.getFightRoleBySequence(1);
    ASSERT_TRUE(member);
    const auto& sources = model::heroSources();
    if (const auto& holds = GetParam().holds)
        EXPECT_TRUE(holds(*player.game().get<model::CardRoleManager>().getRoleById(kMainHero)))
            << "the client's hero holds the layer";
    else if (const int bond = GetParam().bond; bond != 0)
        EXPECT_TRUE(
            player.game().get<model::CardRoleManager>().getRoleById(kMainHero)->getFateStatusByFightType(1, bond))
            << "the client counts the bond";
    else
        EXPECT_TRUE(!sources.memberBonus(1, *member).attributes.getAttribute().empty() ||
                    !sources.petBonus(1).getAttribute().empty() || sources.monthCardState() != 0)
            << "the client counts the bonus";
    EXPECT_EQ(server::heroes::countedPower(player.server(), accountOf(player.server(), "strong")), lineup.getPower());
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, TeamPowerJourney,
    ::testing::Values(Bonus{"Biography", giveBiography}, Bonus{"Homestead", giveHomestead},
                      Bonus{"TreasureDigs", giveTreasureDigs}, Bonus{"Pet", givePet},
                      Bonus{"MonthCards", giveMonthCards}, Bonus{"AssistBond", giveAssist, kMainHeroBond},
                      Bonus{"Tacit", giveTacit}, Bonus{"FormationCard", giveFormationCard},
                      Bonus{"SkyBook", giveSkyBook, 0, [](const auto& hero) { return hero.bible != nullptr; }},
                      Bonus{"GrownSkyBook", giveGrownSkyBook, 0,
                            [](const auto& hero) {
                                return hero.bible && hero.bible->getGemPos(1) &&
                                       hero.bible->getChongzhuDataByIdx(1)->level > 0 && hero.bible->entryId == 2;
                            }},
                      Bonus{"ComprehendingSkyBook", giveComprehendingSkyBook, 0,
                            [](const auto& hero) {
                                return hero.bible && hero.bible->reachId == 1 && !hero.bible->getCanWuAttr().empty();
                            }},
                      Bonus{"HeartMethod", giveHeartMethod, 0, [](const auto& hero) { return hero.xinfa != nullptr; }},
                      Bonus{"Potential", givePotential, 0,
                            [](const auto& hero) { return !hero.qianxiuAttribute.getAttribute().empty(); }},
                      Bonus{"DestinyStones", giveDestinyStones, 0,
                            [](const auto& hero) { return hero.TianMingPower > 0; }},
                      Bonus{"BodyForging", giveBodyForging, 0,
                            [](const auto& hero) { return !hero.lianTiAttribute.getAttribute().empty(); }},
                      Bonus{"Qimen", giveQimen, 0, [](const auto& hero) { return hero.qimenPower > 0; }},
                      Bonus{"GuildPractice", giveGuildPractice, 0,
                            [](const auto& hero) { return !hero.factionPracticeAttribute.getAttribute().empty(); }},
                      Bonus{"RaisedSkills", giveRaisedSkills, 0, [](const auto&) { return true; }},
                      Bonus{"Meridians", giveMeridians, 0, [](const auto&) { return true; }}),
    [](const auto& info) { return std::string(info.param.name); });

/// Every main line-up place filled with an owned hero, the last of them wearing the starter sword strengthened: a
/// line-up with gear and no bonus of the account's (stars would complete a biography, which only the account holds).
void giveFullGearedLineup(server::Call& call) {
    auto& db = call.server.db();
    server::lineup::lineUpOf(call, 1);  // its tables
    const int places = server::lineup::mainCapacity(call);
    // The main hero in the middle, the others where the automatic fill puts them.
    constexpr std::int64_t kCells[] = {5, 2, 8, 4, 6};
    std::vector<std::int64_t> placed{mainHeroOf(call)};
    for (const auto& hero : server::heroes::heroList(call))
        if (int(placed.size()) < std::min<int>(places, int(std::size(kCells))) && hero.userid != placed.front())
            placed.push_back(hero.userid.value_or(0));
    ASSERT_GE(placed.size(), 4u);
    for (std::size_t k = 0; k < placed.size(); ++k)
        db.exec("INSERT INTO lineups (account, type, pos, gmid) VALUES (?, 1, ?, ?)",
                {call.session.account, kCells[k], placed[k]});
    db.exec("INSERT INTO lineup_started VALUES (?)", {call.session.account});
    server::bag::wornPieces(call, 0);  // its tables
    db.exec("UPDATE pieces SET wearer = ?, level = 10 WHERE account = ? AND item = 2001",
            {placed.back(), call.session.account});
    ASSERT_EQ(server::bag::wornPieces(call, placed.back()).size(), 1u);
}

// What the stand-in weighs a line-up at (the cast's shown power is his line-up's weight) and the curve's tests weigh
// theirs by is the header's figure for the same line-up: the main hero's chosen skill counts on both sides.
TEST(TeamPowerJourneyWeight, AGearedFullLineupWeighsWhatTheHeaderShows) {
    JourneyPlayer player{strongAccount(giveFullGearedLineup)};
    ASSERT_TRUE(enterTownAs(player, "strong"));
    player.settle();
    const long long shown = player.game().get<lineup::StrategyManager>().getPower();
    auto& server = player.server();
    const auto lineup = server::world::lineupOf(server, accountOf(server, "strong"));
    ASSERT_TRUE(lineup);
    ASSERT_GE(lineup->heroes.size(), 4u);
    EXPECT_EQ(server::world::weightOf(server, *lineup), shown);
    EXPECT_EQ(test::weighedPower(server, *lineup), shown) << "the heroes' own count over the records";
}

/// A line-up of another type than the main one, given the main hero and one bonus of its own on the stand-in.
struct TypedBonus {
    const char* name;
    int type;
    std::function<void(server::Call&, int type)> give;
};
void PrintTo(const TypedBonus& bonus, std::ostream* out) { *out << bonus.name; }

/// The main hero alone in the line-up of the type, with its assist slots empty.
void placeMainHero(server::Call& call, int type) {
    server::lineup::lineUpOf(call, type);         // its tables
    server::assist::assistTemplates(call, type);  // its tables
    call.server.db().exec("INSERT INTO lineups (account, type, pos, gmid) VALUES (?, ?, 5, ?)",
                          {call.session.account, std::int64_t(type), mainHeroOf(call)});
    call.server.db().exec("INSERT INTO assist_roles (account, type, slot, gmid) VALUES (?, ?, 1, 0)",
                          {call.session.account, std::int64_t(type)});
}

void giveTypedCard(server::Call& call, int type) {
    // The card of the main line-up's case, worn by this type's line-up only; its first slot on the hero's cell.
    server::formation_card::wornCard(call, type);  // its tables
    call.server.db().exec(
        "INSERT INTO cards (account, gmid, item, level, star, positions) VALUES (?, 900001, 6001, 5, 1, '5,1')",
        {call.session.account});
    call.server.db().exec("INSERT INTO card_dress (account, type, gmid) VALUES (?, ?, 900001)",
                          {call.session.account, std::int64_t(type)});
}

void giveTypedPet(server::Call& call, int type) {
    const auto& pets = server::pets::tables(call.server).pets;
    ASSERT_FALSE(pets.empty());
    auto pet = server::pets::addPet(call, pets.begin()->first, 3, 2);
    pet.lineups = {type};
    server::pets::savePet(call, pet);
}

void giveTypedTacit(server::Call& call, int type) {
    // 青鸾 in this type's first assist slot at tacit level 3.
    const auto hero = server::heroes::addHero(call, 79);  // 青鸾
    ASSERT_TRUE(hero);
    call.server.db().exec("UPDATE assist_roles SET gmid = ? WHERE account = ? AND type = ? AND slot = 1",
                          {hero->userid.value_or(0), call.session.account, std::int64_t(type)});
    call.server.db().exec("UPDATE assists SET levels = '3,0,0,0,0,0' WHERE account = ?", {call.session.account});
}

/// The power of the account's line-up of a type as the stand-in's fighters of it weigh it.
long long standInPower(server::Server& server, std::int64_t account, int type) {
    host::NetLoop loop;
    server::Session session(server, std::make_unique<host::Socket>(loop), 0);
    session.account = account;
    server::Call call(server, session, 0);
    long long power = 0;
    for (const auto& member : server::fight::weighedLineup(call, type)) power += member.strength.power;
    return power;
}

struct TypedLineupPower : ::testing::TestWithParam<TypedBonus> {
    JourneyPlayer player{strongAccount([](server::Call& call) {
        placeMainHero(call, GetParam().type);
        GetParam().give(call, GetParam().type);
    })};
};

TEST_P(TypedLineupPower, TheLineupsEditorAndTheStandInCountOnePower) {
    const int type = GetParam().type;
    ASSERT_TRUE(enterTownAs(player, "strong"));
    auto& lineups = player.game().get<lineup::ZhengbaManager>();
    ASSERT_TRUE(player.waitFor([&] { return lineups.getRoleByIndex(type, 5) != nullptr; }, "the typed line-up", kNet));
    player.settle();
    const auto member = lineups.getRoleByIndex(type, 5);
    ASSERT_TRUE(member);
    const auto& sources = model::heroSources();
    EXPECT_TRUE(sources.memberBonus(type, *member).attributes.getAttribute() !=
                    sources.memberBonus(1, *member).attributes.getAttribute() ||
                sources.petBonus(type).getAttribute() != sources.petBonus(1).getAttribute())
        << "the client counts a bonus of the type's own";
    const long long power = lineups.getPower(type);
    EXPECT_GT(power, 0);
    EXPECT_EQ(standInPower(player.server(), accountOf(player.server(), "strong"), type), power);
}

INSTANTIATE_TEST_SUITE_P(EachKind, TypedLineupPower,
                         ::testing::Values(TypedBonus{"DefenceCard", 5, giveTypedCard},
                                           TypedBonus{"DefencePet", 5, giveTypedPet},
                                           TypedBonus{"DefenceTacit", 5, giveTypedTacit},
                                           TypedBonus{"LadderCard", 13, giveTypedCard}),
                         [](const auto& info) { return std::string(info.param.name); });

// The hire line-up, which the mercenaries keep apart from the other line-ups: its own heroes fight with the
// attributes the client counts for them in it, a worn heart method among them.
struct HireLineupPower : ::testing::Test {
    JourneyPlayer player{strongAccount(giveHeartMethod)};
};

TEST_F(HireLineupPower, AnOwnHeroFightsWithTheTotalsTheClientCountsInTheHireLineup) {
    constexpr int kHire = server::employ::kHireType, kPosition = 5;
    ASSERT_TRUE(enterTownAs(player, "strong"));
    const auto hero = player.game().get<model::CardRoleManager>().getRoleById(kMainHero);
    ASSERT_TRUE(hero && hero->xinfa);
    auto& lineups = player.game().get<lineup::ZhengbaManager>();
    player.game().get<mercenaries::EmployManager>().updateEmployFormationSend(kHire, {{hero->gmId, kPosition}}, {});
    ASSERT_TRUE(
        player.waitFor([&] { return lineups.getRoleByIndex(kHire, kPosition) != nullptr; }, "the hire line-up", kNet));
    player.settle();
    ASSERT_GT(lineups.getPower(kHire), 0);
    const auto counted = hero->getTotalAttributeByFightType(kHire);

    host::NetLoop loop;
    server::Session session(player.server(), std::make_unique<host::Socket>(loop), 0);
    session.account = accountOf(player.server(), "strong");
    server::Call call(player.server(), session, 0);
    const auto fighters = server::employ::lineUpFor(call, kHire);
    const auto fighter = std::ranges::find_if(fighters, [](const auto& f) { return f.posindex == kPosition - 1; });
    ASSERT_NE(fighter, fighters.end());
    ASSERT_EQ(fighter->roleId, kMainHero);
    for (const auto& a : fighter->attr.value_or(std::vector<s2c::FightAttrRecord>{})) {
        const auto it = counted.find(a.id.value_or(0));
        const double expected = it == counted.end() ? 0 : it->second;
        EXPECT_NEAR(a.value.value_or(0), expected, 1e-6 * std::max(1.0, std::abs(expected))) << "attribute " << *a.id;
    }
}

// What the player does to his line-up over the town, with the town under the screen he did it in, is told by the
// town's header once he is back, and by the line-up screen when it opens again: no figure counted before it stays.
struct ShownPowerChange {
    const char* name;
    /// Opens the screen over the town and makes the change through it, as its buttons do.
    std::function<void(JourneyPlayer&)> make;
};
void PrintTo(const ShownPowerChange& change, std::ostream* out) { *out << change.name; }

/// The power the town's header shows, or "(no header)" while there is no town.
std::string headerOf(JourneyPlayer& player) {
    auto* menu =
        dynamic_cast<QKLabel*>(player.scene() ? Director::getChildByName(player.scene(), "txt_zhanlizhi") : nullptr);
    return menu ? menu->getText() : std::string("(no header)");
}

std::string told(long long power) { return data::text("town_power") + " " + std::to_string(power); }

/// A geared full line-up's journey that reads the power the town's header shows.
template <class Param>
struct HeaderPowerJourney : ::testing::TestWithParam<Param> {
    JourneyPlayer player{strongAccount(giveFullGearedLineup)};
    std::string header() { return headerOf(player); }
};

// The town's header tells no power before the heroes' totals are counted at the login: its first figure is the
// counted one, never the heroes' bare figures that come before the count.
TEST(FirstHeaderJourney, TheTownTellsNoPowerUntilTheHeroesAreCounted) {
    JourneyPlayer player{strongAccount(giveFullGearedLineup)};
    const long long counted = server::heroes::countedPower(player.server(), accountOf(player.server(), "strong"));
    ASSERT_TRUE(player.loginAs("strong"));
    std::set<std::string> shown;
    auto& connection = player.game().get<connection::CommonManager>();
    ASSERT_TRUE(player.waitFor(
        [&] {
            if (const std::string header = headerOf(player); header != "(no header)") shown.insert(header);
            return connection.checkLoginCompleteState() && headerOf(player) == told(counted);
        },
        "the counted power", kNet));
    shown.erase(told(counted));
    for (const std::string& header : shown) EXPECT_EQ(header, "") << "a figure before the count";
}

struct ShownPowerJourney : HeaderPowerJourney<ShownPowerChange> {
    /// Closes the screens over the town one by one, each as the back key does.
    void backToTown() {
        for (int screens = 0; screens < 5 && player.topName() != "MenuLayer"; ++screens) {
            const std::string top = player.topName();
            player.back();
            ASSERT_TRUE(player.waitFor([&] { return player.topName() != top; }, "the screen closed", kNet)) << top;
            player.settle();
        }
        ASSERT_EQ(player.topName(), "MenuLayer");
    }
};

TEST_P(ShownPowerJourney, TheTownAndTheLineupScreenTellThePowerAfterIt) {
    ASSERT_TRUE(enterTownAs(player, "strong"));
    player.settle();
    auto& server = player.server();
    const auto account = accountOf(server, "strong");
    lineup::ArmyLayer::open();  // seen once, so that the line-up screen is kept for the next opening
    ASSERT_TRUE(player.waitFor("ArmyLayer"));
    backToTown();
    const long long before = server::heroes::countedPower(server, account);
    ASSERT_EQ(header(), told(before));
    GetParam().make(player);
    const long long after = server::heroes::countedPower(server, account);
    ASSERT_NE(after, before) << "the change moves the power";
    backToTown();
    // The town reads it again as it shows: within a few frames, never the figure from before.
    EXPECT_TRUE(player.waitFor([&] { return header() == told(after); }, "the header's new power", 10)) << header();
    lineup::ArmyLayer::open();
    ASSERT_TRUE(player.waitFor("ArmyLayer"));
    player.settle();
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("txt_zhanlizhi_word"))->getText(), std::to_string(after));
}

INSTANTIATE_TEST_SUITE_P(
    EachChange, ShownPowerJourney,
    ::testing::Values(ShownPowerChange{"AHeroTakenOffInTheLineupScreen",
                                       [](JourneyPlayer& player) {
                                           auto& lineup = player.game().get<lineup::StrategyManager>();
                                           lineup::ArmyLayer::open();
                                           ASSERT_TRUE(player.waitFor("ArmyLayer"));
                                           const auto last = lineup.getFightRoleBySequence(lineup.getFightRoleNum());
                                           ASSERT_TRUE(last);
                                           const int was = lineup.getFightRoleNum();
                                           lineup.requestOutBattle(last->gmId);
                                           ASSERT_TRUE(
                                               player.waitFor([&] { return lineup.getFightRoleNum() == was - 1; },
                                                              "the hero off", kNet));
                                           player.settle();
                                       }},
                      ShownPowerChange{"TheSwordStrengthenedInTheSmithy",
                                       [](JourneyPlayer& player) {
                                           auto& gear = player.game().get<model::EquipmentManager>();
                                           model::EquipPtr sword;
                                           for (const auto& piece : gear.GetAllEquipInWarSideFirst(std::nullopt))
                                               if (piece->equip) sword = piece;
                                           ASSERT_TRUE(sword);
                                           const int level = sword->level;
                                           gear.OpenEquipmentIntensify(sword->gmId);
                                           player.settle();
                                           gear.EquipmentIntensify(sword->gmId);
                                           ASSERT_TRUE(player.waitFor([&] { return sword->level > level; },
                                                                      "the strengthening", kNet));
                                           player.settle();
                                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// The screens that tell the player his own power beside others' (the first week's power goals, the arena, the power
// board) show the figure the town's header shows and the stand-in counts: one number wherever it is read.
struct OwnPowerScreen {
    const char* name;
    /// Opens the screen over the town and waits until it shows its figures.
    std::function<void(JourneyPlayer&)> open;
    /// The label on the top screen that holds the player's own power.
    const char* label;
};
void PrintTo(const OwnPowerScreen& screen, std::ostream* out) { *out << screen.name; }

struct OwnPowerJourney : HeaderPowerJourney<OwnPowerScreen> {};

TEST_P(OwnPowerJourney, AScreenOfRivalsShowsThePlayersOwnPowerAsTheTownDoes) {
    ASSERT_TRUE(enterTownAs(player, "strong"));
    player.settle();
    const long long counted = server::heroes::countedPower(player.server(), accountOf(player.server(), "strong"));
    ASSERT_EQ(header(), told(counted));
    const auto& screen = GetParam();
    screen.open(player);
    player.settle();
    auto* label = dynamic_cast<QKLabel*>(player.find(screen.label));
    ASSERT_NE(label, nullptr) << screen.label;
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getText(), std::to_string(counted));
}

INSTANTIATE_TEST_SUITE_P(
    EachScreen, OwnPowerJourney,
    ::testing::Values(OwnPowerScreen{"PowerGoals",
                                     [](JourneyPlayer& player) {
                                         player.game().get<tasks::SevenDayPowerManager>().openSevenDaysPowerLayer();
                                         ASSERT_TRUE(player.waitFor("SevenDaysPowerLayer", kNet));
                                     },
                                     "txt_power"},
                      OwnPowerScreen{"Arena",
                                     [](JourneyPlayer& player) {
                                         player.game().get<arena::ArenaManager>().openArenaLayer();
                                         ASSERT_TRUE(player.waitFor("ArenaPlayerListLayer", kNet));
                                     },
                                     "txt_power"},
                      OwnPowerScreen{"PowerBoard",
                                     [](JourneyPlayer& player) {
                                         auto& board = rankings::Leaderboard::open();
                                         ASSERT_TRUE(player.waitFor(
                                             [&] { return board.currentReply() && board.currentReply()->type == 1; },
                                             "the power board", kNet));
                                     },
                                     "bgMyPaiming.txtZhandouli"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nf::test::team_power_journey
