#pragma once
// Frame animation: a sprite shows a list of pictures one after another at a rate. An Animation is the list and its
// timing; Animate is the action that plays it on a sprite (and so sequences, repeats and eases like any other).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Action.h"
#include "engine/SpriteFrame.h"

namespace nf::engine {

class Sprite;

struct Animation {
    std::vector<SpriteFramePtr> frames;
    /// Seconds each frame shows.
    double delayPerUnit = 1.0 / 24;
    /// Times the frames run through in one play.
    unsigned loops = 1;
    /// Put back the picture the sprite had before, when the play ends.
    bool restoreOriginalFrame = false;

    double duration() const { return delayPerUnit * static_cast<double>(frames.size()) * loops; }

    /// Frames by picture name, through the current picture cache; missing ones are logged once and left out.
    static std::shared_ptr<Animation> fromNames(const std::vector<std::string>& names, double fps);
    /// Frames named by a pattern with one printf number, from first to last ("effect/fire_%02d.png", 1, 8);
    /// the run stops at the first missing one.
    static std::shared_ptr<Animation> fromPattern(std::string_view pattern, int first, int last, double fps);
};

using AnimationPtr = std::shared_ptr<const Animation>;

class Animate final : public FiniteTimeAction {
public:
    explicit Animate(AnimationPtr animation);
    void start(Node& target) override;
    void stop() override;
    void update(float t) override;
    FiniteActionPtr reverse() const override;
    /// The frame shown now (from 0), or -1 before the first.
    int currentFrameIndex() const { return shown_; }

private:
    AnimationPtr animation_;
    Sprite* sprite_ = nullptr;
    SpriteFramePtr original_;
    int shown_ = -1;
};

}  // namespace nf::engine
