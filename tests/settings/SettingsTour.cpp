// The settings screens in the tour, each opened by its manager's opener.
#include "game/features/settings/SettingManager.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

settings::SettingManager& settingsOf(JourneyPlayer& player) { return player.game().get<settings::SettingManager>(); }

// The settings and the hero's change show the player: they open in the town, after the login road.
TOUR_ENTRY_WITH("logic.setting.SettingLayer", {.start = JourneyOptions::Start::Game}) {
    player.loginAs("tourist");
    settingsOf(player).showSettingLayer();
}
TOUR_ENTRY("logic.setting.HelpLayer") { settingsOf(player).showHelpLayer(); }
TOUR_ENTRY("logic.setting.ActivitiesTipsLayer") { settingsOf(player).showActivityLayer(); }
TOUR_ENTRY("logic.setting.SendBugLayer") { settingsOf(player).showSendBugLayer(); }
TOUR_ENTRY("logic.setting.ContactLayer") { settingsOf(player).showContactLayer(); }
TOUR_ENTRY("logic.setting.ExchangeLayer") { settingsOf(player).showExchangeLayer(); }
TOUR_ENTRY_WITH("logic.setting.ChangeProfessionLayer", {.start = JourneyOptions::Start::Game}) {
    player.loginAs("tourist");
    settingsOf(player).showZhuanhuanLayer();
}

}  // namespace
}  // namespace nf::test
