#pragma once
// Shows its children only inside a mask: a rectangle of its own space (scissor; cheap, for scroll views and panels)
// or the shape of a stencil node (any drawing node; pixels above the alpha threshold count), optionally inverted.
#include <memory>
#include <optional>

#include "engine/Node.h"

namespace nf::engine {

class ClippingNode : public Node {
public:
    ClippingNode();
    static std::shared_ptr<ClippingNode> create();
    static std::shared_ptr<ClippingNode> create(NodePtr stencil);

    /// The mask's shape, drawn in this node's space and never shown itself. Null: no stencil.
    void setStencil(NodePtr stencil);
    const NodePtr& getStencil() const { return stencil_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    /// Pixels of the stencil with alpha above this count as inside (0..1; 1 draws with no test).
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }

    /// Rectangle clipping in this node's space (children outside it are not drawn). Cleared by setClippingEnabled.
    void setClippingRegion(const Rect& region) { region_ = region; }
    /// The region, or the whole content size when none was set.
    Rect getClippingRegion() const;
    void setClippingEnabled(bool on) { enabled_ = on; }
    bool isClippingEnabled() const { return enabled_; }

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const Affine& parentTransform, float parentAlpha) override;

private:
    NodePtr stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1;
    std::optional<Rect> region_;
    bool enabled_ = true;
};

}  // namespace nf::engine
