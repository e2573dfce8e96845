/*
 * Drives two update screens through callbacks. UpdateLayerNew gives CheckUpdate one callback for a
 * newer package, which leads through the notice popup to the download, and one for result codes,
 * which restarts the game, shows the unpacking text or reports a failure. ObbDownloadLayer starts
 * its flow from a timer, goes straight on when there is nothing to download, and otherwise waits
 * for its own result code. Both drop callbacks that arrive after their scope has expired.
 */
#include "game/features/update/UpdateLayerNew.h"

#include "framework/core/SceneManager.h"
#include "framework/platform/QKClientResourceUpdate.h"
#include "framework/platform/QKPlugins.h"
#include "game/App.h"
#include "game/Startup.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/update/UpdateNotice.h"
#include "game/features/update/UpdateRules.h"
#include "widgets/QKLabel.h"

namespace nf::update {
using data::stringUtils::format;

namespace {

const bool updateLayerNewRegistered =
    (SceneManager::registerScene(std::string(UpdateLayerNew::kPath),
                                 [](const SceneData&) { return BaseScene::sceneOf<UpdateLayerNew>(); }),
     SceneManager::registerScene(std::string(ObbDownloadLayer::kPath),
                                 [](const SceneData&) { return BaseScene::sceneOf<ObbDownloadLayer>(); }),
     true);

QKClientResourceUpdate* packages() { return Game::current().find<QKClientResourceUpdate>(); }
const QKPlugins* plugin() { return Game::current().find<QKPlugins>(); }

// Sizes are cut to whole kilobytes of 1024 bytes, so 2,560,000 bytes shows as 2500 and 1,535 as 1.
// The text is blank if formatting gives nothing.
std::string progressText(int percent, std::uint64_t done, std::uint64_t total) {
    return format(data::text("updateLaye_update_tips"), percent, static_cast<long long>(done / 1024),
                  static_cast<long long>(total / 1024))
        .value_or("");
}

}  // namespace

// --- the package screen --------------------------------------------------------------------------------------------

UpdateLayerNew::UpdateLayerNew() : UpdateFrame("UpdateLayer_new") {}

void UpdateLayerNew::openFresh() { the<AlertManager>().changeScene(std::string(kPath)); }

void UpdateLayerNew::updateVision() {
    auto* updater = packages();
    if (!updater || !plugin()) return showFailDiag(kCheckFailed);
    const std::string root = plugin()->zipCheckPath;
    const auto weak = scope().weak();
    updater->CheckUpdate(
        root, root,
        [weak, this] {
            if (!weak.expired()) onNewVersion();
        },
        [weak, this](int code) {
            if (!weak.expired()) onResult(code);
        });
    setVersion(format(data::text("updatelayerNew_curr_version"), updater->getCurVersion()).value_or(""));
}

void UpdateLayerNew::onNewVersion() {
    auto& updater = *packages();
    const std::string size = sizeText(updater.GetTotalDownloadFileSize());
    const std::string title = format(data::text("updatelayerNew_check_new_resource"), size).value_or(size);
    OpenUpdateComfirmDiag(title, updater.GetUpdateContent(), [weak = scope().weak(), this] {
        if (weak.expired()) return;
        // Only progress is passed here; restart, unpacking and failure reach onResult through the
        // callback already given to CheckUpdate. The scope is tested again inside because reports
        // keep coming long after the click.
        packages()->startDownloadZip([weak, this](std::uint64_t done, std::uint64_t total) {
            if (weak.expired()) return;
            const int percent = packagePercent(done, total);
            setBar(percent);
            setStatus(progressText(percent, done, total));
        });
    });
}

// Code 0 restarts into the login, 1 only changes the status line and leaves the screen waiting for
// a further code, and a negative code opens the failure dialog. Codes above 1 are ignored.
void UpdateLayerNew::onResult(int code) {
    if (code == 0) return EnterGame();
    if (code == 1) return setStatus(data::text("updatelayerNew_unZip_resource"));
    if (code < 0) showFailDiag(kCheckFailed, packages()->lastFailure());
}

void UpdateLayerNew::OpenUpdateComfirmDiag(const std::string& title, const std::string& content,
                                           std::function<void()> onOk) {
    auto& alerts = the<AlertManager>();
    auto& notice =
        alerts.addLayerByFile<UpdateNotice>(UpdateNotice::kPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    // The popup is filled and given its handler before show() is called below.
    notice.setTitle(title);
    notice.setcontent(content);
    // The handler ignores the popup's data and calls onOk without testing it, so callers must pass
    // a non-empty function; an empty one would throw on the click.
    notice.setBtnHandle([onOk = std::move(onOk)](const std::any&) { onOk(); });
    alerts.show();
}

// --- the expansion-file screen -------------------------------------------------------------------------------------

ObbDownloadLayer::ObbDownloadLayer() : UpdateFrame("ObbDownloadLayer") {}

void ObbDownloadLayer::openFresh() { the<AlertManager>().changeScene(std::string(kPath)); }

void ObbDownloadLayer::initUI(const WidgetPtr& ui) {
    // The base build comes first because version_ starts out null and is dereferenced right after
    // it.
    UpdateFrame::initUI(ui);
    version_->setVisible(false);
    // A count of 1 makes the timer fire once, so the flow starts a single time.
    addTimer(kStartDelayMs, 1, [this](double) { updateVision(); });
}

// Left empty on purpose: the inherited start() would run updateVision at once, and the timer set
// in initUI would then run it a second time.
void ObbDownloadLayer::start() {}

void ObbDownloadLayer::showHelpText() { tip_->setText(data::text("obbDownload_tip")); }

void ObbDownloadLayer::EnterGame() { restartScriptEngine(std::string(Startup::kObbDownload)); }

void ObbDownloadLayer::updateVision() {
    auto* downloader = Game::current().find<QKClientObbDownload>();
    // A missing downloader or plugin skips the download instead of showing the failure dialog,
    // unlike the package screen. The plugin is tested before its versionPath is read.
    if (!downloader || !plugin() || !downloader->CheckDownloadObb(plugin()->versionPath)) return EnterGame();
    const auto weak = scope().weak();
    downloader->StartDownload(
        [weak, this](std::uint64_t done, std::uint64_t total) {
            if (weak.expired()) return;
            const int percent = packagePercent(done, total);
            setBar(percent);
            setStatus(progressText(percent, done, total));
        },
        [weak, this](int code) {
            if (weak.expired()) return;
            // The codes differ from the package screen's: here 1 means finished, and 0 does
            // nothing.
            if (code == 1) return EnterGame();
            if (code < 0) showFailDiag(kCheckFailed, Game::current().get<QKClientObbDownload>().lastFailure());
        });
}

}  // namespace nf::update
