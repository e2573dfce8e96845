// The animated chapter summary: nothing shows until its opening has run, then the chapter's stars and its story
// revealed a whole character at a time, whatever the character's length in bytes.
#include <gtest/gtest.h>

#include "game/common/AlertManager.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/campaign/MissionSkipLayer.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

using campaign::MissionSkipLayer;

TEST(MissionSkipLayer, TheStoryIsRevealedByWholeCharacters) {
    JourneyPlayer player;
    auto& alerts = the<AlertManager>();
    auto& skip = alerts.addLayerByFile<MissionSkipLayer>(MissionSkipLayer::kPath, LayerMode::BlockAndGray);
    skip.loadData(1, 1);
    alerts.show();
    player.frames(2);
    EXPECT_FALSE(player.find("Txt_content")->isVisible());
    EXPECT_FALSE(player.find("Btn_goon")->isVisible());
    skip.enableInterface();
    EXPECT_TRUE(player.find("Btn_goon")->isVisible());
    EXPECT_TRUE(player.find("Btn_getstar")->isVisible());  // a fresh player lacks the chapter's stars

    // Chapter 1's story mixes three-byte characters with the two-byte "·".
    const std::string story = the<campaign::MissionManager>().getMapById(1)->detail;
    ASSERT_NE(story.find("·"), std::string::npos);
    int steps = 0;
    while (skip.revealed() != story && steps < 200) {
        skip.revealNext();
        ++steps;
        const std::string& shown = skip.revealed();
        ASSERT_EQ(story.compare(0, shown.size(), shown), 0) << "step " << steps;
        // Never half a character: the next byte of the story starts one.
        if (shown.size() < story.size()) {
            EXPECT_NE(static_cast<unsigned char>(story[shown.size()]) & 0xC0, 0x80);
        }
    }
    EXPECT_EQ(skip.revealed(), story);
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("Txt_content"))->getText(), story);
}

}  // namespace
}  // namespace nf::test
