// The animation commands as the shell sends them: actions built in memory and played like a loaded layout's, the
// frame-state reply, the particle attribute report and the stop that reaches the shell, clips, NPC images and rich
// text under a taken id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/editor/EditorKinds.h"
#include "framework/editor/EditorSession.h"
#include "framework/ui/LayoutAnimation.h"
#include "support/EditorShellCall.h"
#include "widgets/QKImage.h"
#include "widgets/QKMovieClip.h"
#include "widgets/QKParticle.h"
#include "widgets/QKRichText.h"
#include "widgets/WidgetHost.h"

namespace nf::editor {
namespace {

// Sends commands the way the shell does, as a widget id, a command name and a text of fields, and
// then looks at three places: the widgets, the animation player attached to "page", and the reply
// text held by the session. Tests about key frames start with walk, which sets up the panel, the
// image and the action, and add frames through key. Time passes only when a test calls
// animationUpdate, so playback is exact. The later tests use the same command path for particles,
// movie clips, NPC images and rich text.
struct EditorAnimationTest : EditorShellTest {
    /// A root panel "page" owning an action "walk" of 30 frames a second, with the image "hero" as its control.
    void walk() {
        // The order matters: the image names the panel as its parent, and a control can join only
        // an action that is already there.
        run("page", "createPanel", "bIsRoot = true");
        run("hero", "createImage", "szParent = \"page\"");
        run("page", "addUIAction", "szActionName = \"walk\", FPS = 30, duration = 1");
        run("page", "addActionControl", "szActionName = \"walk\", szControlID = \"hero\"");
    }
    // Takes the inside of one frame record, without its braces, and adds it as a single key frame
    // of "hero".
    void key(const std::string& frames) {
        run("page", "addControlKeyFrame", "szActionName = \"walk\", szControlID = \"hero\", frames = {" + frames + "}");
    }
    // Looked up anew on each call because cleanUIAction discards the whole model. The result is
    // dereferenced unchecked, so "page" must own an action when this is called.
    LayoutAnimation& player() { return *LayoutAnimation::of(widget<QKWidget>("page")); }
    // The key frames come back by value, so a list fetched earlier does not follow later commands;
    // call this again after each change.
    std::vector<Value> keys() { return player().keyframes("walk", widget<QKWidget>("hero")); }
};

TEST_F(EditorAnimationTest, KeyFramesEnterAtTheirFrameOverTheRateAndPlayLikeALoadedLayout) {
    walk();
    key("frame = 0, position = {x = 0, y = 0}, tweenToNext = true");
    key("frame = 15, position = {x = 30, y = 60}");
    ASSERT_EQ(keys().size(), 2u);
    // Frame 15 at 30 frames a second enters at 15 / 30 = 0.5 s.
    EXPECT_EQ(keys()[1]["enterTime"].asNumber(), 0.5);

    // Frame 6 is 6 / 15 = 0.4 of the way to the second key, so x is 0.4 * 30 = 12 and y is 0.4 *
    // 60 = 24.
    run("page", "updateToFrame", "szActionName = \"walk\", nFrame = 6");
    EXPECT_EQ(widget<QKWidget>("hero").getPosition(), (Vec2{12, 24}));
    // With szID the command only reports. Frame 20 lies past the last key, so a real update would
    // have put the image at 30, 60.
    run("page", "updateToFrame", "szActionName = \"walk\", nFrame = 20, szID = \"hero\"");
    EXPECT_EQ(widget<QKWidget>("hero").getPosition(), (Vec2{12, 24})) << "a report moves nothing";
    EXPECT_NE(session.getGlobleString().find("nWidth = 480, nHeight = 320, x=12,y=24,scaleX=1.00"), std::string::npos)
        << "the owner's geometry, then the control's state: " << session.getGlobleString();

    // A new frame number moves the key's enter time; percentage positioning sets the control's position type.
    run("page", "updateControlKeyFrame",
        "szActionName = \"walk\", szControlID = \"hero\", nKeyFrame = 15, frames = {frame = 24, percentenable = true}");
    // The key is found by its old frame, 15, and now enters at 24 / 30 = 0.8 s.
    EXPECT_EQ(keys()[1]["enterTime"].asNumber(), 24.0 / 30);
    EXPECT_EQ(keys()[1]["position"]["x"].asNumber(), 30) << "the other keys stay";
    EXPECT_EQ(widget<QKWidget>("hero").getPositionType(), QK_POSITION_PERCENT);

    run("page", "runUIAction", "szActionName = \"walk\", nRound = -1");
    // 100 steps of 0.1 s make 10 s, ten times the action's duration, so a play with a limited
    // small number of rounds would have ended.
    for (int i = 0; i < 100; ++i) player().animationUpdate(0.1);
    EXPECT_TRUE(player().isRunning()) << "-1 repeats until stopped";
    run("page", "runUIAction", "szActionName = \"walk\"");
    // Two steps more than the duration needs: ten additions of 0.1 in floating point stay just
    // below 1, so stopping at ten could leave the action running.
    for (int i = 0; i < 12; ++i) player().animationUpdate(0.1);
    EXPECT_FALSE(player().isRunning()) << "no round plays it once";
}

TEST_F(EditorAnimationTest, TheFrameStateReportsScaleAgainstTheBaseAndTheTweenFlag) {
    walk();
    // "hero" is already a control of the action; adding it again with a scale sets the base that
    // key frame scales are multiplied by.
    run("page", "addActionControl", "szActionName = \"walk\", szControlID = \"hero\", nScaleX = 2, nScaleY = 2");
    key("frame = 0, scale = {x = 1.5, y = 1.5}");  // holds: no tween to the next
    key("frame = 30, scale = {x = 1, y = 1}");
    run("page", "updateToFrame", "szActionName = \"walk\", nFrame = 10");
    // Frame 10 lies between the keys, but the first does not tween, so its scale of 1.5 holds and
    // is multiplied by the base: 1.5 * 2 = 3.
    EXPECT_EQ(widget<QKWidget>("hero").getScaleX(), 3);
    run("hero", "setColor", "nR = 10, nG = 20, nB = 30");
    // Cleared so that the search below cannot match the reply to an earlier command.
    session.setGlobleString("");
    run("page", "updateToFrame", "szActionName = \"walk\", szID = \"hero\"");
    // The report gives the scale relative to the base, 1.50, while the widget itself stands at 3.
    // The colour comes from the setColor command above and not from a key frame.
    EXPECT_NE(session.getGlobleString().find("x=0,y=0,scaleX=1.50,scaleY=1.50,rotate=0,tweenToNext=false,visible=true, "
                                             "posPerEnabled = false, xPer=0.00, yPer = 0.00,r=10,g=20,b=30,alpha=255,"
                                             "mixR=255,mixG=255,mixB=255,mixA=255"),
              std::string::npos)
        << session.getGlobleString();

    run("page", "runUIAction", "szActionName = \"walk\"");
    EXPECT_EQ(session.find("hero")->_actionBaseAttribute, (Vec2{3, 3})) << "a play records the scale it starts from";

    session.setGlobleString("");
    run("page", "updateToFrame", "szActionName = \"run\", szID = \"hero\"");
    EXPECT_EQ(session.getGlobleString().find("x="), std::string::npos) << "an action that is not there: no report";
}

TEST_F(EditorAnimationTest, ControlsAndActionsLeaveWithTheirKeyFrames) {
    walk();
    key("frame = 0, position = {x = 0, y = 0}, tweenToNext = true");
    key("frame = 30, position = {x = 90, y = 0}");
    run("page", "removeActionControl", "szActionName = \"walk\", szControlID = \"hero\"");
    EXPECT_FALSE(player().controlState("walk", widget<QKWidget>("hero")));
    // A position the action would never produce: were the image still animated, frame 15 would put
    // it halfway, at 45, 0.
    run("hero", "setPosition", "nX = 5, nY = 5");
    run("page", "updateToFrame", "szActionName = \"walk\", nFrame = 15");
    EXPECT_EQ(widget<QKWidget>("hero").getPosition(), (Vec2{5, 5})) << "the action leaves it alone";

    // An action added again under its name starts without the old key frames.
    run("page", "addActionControl", "szActionName = \"walk\", szControlID = \"hero\"");
    // Puts one key frame in, so that the empty list after the action is added again shows that it
    // was really dropped.
    key("frame = 0, alpha = 0");
    run("page", "addUIAction", "szActionName = \"walk\", FPS = 30, duration = 1");
    run("page", "addActionControl", "szActionName = \"walk\", szControlID = \"hero\"");
    EXPECT_TRUE(keys().empty());

    // A control that is not registered, or an action that is not there, change nothing.
    run("page", "addActionControl", "szActionName = \"walk\", szControlID = \"ghost\"");
    run("page", "addControlKeyFrame", "szActionName = \"run\", szControlID = \"hero\", frames = {frame = 1}");
    EXPECT_TRUE(keys().empty());

    run("page", "cleanUIAction");
    // The model is gone, not just empty, so player() must not be called again until the next
    // addUIAction has made a new one.
    EXPECT_EQ(LayoutAnimation::of(widget<QKWidget>("page")), nullptr);
    run("page", "addUIAction", "szActionName = \"jump\", FPS = 10, duration = 2");
    EXPECT_TRUE(player().hasAnimation("jump"));
    EXPECT_FALSE(player().hasAnimation("walk")) << "a fresh, empty model";
    run("page", "removeUIAction", "szActionName = \"jump\"");
    EXPECT_FALSE(player().hasAnimation("jump"));
}

TEST_F(EditorAnimationTest, ActionDataInTheLayoutFormatReplacesTheModel) {
    walk();
    // The action data below refers to its control by name, which is separate from the id used by
    // the commands, so the image needs a name first.
    run("hero", "setName", "szName = \"hero\"");
    run("page", "updateUIActionData",
        "tData = {actions = {wave = {FPS = 10, duration = 1, track = {name = \"hero\", frames = {{frame = 0, "
        "rotation = 0, tweenToNext = true}, {frame = 10, rotation = 90}}}}}}");
    EXPECT_FALSE(player().hasAnimation("walk"));
    // Frame 5 is halfway between the keys at 0 and 10, so the rotation is half of 90, which is 45.
    run("page", "updateToFrame", "szActionName = \"wave\", nFrame = 5");
    EXPECT_EQ(widget<QKWidget>("hero").getRotation(), 45);
}

TEST_F(EditorAnimationTest, TheParticleReportAndTheStopThatReachesTheShell) {
    run("fx", "createParticle");
    auto& particle = widget<QKParticle>("fx");
    // A new particle is playing from the start, without a playParticle command.
    EXPECT_TRUE(particle.getAnimationPlay());
    run("fx", "setEmitterMode", "nModel = 1");
    run("fx", "setStartRadius", "startRadius = 12.5");
    run("fx", "setRotatePerSecondVar", "degreesVar = 3");
    run("fx", "setStartColor", "r = 255, g = 255, b = 255, a = 255");
    run("fx", "setEndColor", "r = 255, g = 0, b = 0, a = 51");
    run("fx", "setBlendFunc", "nSrc = 770, nDst = 771");
    run("fx", "setLife", "");  // no key: nothing
    const std::string report = getParticleAttributeMsg(particle);
    // Compares only the beginning and stops before the value of Duration, which this test does not
    // fix. The mode is written as a whole number, the radii and rotations with two decimals.
    EXPECT_EQ(report.rfind("EmitterMode = 1, StartRadius = 12.50, StartRadiusVar = 0.00, EndRadius = 0.00, "
                           "EndRadiusVar = 0.00, RotatePerSecond = 0.00, RotatePerSecondVar = 3.00, Duration = ",
                           0),
              0u)
        << report;
    // A colour is packed into one unsigned number with alpha in the top byte, so four times 255
    // gives 2^32 - 1.
    EXPECT_NE(report.find("StartColor = 4294967295, "), std::string::npos);
    // Worked out: 51 * 2^24 + 255 * 2^16 = 855638016 + 16711680 = 872349696.
    EXPECT_NE(report.find("EndColor = 872349696, "), std::string::npos) << "alpha 51 on top, then red";
    EXPECT_NE(report.find("BlendFuncSrc = 770, BlendFuncDst = 771, "), std::string::npos);
    // The common commands set one factor of a particle's blend function and keep the other, as for an image.
    run("fx", "setBlendFuncSrc", "nSrc = 1");
    run("fx", "setBlendFuncDst", "nDst = 772");
    EXPECT_NE(getParticleAttributeMsg(particle).find("BlendFuncSrc = 1, BlendFuncDst = 772, "), std::string::npos);
    EXPECT_NE(session.getGlobleString().find("BlendFuncSrc = 1, BlendFuncDst = 772, "), std::string::npos)
        << session.getGlobleString();
    run("fx", "setParticleFile", "szFileName = \"\"");
    EXPECT_NE(session.getGlobleString().find(", EmitterMode = "), std::string::npos)
        << "the widget's own fields in front of the report: " << session.getGlobleString();

    std::vector<std::string> lines;
    // Collects the lines sent to the shell outside a command's own reply.
    session.onCmdGetBetweenCalls = [&](const std::string& reply) { lines.push_back(reply); };
    run("fx", "stopParticle");
    EXPECT_FALSE(particle.getAnimationPlay());
    run("fx", "playParticle");
    EXPECT_TRUE(particle.getAnimationPlay());
    // Fires the stop event by hand, as when the particle ends by itself.
    particle.fire(QKPARTICLE_STOP, particle);
    // Exactly one line: the shell's own stopParticle and playParticle commands above sent none.
    EXPECT_EQ(lines, (std::vector<std::string>{"ID=fx;bIsPlaying = false|"}));
    EXPECT_FALSE(particle.getAnimationPlay());

    // Once its widget has left the canvas, or another took its id, a late stop tells the shell nothing.
    const auto kept = session.find("fx")->widget;
    run("fx", "removeFromParent");
    run("fx", "createImage");
    kept->fire(QKPARTICLE_STOP, *kept);
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(EditorAnimationTest, ClipsLoadEachFileOnceAndNpcImagesFallBackToTheirPicture) {
    WidgetHost host;
    int loads = 0;
    // Stands in for the reading of clip files and counts its calls. Each clip gets a "default"
    // movement of two frames and one named after the file, so the names in the reply show which
    // file was loaded.
    host.movieClips = [&](std::string_view file) -> std::shared_ptr<const MovieClipData> {
        ++loads;
        auto d = std::make_shared<MovieClipData>();
        d->movements["default"] = {"a.png", "b.png"};
        d->movements[std::string(file)] = {"c.png"};
        d->order = {"default", std::string(file)};
        return d;
    };
    run("clip", "createMovieClip", "szFileName = \"\"");
    EXPECT_EQ(session.getGlobleString().rfind("movieNames = default;test/movieclip/1_0.mp,nX = 0,nY = 0,nWidth = ", 0),
              0u)
        << session.getGlobleString();
    run("clip", "setMovieClipPath", "szPath = \"\"");
    EXPECT_EQ(loads, 1) << "\"\" is the default file the clip shows already";
    run("clip", "setMovieClipPath", "szPath = \"x.mp\"");
    run("clip", "setMovieClipPath", "szPath = \"x.mp\"");
    // One load for the default file and one for x.mp; setting the same path a second time loads
    // nothing.
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(session.find("clip")->_szMCPath, "x.mp");

    auto& clip = widget<QKMovieClip>("clip");
    run("clip", "playMovieClipByName");
    EXPECT_EQ(clip.getPlayMovieName(), "default");
    EXPECT_EQ(clip.getRepeatCount(), -1);
    EXPECT_EQ(clip.getStartFrame(), 0);
    // The "default" movement holds two pictures, so its last frame has index 1.
    EXPECT_EQ(clip.getEndFrame(), 1) << "-1 is the last frame";
    run("clip", "setFrameFps", "nFPS = 12");
    EXPECT_EQ(clip.getFrameFps(), 12);

    run("npc", "createNPC", "szFileName = \"role/a.png\"");
    run("npc", "loadTexture", "szName = \"\"");
    EXPECT_EQ(widget<QKNPC>("npc").getTexture(), "test/node.png");
}

TEST_F(EditorAnimationTest, RichTextUnderATakenIdReplacesTheOldOneAndFlowsInItsNewBox) {
    WidgetHost host;  // keeps the faces
    run("box", "createPanel");
    run("rt", "createRichText", "szParent = \"box\"");
    // No line here registers these faces; they can be found once the first rich text has been
    // created.
    ASSERT_NE(QKRichTextManager::find("hbt14"), nullptr);
    EXPECT_EQ(QKRichTextManager::find("hbt4")->effect, QK_FONT_BORDER);
    // Holding the old widget keeps it alive after it is replaced, so its parent can still be read
    // and its address cannot be reused by the new one, which would spoil the comparison.
    const std::shared_ptr<QKWidget> old = session.find("rt")->widget;
    EXPECT_EQ(dynamic_cast<QKRichText&>(*old).getMarkupError(), "");
    run("rt", "createRichText", "szParent = \"box\"");
    EXPECT_NE(session.find("rt")->widget, old);
    EXPECT_EQ(old->getParent(), nullptr) << "the old one leaves the canvas";
    // The id stands once in the parent's list: the replacement takes over the entry and does not
    // add a second.
    EXPECT_EQ(session.find("box")->children, (std::vector<std::string>{"rt"}));

    // Fetched after the second createRichText, so that it refers to the new widget and not to the
    // one taken off the canvas.
    auto& rich = widget<QKRichText>("rt");
    // Counted before the resize, as the box's first width is the measure for the wrapping below.
    const int lines = rich.lineCount();
    run("rt", "setSize", "nWidth = 120, nHeight = 300");
    EXPECT_EQ(rich.getRichTextSize(), (Size{120, 300}));
    EXPECT_GT(rich.lineCount(), lines) << "a narrower box wraps into more lines";
}

}  // namespace
}  // namespace nf::editor
