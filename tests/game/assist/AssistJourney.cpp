// The assists as a player meets them: from the line-up's assist button a slot is unlocked and filled through the
// picker, its tacit level raised, a friend's hero borrowed into the friend slot, each answer making the line-up
// stronger, and all of it there again after a re-login. The line-up's formation-card and pet buttons stay hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "Server.h"
#include "game/connection/CommonManager.h"
#include "game/data/RoleTable.h"
#include "game/features/assist/AssistAgreeLayer.h"
#include "game/features/assist/AssistFightLayer.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/assist/FriendRoleListLayer.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/assist.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

constexpr int kLevel = 30;
constexpr int kToken = 3301;

struct AssistJourney : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(enterTownAs(player, "helper"));
        const auto account = player.account("helper");
        ASSERT_TRUE(account);
        auto& db = player.server().db();
        db.exec("INSERT OR REPLACE INTO bag_items VALUES (?, ?, 100)", {account->id, std::int64_t{kToken}});
        ASSERT_TRUE(player.reLogin());
        // The player climbs to the level on both sides, one at a time, so that the town opens each level's buttons.
        player.climbTo(account->id, kLevel);
    }

    /// Waits until the veil is down and the named screen is on top again.
    bool settleOn(std::string_view screen) { return test::settleOn(player, screen, kNet); }

    /// From the town through the line-up to the assist screen, and its first slot opened: the screen, or null.
    assist::AssistFightLayer* openWithFirstSlot() {
        if (!player.tap("roleBtn") || !settleOn("ArmyLayer")) return nullptr;
        if (!player.tap("btn_zhuzhan") || !settleOn("AssistFightLayer")) return nullptr;
        auto* screen = dynamic_cast<assist::AssistFightLayer*>(player.top());
        if (!player.tap("z1")) return nullptr;
        if (!player.waitFor([&] { return assists().getGridList()[0]; }, "the slot opened", kNet)) return nullptr;
        player.wait(2);
        player.settle();
        return screen;
    }

    model::MainPlayer& me() { return player.game().get<model::MainPlayer>(); }
    assist::AssistFightManager& assists() { return player.game().get<assist::AssistFightManager>(); }
    long long power() { return player.game().get<lineup::StrategyManager>().getPower(); }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
};

TEST_F(AssistJourney, ASlotIsUnlockedFilledAndRaisedAndAFriendsHeroBorrowedEachMakingTheLineUpStronger) {
    ASSERT_TRUE(player.tap("roleBtn"));
    ASSERT_TRUE(settleOn("ArmyLayer"));
    EXPECT_FALSE(player.find("btn_fazhen")->isVisible());
    EXPECT_FALSE(player.find("btn_pet")->isVisible());
    ASSERT_TRUE(player.tap("btn_zhuzhan"));
    ASSERT_TRUE(settleOn("AssistFightLayer"));
    auto& screen = *dynamic_cast<assist::AssistFightLayer*>(player.top());

    // Slot 1 opens at level 12: its lock bursts, and only then is it drawn open.
    ASSERT_TRUE(player.tap("z1"));
    ASSERT_TRUE(player.waitFor([&] { return assists().getGridList()[0]; }, "the slot opened", kNet));
    player.wait(2);
    player.settle();
    EXPECT_TRUE(player.find("z1.icon_jia")->isVisible());
    EXPECT_FALSE(player.find("z1.img_suo")->isVisible());

    // The picker offers the heroes off the line-up; one without a bond asks first.
    ASSERT_TRUE(player.tap("z1"));
    player.wait(0.5);
    ASSERT_FALSE(screen.picker().candidates().empty());
    const auto chosen = screen.picker().candidates().front().hero->gmId;
    ASSERT_TRUE(player.tap(*screen.picker().cardButton(0)));
    ASSERT_TRUE(player.waitFor("OperateSure", kNet));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return assists().isInAssist(1, chosen); }, "the assist placed", kNet));
    ASSERT_TRUE(settleOn("AssistFightLayer"));
    EXPECT_TRUE(player.find("z1.btn_icon")->isVisible());

    // Its tacit level lends the line-up a share of the assist's attributes.
    const long long placed = power();
    assist::AssistAgreeLayer::open(1);
    ASSERT_TRUE(settleOn("AssistAgreeLayer"));
    ASSERT_TRUE(player.tap("Button_Qihe_1"));
    ASSERT_TRUE(player.waitFor([&] { return assists().getQiheLevelInfo()[0] == 1; }, "the tacit level", kNet));
    player.wait(2);
    EXPECT_GT(power(), placed);
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn("AssistFightLayer"));

    // A friend's hero completes the main hero's bond: each leading role's bond is with another.
    static const std::map<int, int> partner{{77, 79}, {79, 77}, {80, 78}, {78, 80}};
    const int kBondedFriendHero = partner.at(me().getProfession());
    const long long raised = power();
    ASSERT_TRUE(player.tap("z7"));
    ASSERT_TRUE(settleOn("FriendRoleListLayer"));
    auto& friendsList = *dynamic_cast<assist::FriendRoleListLayer*>(player.top());
    ASSERT_FALSE(friendsList.roleList().empty());
    EXPECT_EQ(friendsList.roleList().front().role->id, kBondedFriendHero);  // a bond first
    ASSERT_TRUE(player.tap(*friendsList.itemButton(0)));
    ASSERT_TRUE(player.waitFor([&] { return assists().getFriendIconInfo().friendRoleId == kBondedFriendHero; },
                               "the friend's hero", kNet));
    ASSERT_TRUE(settleOn("AssistFightLayer"));
    EXPECT_TRUE(player.find("z7.btn_icon")->isVisible());
    EXPECT_GT(power(), raised);

    const long long borrowed = power();
    ASSERT_TRUE(player.reLogin());
    EXPECT_TRUE(assists().getGridList()[0]);
    EXPECT_TRUE(assists().isInAssist(1, chosen));
    EXPECT_EQ(assists().getQiheLevelInfo()[0], 1);
    EXPECT_EQ(assists().getFriendIconInfo().friendRoleId, kBondedFriendHero);
    EXPECT_EQ(power(), borrowed);
}

// The hero picker lives on the kept assist screen: sliding it in and out, time after time, leaves it full size; so
// does the friend hero list.
TEST_F(AssistJourney, TheHeroPickerSlidesInFullSizeEveryTime) {
    ASSERT_TRUE(openWithFirstSlot());
    for (int round = 1; round <= 3; ++round) {
        ASSERT_TRUE(player.tap("z1"));
        player.wait(1);
        auto* picker = player.find("role_select");
        ASSERT_TRUE(picker && picker->isVisible()) << "opening " << round;
        EXPECT_FLOAT_EQ(picker->getScaleX(), 1.0f) << "opening " << round;
        EXPECT_FLOAT_EQ(picker->getScaleY(), 1.0f) << "opening " << round;
        EXPECT_EQ(int{picker->getOpacity()}, 255) << "opening " << round;
        ASSERT_TRUE(player.tap("btn_shousuo"));
        player.wait(1);
        ASSERT_FALSE(picker->isVisible()) << "closing " << round;
    }
    // The friend hero list is a screen of its own, built afresh at each opening.
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(player.tap("z7"));
        ASSERT_TRUE(settleOn("FriendRoleListLayer"));
        player.wait(1);
        auto* list = player.find("role_select");
        ASSERT_TRUE(list);
        EXPECT_FLOAT_EQ(list->getScaleX(), 1.0f) << "opening " << round;
        EXPECT_EQ(int{list->getOpacity()}, 255) << "opening " << round;
        ASSERT_TRUE(player.tap("btn_shousuo"));
        ASSERT_TRUE(settleOn("AssistFightLayer"));
    }
}

// A re-login builds the heroes anew, while the screen is open or while it is kept closed with its picker open: the
// picker then offers the new heroes, never the emptied ones it was filled with (no quality, no name).
TEST_F(AssistJourney, ThePickerOffersTheHeroesOfTheLatestLogin) {
    auto* shown = openWithFirstSlot();
    ASSERT_TRUE(shown);
    auto& screen = *shown;
    ASSERT_TRUE(player.tap("z1"));
    player.wait(1);
    const auto offersTheHeroesOfNow = [&] {
        const auto& heroes = player.game().get<model::CardRoleManager>();
        const auto& candidates = screen.picker().candidates();
        return !candidates.empty() && std::all_of(candidates.begin(), candidates.end(), [&](const auto& c) {
            return c.hero->quality > 0 && heroes.getRoleByGmid(c.hero->gmId) == c.hero;
        });
    };
    ASSERT_TRUE(offersTheHeroesOfNow());

    ASSERT_TRUE(player.reLogin());
    ASSERT_TRUE(screen.picker().isOpen());
    EXPECT_TRUE(offersTheHeroesOfNow()) << "after a re-login with the screen open";

    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn("ArmyLayer"));
    ASSERT_TRUE(player.reLogin());
    ASSERT_TRUE(player.tap("btn_zhuzhan"));
    ASSERT_TRUE(settleOn("AssistFightLayer"));
    ASSERT_EQ(player.top(), &screen);  // the kept screen, its picker open as it was left
    ASSERT_TRUE(screen.picker().isOpen());
    EXPECT_TRUE(offersTheHeroesOfNow()) << "after a re-login with the screen closed";
}

TEST_F(AssistJourney, ALockedSlotSaysItsConditionAndARefusedOpeningChangesNothing) {
    ASSERT_TRUE(player.tap("roleBtn"));
    ASSERT_TRUE(settleOn("ArmyLayer"));
    ASSERT_TRUE(player.tap("btn_zhuzhan"));
    ASSERT_TRUE(settleOn("AssistFightLayer"));
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("txt_kaifang4"))->getText(), "无量山第10层开启");
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("txt_kaifang6"))->getText(), "VIP3开启");
    ASSERT_TRUE(player.tap("z4"));  // a tower floor the player has not cleared: only the toast
    player.settle();
    EXPECT_FALSE(assists().getGridList()[3]);
    player.refuseNext<c2s::OPEN_ASSISTANT_GRID>(3901);
    ASSERT_TRUE(player.tap("z2"));
    ASSERT_TRUE(settleOn("AssistFightLayer"));
    EXPECT_FALSE(assists().getGridList()[1]);
    EXPECT_FALSE(player.find("z2.icon_jia")->isVisible());
}

}  // namespace
}  // namespace nf::test
