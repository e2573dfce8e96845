// The login road's screens in the tour: the login screen, the notice page with the stand-in's list, the server
// chooser over it, the repair popup and character creation.
#include "framework/core/SceneManager.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/features/login/LoginFanKui.h"
#include "game/features/login/LoginNoticePage.h"
#include "game/features/login/LogonHelper.h"
#include "game/features/login/SaveManager.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

/// The notice page after the login screen's tap, with the list and the notice downloaded.
void openNoticePage(JourneyPlayer& player) {
    player.game().get<AlertManager>().changeScene(std::string(SceneType::LOGIN));
    player.waitFor("LoginLayer");
    player.waitFor([&] { return player.game().get<login::SaveManager>().getGongGao().has_value(); }, "the notice",
                   3000);
    player.tap("input_name");
    player.type("tourist");
    player.tap("panel_touch");
    player.waitFor("LoginNoticePage");
    player.waitFor([&] { return !player.game().get<login::SaveManager>().getDynamicServerList().empty(); },
                   "the server list", 3000);
}

TOUR_ENTRY("logic.login.LoginLayer") { player.game().get<AlertManager>().changeScene(std::string(SceneType::LOGIN)); }

TOUR_ENTRY("logic.login.LoginNoticePage") { openNoticePage(player); }

TOUR_ENTRY("logic.login.ServerChoice") {
    openNoticePage(player);
    player.tap("btn_selectServer");
}

TOUR_ENTRY("logic.login.LoginXiuFu") {
    openNoticePage(player);
    player.tap("btn_khdxf");
}

TOUR_ENTRY("logic.login.CreatePlayerNew") {
    player.game().get<AlertManager>().changeScene(std::string(SceneType::CREATEPLAYER));
}

namespace {
// Each choice on the creation screen, its hero come in: the figure, the portrait and the class.
void chooseHero(JourneyPlayer& player, int button) {
    player.game().get<AlertManager>().changeScene(std::string(SceneType::CREATEPLAYER));
    player.waitFor("CreatePlayerNew");
    player.tap("Button_CreatePlayerNew_" + std::to_string(button));
    player.wait(2);
}
}  // namespace

TOUR_ENTRY("logic.login.CreatePlayerNew#1") { chooseHero(player, 1); }
TOUR_ENTRY("logic.login.CreatePlayerNew#2") { chooseHero(player, 2); }
TOUR_ENTRY("logic.login.CreatePlayerNew#3") { chooseHero(player, 3); }
TOUR_ENTRY("logic.login.CreatePlayerNew#4") { chooseHero(player, 4); }

// The feedback form, which the notice page keeps hidden, opened once the service has told the counts.
TOUR_ENTRY("logic.login.LoginFanKui") {
    static const Scope opener;  // the tour's process ends with the entry
    login::LoginFanKui::open(opener);
}

// The older creation screen, which the road does not open.
TOUR_ENTRY("logic.login.CreatePlayerLayer") {
    auto& alerts = player.game().get<AlertManager>();
    alerts.addLayerByFile("logic.login.CreatePlayerLayer", LayerMode::Block);
    alerts.show();
}

}  // namespace
}  // namespace nf::test
