// A hero's growth beyond its books, by taps from the town against the stand-in: the main hero's details lead to a
// heart method it puts on, practises (a refused practice costs nothing) and takes off, each moving its power as the
// screens previewed, and which then sells for the refund its confirmation listed; a destiny stone goes into its first
// slot and is fed a lower stone; it forges an acupoint and takes a potential roll; and in the line-up two heroes swap
// what they wear. All of it is still there after a re-login.
#include <gtest/gtest.h>

#include "Server.h"
#include "game/common/OperateSure.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/features/growth/BodyGrowthScreens.h"
#include "game/features/growth/TianMingManager.h"
#include "game/features/growth/TianMingScreens.h"
#include "game/features/growth/XinFaMainLayer.h"
#include "game/features/growth/XinFaManager.h"
#include "game/features/growth/XinFaPanelLayer.h"
#include "game/features/heroes/HeroGrowth.h"
#include "game/features/lineup/ArmyLayer.h"
#include "game/features/retirement/HermitSure.h"
#include "game/model/BagManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/CardXinFa.h"
#include "game/model/MainPlayer.h"
#include "login/Players.h"
#include "messages/growth.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKCheckBox.h"

namespace nf::test::heart_journey {
namespace {

/// The equipment swap opens at this level.
constexpr int kTeamLevel = 40;
constexpr int kPracticePill = 8702, kForgingStone = 3402;
constexpr int kNotEnough = 5;
constexpr int kOtherHero = 27;
constexpr long long kSyceeRoll = 20;  // a potential roll paid in ingots

void prepare(server::Server& server) {
    auto& db = server.db();
    server::players::ensureSchema(db);
    db.exec("INSERT INTO accounts (user_id, logins) VALUES ('grower', 1)");
    const auto id = *db.scalar("SELECT id FROM accounts WHERE user_id = 'grower'");
    db.exec(
        "INSERT INTO players (account, name, sex, profession, level, regist_time) VALUES (?, '林清风', 1, 77, ?, 0)",
        {id, std::int64_t{kTeamLevel}});
    db.exec("INSERT INTO resources (account, kind, amount) VALUES (?, 3, 200000), (?, 4, 300)", {id, id});
}

struct HeartJourney : ::testing::Test {
    HeartJourney() : player({.start = JourneyOptions::Start::Game, .prepare = prepare}) {}

    model::CardRoleManager& heroes() { return player.game().get<model::CardRoleManager>(); }
    growth::XinFaManager& methods() { return player.game().get<growth::XinFaManager>(); }
    model::MainPlayer& me() { return player.game().get<model::MainPlayer>(); }
    std::shared_ptr<model::CardRole> mainHero() { return heroes().getRoleById(me().getProfession()); }

    bool enterTown() { return enterTownAs(player, "grower"); }
    bool reLogin() {
        int completions = 0;
        Scope scope;
        player.game().get<Director>().listen(scope, model::MainPlayer::RE_CONNECT_COMPLETE, [&] { ++completions; });
        player.dropConnection();
        const bool done = player.waitFor([&] { return completions == 1; }, "the re-login", kNet);
        player.settle();
        return done;
    }
    /// The town's hero button and the line-up.
    lineup::ArmyLayer* openLineup() {
        if (!player.tap("roleBtn") || !player.waitFor("ArmyLayer")) return nullptr;
        player.settle();
        return dynamic_cast<lineup::ArmyLayer*>(player.top());
    }
    /// The line-up, the main hero's details, and one of its side buttons.
    bool openFromHero(const std::string& side, const std::string& screen) {
        auto* army = openLineup();
        QKWidget* entry = army ? army->editor().listButton(me().getProfession()) : nullptr;
        if (!entry || !player.tap(*entry) || !player.waitFor("RoleInfoLayer")) return false;
        player.settle();
        if (!player.tap(side) || !player.waitFor(screen)) return false;
        player.settle();
        return true;
    }
    bool stepsShow(const kit::HeroFrame& screen, const std::string& text) {
        for (const auto& line : screen.shown().steps)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    int held(int item) { return player.game().get<model::BagManager>().getItemNumById(item); }

    JourneyPlayer player;
};

TEST_F(HeartJourney, AHeartMethodWornPractisedAndTakenOffMovesPowerAsPreviewed) {
    ASSERT_TRUE(enterTown());
    const auto hero = mainHero();
    ASSERT_TRUE(hero);
    ASSERT_FALSE(hero->getXinFa());
    ASSERT_TRUE(openFromHero("btn_side4", "XinFaMainLayer"));
    auto* screen = dynamic_cast<growth::XinFaMainLayer*>(player.top());
    ASSERT_TRUE(screen);
    const auto method = methods().getXinFaByGmId(screen->instanceId());
    ASSERT_TRUE(method);

    // Put it on: the hero gains exactly the method's total.
    const long long bare = hero->getpower();
    ASSERT_TRUE(player.tap("btn_side2"));
    ASSERT_TRUE(player.waitFor([&] { return hero->getXinFa() == method; }, "the method worn", kNet));
    player.settle();
    EXPECT_GT(hero->getpower(), bare);
    EXPECT_EQ(hero->xinFaAttribute.attribute, method->getTotalAttribute().attribute);

    // Practise it: the page's preview is the power the answer gives.
    ASSERT_TRUE(player.tap("btn_action1"));
    ASSERT_TRUE(player.waitFor("XinFaPanelLayer"));
    player.settle();
    auto* panel = dynamic_cast<growth::XinFaPanelLayer*>(player.top());
    ASSERT_TRUE(panel);
    const int level = method->level;
    const long long preview = heroes::powerAfter(
        *hero, [&](model::CardRole&) { method->setLevel(level + 1); },
        [&](model::CardRole&) { method->setLevel(level); });
    EXPECT_TRUE(stepsShow(*panel, std::to_string(preview)));

    // A refused practice costs nothing and lifts the veil.
    const int pills = held(kPracticePill);
    player.refuseNext<c2s::REQUEST_HEART_METHOD_PRACTICE>(kNotEnough);
    ASSERT_TRUE(player.tap("btn_action3"));
    player.wait(1);
    player.settle();
    EXPECT_EQ(method->level, level);
    EXPECT_EQ(held(kPracticePill), pills);

    ASSERT_TRUE(player.tap("btn_action3"));
    ASSERT_TRUE(player.waitFor([&] { return method->level == level + 1; }, "the practice", kNet));
    player.settle();
    EXPECT_EQ(hero->getpower(), preview);
    EXPECT_LT(held(kPracticePill), pills);

    // After a re-login the hero still wears it, at its new level and power.
    ASSERT_TRUE(reLogin());
    const auto again = mainHero();
    ASSERT_TRUE(again && again->getXinFa());
    EXPECT_EQ(again->getXinFa()->level, level + 1);
    EXPECT_EQ(again->getpower(), preview);

    // Take it off from the method's screen: the power is what it was bare.
    player.back();
    player.settle();
    ASSERT_TRUE(player.waitFor("XinFaMainLayer"));
    ASSERT_TRUE(player.tap("btn_side2"));
    ASSERT_TRUE(player.waitFor([&] { return !mainHero()->getXinFa(); }, "the method taken off", kNet));
    player.settle();
    EXPECT_EQ(mainHero()->getpower(), bare);
}

TEST_F(HeartJourney, AHeartMethodWornPractisedTakenOffAndSoldPaysWhatThePreviewShowed) {
    ASSERT_TRUE(enterTown());
    const auto hero = mainHero();
    ASSERT_TRUE(hero && !hero->getXinFa());
    ASSERT_TRUE(openFromHero("btn_side4", "XinFaMainLayer"));
    auto* screen = dynamic_cast<growth::XinFaMainLayer*>(player.top());
    ASSERT_TRUE(screen);
    const auto method = methods().getXinFaByGmId(screen->instanceId());
    ASSERT_TRUE(method);
    const std::int64_t sold = method->instanceId;

    // Wear it, practise it once (so that the sale asks twice) and take it off: the power follows each step.
    const long long bare = hero->getpower();
    const long long worn = heroes::powerAfter(
        *hero, [&](model::CardRole& h) { h.setXinFa(method); }, [&](model::CardRole& h) { h.delXinFa(); });
    ASSERT_TRUE(player.tap("btn_side2"));
    ASSERT_TRUE(player.waitFor([&] { return hero->getXinFa() == method; }, "the method worn", kNet));
    player.settle();
    EXPECT_EQ(hero->getpower(), worn);
    ASSERT_TRUE(player.tap("btn_action1"));
    ASSERT_TRUE(player.waitFor("XinFaPanelLayer"));
    player.settle();
    const int level = method->level;
    ASSERT_TRUE(player.tap("btn_action3"));
    ASSERT_TRUE(player.waitFor([&] { return method->level == level + 1; }, "the practice", kNet));
    player.settle();
    EXPECT_GT(hero->getpower(), worn);
    player.back();
    ASSERT_TRUE(player.waitFor("XinFaMainLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_side2"));
    ASSERT_TRUE(player.waitFor([&] { return !hero->getXinFa(); }, "the method taken off", kNet));
    player.settle();
    EXPECT_EQ(hero->getpower(), bare);
    ASSERT_EQ(screen->instanceId(), sold);

    // Sell it from the same screen: the confirmation lists the refund, the grown method asks once more, and the
    // heart-method currency rises by what was listed.
    const auto currency = [&] { return me().getResValueByType(data::EnumDropType::ZHUXIN); };
    const long long before = currency();
    ASSERT_TRUE(growth::xinFaSellBack(*method).grown);
    ASSERT_TRUE(player.tap("btn_side3"));
    ASSERT_TRUE(player.waitFor("HermitSure"));
    player.settle();
    auto* sure = dynamic_cast<retirement::HermitSure*>(player.top());
    ASSERT_TRUE(sure);
    long long listed = 0;
    for (const auto& entry : sure->rewardList())
        if (entry.type == static_cast<int>(data::EnumDropType::ZHUXIN)) listed += entry.number.value_or(0);
    EXPECT_GT(listed, 0);
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("OperateSure", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return !methods().getXinFaByGmId(sold); }, "the method sold", kNet));
    player.settle();
    EXPECT_EQ(currency(), before + listed);
    EXPECT_EQ(hero->getpower(), bare);
    EXPECT_NE(screen->instanceId(), sold) << "the screen moves on to a method still held";
    EXPECT_TRUE(methods().getXinFaByGmId(screen->instanceId()));

    ASSERT_TRUE(reLogin());
    EXPECT_FALSE(methods().getXinFaByGmId(sold));
    EXPECT_EQ(currency(), before + listed);
    EXPECT_EQ(mainHero()->getpower(), bare);
}

TEST_F(HeartJourney, AStoneSetForgingAndPotentialArePaidAndKept) {
    ASSERT_TRUE(enterTown());
    const auto hero = mainHero();
    ASSERT_TRUE(openFromHero("btn_side5", "RoleTianMingLayer"));
    const long long bare = hero->getpower();
    const auto pickFirstStone = [&] {
        EXPECT_TRUE(player.tap("btn_action1"));
        EXPECT_TRUE(player.waitFor("TianMingSelect"));
        player.settle();
        EXPECT_TRUE(player.tap("btn_action4"));
    };
    // A refused setting leaves the slot empty and the screen usable.
    player.refuseNext<c2s::EQUIP_DESTINY>(kNotEnough);
    pickFirstStone();
    player.wait(1);
    player.settle();
    EXPECT_EQ(player.topName(), "RoleTianMingLayer");
    EXPECT_EQ(mainHero()->TianMing[0].id, 0);
    EXPECT_EQ(mainHero()->getpower(), bare);
    pickFirstStone();
    ASSERT_TRUE(player.waitFor([&] { return mainHero()->TianMing[0].id != 0; }, "the stone set", kNet));
    player.settle();
    const std::int64_t stone = mainHero()->TianMing[0].id;
    const long long set = mainHero()->getpower();
    EXPECT_GT(set, bare);

    // Feed it a lower free stone from the stone bag: the carrier's slot and power follow the fed stone.
    ASSERT_TRUE(player.tap("btn_side1"));
    ASSERT_TRUE(player.waitFor("TianMingBag"));
    player.settle();
    auto& destiny = player.game().get<growth::TianMingManager>();
    const auto setStone = destiny.getTianMingByGmId(stone);
    ASSERT_TRUE(setStone);
    auto* bag = dynamic_cast<growth::TianMingBag*>(player.top());
    ASSERT_TRUE(bag);
    for (int i = 0; i < destiny.list().length() && bag->shown().portrait->name != setStone->GetName(); ++i) {
        ASSERT_TRUE(player.tap("btn_next"));
        player.settle();
    }
    ASSERT_EQ(bag->shown().portrait->name, setStone->GetName());
    ASSERT_TRUE(player.tap("btn_action4"));
    ASSERT_TRUE(player.waitFor("TianMingShengJiLayer"));
    player.settle();
    const int free = destiny.EmptyTianMingList().length();
    const long long feedCoins = me().getCoin();
    ASSERT_TRUE(player.tap("btn_action3"));
    ASSERT_TRUE(player.waitFor([&] { return destiny.EmptyTianMingList().length() == free - 1; }, "the feeding", kNet));
    player.settle();
    const auto fed = destiny.getTianMingByGmId(stone);
    ASSERT_TRUE(fed);
    EXPECT_GT(fed->exp, 0);
    EXPECT_EQ(mainHero()->TianMing[0].exp, fed->exp) << "the carrier holds the fed stone";
    EXPECT_LT(me().getCoin(), feedCoins);
    const long long withStone = mainHero()->getpower();
    EXPECT_GT(withStone, set);
    for (int i = 0; i < 3 && player.topName() != "RoleTianMingLayer"; ++i) {
        player.back();
        player.settle();
    }
    ASSERT_EQ(player.topName(), "RoleTianMingLayer");
    player.back();
    player.settle();

    // Forge the first acupoint: paid in forging stones and coins.
    ASSERT_TRUE(player.waitFor("RoleInfoLayer"));
    ASSERT_TRUE(player.tap("btn_side6"));
    ASSERT_TRUE(player.waitFor("RoleLianTiLayer"));
    player.settle();
    const int stones = held(kForgingStone);
    const long long coins = me().getCoin();
    ASSERT_TRUE(player.tap("btn_action4"));
    ASSERT_TRUE(player.waitFor([&] { return mainHero()->LianTiData[0].level == 1; }, "the forging", kNet));
    player.settle();
    EXPECT_EQ(held(kForgingStone), stones - 1);
    EXPECT_LT(me().getCoin(), coins);
    const long long forged = mainHero()->getpower();
    EXPECT_GT(forged, withStone);

    // Practise its potential: a roll stays pending until it is taken.
    ASSERT_TRUE(player.tap("btn_side3"));
    ASSERT_TRUE(player.waitFor("RoleQianXiuLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_action1"));
    ASSERT_TRUE(player.waitFor([&] { return !mainHero()->getQianXiuChangeAttriTable(1).empty(); }, "the roll", kNet));
    player.settle();
    EXPECT_EQ(mainHero()->getpower(), forged) << "a roll changes nothing until it is taken";
    ASSERT_TRUE(player.tap("btn_action4"));
    ASSERT_TRUE(player.waitFor([&] { return !mainHero()->getQianXiuAttriTable(1).empty(); }, "the replace", kNet));
    player.settle();
    EXPECT_TRUE(mainHero()->getQianXiuChangeAttriTable(1).empty());
    const long long practised = mainHero()->getpower();
    EXPECT_GT(practised, forged);

    // A roll paid in ingots asks once the player ticks not to be asked again, and costs its price.
    ASSERT_TRUE(player.tap("btn_side3"));
    player.settle();
    const long long ingots = me().getSycee();
    ASSERT_TRUE(player.tap("btn_action2"));
    ASSERT_TRUE(player.waitFor("OperateSureTip"));
    player.settle();
    auto* tip = dynamic_cast<OperateSureTip*>(player.top());
    ASSERT_TRUE(tip && tip->checkBox());
    ASSERT_TRUE(player.tap(*tip->checkBox()));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(
        player.waitFor([&] { return !mainHero()->getQianXiuChangeAttriTable(1).empty(); }, "the paid roll", kNet));
    player.settle();
    EXPECT_EQ(me().getSycee(), ingots - kSyceeRoll);
    ASSERT_TRUE(player.tap("btn_action2"));
    ASSERT_TRUE(player.waitFor([&] { return me().getSycee() == ingots - 2 * kSyceeRoll; }, "the second roll", kNet));
    player.settle();
    EXPECT_EQ(player.topName(), "RoleQianXiuLayer") << "no second question";
    EXPECT_EQ(mainHero()->getpower(), practised);

    ASSERT_TRUE(reLogin());
    EXPECT_EQ(mainHero()->TianMing[0].id, stone);
    EXPECT_EQ(mainHero()->TianMing[0].exp, fed->exp);
    EXPECT_EQ(mainHero()->LianTiData[0].level, 1);
    EXPECT_FALSE(mainHero()->getQianXiuAttriTable(1).empty());
    EXPECT_EQ(mainHero()->getpower(), practised);
}

TEST_F(HeartJourney, TwoHeroesOfTheLineupSwapWhatTheyWear) {
    ASSERT_TRUE(enterTown());
    // The main hero wears the starter sword.
    auto& db = player.server().db();
    const auto account = *db.scalar("SELECT id FROM accounts WHERE user_id = 'grower'");
    db.exec("UPDATE pieces SET wearer = ? WHERE account = ? AND item = 2001", {mainHero()->gmId, account});
    ASSERT_TRUE(reLogin());
    const auto main = mainHero();
    const auto other = heroes().getRoleById(kOtherHero);
    ASSERT_TRUE(main && other);
    ASSERT_TRUE(main->getEquipmentByIndex(1));
    const auto sword = main->getEquipmentByIndex(1);

    auto* army = openLineup();
    ASSERT_TRUE(army);
    ASSERT_TRUE(player.tap("Button_ArmyLayer_1"));
    ASSERT_TRUE(player.waitFor("RoleEquipChangeLayer"));
    player.settle();
    auto* swap = dynamic_cast<growth::RoleEquipChangeLayer*>(player.top());
    ASSERT_TRUE(swap);
    // Page to the main hero and pick the other hero as its partner.
    for (int i = 0; i < 6 && swap->gmId() != main->gmId; ++i) {
        ASSERT_TRUE(player.tap("btn_next"));
        player.settle();
    }
    ASSERT_EQ(swap->gmId(), main->gmId);
    for (int i = 0; i < 6 && swap->partner() != other->gmId; ++i) {
        ASSERT_TRUE(player.tap("btn_side1"));
        player.settle();
    }
    ASSERT_EQ(swap->partner(), other->gmId);
    ASSERT_TRUE(player.tap("btn_action4"));
    ASSERT_TRUE(player.waitFor([&] { return other->getEquipmentByIndex(1) == sword; }, "the swap", kNet));
    player.settle();
    EXPECT_FALSE(main->getEquipmentByIndex(1));

    ASSERT_TRUE(reLogin());
    EXPECT_TRUE(heroes().getRoleById(kOtherHero)->getEquipmentByIndex(1));
    EXPECT_FALSE(mainHero()->getEquipmentByIndex(1));
}

}  // namespace
}  // namespace nf::test::heart_journey
