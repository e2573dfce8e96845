// The pets by taps from the town, against the stand-in: the examination leads to the line-up's pet, and the pet put on
// the main line-up raises the line-up's power, and so do its star, its quality breakthrough and a taming; a refused
// taming costs nothing; the line-up's pet and the turtle exchange their growth for two young turtles, which the
// line-up's power follows, and a third pet is released for its refund; all of it is still there after a re-login.
#include <gtest/gtest.h>

#include "Server.h"
#include "game/common/BaseScene.h"
#include "game/connection/CommonManager.h"
#include "game/features/examination/KaojiaoLayer.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/pets/EudemonExchangeLayer.h"
#include "game/features/pets/EudemonFreeListLayer.h"
#include "game/features/pets/EudemonListLayer.h"
#include "game/features/pets/EudemonManager.h"
#include "game/features/pets/EudemonPanelLayer.h"
#include "game/features/pets/EudemonTupoLayer.h"
#include "game/features/pets/EudemonXunhuaLayer.h"
#include "game/features/pets/PracticeEudemonSelect2.h"
#include "game/features/pets/RoleEudemonInfoLayer.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "heroes/Heroes.h"
#include "login/Players.h"
#include "messages/pets.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test::pets_journey {
namespace {

constexpr int kTeamLevel = 62;  // the examination grades pets from here
constexpr int kPill = 7201;
constexpr int kNotEnough = 5;

void prepare(server::Server& server) {
    auto& db = server.db();
    server::players::ensureSchema(db);
    db.exec("INSERT INTO accounts (user_id, logins) VALUES ('tamer', 1)");
    const auto id = *db.scalar("SELECT id FROM accounts WHERE user_id = 'tamer'");
    db.exec(
        "INSERT INTO players (account, name, sex, profession, level, regist_time) VALUES (?, '林清风', 1, 77, ?, 0)",
        {id, std::int64_t{kTeamLevel}});
    db.exec("INSERT INTO resources (account, kind, amount) VALUES (?, 3, 200000), (?, 4, 300)", {id, id});
}

struct PetsJourney : ::testing::Test {
    PetsJourney() : player({.start = JourneyOptions::Start::Game, .prepare = prepare}) {}

    pets::EudemonManager& pets() { return player.game().get<pets::EudemonManager>(); }
    long long power() { return player.game().get<lineup::StrategyManager>().getPower(); }
    /// The line-up's power as the stand-in counts it, pet included.
    long long counted() {
        const auto account = player.server().db().scalar("SELECT id FROM accounts WHERE user_id = 'tamer'");
        return account ? server::heroes::countedPower(player.server(), *account) : -1;
    }
    int pills() { return player.game().get<model::BagManager>().getItemNumById(kPill); }

    bool enterTown() { return enterTownAs(player, "tamer"); }
    template <class T>
    T* top() {
        return dynamic_cast<T*>(player.top());
    }
    /// A cell's touch area in a pet grid.
    bool tapCell(const kit::RowList& grid, int index) {
        QKWidget* cell = grid.itemAt(index);
        auto* node = cell ? dynamic_cast<QKWidget*>(cell->findDescendant("btn_node")) : nullptr;
        return node && player.tap(*node);
    }
    /// A pet card's touch area in the pet picker.
    bool tapCard(const pets::PracticeEudemonSelect2& picker, int index) {
        QKWidget* card = picker.grid().itemAt(index);
        auto* button = card ? dynamic_cast<QKWidget*>(card->findDescendant("btn_pingzhianniu")) : nullptr;
        return button && player.tap(*button);
    }
    /// The examination's pet row of the first hero: its cell on the overview, then its improve button, which opens
    /// the line-up editor with the pet choice of the line-up above it.
    bool examinePet() {
        if (!player.tap("btn_kaojiao") || !player.waitFor("KaojiaoLayer", kNet)) return false;
        player.wait(2);  // the entry and the count-up
        player.settle();
        QKWidget* cell = player.find("cell_5_1");
        QKWidget* overview = player.find("scroll_overview");
        if (!cell || !overview || !scrollToTappable(player, *overview, *cell) || !player.tap(*cell)) {
            ADD_FAILURE() << "the pet's cell on the overview";
            return false;
        }
        player.settle();
        auto* exam = top<examination::KaojiaoLayer>();
        if (!exam || exam->heroRows().empty() || exam->heroRows().front().kind != 1) {
            ADD_FAILURE() << "the hero page with the pet's row first";
            return false;
        }
        QKWidget* improve = player.find("row_1.btn_tisheng");
        QKWidget* rows = player.find("table_kinds");
        return improve && rows && scrollToTappable(player, *rows, *improve) && player.tap(*improve);
    }
    /// Waits for a star or breakthrough effect to end; a breakthrough's veil takes the player's tap.
    bool effectEnds(pets::EudemonTupoLayer& tupo, bool tapToEnd) {
        if (tapToEnd) {
            if (!player.waitFor([&] { return tupo.blocker() != nullptr; }, "the breakthrough's veil", kNet))
                return false;
            player.wait(4);
            const Size size = tupo.blocker()->getSize();
            player.tapAt({size.width / 2, size.height / 2});
        }
        return player.waitFor([&] { return tupo.blocker() == nullptr; }, "the effect's end", kNet);
    }

    JourneyPlayer player;
};

TEST_F(PetsJourney, APetOnTheLineupGrowsItsPowerAndIsKeptAfterAReLogin) {
    ASSERT_TRUE(enterTown());
    ASSERT_EQ(pets().getEudemonCount(), 6) << "the starter pets";

    // The line-up's pet, from the examination's advice to get one (the line-up screen's pet button stays hidden).
    const long long bare = power();
    ASSERT_TRUE(examinePet());
    ASSERT_TRUE(player.waitFor("RoleEudemonInfoLayer"));
    player.settle();
    const auto bird = pets().getEudemonList().objectAt(1)->get();
    const std::int64_t birdId = bird->getId();  // the object goes with the re-login
    ASSERT_EQ(top<pets::RoleEudemonInfoLayer>()->selected(), birdId) << "the best pet is chosen first";
    ASSERT_TRUE(player.tap("btn_zhuangbei"));
    ASSERT_TRUE(player.waitFor([&] { return pets().getEudemonByFightId(1) == bird->getId(); }, "the pet on", kNet));
    player.settle();
    const long long withPet = power();
    EXPECT_GT(withPet, bare);
    EXPECT_EQ(withPet, counted()) << "one power, the pet's line-up bonus counted alike on both sides";
    // The list closes by itself once its closing animation has played; the editor and the examination follow.
    ASSERT_TRUE(player.waitFor([&] { return !top<pets::RoleEudemonInfoLayer>(); }, "the pet list closed"));
    ASSERT_EQ(player.topName(), "ArmyNewLayer");
    player.settle();
    ASSERT_TRUE(player.tap("btn_close") && player.waitFor("KaojiaoLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_fanhui"));  // the hero page back to the overview
    player.settle();
    ASSERT_TRUE(player.tap("btn_fanhui"));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "MenuLayer"; }, "the town"));
    player.settle();

    // The pet list, the pet's page, and its development.
    ASSERT_TRUE(player.tap("btn_change"));  // the bottom bar's second page holds the pets
    player.wait(1);                         // the bar slides out and back with it
    ASSERT_TRUE(player.tap("btn_employ") && player.waitFor("EudemonListLayer"));
    player.settle();
    ASSERT_TRUE(tapCell(top<pets::EudemonListLayer>()->grid(), 0));
    ASSERT_TRUE(player.waitFor("EudemonMainLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_tupo") && player.waitFor("EudemonPanelLayer"));
    player.settle();
    auto* panel = top<pets::EudemonPanelLayer>();
    ASSERT_TRUE(panel && panel->current() && panel->current()->getId() == bird->getId());
    auto* tupo = dynamic_cast<pets::EudemonTupoLayer*>(panel->tab(1));
    ASSERT_TRUE(tupo);

    // A star (the fifth), then the breakthrough into quality 3.
    ASSERT_EQ(bird->getStarLevel(), 4);
    ASSERT_TRUE(player.tap("btn_tupo"));
    ASSERT_TRUE(player.waitFor([&] { return bird->getStarLevel() == 5; }, "the star", kNet));
    ASSERT_TRUE(effectEnds(*tupo, false));
    player.settle();
    const long long starred = power();
    EXPECT_GT(starred, withPet);
    ASSERT_EQ(tupo->state(), pets::EudemonTupoLayer::State::Breakthrough);
    ASSERT_TRUE(player.tap("btn_shengpin"));
    ASSERT_TRUE(player.waitFor([&] { return bird->getQuality() == 3; }, "the breakthrough", kNet));
    ASSERT_TRUE(effectEnds(*tupo, true));
    player.settle();
    const long long broken = power();
    EXPECT_GT(broken, starred);
    EXPECT_EQ(broken, counted()) << "the breakthrough's bonus, counted alike on both sides";

    // Taming: a refusal costs nothing, then a hole rises a level.
    ASSERT_TRUE(player.tap("tab_2"));
    player.settle();
    auto* taming = dynamic_cast<pets::EudemonXunhuaLayer*>(panel->tab(2));
    ASSERT_TRUE(taming && taming->isVisible());
    const int before = pills();
    player.refuseNext<c2s::BATTLE_PET_UP_HOLE_REQUEST>(kNotEnough);
    ASSERT_TRUE(player.tap("btn_xunhua"));
    player.wait(1);
    player.settle();
    EXPECT_FALSE(taming->isUpHole()) << "a refused taming plays no success later";
    EXPECT_EQ(pills(), before);
    EXPECT_EQ(bird->getHoleLevelValue(1)->level, 0);
    ASSERT_TRUE(player.tap("btn_xunhua"));
    ASSERT_TRUE(player.waitFor([&] { return bird->getHoleLevelValue(1)->level == 1; }, "the taming", kNet));
    player.settle();
    EXPECT_LT(pills(), before);
    EXPECT_GT(power(), broken);
    const long long tamed = power();
    ASSERT_TRUE(player.tap("btn_return"));
    ASSERT_TRUE(player.waitFor("EudemonMainLayer"));
    ASSERT_TRUE(player.tap("btn_return"));
    ASSERT_TRUE(player.waitFor("EudemonListLayer"));
    player.settle();

    // The line-up's bird (quality 3) and the turtle (quality 1) exchange their growth; the two qualities apart cost
    // two young turtles. The bird stays on the line-up at the turtle's quality, and the line-up's power follows.
    ASSERT_TRUE(player.tap("btn_huangong") && player.waitFor("EudemonExchangeLayer"));
    player.settle();
    auto* exchange = top<pets::EudemonExchangeLayer>();
    std::int64_t turtle = 0;  // the first turtle; the two others pay
    for (const auto& p : pets().getEudemonList())
        if (p->getEudemonTypeId() == 2 && (turtle == 0 || p->getId() < turtle)) turtle = p->getId();
    ASSERT_NE(turtle, 0);
    for (const int slot : {1, 2}) {
        ASSERT_TRUE(player.tap("img_rolehei" + std::to_string(slot)) && player.waitFor("PracticeEudemonSelect2"));
        player.settle();
        auto* picker = top<pets::PracticeEudemonSelect2>();
        ASSERT_TRUE(picker);
        const std::int64_t wanted = slot == 1 ? bird->getId() : turtle;
        int index = -1;
        for (int i = 1; i <= picker->pets().length(); ++i)
            if ((*picker->pets().objectAt(i))->getId() == wanted) index = i - 1;
        ASSERT_GE(index, 0);
        ASSERT_TRUE(tapCard(*picker, index));
        // The picker slides out before it closes.
        ASSERT_TRUE(player.waitFor([&] { return top<pets::EudemonExchangeLayer>() != nullptr; }, "the picker closed"));
        player.settle();
    }
    ASSERT_EQ(exchange->left(), bird->getId());
    ASSERT_EQ(exchange->right(), turtle);
    ASSERT_TRUE(player.tap("btn_zhuanhuan") && player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return pets().getEudemonCount() == 4; }, "the exchange", kNet));
    player.settle();
    EXPECT_EQ(bird->getQuality(), 1);
    EXPECT_EQ(pets().getEudemonById(turtle)->getQuality(), 3);
    EXPECT_EQ(pets().getEudemonById(turtle)->getHoleLevelValue(1)->level, 1) << "the taming goes with the growth";
    const long long exchanged = power();
    EXPECT_LT(exchanged, tamed);
    EXPECT_GT(exchanged, bare) << "the bird still serves, at quality 1";
    ASSERT_TRUE(player.tap("btn_return"));
    ASSERT_TRUE(player.waitFor("EudemonListLayer"));
    player.settle();

    // Release a young bird, a third pet: its refund comes back, and the line-up's power stays.
    ASSERT_TRUE(player.tap("btn_sell") && player.waitFor("EudemonFreeListLayer"));
    player.settle();
    auto* release = top<pets::EudemonFreeListLayer>();
    int young = -1;
    for (int i = 1; i <= release->pets().length(); ++i) {
        const auto& p = *release->pets().objectAt(i);
        if (young < 0 && p->getEudemonTypeId() == 1 && p->getId() != bird->getId()) young = i - 1;
    }
    ASSERT_GE(young, 0);
    const std::int64_t freed = release->pets().objectAt(young + 1)->get()->getId();
    ASSERT_TRUE(tapCell(release->grid(), young));
    EXPECT_EQ(release->selection(), std::vector<std::int64_t>{freed});
    const long long coins = player.game().get<model::MainPlayer>().getCoin();
    ASSERT_TRUE(player.tap("btn_sell") && player.waitFor("HermitSure"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return pets().getEudemonCount() == 3; }, "the release", kNet));
    player.settle();
    EXPECT_TRUE(release->selection().empty());
    EXPECT_FALSE(pets().getEudemonById(freed));
    EXPECT_GT(player.game().get<model::MainPlayer>().getCoin(), coins) << "the release's coins";
    EXPECT_EQ(power(), exchanged);

    ASSERT_TRUE(player.reLogin());
    ASSERT_EQ(pets().getEudemonCount(), 3);
    const auto kept = pets().getEudemonInfoByFightId(1);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->getId(), birdId);
    EXPECT_EQ(kept->getQuality(), 1);
    EXPECT_EQ(kept->getStarLevel(), 0);
    const auto grown = pets().getEudemonById(turtle);
    ASSERT_TRUE(grown);
    EXPECT_EQ(grown->getQuality(), 3);
    EXPECT_EQ(grown->getHoleLevelValue(1)->level, 1);
    EXPECT_FALSE(pets().getEudemonById(freed));
    EXPECT_EQ(power(), exchanged);
}

}  // namespace
}  // namespace nf::test::pets_journey
