#include "engine/Armature.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/EngineLog.h"
#include "engine/Lerp.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace nf::engine {
namespace {
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

// Holds one slot's part at its bone: drawn with the bone's transform instead of a node transform of its own, so that
// the slots keep the data's draw order whatever the bone tree.
class SlotHolder final : public Node {
public:
    Affine bone;
    void visit(Renderer& renderer, const Affine& parentTransform, float parentAlpha) override {
        if (!isVisible()) return;
        const Affine t = parentTransform * bone;
        const float alpha = parentAlpha * getOpacity() / 255.0f;
        for (const auto& child : getChildren()) child->visit(renderer, t, alpha);
    }
};

// The node that shows a part's picture; a missing picture is logged once by the picture cache and shows nothing.
NodePtr makePart(const std::string& picture) {
    auto sprite = Sprite::create(picture);
    return sprite ? NodePtr(sprite) : Node::create();
}

Affine boneLocal(float x, float y, float degrees, float sx, float sy) {
    const float r = -degrees * kRadians;  // clockwise, as nodes turn
    const float c = std::cos(r), s = std::sin(r);
    return Affine{c * sx, s * sx, -s * sy, c * sy, x, y};
}

std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(lerp(a, b, t)), 0L, 255L));
}

Color3 multiply(Color3 a, Color3 b) {
    return {static_cast<std::uint8_t>(a.r * b.r / 255), static_cast<std::uint8_t>(a.g * b.g / 255),
            static_cast<std::uint8_t>(a.b * b.b / 255)};
}

// The keys around a frame: the last at or before it and the next after it (either may be missing).
template <class Key, class Has>
std::pair<const Key*, const Key*> around(const std::vector<Key>& keys, float frame, Has has) {
    const Key *before = nullptr, *after = nullptr;
    for (const auto& k : keys) {
        if (!has(k)) continue;
        if (k.frame <= frame)
            before = &k;
        else {
            after = &k;
            break;
        }
    }
    return {before, after};
}

template <class Key>
float progressBetween(const Key& a, const Key& b, float frame) {
    const float span = static_cast<float>(b.frame - a.frame);
    return span > 0 ? a.curve.apply(std::clamp((frame - a.frame) / span, 0.0f, 1.0f)) : 0.0f;
}
}  // namespace

Armature::Armature(ArmatureDataPtr data) : data_(std::move(data)) {
    setClassName("Armature");
    setCascadeColorEnabled(true);
    setAnchorPoint({0.5f, 0});
    if (data_) {
        fps_ = data_->fps;
        setContentSize(data_->size);
        buildSlots();
        pose(0);
    }
    scheduleUpdate([this](float dt) { advance(dt); });
}

Armature::~Armature() = default;

std::shared_ptr<Armature> Armature::create(std::string_view name) {
    ArmatureDataCache* cache = ArmatureDataCache::current();
    auto data = cache ? cache->find(name) : nullptr;
    return data ? std::make_shared<Armature>(std::move(data)) : nullptr;
}

std::shared_ptr<Armature> Armature::load(std::string_view file, std::string_view name) {
    ArmatureDataCache* cache = ArmatureDataCache::current();
    if (cache && cache->addArmatureFromFile(file)) {
        if (auto armature = create(name)) return armature;
        cache->reportMissing(std::string(file) + ": " + std::string(name));
    } else if (!cache) {
        engineLog(EngineLogLevel::Error, "no skeleton cache to load " + std::string(file));
    }
    return std::make_shared<Armature>(nullptr);
}

std::shared_ptr<Armature> Armature::loadFile(std::string_view file) {
    std::string_view stem = file;
    if (const auto slash = stem.rfind('/'); slash != std::string_view::npos) stem.remove_prefix(slash + 1);
    if (const auto dot = stem.rfind('.'); dot != std::string_view::npos) stem = stem.substr(0, dot);
    return load(file, stem);
}

std::shared_ptr<Armature> Armature::clone() const {
    auto copy = std::make_shared<Armature>(data_);
    copy->boneScale_ = boneScale_;
    copy->partPictures_ = partPictures_;
    copy->prefixes_ = prefixes_;
    for (std::size_t i = 0; i < slots_.size(); ++i) copy->slots_[i].tint = slots_[i].tint;
    copy->fps_ = fps_;
    copy->speedScale_ = speedScale_;
    copy->setColor(getColor());
    copy->setScaleX(getScaleX());
    copy->setScaleY(getScaleY());
    copy->pose(0);
    return copy;
}

const std::string& Armature::getArmatureName() const {
    static const std::string none;
    return data_ ? data_->name : none;
}

void Armature::buildSlots() {
    slots_.resize(data_->slots.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        auto holder = std::make_shared<SlotHolder>();
        holder->setCascadeColorEnabled(true);
        holder->setName(data_->slots[i].name);
        addChild(holder, static_cast<int>(i));
        slots_[i].holder = holder;
    }
}

// --- playing ------------------------------------------------------------------------------------------------

void Armature::play(std::string_view movement, int loop) {
    const int index = data_ ? data_->movementIndex(movement) : -1;
    startMovement(index, loop, movement);
}

void Armature::playByIndex(int index, int loop) {
    const bool known = data_ && index >= 0 && index < static_cast<int>(data_->movements.size());
    startMovement(known ? index : -1, loop, known ? std::string_view(data_->movements[index].name) : "");
    if (!known && data_)
        engineLog(EngineLogLevel::Warning, data_->name + ": no movement number " + std::to_string(index));
}

void Armature::startMovement(int index, int loop, std::string_view name) {
    ++generation_;
    movement_ = index;
    movementName_ = std::string(name);
    frame_ = 0;
    lastFired_ = -1;
    phase_ = 0, shown_ = 0, lastClock_ = 0;
    if (const Scene* scene = sceneOf()) {
        lastClock_ = scene->getClock();
        const double beat = lastClock_ * fps_ * speedScale_;
        phase_ = beat - std::floor(beat);
    }
    if (index < 0) {
        // Nothing to show: the play ends at once, so whoever waits for it goes on.
        if (data_ && !name.empty())
            if (auto* cache = ArmatureDataCache::current()) cache->reportMissing(data_->name + "." + movementName_);
        playing_ = false;
        completeAtNextUpdate_ = true;
        return;
    }
    const MovementData& m = data_->movements[index];
    loop_ = loop < 0 ? m.loop : loop > 0;
    playing_ = true;
    completeAtNextUpdate_ = false;
    pose(0);
    const unsigned generation = generation_;
    if (onMovement_) {
        auto listener = onMovement_;
        listener(MovementEvent::Start, movementName_);
    }
    (void)still(generation);
}

void Armature::resume() {
    if (movement_ >= 0 && !(frame_ >= movement()->frames && !loop_)) playing_ = true;
}

// A loop plays on its own, so it shows its data's whole frames only: between two of them nothing it draws changes, and
// a frame loop faster than the data's rate draws nothing again for it. A play that runs once moves at every update.
float Armature::shownFrame() const { return loop_ ? shown_ : frame_; }

// In a scene whose clock went on by this update's time, a loop's frames turn on the beats of that clock (the clock
// times the loop's rate passing a whole number): loops of one rate, whenever each began, then change on the same
// frames, and the frames between draw nothing for any of them. Elsewhere, or in an update the clock did not keep
// (held a while, ticked on its own), it counts its own frames from where it stands and takes the beat again after.
void Armature::keepBeat(float dt) {
    const Scene* scene = sceneOf();
    const double own = double(frame_) + phase_;
    double shown = std::floor(own);
    if (scene) {
        const double clock = scene->getClock();
        if (std::abs(clock - lastClock_ - dt) < 1e-6) {
            const double beat = clock * fps_ * speedScale_;
            const double behind = std::round(own - beat);  // whole frames from the beat's count
            phase_ -= own - beat - behind;
            shown = std::floor(beat) + behind;
        }
        lastClock_ = clock;
    }
    const double length = movement()->frames;
    shown = length > 0 ? std::fmod(shown, length) : 0;
    shown_ = static_cast<float>(shown < 0 ? shown + length : shown);
}

const Scene* Armature::sceneOf() const {
    const Node* root = this;
    while (root->getParent()) root = root->getParent();
    return dynamic_cast<const Scene*>(root);
}

const MovementData* Armature::movement() const { return movement_ >= 0 ? &data_->movements[movement_] : nullptr; }

int Armature::getCurrentFrameIndex() const { return static_cast<int>(std::floor(frame_)); }

bool Armature::hasMovement(std::string_view movement) const { return data_ && data_->movementIndex(movement) >= 0; }

std::size_t Armature::getMovementCount() const { return data_ ? data_->movements.size() : 0; }

std::string Armature::getMovementNameStrings() const {
    std::string names;
    if (!data_) return names;
    for (const auto& m : data_->movements) names += (names.empty() ? "" : ";") + m.name;
    return names;
}

void Armature::advance(float dt) {
    NodePtr self = shared();  // a listener may remove this armature
    const unsigned generation = generation_;
    if (completeAtNextUpdate_) {
        completeAtNextUpdate_ = false;
        if (onMovement_) {
            auto listener = onMovement_;
            listener(MovementEvent::Complete, movementName_);
        }
        return;
    }
    if (!playing_) return;
    const MovementData& m = *movement();
    const float length = static_cast<float>(m.frames);
    float next = frame_ + dt * fps_ * speedScale_;
    bool completed = false, looped = false;

    const auto fire = [&](float from, float to) {
        for (const auto& e : m.events) {
            if (e.frame <= from || e.frame > to) continue;
            if (onFrameEvent_) {
                auto listener = onFrameEvent_;
                listener(e.name, e.frame);
                if (!still(generation)) return false;
            }
        }
        return true;
    };

    if (!fire(lastFired_, std::min(next, length))) return;
    // However far an update jumps, a loop turns a bounded number of times in it.
    constexpr int kMostTurns = 8;
    if (loop_ && next >= length * kMostTurns) next = std::fmod(next, length) + length;
    while (next >= length) {
        if (!loop_) {
            next = length;
            completed = true;
            break;
        }
        next -= length;
        looped = true;
        if (onMovement_) {
            auto listener = onMovement_;
            listener(MovementEvent::LoopComplete, movementName_);
            if (!still(generation)) return;
        }
        if (!fire(-1, std::min(next, length))) return;
        if (length <= 0) break;
    }
    (void)looped;
    frame_ = next;
    lastFired_ = next;
    if (loop_) keepBeat(dt);
    pose(shownFrame());
    if (onUpdate_) {
        auto listener = onUpdate_;
        listener(getCurrentFrameIndex());
        if (!still(generation)) return;
    }
    if (completed) {
        playing_ = false;
        if (onMovement_) {
            auto listener = onMovement_;
            listener(MovementEvent::Complete, movementName_);
        }
    }
}

// --- posing -------------------------------------------------------------------------------------------------

void Armature::pose(float frame) {
    if (!data_) return;
    const MovementData* m = movement();
    const auto& bones = data_->bones;
    bones_.resize(bones.size());
    const Affine origin{1, 0, 0, 1, data_->size.width / 2, 0};
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const BoneData& b = bones[i];
        float x = b.x, y = b.y, r = b.rotation, sx = b.scaleX, sy = b.scaleY;
        if (m) {
            if (const auto track = m->bones.find(static_cast<int>(i));
                track != m->bones.end() && !track->second.empty()) {
                const auto [k0, k1] = around(track->second, frame, [](const BoneKey&) { return true; });
                const BoneKey& a = k0 ? *k0 : track->second.front();
                const BoneKey& c = k1 && k0 ? *k1 : a;
                const float t = k0 && k1 ? progressBetween(a, c, frame) : 0.0f;
                x += lerp(a.x, c.x, t), y += lerp(a.y, c.y, t), r += lerp(a.rotation, c.rotation, t);
                sx *= lerp(a.scaleX, c.scaleX, t), sy *= lerp(a.scaleY, c.scaleY, t);
            }
        }
        if (const auto scale = boneScale_.find(static_cast<int>(i)); scale != boneScale_.end())
            sx *= scale->second.x, sy *= scale->second.y;
        const Affine local = boneLocal(x, y, r, sx, sy);
        bones_[i] = (b.parent >= 0 ? bones_[b.parent] : origin) * local;
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const SlotData& setup = data_->slots[i];
        SlotState& s = slots_[i];
        s.part = setup.part.empty() ? std::nullopt : std::optional<std::string>(setup.part);
        s.alpha = setup.alpha;
        s.color = setup.color;
        if (m) {
            if (const auto track = m->slots.find(static_cast<int>(i));
                track != m->slots.end() && !track->second.empty()) {
                const auto& keys = track->second;
                // Before a slot's first key of a kind, the slot keeps its setup.
                if (auto [k0, k1] = around(keys, frame, [](const SlotKey& k) { return k.part.has_value(); }); k0)
                    s.part = *k0->part;
                if (auto [k0, k1] = around(keys, frame, [](const SlotKey& k) { return k.alpha.has_value(); }); k0)
                    s.alpha = k1 ? lerp(*k0->alpha, *k1->alpha, progressBetween(*k0, *k1, frame)) : *k0->alpha;
                if (auto [k0, k1] = around(keys, frame, [](const SlotKey& k) { return k.color.has_value(); }); k0) {
                    if (k1) {
                        const float t = progressBetween(*k0, *k1, frame);
                        s.color = {lerpByte(k0->color->r, k1->color->r, t), lerpByte(k0->color->g, k1->color->g, t),
                                   lerpByte(k0->color->b, k1->color->b, t)};
                    } else {
                        s.color = *k0->color;
                    }
                }
            }
        }
        refreshSlot(i);
    }
}

std::string Armature::pictureOf(const std::string& part) const {
    std::string picture;
    if (const auto over = partPictures_.find(part); over != partPictures_.end())
        picture = over->second.first;
    else if (const auto it = data_->parts.find(part); it != data_->parts.end())
        picture = it->second.picture;
    for (const auto& [from, to] : prefixes_)
        if (picture.compare(0, from.size(), from) == 0) picture = to + picture.substr(from.size());
    return picture;
}

Vec2 Armature::pivotOf(const std::string& part, const Node* shown) const {
    if (const auto over = partPictures_.find(part); over != partPictures_.end() && over->second.second)
        return *over->second.second;
    const auto it = data_->parts.find(part);
    // Another picture than the part's own (a weapon or head swapped in, another build's limb) turns where the atlas
    // says it does: its size and grip are its own, and on the part's pivot a fan hung a hand's length off the hand.
    const auto* sprite = dynamic_cast<const Sprite*>(shown);
    if (sprite && sprite->getSpriteFrame() && sprite->getSpriteFrame()->pivot &&
        (it == data_->parts.end() || pictureOf(part) != it->second.picture))
        return *sprite->getSpriteFrame()->pivot;
    return it != data_->parts.end() ? it->second.pivot : Vec2{};
}

void Armature::refreshSlot(std::size_t i) {
    SlotState& s = slots_[i];
    auto& holder = static_cast<SlotHolder&>(*s.holder);
    holder.bone = bones_[data_->slots[i].bone];
    const std::string picture = s.part ? pictureOf(*s.part) : std::string();
    if (picture != s.shownPicture || !s.shown) {
        if (s.shown) s.shown->removeFromParent();
        s.shown.reset();
        s.shownPicture = picture;
        if (!picture.empty()) {
            s.shown = makePart(picture);
            holder.addChild(s.shown);
        }
    }
    if (!s.shown) return;
    const PartData& part = data_->parts.at(*s.part);
    const Size size = s.shown->getContentSize();
    const Vec2 pivot = pivotOf(*s.part, s.shown.get());
    // The pivot is given in picture pixels from the top left; the node's anchor counts from the bottom left.
    s.shown->setAnchorPoint(size.width > 0 && size.height > 0 ? Vec2{pivot.x / size.width, 1 - pivot.y / size.height}
                                                              : Vec2{});
    s.shown->setPosition(part.x, part.y);
    s.shown->setRotation(part.rotation);
    s.shown->setScale(part.scale);
    s.shown->setColor(multiply(s.color, s.tint));
    s.shown->setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(s.alpha, 0.0f, 1.0f) * 255)));
}

// --- per instance -------------------------------------------------------------------------------------------

std::vector<Rect> Armature::getWorldPieceBoxes() const {
    std::vector<Rect> boxes;
    for (const SlotState& s : slots_) {
        if (!s.shown || !s.holder->isVisible() || !s.shown->isVisible() || s.alpha <= 0) continue;
        // The holder draws its piece under its bone's transform, as it visits it: the piece's box, taken in the
        // holder's space, goes through the bone into the armature's own space.
        const Affine bone = static_cast<const SlotHolder&>(*s.holder).bone;
        const Rect local = s.shown->getBoundingBox();
        Vec2 low{}, high{};
        bool first = true;
        for (const Vec2 corner : {local.origin, Vec2{local.maxX(), local.minY()}, Vec2{local.minX(), local.maxY()},
                                  Vec2{local.maxX(), local.maxY()}}) {
            const Vec2 world = convertToWorldSpace(bone.apply(corner));
            low = first ? world : Vec2{std::min(low.x, world.x), std::min(low.y, world.y)};
            high = first ? world : Vec2{std::max(high.x, world.x), std::max(high.y, world.y)};
            first = false;
        }
        boxes.push_back({low, {high.x - low.x, high.y - low.y}});
    }
    return boxes;
}

void Armature::setSlotColor(std::string_view slot, Color3 color) {
    const int i = data_ ? data_->slotIndex(slot) : -1;
    if (i < 0) return;
    slots_[i].tint = color;
    refreshSlot(i);
}

void Armature::mixSlotColors(Color3 toward, float share) {
    const float t = std::clamp(share, 0.0f, 1.0f);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Color3& tint = slots_[i].tint;
        tint = {lerpByte(tint.r, toward.r, t), lerpByte(tint.g, toward.g, t), lerpByte(tint.b, toward.b, t)};
        refreshSlot(i);
    }
}

void Armature::setBoneScale(std::string_view bone, float scaleX, float scaleY) {
    const int i = data_ ? data_->boneIndex(bone) : -1;
    if (i < 0) return;
    boneScale_[i] = {scaleX, scaleY};
    pose(shownFrame());
}

void Armature::setPartPicture(std::string_view part, std::string picture, std::optional<Vec2> pivot) {
    if (!data_ || !data_->parts.count(part)) return;
    partPictures_[std::string(part)] = {std::move(picture), pivot};
    pose(shownFrame());
}

void Armature::replacePicturePrefix(std::string from, std::string to) {
    if (!data_ || from.empty()) return;
    prefixes_.emplace_back(std::move(from), std::move(to));
    pose(shownFrame());
}

Affine Armature::getBoneTransform(std::string_view bone) const {
    const int i = data_ ? data_->boneIndex(bone) : -1;
    return i >= 0 ? bones_[i] : Affine{};
}

std::optional<std::string> Armature::getSlotPart(std::string_view slot) const {
    const int i = data_ ? data_->slotIndex(slot) : -1;
    return i >= 0 ? slots_[i].part : std::nullopt;
}

std::string Armature::getSlotPicture(std::string_view slot) const {
    const int i = data_ ? data_->slotIndex(slot) : -1;
    return i >= 0 ? slots_[i].shownPicture : std::string();
}

float Armature::getSlotAlpha(std::string_view slot) const {
    const int i = data_ ? data_->slotIndex(slot) : -1;
    return i >= 0 ? slots_[i].alpha : 0.0f;
}

Color3 Armature::getSlotColor(std::string_view slot) const {
    const int i = data_ ? data_->slotIndex(slot) : -1;
    return i >= 0 ? multiply(slots_[i].color, slots_[i].tint) : Color3{};
}

}  // namespace nf::engine
