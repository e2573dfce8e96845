#pragma once
// The data of skeletons, as read from their files (docs/skeleton.md): bones, slots, parts and named movements made
// of keyframes, and the cache that holds every loaded armature by name. Playing them is the Armature node's job.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"

namespace nf::engine {

struct BoneData {
    std::string name;
    int parent = -1;  // index into the bones, parents first
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct PartData {
    std::string picture;
    /// The point of the picture (pixels from its top left) that sits on the bone's origin.
    Vec2 pivot;
    float x = 0, y = 0, rotation = 0, scale = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string part;  // empty: shows nothing
    Color3 color;
    float alpha = 1;
};

/// How a value moves from one key to the next.
struct KeyCurve {
    enum class Kind { Linear, Step, Eased } kind = Kind::Linear;
    Ease ease;
    float apply(float t) const;
};

struct BoneKey {
    int frame = 0;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    KeyCurve curve;
};

struct SlotKey {
    int frame = 0;
    std::optional<std::optional<std::string>> part;  // set: shows that part, or none
    std::optional<float> alpha;
    std::optional<Color3> color;
    KeyCurve curve;
};

struct FrameEvent {
    int frame = 0;
    std::string name;
};

struct MovementData {
    std::string name;
    int frames = 1;
    bool loop = false;
    std::map<int, std::vector<BoneKey>> bones;  // by bone index, keys sorted by frame
    std::map<int, std::vector<SlotKey>> slots;  // by slot index
    std::vector<FrameEvent> events;             // sorted by frame
};

struct ArmatureData {
    std::string name;
    float fps = 24;
    Size size;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::map<std::string, PartData, std::less<>> parts;
    std::vector<MovementData> movements;

    int boneIndex(std::string_view bone) const;
    int slotIndex(std::string_view slot) const;
    int movementIndex(std::string_view movement) const;
};

using ArmatureDataPtr = std::shared_ptr<const ArmatureData>;

/// Every armature loaded so far, by name. One cache is current at a time (the application's, or a test's).
class ArmatureDataCache {
public:
    ArmatureDataCache();
    ~ArmatureDataCache();
    ArmatureDataCache(const ArmatureDataCache&) = delete;
    ArmatureDataCache& operator=(const ArmatureDataCache&) = delete;

    static ArmatureDataCache* current();

    /// Reads a skeleton file through the search paths (the name as given, then with the extension ".json") and
    /// adds its armatures; a file already read is not read again. False (logged once) when it is missing or broken.
    bool addArmatureFromFile(std::string_view file);
    /// Parses a document's text; armatures replace those of the same name. False (logged) when it is broken.
    bool addArmaturesFromText(std::string_view text, std::string_view source);
    ArmatureDataPtr find(std::string_view armature) const;
    /// The names of every armature loaded, in name order.
    std::vector<std::string> names() const;
    /// The armatures a file read by addArmatureFromFile gave (none for a file not read).
    std::vector<std::string> getAnimationNames(std::string_view file) const;
    /// Forgets everything loaded.
    void clear();
    /// Forgets the armatures read from files that no armature node holds any more, and those files, so that a
    /// later load reads them again; armatures given as text stay. Returns how many were forgotten.
    int removeUnusedArmatures();
    /// Logs a missing thing once per name.
    void reportMissing(std::string_view what);

private:
    bool readArmatures(std::string_view text, std::string_view source, std::vector<std::string>* names);
    std::map<std::string, ArmatureDataPtr, std::less<>> armatures_;
    std::map<std::string, std::vector<std::string>, std::less<>> files_;  // file read: the armatures it gave
    std::set<std::string, std::less<>> missing_;
    ArmatureDataCache* previous_ = nullptr;
};

}  // namespace nf::engine
