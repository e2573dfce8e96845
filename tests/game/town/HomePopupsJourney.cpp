// The town's popups as a player meets them: after login they come once, the notice on top, and a re-login brings
// none again; the daily notice shows its pictures one after another, passing over a missing one, and ends by asking
// for the fourteen-day goals.
#include <gtest/gtest.h>

#include "framework/core/Director.h"
#include "framework/core/Settings.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/features/town/HomePopups.h"
#include "game/features/town/HomeScene.h"
#include "game/features/town/MenuLayer.h"
#include "game/model/MainPlayer.h"
#include "messages/town.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

constexpr int kNetBudget = 3000;

// Closes the popups over the town, whichever they are, until the town is on top; false after too many.
bool closePopups(JourneyPlayer& player) {
    for (int i = 0; i < 8 && player.topName() != "MenuLayer"; ++i) {
        const bool tapped = player.find("btn_close_1") && player.find("btn_close_1")->isVisible()
                                ? player.tap("btn_close_1")
                                : player.tap("btn_close");
        if (!tapped) return false;
        player.settle();
    }
    return player.topName() == "MenuLayer";
}

TEST(HomePopupsJourney, TheLoginPopupsComeOnceWithTheNoticeOnTop) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    player.game().get<Settings>().loginPopups = true;
    ASSERT_TRUE(player.loginAs("greeted"));
    ASSERT_TRUE(player.waitFor("NoticeLayer", kNetBudget));
    auto* home = dynamic_cast<town::HomeScene*>(player.scene());
    ASSERT_TRUE(home);
    town::MenuLayer* town = &home->menu();
    EXPECT_EQ(town->loginPopupsOpened(), 1);
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("EverydayNotice"));  // the server announced two pictures
    ASSERT_TRUE(closePopups(player));

    int completions = 0;
    Scope scope;
    player.game().get<Director>().listen(scope, model::MainPlayer::RE_CONNECT_COMPLETE, [&] { ++completions; });
    player.dropConnection();
    ASSERT_TRUE(player.waitFor([&] { return completions == 1; }, "the re-login", kNetBudget));
    player.wait(2);
    EXPECT_EQ(player.topName(), "MenuLayer");
    EXPECT_EQ(town->loginPopupsOpened(), 1);
}

TEST(HomePopupsJourney, TheDailyNoticePassesOverAMissingPictureAndEndsWithTheGoals) {
    JourneyPlayer player;
    player.frames(2);
    auto& connection = player.game().get<connection::CommonManager>();
    the<net::Protocol>().dispatch(s2c::ADVERTISE_PRIORITY{std::vector<int>{1, 7, 2}});
    connection.openEverydayNotice();
    ASSERT_TRUE(player.waitFor("EverydayNotice"));
    auto* notice = dynamic_cast<town::EverydayNotice*>(player.top());
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->currentId(), 1);
    ASSERT_TRUE(player.tap("btn_close"));
    EXPECT_EQ(notice->currentId(), 2) << "picture 7 does not exist";
    player.wait(1);
    EXPECT_EQ(player.find("img")->getOpacity(), 255) << "the blink ends on the picture shown in full";
    // Its end asks for the fourteen-day goals: the veil waits for their answer.
    auto& loading = player.game().get<LoadingService>();
    ASSERT_TRUE(player.tap("btn_close_1"));
    player.frames(5);
    EXPECT_NE(player.topName(), "EverydayNotice");
    EXPECT_EQ(loading.loadingCount(), 1);
    loading.hideAllLoading();

    // No picture at all: the notice does not stay, and still asks for the goals.
    the<net::Protocol>().dispatch(s2c::ADVERTISE_PRIORITY{std::vector<int>{7, 8}});
    connection.openEverydayNotice();
    player.frames(10);
    EXPECT_NE(player.topName(), "EverydayNotice");
    EXPECT_EQ(loading.loadingCount(), 1);
    loading.hideAllLoading();

    // An empty list opens nothing.
    the<net::Protocol>().dispatch(s2c::ADVERTISE_PRIORITY{});
    connection.openEverydayNotice();
    player.frames(5);
    EXPECT_NE(player.topName(), "EverydayNotice");
}

TEST(HomePopupsJourney, TheFirstTopUpPicturesActionLeadsToTheFirstTopUpOffer) {
    JourneyPlayer player;
    player.frames(2);
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(town::ShowFirstPayLayer::kPath, LayerMode::Block, LayerTween::Tween0);
    alerts.show();
    ASSERT_TRUE(player.waitFor("ShowFirstPayLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("NeedFirstPayLayer"));
    EXPECT_EQ(alerts.getLayerByName(town::ShowFirstPayLayer::kPath), nullptr) << "the picture closed first";
}

// Without the publisher's web view the page's frame says where the page is, under no notice title, and closes.
TEST(HomePopupsJourney, TheWebPageWithoutAWebViewNamesItsAddress) {
    JourneyPlayer player;
    player.frames(2);
    the<connection::CommonManager>().openTmall("https://example.org/shop");
    ASSERT_TRUE(player.waitFor("TmallWebLayer"));
    player.settle();
    auto* content = dynamic_cast<QKLabel*>(player.find("list_help.txt_content"));
    ASSERT_TRUE(content);
    EXPECT_NE(content->getText().find("https://example.org/shop"), std::string::npos) << content->getText();
    EXPECT_FALSE(player.find("img_title_bg")->isVisible());
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();
    EXPECT_NE(player.topName(), "TmallWebLayer");
}

}  // namespace
}  // namespace nf::test
