#pragma once
// A nine-slice picture: the corners keep their size, the edges stretch one way and the centre both, so one picture
// frames panels and buttons of any size. Cap insets default to the frame's own slice, else a third of each side.
#include <memory>
#include <string_view>

#include "engine/Sprite.h"

namespace nf::engine {

class Scale9Sprite : public Sprite {
public:
    Scale9Sprite();
    static std::shared_ptr<Scale9Sprite> create(std::string_view name);
    static std::shared_ptr<Scale9Sprite> create(std::string_view name, Insets capInsets);
    static std::shared_ptr<Scale9Sprite> createWithFrame(SpriteFramePtr frame);

    /// Insets in picture pixels from each edge of the full picture.
    void setCapInsets(Insets insets);
    Insets getCapInsets() const { return insets_; }
    /// The drawn size; the content size is the same.
    void setPreferredSize(Size size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    /// The picture's own size.
    Size getOriginalSize() const;
    /// Off: the picture is simply stretched.
    void setScale9Enabled(bool on) { scale9_ = on; }
    bool isScale9Enabled() const { return scale9_; }

    void draw(Renderer& renderer, const Affine& transform, float alpha) override;

protected:
    void onFrameChanged() override;

private:
    void adoptFrameInsets();
    Insets insets_;
    bool insetsSet_ = false;
    bool scale9_ = true;
};

}  // namespace nf::engine
