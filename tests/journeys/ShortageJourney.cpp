// A request that would spend goods the bag does not hold is not sent: the player is told which goods are short, by
// their own name ("您没有足够的精钢"), where the stand-in could only refuse with its bare 资源不足. The paths are the
// managers' own requests, which every screen and the examination's one-key actions go through.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/common/AlertManager.h"
#include "game/data/ItemTable.h"
#include "game/data/MartialTables.h"
#include "game/features/formation_card/StrategyCardManager.h"
#include "game/features/growth/MartialManager.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/features/growth/XinFaManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test::shortage_journey {
namespace {

// A new player holds some iron and gems: more of them than any bag holds.
constexpr int kIron = 1102, kCoinBag = 30003, kChoiceBox = 5008, kGem = 1211, kBiggerGem = 1213, kMore = 100000;
constexpr int kPill = 5101, kSoul = 4001, kCardPiece = 6101;
// The sky book of quality 3, whose reset takes three tokens; the pills of heart-method practice, one for its first
// level.
constexpr int kQualityThreeBook = 8001, kResetToken = 30094, kPracticePill = 8702;
// The essentials the book's three holes take at its first level.
constexpr int kEssentials[] = {8101, 8102, 8103};

std::string shortOf(int goods) {
    const data::ItemRow* row = data::ItemData().objectByID(goods);
    return "您没有足够的" + (row ? row->name : std::string("?"));
}

/// The book the hero's rank asks for in its first slot.
int firstBook(const model::CardRole& hero) {
    const auto* rank = data::MartialRoleConfigure().findByRoleIdAndMartialLevel(hero.id, hero.martialLevel);
    if (!rank || rank->getMartialTable().empty() || !rank->getMartialTable().front()) return 0;
    return static_cast<int>(*rank->getMartialTable().front());
}

TEST(ShortageJourney, EveryRequestShortOfGoodsNamesThemAndSendsNothing) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTownAs(player, "shortage"));
    auto& game = player.game();
    const model::HeroPtr hero =
        game.get<model::CardRoleManager>().getRoleById(game.get<model::MainPlayer>().getProfession());
    ASSERT_TRUE(hero);
    const model::HeroGmId gm = hero->gmId;
    const int book = firstBook(*hero);
    ASSERT_NE(book, 0) << "the main hero's first rank names its books";

    // A player who sold every essential, all but two reset tokens and all but one practice pill: the book's reset
    // takes three, five levels of practice fifteen pills while one level, which the practice page prices, takes the
    // one held.
    auto& bag = game.get<model::BagManager>();
    bag.ItemSell(kResetToken, bag.getItemNumById(kResetToken) - 2);
    bag.ItemSell(kPracticePill, bag.getItemNumById(kPracticePill) - 1);
    for (int essential : kEssentials) bag.ItemSell(essential, bag.getItemNumById(essential));
    player.wait(2);
    ASSERT_EQ(bag.getItemNumById(kResetToken), 2);
    ASSERT_EQ(bag.getItemNumById(kPracticePill), 1);
    auto& books = game.get<growth::SkyBookManager>();
    std::int64_t book3 = 0;
    for (const auto& b : books.getAllSkyBook())
        if (b->id == kQualityThreeBook) book3 = b->instanceId;
    ASSERT_NE(book3, 0);
    const auto methods = game.get<growth::XinFaManager>().getAllUnEquippedXinFa();
    ASSERT_GT(methods.length(), 0);
    const std::int64_t method = (*methods.objectAt(1))->instanceId;

    struct Row {
        const char* what;
        const char* request;
        int goods;  // whose name the player is told
        std::function<void()> act;
    };
    auto& heroes = game.get<model::CardRoleManager>();
    auto& martial = game.get<growth::MartialManager>();
    const std::vector<Row> rows{
        {"selling goods", "ITEM_SELL", kIron, [&] { bag.ItemSell(kIron, kMore); }},
        {"using a batch", "ITEMBATCH_USED", kCoinBag, [&] { bag.useBatchItem(kCoinBag, 2); }},
        {"opening a choice box", "CHECK_BOX_USED", kChoiceBox, [&] { bag.goChoice(kChoiceBox, {1}, 1); }},
        {"recruiting from souls", "SUMMON_PALADIN", kSoul, [&] { bag.requestSummonPaladin(kSoul); }},
        {"building a gem", "GEM_BULID", kGem, [&] { bag.GemBulid(kGem, kMore); }},
        {"setting a gem", "GEM_MOSAIC", kBiggerGem,
         [&] { game.get<model::EquipmentManager>().GemMosaic(1, 1, kBiggerGem); }},
        {"a heart method's gem", "REQUEST_HEART_GEM_MOSAIC", kBiggerGem,
         [&] { game.get<growth::XinFaManager>().sendHeartMethodGemMosaic(1, 1, kBiggerGem); }},
        {"feeding pills", "ROLE_TRANSFER", kPill,
         [&] {
             heroes.roleTransfer(gm, {}, {{kPill, 1}});
         }},
        {"a star of the hero's own", "ROLE_PRACTICE", hero->soul_card_id, [&] { heroes.roleStarUp(gm, 1); }},
        {"wearing a book", "MARTIAL_EQUIP", book, [&] { martial.requestEquip(*hero, book, 1, false); }},
        {"wearing every book", "MARTIAL_ONE_KEY_EQUIP", book, [&] { martial.RequestOneKeyEquipMartial(gm); }},
        {"raising the martial rank", "MARTIAL_LEVEL_UP", book, [&] { martial.requestMartialLevelUp(*hero); }},
        {"filling every hole of a sky book", "ESSENTIAL_MOSAIC_ALL", kEssentials[0],
         [&] { books.requestEssentialAllMosaic(book3); }},
        {"resetting a sky book", "BIBLE_RESET_REQUEST", kResetToken, [&] { books.requestBibleReset(book3); }},
        {"five levels of heart-method practice", "REQUEST_HEART_METHOD_PRACTICE", kPracticePill,
         [&] { game.get<growth::XinFaManager>().sendHeartMethodXiuLian(method, 5, 0); }},
        {"composing a formation card", "COMPOSE_REQUEST", kCardPiece,
         [&] { game.get<formation_card::StrategyCardManager>().sendRemixingMsg(kCardPiece); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const int sent = sentCount(player, row.request);
        row.act();
        player.frames(2);
        EXPECT_TRUE(toastSays(player, shortOf(row.goods))) << shortOf(row.goods);
        EXPECT_FALSE(toastSays(player, "资源不足"));
        EXPECT_EQ(sentCount(player, row.request), sent) << "nothing is asked of the stand-in";
        player.wait(3);  // the toast goes, so that the next row's is its own
    }
}

// Acupoints are paid in genuine qi, whose shortage has a prompt of its own (where to get it, or the offer to buy it).
TEST(ShortageJourney, RaisingAcupointsShortOfGenuineQiMeetsItsPromptAndSendsNothing) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTownAs(player, "meridian"));
    auto& game = player.game();
    auto& heroes = game.get<model::CardRoleManager>();
    const model::HeroPtr hero = heroes.getRoleById(game.get<model::MainPlayer>().getProfession());
    ASSERT_TRUE(hero);
    heroes.upLevelAcupontToTop(hero->gmId);  // the new player's qi goes as far as it pays
    player.wait(2);
    const int sent = sentCount(player, "REQUEST_ACUPOINT_LEVEL_UP");
    ASSERT_EQ(sent, 1);
    const std::size_t opened = game.get<AlertManager>().openLayers().size();

    heroes.upLevelAcupontToTop(hero->gmId);
    player.frames(3);
    EXPECT_EQ(sentCount(player, "REQUEST_ACUPOINT_LEVEL_UP"), sent) << "nothing is asked of the stand-in";
    EXPECT_FALSE(toastSays(player, "资源不足"));
    EXPECT_GT(game.get<AlertManager>().openLayers().size(), opened) << "genuine qi's own prompt";
}

}  // namespace
}  // namespace nf::test::shortage_journey
