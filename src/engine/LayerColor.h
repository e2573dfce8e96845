#pragma once
// A plain rectangle of colour the size of the node: screen dimmers, backgrounds, letterbox fills.
#include <memory>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace nf::engine {

class LayerColor : public Node {
public:
    LayerColor();
    /// The colour's alpha becomes the node's opacity.
    static std::shared_ptr<LayerColor> create(Color4 color, Size size);

    BlendFunc getBlendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    void draw(Renderer& renderer, const Affine& transform, float alpha) override;

private:
    BlendFunc blend_;
};

}  // namespace nf::engine
