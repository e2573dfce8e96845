// The profile as a player reaches it from the town's head: a rename refused for a taken name and then accepted and
// paid, which a re-login keeps; a new head icon and a new head frame worn and kept.
#include <gtest/gtest.h>

#include <string>

#include "Server.h"
#include "game/App.h"
#include "game/common/AlertManager.h"
#include "game/features/profile/ChangeIconLayer.h"
#include "game/features/profile/HeadPicFrameLayer.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::test {
namespace {

constexpr std::string_view kAccount = "wanderer";

struct ProfileJourney : ::testing::Test {
    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
    model::MainPlayer& me() { return player.game().get<model::MainPlayer>(); }
    std::int64_t accountId() { return player.account(kAccount)->id; }
    void openProfile() {
        ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
        player.settle();
        ASSERT_TRUE(player.tap("btn_touxiang"));
        ASSERT_TRUE(player.waitFor("MainPlayerLayer", kNet));
        player.settle();
    }
    /// The name on the main hero's poster, read down its column.
    std::string posterName() {
        auto* title = dynamic_cast<QKLabel*>(player.find("img_icon.txt_poster_name"));
        std::string name = title ? title->getText() : "(no poster title)";
        std::erase(name, '\n');
        return name;
    }
    void relogin() {
        player.app().restartScriptEngine("CompleteUpdate");
        ASSERT_TRUE(player.loginAs(kAccount));
    }
};

TEST_F(ProfileJourney, ATakenNameIsRefusedAndAGoodOnePaidInIngotsSurvivesAReLogin) {
    ASSERT_TRUE(player.loginAs(kAccount));
    player.server().db().exec(
        "INSERT INTO players (account, name, sex, profession, regist_time) VALUES (999, '占名者', 1, 77, 0)");
    openProfile();
    // The main hero's poster bears his name, the player's, not his template's.
    EXPECT_EQ(posterName(), me().getPlayerName());
    const auto sycee = me().getSycee();
    ASSERT_TRUE(player.tap("btn_rename"));
    ASSERT_TRUE(player.waitFor("ReNameLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("playernameInput"));
    player.type("占名者");
    ASSERT_TRUE(player.tap("btn_ok"));
    player.settle();
    EXPECT_EQ(player.topName(), "ReNameLayer");  // refused: the popup stays, nothing is paid
    EXPECT_EQ(me().getSycee(), sycee);
    player.takeFaults();  // the refusal's toast

    // A name drawn at random is free.
    ASSERT_TRUE(player.tap("btn_random"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "MainPlayerLayer"; }, "the rename", kNet));
    const std::string name = me().getPlayerName();
    EXPECT_NE(name, "占名者");
    EXPECT_EQ(posterName(), name);
    EXPECT_EQ(me().getSycee(), sycee - 200);
    relogin();
    EXPECT_EQ(player.game().get<model::MainPlayer>().getPlayerName(), name);
}

TEST_F(ProfileJourney, ANewHeadIconAndFrameAreWornAndKept) {
    ASSERT_TRUE(player.loginAs(kAccount));
    const auto id = accountId();
    player.server().db().exec("INSERT INTO head_icons (account, hero) VALUES (?, 33)", {id});
    player.server().db().exec("INSERT INTO head_frames (account, frame, first_get) VALUES (?, 2, 1)", {id});
    relogin();
    openProfile();
    ASSERT_TRUE(player.tap("btn_genhuantouxiang"));
    ASSERT_TRUE(player.waitFor("ChangeIconLayer", kNet));
    player.settle();
    auto* icons = dynamic_cast<profile::ChangeIconLayer*>(player.top());
    ASSERT_TRUE(icons);
    ASSERT_EQ(icons->entries().size(), 2u);
    const int second = icons->entries()[1].id;
    ASSERT_TRUE(player.tap("row_item2.img_pinzhiditu1"));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "MainPlayerLayer"; }, "the icon worn", kNet));
    EXPECT_EQ(me().getHeadIconId(), second);

    ASSERT_TRUE(player.tap("btn_genhuanbiankuang-Copy1"));
    ASSERT_TRUE(player.waitFor("HeadPicFrameLayer", kNet));
    player.settle();
    auto* frames = dynamic_cast<profile::HeadPicFrameLayer*>(player.top());
    ASSERT_TRUE(frames);
    // Rows: the owned title, frames 1 and 2, then the locked ones; frame 2 is new, so the list opens on it.
    ASSERT_EQ(frames->rows()[2].frame.id, 2);
    auto* cell = frames->list()->cellAtIndex(2);
    ASSERT_TRUE(cell);
    auto* tap = dynamic_cast<QKWidget*>(cell->getChildByName("frame_node")->getChildByName("icon_cell"));
    ASSERT_TRUE(tap);
    ASSERT_TRUE(player.tap(*tap));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "MainPlayerLayer"; }, "the frame worn", kNet));
    EXPECT_EQ(me().getHeadPicFrameId(), 2);
    relogin();
    EXPECT_EQ(player.game().get<model::MainPlayer>().getHeadPicFrameId(), 2);
    EXPECT_EQ(player.game().get<model::MainPlayer>().getHeadIconId(), second);
}

// A timed frame worn from the frame screen until the stand-in's clock passes its end: after the next login the head
// wears frame 1, and the stand-in was asked once to put it on.
TEST_F(ProfileJourney, AnEndedTimedFrameGivesWayToTheDefaultAfterTheNextLogin) {
    ASSERT_TRUE(player.loginAs(kAccount));
    const auto id = accountId();
    const auto ends = static_cast<std::int64_t>((player.server().now() + 3600) * 1000);
    player.server().db().exec("INSERT INTO head_frames (account, frame, expire_ms) VALUES (?, 3, ?)", {id, ends});
    relogin();
    // Worn from the frame screen.
    openProfile();
    ASSERT_TRUE(player.tap("btn_genhuanbiankuang-Copy1"));
    ASSERT_TRUE(player.waitFor("HeadPicFrameLayer", kNet));
    player.settle();
    auto* frames = dynamic_cast<profile::HeadPicFrameLayer*>(player.top());
    ASSERT_TRUE(frames);
    int row = -1;
    for (std::size_t i = 0; i < frames->rows().size(); ++i)
        if (frames->rows()[i].frame.id == 3) row = static_cast<int>(i);
    ASSERT_GE(row, 0);
    auto* cell = frames->list()->cellAtIndex(row);
    ASSERT_TRUE(cell);
    auto* tap = dynamic_cast<QKWidget*>(cell->getChildByName("frame_node")->getChildByName("icon_cell"));
    ASSERT_TRUE(tap && player.tap(*tap));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "MainPlayerLayer"; }, "the frame worn", kNet));
    EXPECT_EQ(me().getHeadPicFrameId(), 3);
    const int wearing = sentCount(player, "HEAD_PIC_FRAME_SET");

    player.moveServerClock(3601);
    relogin();
    player.settle();
    EXPECT_EQ(me().getHeadPicFrameId(), 1);
    ASSERT_TRUE(player.waitFor(
        [&] { return player.server().db().scalar("SELECT frame FROM players WHERE account = ?", {id}) == 1; },
        "the default frame worn on the stand-in", kNet));
    EXPECT_EQ(sentCount(player, "HEAD_PIC_FRAME_SET"), wearing + 1) << "asked once for frame 1";
}

}  // namespace
}  // namespace nf::test
