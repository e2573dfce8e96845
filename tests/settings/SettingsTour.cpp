// The settings screens in the tour, each opened by its manager's opener.
#include "game/features/settings/SettingManager.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

settings::SettingManager& settingsOf(JourneyPlayer& player) { return player.game().get<settings::SettingManager>(); }

TOUR_ENTRY("logic.setting.SettingLayer") { settingsOf(player).showSettingLayer(); }
TOUR_ENTRY("logic.setting.HelpLayer") { settingsOf(player).showHelpLayer(); }
TOUR_ENTRY("logic.setting.ActivitiesTipsLayer") { settingsOf(player).showActivityLayer(); }
TOUR_ENTRY("logic.setting.SendBugLayer") { settingsOf(player).showSendBugLayer(); }
TOUR_ENTRY("logic.setting.ContactLayer") { settingsOf(player).showContactLayer(); }
TOUR_ENTRY("logic.setting.ExchangeLayer") { settingsOf(player).showExchangeLayer(); }
TOUR_ENTRY("logic.setting.ChangeProfessionLayer") { settingsOf(player).showZhuanhuanLayer(); }

}  // namespace
}  // namespace nf::test
