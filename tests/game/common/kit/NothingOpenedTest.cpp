// An opening that finds nothing to open is a fault: logged as an error, the loading veil lifted and the player told;
// the screens that the game opens by their path are all registered.
#include "game/common/NothingOpened.h"

#include <gtest/gtest.h>

#include "../KitFixture.h"
#include "game/common/AlertManager.h"
#include "support/LogCapture.h"
#include "widgets/QKLabel.h"

namespace nf::kit {
namespace {

struct NothingOpenedTest : test::KitFixture {
    NothingOpenedTest() { town = run(); }
    std::string toasted() const {
        auto* toast = town->findDescendant("ToastMessage");
        auto* text = toast ? dynamic_cast<QKLabel*>(toast->findDescendant("text")) : nullptr;
        return text ? text->getText() : std::string();
    }
    std::shared_ptr<BaseScene> town;
};

TEST_F(NothingOpenedTest, IsLoggedAsAnErrorLiftsTheVeilAndTellsThePlayer) {
    loading->showLoading();
    test::LogCapture log;
    nothingOpened("logic.nowhere.Layer");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines().front().find("logic.nowhere.Layer"), std::string::npos);
    EXPECT_EQ(loading->loadingCount(), 0) << "the veil of the request that led here is lifted";
    EXPECT_EQ(toasted(), data::text("common_nothing_opened"));
}

TEST(ScreenPaths, EveryScreenThatTheGameOpensByItsPathIsRegistered) {
    // The town's buttons, the guild's screens, the common dialogs and the fights' damage tables.
    for (std::string_view path : {
             "logic.main.MainPlayerLayer",   "logic.setting.SettingLayer",     "logic.qiyu.SignLayer",
             "logic.main.FcmLayer",          "logic.home.WeixinLayer",         "logic.faction.ApplyLayer",
             "logic.faction.AppointLayer",   "logic.faction.FactinoBaseLayer", "logic.faction.FactionHomeLayer",
             "logic.faction.RankingList",    "logic.faction.createFaction",    "logic.home.EverydayNotice",
             "logic.home.HaiBaoLayer",       "logic.home.NoticeLayer",         "logic.home.SBAddLayer",
             "logic.home.ShowFirstPayLayer", "logic.home.ShowSecondDayLayer",  "logic.main.ReNameLayer",
             "logic.mall.BuyCoinLayer",      "logic.fight.Shanghaitongji",     "logic.battle.BattleHurtCount",
         })
        EXPECT_TRUE(hasScreen(path)) << path;
}

}  // namespace
}  // namespace nf::kit
