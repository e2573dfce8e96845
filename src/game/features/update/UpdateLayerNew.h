#pragma once
// The package update screen: asks the zip-package updater for a newer package, presents it in the notice popup,
// downloads and unpacks it, and restarts the game into the login.
#include <string_view>

#include "game/features/update/UpdateFrame.h"

namespace nf::update {

class UpdateLayerNew final : public UpdateFrame {
public:
    static constexpr std::string_view kPath = "logic.login.UpdateLayer_new";

    UpdateLayerNew();
    void updateVision() override;
    /// The notice popup with the title, the content and what its button does.
    void OpenUpdateComfirmDiag(const std::string& title, const std::string& content, std::function<void()> onOk);

protected:
    void openFresh() override;

private:
    void onNewVersion();
    void onResult(int code);
};

/// The expansion-file screen: downloads the expansion file, then restarts the game into the update.
class ObbDownloadLayer final : public UpdateFrame {
public:
    static constexpr std::string_view kPath = "logic.login.ObbDownloadLayer";
    static constexpr double kStartDelayMs = 1000;

    ObbDownloadLayer();
    void initUI(const WidgetPtr& ui) override;
    /// The flow waits a second after the screen is built.
    void start() override;
    void updateVision() override;
    void showHelpText() override;
    void CompleteUpdate() override { EnterGame(); }
    void EnterGame() override;

protected:
    void openFresh() override;
};

}  // namespace nf::update
