// Armatures, movie clips, particles, loading bars and sliders, in each document form.
#include "engine/EngineLog.h"
#include "framework/ui/records/RecordsFixture.h"
#include "widgets/QKArmature.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKMovieClip.h"
#include "widgets/QKParticle.h"
#include "widgets/QKSlider.h"

namespace nf {
namespace {

using test::Form;

// Checks widgets that play or show a value, by reading one small record per row and questioning
// the result in a lambda. Two themes run through the rows: whether something plays depends on more
// than its play flag, and the size may come from the record or from the pictures, depending on
// class and form. The particle test also swaps the engine's log sink for its duration and puts the
// old one back afterwards.
class EffectRecords : public test::RecordsTest {};

// These three casts throw std::bad_cast when the record produced a widget of another class, which
// ends the test at that row.
QKArmature& armature(QKWidget& w) { return dynamic_cast<QKArmature&>(w); }
QKMovieClip& clip(QKWidget& w) { return dynamic_cast<QKMovieClip&>(w); }
QKParticle& particle(QKWidget& w) { return dynamic_cast<QKParticle&>(w); }

// Armatures and clips treat an empty movement name differently: the armature stays still, while
// the clip falls back to its first movement.
TEST_F(EffectRecords, ArmaturesAndMovieClips) {
    check({
        {Form::V1, R"({"classname": "QKArmature", "name": "a", "components": [{"classname": "QKPanel"}]})",
         [](QKWidget& w) {
             // The name is still read although armatureModel is missing; what the early stop cuts
             // off is everything after it, the child panel included.
             EXPECT_EQ(w.getName(), "a");
             EXPECT_TRUE(w.widgetChildren().empty()) << "without its sub-record the reader stops";
         }},
        {Form::V1, R"({"classname": "QKArmature", "armatureModel": {"ArmaruteName": "glow_anim",
                       "IsPlaying": true, "animationName": "", "rate": "2"}})",
         [](QKWidget& w) {
             EXPECT_EQ(armature(w).getArmatureName(), "glow_anim");
             // IsPlaying is true in the record, but animationName is empty, and the flag alone
             // does not start an armature.
             EXPECT_FALSE(armature(w).isPlaying()) << "no movement named";
             EXPECT_EQ(armature(w).getAnimationScale(), 2);
         }},
        {Form::V2, R"({"classname": "QKArmature", "animationName": "glow_anim", "isPlay": true,
                       "actionName": "idle"})",
         [](QKWidget& w) {
             // In this form animationName holds the armature and actionName the movement. With
             // both given, the play flag takes effect.
             EXPECT_TRUE(armature(w).isPlaying());
             EXPECT_EQ(armature(w).getPlayMovieName(), "idle");
         }},
        {Form::V1, R"({"classname": "QKMovieClip", "movieClipModel": {"MovieClipPath": "effect/hit.mc",
                       "animationName": "spin", "loopTimes": "2", "fDelay": "0.5"}, "ignoreSize": "False",
                       "width": "300", "height": "300"})",
         [](QKWidget& w) {
             EXPECT_EQ(clip(w).getPlayMovieName(), "spin");
             EXPECT_EQ(clip(w).getRepeatCount(), 2);
             EXPECT_EQ(clip(w).getDelayTime(), 0.5f);
             // The record asks for 300 by 300 and even turns ignoreSize off, yet the 40 by 30 of
             // the frames wins. The exported row at the end goes the other way.
             EXPECT_EQ(w.getSize(), (Size{40, 30})) << "a clip takes its frames' size";
         }},
        {Form::V2, R"({"classname": "QKMovieClip", "fileName": "effect/hit.mc", "animationName": "",
                       "isPlay": false})",
         [](QKWidget& w) {
             EXPECT_TRUE(clip(w).isPlaying()) << "it plays all the same";
             // An empty name is not an error for a clip: the first movement in the file's data is
             // played instead.
             EXPECT_EQ(clip(w).getPlayMovieName(), "hit") << "the clip's first movement";
         }},
        {Form::Export, R"({"classname": "MovieClip", "path": "effect/hit.mc", "options": {"play": "spin",
                           "ignoreSize": false, "width": 80, "height": 60}})",
         [](QKWidget& w) {
             // The file sits in path, beside the options object, while the movement to play is
             // inside it.
             EXPECT_EQ(clip(w).getPlayMovieName(), "spin");
             EXPECT_EQ(w.getSize(), (Size{80, 60})) << "the exported form keeps the record's size";
         }},
    });
}

// Which values are accepted depends on the emitter mode: 0 is gravity and 1 is radius, and a value
// belonging to the other mode must leave the emitter as it was.
TEST_F(EffectRecords, ParticlesOverrideTheirFileValueByValue) {
    // Log output is dropped while the rows run. The call returns the sink that was in place, which
    // has to be kept so that it can be put back at the end.
    auto previous = engine::setEngineLogSink([](engine::EngineLogLevel, std::string_view) {});
    check({
        {Form::V1, R"({"classname": "QKParticle", "particleViewModel": {"EmitterMode": 1, "Speed": 99,
                       "StartRadius": 30, "bIsPlaying": false, "TotalParticles": "40", "Life": 2,
                       "StartColor": {"r": 255, "g": 51, "b": 0, "a": 255}, "EmissionRate": 12,
                       "SourcePosition": {"x": 3, "y": 4}}})",
         [](QKWidget& w) {
             auto& p = particle(w);
             EXPECT_EQ(p.getEmitterMode(), 1);
             EXPECT_NE(p.getSpeed(), 99) << "a gravity value in radius mode is passed over";
             EXPECT_EQ(p.getStartRadius(), 30);
             // One step of a tenth of a second, so that the next line tests the emitter after its
             // values have been applied and not merely as the reader left it.
             p.tick(0.1f);
             EXPECT_FALSE(p.isPlaying()) << "stopped first, then set, and stopped still once the values apply";
             // This number is written as a string and its neighbours as plain numbers; both
             // spellings are accepted side by side.
             EXPECT_EQ(p.getTotalParticles(), 40);
             EXPECT_EQ(p.getLife(), 2);
             // Channels are scaled from 0..255 to 0..1: 255 becomes 1, 51 / 255 = 0.2, and 0 stays
             // 0.
             EXPECT_EQ(p.getStartColor(), (QKParticle::ColorF{1, 0.2f, 0, 1}));
             EXPECT_EQ(p.getEmissionRate(), 12);
             EXPECT_EQ(p.getSourcePosition(), (Vec2{3, 4}));
         }},
        {Form::V2, R"({"classname": "QKParticle", "isPlay": true, "EmitterMode": 0, "Speed": {"x": 50, "y": 5},
                       "Life": {"x": 1, "y": 0.5}, "MaxRadius": {"x": 80, "y": 0}})",
         [](QKWidget& w) {
             auto& p = particle(w);
             EXPECT_TRUE(p.isPlaying());
             EXPECT_EQ(p.getSpeed(), 50);
             // Here a value and its variance share one object, x being the value and y the
             // variance: speed 50 with 5, life 1 with 0.5.
             EXPECT_EQ(p.getSpeedVar(), 5);
             EXPECT_EQ(p.getLifeVar(), 0.5f);
             // MaxRadius would supply the start radius of 80 in radius mode; with EmitterMode 0 it
             // stays at 0.
             EXPECT_EQ(p.getStartRadius(), 0) << "a radius value in gravity mode is not regrouped";
         }},
        {Form::Export, R"({"classname": "Particle", "options": {"name": "p", "x": 5}})",
         [](QKWidget& w) {
             EXPECT_EQ(w.getName(), "") << "the exported form has no particle reader";
             EXPECT_EQ(w.getPosition(), (Vec2{}));
         }},
    });
    // Done after the last row, since a sink left in place would swallow the messages of the tests
    // that follow.
    engine::setEngineLogSink(std::move(previous));
}

// Loading bars and sliders name their pictures differently in each form, and a missing percent
// reads as 0.
TEST_F(EffectRecords, BarsAndSliders) {
    check({
        {Form::V1, R"({"classname": "QKLoadingBar", "percent": "75", "direction": "1", "texture": "bar_fill",
                       "texture_plist": "ui/bars.plist"})",
         [](QKWidget& w) {
             auto& bar = dynamic_cast<QKLoadingBar&>(w);
             EXPECT_EQ(bar.getPercent(), 75);
             EXPECT_EQ(bar.getDirection(), QKLOADINGBAR_RIGHT);
             // The texture here is a bare name that goes with a plist; it is handed back just as
             // the record spells it.
             EXPECT_EQ(bar.getTexture(), "bar_fill");
         }},
        {Form::V1, R"({"classname": "QKLoadingBar"})",
         [](QKWidget& w) { EXPECT_EQ(dynamic_cast<QKLoadingBar&>(w).getPercent(), 0); }},
        {Form::V2, R"({"classname": "QKLoadingBar", "percent": 30, "texturePath": "pic/100x10.png"})",
         [](QKWidget& w) {
             EXPECT_EQ(dynamic_cast<QKLoadingBar&>(w).getPercent(), 30);
             EXPECT_EQ(dynamic_cast<QKLoadingBar&>(w).getTexture(), "pic/100x10.png");
         }},
        {Form::Export, R"({"classname": "LoadingBar", "options": {"percent": 10, "scale9Enable": true,
                           "capInsetsX": 2, "width": 200, "textureData": {"path": "pic/100x10.png"}}})",
         [](QKWidget& w) {
             EXPECT_EQ(dynamic_cast<QKLoadingBar&>(w).getPercent(), 10);
             // Just the x inset is given, so the remaining three are 0.
             EXPECT_EQ(w.getCapInsets(), (Rect{{2, 0}, {0, 0}}));
             EXPECT_EQ(w.getSize().width, 200);
         }},
        {Form::V1, R"({"classname": "QKSlider", "ignoreSize": "False", "width": "300", "height": "20",
                       "texture": "pic/500x40.png", "texturenormal": "pic/30x30.png", "percent": "40"})",
         [](QKWidget& w) {
             auto& slider = dynamic_cast<QKSlider&>(w);
             // The bar picture is named 500x40 and the record says 300 by 20. With ignoreSize off,
             // setting the textures must not stretch the slider back to its picture.
             EXPECT_EQ(w.getSize(), (Size{300, 20})) << "the record's size, whatever the pictures'";
             EXPECT_EQ(slider.getBarTexture(), "pic/500x40.png");
             EXPECT_EQ(slider.getSlidBallTextureNormal(), "pic/30x30.png");
             EXPECT_EQ(slider.getPercent(), 40);
         }},
        {Form::V2, R"({"classname": "QKSlider", "silderValueTexture": "pic/200x10.png", "percent": 20})",
         [](QKWidget& w) {
             EXPECT_EQ(dynamic_cast<QKSlider&>(w).getProgressBarTexture(), "pic/200x10.png");
             EXPECT_EQ(dynamic_cast<QKSlider&>(w).getPercent(), 20);
         }},
        {Form::Alpha, R"({"classname": "ZQSlider", "name": "s", "texture": "pic/200x10.png", "percent": 20})",
         [](QKWidget& w) {
             // The name shows that the common keys were read, so the empty texture and the 0
             // percent below come from skipping the slider's keys and not the whole record.
             EXPECT_EQ(w.getName(), "s");
             EXPECT_EQ(dynamic_cast<QKSlider&>(w).getBarTexture(), "") << "no slider keys in the alpha form";
             EXPECT_EQ(dynamic_cast<QKSlider&>(w).getPercent(), 0);
         }},
        {Form::Export, R"({"classname": "Slider", "options": {"ignoreSize": false, "width": 250, "height": 16,
                           "barFileNameData": {"path": "pic/500x40.png", "resourceType": 1}}})",
         [](QKWidget& w) {
             EXPECT_EQ(dynamic_cast<QKSlider&>(w).getBarTexture(), "pic/500x40.png");
             EXPECT_EQ(w.getSize(), (Size{250, 16}));
         }},
    });
}

}  // namespace
}  // namespace nf
