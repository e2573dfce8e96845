#pragma once
// A picture that breaks apart: the rectangle of a frame is cut into small pieces that are let go one after another
// over the crush time, fly with a velocity drawn between the given bounds under a constant acceleration, and fade out
// over the dead time. When the last piece has faded the node raises QKTEXTUREBREAK_COMPLETE. The node's box is the
// frame's; anchored at (0, 1) its position is the frame's top-left corner.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/SpriteFrame.h"
#include "widgets/QKWidget.h"

namespace nf::engine {
class Sprite;
}  // namespace nf::engine

namespace nf {

class QKTextureBreak;
/// The pieces have all flown off and faded.
inline constexpr ZQEvent<void(QKTextureBreak&)> QKTEXTUREBREAK_COMPLETE{72, "QKTEXTUREBREAK_COMPLETE"};

class QKTextureBreak : public QKWidget {
public:
    QKTextureBreak();
    static std::shared_ptr<QKTextureBreak> create() { return std::make_shared<QKTextureBreak>(); }
    std::string_view getDescription() const override { return "QKTextureBreak"; }

    /// The part of the frame that breaks, in the frame's design units from its top-left corner, y down; an empty
    /// rectangle means the whole frame.
    void setParticleRect(Rect rect) { rect_ = rect; }
    Rect getParticleRect() const { return rect_; }
    void setMinVelX(float v) { minVel_.x = v; }
    void setMaxVelX(float v) { maxVel_.x = v; }
    void setMinVelY(float v) { minVel_.y = v; }
    void setMaxVelY(float v) { maxVel_.y = v; }
    Vec2 getMinVel() const { return minVel_; }
    Vec2 getMaxVel() const { return maxVel_; }
    void setAccelerateX(float a) { accel_.x = a; }
    void setAccelerateY(float a) { accel_.y = a; }
    Vec2 getAccelerate() const { return accel_; }
    /// Seconds over which the pieces are let go, from the top row down.
    void setCrushTime(float seconds) { crushTime_ = seconds < 0 ? 0 : seconds; }
    float getCrushTime() const { return crushTime_; }
    /// Seconds a piece flies, fading, before it is gone.
    void setDeadTime(float seconds) { deadTime_ = seconds < 0 ? 0 : seconds; }
    float getDeadTime() const { return deadTime_; }
    /// Mirrors the horizontal velocities.
    void setReverseXEnabled(bool on) { reverseX_ = on; }
    bool isReverseXEnabled() const { return reverseX_; }
    void setDisplayFrame(engine::SpriteFramePtr frame);
    const engine::SpriteFramePtr& getDisplayFrame() const { return frame_; }

    /// Cuts the pieces anew and lets them go; without a frame it completes at once.
    void start();
    bool isRunning() const { return running_; }
    std::size_t pieceCount() const { return pieces_.size(); }
    /// Pieces not yet gone.
    std::size_t livePieces() const;

protected:
    void update(float dt) override;

private:
    struct Piece {
        std::shared_ptr<engine::Sprite> sprite;
        Vec2 home, velocity;
        float delay = 0;
    };
    float random(float low, float high);
    void finish();

    engine::SpriteFramePtr frame_;
    Rect rect_;
    Vec2 minVel_{-80, 40}, maxVel_{80, 160}, accel_{0, -400};
    float crushTime_ = 0.3f, deadTime_ = 0.8f, time_ = 0;
    bool reverseX_ = false, running_ = false;
    std::uint32_t seed_ = 0x9e3779b9u;
    std::vector<Piece> pieces_;
};

}  // namespace nf
