// The story player: a line a tap with the speaker on its side, the player's own portrait and name, "XX" as the
// player's name, and the end event of each phase, announced once the player has left the scene.
#include <gtest/gtest.h>

#include "framework/core/Director.h"
#include "game/common/BaseScene.h"
#include "game/data/StageTables.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/campaign/MissionTipLayer.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "support/PopupLayout.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

using campaign::MissionTipLayer;
using campaign::TipRecord;

data::StageDialRow line(int position, std::string image, std::string name, std::string content) {
    data::StageDialRow row;
    row.type = 1;
    row.position = position;
    row.image = std::move(image);
    row.name = std::move(name);
    row.content = std::move(content);
    return row;
}

struct MissionTipLayerTest : ::testing::Test {
    std::string text(std::string_view name) { return dynamic_cast<QKLabel*>(player.find(name))->getText(); }
    bool shown(std::string_view name) { return player.find(name)->isVisible(); }
    /// Which end events came, by name.
    std::vector<std::string> heard;
    void hear(const Event<>& event) {
        the<Director>().listen(scope, event, [this, name = std::string(event.name)] { heard.push_back(name); });
    }

    JourneyPlayer player;
    Scope scope;
};

TEST_F(MissionTipLayerTest, LinesShowOnTheirSideWithThePlayersNameAndTheLastTapEndsThePhase) {
    const std::string me = the<model::MainPlayer>().getPlayerName();
    const auto a = line(2, "wenruyu", "山贼", "XX，留下买路钱！XX！");
    const auto b = line(1, "0", "旁白", "休想。");
    const auto c = line(7, "hulai", "无人", "不显示");
    hear(MissionTipLayer::EVENT_SHOW_BEGINTIP_COM);
    hear(MissionTipLayer::EVENT_SHOW_ENDTIP_COM);
    auto tip = MissionTipLayer::open(TipRecord{{&a, &b, &c}, 11, std::nullopt});
    player.frame();
    EXPECT_TRUE(shown("txt_text_2"));
    EXPECT_FALSE(shown("txt_text_1"));
    EXPECT_EQ(text("txt_name_2"), "山贼");
    EXPECT_EQ(text("txt_text_2"), me + "，留下买路钱！" + me + "！");
    tip->advance();
    EXPECT_TRUE(shown("txt_text_1"));
    EXPECT_EQ(text("txt_name_1"), me);  // the player speaks, whatever the row names
    tip->advance();                     // a line of no side leaves the last one on screen
    EXPECT_EQ(text("txt_text_1"), "休想。");
    EXPECT_TRUE(heard.empty());
    tip->advance();
    EXPECT_EQ(heard, std::vector<std::string>{"MissionTipLayer.EVENT_SHOW_BEGINTIP_COM"});  // phase 11 is a beginning
    EXPECT_FALSE(tip->getParent());
    tip->advance();
    EXPECT_EQ(heard.size(), 1u);
}

/// Where a widget stands in the window.
engine::Rect worldRect(const QKWidget& widget) {
    const auto size = widget.getContentSize();
    const auto low = widget.convertToWorldSpace({0, 0}), high = widget.convertToWorldSpace({size.width, size.height});
    return {low, {high.x - low.x, high.y - low.y}};
}

// A line stands beside its speaker's portrait and clear of it, within the room the other side's hidden portrait
// leaves, in the narrowest window as in the widest; a line of twenty characters holds on one line in both.
TEST(MissionTipLayerWidths, ALineTakesTheRoomBesideItsSpeakerAndStaysClearOfHim) {
    const auto right =
        line(2, "wenruyu", "柳寒烟", "云台山的演武场，果然名不虚传。云逸师弟，今日便让我们看看你的本事。");
    const auto left = line(1, "wenruyu", "山贼", "此山是我开，此树是我栽！小子，留下买路钱！");
    const auto shortRight = line(2, "wenruyu", "山贼", left.content);
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        JourneyPlayer player({.width = width});
        auto tip = MissionTipLayer::open(TipRecord{{&right, &left, &shortRight}, 11, std::nullopt});
        for (const auto* shown : {&right, &left, &shortRight}) {
            player.settle();
            const std::string side = std::to_string(shown->position);
            const auto* words = dynamic_cast<QKLabel*>(player.find("txt_text_" + side));
            ASSERT_NE(words, nullptr);
            const engine::Rect box = textBox(*words);
            const engine::Rect own = worldRect(*player.find("img_icon_" + side));
            const engine::Rect other = worldRect(*player.find(shown->position == 1 ? "img_icon_2" : "img_icon_1"));
            EXPECT_FALSE(box.intersects(own)) << shown->content;
            EXPECT_GE(box.minX(), std::min(own.minX(), other.minX())) << shown->content;
            EXPECT_LE(box.maxX(), std::max(own.maxX(), other.maxX())) << shown->content;
            if (shown != &right) {
                EXPECT_LT(box.size.height, 2 * words->getFontSize()) << "on one line";
            }
            tip->advance();
        }
    }
}

TEST_F(MissionTipLayerTest, EachPhaseEndsWithItsOwnEventOrTheOneGiven) {
    EXPECT_EQ(MissionTipLayer::endEventOf(1), MissionTipLayer::EVENT_SHOW_BEGINTIP_COM.name);
    EXPECT_EQ(MissionTipLayer::endEventOf(2), MissionTipLayer::EVENT_SHOW_ENDTIP_COM.name);
    EXPECT_EQ(MissionTipLayer::endEventOf(12), MissionTipLayer::EVENT_SHOW_ENDTIP_COM.name);
    const auto only = line(1, "0", "", "一句。");
    const Event<> custom{"Guide.TALK_DONE"};
    hear(custom);
    hear(MissionTipLayer::EVENT_SHOW_ENDTIP_COM);
    MissionTipLayer::open(TipRecord{{&only}, 2, std::string(custom.name)})->advance();
    EXPECT_EQ(heard, std::vector<std::string>{"Guide.TALK_DONE"});
}

TEST_F(MissionTipLayerTest, AStagesStoryPlaysOnlyOnItsFirstClearUnlessAskedForByKey) {
    auto& missions = the<campaign::MissionManager>();
    missions.attackMissionId = 1;
    missions.isFirstTimesPass = false;
    EXPECT_FALSE(missions.isHaveBeginTip());
    EXPECT_TRUE(missions.isHaveTipInMissionForYouli(1, 1));
    missions.isFirstTimesPass = true;
    EXPECT_TRUE(missions.isHaveBeginTip());
    EXPECT_TRUE(missions.isHaveEndTip());
    EXPECT_FALSE(missions.isHaveTipInMission(2, 1));
    // A conversation without lines still ends for its caller.
    bool done = false;
    missions.playTip(2, 1, [&] { done = true; });
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace nf::test
