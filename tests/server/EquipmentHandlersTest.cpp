// The stand-in's equipment sale and gem removal: owned pieces are sold for their coins, an unknown piece refuses the
// whole sale, and only a set gem can be taken out. The bag's pieces and goods: gems go only into free holes that
// take their kind, goods are used only as far as they (and a box's keys) are held, and only owned heroes wear, in slots
// that have opened. A piece grows by its template's factor, and a star adds a tenth of it.
#include <gtest/gtest.h>

#include "Server.h"
#include "bag/Bag.h"
#include "common/ContentRows.h"
#include "heroes/Heroes.h"
#include "messages/bag.h"
#include "messages/common.h"
#include "messages/connection.h"
#include "messages/smithy.h"
#include "support/StandInClient.h"
#include "tables/EquipmentTemplateDataColumns.h"
#include "tables/FunctionOpenConfigureColumns.h"
#include "tables/ItemDataColumns.h"

namespace nf {
namespace {

struct EquipmentHandlersTest : test::StandInClient {
    EquipmentHandlersTest() : StandInClient("smith", Later) {
        protocol.add<s2c::EQUIPMENT_SELL_RESULT>(scope, [&](const auto& m) { sales.push_back(m); });
        protocol.add<s2c::GEM_UN_MOSAIC_RESULT>(scope, [&](const auto& m) { gems.push_back(m); });
        protocol.add<s2c::GEM_MOSAIC_RESULT>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::ITEMBATCH_USED_RESULT>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::EQUIPMENT_STAR_UP_RESULT>(scope, [&](const auto& m) {
            stars.push_back(m);
            ++answers;
        });
        logIn();
        // The handlers make their tables on first use; the test lays out the account's pieces first.
        server.db().exec(
            "CREATE TABLE IF NOT EXISTS equipment (account INTEGER NOT NULL, id INTEGER NOT NULL, "
            "price INTEGER NOT NULL, PRIMARY KEY (account, id))");
        server.db().exec(
            "CREATE TABLE IF NOT EXISTS gems (account INTEGER NOT NULL, equip INTEGER NOT NULL, "
            "pos INTEGER NOT NULL, gem INTEGER NOT NULL, PRIMARY KEY (account, equip, pos))");
        server.db().exec("INSERT INTO equipment VALUES (?, 5, 300), (?, 7, 200)", {account, account});
        server.db().exec("INSERT INTO gems VALUES (?, 5, 2, 9001)", {account});
    }
    std::int64_t coins() {
        return server.db().scalar("SELECT amount FROM resources WHERE account = ? AND kind = 3", {account}).value_or(0);
    }

    std::vector<s2c::EQUIPMENT_SELL_RESULT> sales;
    std::vector<s2c::GEM_UN_MOSAIC_RESULT> gems;
    std::vector<s2c::EQUIPMENT_STAR_UP_RESULT> stars;
};

TEST_F(EquipmentHandlersTest, TheBagsGemsGoodsAndPiecesAreUsedOnlyAsHeldAndFitted) {
    constexpr int kBad = 1, kShort = 5;
    const std::int64_t sword = account * 100000 + 1;  // the starter sword, one hole open
    EXPECT_EQ(answerTo(c2s::GEM_MOSAIC{sword, 1, 1221}), kBad) << "defence does not fit a weapon's first hole";
    EXPECT_EQ(answerTo(c2s::GEM_MOSAIC{sword, 2, 1211}), kBad) << "the second hole is closed";
    EXPECT_EQ(answerTo(c2s::GEM_MOSAIC{sword, 1, 1211}), 0);
    EXPECT_EQ(held(1211), 3);
    EXPECT_EQ(answerTo(c2s::GEM_MOSAIC{sword, 1, 1211}), kBad) << "the hole is taken";

    EXPECT_EQ(answerTo(c2s::ITEMBATCH_USED{30003, 4}), kShort);
    EXPECT_EQ(answerTo(c2s::ITEMBATCH_USED{5005, 2}), kShort) << "two boxes, one key";
    EXPECT_EQ(answerTo(c2s::ITEM_USED{5005}), 0);
    EXPECT_EQ(held(5005), 1);
    EXPECT_EQ(held(5006), 0);
    EXPECT_EQ(held(1101), 5);
    EXPECT_EQ(coins(), 5000);

    client.send(c2s::EQUIP_REQUEST{999, sword});  // a hero the account does not own
    ASSERT_TRUE(until([&] { return refusals.size() == 6; }));
    EXPECT_EQ(refusals.back(), kBad);

    client.send(c2s::EQUIPMENT_SELL{std::vector<std::int64_t>{sword}});
    ASSERT_TRUE(until([&] { return !sales.empty(); }));
    EXPECT_EQ(sales[0].coin, 200);
    EXPECT_EQ(coins(), 5200);
    EXPECT_EQ(server.db().scalar("SELECT COUNT(*) FROM pieces WHERE account = ? AND id = ?", {account, sword}), 0);
    EXPECT_EQ(server.db().scalar("SELECT COUNT(*) FROM gems WHERE account = ? AND equip = ?", {account, sword}), 0);
}

// A new character's pieces go on when the smithy opens and its guide leads to them: the armour lay in the bag and
// went on at the smithy's level while its slot's row opened it two levels later.
TEST_F(EquipmentHandlersTest, TheStartingPiecesFitSlotsOpenFromTheSmithysLevel) {
    const auto& open = server.rows().table<data::FunctionOpenConfigureColumns>();
    const auto& items = server.rows().table<data::ItemDataColumns>();
    ASSERT_TRUE(open.contains(101));
    const int smithy = open.at(101).level;
    // The bag is laid out on its first use: here a gem refused by the sword's closed second hole.
    ASSERT_NE(answerTo(c2s::GEM_MOSAIC{account * 100000 + 1, 2, 1211}), 0);
    const auto pieces = server.db().query("SELECT item FROM pieces WHERE account = ?", {account});
    ASSERT_FALSE(pieces.empty());
    for (const auto& piece : pieces) {
        const int item = int(std::get<std::int64_t>(piece[0]));
        ASSERT_TRUE(items.contains(item)) << item;
        const auto slot = open.find(800 + items.at(item).kind);
        EXPECT_TRUE(slot == open.end() || slot->second.level <= smithy)
            << items.at(item).name << " waits for level " << slot->second.level;
    }
}

// A piece goes on only once its slot has opened: a ring, a belt or boots a level before their slot's row is refused
// with "无法穿戴" and leaves the hero as he was; at that level it goes on. A character of its own, with its heroes.
struct WearingTest : test::StandInClient {
    WearingTest() : StandInClient("wearer", Later) {
        makeCharacter(1, {});
        logIn();
        protocol.add<s2c::EQUIP_OPERATION>(scope, [&](const auto&) { ++answers; });
        session = server::Session::detached(server, account);
        call.emplace(server, *session, 0);
        server::bag::ensureBag(*call);
    }
    std::unique_ptr<server::Session> session;
    std::optional<server::Call> call;
};

TEST_F(WearingTest, APieceGoesOnOnlyOnceItsSlotHasOpened) {
    constexpr int kCannotWear = 4117;
    const auto& open = server.rows().table<data::FunctionOpenConfigureColumns>();
    const auto heroes = server::heroes::heroList(*call);
    ASSERT_FALSE(heroes.empty());
    const std::int64_t hero = heroes.front().userid.value_or(0);
    // 粗制戒, 粗制带, 粗制靴
    for (const int item : {2013, 2019, 2025}) {
        const int slot = server.rows().table<data::ItemDataColumns>().at(item).kind;
        ASSERT_TRUE(open.contains(800 + slot)) << item;
        const int level = open.at(800 + slot).level;
        server::bag::Changes ignored;
        const std::int64_t piece = server::bag::addPiece(*call, item, ignored);
        const auto wearer = [&] {
            return server.db().scalar("SELECT wearer FROM pieces WHERE account = ? AND id = ?", {account, piece});
        };
        server.db().exec("UPDATE players SET level = ? WHERE account = ?", {std::int64_t{level - 1}, account});
        EXPECT_EQ(answerTo(c2s::EQUIP_REQUEST{hero, piece}), kCannotWear) << item << " at " << level - 1;
        EXPECT_EQ(wearer(), 0);
        server.db().exec("UPDATE players SET level = ? WHERE account = ?", {std::int64_t{level}, account});
        EXPECT_EQ(answerTo(c2s::EQUIP_REQUEST{hero, piece}), 0) << item << " at " << level;
        EXPECT_EQ(wearer(), hero);
    }
}

// The codex and the tips show a piece's base as its template's attributes times the template's growth factor, and
// every strengthening level's gain is multiplied by the piece's growth: the record carries that factor.
TEST_F(EquipmentHandlersTest, APieceGrowsByItsTemplatesFactorAndAStarAddsATenthOfIt) {
    const auto& templates = server.rows().table<data::EquipmentTemplateDataColumns>();
    const std::int64_t sword = account * 100000 + 1, coat = sword + 1;  // the starter pieces
    auto growOf = [&](std::int64_t piece) {
        return server.db().scalar("SELECT grow FROM pieces WHERE account = ? AND id = ?", {account, piece});
    };
    auto factorOf = [&](std::int64_t piece) {
        const auto item = server.db().scalar("SELECT item FROM pieces WHERE account = ? AND id = ?", {account, piece});
        return templates.at(int(item.value_or(0))).growth_factor;
    };
    ASSERT_EQ(answerTo(c2s::EQUIPMENT_STAR_UP{sword, 0, {}}), 0);  // the first stars always land
    ASSERT_EQ(stars.size(), 1u);
    ASSERT_TRUE(stars[0].success);
    const int factor = factorOf(sword);
    ASSERT_GT(factor, 100) << "the starter sword grows faster than its bare attributes";
    EXPECT_EQ(growOf(sword), factor + factor / 10);
    EXPECT_EQ(stars[0].success->grow, factor + factor / 10);
    EXPECT_EQ(growOf(coat), factorOf(coat));
}

TEST_F(EquipmentHandlersTest, OwnedPiecesSellForTheirCoinsAndAnUnknownOneRefusesTheWholeSale) {
    client.send(c2s::EQUIPMENT_SELL{std::vector<std::int64_t>{5, 99}});
    ASSERT_TRUE(until([&] { return !refusals.empty(); }));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(server.db().scalar("SELECT COUNT(*) FROM equipment WHERE account = ?", {account}), 2);

    client.send(c2s::EQUIPMENT_SELL{std::vector<std::int64_t>{5, 7}});
    ASSERT_TRUE(until([&] { return !sales.empty(); }));
    EXPECT_EQ(sales[0].result, 0);
    EXPECT_EQ(sales[0].coin, 500);
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(server.db().scalar("SELECT COUNT(*) FROM equipment WHERE account = ?", {account}), 0);

    client.send(c2s::EQUIPMENT_SELL{});  // nothing chosen: nothing sold, nothing refused
    ASSERT_TRUE(until([&] { return sales.size() == 2; }));
    EXPECT_EQ(sales[1].coin, 0);
}

TEST_F(EquipmentHandlersTest, OnlyASetGemComesOut) {
    client.send(c2s::GEM_UN_MOSAIC{5, 1});
    ASSERT_TRUE(until([&] { return !refusals.empty(); }));
    client.send(c2s::GEM_UN_MOSAIC{5, 2});
    ASSERT_TRUE(until([&] { return !gems.empty(); }));
    EXPECT_EQ(gems[0].result, 0);
    EXPECT_EQ(server.db().scalar("SELECT COUNT(*) FROM gems WHERE account = ?", {account}), 0);
}

}  // namespace
}  // namespace nf
