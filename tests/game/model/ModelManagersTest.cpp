// The small managers around the player: new-marks batched to the server, head icons, the device's settings and the
// real-name count, and the invite code of a registration.
#include <gtest/gtest.h>

#include "game/features/login/LoginManager.h"
#include "game/features/settings/SettingManager.h"
#include "game/model/PlayerFixture.h"
#include "game/model/PlayerHeadIconManager.h"
#include "game/model/RedPointManager.h"
#include "messages/login.h"

namespace nf::model {
namespace {

using settings::SettingManager;
using ModelManagers = test::PlayerFixture;

// A change goes two ways: at once into the state that isRedPointEnabled reads, and into a pending
// list that waits for the timed flush.
TEST_F(ModelManagers, NewMarksKeepTheLastFlagOfEachFunctionUntilTheFlush) {
    auto& marks = game.emplace<RedPointManager>();
    deliver(s2c::ALL_FUNCTION_STATE{std::vector<c2s::FuncState>{{3, true}}});
    EXPECT_TRUE(marks.isRedPointEnabled(3));
    EXPECT_FALSE(marks.isRedPointEnabled(9));  // never listed
    marks.setRedPointEnabled(9, true);
    marks.setRedPointEnabled(9, false);
    marks.setRedPointEnabled(3, false);
    EXPECT_EQ(marks.stateList().size(), 2u);  // 9 appended
    // Three calls leave two pairs: the second call for 9 overwrote its flag in place, so the order
    // is that of each function's first change.
    EXPECT_EQ(marks.updateList(), (std::vector<std::pair<int, bool>>{{9, false}, {3, false}}));
    step(0);
    step(RedPointManager::kFlushMs / 1000);  // the minute's flush
    EXPECT_TRUE(marks.updateList().empty());
    marks.flushToServer();  // nothing pending: nothing to send
    EXPECT_FALSE(marks.isRedPointEnabled(9));
}

TEST_F(ModelManagers, HeadIconsComeAsAListAndOneByOne) {
    auto& icons = game.emplace<PlayerHeadIconManager>();
    auto& p = makePlayer();
    int added = 0, set = 0;
    director->listen(scope, PlayerHeadIconManager::Add_Icon, [&] { ++added; });
    director->listen(scope, PlayerHeadIconManager::Set_Icon, [&](int id) { set = id; });
    EXPECT_FALSE(icons.check());
    EXPECT_TRUE(icons.isRequest());
    deliver(s2c::UPDATE_ICON_NOTIFY{std::vector<int>{0, 9999}});  // no hero rows: nothing added, still announced
    EXPECT_EQ(added, 1);
    // The list is still unset, which differs from being empty: unknown ids raise Add_Icon without
    // starting it.
    EXPECT_FALSE(icons.getIconList());
    deliver(s2c::UPDATE_ICON_NOTIFY{std::vector<int>{79}});  // before the list: it starts the list
    EXPECT_EQ(icons.getIconList(), std::vector<int>{79});
    // The full list replaces what was gathered before it, so 79 is gone rather than merged in.
    deliver(s2c::HAVE_ICON_NOTIFY{std::vector<int>{77, 78}});
    EXPECT_EQ(icons.getIconList(), (std::vector<int>{77, 78}));
    deliver(s2c::CHANGE_ICON_NOTIFY{78});
    EXPECT_EQ(p.getHeadIconId(), 78);
    EXPECT_EQ(set, 78);
}

TEST_F(ModelManagers, TheDevicesSettingsAreStoredInvertedAndSurviveTheAccount) {
    auto& store = game.get<LocalStore>();
    {
        // The inner block ends this manager's life, so the one built after it can know the changes
        // only through the store.
        SettingManager fresh;
        // With nothing stored yet everything counts as on, which is why the stored flag means off.
        EXPECT_TRUE(fresh.getIsOpenMusic() && fresh.getIsOpenVolume() && fresh.getIsOpenChat());
        ASSERT_FALSE(fresh.getPushList().empty());
        for (const auto& row : fresh.getPushList()) EXPECT_TRUE(fresh.getConfigPushById(row.id));
        fresh.changeIsOpenMusic();
        EXPECT_TRUE(store.getBool(SettingManager::kMusicKey));  // true means off
        fresh.saveConfigPushById(fresh.getPushList().front().id, false);
    }
    SettingManager again;
    EXPECT_FALSE(again.getIsOpenMusic());
    EXPECT_TRUE(again.getIsOpenVolume());
    EXPECT_FALSE(again.getConfigPushById(again.getPushList().front().id));
    // A restart must not bring back the defaults: music stays off.
    again.restart();
    EXPECT_FALSE(again.getIsOpenMusic());
}

TEST_F(ModelManagers, DisplaySettingsChangeOnlyOnTheServersWord) {
    auto& settings = game.emplace<SettingManager>();
    deliver(s2c::SETTING_CONFIG{false, true, false});
    EXPECT_TRUE(settings.getConfigPushById(SettingManager::getTequanId()));  // the VIP level is hidden
    EXPECT_TRUE(settings.getConfigPushById(SettingManager::getEquipIndex()));
    // Sending changes nothing by itself; the flag turns only when a result of true arrives.
    settings.sendVipTequanChange();
    deliver(s2c::SETTING_SAVE_CONFIG_RESULT{false});
    // isVipShow is the opposite of the row's flag: hidden reads true there and false here.
    EXPECT_FALSE(settings.isVipShow());  // refused: as it was
    // No second request goes out before this answer, so the refusal has not dropped the waiting
    // change.
    deliver(s2c::SETTING_SAVE_CONFIG_RESULT{true});
    EXPECT_TRUE(settings.isVipShow());
}

TEST_F(ModelManagers, PlayTimeCountsFromTheRealNameAnswer) {
    auto& settings = game.emplace<SettingManager>();
    makePlayer();
    EXPECT_EQ(settings.getTotalSec(), 0);  // no code yet
    settings.setAntiCode(1);               // nothing known to change
    EXPECT_FALSE(settings.AntiaddictionCode());
    // The third field is the time already played: 3600 s plus the 600 s stepped next gives 4200.
    deliver(s2c::REAL_NAME_RESULT{1, 0, 3600, 0});
    step(600);
    EXPECT_EQ(settings.getTotalSec(), 4200);
    // The reset drops the earlier 4200 s and counts on from the present moment, so 30 s later the
    // total is 30.
    settings.dailyReset();
    step(30);
    EXPECT_EQ(settings.getTotalSec(), 30);
    settings.setAntiCode(4);  // no such index
    EXPECT_EQ(settings.AntiaddictionCode(), 1);
    // The argument is an index and not the code itself: index 1 yields code 2, while 4 above left
    // code 1 standing.
    settings.setAntiCode(1);
    EXPECT_EQ(settings.AntiaddictionCode(), 2);
    settings.restart();
    EXPECT_EQ(settings.getTotalSec(), 0);
}

TEST(LoginManager, AnInviteCodeOutside32BitsIsNoCode) {
    // The limits are tried at the largest int and one step beyond either end, which gives 0
    // instead of wrapping or clamping. The whole text must be a number: "12a" gives 0, not 12.
    const std::pair<std::string_view, int> cases[] = {
        {"123", 123}, {"2147483647", 2147483647}, {"2147483648", 0}, {"-2147483649", 0}, {"12a", 0}, {"", 0}};
    for (const auto& [text, code] : cases) EXPECT_EQ(login::LoginManager::inviteCodeOf(text), code) << text;
}

}  // namespace
}  // namespace nf::model
