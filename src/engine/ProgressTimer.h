#pragma once
// Shows part of a picture by a percentage: radial (a sweep around a midpoint, clockwise from twelve o'clock) or bar
// (growing from the midpoint in the directions of the change rate). Skill cooldowns and loading bars use it.
#include <memory>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace nf::engine {

class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    ProgressTimer();
    static std::shared_ptr<ProgressTimer> create(SpritePtr sprite);

    void setSprite(SpritePtr sprite);
    const SpritePtr& getSprite() const { return sprite_; }
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    /// 0..100; clamped.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    /// Radial: counter-clockwise instead.
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }
    /// Radial: the centre of the sweep; bar: where it grows from. (0..1 of the picture.)
    void setMidpoint(Vec2 midpoint) { midpoint_ = midpoint; }
    Vec2 getMidpoint() const { return midpoint_; }
    /// Bar: (1, 0) grows in width only, (0, 1) in height only.
    void setBarChangeRate(Vec2 rate) { changeRate_ = rate; }
    Vec2 getBarChangeRate() const { return changeRate_; }

    void draw(Renderer& renderer, const Affine& transform, float alpha) override;

private:
    void drawBar(Renderer& renderer, const Affine& transform, float alpha);
    void drawRadial(Renderer& renderer, const Affine& transform, float alpha);
    Color4 tint(float alpha) const;

    SpritePtr sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    bool reverse_ = false;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1, 1};
};

}  // namespace nf::engine
