// The town's popups as a player meets them: after login they come once, one at a time in their order, the notice
// only when the login page has not shown it, and a re-login brings none again; the daily notice shows its pictures one
// after another, passing over a missing one, and ends by asking for the fourteen-day goals.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "Server.h"
#include "framework/core/Director.h"
#include "framework/core/Settings.h"
#include "framework/net/Protocol.h"
#include "game/App.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/features/login/SaveManager.h"
#include "game/features/town/EverydayNoticeManager.h"
#include "game/features/town/HomePopups.h"
#include "game/features/town/HomeScene.h"
#include "game/features/town/MenuLayer.h"
#include "game/model/MainPlayer.h"
#include "messages/town.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/PopupLayout.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"

namespace nf::test {
namespace {

// The levels that open the arena's ranking and the tower, whose notice pictures a login brings once.
constexpr int kArenaLevel = 12, kTowerLevel = 16;

// Closes the top popup by its close button; false when it has none to tap.
bool closeTop(JourneyPlayer& player) {
    const bool tapped = player.find("btn_close_1") && player.find("btn_close_1")->isVisible()
                            ? player.tap("btn_close_1")
                            : player.tap("btn_close");
    player.settle();
    return tapped;
}

// Whether the top popup stands on the dark veil every popup lays over what lies below.
bool dimsWhatIsBelow(JourneyPlayer& player) {
    const BaseLayer* top = player.top();
    const auto veil = top ? top->parentPanel() : nullptr;
    return veil && veil->getBackGroundColorType() == BackGroundColorType::Solid &&
           veil->getBackGroundColorOpacity() >= 150;
}

// The login popups' close buttons stand over the town's top rows (the ingots' "+", the events) at both widths: a tap
// too many, as a popup closes, reaches none of the town's buttons; a moment later the town takes taps again.
TEST(HomePopupsJourney, ATapTooManyAsALoginPopupClosesReachesNothingOfTheTown) {
    const std::set<std::string> loginRow = {"ShowSecondDayLayer", "ShowFirstPayLayer", "SBAddLayer",
                                            "EverydayNotice",     "HaiBaoLayer",       "NoticeLayer",
                                            "FourteenDayLayer",   "SevenDaysLayer"};
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        // A player whose level has opened the arena and the tower, whose notice pictures come at this login.
        JourneyPlayer player({.width = width, .start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                                  addCharacter(s, "greeted", kTowerLevel);
                              }});
        player.game().get<Settings>().loginPopups = true;
        player.game().get<login::SaveManager>().saveGongGao("");  // the notice comes in the town too
        ASSERT_TRUE(player.loginAs("greeted"));
        player.game().get<login::SaveManager>().saveGongGao("江湖告示");
        int closed = 0;
        engine::Vec2 lastClose;
        while (closed < 10 && player.waitFor([&] { return player.topName() != "MenuLayer"; }, "a popup", 120)) {
            player.settle();
            const QKWidget* frame = topPopupFrame(player);
            const QKButton* close = frame ? closeButtonOf(*frame) : nullptr;
            ASSERT_TRUE(close) << player.topName();
            const engine::Rect box = close->getWorldBoundingBox();
            lastClose = {box.minX() + box.size.width / 2, box.minY() + box.size.height / 2};
            player.tapAt(lastClose);
            ++closed;
            player.frames(3);
            player.tapAt(lastClose);  // one tap too many
            player.settle();
            for (const BaseLayer* open : the<AlertManager>().openLayers())
                EXPECT_TRUE(loginRow.contains(open->className()))
                    << open->className() << " opened from the town under the close of popup " << closed;
        }
        player.takeFaults();  // the last wait ends on the town
        EXPECT_GE(closed, 5);
        // The town is no longer guarded: the same tap reaches what lies under the last close.
        player.wait(1);
        player.tapAt(lastClose);
        player.settle();
        EXPECT_NE(player.topName(), "MenuLayer") << "the town takes taps again";
    }
}

// A tap too many follows the close at once; a tap meant for the town comes a moment after the popup has gone, and
// opens what it taps: the opening gift's button, tapped as the last popup of the row left, took a second tap.
TEST(HomePopupsJourney, ATapMeantForTheTownAMomentAfterTheLastPopupReachesIt) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    player.game().get<Settings>().loginPopups = true;
    ASSERT_TRUE(player.loginAs("greeted"));
    for (int closed = 0; closed < 10 && player.topName() != "FourteenDayLayer"; ++closed) {
        ASSERT_TRUE(player.waitFor([&] { return player.topName() != "MenuLayer"; }, "a popup", 120));
        player.settle();
        if (player.topName() != "FourteenDayLayer") {
            ASSERT_TRUE(closeTop(player)) << player.topName();
        }
    }
    ASSERT_EQ(player.topName(), "FourteenDayLayer") << "the opening gift ends the row";
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("MenuLayer"));
    player.wait(0.4);
    ASSERT_TRUE(player.tap("btn_kfdl"));
    EXPECT_TRUE(player.waitFor("FourteenDayLayer", kNet)) << "the first tap opens the opening gift";
}

TEST(HomePopupsJourney, TheLoginPopupsComeOneAtATimeInTheirOrderAndOnce) {
    // A player whose level has opened the arena and the tower, whose notice pictures come at this login.
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& s) { addCharacter(s, "greeted", kTowerLevel); }});
    player.game().get<Settings>().loginPopups = true;
    ASSERT_TRUE(player.loginAs("greeted"));
    ASSERT_TRUE(player.game().get<login::SaveManager>().noticeRead()) << "the login page showed the notice";
    auto* home = dynamic_cast<town::HomeScene*>(player.scene());
    ASSERT_TRUE(home);
    town::MenuLayer* town = &home->menu();
    auto& alerts = the<AlertManager>();

    // Each popup alone over the dimmed town; the next comes once it has closed. The second day's 前往 leads to the
    // fourteen-day goals, and the next popup waits for them to close; the daily notice's last picture, which leads
    // to them too, does not bring them a second time in the login. The notice was read on the login page.
    std::vector<std::string> seen;
    while (seen.size() < 8 && player.waitFor([&] { return player.topName() != "MenuLayer"; }, "a popup", 120)) {
        seen.push_back(player.topName());
        EXPECT_EQ(alerts.openLayers().size(), 1u) << seen.back() << " is not alone over the town";
        EXPECT_TRUE(dimsWhatIsBelow(player)) << seen.back() << " leaves the town bright";
        if (seen.back() == "ShowSecondDayLayer") {
            ASSERT_TRUE(player.tap("btn_close"));
            ASSERT_TRUE(player.waitFor("SevenDaysLayer", kNet)) << "前往 leads to the goals";
            seen.push_back(player.topName());
            EXPECT_EQ(alerts.openLayers().size(), 1u) << "the goals come alone";
        }
        if (seen.back() == "EverydayNotice") {
            for (int picture = 0; picture < 3 && player.topName() == "EverydayNotice"; ++picture)
                ASSERT_TRUE(closeTop(player));
            continue;  // the next popup is whatever comes after it
        }
        ASSERT_TRUE(closeTop(player)) << seen.back();
    }
    player.takeFaults();  // the last wait ends on the town, as it should
    EXPECT_EQ(seen, (std::vector<std::string>{"ShowSecondDayLayer", "SevenDaysLayer", "ShowFirstPayLayer",
                                              "EverydayNotice", "FourteenDayLayer"}));
    EXPECT_EQ(town->loginPopupsOpened(), 1);

    int completions = 0;
    Scope scope;
    player.game().get<Director>().listen(scope, model::MainPlayer::RE_CONNECT_COMPLETE, [&] { ++completions; });
    player.dropConnection();
    ASSERT_TRUE(player.waitFor([&] { return completions == 1; }, "the re-login", kNet));
    player.wait(2);
    EXPECT_EQ(player.topName(), "MenuLayer");
    EXPECT_EQ(town->loginPopupsOpened(), 1);
}

// Every login after a relaunch brings what its conditions still call for (the second day's picture while it is the
// first day, the opening gift while a reward waits); each notice picture, and the goals the notice ends with, come
// once, at the first login after the level that opens its function: the arena's at 12, the tower's at 16. They came
// at every day's first login, for functions long in use.
TEST(HomePopupsJourney, EachNoticePictureComesOnceAfterItsFunctionOpens) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& s) { addCharacter(s, "greeted", kArenaLevel); }});
    std::vector<int> pictures;
    const auto login = [&] {
        player.game().get<Settings>().loginPopups = true;
        if (!player.loginAs("greeted")) return std::vector<std::string>{"no login"};
        pictures = player.game().get<town::EverydayNoticeManager>().getInfo();
        // Every popup closed by its own close, none followed to its feature.
        std::vector<std::string> seen;
        while (seen.size() < 10 && player.waitFor([&] { return player.topName() != "MenuLayer"; }, "a popup", 120)) {
            seen.push_back(player.topName());
            if (!closeTop(player)) break;
        }
        player.takeFaults();  // the last wait ends on the town
        return seen;
    };
    const auto shows = [](const std::vector<std::string>& seen, std::string_view name) {
        return std::ranges::find(seen, name) != seen.end();
    };
    const auto first = login();
    EXPECT_TRUE(shows(first, "EverydayNotice"));
    EXPECT_EQ(pictures, std::vector<int>{1}) << "the arena's picture; the tower opens at 16";
    EXPECT_TRUE(shows(first, "SevenDaysLayer")) << "the notice's end asks for the goals";

    player.quitAndStartAgain();
    const auto again = login();
    EXPECT_FALSE(shows(again, "EverydayNotice"));
    EXPECT_FALSE(shows(again, "SevenDaysLayer"));
    EXPECT_TRUE(shows(again, "ShowSecondDayLayer")) << "still the first day";
    EXPECT_EQ(shows(again, "FourteenDayLayer"), shows(first, "FourteenDayLayer"));

    player.moveServerClock(86400);
    player.quitAndStartAgain();
    EXPECT_FALSE(shows(login(), "EverydayNotice")) << "the next day";
    EXPECT_EQ(pictures, std::vector<int>{});

    player.server().db().exec("UPDATE players SET level = " + std::to_string(kTowerLevel) +
                              " WHERE account = (SELECT id FROM accounts WHERE user_id = 'greeted')");
    player.quitAndStartAgain();
    EXPECT_TRUE(shows(login(), "EverydayNotice")) << "once the tower opens";
    EXPECT_EQ(pictures, std::vector<int>{2});
}

// A player who passes the arena's level and the tower's on the first day meets, at each later login, what the
// conditions of the day call for, in their order: the first top-up's picture while he has not topped up, one notice
// picture a day at most with the fourteen-day goals its end leads to, and the opening gift while a gift waits. The
// second day's first login brought both pictures, so five popups in a row.
TEST(HomePopupsJourney, ALaterDaysLoginBringsOneNoticePictureAtMostInTheRowsOrder) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& s) { addCharacter(s, "greeted", kArenaLevel - 2); }});
    // Every popup closed by its own close, none followed to its feature; a notice page by the picture it shows.
    const auto login = [&] {
        player.game().get<Settings>().loginPopups = true;
        if (!player.loginAs("greeted")) return std::vector<std::string>{"no login"};
        std::vector<std::string> seen;
        while (seen.size() < 10 && player.waitFor([&] { return player.topName() != "MenuLayer"; }, "a popup", 120)) {
            seen.push_back(player.topName());
            if (const auto* notice = dynamic_cast<const town::EverydayNotice*>(player.top()))
                seen.back() += " " + std::to_string(notice->currentId().value_or(0));
            if (!closeTop(player)) break;
        }
        player.takeFaults();  // the last wait ends on the town
        return seen;
    };
    using Row = std::vector<std::string>;
    const Row firstDay = login();
    EXPECT_EQ(firstDay, (Row{"ShowSecondDayLayer", "ShowFirstPayLayer", "FourteenDayLayer"}));
    // The day is played through both levels; the next day's first login, a relaunch the same day, the third day's.
    player.server().db().exec("UPDATE players SET level = " + std::to_string(kTowerLevel) +
                              " WHERE account = (SELECT id FROM accounts WHERE user_id = 'greeted')");
    player.moveServerClock(86400);
    player.quitAndStartAgain();
    EXPECT_EQ(login(), (Row{"ShowFirstPayLayer", "EverydayNotice 1", "SevenDaysLayer", "FourteenDayLayer"}))
        << "the second day";
    player.quitAndStartAgain();
    EXPECT_EQ(login(), (Row{"ShowFirstPayLayer", "FourteenDayLayer"})) << "the second day again";
    player.moveServerClock(86400);
    player.quitAndStartAgain();
    EXPECT_EQ(login(), (Row{"ShowFirstPayLayer", "EverydayNotice 2", "SevenDaysLayer", "FourteenDayLayer"}))
        << "the third day";
    player.moveServerClock(86400);
    player.quitAndStartAgain();
    EXPECT_EQ(login(), (Row{"ShowFirstPayLayer", "FourteenDayLayer"})) << "the fourth day";
}

// Past the first two guides and before the campaign's guide stage is passed, the town keeps the tutorial's hand on
// its campaign button; no guide step shows, so the login popups come, and while one stands over the town the hand
// is gone (it would point at a button the popup holds), to come back once the town is on top again.
TEST(HomePopupsJourney, TheCampaignButtonsHandLeavesWhileALoginPopupCoversTheTown) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .tutorial = true});
    player.game().get<Settings>().loginPopups = true;
    ASSERT_TRUE(player.loginAs("guided"));
    const auto account = player.account("guided");
    ASSERT_TRUE(account);
    player.server().db().exec("UPDATE players SET openlist = '_1_2_' WHERE account = ?", {account->id});
    player.app().restartScriptEngine("CompleteUpdate");
    player.frames(2);  // the restart takes the settings afresh
    player.game().get<Settings>().loginPopups = true;
    ASSERT_TRUE(player.loginAs("guided"));
    auto* home = dynamic_cast<town::HomeScene*>(player.scene());
    ASSERT_TRUE(home);
    const auto hand = [&] { return Director::getChildByName(&home->menu(), "longTimeGuideLayer1") != nullptr; };
    ASSERT_TRUE(player.waitFor("ShowSecondDayLayer", kNet));
    player.settle();
    EXPECT_FALSE(hand()) << "the hand stays over the second day's picture";
    for (int popup = 0; popup < 8 && player.topName() != "MenuLayer"; ++popup) {
        EXPECT_FALSE(hand()) << "the hand stays over " << player.topName();
        ASSERT_TRUE(closeTop(player)) << player.topName();
        player.wait(1);
    }
    player.takeFaults();
    ASSERT_EQ(player.topName(), "MenuLayer");
    EXPECT_TRUE(player.waitFor(hand, "the hand on the campaign button", kNet));
}

// A notice that the login page did not show comes in the town, after the popups before it.
TEST(HomePopupsJourney, ANoticeTheLoginPageDidNotShowComesInTheTown) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    player.game().get<Settings>().loginPopups = true;
    player.game().get<login::SaveManager>().saveGongGao("");  // read as empty before the login page draws it
    ASSERT_TRUE(player.loginAs("greeted"));
    player.game().get<login::SaveManager>().saveGongGao("江湖告示");
    std::vector<std::string> seen;
    while (seen.size() < 8 && player.waitFor([&] { return player.topName() != "MenuLayer"; }, "a popup", 120)) {
        if (seen.empty() || seen.back() != player.topName()) seen.push_back(player.topName());
        ASSERT_TRUE(closeTop(player)) << seen.back();
    }
    player.takeFaults();
    EXPECT_EQ(seen, (std::vector<std::string>{"ShowSecondDayLayer", "NoticeLayer", "FourteenDayLayer"}));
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
    // The gold button says what it does: on to the next picture, or, on the last one, done.
    const auto caption = [&] { return dynamic_cast<QKButton*>(player.find("btn_close"))->getText(); };
    EXPECT_EQ(caption(), "下一张");
    ASSERT_TRUE(player.tap("btn_close"));
    EXPECT_EQ(notice->currentId(), 2) << "picture 7 does not exist";
    EXPECT_EQ(caption(), "知道了");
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
    // As the login opens it, over the dimmed town.
    alerts.addLayerByFile(town::ShowFirstPayLayer::kPath, LayerMode::BlockAndGray, LayerTween::Tween0);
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
