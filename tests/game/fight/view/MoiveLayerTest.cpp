// The story movie before a fight: its script as the table writes it, steps whose commands run side by side up to a
// dialogue, the dialogue's read, delays, effects by tag, and the ends of scripts that are empty or broken.
#include <gtest/gtest.h>

#include "engine/Armature.h"
#include "framework/core/SceneManager.h"
#include "game/common/BaseScene.h"
#include "game/data/MoiveScript.h"
#include "game/data/TownTables.h"
#include "game/fight/view/MoiveLayer.h"
#include "game/fight/view/MoiveTipLayer.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLabelBMFont.h"

namespace nf::test {
namespace {

using data::MoiveCommand;
using fight::MoiveLayer;

TEST(MoiveScript, ReadsActorsStepsAndTheFieldsOfEachCommand) {
    const data::MoiveScript script = data::parseMoiveScript(
        "0,0,-80,200,1,1; 105,1,200,220,2,2",
        "action_type=1,targetId=1,x=300,y=200,pos_type=1,action_time=1.5&action_type=2,delay=0.5,targetId=2,hurt=-350;"
        "action_type=4,position=2,image=wenruyu,name=山贼,content=站住，留下买路钱！;"
        "action_type=5,effectId=9,effectType=0,target_srcId=2,loop=true,tag=7,sound=a.mp3|b.mp3");
    ASSERT_EQ(script.target.size(), 2u);
    EXPECT_EQ(script.target[1].roleId, 105);
    EXPECT_TRUE(script.target[1].isNpc);
    EXPECT_EQ(script.target[1].pos_type, 2);
    EXPECT_EQ(script.target[1].forward, 2);
    ASSERT_EQ(script.actions.size(), 3u);
    ASSERT_EQ(script.actions[0].size(), 2u);
    EXPECT_EQ(script.actions[0][0].action_type, MoiveCommand::kMove);
    EXPECT_EQ(script.actions[0][0].pos.x, 300);
    EXPECT_EQ(script.actions[0][0].action_time, 1.5);
    EXPECT_EQ(script.actions[0][1].delay, 0.5);
    EXPECT_EQ(script.actions[0][1].hurt, -350);
    EXPECT_EQ(script.actions[1][0].content, "站住，留下买路钱！");
    EXPECT_EQ(script.actions[1][0].image, "wenruyu");
    EXPECT_TRUE(script.actions[2][0].loop);
    EXPECT_EQ(script.actions[2][0].tag, 7);
    // A sound for each sex, or one for both.
    EXPECT_EQ(data::moiveSoundFor(script.actions[2][0].sound, 1), "a.mp3");
    EXPECT_EQ(data::moiveSoundFor(script.actions[2][0].sound, 2), "b.mp3");
    EXPECT_EQ(data::moiveSoundFor("c.mp3", 2), "c.mp3");
}

class MoiveLayerTest : public ::testing::Test {
protected:
    /// A movie of the given steps with a hero and a bandit, on the running scene and started.
    MoiveLayer& play(std::string actions, bool autoPlay = false) {
        row.mapId = 1;
        row.target = "1,0,200,200,1,1;101,1,200,200,2,2";
        row.actions = std::move(actions);
        movie = std::make_shared<MoiveLayer>(
            row, [this] { ++ends; }, [autoPlay] { return autoPlay; });
        player.scene()->addChild(movie, 200);
        movie->start();
        return *movie;
    }
    /// The floating numbers shown now, by their text.
    std::vector<std::string> numbers() const {
        std::vector<std::string> out;
        for (const auto& child : movie->getChildren())
            if (auto* label = dynamic_cast<QKLabelBMFont*>(child.get())) out.push_back(label->getText());
        return out;
    }
    bool dialogueShown() const { return movie->dialogue() && movie->dialogue()->isVisible(); }
    void read() { ASSERT_TRUE(player.tap(*movie->dialogue()->find<QKWidget>("panel_bg"))); }

    JourneyPlayer player{{.start = JourneyOptions::Start::Blank}};
    data::MoiveScriptRow row;
    std::shared_ptr<MoiveLayer> movie;
    int ends = 0;
};

TEST_F(MoiveLayerTest, AStepsCommandsStartTogetherAndTheStepEndsWithTheLastOfThem) {
    MoiveLayer& m = play(
        "action_type=1,targetId=1,x=400,y=200,action_time=1&action_type=2,targetId=2,hurt=-350&"
        "action_type=2,targetId=1,hurt=120;"
        "action_type=1,targetId=2,x=100,y=100,pos_type=1,action_time=0");
    EXPECT_EQ(m.step(), 1);
    EXPECT_EQ(m.running(), 3);
    // Damage in the damage font as its amount; healing in the healing font after "-".
    EXPECT_EQ(numbers(), (std::vector<std::string>{"350", "-120"}));
    player.wait(0.9);  // the numbers have gone, the walk goes on
    EXPECT_EQ(m.step(), 1);
    EXPECT_EQ(m.running(), 1);
    player.wait(0.2);
    // The walk has ended: the second step jumped the bandit at once and the movie handed back.
    EXPECT_EQ(m.actor(1)->getPosition().x, 400);
    EXPECT_EQ(m.actor(2)->getPosition().x, 100);
    EXPECT_TRUE(m.ended());
    EXPECT_EQ(ends, 1);
}

TEST_F(MoiveLayerTest, ASecondWalkOfOneActorStartedDuringTheFirstLetsBothEndTheirCommands) {
    // Stopping the first walk for the second one lost the first walk's end, and the movie waited for ever.
    MoiveLayer& m = play(
        "action_type=1,targetId=1,x=400,y=200,action_time=1&"
        "action_type=1,delay=0.3,targetId=1,x=300,y=200,action_time=0.3;"
        "action_type=2,targetId=2,hurt=-10");
    player.wait(0.7);
    EXPECT_EQ(m.step(), 1);
    EXPECT_EQ(m.running(), 1);
    player.wait(0.4);
    EXPECT_EQ(m.step(), 2);
    player.wait(1);
    EXPECT_EQ(ends, 1);
}

TEST_F(MoiveLayerTest, AnAnimationCutShortByAnotherCommandOfItsActorStillEndsItsOwn) {
    // A later animation or a walk of the same actor took the first animation's end away, and the movie waited.
    struct Case {
        const char* what;
        const char* second;
    };
    for (const Case& c : {Case{"an animation", "action_type=3,delay=0.1,targetId=1,action_name=hit"},
                          Case{"a walk", "action_type=1,delay=0.1,targetId=1,x=300,y=200,action_time=0.2"}}) {
        ends = 0;
        MoiveLayer& m = play(std::string("action_type=3,targetId=1,action_name=attack&") + c.second +
                             ";action_type=2,targetId=2,hurt=-10");
        EXPECT_EQ(m.running(), 2) << c.what;  // the first animation plays, the second command waits
        player.wait(1);
        EXPECT_EQ(m.step(), 2) << c.what;  // both ended; the number of the next step shows
        player.wait(1);
        EXPECT_EQ(ends, 1) << c.what;
        movie->removeFromParent();
    }
}

TEST_F(MoiveLayerTest, ADialogueReadBeforeTheWalkEndsIsNotShownAgainAndWhatFollowsItStarts) {
    MoiveLayer& m = play(
        "action_type=1,targetId=1,x=400,y=200,action_time=2&action_type=4,position=1,image=0,content=甲&"
        "action_type=2,targetId=2,hurt=-50;"
        "action_type=4,position=2,image=wenruyu,name=山贼,content=乙");
    ASSERT_TRUE(dialogueShown());
    EXPECT_TRUE(numbers().empty());  // the dialogue holds the rest of its step
    player.wait(0.2);
    read();
    EXPECT_FALSE(dialogueShown());
    EXPECT_EQ(numbers(), std::vector<std::string>{"50"});
    player.wait(1.0);
    EXPECT_EQ(m.step(), 1);  // the walk still goes on
    player.wait(1.0);
    // The next step's line, on the right.
    ASSERT_EQ(m.step(), 2);
    ASSERT_TRUE(dialogueShown());
    EXPECT_EQ(m.dialogue()->find<QKLabel>("txt_text_2")->getText(), "乙");
    EXPECT_FALSE(m.dialogue()->find("txt_text_1")->isVisible());
    read();
    EXPECT_EQ(ends, 1);
}

TEST_F(MoiveLayerTest, InOneKeyPlayTheLinesReadOnByThemselves) {
    MoiveLayer& m =
        play("action_type=4,position=1,image=0,content=甲;action_type=4,position=1,image=0,content=乙", true);
    player.wait(1.9);
    EXPECT_EQ(m.step(), 1);
    player.wait(0.2);
    EXPECT_EQ(m.step(), 2);
    player.wait(2.1);
    EXPECT_EQ(ends, 1);
}

TEST_F(MoiveLayerTest, ALoopingEffectEndsItsCommandAtOnceAndGoesByItsTag) {
    MoiveLayer& m = play(
        "action_type=5,effectId=9,effectType=0,target_srcId=2,loop=true,tag=7&action_type=1,targetId=1,x=300,y=200,"
        "action_time=0.5;action_type=6,tag=7,effectType=0,target_srcId=2");
    EXPECT_EQ(m.running(), 1);  // the walk alone
    ASSERT_NE(m.actor(2)->getChildByTag(7), nullptr);
    player.wait(0.6);
    player.frame();  // the removed effect is let go at the end of the frame
    EXPECT_EQ(m.actor(2)->getChildByTag(7), nullptr);
    EXPECT_EQ(ends, 1);
}

TEST_F(MoiveLayerTest, ADelayedCommandWaitsForItsTimeAndTheMovieStoppedRunsNothingMore) {
    MoiveLayer& m = play("action_type=2,delay=1,targetId=2,hurt=-10");
    player.wait(0.5);
    EXPECT_TRUE(numbers().empty());
    m.stopAllTimer();
    player.wait(1);
    EXPECT_TRUE(numbers().empty());
    EXPECT_EQ(ends, 0);
}

TEST_F(MoiveLayerTest, BrokenCommandsArePassedOverAndAnEmptyScriptEndsOnlyOnceStarted) {
    // An unknown kind, a missing actor and a missing effect file: each ends at once, so the movie ends too.
    player.allowLog("story movie");
    MoiveLayer& m = play("action_type=9&action_type=1,targetId=7,x=1,y=1,action_time=1&action_type=5,effectId=nothing");
    EXPECT_TRUE(m.ended());
    EXPECT_EQ(ends, 1);
    player.takeFaults();
    // A script without steps says nothing until the scene holds the movie and starts it.
    row.actions.clear();
    auto empty = std::make_shared<MoiveLayer>(row, [this] { ++ends; });
    EXPECT_EQ(ends, 1);
    player.scene()->addChild(empty, 200);
    empty->start();
    empty->start();
    EXPECT_EQ(ends, 2);
}

}  // namespace
}  // namespace nf::test
