/*
 * Turns the JSON text of skeleton files into ArmatureData records and keeps them by name. Loading
 * by file and loading from text both go through readArmatures, which builds every armature with
 * readArmature before it stores the first, so a document with one error changes nothing. Bones,
 * parts, slots and movements are read in that order, since slots look up bones and parts, and
 * movements look up all three. Stored armatures are const and shared: replacing or dropping one in
 * the cache leaves it intact for whoever still holds the pointer.
 */
#include "engine/SkeletonData.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/EngineLog.h"
#include "engine/FileUtils.h"

namespace nf::engine {
namespace {
using nlohmann::json;

// Handed out by reference so that the cache's constructor and destructor can assign through it.
ArmatureDataCache*& currentCache() {
    static ArmatureDataCache* cache = nullptr;  // set by the cache that is made, handed back when it goes
    return cache;
}

// A member, or null (which iterates as empty) when it is missing.
const json& field(const json& j, const char* key) {
    // Static because the returned reference has to outlive the call.
    static const json none;
    const auto it = j.find(key);
    return it != j.end() ? *it : none;
}

// A member of another type counts as missing. Integers pass is_number too, so 24 and 24.0 read
// alike.
float number(const json& j, const char* key, float fallback) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

constexpr float kMaxFps = 240;

// A whole number within a sane range (frame numbers, lengths).
int whole(const json& j, const char* key, int fallback) {
    // The clamp comes before the cast because converting a float that int cannot hold is
    // undefined. So 5e9 becomes 1000000, and 7.9 is cut to 7.
    constexpr float kLimit = 1e6f;
    return static_cast<int>(std::clamp(number(j, key, static_cast<float>(fallback)), -kLimit, kLimit));
}

std::string text(const json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Reads "#rrggbb": "#ff8000" gives 255, 128, 0. The length check keeps the three substr calls in
// range, and a pair such as "zz" makes stoi throw, which ends as no colour.
std::optional<Color3> colorOf(const json& j, const char* key) {
    const std::string s = text(j, key);
    if (s.size() != 7 || s[0] != '#') return std::nullopt;
    const auto hex = [&](std::size_t at) { return static_cast<std::uint8_t>(std::stoi(s.substr(at, 2), nullptr, 16)); };
    try {
        return Color3{hex(1), hex(3), hex(5)};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// An ease name that easeByName does not know is not an error: the key stays linear.
KeyCurve curveOf(const json& key) {
    KeyCurve curve;
    const std::string name = text(key, "ease");
    if (name.empty()) return curve;
    if (name == "step") {
        curve.kind = KeyCurve::Kind::Step;
    } else if (const auto type = easeByName(name)) {
        curve.kind = KeyCurve::Kind::Eased;
        curve.ease = Ease::of(*type);
    }
    return curve;
}

// Reads one armature; throws std::runtime_error naming what is wrong.
ArmatureData readArmature(const std::string& name, const json& j) {
    if (!j.is_object()) throw std::runtime_error("armature " + name + " is not a record");
    ArmatureData a;
    a.name = name;
    a.fps = number(j, "fps", 24);
    // Out of range means the default, not the nearest limit: 0, -5 and 300 all become 24.
    if (!(a.fps > 0 && a.fps <= kMaxFps)) a.fps = 24;
    // Another shape leaves the default size, but a string inside the pair makes get throw, which
    // fails the whole document.
    if (const auto size = j.find("size"); size != j.end() && size->is_array() && size->size() == 2)
        a.size = {(*size)[0].get<float>(), (*size)[1].get<float>()};
    for (const auto& b : field(j, "bones")) {
        BoneData bone;
        bone.name = text(b, "name");
        if (bone.name.empty()) throw std::runtime_error(name + ": a bone without a name");
        if (a.boneIndex(bone.name) >= 0) throw std::runtime_error(name + ": two bones named " + bone.name);
        if (const std::string parent = text(b, "parent"); !parent.empty()) {
            // Searches just the bones pushed so far, so a parent's index is smaller than its
            // child's, and a bone naming itself as parent is refused.
            bone.parent = a.boneIndex(parent);
            if (bone.parent < 0)
                throw std::runtime_error(name + ": bone " + bone.name + " before its parent " + parent);
        }
        bone.x = number(b, "x", 0), bone.y = number(b, "y", 0), bone.rotation = number(b, "rotation", 0);
        bone.scaleX = number(b, "scaleX", 1), bone.scaleY = number(b, "scaleY", 1),
        bone.length = number(b, "length", 0);
        a.bones.push_back(std::move(bone));
    }
    // Gives slots and movements a bone to refer to by the name "root" when the file lists none.
    if (a.bones.empty()) a.bones.push_back({.name = "root"});
    for (const auto& [partName, p] : field(j, "parts").items()) {
        PartData part;
        part.picture = text(p, "picture");
        if (const auto pivot = p.find("pivot"); pivot != p.end() && pivot->is_array() && pivot->size() == 2)
            part.pivot = {(*pivot)[0].get<float>(), (*pivot)[1].get<float>()};
        part.x = number(p, "x", 0), part.y = number(p, "y", 0);
        part.rotation = number(p, "rotation", 0), part.scale = number(p, "scale", 1);
        a.parts[partName] = std::move(part);
    }
    for (const auto& s : field(j, "slots")) {
        SlotData slot;
        slot.name = text(s, "name");
        slot.bone = a.boneIndex(text(s, "bone"));
        // A slot without a "bone" ends here too, since no bone has an empty name.
        if (slot.bone < 0) throw std::runtime_error(name + ": slot " + slot.name + " on an unknown bone");
        slot.part = text(s, "part");
        if (!slot.part.empty() && !a.parts.count(slot.part))
            throw std::runtime_error(name + ": slot " + slot.name + " shows an unknown part " + slot.part);
        slot.color = colorOf(s, "color").value_or(Color3{});
        slot.alpha = std::clamp(number(s, "alpha", 1), 0.0f, 1.0f);
        a.slots.push_back(std::move(slot));
    }
    for (const auto& m : field(j, "movements")) {
        MovementData movement;
        movement.name = text(m, "name");
        // Keeps the length at one frame or more, even for 0 or a negative number.
        movement.frames = std::max(1, whole(m, "frames", 1));
        movement.loop = m.value("loop", false);
        for (const auto& [boneName, keys] : field(m, "bones").items()) {
            const int bone = a.boneIndex(boneName);
            if (bone < 0) throw std::runtime_error(name + "." + movement.name + ": unknown bone " + boneName);
            // Tracks are keyed by index, not name, so they hold only as long as the order of
            // a.bones is unchanged.
            auto& track = movement.bones[bone];
            // A value left out of a key takes its neutral value (0, or 1 for scales), not that of
            // the key before it.
            for (const auto& k : keys)
                track.push_back({whole(k, "f", 0), number(k, "x", 0), number(k, "y", 0), number(k, "r", 0),
                                 number(k, "sx", 1), number(k, "sy", 1), curveOf(k)});
            // The file may list keys in any order. The stable sort keeps keys of the same frame in
            // file order.
            std::stable_sort(track.begin(), track.end(), [](auto& l, auto& r) { return l.frame < r.frame; });
        }
        for (const auto& [slotName, keys] : field(m, "slots").items()) {
            const int slot = a.slotIndex(slotName);
            if (slot < 0) throw std::runtime_error(name + "." + movement.name + ": unknown slot " + slotName);
            auto& track = movement.slots[slot];
            for (const auto& k : keys) {
                SlotKey key;
                key.frame = whole(k, "f", 0);
                // Three cases: no "part" leaves the outer optional empty, so the key says nothing
                // about the part; null sets it with an empty inner optional, which shows nothing;
                // a known name shows that part. Assigning std::nullopt for null would clear the
                // outer optional and turn the second case into the first.
                if (const auto part = k.find("part"); part != k.end()) {
                    if (part->is_null())
                        key.part = std::optional<std::string>();
                    else if (part->is_string() && a.parts.count(part->get<std::string>()))
                        key.part = std::optional<std::string>(part->get<std::string>());
                    else
                        throw std::runtime_error(name + "." + movement.name + ": unknown part in slot " + slotName);
                }
                // Alpha and colour stay unset when the key lacks them, so a key that only swaps
                // the part can be told from one that sets alpha to 1.
                if (k.contains("alpha")) key.alpha = std::clamp(number(k, "alpha", 1), 0.0f, 1.0f);
                key.color = colorOf(k, "color");
                key.curve = curveOf(k);
                track.push_back(std::move(key));
            }
            std::stable_sort(track.begin(), track.end(), [](auto& l, auto& r) { return l.frame < r.frame; });
        }
        for (const auto& e : field(m, "events")) movement.events.push_back({whole(e, "f", 0), text(e, "name")});
        std::stable_sort(movement.events.begin(), movement.events.end(),
                         [](auto& l, auto& r) { return l.frame < r.frame; });
        a.movements.push_back(std::move(movement));
    }
    return a;
}
}  // namespace

// Maps the progress t between two keys to the share of the change to apply. Step answers 0 for any
// t, so a value blended with it stays at the earlier key: at t = 0.5 Linear gives 0.5 and Step 0.
float KeyCurve::apply(float t) const {
    switch (kind) {
        case Kind::Linear:
            return t;
        case Kind::Step:
            return 0;
        case Kind::Eased:
            return static_cast<float>(ease.apply(t));
    }
    return t;
}

// Also used while the armature is still being read, when it sees just the bones added so far.
int ArmatureData::boneIndex(std::string_view bone) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone) return static_cast<int>(i);
    return -1;
}

int ArmatureData::slotIndex(std::string_view slot) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slot) return static_cast<int>(i);
    return -1;
}

// When two movements share a name, the first in the file is found.
int ArmatureData::movementIndex(std::string_view movement) const {
    for (std::size_t i = 0; i < movements.size(); ++i)
        if (movements[i].name == movement) return static_cast<int>(i);
    return -1;
}

// Caches nest: the initialiser remembers the current one before the body takes its place.
// previous_ is a plain pointer, so the earlier cache must outlive this one.
ArmatureDataCache::ArmatureDataCache() : previous_(currentCache()) { currentCache() = this; }

ArmatureDataCache::~ArmatureDataCache() {
    if (currentCache() == this) currentCache() = previous_;
}

ArmatureDataCache* ArmatureDataCache::current() { return currentCache(); }

void ArmatureDataCache::reportMissing(std::string_view what) {
    // insert reports true only for a name not yet in the set, which limits the log to one line per
    // name until clear() empties it.
    if (missing_.insert(std::string(what)).second)
        engineLog(EngineLogLevel::Warning, "skeleton missing: " + std::string(what));
}

bool ArmatureDataCache::addArmatureFromFile(std::string_view file) {
    // The key is the name as the caller wrote it, so "hero" and "hero.json" get separate entries
    // even if both lead to the same file.
    if (files_.count(file)) return true;
    const FileUtils* files = FileUtils::current();
    std::optional<std::string> content;
    if (files) {
        content = files->readText(file);
        if (!content) {
            std::string json(file);
            const auto dot = json.rfind('.');
            // Cuts the extension only if the dot is in the last part of the path: "ui/hero.xml"
            // becomes "ui/hero.json", while "v1.2/hero" becomes "v1.2/hero.json".
            if (dot != std::string::npos && json.find('/', dot) == std::string::npos) json.resize(dot);
            content = files->readText(json + ".json");
        }
    }
    if (!content) {
        reportMissing(file);
        return false;
    }
    std::vector<std::string> read;
    // A file that fails to parse gets no entry in files_, so the next call tries it again.
    if (!readArmatures(*content, file, &read)) return false;
    files_.emplace(std::string(file), std::move(read));
    return true;
}

std::vector<std::string> ArmatureDataCache::getAnimationNames(std::string_view file) const {
    const auto it = files_.find(file);
    return it == files_.end() ? std::vector<std::string>{} : it->second;
}

bool ArmatureDataCache::addArmaturesFromText(std::string_view content, std::string_view source) {
    // Without a list of names no entry in files_ is made, and removeUnusedArmatures goes by those
    // entries.
    return readArmatures(content, source, nullptr);
}

bool ArmatureDataCache::readArmatures(std::string_view content, std::string_view source,
                                      std::vector<std::string>* names) {
    const json doc = json::parse(content, nullptr, false);
    // The order matters: parse is told not to throw and returns a discarded value instead, and
    // operator[] on a const json needs the key to exist, so contains comes first.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("armatures") || !doc["armatures"].is_object()) {
        engineLog(EngineLogLevel::Error, "skeleton file " + std::string(source) + " is not a list of armatures");
        return false;
    }
    std::vector<ArmatureData> read;
    try {
        for (const auto& [name, body] : doc["armatures"].items()) read.push_back(readArmature(name, body));
    } catch (const std::exception& e) {
        engineLog(EngineLogLevel::Error, "skeleton file " + std::string(source) + ": " + e.what());
        return false;
    }
    for (auto& a : read) {
        // Copied first, because the move two steps on empties a.
        std::string name = a.name;
        if (names) names->push_back(name);
        armatures_[name] = std::make_shared<const ArmatureData>(std::move(a));
    }
    return true;
}

ArmatureDataPtr ArmatureDataCache::find(std::string_view armature) const {
    const auto it = armatures_.find(armature);
    return it == armatures_.end() ? nullptr : it->second;
}

std::vector<std::string> ArmatureDataCache::names() const {
    std::vector<std::string> list;
    for (const auto& [name, data] : armatures_) list.push_back(name);
    return list;
}

int ArmatureDataCache::removeUnusedArmatures() {
    int removed = 0;
    // Erasing invalidates the iterator, so the step forward is taken at the end of the body, from
    // erase or std::next.
    for (auto file = files_.begin(); file != files_.end();) {
        bool dropped = false;
        for (const std::string& name : file->second) {
            const auto it = armatures_.find(name);
            // With entries "hero" and "hero.json" for one file, the first pass erases the armature
            // and the second finds it gone. Both entries must go, or a load by the second name
            // would return true without reading anything.
            if (it == armatures_.end()) {
                dropped = true;  // already forgotten through another name of the same file
                continue;
            }
            // Only the cache holds it: no node plays it, and the file can give it again.
            if (it->second.use_count() > 1) continue;
            armatures_.erase(it);
            dropped = true;
            ++removed;
        }
        // A file that lost an armature is read again when asked for (what it still has is then replaced, while the
        // nodes playing the old data keep it).
        file = dropped ? files_.erase(file) : std::next(file);
    }
    return removed;
}

void ArmatureDataCache::clear() {
    armatures_.clear();
    files_.clear();
    missing_.clear();
}

}  // namespace nf::engine
