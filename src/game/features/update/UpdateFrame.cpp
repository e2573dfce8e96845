/*
 * Provides the common part of the update screen: progress bar, status line, moving dots, changing
 * tips and a running figure, along with the failure dialog and the restart that ends an update.
 * initUI looks up the widgets, starts the timer that drives dots and tips, and calls start() last.
 * After that the work reports through setBar, setStatus and setVersion, and ends in showFailDiag,
 * CompleteUpdate or EnterGame.
 */
#include "game/features/update/UpdateFrame.h"

#include "framework/core/Director.h"
#include "framework/core/Log.h"
#include "framework/core/Random.h"
#include "game/App.h"
#include "game/Startup.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/GameConfig.h"
#include "game/connection/CommonManager.h"
#include "game/data/LoginTables.h"
#include "game/data/Texts.h"
#include "widgets/QKArmature.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::update {
namespace {

constexpr const char* kFigureFile = "spine/hero_loading";
constexpr const char* kFigure = "hero_loading";
constexpr float kFigureHeight = 250;
constexpr int kFigureZ = 1;
constexpr int kDefaultAnimFps = 24;

}  // namespace

// An empty result means there is no reason to tell, and showFailDiag then leaves out the extra
// line. The switch has no default, so a compiler can warn when a new reason is not handled.
std::string failureText(host::UpdateFailure reason) {
    switch (reason) {
        case host::UpdateFailure::Network:
            return data::text("update_reason_network");
        case host::UpdateFailure::Damaged:
            return data::text("update_reason_damaged");
        case host::UpdateFailure::Refused:
            return data::text("update_reason_refused");
        case host::UpdateFailure::Disk:
            return data::text("update_reason_disk");
        case host::UpdateFailure::None:
            break;
    }
    return {};
}

UpdateFrame::UpdateFrame(std::string className) : BaseLayer(std::string(kLayout)) {
    // The name is copied here before the next line moves the string away; the other way round
    // setName would get a moved-from string.
    setName(className);
    setClassName(std::move(className));
}

void UpdateFrame::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    bar_ = find<QKLoadingBar>("bg.bg_bar.bar_load");
    status_ = find<QKLabel>("bg.txt_update");
    dots_ = find<QKLabel>("bg.txt_loading");
    tip_ = find<QKLabel>("bg.txt_chat");
    version_ = find<QKLabel>("bg.txt_version");
    find("bg.bg_bar")->setVisible(true);
    bar_->setVisible(true);
    bar_->setPercent(0);
    // This second bar may be missing from a layout; where it exists it is emptied and hidden, so
    // only bar_ shows progress.
    if (auto* second = find<QKLoadingBar>("bg.bg_bar.bar_update")) {
        second->setPercent(0);
        second->setVisible(false);
    }
    if (auto* title = findOptional("bg.img_title")) title->setVisible(false);
    status_->setVisible(true);
    setStatus(data::text("updateLaye_check_resource"));
    dots_->setText("");
    showHelpText();
    addTimer(kTickMs, -1, nullptr, [this](double) { tick(); });
    LoadingEffect();
    // Must stay last: anything it reports goes through the widgets stored above.
    start();
}

void UpdateFrame::tick() {
    // The line grows by one dot a tick and is emptied when the cycle is full. With a cycle of 4 it
    // would show one, two, three dots and then none.
    if (++dotStep_ >= kDotsCycle) {
        dotStep_ = 0;
        dots_->setText("");
    } else {
        dots_->setText(dots_->getText() + ".");
    }
    if (++tipStep_ >= kTipEvery) {
        tipStep_ = 0;
        showHelpText();
    }
}

void UpdateFrame::showHelpText() {
    const auto& tips = data::HelpTipsData();
    // Rows are drawn from 1 up to the table's length, so an empty table would give the impossible
    // range 1 to 0.
    if (tips.length() == 0) return;
    const int row = the<LooksRandom>().range(1, static_cast<int>(tips.length()));
    tip_->setText(tips.objectAt(static_cast<std::size_t>(row))->tips);
}

void UpdateFrame::LoadingEffect() {
    // The armature data has to be loaded before create() can build a figure from it by name.
    QKResourceHelper::instance().addArmatureFromJsonFile(kFigureFile);
    figure_ = QKArmature::create(kFigure);
    auto* background = find("bg");
    // The figure is only decoration: if it cannot be built or has no parent to go into, a warning
    // is logged and the update carries on.
    if (!figure_ || !background->getParent()) {
        logWarning("update screen: no running figure");
        return;
    }
    const auto* config = Game::current().find<GameConfig>();
    figure_->setAnimationFps(static_cast<float>(config ? config->ANIM_FPS : kDefaultAnimFps));
    // The figure runs above the bar, at the middle of the centred background.
    const float x = background->getPositionX() + background->getSize().width / 2;
    // The figure joins the background's parent, so x is in the parent's coordinates: a background
    // at 100 with a width of 800 puts it at 500.
    figure_->setPosition({x, kFigureHeight});
    background->getParent()->addChild(figure_, kFigureZ);
    figure_->play("animation", -1, -1, 1);
    figure_->setVisible(true);
}

// This and the two setters below write straight to widgets that initUI looked up, so they may only
// be called after it.
void UpdateFrame::setBar(double percent) { bar_->setPercent(static_cast<float>(percent)); }
void UpdateFrame::setStatus(const std::string& text) { status_->setText(text); }
void UpdateFrame::setVersion(const std::string& text) { version_->setText(text); }

OperateSure& UpdateFrame::showOperateSureLayer(OperateSure::Handler onOk, OperateSure::Handler onCancel,
                                               SureOptions options) {
    // Defaults go only into options the caller left unset. showFailDiag sets all three itself and
    // so keeps its own layout and mode.
    if (!options.showtype) options.showtype = LayerMode::BlockAndGrayClose;
    if (!options.tweentype) options.tweentype = LayerTween::Tween1;
    if (!options.uiconfig) options.uiconfig = "common/OperateSure";
    return the<connection::CommonManager>().showOperateSureLayer(std::move(onOk), std::move(onCancel),
                                                                 std::move(options));
}

void UpdateFrame::showFailDiag(int kind, host::UpdateFailure reason) {
    // Any kind other than kCheckFailed gets the texts of a failed update.
    const bool check = kind == kCheckFailed;
    std::string message =
        data::text(check ? "updateLaye_check_resource_update_fail" : "updateLaye_update_fail_check_net");
    if (const std::string why = failureText(reason); !why.empty()) message += "\n" + why;
    failDialogOpen_ = true;
    auto& dialog = showOperateSureLayer(
        [this](const std::any&) {
            the<AlertManager>().closeAll();
            // Cleared before openFresh, so that a new failure reported from there can set the flag
            // again without it being wiped afterwards. Cancelling clears it too but starts
            // nothing.
            failDialogOpen_ = false;
            openFresh();
        },
        [this](const std::any&) {
            the<AlertManager>().closeAll();
            failDialogOpen_ = false;
        },
        {.uiconfig = "common/OperateSure2",
         .title = data::text(check ? "updateLaye_check_resource_update" : "updateLaye_update_fail"),
         .msg = message,
         .okText = data::text("updateLaye_reset"),
         .showtype = LayerMode::BlockAndGray,
         .tweentype = LayerTween::Tween1});
    dialog.isCanNotClose = true;
}

void UpdateFrame::CompleteUpdate() {
    // The first call arms the delayed restart and later ones return here, so the engine is not
    // restarted twice.
    if (restartPending_) return;
    restartPending_ = true;
    addTimer(
        kCompleteDelayMs, 1, [](double) { restartScriptEngine(std::string(Startup::kCompleteUpdate)); }, nullptr);
}

// Restarts with the same argument as CompleteUpdate, but at once and without the pending check.
void UpdateFrame::EnterGame() { restartScriptEngine(std::string(Startup::kCompleteUpdate)); }

}  // namespace nf::update
