#pragma once
// What the update screens share: the progress bar and status line, the running dots, a tip every five seconds, the
// running figure, the failure dialog whose retry opens a fresh screen, and the restarts that end the road here.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/OperateSure.h"
#include "host/ResourceUpdaters.h"

namespace nf {
class QKLabel;
class QKLoadingBar;
class QKArmature;
}  // namespace nf

namespace nf::update {

class UpdateFrame : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "update/UpdateLayer";
    static constexpr double kTickMs = 500;
    static constexpr int kDotsCycle = 5, kTipEvery = 10;
    static constexpr double kCompleteDelayMs = 500;
    /// The failure dialog: 1 the check (or any package failure), 2 a classic download.
    static constexpr int kCheckFailed = 1, kDownloadFailed = 2;

    explicit UpdateFrame(std::string className);

    void initUI(const WidgetPtr& ui) override;
    /// What initUI does last: the screen's own flow, at once unless a screen waits first.
    virtual void start() { updateVision(); }
    /// The screen's own flow.
    virtual void updateVision() = 0;
    /// One random tip of the help-tips table.
    virtual void showHelpText();
    /// The failure dialog of that kind, with what went wrong on its second line.
    void showFailDiag(int kind, host::UpdateFailure reason = host::UpdateFailure::None);
    OperateSure& showOperateSureLayer(OperateSure::Handler onOk, OperateSure::Handler onCancel, SureOptions options);
    /// Restarts the game into the login 0.5 s later; a second call while one waits does nothing.
    virtual void CompleteUpdate();
    /// Restarts the game into the login at once.
    virtual void EnterGame();
    void LoadingEffect();

    bool failDialogOpen() const { return failDialogOpen_; }

protected:
    /// A fresh screen of the same kind, on a scene of its own (the retry).
    virtual void openFresh() = 0;
    void setBar(double percent);
    void setStatus(const std::string& text);
    void setVersion(const std::string& text);
    void tick();

    QKLoadingBar* bar_ = nullptr;
    QKLabel *status_ = nullptr, *dots_ = nullptr, *tip_ = nullptr, *version_ = nullptr;
    int dotStep_ = 0, tipStep_ = 0;
    bool failDialogOpen_ = false, restartPending_ = false;
    std::shared_ptr<QKArmature> figure_;
};

/// The failure's reason for the player.
std::string failureText(host::UpdateFailure reason);

}  // namespace nf::update
