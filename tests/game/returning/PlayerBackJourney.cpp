// The returning-player event as players meet it. A returned account sees the town's button with its red point,
// takes the gift, enters a cast inviter's code (an empty one toasts), claims a finished task and goes to the
// campaign from another; seven days after the return the button is gone and the open screen closes. An ordinary
// account calls a lapsed friend back from the friends list, and the friend's button goes at once.
#include <gtest/gtest.h>

#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/common/kit/Part.h"
#include "game/data/Texts.h"
#include "game/features/returning/PlayBackManager.h"
#include "game/features/returning/PlayerBackScreens.h"
#include "returning/Returning.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKButton.h"

namespace nf::test {
namespace {

using returning::PlayBackManager;

constexpr int kLevel = 30;
constexpr int kLoginTask = 10, kCampaignTask = 1;
constexpr std::string_view kCastCode = "JH2026YW";
constexpr double kHour = 3600;

std::int64_t accountOf(server::Server& s, const std::string& name) {
    return s.db().scalar("SELECT id FROM accounts WHERE user_id = ?", {name}).value_or(0);
}

/// A returned account, the return this many seconds ago.
JourneyOptions returnedAccount(double ago = kHour) {
    return {.start = JourneyOptions::Start::Game, .prepare = [ago](server::Server& s) {
                addCharacter(s, "back", kLevel);
                server::returning::markReturned(s, accountOf(s, "back"), std::int64_t(s.now() - ago));
            }};
}

/// The task row of a task, or null.
QKWidget* rowOf(JourneyPlayer& player, int taskId) {
    auto* screen = dynamic_cast<returning::PlayerBackMainLayer*>(player.top());
    if (!screen) return nullptr;
    const auto& list = player.game().get<PlayBackManager>().showTaskList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].taskid == taskId) return screen->rowAt(int(i));
    return nullptr;
}

TEST(PlayerBackJourney, TheGiftTheInviteCodeATaskAndTheEndOfTheWeek) {
    JourneyPlayer player(returnedAccount());
    ASSERT_TRUE(enterTownAs(player, "back"));
    auto& back = player.game().get<PlayBackManager>();
    ASSERT_TRUE(player.waitFor([&] { return back.playerBackOpenSatus(); }, "the return record", kNet));
    player.settle();
    ASSERT_TRUE(player.find("playerBackBtn")->isVisible());
    EXPECT_TRUE(back.checkRedPoint());
    ASSERT_TRUE(player.tap("playerBackBtn"));
    ASSERT_TRUE(player.waitFor("PlayerBackMainLayer", kNet));
    player.settle();

    // The return gift.
    ASSERT_TRUE(player.tap("btn_lingqu"));
    ASSERT_TRUE(closeRewardsBackTo(player, "PlayerBackMainLayer"));
    EXPECT_FALSE(player.find("btn_lingqu")->isTouchEnabled());
    EXPECT_EQ(back.getRecallReturnInfo()->rewardGot & 1, 1);

    // The recall reward: an empty code toasts, the cast inviter's is accepted and closes the popup.
    ASSERT_TRUE(player.tap("btn_zhaohui"));
    ASSERT_TRUE(player.waitFor("PlayerBackRewardLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    EXPECT_TRUE(toastSays(player, data::text("playerbackReward_code_null")));
    ASSERT_TRUE(player.tap("txt_shurukuang1"));
    player.type(kCastCode);
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return back.getRecallReturnInfo()->fromPlayerId != 0; }, "the code", kNet));
    player.settle();
    if (player.topName() != "PlayerBackMainLayer") {
        ASSERT_TRUE(closeRewardsBackTo(player, "PlayerBackMainLayer"));
    }
    EXPECT_EQ(player.game().get<AlertManager>().getLayerByName("PlayerBackRewardLayer"), nullptr);
    EXPECT_FALSE(player.find("btn_zhaohui")->isTouchEnabled());

    // The tasks: the finished login task first; its claim takes it off the list.
    ASSERT_TRUE(player.tap("btn_huigui2"));
    player.settle();
    ASSERT_FALSE(back.showTaskList().empty());
    EXPECT_EQ(back.showTaskList().front().taskid, kLoginTask)
        << "state " << back.showTaskList().front().state << ", login task " << back.task(kLoginTask)->state;
    QKWidget* login = rowOf(player, kLoginTask);
    ASSERT_TRUE(login);
    ASSERT_TRUE(player.tap(*kit::part<QKWidget>(*login, "btn_lingqu")));
    ASSERT_TRUE(closeRewardsBackTo(player, "PlayerBackMainLayer"));
    EXPECT_EQ(back.task(kLoginTask)->state, 2);
    EXPECT_FALSE(back.checkRedPoint()) << "the gift is taken and no task waits";
    EXPECT_NE(back.showTaskList().front().taskid, kLoginTask);
    EXPECT_TRUE(player.find("panel_renwu")->isVisible()) << "the update kept the task page";

    // The campaign task's go button opens the campaign.
    QKWidget* campaign = rowOf(player, kCampaignTask);
    ASSERT_TRUE(campaign);
    ASSERT_TRUE(player.tap(*kit::part<QKWidget>(*campaign, "btn_qianwang")));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() != "PlayerBackMainLayer"; }, "the campaign", kNet));
    player.settle();
    EXPECT_NE(player.topName(), "PlayerBackMainLayer");
}

TEST(PlayerBackJourney, SevenDaysAfterTheReturnTheScreenClosesAndTheButtonGoes) {
    constexpr double kLeft = 20;
    JourneyPlayer player(returnedAccount(double(PlayBackManager::kWindow) - kLeft));
    ASSERT_TRUE(enterTownAs(player, "back"));
    auto& back = player.game().get<PlayBackManager>();
    ASSERT_TRUE(player.waitFor([&] { return back.playerBackOpenSatus(); }, "the return record", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("playerBackBtn"));
    ASSERT_TRUE(player.waitFor("PlayerBackMainLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_zhaohui"));
    ASSERT_TRUE(player.waitFor("PlayerBackRewardLayer", kNet));
    // The event ends with the recall popup over its screen: both close, once, a second after the end.
    player.wait(kLeft + 2);
    EXPECT_EQ(player.game().get<AlertManager>().getLayerByName("PlayerBackMainLayer"), nullptr);
    EXPECT_EQ(player.game().get<AlertManager>().getLayerByName("PlayerBackRewardLayer"), nullptr);
    EXPECT_EQ(player.topName(), "MenuLayer");
    ASSERT_TRUE(player.reLogin());
    player.settle();
    EXPECT_FALSE(player.find("playerBackBtn")->isVisible());
}

TEST(PlayerBackJourney, AnOrdinaryAccountCallsALapsedFriendBack) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& s) { addCharacter(s, "caller", kLevel); }});
    ASSERT_TRUE(enterTownAs(player, "caller"));
    EXPECT_FALSE(player.find("playerBackBtn")->isVisible());
    if (player.whyNotTappable(*player.find("btn_friends"))) {
        ASSERT_TRUE(player.tap("btn_change"));
        player.wait(1);
    }
    ASSERT_TRUE(player.tap("btn_friends"));
    ASSERT_TRUE(player.waitFor("FriendLayer", kNet));
    player.settle();
    std::vector<QKWidget*> buttons;
    visibleNamed(*player.top(), "Btn_zhaohui", buttons);
    ASSERT_GE(buttons.size(), 1u) << "the friends away seven and thirty days";
    const std::size_t before = buttons.size();
    ASSERT_TRUE(player.tap(*buttons.front()));
    ASSERT_TRUE(player.waitFor("FriendRecall", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_zhaohui"));
    ASSERT_TRUE(player.waitFor("FriendLayer", kNet)) << "the popup closes on the call";
    player.settle();
    EXPECT_TRUE(toastSays(player, data::text("PlayBackManager_zhaohui_suc")));
    buttons.clear();
    visibleNamed(*player.top(), "Btn_zhaohui", buttons);
    EXPECT_EQ(buttons.size(), before - 1) << "the called friend's button went at once";
}

}  // namespace
}  // namespace nf::test
