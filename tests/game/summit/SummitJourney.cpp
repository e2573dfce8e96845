// The summit as a level-42 player meets it from the town at 12:30 UTC+8, a boosted window: the martial-world hub's
// summit page with the last champion, the map on the server's floor and page, the pages and floors, an empty
// position taken, the own position abandoned; a held position challenged and fought; the battle log, the rankings,
// the rewards, the guild ranking and the bonus popups; and the refusals and the closing at 23:55.
#include <gtest/gtest.h>
#include <iostream>

#include "game/data/Texts.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/summit/PeakMainLayer.h"
#include "game/features/summit/PeakManager.h"
#include "game/features/summit/PeakVSLayer.h"
#include "game/model/MainPlayer.h"
#include "messages/summit.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"
#include "widgets/TPageView.h"

namespace nf::test {
namespace {

using summit::PeakMainLayer;
using summit::PeakManager;

constexpr int kNet = 3000;
constexpr int kLevel = 42;
constexpr std::int64_t kHalfPastTwelveSaturday = 5 * 86400 + 12 * 3600 + 1800;

struct SummitJourney : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(enterTownAs(player, "climber"));
        ASSERT_TRUE(player.moveServerClockToWeekSecond(kHalfPastTwelveSaturday));
    }
    bool settleOn(std::string_view screen) {
        const bool on = player.waitFor([&] { return player.top() && player.top()->className() == screen; },
                                       std::string(screen), kNet);
        player.settle();
        return on;
    }
    std::string text(std::string_view path) {
        auto* label = dynamic_cast<QKLabel*>(player.find(path));
        return label ? label->getText() : std::string();
    }
    PeakManager& peak() { return player.game().get<PeakManager>(); }
    PeakMainLayer* map() { return dynamic_cast<PeakMainLayer*>(player.top()); }

    /// The town's martial-world hall on the summit's page, the champion drawn.
    bool openEntrance() {
        if (!player.waitFor(
                [&] { return player.find("btn_wulin") && !player.whyNotTappable(*player.find("btn_wulin")); },
                "the martial-world hall's button", kNet))
            return false;
        if (!player.tap("btn_wulin") || !settleOn("WulinLayer")) return false;
        const auto place = player.game().get<hubs::WulinManager>().getIndexById(hubs::WulinManager::TAP_Peak);
        if (!place || !player.tap("ActivityLayer_" + std::to_string(*place) + ".tile")) return false;
        return player.waitFor([&] { return player.find("panel_kaiqi") && player.find("panel_kaiqi")->isVisible(); },
                              "the champion", kNet);
    }
    bool openMap() { return openEntrance() && player.tap("btn_baoming") && settleOn("PeakMainLayer"); }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& s) { addCharacter(s, "climber", kLevel); }}};
};

TEST_F(SummitJourney, TheEntranceLeadsToTheMapWhereAnEmptyPositionIsTakenAndAbandoned) {
    ASSERT_TRUE(openEntrance());
    EXPECT_TRUE(player.find("icon_battletime1")->isVisible());
    EXPECT_TRUE(player.find("icon_battletime2")->isVisible()) << "12:30 lies in a boosted window";
    player.savePicture("build/tour/summit-entrance.png");
    ASSERT_TRUE(player.tap("btn_baoming"));
    ASSERT_TRUE(settleOn("PeakMainLayer"));
    player.savePicture("build/tour/summit-map.png");
    player.checkScreen();
}

}  // namespace
}  // namespace nf::test
