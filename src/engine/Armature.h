#pragma once
// A skeleton on screen: the parts of an armature hung on its bones, posed by the movement being played. It tells
// its listeners when a movement starts, ends or loops, when the play passes a named frame event, and at every
// update. One rig serves many fighters: colours, bone scales and part pictures can be changed per instance.
// The format and the rules of playing are in docs/skeleton.md.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "engine/SkeletonData.h"

namespace nf::engine {

class Scene;

class Armature : public Node {
public:
    enum class MovementEvent { Start, Complete, LoopComplete };
    using MovementListener = std::function<void(MovementEvent, const std::string& movement)>;
    using FrameEventListener = std::function<void(const std::string& event, int frame)>;
    using UpdateListener = std::function<void(int frame)>;

    /// Null data makes an empty armature: it shows nothing and completes every play at the first update.
    explicit Armature(ArmatureDataPtr data);
    ~Armature() override;

    /// An armature of the data loaded into the current cache, or nullptr when none has that name.
    static std::shared_ptr<Armature> create(std::string_view name);
    /// Loads the file into the current cache and builds the armature; never null (empty, and logged, without data).
    static std::shared_ptr<Armature> load(std::string_view file, std::string_view name);

    /// A file's main armature is named after the file: "spine/hero_loading.json" holds "hero_loading".
    static std::shared_ptr<Armature> loadFile(std::string_view file);
    /// Another armature of the same data, with this one's colours, bone scales and part pictures, not playing.
    std::shared_ptr<Armature> clone() const;

    bool isEmpty() const { return !data_; }
    const std::string& getArmatureName() const;

    // --- playing --------------------------------------------------------------------------------------------
    /// loop: -1 the movement's own setting, 0 once, 1 for ever. A movement it lacks is logged and completes at the
    /// first update.
    void play(std::string_view movement, int loop = -1);
    /// Counts from 0 in the order of the data.
    void playByIndex(int index, int loop = -1);
    /// Holds the pose where it is; resume goes on from there.
    void stop() { playing_ = false; }
    void resume();
    bool isPlaying() const { return playing_; }
    const std::string& getCurrentMovementID() const { return movementName_; }
    int getCurrentFrameIndex() const;
    bool hasMovement(std::string_view movement) const;
    std::size_t getMovementCount() const;
    /// The movement names joined by ";".
    std::string getMovementNameStrings() const;
    void setAnimationFps(float fps) { fps_ = fps > 0 ? fps : fps_; }
    float getAnimationFps() const { return fps_; }
    void setSpeedScale(float scale) { speedScale_ = scale >= 0 ? scale : 0; }
    float getSpeedScale() const { return speedScale_; }

    /// One listener of each kind; binding again replaces it, nullptr removes it.
    void setMovementListener(MovementListener listener) { onMovement_ = std::move(listener); }
    void setFrameEventListener(FrameEventListener listener) { onFrameEvent_ = std::move(listener); }
    void setUpdateListener(UpdateListener listener) { onUpdate_ = std::move(listener); }
    const MovementListener& getMovementListener() const { return onMovement_; }

    /// Advances the play by dt seconds. The node's per-frame update calls it: replacing that update (scheduleUpdate)
    /// stops the play.
    void advance(float dt);

    // --- one rig, many fighters -----------------------------------------------------------------------------
    /// Tints a slot (on top of the movement's colour).
    void setSlotColor(std::string_view slot, Color3 color);
    /// Moves every slot's tint a share (0 to 1) of the way to a colour: a mark laid over the whole figure that
    /// leaves its own colours showing, dark ones too.
    void mixSlotColors(Color3 toward, float share);
    /// Scales a bone and what hangs on it, on top of the movement's scale.
    void setBoneScale(std::string_view bone, float scaleX, float scaleY);
    /// Shows another picture for a part, optionally with its own pivot.
    void setPartPicture(std::string_view part, std::string picture, std::optional<Vec2> pivot = std::nullopt);
    /// Every part picture starting with `from` starts with `to` instead (another build of the same rig).
    void replacePicturePrefix(std::string from, std::string to);

    // --- the pose, for hit boxes and tests --------------------------------------------------------------------
    /// A bone's transform in the armature's own space (origin at the bottom left of its size).
    Affine getBoneTransform(std::string_view bone) const;
    std::size_t getBoneCount() const { return bones_.size(); }
    /// The part a slot shows now, or nothing.
    std::optional<std::string> getSlotPart(std::string_view slot) const;
    /// The picture a slot shows now ("" for none), after per-instance changes.
    std::string getSlotPicture(std::string_view slot) const;
    float getSlotAlpha(std::string_view slot) const;
    Color3 getSlotColor(std::string_view slot) const;
    /// The world boxes of the pictures it shows now, one a piece: what a player sees of it, a weapon held out or
    /// high included, where its own size is only the rig's frame.
    std::vector<Rect> getWorldPieceBoxes() const;

private:
    struct SlotState {
        std::optional<std::string> part;
        float alpha = 1;
        Color3 color;
        Color3 tint;
        NodePtr holder, shown;
        std::string shownPicture;
    };
    void buildSlots();
    void startMovement(int index, int loop, std::string_view name);
    void pose(float frame);
    float shownFrame() const;
    void keepBeat(float dt);
    const Scene* sceneOf() const;
    void refreshSlot(std::size_t i);
    std::string pictureOf(const std::string& part) const;
    /// The pivot a part turns on, as shown by that node.
    Vec2 pivotOf(const std::string& part, const Node* shown) const;
    const MovementData* movement() const;
    /// Runs a listener and says whether the play it was called for is still the current one.
    bool still(unsigned generation) const { return generation == generation_; }

    ArmatureDataPtr data_;
    std::vector<Affine> bones_;
    std::vector<SlotState> slots_;
    std::map<int, Vec2> boneScale_;
    std::map<std::string, std::pair<std::string, std::optional<Vec2>>, std::less<>> partPictures_;
    std::vector<std::pair<std::string, std::string>> prefixes_;

    int movement_ = -1;
    std::string movementName_;
    bool loop_ = false, playing_ = false, completeAtNextUpdate_ = false;
    float frame_ = 0, lastFired_ = -1;
    // A loop's frame as its scene's beat counts it: its own frame plus phase_, shown_ the whole frame it shows, and
    // the scene's clock at its last update (see keepBeat).
    double phase_ = 0, lastClock_ = 0;
    float shown_ = 0;
    float fps_ = 24, speedScale_ = 1;
    unsigned generation_ = 0;
    MovementListener onMovement_;
    FrameEventListener onFrameEvent_;
    UpdateListener onUpdate_;
};

using ArmaturePtr = std::shared_ptr<Armature>;

}  // namespace nf::engine
