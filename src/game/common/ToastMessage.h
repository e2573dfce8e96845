#pragma once
// A short text that rises into the middle of the window, stays a moment and fades: the everyday answer to a refused
// action, a missing resource or a finished request. A newer toast of the same kind takes the place of the one
// before; a toast never outlives its scene.
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "game/common/BaseLayer.h"

namespace nf {

class ToastMessage : public BaseLayer {
public:
    static constexpr int TYPE_MOVE_TO_UP = 0;    // rise, hold, jiggle, fly up and fade
    static constexpr int TYPE_SHOW_TO_HIDE = 1;  // stay, then fade
    static constexpr std::string_view kLayout = "common/ToastMessage";
    static constexpr int kZOrder = 500;

    /// A toast on a layout.
    explicit ToastMessage(std::string layout = std::string(kLayout), int showType = TYPE_MOVE_TO_UP);
    /// A toast wrapping a ready screen.
    ToastMessage(LayerPtr content, int showType);

    void initLayer() override;
    /// Places the toast on the current scene, if it has no parent yet, and starts its animation.
    void beginToast();
    /// The scene stops running: the toast goes with it.
    void onSceneExit() override;
    void removeUI() override;

    int showType() const { return showType_; }
    /// Where a toast appears without a position: 80 below the window's centre.
    static Vec2 defaultPosition();

protected:
    /// The node name beginToast gives; a newer toast replaces the one of the same name.
    void setToastName(std::string name) { toastName_ = std::move(name); }

private:
    int showType_;
    LayerPtr content_;
    std::string toastName_ = "ToastMessage";
};

/// Shows a text as a toast; an earlier toast of the same show type is removed, unless forceNew.
ToastMessage* toastMessage(std::string_view text, std::optional<Vec2> position = std::nullopt,
                           std::optional<Size> bgSize = std::nullopt, std::optional<int> showType = std::nullopt,
                           bool forceNew = false);
inline ToastMessage* toastMessageUp(std::string_view text, std::optional<Vec2> position = std::nullopt,
                                    std::optional<Size> bgSize = std::nullopt) {
    return toastMessage(text, position, bgSize, ToastMessage::TYPE_MOVE_TO_UP);
}
inline ToastMessage* toastMessageHide(std::string_view text, std::optional<Vec2> position = std::nullopt,
                                      std::optional<Size> bgSize = std::nullopt) {
    return toastMessage(text, position, bgSize, ToastMessage::TYPE_SHOW_TO_HIDE);
}

/// The background width for a text of n characters over a layout background W wide.
float toastWidth(float layoutWidth, int characters);

}  // namespace nf
