// What the server grants, as a logged-in player sees it: one item rises as a toast; ten rewards with two heroes show
// each hero on its own screen and then the list; a single reward during a hold is toasted while the held list waits;
// and a material the player lacks leads to the list of where it is got, whose rows open the mall and the recruit hall.
#include <gtest/gtest.h>

#include "Server.h"
#include "common/RewardPush.h"
#include "framework/core/Director.h"
#include "framework/core/SceneManager.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/GetHeroResultLayer.h"
#include "game/common/ResGetWayLayer.h"
#include "game/common/ResGetWayManager.h"
#include "game/common/RewardListMessage.h"
#include "game/common/RewardManager.h"
#include "game/connection/CommonManager.h"
#include "game/connection/GameConnectionHost.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/features/login/LoginManager.h"
#include "game/features/mall/MallLayer.h"
#include "game/model/MainPlayer.h"
#include "messages/login.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::test {
namespace {

using data::EnumDropType;
constexpr int kGoods = static_cast<int>(EnumDropType::GOODS), kHero = static_cast<int>(EnumDropType::ROLE),
              kCoin = static_cast<int>(EnumDropType::COIN);
constexpr int kIron = 1101, kSteel = 1102, kStarStone = 1151;

s2c::DropItem item(int type, std::optional<int> id, long long number) { return {type, id, number}; }

class RewardJourney : public ::testing::Test {
protected:
    RewardJourney() {
        for (std::string_view path : {SceneType::HOME, SceneType::LOGIN})
            if (!SceneManager::hasScene(path))
                SceneManager::registerScene(std::string(path), [](const SceneData&) -> engine::ScenePtr {
                    return std::make_shared<BaseScene>();
                });
    }

    void enter(const std::string& account) {
        auto& game = player.game();
        auto& host = game.get<connection::GameConnectionHost>();
        host.chosenServer = [this] {
            return connection::ServerChoice{1, "127.0.0.1:" + std::to_string(player.server().port())};
        };
        host.loginData = [account] {
            connection::LoginSources sources;
            sources.savedUserName = account;
            return sources;
        };
        std::optional<bool> empty;
        Scope scope;
        game.get<Director>().listen(scope, login::LoginManager::LOGIN_RESULT,
                                    [&](const s2c::LOGIN_RESULT& answer) { empty = answer.empty.value_or(false); });
        game.get<connection::CommonManager>().setAutoConnect(true);
        game.get<connection::CommonManager>().loginServer();
        ASSERT_TRUE(player.waitFor([&] { return empty.has_value(); }, "the login answer", kNet));
        if (*empty) game.get<login::LoginManager>().regist({"林清风", 1, 78, 0, std::nullopt});
        ASSERT_TRUE(player.waitFor([&] { return game.get<model::MainPlayer>().bIsEnterGame(); }, "the entry", kNet));
        player.settle();
        accountId = player.account(account)->id;
        town = player.topName();
    }

    /// The text of the newest toast, empty without one.
    std::string toastText() {
        auto* toast = player.scene() ? player.scene()->findDescendant("ToastMessage") : nullptr;
        auto* label = toast ? dynamic_cast<QKLabel*>(toast->findDescendant("text")) : nullptr;
        return label ? label->getText() : std::string();
    }
    void leaveHero(int id) {
        ASSERT_TRUE(player.waitFor(
            [&] {
                auto* hero = dynamic_cast<GetHeroResultLayer*>(player.top());
                return hero && hero->heroId() == id;
            },
            "the hero's screen", kNet));
        player.settle();
        player.tapAt({player.designSize().width / 2, 320});
    }

    JourneyPlayer player;
    std::int64_t accountId = 0;
    std::string town;  // what the town shows on top once entered
};

TEST_F(RewardJourney, OneItemThenTenWithTwoHeroesThenAHoldThatKeepsItsList) {
    enter("reward01");
    server::pushRewardInfo(player.server(), accountId, {item(kGoods, kIron, 5)});
    ASSERT_TRUE(player.waitFor([&] { return toastText() == "玄铁+5"; }, "the toast", kNet));
    EXPECT_EQ(player.topName(), town) << "a toast is no screen";

    std::vector<s2c::DropItem> ten;
    for (int i = 0; i < 4; ++i) ten.push_back(item(kGoods, kIron, i + 2));
    ten.push_back(item(kHero, 3, 1));
    for (int i = 0; i < 4; ++i) ten.push_back(item(kGoods, kSteel, i + 2));
    ten.push_back(item(kHero, 4, 1));
    server::pushRewardInfo(player.server(), accountId, ten);
    leaveHero(3);
    leaveHero(4);
    ASSERT_TRUE(player.waitFor("RewardListMessage"));
    auto* list = dynamic_cast<RewardListMessage*>(player.top());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rewardList().length(), 10);
    player.settle();
    // Ten do not fit the window at rest: a drag along the strip brings the last of them whole into it.
    auto* strip = dynamic_cast<QKTableView*>(player.find("bg.btnTableView"));
    ASSERT_NE(strip, nullptr);
    const Vec2 low = strip->convertToWorldSpace({0, 0});
    const Vec2 high = strip->convertToWorldSpace({strip->getSize().width, strip->getSize().height});
    ASSERT_EQ(strip->cellAtIndex(10), nullptr) << "the last is out of view at rest";
    for (int i = 0; i < 3; ++i)
        player.drag({high.x - 20, (low.y + high.y) / 2}, {low.x + 20, (low.y + high.y) / 2}), player.settle();
    auto* last = strip->cellAtIndex(10);
    ASSERT_NE(last, nullptr) << "the last reward is reached";
    EXPECT_LE(last->convertToWorldSpace({RewardListMessage::kCellWidth, 0}).x, high.x + 0.5f);
    player.tap("btn_ok");
    player.settle();
    EXPECT_EQ(player.topName(), town);

    // A feature holds the lists while its own result shows; a single reward meanwhile is toasted, the list kept.
    auto& rewards = player.game().get<RewardManager>();
    rewards.setStopShow(true);
    server::pushRewardInfo(player.server(), accountId,
                           {item(kGoods, kIron, 2), item(kGoods, kSteel, 3), item(kCoin, std::nullopt, 800)});
    ASSERT_TRUE(player.waitFor([&] { return rewards.data().has_value(); }, "the held list", kNet));
    server::pushRewardInfo(player.server(), accountId, {item(kGoods, kSteel, 7)});
    ASSERT_TRUE(player.waitFor([&] { return toastText() == "精钢+7"; }, "the single reward", kNet));
    ASSERT_TRUE(rewards.data().has_value()) << "the held list is kept";
    EXPECT_TRUE(rewards.setStopShow(false));
    ASSERT_TRUE(player.waitFor("RewardListMessage"));
    EXPECT_EQ(dynamic_cast<RewardListMessage*>(player.top())->rewardList().length(), 3);
}

TEST_F(RewardJourney, ALackingMaterialLeadsToWhereItIsGot) {
    enter("reward02");
    // The star stone: the gift shop, the tower, the north cave and recruiting; a new player has the first and the last.
    ASSERT_TRUE(player.game().get<ResGetWayManager>().openResGetLayer(kStarStone, kGoods));
    ASSERT_TRUE(player.waitFor("ResGetWayLayer"));
    player.settle();
    auto* list = dynamic_cast<ResGetWayLayer*>(player.top());
    ASSERT_EQ(list->infoList, (std::vector<int>{1, 27}));
    // The gift shop's row opens the mall on its gift page, over the list.
    ASSERT_TRUE(player.tap(*list->rows().itemAt(0)->getChildByName("Button_Needmore_1")));
    ASSERT_TRUE(player.waitFor("MallLayer"));
    auto* shop = dynamic_cast<mall::MallLayer*>(player.top());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->curInfoIndex(), static_cast<int>(data::EnumMallType::NormalMall));
    EXPECT_EQ(shop->selectedIdx(), 2);
    player.settle();
    player.back();
    ASSERT_TRUE(player.waitFor("ResGetWayLayer")) << "the list stays under the page it opened";
    player.settle();
    ASSERT_TRUE(player.tap(*list->rows().itemAt(1)->getChildByName("Button_Needmore_1")));
    ASSERT_TRUE(player.waitFor("RecruitLayer", kNet)) << "recruiting opens its hall";
}

}  // namespace
}  // namespace nf::test
