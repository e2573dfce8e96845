#pragma once
// A picture on screen: an atlas frame or a whole file, tinted by the node's colour and opacity, optionally flipped,
// blended and drawn with a named shader (grey for disabled looks). A missing picture draws nothing.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"

namespace nf::engine {

class Sprite : public Node {
public:
    Sprite();
    /// A picture by name (atlas frame or file). A missing one is logged once; the sprite then has no size.
    static std::shared_ptr<Sprite> create(std::string_view name);
    static std::shared_ptr<Sprite> createWithFrame(SpriteFramePtr frame);
    /// A whole texture, or a rectangle of it (pixels from the top left).
    static std::shared_ptr<Sprite> createWithTexture(TexturePtr texture);
    static std::shared_ptr<Sprite> createWithTexture(TexturePtr texture, const Rect& rect);

    /// Shows another picture; the content size becomes its size. False when it is missing (then nothing is shown).
    bool setSpriteFrame(std::string_view name);
    void setSpriteFrame(SpriteFramePtr frame);
    const SpriteFramePtr& getSpriteFrame() const { return frame_; }
    /// The name of the picture shown ("" without one).
    const std::string& getPictureName() const;
    bool hasPicture() const { return frame_ != nullptr; }

    bool isFlippedY() const { return flipY_; }
    void setFlippedY(bool flip) { flipY_ = flip; }

    BlendFunc getBlendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    /// A program of the shader cache by name; "" for the default. An unknown name draws with the default.
    void setShaderName(std::string name) { shaderName_ = std::move(name); }
    const std::string& getShaderName() const { return shaderName_; }
    /// Grey look: the "GrayShader" program.
    void setGray(bool gray);
    bool isGray() const;

    void draw(Renderer& renderer, const Affine& transform, float alpha) override;

protected:
    /// Called when the picture changes; sets the content size to the picture's size.
    virtual void onFrameChanged();
    /// The program to draw with, or nullptr for the default.
    ShaderProgram* shaderFor(Renderer& renderer) const;
    /// Vertex colour from the node's displayed colour and the alpha handed down.
    Color4 vertexColor(float alpha) const;

    SpriteFramePtr frame_;
    bool flipY_ = false;
    BlendFunc blend_;
    std::string shaderName_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace nf::engine
