#pragma once
// The classic update screen: asks the classic updater for the latest version, downloads the changed files (at once
// on Wi-Fi, after a question elsewhere) and restarts the game into the login once they are in place.
#include <string_view>

#include "game/features/update/UpdateFrame.h"

namespace nf::update {

class UpdateLayer final : public UpdateFrame {
public:
    static constexpr std::string_view kPath = "logic.login.UpdateLayer";

    UpdateLayer();
    void updateVision() override;

protected:
    void openFresh() override;

private:
    void onChecked(const std::optional<std::string>& latest, bool ok);
    void startDownload();
    void onProgress(int filesLeft, bool ok);
};

}  // namespace nf::update
