#pragma once
// The splash: the pictures of the display list one after another, each faded in and out over the whole window,
// then on to the resource update screen (or, where the client has none, the login screen).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Scope.h"
#include "framework/core/Timers.h"
#include "widgets/QKPanel.h"

namespace nf {
class QKImage;
}

namespace nf::login {

class DefaultLayer final : public QKPanel {
public:
    static constexpr double kEmptyDelayMs = 100, kFirstHoldMs = 500, kFadeSeconds = 1, kEaseRate = 5;

    /// pictures: the display list's picture paths in order; onLeave: where the splash hands over (default: the
    /// scene of nextScene()).
    explicit DefaultLayer(std::vector<std::string> pictures, std::function<void()> onLeave = {});
    /// The display list shipped with the content (empty when it cannot be read).
    static std::vector<std::string> displayList();

    /// Starts the sequence (the constructor's work, once the panel stands in its scene).
    void start();
    int picNum() const { return static_cast<int>(pictures_.size()); }
    int picIndex() const { return picIndex_; }
    QKImage* showImage() const { return showImage_.get(); }
    /// The scene the splash hands over to.
    static std::string nextScene();

    void onExit() override;

private:
    void showPicture();
    void runSequence();
    void leave();

    std::vector<std::string> pictures_;
    std::function<void()> onLeave_;
    int picIndex_ = 1;
    std::shared_ptr<QKImage> showImage_;
    std::optional<TimerId> timer_;
    Scope scope_;
    bool left_ = false;
};

}  // namespace nf::login
