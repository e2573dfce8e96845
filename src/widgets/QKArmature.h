#pragma once
// Thin widget wrappers over the engine's animated nodes: skeletal armatures, frame-by-frame movie clips, particle
// emitters and a drawing node. Each raises its events through the widget's handlers: QKARMATURE_UPDATE at every
// update with the frame, QKARMATURE_COMPLETE when a play that does not loop ends, QKMOVIECLIP_COMPLETE and
// QKPARTICLE_STOP likewise.
#include <map>
#include <string>
#include <vector>

#include "widgets/QKWidget.h"

namespace nf::engine {
class Armature;
class Sprite;
class ParticleSystem;
class DrawNode;
struct ParticleConfig;
}  // namespace nf::engine

namespace nf {

/// Loads skeleton description files into the engine's armature cache.
class QKResourceHelper {
public:
    static QKResourceHelper& instance();
    /// "effect/ui/level_up_light.xml": the built description of the same name is read; loading twice is harmless.
    bool addArmatureFromJsonFile(std::string_view path);
};

class QKArmature : public QKWidget {
public:
    QKArmature();
    ~QKArmature() override;
    /// Null when no loaded description has that armature.
    static std::shared_ptr<QKArmature> create(std::string_view name);
    /// An armature with nothing to show yet (setArmature gives it one).
    static std::shared_ptr<QKArmature> create();
    std::string_view getDescription() const override { return "QKArmature"; }

    /// False (and nothing changes) when no loaded description has that armature.
    bool setArmature(std::string_view name);
    const std::string& getArmatureName() const { return name_; }
    void setAnimationFps(float fps);
    float getAnimationFps() const;
    /// Plays a movement by its index from 0; loop 1 repeats, 0 plays once, -1 keeps the movement's own.
    void playByIndex(int index, int durationTo = -1, int durationTween = -1, int loop = -1);
    void play(std::string_view movement, int durationTo = -1, int durationTween = -1, int loop = -1);
    void stop();
    void resume();
    bool isPlaying() const;
    /// Speed of play (1 normal).
    void setAnimationScale(float scale);
    float getAnimationScale() const;
    /// The movement names joined by ";".
    std::string getMovementNameStrings() const;
    const std::string& getPlayMovieName() const;
    int getCurrentFrameIndex() const;
    engine::Armature* getEngineArmature() const { return armature_.get(); }
    void copyProperties(const QKWidget& source) override;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void onLookChanged() override;

private:
    void attach(std::shared_ptr<engine::Armature> armature);
    std::shared_ptr<engine::Armature> armature_;
    std::string name_;
};

/// The movements of a movie clip: frame pictures per movement, played at a frame rate.
struct MovieClipData {
    std::map<std::string, std::vector<std::string>> movements;
    std::vector<std::string> order;  // movement names in the file's order
    float fps = 24;
};

class QKMovieClip : public QKWidget {
public:
    QKMovieClip();
    static std::shared_ptr<QKMovieClip> create() { return std::make_shared<QKMovieClip>(); }
    /// Null when the clip cannot be read.
    static std::shared_ptr<QKMovieClip> create(std::string_view file);
    std::string_view getDescription() const override { return "QKMovieClip"; }

    bool setMovieClipFile(std::string_view file);
    const std::string& getMovieClipFile() const { return file_; }
    void setData(MovieClipData data);
    /// Plays frames start..end (end -1: the last) of a movement `repeat` times (-1 for ever), after `delay` seconds.
    void play(std::string_view movement, int repeat = -1, float delay = 0, int startFrame = 0, int endFrame = -1);
    void stop();
    bool isPlaying() const { return playing_; }
    std::string getMovementNameStrings() const;
    void setFrameFps(float fps) { fps_ = fps > 0 ? fps : fps_; }
    float getFrameFps() const { return fps_; }
    const std::string& getPlayMovieName() const { return movement_; }
    int getRepeatCount() const { return repeat_; }
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    float getDelayTime() const { return delay_; }
    int getCurrentFrame() const { return frame_; }
    void copyProperties(const QKWidget& source) override;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void update(float dt) override;

private:
    void show(int frame);
    MovieClipData data_;
    std::string file_, movement_;
    std::shared_ptr<engine::Sprite> sprite_;
    int repeat_ = -1, start_ = 0, end_ = -1, frame_ = 0, played_ = 0;
    float fps_ = 24, delay_ = 0, time_ = 0;
    bool playing_ = false;
};

class QKParticle : public QKWidget {
public:
    QKParticle();
    ~QKParticle() override;
    static std::shared_ptr<QKParticle> create();
    /// From a description file; null when it cannot be read.
    static std::shared_ptr<QKParticle> create(std::string_view file);
    std::string_view getDescription() const override { return "QKParticle"; }

    bool setParticle(std::string_view file);
    const std::string& getParticle() const { return file_; }
    void play();
    void stop();
    bool isPlaying() const;
    /// 0 gravity, 1 radius (radius settings are kept for the editor; the emitter moves by gravity).
    void setEmitterMode(int mode) { mode_ = mode; }
    int getEmitterMode() const { return mode_; }

#define NF_PARTICLE_FLOAT(Name) \
    float get##Name() const;    \
    void set##Name(float value);
    NF_PARTICLE_FLOAT(Duration)
    NF_PARTICLE_FLOAT(EmissionRate)
    NF_PARTICLE_FLOAT(Life)
    NF_PARTICLE_FLOAT(LifeVar)
    NF_PARTICLE_FLOAT(Angle)
    NF_PARTICLE_FLOAT(AngleVar)
    NF_PARTICLE_FLOAT(Speed)
    NF_PARTICLE_FLOAT(SpeedVar)
    NF_PARTICLE_FLOAT(RadialAccel)
    NF_PARTICLE_FLOAT(RadialAccelVar)
    NF_PARTICLE_FLOAT(TangentialAccel)
    NF_PARTICLE_FLOAT(TangentialAccelVar)
    NF_PARTICLE_FLOAT(StartSize)
    NF_PARTICLE_FLOAT(StartSizeVar)
    NF_PARTICLE_FLOAT(EndSize)
    NF_PARTICLE_FLOAT(EndSizeVar)
    NF_PARTICLE_FLOAT(StartSpin)
    NF_PARTICLE_FLOAT(StartSpinVar)
    NF_PARTICLE_FLOAT(EndSpin)
    NF_PARTICLE_FLOAT(EndSpinVar)
#undef NF_PARTICLE_FLOAT
    int getTotalParticles() const;
    void setTotalParticles(int count);
    Vec2 getGravity() const;
    void setGravity(Vec2 gravity);
    Vec2 getPosVar() const;
    void setPosVar(Vec2 spread);
    Vec2 getSourcePosition() const { return source_; }
    void setSourcePosition(Vec2 at) { source_ = at, dirty_ = true; }
    const std::string& getTexture() const;
    void setTexture(std::string path);
    /// Colours with components from 0 to 1.
    struct ColorF {
        float r = 1, g = 1, b = 1, a = 1;
        bool operator==(const ColorF&) const = default;
    };
    ColorF getStartColor() const;
    void setStartColor(ColorF c);
    ColorF getStartColorVar() const;
    void setStartColorVar(ColorF c);
    ColorF getEndColor() const;
    void setEndColor(ColorF c);
    ColorF getEndColorVar() const;
    void setEndColorVar(ColorF c);
    // Radius mode, kept as set.
    float getStartRadius() const { return radius_[0]; }
    void setStartRadius(float v) { radius_[0] = v; }
    float getStartRadiusVar() const { return radius_[1]; }
    void setStartRadiusVar(float v) { radius_[1] = v; }
    float getEndRadius() const { return radius_[2]; }
    void setEndRadius(float v) { radius_[2] = v; }
    float getEndRadiusVar() const { return radius_[3]; }
    void setEndRadiusVar(float v) { radius_[3] = v; }
    float getRotatePerSecond() const { return radius_[4]; }
    void setRotatePerSecond(float v) { radius_[4] = v; }
    float getRotatePerSecondVar() const { return radius_[5]; }
    void setRotatePerSecondVar(float v) { radius_[5] = v; }
    std::size_t particleCount() const;
    void copyProperties(const QKWidget& source) override;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void update(float dt) override;

private:
    void rebuild();
    std::unique_ptr<engine::ParticleConfig> config_;
    std::shared_ptr<engine::ParticleSystem> system_;
    std::string file_;
    Vec2 source_;
    int mode_ = 0;
    float radius_[6] = {};
    bool dirty_ = false, wasActive_ = false;
};

/// A widget that draws shapes: filled polygons with a border, dots, segments and rectangles.
class QKDrawNode : public QKWidget {
public:
    QKDrawNode();
    static std::shared_ptr<QKDrawNode> create() { return std::make_shared<QKDrawNode>(); }
    std::string_view getDescription() const override { return "QKDrawNode"; }

    /// The fill of the shapes drawn next, with its opacity.
    void setColor(Color4 color) { fill_ = color; }
    using QKWidget::setColor;
    Color4 getFillColor() const { return fill_; }
    void setBorderWidth(float width) { borderWidth_ = width; }
    float getBorderWidth() const { return borderWidth_; }
    void setBorderColor(Color4 color) { border_ = color; }
    Color4 getBorderColor() const { return border_; }
    void drawPolygon(const std::vector<Vec2>& points);
    void drawDot(Vec2 center, float radius);
    void drawSegment(Vec2 from, Vec2 to, float radius);
    void drawRect(Vec2 origin, Vec2 destination);
    void clear();
    engine::DrawNode* getEngineNode() const { return node_.get(); }

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }

private:
    std::shared_ptr<engine::DrawNode> node_;
    Color4 fill_{255, 255, 255, 255}, border_{0, 0, 0, 255};
    float borderWidth_ = 0;
};

}  // namespace nf
