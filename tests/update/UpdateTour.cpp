// The update screens in the tour: each with an update waiting on the stand-in, so that it shows what it found.
#include "Server.h"
#include "game/common/AlertManager.h"
#include "support/Tour.h"
#include "support/UpdatePublisher.h"

namespace nf::test {
namespace {

const UpdateFiles kFiles{{"config/update_note.txt", std::string(180000, 'n')}, {"config/second.txt", "1.1.8"}};

void withPackage(server::Server& s) {
    publishPackage(s.config().data, "1.1.8", kFiles, "新增两张地图、十位侠客，以及帮派战的新玩法。");
}
void withFiles(server::Server& s) { publishFiles(s.config().data, "1.1.8", kFiles); }

void openScene(JourneyPlayer& player, const char* path) {
    player.game().get<AlertManager>().changeScene(std::string(path));
}

TOUR_ENTRY_WITH("logic.login.UpdateLayer_new", {.prepare = withPackage}) {
    openScene(player, "logic.login.UpdateLayer_new");
}

TOUR_ENTRY_WITH("logic.login.UpdateNotice", {.prepare = withPackage}) {
    openScene(player, "logic.login.UpdateLayer_new");
}

TOUR_ENTRY_WITH("logic.login.UpdateLayer", {.prepare = withFiles}) { openScene(player, "logic.login.UpdateLayer"); }

// The screen waits a second before it looks for the expansion file.
TOUR_ENTRY("logic.login.ObbDownloadLayer") { openScene(player, "logic.login.ObbDownloadLayer"); }

}  // namespace
}  // namespace nf::test
