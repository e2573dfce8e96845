/*
 * Runs the classic update as a chain of callbacks on one screen: updateVision starts the version
 * check, onChecked finishes, downloads or asks first, and onProgress turns each download report
 * into bar and status text, a restart or the failure dialog. The updater is looked up in the
 * current Game at each step instead of being kept. The callbacks handed to it carry a weak handle
 * to the screen's scope and drop reports that come after the screen is gone.
 */
#include "game/features/update/UpdateLayer.h"

#include <cmath>

#include "framework/core/SceneManager.h"
#include "framework/platform/QKClientResourceUpdate.h"
#include "framework/platform/QKDeviceInfo.h"
#include "framework/platform/QKPlugins.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/update/UpdateRules.h"

namespace nf::update {
using data::stringUtils::format;

namespace {

const bool updateLayerRegistered =
    (SceneManager::registerScene(std::string(UpdateLayer::kPath),
                                 [](const SceneData&) { return BaseScene::sceneOf<UpdateLayer>(); }),
     true);

/// The folder the classic updater is told to download into; it keeps to the downloaded resources whatever it is told.
constexpr const char* kDownloadFolder = "../Library/";
constexpr const char* kWifi = "WIFI";

// Can be null. updateVision tests it; the later steps dereference it untested and so must run only
// after that test has passed.
QKClientUpdate* updater() { return Game::current().find<QKClientUpdate>(); }

}  // namespace

UpdateLayer::UpdateLayer() : UpdateFrame("UpdateLayer") {}

void UpdateLayer::openFresh() { the<AlertManager>().changeScene(std::string(kPath)); }

void UpdateLayer::updateVision() {
    auto* classic = updater();
    const auto* plugin = Game::current().find<QKPlugins>();
    // With either object missing no check can start, so the dialog opens with the default reason
    // None.
    if (!classic || !plugin) return showFailDiag(kCheckFailed);
    classic->StartUpdate(plugin->versionPath, plugin->filePath,
                         [weak = scope().weak(), this](std::optional<std::string> latest, bool ok) {
                             if (!weak.expired()) onChecked(latest, ok);
                         });
    setVersion(format(data::text("updateLaye_resource_version"), classic->getCurVersion()).value_or(""));
}

void UpdateLayer::onChecked(const std::optional<std::string>& latest, bool ok) {
    auto& classic = *updater();
    // Failure is tested before the version, because a missing version counts as current and would
    // otherwise turn a failed check into a finished update.
    if (!ok) return showFailDiag(kCheckFailed, classic.lastFailure());
    // A check that names no version has nothing newer to offer: the resources count as current.
    if (!latest || *latest == classic.getCurVersion()) return CompleteUpdate();
    const std::string size = sizeText(classic.GetTotSize());
    const auto* device = Game::current().find<QKDeviceInfo>();
    // Without device information the network counts as not Wi-Fi, so the player is asked before
    // anything is downloaded.
    if (device && device->getNetWorkType() == kWifi) return startDownload();
    auto& dialog = showOperateSureLayer([this](const std::any&) { startDownload(); },
                                        [](const std::any&) {
                                            the<AlertManager>().closeAll();
                                            toastMessage(data::text("updateLaye_update_fail"));
                                        },
                                        {.uiconfig = "common/OperateSure2",
                                         .title = data::text("updateLaye_update_lala"),
                                         .msg = format(data::text("updateLaye_update_desc"), size).value_or(size),
                                         .okText = data::text("updateLaye_update_ok"),
                                         .showtype = LayerMode::BlockAndGray});
    dialog.isCanNotClose = true;
}

void UpdateLayer::startDownload() {
    updater()->UpdateToLastVersion(
        true, kDownloadFolder,
        [weak = scope().weak(), this](const std::string&, const std::string&, std::uint64_t, int left, bool ok) {
            if (!weak.expired()) onProgress(left, ok);
        },
        nullptr);
}

void UpdateLayer::onProgress(int filesLeft, bool ok) {
    auto& classic = *updater();
    if (!ok) {
        // Further failure reports may follow the first; while the dialog is open they add no
        // second one.
        if (!failDialogOpen_) showFailDiag(kDownloadFailed, classic.lastFailure());
        return;
    }
    // Reached only by a successful report, so a failed one with no files left does not restart the
    // game.
    if (filesLeft == 0) return EnterGame();
    const auto done = classic.GetHasUpdateSize(), total = classic.GetTotSize();
    // The bar takes the fraction, the text whole numbers: 1,536,000 of 4,096,000 bytes sets the
    // bar to 37.5 and shows 37, 1500 and 4000.
    const double percent = classicPercent(done, total);
    setBar(percent);
    setStatus(format(data::text("updateLaye_update_tips"), static_cast<long long>(std::floor(percent)),
                     static_cast<long long>(done / 1024), static_cast<long long>(total / 1024))
                  .value_or(""));
}

}  // namespace nf::update
