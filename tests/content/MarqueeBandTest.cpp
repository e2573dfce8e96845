// The marquee's band along the window's foot: the server's notices scroll across it over whatever screen is up, so a
// button there can be neither read nor tapped while one passes. Every screen and popup of the content is laid out at
// both window widths, as the screen stack lays it out, and none of its tappable buttons may reach into the band, but
// on the screens the marquee never shows over (the fight and its result).
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/FileUtils.h"
#include "framework/core/Game.h"
#include "framework/ui/QKUIBase.h"
#include "support/Content.h"
#include "support/PopupLayout.h"
#include "widgets/QKPanel.h"

namespace nf {
namespace {

namespace fs = std::filesystem;

// Layouts whose buttons may stand in the band: the marquee shows over every scene but the fight and its result.
const std::set<std::string, std::less<>> kMarqueeNeverShows = {
    "fight/BossFightResultLayer",  // over the fight's result
    "fight/FightResultLayer",
};
// Screens whose buttons still reach into the band and are yet to be moved clear. No overlap here is meant: the list
// only shrinks, and a screen that leaves the band must leave it too.
const std::set<std::string, std::less<>> kStillInTheBand = {
    "town/MenuLayer",
};

constexpr int kWidths[] = {960, 1136};

struct MarqueeBand : ::testing::Test {
    MarqueeBand() {
        test::useContentArt(art);  // the buttons that take their picture's size
        files.setSearchPaths({test::contentDir().string() + "/"});
    }

    /// The layouts of whole screens and popups: a root that follows the window's size. Cells, rows and panes
    /// are placed by the screens that hold them, and counted with those.
    std::vector<std::string> screenLayouts() {
        std::vector<std::string> paths;
        for (const auto& feature : fs::directory_iterator(test::contentDir() / "layouts")) {
            if (!feature.is_directory()) continue;
            for (const auto& file : fs::directory_iterator(feature.path()))
                if (file.path().extension() == ".json")
                    paths.push_back(feature.path().filename().string() + "/" + file.path().stem().string());
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    /// The buttons of a layout in the band at this width; nothing when it is no whole screen.
    std::vector<std::string> inBand(const std::string& path, float width, bool& screen) {
        auto window = QKPanel::create();
        window->setSize(width, 640);
        auto root = loader.createUIByLayout(path);
        screen = root && root->getSizeType() == SizeType::Percent;
        if (!screen) return {};
        window->addChild(root);
        window->doLayout();
        return test::marqueeBandButtons(*window);
    }

    engine::Assets art;
    engine::FileUtils files;
    Game game;
    QKUIBase& loader = game.emplace<QKUIBase>();
};

TEST_F(MarqueeBand, NoTappableButtonOfAScreenReachesIntoTheBand) {
    std::string faults;
    int screens = 0;
    for (const std::string& path : screenLayouts()) {
        std::map<std::string, std::vector<int>> widths;  // button -> the widths it reaches into the band at
        for (const int width : kWidths) {
            bool screen = false;
            for (const auto& button : inBand(path, static_cast<float>(width), screen)) {
                auto& at = widths[button];
                if (at.empty() || at.back() != width) at.push_back(width);
            }
            if (!screen) break;
            if (width == kWidths[0]) ++screens;
        }
        if (kStillInTheBand.contains(path)) {
            EXPECT_FALSE(widths.empty()) << path << " has left the band: take it off the list";
            continue;
        }
        if (widths.empty() || kMarqueeNeverShows.contains(path)) continue;
        faults += path + ":";
        for (const auto& [button, at] : widths) faults += fmt::format(" {} ({})", button, fmt::join(at, ", "));
        faults += "\n";
    }
    EXPECT_GT(screens, 300) << "the content's screens and popups were found";
    EXPECT_EQ(faults, "") << "buttons in the marquee's band, with the window widths they reach it at";
}

// What the leaderboards tell of the player's own standing, in whichever box the board fills, and the praise
// counts under the rows stand above the band at both widths: its ground ran over the lower half of "我的排名"'s box.
TEST_F(MarqueeBand, TheLeaderboardsOwnStandingAndItsPraisesStandAboveTheBand) {
    for (const int width : kWidths) {
        auto window = QKPanel::create();
        window->setSize(static_cast<float>(width), 640);
        auto root = loader.createUIByLayout("rankings/LeaderboardNEW");
        ASSERT_TRUE(root);
        window->addChild(root);
        window->doLayout();
        for (const char* name : {"bgMyPaiming", "bgMyPaimingEx", "bgMyPaimingNo", "bgMyDW", "bgXiakebang",
                                 "bgXiakebangNo", "bgShenbingbang", "txtDianzancishu", "txtDZCS", "txtMyzan"}) {
            const auto* part = dynamic_cast<const QKWidget*>(root->findDescendant(name));
            ASSERT_TRUE(part) << name;
            EXPECT_GE(part->getWorldBoundingBox().minY(), test::kMarqueeBandTop) << name << " at " << width;
        }
    }
}

}  // namespace
}  // namespace nf
