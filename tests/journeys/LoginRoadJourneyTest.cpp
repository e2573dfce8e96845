// The login road on the player's side against the stand-in: a new account registers and enters with the server's
// values; a dropped socket re-logs in and keeps the state; a restarted server sends the client back to login with the
// progress kept; the server's clock refills stamina and starts a new day; a logout leaves nothing to the next account
// but the device's own settings.
#include <gtest/gtest.h>

#include "Server.h"
#include "framework/core/Director.h"
#include "framework/core/SceneManager.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/connection/CommonManager.h"
#include "game/connection/GameConnectionHost.h"
#include "game/data/ResourceUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/login/LoginManager.h"
#include "game/features/settings/SettingManager.h"
#include "game/model/MainPlayer.h"
#include "game/model/RoleNameStore.h"
#include "login/Players.h"
#include "messages/login.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKLabel.h"

namespace nf::test::login_road_journey_test {
namespace {

using model::MainPlayer;
using R = data::EnumRecoverableResType;

/// Frames a wait on the stand-in may take: its answers come over real sockets, which a busy machine slows.

/// Plain scenes where the road leads, for as long as the real ones are not registered.
void standInScenes() {
    for (std::string_view path : {SceneType::HOME, SceneType::LOGIN})
        if (!SceneManager::hasScene(path))
            SceneManager::registerScene(
                std::string(path), [](const SceneData&) -> engine::ScenePtr { return std::make_shared<BaseScene>(); });
}

class LoginRoad : public ::testing::Test {
protected:
    LoginRoad() { standInScenes(); }

    Game& game() { return player.game(); }
    MainPlayer& mainPlayer() { return game().get<MainPlayer>(); }

    /// Logs the account in to the stand-in; a new account is registered as the hero given.
    void enter(const std::string& account, const std::string& name = "林清风", int hero = 78) {
        auto& host = game().get<connection::GameConnectionHost>();
        // The port is read when the client asks for the server, not when this is set, so a login
        // after a restart gets the port in use then.
        host.chosenServer = [this] {
            return connection::ServerChoice{1, "127.0.0.1:" + std::to_string(player.server().port())};
        };
        // The account is captured by copy: the callback stays in the host after enter() returns,
        // when the string behind the reference may be gone, and a later re-login can still ask for
        // it.
        host.loginData = [account] {
            connection::LoginSources sources;
            sources.savedUserName = account;
            return sources;
        };
        // Three states are needed: unset while no answer has come, true for an account without a
        // hero, false for one that has one. An answer that leaves the flag out counts as false.
        std::optional<bool> empty;
        // Declared after the variable that the listener writes to by reference, so it is destroyed
        // before it. Listening starts ahead of loginServer(), so the answer cannot slip by.
        Scope scope;
        game().get<Director>().listen(scope, login::LoginManager::LOGIN_RESULT,
                                      [&](const s2c::LOGIN_RESULT& answer) { empty = answer.empty.value_or(false); });
        game().get<connection::CommonManager>().setAutoConnect(true);
        game().get<connection::CommonManager>().loginServer();
        // A failed ASSERT returns from enter() alone; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(player.waitFor([&] { return empty.has_value(); }, "the login answer", kNet));
        // Name and hero matter just for an account without a hero. Entering "lin" a second time
        // ignores both arguments and shows what the server has stored.
        if (*empty) game().get<login::LoginManager>().regist({name, 1, hero, 0, std::nullopt});
        ASSERT_TRUE(player.waitFor([&] { return mainPlayer().bIsEnterGame(); }, "the entry into the game", kNet));
        player.settle();
    }

    std::string sceneType() { return game().get<SceneManager>().currentSceneType(); }

    // The screen is checked while the test's last scene is still up; logging out first would put
    // the login scene in its place.
    ~LoginRoad() override {
        player.settle();
        player.checkScreen();
        game().get<settings::SettingManager>().LoginOut();  // the player's last check sees the login scene
        player.settle();
    }

    JourneyPlayer player;
};

TEST_F(LoginRoad, ANewAccountRegistersAndEntersWithTheServersValues) {
    enter("lin");
    const auto& p = mainPlayer();
    EXPECT_EQ(p.getPlayerName(), "林清风");
    EXPECT_EQ(p.getProfession(), 78);
    EXPECT_EQ(p.getLevel(), 1);
    EXPECT_EQ(p.getCoin(), 20000);
    EXPECT_EQ(p.getSycee(), 300);
    EXPECT_EQ(p.getZhenqi(), 100);
    EXPECT_GT(p.getExpMax(), 0);
    EXPECT_EQ(p.getPlayerId(), player.account("lin")->id);
    // The clock follows the server's, whatever the device says.
    EXPECT_NEAR(mainPlayer().getNowtime(), player.serverTime(), 2);
    EXPECT_EQ(mainPlayer().getRegisterDay(), 1);
    // The pair is the current value and the cap: a new account starts with its stamina full.
    EXPECT_EQ(mainPlayer().counter(R::PUSH_MAP), std::make_pair(120, 120));
    EXPECT_TRUE(p.getServerSwitchStatue(data::ServerSwitchType::HeartBreak));
    EXPECT_TRUE(p.isPayOpen());
    EXPECT_FALSE(p.bIsNewRole());  // reported once at the entry, then cleared
    EXPECT_FALSE(p.firstLoginMark());
    EXPECT_EQ(sceneType(), SceneType::HOME);
    EXPECT_TRUE(game().get<settings::SettingManager>().isVipShow());
}

TEST_F(LoginRoad, TheBonusTipAndTheRealNameConfirmAreTheSharedDialogs) {
    enter("lin");
    // Handed straight to the client's protocol, without the socket, so the next line can use it
    // with no wait. The end time lies 600 seconds ahead on the server's clock, so the bonus is
    // still running when the tip is asked for.
    s2c::MULTIPLE_OUTPUT_NOTIFY bonus{
        s2c::MultipleOutput{1, 200, static_cast<std::int64_t>(player.serverTime()) + 600}};
    game().get<net::Protocol>().dispatch(bonus);
    mainPlayer().showMultipleOutputInfo(1);
    ASSERT_TRUE(player.waitFor("TipsMessage"));
    game().get<AlertManager>().close();
    player.settle();

    game().get<settings::SettingManager>().tipJumpAnti();
    ASSERT_TRUE(player.waitFor("OperateSure"));
    EXPECT_TRUE(player.find("btn_cancel")->isVisible());
    ASSERT_TRUE(player.tap("btn_cancel"));
    player.settle();
    EXPECT_NE(player.topName(), "OperateSure");
}

TEST_F(LoginRoad, AShortOfZhuxinHuixinOrPrestigeNamesWhatIsShortAndOffersNoCoins) {
    enter("lin");
    using D = data::EnumDropType;
    // Pairs a resource with the member function that checks it, so one loop body covers the three;
    // a further resource of this kind needs just another row.
    const std::vector<std::pair<D, bool (MainPlayer::*)(std::int64_t, bool)>> checks{
        {D::ZHUXIN, &MainPlayer::isEnoughZhuxin},
        {D::HUIXIN, &MainPlayer::isEnoughHuixin},
        {D::WEIWANG, &MainPlayer::isEnoughWeiWang}};
    for (const auto& [kind, check] : checks) {
        // A million is far more than a new account holds, so the check must refuse; the toast it
        // raises is looked up one frame later.
        EXPECT_FALSE((mainPlayer().*check)(1000000, true));
        player.frame();
        auto* toast = player.scene()->findDescendant("ToastMessage");
        auto* label = toast ? dynamic_cast<QKLabel*>(toast->findDescendant("text")) : nullptr;
        ASSERT_NE(label, nullptr);
        // The expected text is built from the client's own template and resource name. A toast
        // left from the previous round would name another resource and fail here.
        EXPECT_EQ(label->getText(),
                  data::stringUtils::format(data::text("Common_good_buzu"), data::GetResourceName(kind)).value_or(""));
        EXPECT_NE(player.topName(), "UseCoinComfirmLayer");  // no coin bags for what coins cannot buy
    }
}

TEST_F(LoginRoad, ADroppedSocketReLogsInAndKeepsTheState) {
    enter("lin");
    int completions = 0;
    Scope scope;
    // Listening starts after the first entry, so the count covers just the re-login that follows
    // the drop.
    game().get<Director>().listen(scope, MainPlayer::RE_CONNECT_COMPLETE, [&] { ++completions; });
    player.dropConnection();
    ASSERT_TRUE(player.waitFor([&] { return completions == 1; }, "the re-login", kNet));
    EXPECT_TRUE(mainPlayer().bIsEnterGame());
    EXPECT_EQ(mainPlayer().getPlayerName(), "林清风");
    EXPECT_EQ(sceneType(), SceneType::HOME);
    // One login from enter() and one from the reconnection; a higher number would mean the client
    // logged in more than once after the drop.
    EXPECT_EQ(player.account("lin")->logins, 2);
}

TEST_F(LoginRoad, ARestartedServerSendsTheClientToLoginWithTheProgressKept) {
    enter("lin");
    // The quote, bracket and semicolon would end an SQL string early if the name were pasted into
    // a statement, so reading it back unchanged shows that it was stored as plain data.
    const std::string typed = "x'); DROP TABLE t;--";
    game().get<connection::CommonManager>().reName(typed);
    ASSERT_TRUE(player.waitFor([&] { return mainPlayer().getPlayerName() == typed; }, "the new name", kNet));
    player.wait(2);
    player.restartServer();
    ASSERT_TRUE(player.waitFor([&] { return sceneType() == SceneType::LOGIN; }, "the login scene", kNet));
    EXPECT_FALSE(mainPlayer().bIsEnterGame());

    // Had the restart lost the account, the answer would be empty and enter() would register the
    // default name, so the name check below tells a kept account from a new one.
    enter("lin");
    EXPECT_EQ(mainPlayer().getPlayerName(), typed);  // stored as typed, and every table still there
    EXPECT_EQ(mainPlayer().getCoin(), 20000);
}

TEST_F(LoginRoad, StaminaRefillsToTheCapOnTheServersClockAndTheDayResets) {
    enter("lin");
    auto& server = player.server();
    const auto account = player.account("lin")->id;
    ASSERT_TRUE(server::players::spendCounter(server, account, 1, 30));
    server::players::pushCounter(server, *server.sessionsOf(account).front(), 1);
    ASSERT_TRUE(
        player.waitFor([&] { return mainPlayer().counter(R::PUSH_MAP).first == 90; }, "the spent stamina", kNet));
    const auto* stamina = mainPlayer().GetChallengeTimesInfo(R::PUSH_MAP);
    ASSERT_TRUE(stamina && stamina->cdLeaveTimeOjb);
    // One unit comes back in 300 seconds, so the 30 missing ones take 9000 seconds to fill.
    EXPECT_DOUBLE_EQ(stamina->cdLeaveTimeOjb->totalSeconds(), 30 * 300);

    int resets = 0;
    Scope scope;
    game().get<Director>().listen(scope, MainPlayer::GAME_RESET, [&] { ++resets; });
    // Gives the rule a count other than zero before the day changes; otherwise the zero expected
    // after the reset would prove nothing.
    mainPlayer().addVipRuleTimeByCode(2000, 3);
    player.moveServerClock(86400);  // a day: past the refill and past midnight
    ASSERT_TRUE(player.waitFor([&] { return resets == 1; }, "the daily reset", kNet));
    EXPECT_EQ(mainPlayer().getVipRuleTimesByCode(2000), 0);
    EXPECT_TRUE(mainPlayer().getFirstLogin());
    EXPECT_TRUE(
        player.waitFor([&] { return mainPlayer().counter(R::PUSH_MAP).first == 120; }, "the full stamina", kNet));
    // The day is long enough for 86400 / 300 = 288 units, which would make 378 from 90; the value
    // has to stop at the cap.
    EXPECT_EQ(mainPlayer().counter(R::PUSH_MAP), std::make_pair(120, 120));
}

TEST_F(LoginRoad, ALogoutLeavesTheNextAccountNothingButTheDevicesSettings) {
    enter("lin", "林清风", 78);
    const std::string hostile = "x'); DROP TABLE t;--";
    // Names given to two other heroes under this account. They must vanish for the next account
    // and return with this one.
    mainPlayer().roleSql()->saveData(79, "小师妹");
    mainPlayer().roleSql()->saveData(77, hostile);
    game().get<connection::CommonManager>().reName("清风");
    ASSERT_TRUE(player.waitFor([&] { return mainPlayer().getPlayerName() == "清风"; }, "the new name", kNet));
    auto& settings = game().get<settings::SettingManager>();
    // This is a toggle: the later check for music being off relies on it being on at the start.
    settings.changeIsOpenMusic();
    settings.LoginOut();
    ASSERT_TRUE(player.waitFor([&] { return sceneType() == SceneType::LOGIN; }, "the login scene", kNet));

    enter("su", "苏晚晴", 80);
    EXPECT_EQ(mainPlayer().getPlayerName(), "苏晚晴");
    EXPECT_EQ(mainPlayer().getProfession(), 80);
    // The role table outlives the logout, so the names "lin" gave have to be taken out of it; "su"
    // must see the defaults.
    for (int hero : {77, 79})
        EXPECT_EQ(data::RoleData().objectByID(hero)->getName(), data::RoleData().objectByID(hero)->getDefaultName());
    EXPECT_FALSE(game().get<settings::SettingManager>().getIsOpenMusic());  // the device's choice stays
    game().get<settings::SettingManager>().LoginOut();
    ASSERT_TRUE(player.waitFor([&] { return sceneType() == SceneType::LOGIN; }, "the login scene", kNet));

    // The account exists by now, so nothing is registered and the default hero name passed along
    // is not used.
    enter("lin");
    EXPECT_EQ(mainPlayer().getPlayerName(), "清风");
    EXPECT_EQ(data::RoleData().objectByID(79)->getName(), "小师妹");
    EXPECT_EQ(data::RoleData().objectByID(77)->getName(), hostile);  // stored as typed, the store intact
}

}  // namespace
}  // namespace nf::test::login_road_journey_test
