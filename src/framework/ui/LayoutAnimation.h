#pragma once
// The keyframe animations a layout document carries under `actions`: each names tracks of keyframes for nodes below
// the root. The player files the keyframes when the tree is built, then plays one animation at a time on the root's
// frames: linear between keys that tween to the next, stepped otherwise, for a number of passes, with begin, frame
// and end callbacks. Pausing and resuming a layout root mean its animation; the node's own actions are untouched.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Value.h"
#include "widgets/QKWidget.h"

namespace nf {

enum AnimationCallbackKind { QKANIMATION_BEGIN = 1, QKANIMATION_END = 2, QKANIMATION_FRAME = 3 };

class LayoutAnimation final : public WidgetHook {
public:
    /// Files the keyframes of `actions` under the nodes they animate and attaches the player to the root; null when
    /// there is nothing to play (no actions, or none and not editing). Starts the animation marked autoplay.
    static LayoutAnimation* initAction(QKWidget& root, const Value& actions, bool editorMode = false);
    /// The player attached to a layout root, or null.
    static LayoutAnimation* of(const QKWidget& root);

    bool hasAnimation(std::string_view name) const { return actions_.find(name) != actions_.end(); }
    /// Plays `name` for `rounds` passes (-1 for ever; 0 is one pass), replacing the current one without its end.
    void runAnimation(std::string_view name, int rounds = 1);
    /// Shows `name` at a frame number, once; past the end the animation ends there.
    void updateToFrame(std::string_view name, double frame);
    /// The callback of a kind, replacing the one before; the lambda captures what it needs.
    void setAnimationCallBack(std::string_view name, int kind, std::function<void()> callback);
    void stopAnimation();
    void pause();
    void resume();
    /// One frame of play: time advances by dt seconds.
    void animationUpdate(double dt);

    bool isRunning() const { return running_; }
    bool isListening() const { return wantsFrames(); }
    const std::string& curAction() const { return curAction_; }
    double curTime() const { return curTime_; }
    int curRound() const { return curRound_; }
    int totalRounds() const { return totalRounds_; }

    void onFrame(QKWidget&, float dt) override { animationUpdate(dt); }

private:
    struct Keyframe {
        double enterTime = 0;
        Value data;  // the keyframe as the document wrote it, rewritten under the second of two names when applied
    };
    struct Track {
        engine::NodeRef node;
        std::vector<Keyframe> frames;
        Vec2 baseScale{1, 1};
        bool tweened = false;  // whether the last update interpolated
        bool playing = false;  // a particle node that the animation started
        int stepped = -1;      // the stepping key last applied in this pass
    };
    struct Animation {
        double duration = 0, fps = 0;
        std::vector<Track> tracks;
        std::map<int, std::function<void()>> callbacks;
    };

    explicit LayoutAnimation(QKWidget& root) : root_(std::static_pointer_cast<QKWidget>(root.shared())) {}
    void call(int kind);
    void listen(bool on);
    void updateTrack(Track& track, double time);
    Animation* current();

    engine::NodeRef root_;
    std::map<std::string, Animation, std::less<>> actions_;
    std::string curAction_;
    double curTime_ = 0;
    int totalRounds_ = 1, curRound_ = 1;
    bool running_ = false;
};

}  // namespace nf
