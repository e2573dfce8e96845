// The smithy and the bag against the stand-in: a new character's sword goes on its main hero from the town, is
// intensified and given a gem, then moves to another hero, and both heroes' power and bonds follow; a coat is
// refined; a stack of coin bags is used at once and a locked box opened with its key; all of it is still there
// after a re-login.
#include <gtest/gtest.h>

#include "Server.h"
#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/features/smithy/SmithyGem.h"
#include "game/features/smithy/SmithyMainLayer.h"
#include "game/features/smithy/SmithyWearLayer.h"
#include "game/model/BagManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "messages/smithy.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/PopupLayout.h"
#include "widgets/QKLabel.h"

namespace nf::test::smithy_journey {
namespace {

constexpr int kSword = 2001, kCoat = 2009, kGem = 1211, kCoinBag = 30003, kBox = 5005, kKey = 5006, kIron = 1101;
constexpr int kStarter = 33;
constexpr int kSwordBond = 301;  // the starter hero's bond with this sword
constexpr int kForce = 2;
constexpr int kLevel = 30;
constexpr std::int64_t kCoinKind = 3, kSyceeKind = 4;  // the server's resource kinds

struct SmithyJourney : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(enterTownAs(player, "smith"));
        const auto account = player.account("smith");
        ASSERT_TRUE(account);
        // The smithy and the gem holes want a few levels: the player climbs them on both sides, one at a time, so
        // that the town opens each level's buttons.
        player.climbTo(account->id, kLevel);
    }

    model::MainPlayer& me() { return player.game().get<model::MainPlayer>(); }
    model::CardRoleManager& heroes() { return player.game().get<model::CardRoleManager>(); }
    model::EquipmentManager& pieces() { return player.game().get<model::EquipmentManager>(); }
    model::BagManager& bag() { return player.game().get<model::BagManager>(); }

    model::EquipPtr pieceOf(int item) {
        for (const auto& p : pieces().list())
            if (p->id == item) return p;
        return nullptr;
    }

    /// Taps a button of one row of a row list on the top screen.
    bool tapRow(const kit::RowList& rows, int index, std::string_view button) {
        QKWidget* row = rows.itemAt(index);
        auto* target = row ? dynamic_cast<QKWidget*>(Director::getChildByName(row, button)) : nullptr;
        return target && player.tap(*target);
    }

    /// From the smithy's front, the operations screen of a piece.
    void openPiece(int item, int tab) {
        ASSERT_TRUE(player.tap("equipBtn"));
        ASSERT_TRUE(player.waitFor("SmithyMainLayer"));
        auto* front = dynamic_cast<smithy::SmithyMainLayer*>(player.top());
        ASSERT_TRUE(front);
        ASSERT_TRUE(player.tap(tab == smithy::SmithyMainLayer::kTabWorn ? "tab_worn" : "tab_loose") ||
                    front->shown().length() > 0);
        player.settle();
        int index = -1;
        for (int i = 1; i <= front->shown().length(); ++i)
            if ((*front->shown().objectAt(i))->id == item) index = i - 1;
        ASSERT_GE(index, 0) << "the piece is listed";
        ASSERT_TRUE(tapRow(front->rows(), index, "btn_view"));
        ASSERT_TRUE(player.waitFor("SmithyBaseLayer"));
    }

    /// From the operations screen, the piece goes on a hero.
    void wearOn(const model::EquipPtr& piece, int heroTemplate) {
        ASSERT_TRUE(player.tap("btn_wear"));
        ASSERT_TRUE(player.waitFor("SmithyWearLayer"));
        auto* chooser = dynamic_cast<smithy::SmithyWearLayer*>(player.top());
        ASSERT_TRUE(chooser);
        player.settle();
        EXPECT_EQ(stackFaults(player), std::vector<std::string>{}) << "the chooser stands alone over the piece";
        int index = -1;
        for (std::size_t i = 0; i < chooser->heroes().size(); ++i)
            if (chooser->heroes()[i]->id == heroTemplate) index = static_cast<int>(i);
        ASSERT_GE(index, 0);
        ASSERT_TRUE(tapRow(chooser->rows(), index, "btn_wear"));
        ASSERT_TRUE(player.waitFor([&] { return piece->equip.templateId == heroTemplate; }, "the piece on", kNet));
        ASSERT_TRUE(player.waitFor("SmithyBaseLayer"));
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
};

TEST_F(SmithyJourney, TheHeroesWhoFightStandFirstWhereAPieceIsGiven) {
    openPiece(kSword, smithy::SmithyMainLayer::kTabLoose);
    ASSERT_TRUE(player.tap("btn_wear"));
    ASSERT_TRUE(player.waitFor("SmithyWearLayer"));
    auto* chooser = dynamic_cast<smithy::SmithyWearLayer*>(player.top());
    ASSERT_TRUE(chooser);
    std::vector<bool> fighting;
    for (const auto& hero : chooser->heroes()) fighting.push_back(heroes().isRoleUsed(hero->gmId));
    ASSERT_NE(std::find(fighting.begin(), fighting.end(), false), fighting.end()) << "a hero waits on the bench";
    EXPECT_TRUE(fighting.front());
    EXPECT_TRUE(std::is_partitioned(fighting.begin(), fighting.end(), [](bool f) { return f; }));
}

TEST_F(SmithyJourney, TheFrontStaysOnTheTabThePlayerChoseAndALoosePiecesWearButtonStandsInTheMiddle) {
    const auto sword = pieceOf(kSword);
    ASSERT_TRUE(sword);
    openPiece(kSword, smithy::SmithyMainLayer::kTabLoose);
    const auto middleX = [&](const char* name) {
        const Rect box = player.find(name)->getWorldBoundingBox();
        return box.minX() + box.size.width / 2;
    };
    // Loose, the piece can only be worn: its button stands alone in the middle of the row.
    EXPECT_FALSE(player.find("btn_unwear")->isVisible());
    EXPECT_NEAR(middleX("btn_wear"), middleX("panel_ops"), 1);
    wearOn(sword, kStarter);
    // Worn, it stands beside the take-off button, the two about the middle.
    EXPECT_TRUE(player.find("btn_unwear")->isVisible());
    EXPECT_LT(middleX("btn_wear"), middleX("panel_ops"));
    EXPECT_NEAR(middleX("btn_wear") + middleX("btn_unwear"), 2 * middleX("panel_ops"), 1);

    // Back on the front, the list is still the bag's, though a piece is worn now.
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("SmithyMainLayer"));
    auto* front = dynamic_cast<smithy::SmithyMainLayer*>(player.top());
    ASSERT_TRUE(front);
    player.settle();
    EXPECT_EQ(front->tab(), smithy::SmithyMainLayer::kTabLoose);
    for (const auto& piece : front->shown()) EXPECT_FALSE(piece->equip) << piece->name;
    // Opened anew from the town, it starts on the worn pieces.
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("MenuLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("equipBtn"));
    ASSERT_TRUE(player.waitFor("SmithyMainLayer"));
    EXPECT_EQ(front->tab(), smithy::SmithyMainLayer::kTabWorn);
    ASSERT_EQ(front->shown().length(), 1);
    EXPECT_EQ((*front->shown().objectAt(1))->gmId, sword->gmId);
    // The reopened front still turns to the bag's pieces at a tap on its tab.
    player.settle();
    ASSERT_TRUE(player.tap("tab_loose"));
    player.settle();
    EXPECT_EQ(front->tab(), smithy::SmithyMainLayer::kTabLoose);
    EXPECT_GT(front->shown().length(), 0);
    for (const auto& piece : front->shown()) EXPECT_FALSE(piece->equip) << piece->name;
}

TEST_F(SmithyJourney, ASwordIsWornGrownAndMovedAndBothHeroesFollow) {
    const auto main = heroes().getRoleById(me().getProfession());
    const auto starter = heroes().getRoleById(kStarter);
    ASSERT_TRUE(main && starter);
    const long long starterBare = starter->getpower();
    const double mainForce = main->getTotalAttribute(kForce);
    const auto sword = pieceOf(kSword);
    ASSERT_TRUE(sword);
    EXPECT_FALSE(sword->equip);

    openPiece(kSword, smithy::SmithyMainLayer::kTabLoose);
    wearOn(sword, kStarter);
    const long long starterWorn = starter->getpower();
    EXPECT_GT(starterWorn, starterBare);
    EXPECT_TRUE(starter->getFateStatus(kSwordBond)) << "the sword's bond opens";

    const std::int64_t coins = me().getCoin();
    const auto text = [&](std::string_view name) { return dynamic_cast<QKLabel*>(player.find(name))->getText(); };
    const std::string attributes = text("txt_attr");
    ASSERT_NE(sword->GetTotalAttrArray().value(kForce), sword->getBaseAttribute().value(kForce))
        << "the sword has a share beyond its strengthening";
    ASSERT_TRUE(player.tap("btn_intensify"));
    ASSERT_TRUE(player.waitFor("SmithyIntensify"));
    player.settle();
    EXPECT_EQ(stackFaults(player), std::vector<std::string>{}) << "the strengthening stands alone over the piece";
    // The strengthening panel tells the sword's force as the piece's panel does.
    EXPECT_EQ(text("txt_now"), "当前强化等级：0\n" + attributes);
    // The next level tells what it gives, and the intensify then gives it.
    const std::string next = text("txt_next");
    ASSERT_TRUE(next.starts_with("强化至 1 级\n")) << next;
    const std::string nextAttributes = next.substr(next.find('\n') + 1);
    EXPECT_NE(nextAttributes, attributes);
    // A refusal is told, takes the veil down and changes nothing.
    player.refuseNext<c2s::EQUIPMENT_INTENSIFY>(server::errors::kNotEnough);
    ASSERT_TRUE(player.tap("btn_do"));
    player.settle();
    EXPECT_EQ(sword->level, 0);
    EXPECT_EQ(player.topName(), "SmithyIntensify");
    EXPECT_EQ(me().getCoin(), coins);
    ASSERT_TRUE(player.tap("btn_do"));
    ASSERT_TRUE(player.waitFor([&] { return sword->level == 1; }, "the intensify", kNet));
    ASSERT_TRUE(player.waitFor("EquipmentIntensifyResult"));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "SmithyIntensify"; }, "the result away"));
    EXPECT_LT(me().getCoin(), coins);
    EXPECT_EQ(text("txt_now"), "当前强化等级：1\n" + nextAttributes);
    EXPECT_GT(starter->getpower(), starterWorn);
    ASSERT_TRUE(player.tap("btn_close"));

    // The star-up panel tells, as the strengthening one, what the piece gives now and what a star raises.
    ASSERT_TRUE(player.waitFor("SmithyBaseLayer"));
    ASSERT_TRUE(player.tap("btn_starup"));
    ASSERT_TRUE(player.waitFor("EquipmentStarUp"));
    player.settle();
    const std::string starNow = text("txt_now");
    EXPECT_TRUE(starNow.starts_with("当前星级：" + std::to_string(sword->star)) &&
                starNow.ends_with("\n" + nextAttributes))
        << starNow;
    EXPECT_EQ(text("txt_next"), "升至 " + std::to_string(sword->star + 1) + " 星\n成长提升，基础属性随之增长");
    ASSERT_TRUE(player.tap("btn_close"));

    ASSERT_TRUE(player.waitFor("SmithyBaseLayer"));
    ASSERT_TRUE(player.tap("btn_gem"));
    ASSERT_TRUE(player.waitFor("SmithyGem"));
    player.settle();
    EXPECT_EQ(stackFaults(player), std::vector<std::string>{}) << "the gems stand alone over the piece";
    // The holes still closed carry a lock.
    ASSERT_LT(sword->maxGem, smithy::SmithyGem::kHoles);
    for (int hole = 1; hole <= smithy::SmithyGem::kHoles; ++hole)
        EXPECT_EQ(player.find("panel_hole" + std::to_string(hole) + ".img_lock")->isVisible(), hole > sword->maxGem)
            << "hole " << hole;
    const int gems = bag().getItemNumById(kGem);
    const long long starterGrown = starter->getpower();
    ASSERT_TRUE(player.tap("panel_hole1.btn_hole"));
    ASSERT_TRUE(player.waitFor([&] { return sword->getGemPos(1) == kGem; }, "the gem set", kNet));
    EXPECT_EQ(bag().getItemNumById(kGem), gems - 1);
    EXPECT_GT(starter->getpower(), starterGrown);
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("SmithyBaseLayer"));

    const int mainId = main->id;
    wearOn(sword, mainId);
    EXPECT_EQ(starter->getpower(), starterBare) << "the first hero is as if it never wore the sword";
    EXPECT_FALSE(starter->getEquipmentByIndex(1));
    EXPECT_FALSE(starter->getFateStatus(kSwordBond)) << "and its bond closes";
    EXPECT_GT(main->getTotalAttribute(kForce), mainForce);

    ASSERT_TRUE(player.reLogin());
    const auto again = pieceOf(kSword);
    ASSERT_TRUE(again);
    EXPECT_NE(again, sword) << "rebuilt from the server's lists";
    EXPECT_EQ(again->equip.templateId, mainId);
    EXPECT_EQ(again->level, 1);
    EXPECT_EQ(again->getGemPos(1), kGem);
    ASSERT_TRUE(heroes().getRoleById(mainId));
    EXPECT_EQ(heroes().getRoleById(mainId)->getEquipmentByIndex(1), again);
    EXPECT_EQ(heroes().getRoleById(kStarter)->getpower(), starterBare);
}

// Equipment is also made from its pieces, which the bag merges: while some are enough for a piece, the smithy's front
// says where, on either tab, and once merged the piece is on its bag's tab and the word is gone.
TEST_F(SmithyJourney, TheFrontSaysWhenThePiecesInTheBagAreEnoughForAPiece) {
    constexpr int kSwordPiece = 2102, kPiecesSword = 2002, kSwordPieces = 20;
    const auto hint = [&] {
        auto* text = dynamic_cast<QKLabel*>(player.find("txt_pieces"));
        return text && text->isVisible() ? text->getText() : std::string();
    };
    const auto openFront = [&] {
        ASSERT_TRUE(player.tap("equipBtn"));
        ASSERT_TRUE(player.waitFor("SmithyMainLayer"));
        player.settle();
    };
    const auto closeFront = [&] {
        ASSERT_TRUE(player.tap("btn_close"));
        ASSERT_TRUE(player.waitFor("MenuLayer"));
        player.settle();
    };
    ASSERT_NO_FATAL_FAILURE(openFront());
    EXPECT_EQ(hint(), "");
    ASSERT_NO_FATAL_FAILURE(closeFront());

    const auto account = player.account("smith");
    ASSERT_TRUE(account);
    player.server().db().exec("INSERT INTO bag_items VALUES (?, ?, ?)",
                              {account->id, std::int64_t{kSwordPiece}, std::int64_t{kSwordPieces - 1}});
    ASSERT_TRUE(player.reLogin());
    ASSERT_NO_FATAL_FAILURE(openFront());
    EXPECT_EQ(hint(), "") << "a piece short";
    ASSERT_NO_FATAL_FAILURE(closeFront());
    player.server().db().exec("UPDATE bag_items SET num = ? WHERE account = ? AND item = ?",
                              {std::int64_t{kSwordPieces}, account->id, std::int64_t{kSwordPiece}});
    ASSERT_TRUE(player.reLogin());
    ASSERT_NO_FATAL_FAILURE(openFront());
    EXPECT_EQ(hint(), data::text("smithy_pieces_mergeable"));
    ASSERT_TRUE(player.tap("tab_loose"));
    player.settle();
    EXPECT_EQ(hint(), data::text("smithy_pieces_mergeable"));
    ASSERT_NO_FATAL_FAILURE(closeFront());

    bag().requestEquipMerge(kSwordPiece);
    ASSERT_TRUE(player.waitFor("BagPieceMergeResult", kNet));
    ASSERT_TRUE(player.waitFor([&] { return pieceOf(kPiecesSword) != nullptr; }, "the merged sword", kNet));
    player.game().get<AlertManager>().close();
    ASSERT_TRUE(player.waitFor("MenuLayer"));
    player.settle();
    ASSERT_NO_FATAL_FAILURE(openFront());
    ASSERT_TRUE(player.tap("tab_loose"));
    player.settle();
    EXPECT_EQ(hint(), "");
    auto* front = dynamic_cast<smithy::SmithyMainLayer*>(player.top());
    ASSERT_TRUE(front);
    bool listed = false;
    for (const auto& piece : front->shown()) listed = listed || piece->id == kPiecesSword;
    EXPECT_TRUE(listed);
}

// The front's list keeps its order as a piece on it grows: the piece just strengthened stays in its row, where the
// list sorted again and moved it; the front opened anew sorts again.
TEST_F(SmithyJourney, APieceStrengthenedKeepsItsRowOnTheFront) {
    // A second sword beside the first, as alike as they come: the list sorts a slot's pieces by their power.
    const auto account = player.account("smith");
    ASSERT_TRUE(account);
    player.server().db().exec(
        "INSERT INTO pieces SELECT account, id + 1000, item, level, quality, base_attr, extra_attr, grow, hole_num, "
        "star, fail_fix, refine_level, wearer FROM pieces WHERE account = ? AND item = ?",
        {account->id, std::int64_t{kSword}});
    ASSERT_TRUE(player.reLogin());
    ASSERT_TRUE(player.tap("equipBtn"));
    ASSERT_TRUE(player.waitFor("SmithyMainLayer"));
    auto* front = dynamic_cast<smithy::SmithyMainLayer*>(player.top());
    ASSERT_TRUE(front);
    ASSERT_TRUE(player.tap("tab_loose"));
    player.settle();
    const auto ids = [](const model::EquipList& list) {
        std::vector<std::int64_t> out;
        for (const auto& piece : list) out.push_back(piece->gmId);
        return out;
    };
    const std::vector<std::int64_t> before = ids(front->shown());
    ASSERT_GE(before.size(), 2u);
    // The first piece that a strengthening moves in the sorted list: it grows as far as the coins and level go.
    model::EquipPtr grown;
    const std::vector<model::EquipPtr> listed(front->shown().begin(), front->shown().end());  // the front's is rebuilt
    for (const model::EquipPtr& piece : listed) {
        const int level = piece->level;
        pieces().EquipmentIntensifyToTop(piece->gmId);
        ASSERT_TRUE(player.waitFor([&] { return piece->level > level; }, "the strengthening", kNet));
        player.settle();
        if (ids(pieces().GetEquipByUsed(false)) != before) {
            grown = piece;
            break;
        }
    }
    ASSERT_TRUE(grown) << "a strengthening moves a piece in the sorted list";
    EXPECT_EQ(ids(front->shown()), before) << grown->name << " keeps its row";
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("MenuLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("equipBtn"));
    ASSERT_TRUE(player.waitFor("SmithyMainLayer"));
    ASSERT_TRUE(player.tap("tab_loose"));
    player.settle();
    EXPECT_EQ(ids(front->shown()), ids(pieces().GetEquipByUsed(false))) << "opened anew, sorted";
}

// Short of the coins of the next level, a tap on either strengthening button sends nothing: it opens one of the
// player's coin bags, or, without one, the coin-buying dialog, and once he has the coins the same tap strengthens.
TEST_F(SmithyJourney, APlayerShortOfCoinsMeetsHisCoinBagsThenTheCoinBuyingAndStrengthensAfter) {
    const auto account = player.account("smith");
    ASSERT_TRUE(account);
    auto& db = player.server().db();
    const auto purse = [&](std::int64_t coins) {
        db.exec("UPDATE resources SET amount = ? WHERE account = ? AND kind = ?", {coins, account->id, kCoinKind});
    };
    purse(0);
    db.exec("UPDATE resources SET amount = ? WHERE account = ? AND kind = ?",
            {std::int64_t{100}, account->id, kSyceeKind});
    ASSERT_TRUE(player.reLogin());
    ASSERT_EQ(me().getCoin(), 0);
    const int bags = bag().getItemNumById(kCoinBag);
    ASSERT_GT(bags, 0);
    const auto sword = pieceOf(kSword);
    ASSERT_TRUE(sword);
    openPiece(kSword, smithy::SmithyMainLayer::kTabLoose);
    ASSERT_TRUE(player.tap("btn_intensify"));
    ASSERT_TRUE(player.waitFor("SmithyIntensify"));
    player.settle();

    // Coin bags held: the tap offers them in the count chooser, the player opens one, and nothing is strengthened yet.
    ASSERT_TRUE(player.tap("btn_do"));
    ASSERT_TRUE(takeCoinBags(player, 1));
    EXPECT_EQ(bag().getItemNumById(kCoinBag), bags - 1);
    EXPECT_EQ(player.topName(), "SmithyIntensify");
    EXPECT_EQ(sword->level, 0);
    EXPECT_EQ(player.account("smith")->resource(kCoinKind), me().getCoin());
    ASSERT_GT(me().getCoin(), 0);
    ASSERT_TRUE(player.tap("btn_do"));
    ASSERT_TRUE(player.waitFor([&] { return sword->level == 1; }, "the strengthening", kNet));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "SmithyIntensify"; }, "the result away"));

    // No bag and no coins: the one-tap strengthening opens the coin buying, which buys through the server.
    purse(0);
    db.exec("DELETE FROM bag_items WHERE account = ? AND item = ?", {account->id, std::int64_t{kCoinBag}});
    ASSERT_TRUE(player.reLogin());
    ASSERT_TRUE(player.waitFor("SmithyIntensify"));
    ASSERT_EQ(me().getCoin(), 0);
    ASSERT_EQ(bag().getItemNumById(kCoinBag), 0);
    const auto again = pieceOf(kSword);
    ASSERT_TRUE(again);
    player.settle();
    // Sent all the same (as the examination's one-key strengthening sends its list), the server's refusal names
    // the coins, takes the veil down and changes nothing.
    pieces().EquipmentIntensify(again->gmId);
    ASSERT_TRUE(player.waitFor([&] { return toastSays(player, "金币不足"); }, "the refusal", kNet));
    ASSERT_TRUE(player.waitFor([&] { return !player.veilUp(); }, "the veil down", kNet));
    EXPECT_EQ(again->level, 1);
    EXPECT_EQ(player.account("smith")->resource(kCoinKind), 0);
    ASSERT_TRUE(player.tap("btn_do2"));
    ASSERT_TRUE(player.waitFor("BuyCoinLayer"));
    player.settle();
    EXPECT_EQ(stackFaults(player), std::vector<std::string>{}) << "the coin buying stands alone over the smithy";
    EXPECT_EQ(again->level, 1);
    ASSERT_TRUE(player.tap("Btn_buy"));
    ASSERT_TRUE(player.waitFor([&] { return me().getCoin() > 0; }, "the coins bought", kNet));
    player.settle();
    EXPECT_EQ(player.account("smith")->resource(kCoinKind), me().getCoin());
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("SmithyIntensify"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_do2"));
    ASSERT_TRUE(player.waitFor([&] { return again->level > 1; }, "the one-tap strengthening", kNet));
    EXPECT_EQ(player.account("smith")->resource(kCoinKind), me().getCoin());
}

// The sword's card weighs the sword alone; on the starter hero it also opens a bond, so his power rises by more. The
// chooser says so on the hero's row, and only where the sword opens a bond.
TEST_F(SmithyJourney, TheChooserNamesTheBondAPieceOpensOnAHero) {
    const auto sword = pieceOf(kSword);
    const auto starter = heroes().getRoleById(kStarter);
    ASSERT_TRUE(sword && starter);
    openPiece(kSword, smithy::SmithyMainLayer::kTabLoose);
    ASSERT_TRUE(player.tap("btn_wear"));
    ASSERT_TRUE(player.waitFor("SmithyWearLayer"));
    auto* chooser = dynamic_cast<smithy::SmithyWearLayer*>(player.top());
    ASSERT_TRUE(chooser);
    player.settle();
    for (std::size_t i = 0; i < chooser->heroes().size(); ++i) {
        const auto& hero = *chooser->heroes()[i];
        QKWidget* row = chooser->rows().itemAt(static_cast<int>(i));
        ASSERT_TRUE(row) << hero.name;
        const auto* bond = dynamic_cast<QKLabel*>(Director::getChildByName(row, "txt_bond"));
        ASSERT_TRUE(bond);
        if (hero.id == kStarter)
            EXPECT_EQ(bond->getText(), "羁绊 铁剑随身：装备粗制剑，气血提升8%");
        else
            EXPECT_EQ(bond->isVisible(), hero.hasFate(2, kSword)) << hero.name;
    }
    const long long before = starter->getpower();
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();
    wearOn(sword, kStarter);
    EXPECT_GT(starter->getpower() - before, sword->getpower()) << "the piece and its bond";
}

TEST_F(SmithyJourney, ACoatIsRefinedWithAStone) {
    const auto coat = pieceOf(kCoat);
    ASSERT_TRUE(coat);
    const auto before = coat->getExtraAttribute().attribute;
    const int stones = bag().getItemNumById(1104);
    openPiece(kCoat, smithy::SmithyMainLayer::kTabLoose);
    ASSERT_TRUE(player.tap("btn_refine"));
    ASSERT_TRUE(player.waitFor("EquipmentRefining"));
    ASSERT_TRUE(player.tap("btn_do"));
    ASSERT_TRUE(player.waitFor([&] { return bag().getItemNumById(1104) == stones - 1; }, "the refine", kNet));
    player.settle();
    const auto after = coat->getExtraAttribute().attribute;
    EXPECT_EQ(after.size(), before.size());
    ASSERT_TRUE(player.reLogin());
    EXPECT_EQ(pieceOf(kCoat)->getExtraAttribute().attribute, after);
    EXPECT_EQ(bag().getItemNumById(1104), stones - 1);
}

TEST_F(SmithyJourney, AStackIsUsedAtOnceAndALockedBoxOpensWithItsKey) {
    ASSERT_EQ(bag().getItemNumById(kCoinBag), 1) << "a new character's one coin bag";
    player.server().db().exec("UPDATE bag_items SET num = 3 WHERE account = ? AND item = ?",
                              {player.account("smith")->id, std::int64_t{kCoinBag}});
    ASSERT_TRUE(player.reLogin());
    ASSERT_EQ(bag().getItemNumById(kCoinBag), 3);
    const std::int64_t coins = me().getCoin();
    bag().useItem(kCoinBag);                  // as the bag screen does: three held, so the count chooser
    ASSERT_TRUE(player.waitFor("OpenMore"));  // it offers the whole stack
    ASSERT_TRUE(player.tap("btn_jian"));
    ASSERT_TRUE(player.tap("btn_jia"));
    ASSERT_TRUE(player.tap("btn_qianghua"));
    ASSERT_TRUE(player.waitFor([&] { return bag().getItemById(kCoinBag) == nullptr; }, "the bags used", kNet));
    player.settle();
    EXPECT_EQ(me().getCoin(), coins + 30000);
    EXPECT_FALSE(bag().isUseItem);

    ASSERT_EQ(bag().getItemNumById(kBox), 2);
    ASSERT_EQ(bag().getItemNumById(kKey), 1);
    const int iron = bag().getItemNumById(kIron);
    bag().useItem(kBox);  // one key: one box at once
    ASSERT_TRUE(player.waitFor([&] { return bag().getItemNumById(kKey) == 0; }, "the box opened", kNet));
    player.settle();
    EXPECT_EQ(bag().getItemNumById(kBox), 1);
    EXPECT_EQ(bag().getItemNumById(kIron), iron + 5);
    EXPECT_EQ(me().getCoin(), coins + 30000 + 5000);
    bag().useItem(kBox);  // no key left: nothing is sent
    player.settle();
    EXPECT_EQ(bag().getItemNumById(kBox), 1);

    ASSERT_TRUE(player.reLogin());
    EXPECT_EQ(bag().getItemNumById(kCoinBag), 0);
    EXPECT_EQ(bag().getItemNumById(kBox), 1);
    EXPECT_EQ(bag().getItemNumById(kIron), iron + 5);
    EXPECT_EQ(me().getCoin(), coins + 35000);
}

}  // namespace
}  // namespace nf::test::smithy_journey
