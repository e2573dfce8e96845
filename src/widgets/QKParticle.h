#pragma once
// A particle emitter over the engine's, with a getter and setter for each setting; QKPARTICLE_STOP follows its end.
// Its blend function (the widget's) is the one its particles are drawn with, from the description file at first.
#include <memory>
#include <string>

#include "widgets/QKWidget.h"

namespace nf::engine {
class ParticleSystem;
struct ParticleConfig;
}  // namespace nf::engine

namespace nf {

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
    /// Whether a layout animation or the editor has set the system playing (false until one does).
    bool getAnimationPlay() const { return animationPlay_; }
    void setAnimationPlay(bool on) { animationPlay_ = on; }
    void copyProperties(const QKWidget& source) override;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void update(float dt) override;
    /// The widget's blend function is the emitter's: a new one makes a new emitter.
    void onLookChanged() override;

private:
    void rebuild();
    std::unique_ptr<engine::ParticleConfig> config_;
    std::shared_ptr<engine::ParticleSystem> system_;
    std::string file_;
    Vec2 source_;
    int mode_ = 0;
    float radius_[6] = {};
    bool dirty_ = false, wasActive_ = false, animationPlay_ = false;
};

}  // namespace nf
