// Martial books by taps against the stand-in: the power examination's one-key button puts the books the bag holds
// into the first hero's empty slots, its power rises, and the books are still worn after a re-login.
#include <gtest/gtest.h>

#include "Server.h"
#include "game/connection/CommonManager.h"
#include "game/features/examination/KaojiaoLayer.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test::martial_journey {
namespace {

constexpr int kLevel = 66;
/// Every hero's first rank asks some of these books.
constexpr int kBooks[] = {3101, 3102, 3103, 3104, 3105, 3106};

void prepare(server::Server& server) {
    addCharacter(server, "scholar", kLevel);
    std::vector<std::pair<int, int>> goods;
    for (const int book : kBooks) goods.emplace_back(book, 2);
    giveBagItems(server, "scholar", goods);
}

int worn(const model::CardRole& hero) {
    int n = 0;
    for (int slot = 1; slot <= model::CardRole::kMartialSlots; ++slot) n += hero.findMartialByPosition(slot) ? 1 : 0;
    return n;
}

TEST(MartialJourney, TheExaminationsOneKeyButtonWearsTheBooksTheBagHoldsAndTheyStayWorn) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = prepare});
    ASSERT_TRUE(enterTownAs(player, "scholar"));
    ASSERT_TRUE(player.tap("btn_kaojiao"));
    ASSERT_TRUE(player.waitFor("KaojiaoLayer", kNet));
    player.wait(2);
    player.settle();
    auto* layer = dynamic_cast<examination::KaojiaoLayer*>(player.top());
    ASSERT_TRUE(layer);
    layer->cellClickHandle(1, 3);  // martial books
    player.settle();
    ASSERT_FALSE(layer->heroRows().empty());
    ASSERT_EQ(layer->heroRows().front().kind, 3);
    auto& heroes = player.game().get<model::CardRoleManager>();
    const auto hero = heroes.getRoleByGmid(layer->firstList().front());
    ASSERT_TRUE(hero);
    const int templateId = hero->id;
    ASSERT_EQ(worn(*hero), 0);
    const long long before = hero->getpower();

    ASSERT_TRUE(player.tap("row_1.btn_yijiantisheng"));
    ASSERT_TRUE(player.waitFor([&] { return worn(*hero) > 0; }, "the books worn", kNet));
    player.settle();
    const int books = worn(*hero);
    EXPECT_GT(hero->getpower(), before);
    const long long power = hero->getpower();

    ASSERT_TRUE(player.reLogin());
    const auto again = heroes.getRoleById(templateId);
    ASSERT_TRUE(again);
    EXPECT_EQ(worn(*again), books);
    EXPECT_EQ(again->getpower(), power);
}

}  // namespace
}  // namespace nf::test::martial_journey
