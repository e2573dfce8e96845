// What the server grants, as the player sees it in the real client: one reward as a toast, several in the list
// popup with every hero first on a screen of its own, the holds of features that show their own result, the
// bonus-drop popup, prestige counted once, and the table's size by the number of rewards.
#include "game/common/RewardManager.h"

#include <cmath>

#include <gtest/gtest.h>

#include "framework/core/Director.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/GetHeroResultLayer.h"
#include "game/common/GiftListMessage.h"
#include "game/common/RewardListMessage.h"
#include "game/common/ToastMessage.h"
#include "game/data/GameEnums.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "support/PopupLayout.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::reward_manager_test {
namespace {

using data::EnumDropType;
// DropItem takes its type as a plain int, so the enum values are cast once here.
constexpr int kGoods = static_cast<int>(EnumDropType::GOODS), kHero = static_cast<int>(EnumDropType::ROLE),
              kCoin = static_cast<int>(EnumDropType::COIN), kPrestige = static_cast<int>(EnumDropType::WEIWANG);
// The first test reads some of these ids back by name: kIron shows as 玄铁, kHeroSoul as 萧望川魂魄 and
// kBigExpPill as 大经验丹.
constexpr int kIron = 1101, kSteel = 1102, kHeroSoul = 4001, kBigExpPill = 1004, kHeroA = 1, kHeroB = 2;

// Builds a drop in the order type, id, amount. Coins and prestige are passed without an id, since
// the type alone says what they are.
s2c::DropItem item(int type, std::optional<int> id, long long number) { return {type, id, number}; }

// The test framework builds a new fixture for each test, so each starts with its own player and no
// held rewards from the one before.
struct RewardManagerTest : testing::Test {
    test::JourneyPlayer player;
    RewardManager& rewards() { return the<RewardManager>(); }
    // Sends the drops through the protocol, the way a server message arrives, and then runs one
    // frame before the test looks at the scene.
    void receive(std::vector<s2c::DropItem> items) {
        the<net::Protocol>().dispatch(s2c::REWARD_INFO{std::move(items)});
        player.frame();
    }
    /// The newest reward toast on the scene, or null.
    ToastMessage* rewardToast() const {
        ToastMessage* newest = nullptr;
        // The loop does not stop at the first match, so the last one in child order wins. The
        // layout path tells a reward toast from a plain toast, which has the same class.
        for (const auto& layer : player.scene()->getBaseLayer()->childLayers())
            if (auto* toast = dynamic_cast<ToastMessage*>(layer.get());
                toast && toast->layoutPath() == RewardManager::kToastLayout && toast->getName() == "ToastMessage")
                newest = toast;
        return newest;
    }
    // Null while no list is on the stack; the cast passes a null through.
    RewardListMessage* list() const {
        return dynamic_cast<RewardListMessage*>(the<AlertManager>().getLayerByName(RewardManager::kListPath));
    }
    std::int64_t prestige() { return the<model::MainPlayer>().record().weiwang; }
    // Ten drops with the heroes at the fifth and tenth places, so a hero must be picked out from
    // among goods. Each group of four has amounts 2 to 5.
    std::vector<s2c::DropItem> tenWithTwoHeroes() {
        std::vector<s2c::DropItem> items;
        for (int i = 0; i < 4; ++i) items.push_back(item(kGoods, kIron, i + 2));
        items.push_back(item(kHero, kHeroA, 1));
        for (int i = 0; i < 4; ++i) items.push_back(item(kGoods, kSteel, i + 2));
        items.push_back(item(kHero, kHeroB, 1));
        return items;
    }
};

TEST_F(RewardManagerTest, OneRewardRisesAsAToastWithNameAndAmount) {
    receive({item(kGoods, kIron, 5)});
    ToastMessage* toast = rewardToast();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->find<QKLabel>("text")->getText(), "玄铁+5");
    EXPECT_EQ(player.top(), nullptr) << "a toast is no screen";
    // No wait before this one: the second reward comes straight after the first, and the lookup
    // must give the newer toast.
    receive({item(kGoods, kHeroSoul, 3)});
    ASSERT_TRUE(rewardToast());
    EXPECT_EQ(rewardToast()->find<QKLabel>("text")->getText(), "萧望川魂魄 +3") << "a hero soul has a blank";
    // Looks the toast up again at each call, because every reward brings a new one and a kept
    // pointer would be stale.
    const auto marked = [&] { return rewardToast()->find("img_icon")->getChildByName("img_piece_mark") != nullptr; };
    EXPECT_TRUE(marked()) << "a hero's soul is a fragment of him";
    // An experience pill is a soul of the experience kind: whole goods, without the fragment's mark.
    player.wait(3);
    receive({item(kGoods, kBigExpPill, 2)});
    ASSERT_TRUE(rewardToast());
    EXPECT_EQ(rewardToast()->find<QKLabel>("text")->getText(), "大经验丹 +2");
    EXPECT_FALSE(marked());
    player.wait(3);
    // By now 3 s have passed, longer than a toast lives, so the toast found next can only be the
    // coin's.
    receive({item(kCoin, std::nullopt, 500)});
    ASSERT_TRUE(rewardToast());
    // The plain toast has another layout path, so rewardToast() passes over it and null means that
    // the reward toast itself is gone.
    toastMessage("普通");
    player.frame();
    EXPECT_EQ(rewardToast(), nullptr) << "a plain toast replaces the reward toast";
}

TEST_F(RewardManagerTest, ARewardClaimedInAPopupStandsInFullOverItForASecond) {
    auto& popup = rewards().showGiftListLayer(1, true, {});
    player.settle();
    receive({item(kCoin, std::nullopt, 2000)});
    ToastMessage* toast = rewardToast();
    ASSERT_TRUE(toast);
    const auto backdrop = popup.parentPanel();
    ASSERT_TRUE(backdrop);
    // Z orders compare only between siblings, so the shared parent is checked before the order
    // below means anything.
    EXPECT_EQ(toast->getParent(), backdrop->getParent()) << "one layer of the scene holds both";
    EXPECT_GT(toast->getLocalZOrder(), backdrop->getLocalZOrder()) << "drawn over the popup, not under it";
    const float centre = ToastMessage::defaultPosition().y + 80;  // it rises from 80 below the window's centre
    player.wait(0.3);
    // After 0.3 s for the rise, the toast is sampled each 0.1 s for about a second. The pointer is
    // asserted first, since the checks after it read through it.
    for (double t = 0.3; t < 1.3; t += 0.1) {
        ASSERT_EQ(rewardToast(), toast) << t;
        EXPECT_EQ(toast->getOpacity(), 255) << t;
        EXPECT_NEAR(toast->getPositionY(), centre, 4.5) << t;
        player.wait(0.1);
    }
    // About 1.3 s have gone by in the loop, so this brings the total to 1.8 s, past the toast's
    // life.
    player.wait(0.5);
    EXPECT_EQ(rewardToast(), nullptr) << "gone after its 1.6 s";
    EXPECT_NE(the<AlertManager>().getLayerByName(RewardManager::kGiftPath), nullptr) << "the popup stays";
}

TEST_F(RewardManagerTest, TenRewardsWithTwoHeroesShowEachHeroThenTheList) {
    receive(tenWithTwoHeroes());
    // The list is already on the stack while the heroes are shown in front of it, and its ten
    // entries include the two heroes.
    ASSERT_TRUE(list());
    EXPECT_EQ(list()->rewardList().length(), 10);
    ASSERT_TRUE(player.waitFor("GetHeroResultLayer"));
    EXPECT_EQ(dynamic_cast<GetHeroResultLayer*>(player.top())->heroId(), kHeroA);
    player.settle();
    EXPECT_EQ(stackFaults(player), std::vector<std::string>{}) << "the hero's card hides the list";
    // The marquee scrolls along the window's foot over every screen: the card's texts, "点击任意处继续" the lowest,
    // stand clear above its band.
    const auto clearOfTheMarquee = [](const auto& self, const engine::Node& node) -> void {
        // A lambda cannot name itself, so it is handed itself as self to walk down the tree.
        // Labels without text are skipped.
        if (const auto* label = dynamic_cast<const QKLabel*>(&node); label && !label->getString().empty()) {
            EXPECT_GE(test::textBox(*label).minY(), test::kMarqueeBandTop + 3) << label->getString();
        }
        for (const auto& child : node.getChildren()) self(self, *child);
    };
    clearOfTheMarquee(clearOfTheMarquee, *player.top());
    player.tapAt({568, 320});
    ASSERT_TRUE(player.waitFor(
        [&] {
            // The class alone would not do: the first hero's card has the same one and may still
            // be on top, so the id is compared too.
            auto* hero = dynamic_cast<GetHeroResultLayer*>(player.top());
            return hero && hero->heroId() == kHeroB;
        },
        "the second hero"));
    player.settle();
    player.tapAt({568, 320});
    ASSERT_TRUE(player.waitFor("RewardListMessage"));
    auto* view = dynamic_cast<QKTableView*>(list()->find("btnTableView"));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->numberOfCells(), 11) << "past eight the first cell stays empty";
    player.settle();
    // A reward in the list opens its tip; a tap anywhere closes it again.
    ASSERT_TRUE(list()->strip().nodeAt(1));
    // Cell 0 is the empty one when there are more than eight rewards, so the first reward sits at
    // index 1.
    ASSERT_TRUE(player.tap(*list()->strip().nodeAt(1)->getChildByName("bg_icon")));
    ASSERT_TRUE(player.waitFor("ItemTipLayer"));
    player.settle();
    player.tapAt({100, 100});
    ASSERT_TRUE(player.waitFor("RewardListMessage"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok")) << "the list is in sight again";
    player.settle();
    EXPECT_EQ(player.top(), nullptr);
}

TEST_F(RewardManagerTest, ASingleRewardDuringAHoldIsToastedAndTheHeldListKept) {
    rewards().setStopShow(true);
    // Three drops make a list, which the hold keeps back together with its 40 prestige.
    receive({item(kGoods, kIron, 2), item(kGoods, kSteel, 3), item(kPrestige, std::nullopt, 40)});
    EXPECT_EQ(list(), nullptr);
    receive({item(kCoin, std::nullopt, 500)});
    ASSERT_TRUE(rewardToast()) << "one reward is toasted at once";
    ASSERT_TRUE(rewards().data());
    EXPECT_EQ(rewards().data()->items->size(), 3u) << "the held list stays";
    EXPECT_EQ(prestige(), 0) << "held prestige counts when it is shown";
    // Returns true when lifting the hold brought out something that was waiting, and false when
    // there was nothing, as the second call below shows.
    EXPECT_TRUE(rewards().setStopShow(false));
    ASSERT_TRUE(list());
    EXPECT_EQ(list()->rewardList().length(), 3);
    EXPECT_EQ(prestige(), 40);
    EXPECT_FALSE(rewards().setStopShow(false)) << "nothing is held any more";

    // A longer list replaces the one held before it.
    rewards().setStopShow(true);
    receive({item(kGoods, kIron, 2), item(kGoods, kSteel, 3)});
    receive({item(kGoods, kIron, 2), item(kGoods, kSteel, 3), item(kCoin, std::nullopt, 9)});
    // Three and not five: the later list takes the place of the earlier one and is not joined to
    // it.
    EXPECT_EQ(rewards().data()->items->size(), 3u);
}

TEST_F(RewardManagerTest, PrestigeIsAddedOnceAndAnnounced) {
    int announced = 0;
    Scope scope;
    the<Director>().listen(scope, RewardManager::REWARD_INFO, [&] { ++announced; });
    receive({item(kPrestige, std::nullopt, 30)});
    EXPECT_EQ(prestige(), 30);
    EXPECT_EQ(announced, 1);
    player.settle();
    // Two prestige drops in one message add up, 30 + 10 + 5 = 45, yet the message is announced
    // once.
    receive({item(kPrestige, std::nullopt, 10), item(kPrestige, std::nullopt, 5)});
    EXPECT_EQ(prestige(), 45);
    EXPECT_EQ(announced, 2) << "after a list with prestige too, so its counters stay right";
}

TEST_F(RewardManagerTest, BonusDropsAreHeldWhateverTheirCountAndShownOnTheirOwnGround) {
    rewards().setStopGodDropShow(true);
    // A single drop, which as a REWARD_INFO would be toasted even during a hold. Bonus drops have
    // a hold of their own that keeps back even one.
    the<net::Protocol>().dispatch(s2c::ACTIVITY_BATTLE_DROP{std::vector{item(kGoods, kIron, 2)}});
    player.frame();
    EXPECT_EQ(the<AlertManager>().getLayerByName(RewardManager::kGodDropPath), nullptr);
    EXPECT_TRUE(rewards().setStopGodDropShow(false));
    ASSERT_TRUE(player.waitFor("GodDropRewardListMessage"));
    EXPECT_FALSE(rewards().setStopGodDropShow(false));
    rewards().restart();
    EXPECT_FALSE(rewards().stopShow());
}

TEST_F(RewardManagerTest, ASecondListWaitsForTheFirstToClose) {
    receive({item(kGoods, kIron, 2), item(kGoods, kSteel, 3)});
    // Three rewards against the first list's two, so the length tells which list is on show.
    receive({item(kCoin, std::nullopt, 100), item(kGoods, kSteel, 4), item(kGoods, kIron, 6)});
    ASSERT_TRUE(list());
    EXPECT_EQ(list()->rewardList().length(), 2) << "the open list is not refilled under the player";
    player.settle();
    player.tap("btn_ok");
    // The popup may be missing for a moment between the two lists, so list() is checked for null
    // before it is read.
    ASSERT_TRUE(player.waitFor([&] { return list() && list()->isShow && list()->rewardList().length() == 3; },
                               "the second list"));
    EXPECT_EQ(the<AlertManager>().openLayers().size(), 1u) << "attached once";
}

TEST_F(RewardManagerTest, TheTableIsSizedByTheNumberOfRewards) {
    // From the numbers, 3 and 8 rewards take 115 each (345 and 920), while none and one share a
    // least width of 145. Nine would need 1035 but get 1136, with a tenth cell for the empty one
    // and inertia on.
    struct Case {
        int rewards;
        float width;
        int cells;
        bool inertia;
    } cases[] = {{0, 145, 0, false}, {1, 145, 1, false}, {3, 345, 3, false}, {8, 920, 8, false}, {9, 1136, 10, true}};
    for (const auto& c : cases) {
        const RewardTableLayout layout = rewardTableLayout(c.rewards);
        EXPECT_EQ(layout.width, c.width) << c.rewards;
        EXPECT_EQ(layout.cells, c.cells) << c.rewards;
        EXPECT_EQ(layout.inertia, c.inertia) << c.rewards;
    }
}

// A plain TEST, because the fixture's player has a fixed window and this one needs a new player
// for each width.
TEST(RewardListWidth, ALongStripShowsWholeCellsInsideTheWindowAtBothWidths) {
    for (const int width : {960, 1136}) {
        test::JourneyPlayer player({.width = width});
        QKArray<data::RewardDisplay> list;
        // Twelve coin rewards of 100 to 111, well past eight, so the strip is of the long kind. A
        // reward that cannot be resolved is left out.
        for (int i = 0; i < 12; ++i)
            if (auto reward = data::getReward({static_cast<int>(data::EnumDropType::COIN), 0, 100 + i}))
                list.push(*reward);
        the<RewardManager>().showRewardListLayer(list);
        ASSERT_TRUE(player.waitFor("RewardListMessage"));
        auto* view = dynamic_cast<QKTableView*>(player.find("btnTableView"));
        ASSERT_TRUE(view);
        const Rect box = view->getWorldBoundingBox();
        EXPECT_GE(box.minX(), 0) << width;
        EXPECT_LE(box.maxX(), static_cast<float>(width)) << width;
        // A fraction here would mean a cell cut off at the strip's edge.
        const float cells = box.size.width / RewardListMessage::kCellWidth;
        EXPECT_FLOAT_EQ(cells, std::round(cells)) << width << ": whole cells only";
    }
}

TEST_F(RewardManagerTest, APreviewRunsItsOkAfterClosing) {
    int oks = 0;
    auto& preview = rewards().showGiftListLayer(1, true, [&] {
        ++oks;
        EXPECT_EQ(the<AlertManager>().getLayerByName(RewardManager::kGiftPath), nullptr) << "closed first";
    });
    player.settle();
    EXPECT_TRUE(preview.find("btn_ok")->isVisible());
    player.tap("btn_ok");
    player.settle();
    // The check inside the callback runs only if the callback does, so the count proves that it
    // ran, and just once.
    EXPECT_EQ(oks, 1);
}

}  // namespace
}  // namespace nf::reward_manager_test
