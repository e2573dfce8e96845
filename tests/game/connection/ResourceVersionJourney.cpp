// The check for newer resources that a screen runs before it goes on: with the package current it goes on; with a
// newer package published it offers the update instead, and goes no further.
#include <gtest/gtest.h>

#include "Server.h"
#include "game/common/OperateSure.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "support/JourneyPlayer.h"
#include "support/UpdatePublisher.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

constexpr int kRoad = JourneyPlayer::kRoadBudget;

TEST(ResourceVersionJourney, ACurrentPackageGoesOnAndANewerOneIsOfferedInstead) {
    JourneyPlayer current({.start = JourneyOptions::Start::Blank});
    bool wentOn = false;
    current.game().get<connection::CommonManager>().checkResourceVersion([&] { wentOn = true; });
    EXPECT_TRUE(current.waitFor([&] { return wentOn; }, "the check", kRoad));

    JourneyPlayer behind({.start = JourneyOptions::Start::Blank, .prepare = [](server::Server& s) {
                              publishPackage(s.config().data, "1.1.8", {{"config/update_note.txt", "1.1.8"}});
                          }});
    wentOn = false;
    behind.game().get<connection::CommonManager>().checkResourceVersion([&] { wentOn = true; });
    ASSERT_TRUE(behind.waitFor("OperateSure", kRoad));
    EXPECT_EQ(dynamic_cast<QKLabel*>(behind.find("txt_message"))->getText(), data::text("CommonManager_new_version"));
    behind.settle();
    EXPECT_FALSE(wentOn);
}

}  // namespace
}  // namespace nf::test
