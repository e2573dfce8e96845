// The update road as a player meets it: a newer package found at start-up, presented, downloaded and in use after
// the restart; a damaged file, a package naming a file outside the resources and a disk that cannot take it each
// refused with a clear message, the old version going on, and the retry succeeding; a download cut off earlier
// finished from where it stopped; no network said plainly, with a retry that goes on once the network is back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Server.h"
#include "game/App.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/data/LoginTables.h"
#include "game/data/Texts.h"
#include "game/features/update/UpdateFrame.h"
#include "game/features/update/UpdateLayerNew.h"
#include "game/model/MainPlayer.h"
#include "support/DataFixture.h"
#include "support/JourneyPlayer.h"
#include "support/UpdatePublisher.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

constexpr int kRoad = JourneyPlayer::kRoadBudget;
constexpr const char* kNewTip = "小贴士：这是随更新送达的新提示。";

/// The update: a new tips table and a second file.
UpdateFiles twoFiles() {
    return {{"tables/HelpTipsData.nft", TableBytes("HelpTipsData", {"id:int", "tips:text"}).row({1, kNewTip}).build()},
            {"config/update_note.txt", "1.1.8"}};
}

std::string message(JourneyPlayer& player) {
    auto* label = dynamic_cast<QKLabel*>(player.find("txt_message"));
    return label ? label->getText() : std::string();
}

/// The update screen at the bottom of the scene, by the name it carries.
update::UpdateFrame* updateScreen(JourneyPlayer& player, const char* name) {
    return player.scene() ? dynamic_cast<update::UpdateFrame*>(player.scene()->findDescendant(name)) : nullptr;
}

TEST(UpdateJourney, ANewerPackageAtStartIsPresentedDownloadedAndInUseAfterTheRestart) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .mode = "", .prepare = [](server::Server& s) {
                              publishPackage(s.config().data, "1.1.8", twoFiles(), "新的提示与更新说明。");
                          }});
    ASSERT_TRUE(player.waitFor("UpdateNotice", kRoad));  // past the splash, the package screen found it
    auto* content = dynamic_cast<QKLabel*>(player.find("txt_content"));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getText(), "新的提示与更新说明。");
    const int restarts = player.app().restarts();
    player.tap("btn_comfirm");
    ASSERT_TRUE(player.waitFor("LoginLayer", kRoad));
    EXPECT_EQ(player.app().restarts(), restarts + 1);
    // The restarted game reads the downloaded table, not the one that shipped.
    ASSERT_GE(data::HelpTipsData().length(), 1u);
    EXPECT_EQ(data::HelpTipsData().objectAt(1)->tips, kNewTip);
}

TEST(UpdateJourney, ADamagedFileIsRefusedWithAClearMessageAndTheRetryFetchesItAgain) {
    server::Server* stand = nullptr;
    JourneyPlayer player(
        {.start = JourneyOptions::Start::Game,
         .mode = "EnterGame",  // the classic screen, whichever updater the build has
         .prepare = [&](server::Server& s) {
             stand = &s;
             publishFiles(s.config().data, "1.1.8", twoFiles(), {{"config/update_note.txt", std::string(64, '0')}});
         }});
    ASSERT_TRUE(player.waitFor("OperateSure", kRoad));  // off Wi-Fi the classic screen asks first
    player.tap("btn_ok");
    ASSERT_TRUE(
        player.waitFor([&] { return message(player).find(data::text("update_reason_damaged")) != std::string::npos; },
                       "the damaged file's message", kRoad));
    auto* screen = updateScreen(player, "UpdateLayer");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->failDialogOpen());

    publishFiles(stand->config().data, "1.1.8", twoFiles());  // the resource server mends the file
    player.tap("btn_ok");                                     // retry: a fresh screen checks again
    ASSERT_TRUE(player.waitFor("OperateSure", kRoad));
    player.tap("btn_ok");
    ASSERT_TRUE(player.waitFor("LoginLayer", kRoad));
    EXPECT_EQ(data::HelpTipsData().objectAt(1)->tips, kNewTip);
}

/// The client's folder of saved state, beside the stand-in's data folder (it is made before the client starts).
std::filesystem::path userFolder(const server::Server& s) { return s.config().data.parent_path() / "user"; }

/// Waits for the package screen's offer, takes it, and waits until its failure message holds the reason.
bool takeTheOfferAndFailWith(JourneyPlayer& player, const char* reason) {
    if (!player.waitFor("UpdateNotice", kRoad)) return false;
    player.tap("btn_comfirm");
    return player.waitFor([&] { return message(player).find(data::text(reason)) != std::string::npos; },
                          std::string("the message ") + reason, kRoad);
}

/// The failure dialog's retry: the fresh screen finds the package again, takes it, and restarts into the login.
void retryUntilTheLogin(JourneyPlayer& player) {
    player.tap("btn_ok");
    ASSERT_TRUE(player.waitFor("UpdateNotice", kRoad));
    player.tap("btn_comfirm");
    ASSERT_TRUE(player.waitFor("LoginLayer", kRoad));
    EXPECT_EQ(data::HelpTipsData().objectAt(1)->tips, kNewTip);
}

TEST(UpdateJourney, APackageNamingAFileOutsideTheResourcesIsRefusedAndTheOldVersionStays) {
    server::Server* stand = nullptr;
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .mode = "", .prepare = [&](server::Server& s) {
                              stand = &s;
                              auto files = twoFiles();
                              files["../escaped.txt"] = "x";
                              publishPackage(s.config().data, "1.1.8", files);
                          }});
    const std::string shipped = data::HelpTipsData().length() ? data::HelpTipsData().objectAt(1)->tips : "";
    ASSERT_TRUE(takeTheOfferAndFailWith(player, "update_reason_refused"));
    EXPECT_TRUE(updateScreen(player, "UpdateLayer_new")->failDialogOpen());
    EXPECT_FALSE(std::filesystem::exists(userFolder(*stand) / "escaped.txt"));
    EXPECT_FALSE(std::filesystem::exists(userFolder(*stand) / "update" / "config" / "update_note.txt"))
        << "nothing of a refused package is installed";
    EXPECT_NE(shipped, kNewTip);

    publishPackage(stand->config().data, "1.1.8", twoFiles());  // the resource server mends the package
    retryUntilTheLogin(player);
}

TEST(UpdateJourney, ADiskThatCannotTakeThePackageSaysSoAndTheRetryInstallsIt) {
    server::Server* stand = nullptr;
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .mode = "", .prepare = [&](server::Server& s) {
                              stand = &s;
                              publishPackage(s.config().data, "1.1.8", twoFiles());
                              // Where the resources go stands a file: nothing can be written below it.
                              std::filesystem::create_directories(userFolder(s));
                              std::ofstream(userFolder(s) / "update") << "not a folder";
                          }});
    ASSERT_TRUE(takeTheOfferAndFailWith(player, "update_reason_disk"));
    EXPECT_EQ(player.app().restarts(), 0) << "the old version goes on";

    std::filesystem::remove(userFolder(*stand) / "update");  // the player makes room
    retryUntilTheLogin(player);
}

TEST(UpdateJourney, ADownloadCutOffEarlierGoesOnFromWhereItStoppedAtTheNextStart) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .mode = "", .prepare = [](server::Server& s) {
                              const auto package = publishPackage(s.config().data, "1.1.8", twoFiles());
                              std::ifstream in(s.config().data / "nqo" / package.name, std::ios::binary);
                              const std::string whole(std::istreambuf_iterator<char>(in), {});
                              // The first try was cut off halfway: its first half waits in the download cache.
                              const auto cache = userFolder(s) / "updater" / "downloadCache";
                              std::filesystem::create_directories(cache);
                              std::ofstream(cache / package.name, std::ios::binary)
                                  << whole.substr(0, whole.size() / 2);
                          }});
    ASSERT_TRUE(player.waitFor("UpdateNotice", kRoad));
    player.tap("btn_comfirm");
    ASSERT_TRUE(player.waitFor("LoginLayer", kRoad));
    EXPECT_EQ(data::HelpTipsData().objectAt(1)->tips, kNewTip);
}

TEST(UpdateJourney, AClassicCheckThatNamesNoVersionCountsAsCurrent) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .mode = "EnterGame", .prepare = [](server::Server& s) {
                              std::filesystem::create_directories(s.config().data / "nqo");
                              std::ofstream(s.config().data / "nqo" / "version.xml") << "<version/>";
                          }});
    ASSERT_TRUE(player.waitFor("LoginLayer", kRoad));
}

TEST(UpdateJourney, NoNetworkSaysSoAndTheRetryGoesOnOnceItIsBack) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(player.waitFor("LoginLayer", kRoad));
    player.settle();
    player.allowLog("http:");
    player.stopServer();
    player.game().get<AlertManager>().changeScene(std::string(update::UpdateLayerNew::kPath));
    ASSERT_TRUE(
        player.waitFor([&] { return message(player).find(data::text("update_reason_network")) != std::string::npos; },
                       "the network message", kRoad));
    EXPECT_NE(updateScreen(player, "UpdateLayer_new"), nullptr);

    player.restartServer();
    player.tap("btn_ok");
    ASSERT_TRUE(player.waitFor("LoginLayer", kRoad));  // current: the fresh screen restarts into the login
}

TEST(UpdateJourney, ResourcesPublishedWhileTheNoticePageIsOpenAreOfferedInsteadOfTheLogin) {
    server::Server* stand = nullptr;
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .mode = "CompleteUpdate",
                          .prepare = [&](server::Server& s) { stand = &s; }});
    ASSERT_TRUE(player.waitFor("LoginLayer", kRoad));
    player.tap("input_name");
    player.type("late01");
    player.tap("panel_touch");
    ASSERT_TRUE(player.waitFor("LoginNoticePage", kRoad));
    player.settle();

    publishPackage(stand->config().data, "1.1.8", twoFiles(), "新的提示与更新说明。");
    const int restarts = player.app().restarts();
    player.tap("btn_login");
    ASSERT_TRUE(player.waitFor("OperateSure", kRoad));  // the check found the package: no login is sent
    EXPECT_FALSE(player.game().get<model::MainPlayer>().bIsEnterGame());
    EXPECT_EQ(stand->db().scalar("SELECT COUNT(*) FROM accounts WHERE user_id = 'late01'").value_or(0), 0);
    player.tap("btn_ok");
    ASSERT_TRUE(player.waitFor("UpdateNotice", kRoad));  // the restarted game goes through the update screen
    EXPECT_EQ(player.app().restarts(), restarts + 1);
    player.tap("btn_comfirm");
    ASSERT_TRUE(player.waitFor("LoginLayer", kRoad));
    EXPECT_EQ(data::HelpTipsData().objectAt(1)->tips, kNewTip);
}

}  // namespace
}  // namespace nf::test
