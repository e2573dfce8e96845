#pragma once
// The keyframe animations a layout document carries under `actions`: each names tracks of keyframes for nodes below
// the root. The player files the keyframes when the tree is built, then plays one animation at a time on the root's
// frames: linear between keys that tween to the next, stepped otherwise, for a number of passes, with begin, frame
// and end callbacks. Pausing and resuming a layout root mean its animation; the node's own actions are untouched.
#include <functional>
#include <map>
#include <memory>
#include <optional>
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

    // --- editing: the editor builds the model in memory, as a document's actions would give it ---------------
    /// The root's player, installed with no action when it has none.
    static LayoutAnimation& ensure(QKWidget& root);
    /// Takes the root's player away.
    static void remove(QKWidget& root);
    /// A new action without controls; one of the same name goes, with its key frames.
    void setAction(std::string_view name, double fps, double duration);
    bool removeAction(std::string_view name);
    /// Lists the control in the action once more; a key-frame list it has there stays. False without the action.
    bool addControl(std::string_view name, QKWidget& control);
    /// Takes the control's key frames and its first listing out of the action; false when it is not listed.
    bool removeControl(std::string_view name, const QKWidget& control);
    /// What the player keeps of a control in an action: whether its values last came from a tween or a key (true
    /// until the player says otherwise) and whether it has a key-frame list.
    struct ControlState {
        bool tweened = true;
        bool hasFrames = false;
    };
    std::optional<ControlState> controlState(std::string_view name, const QKWidget& control) const;
    bool setBaseScale(std::string_view name, const QKWidget& control, Vec2 scale);
    /// The controls of an action, each once.
    std::vector<QKWidget*> controls(std::string_view name) const;
    /// Appends a key frame to the control's list; its "enterTime" becomes frame / fps. Returns the frame as filed,
    /// or null without a list.
    const Value* addKeyframe(std::string_view name, const QKWidget& control, Value frame);
    /// Copies every key of `changes` into each of the control's key frames at that frame number; a new "frame"
    /// moves its enter time. Returns how many changed.
    int updateKeyframes(std::string_view name, const QKWidget& control, double frame, const Value& changes);
    /// The key frames of a control in an action, in the order added (empty without a list).
    std::vector<Value> keyframes(std::string_view name, const QKWidget& control) const;

private:
    struct Keyframe {
        double enterTime = 0;
        Value data;  // the keyframe as the document wrote it, rewritten under the second of two names when applied
    };
    struct Track {
        engine::NodeRef node;
        std::vector<Keyframe> frames;
        Vec2 baseScale{1, 1};
        bool tweened = true;    // whether the last update interpolated or lay on a key
        int stepped = -1;       // the stepping key last applied in this pass
        int listed = 1;         // how often the editor listed the node in the action
        bool hasFrames = true;  // the editor took the node's key-frame list away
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
    Track* track(std::string_view name, const QKWidget& control);
    const Track* track(std::string_view name, const QKWidget& control) const;
    static Keyframe filed(Value frame, double fps);

    engine::NodeRef root_;
    std::map<std::string, Animation, std::less<>> actions_;
    std::string curAction_;
    double curTime_ = 0;
    int totalRounds_ = 1, curRound_ = 1;
    bool running_ = false;
};

}  // namespace nf
