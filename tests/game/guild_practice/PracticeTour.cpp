// The practice ground's screens in the tour: the ground with a practice under way, one finished, an open and two
// locked houses; the choice with a hero chosen; the research of a leader's guild; the inheritance with both heroes
// chosen; both result popups.
#include <string>
#include <vector>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/features/guild_practice/FactionPractice.h"
#include "game/features/guild_practice/FactionPracticeManager.h"
#include "game/features/guild_practice/PracticeChooseLayer.h"
#include "game/features/guild_practice/PracticeInherit.h"
#include "game/guild/GuildScreensSupport.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/guild.h"
#include "messages/guild_practice.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

using guild_practice::FactionPracticeManager;

/// The player's heroes by instance id, in display order.
std::vector<std::int64_t> heroIds() {
    std::vector<std::int64_t> ids;
    auto& heroes = the<model::CardRoleManager>();
    // The list holds ids, so each is looked up and one without a hero is skipped. The result can
    // be shorter than the list, and the at() calls below throw if the player has fewer than three
    // heroes.
    for (const int id : heroes.cardRoleList)
        if (const auto hero = heroes.getRoleById(id)) ids.push_back(hero->gmId);
    return ids;
}

/// A guild of level 6 that researched the first pages, with practices in two houses: one half done, one over.
void tellPractice() {
    // The heroes come first, since the practice records further down refer to them by instance id.
    grantTourHeroes();
    tellGuild({.level = 6, .boom = 4200});
    s2c::GUILD_PRACTICE_INFOS levels;
    std::vector<s2c::GuildPracticeLevel> infos;
    // Types 4, 8 and 12 stay closed and the others get levels 1 to 3: type 1 gets 2, type 2 gets
    // 3, type 3 gets 1. Each of the first two pages thus shows open and closed types together.
    for (int type = 1; type <= 12; ++type) infos.push_back({type, type % 4 == 0 ? 0 : 1 + type % 3});
    levels.infos = infos;
    the<net::Protocol>().dispatch(levels);
    const auto ids = heroIds();
    // The clock counts seconds and the records want milliseconds; widening before the
    // multiplication keeps the product from overflowing.
    const auto nowMs = std::int64_t(the<model::MainPlayer>().getNowtime()) * 1000;
    s2c::PLAYER_PRACTICE_INFOS houses;
    houses.playerPracticeInfos =
        std::vector<s2c::PracticeHouseRecord>{{1, ids.at(0), 1, nowMs - 250000}, {2, ids.at(1), 5, nowMs - 9000000}};
    // Each record is a hero, a type and a level. The first hero leads the third in types of all
    // three pages, so the inheritance has rows on each; in type 5 both have a level, 3 against 1.
    std::vector<s2c::PartnerPracticeRecord> levelsOf{
        {ids.at(0), 2, 2}, {ids.at(0), 5, 3}, {ids.at(0), 9, 2}, {ids.at(0), 14, 1}, {ids.at(2), 5, 1}};
    houses.partnerPracticeInfos = levelsOf;
    the<net::Protocol>().dispatch(houses);
}

}  // namespace

TOUR_ENTRY("logic.factionPractice.FactionPractice") {
    tellPractice();
    the<FactionPracticeManager>().openFactionPracticeLayer();
}

TOUR_ENTRY("logic.factionPractice.PracticeResult") {
    tellPractice();
    auto& alerts = the<AlertManager>();
    auto& popup = alerts.addLayerByFile<guild_practice::PracticeResult>(guild_practice::kResultPath,
                                                                        LayerMode::BlockAndGray, LayerTween::None);
    // The popup gets its type and hero before it is shown; type 5 is one the first hero has a
    // level in.
    popup.setData(5, heroIds().at(0));
    alerts.show();
    player.wait(4);
}

TOUR_ENTRY("logic.factionPractice.PracticeChooseLayer") {
    tellPractice();
    auto& practice = the<FactionPracticeManager>();
    // House 3 has no practice in the told records, so the choice opens with the picker on top of
    // it.
    practice.showPracticeChooseLayer(3);
    if (!player.waitFor("PracticeRoleSelect")) return;
    player.wait(1);
    // The picker is the top layer at this point, so the choice beneath it has to be found by name.
    auto* choice = dynamic_cast<guild_practice::PracticeChooseLayer*>(
        the<AlertManager>().getLayerByName(std::string(guild_practice::kChoosePath)));
    // The hero is handed to the choice directly instead of being tapped in the picker. The third
    // hero is in neither of the two busy houses.
    if (choice) choice->choose(the<model::CardRoleManager>().getRoleByGmid(heroIds().at(2)));
    player.wait(1);
}

TOUR_ENTRY("logic.factionPractice.PracticeChooseLayer#second") {
    tellPractice();
    the<FactionPracticeManager>().showPracticeChooseLayer(3);
    if (!player.waitFor("PracticeRoleSelect")) return;
    player.wait(1);
    auto* choice = dynamic_cast<guild_practice::PracticeChooseLayer*>(
        the<AlertManager>().getLayerByName(std::string(guild_practice::kChoosePath)));
    if (!choice) return;
    // The first hero has levels on the second page: type 9 at 2 stands above the guild's 1, and
    // type 5 at 3 equals the guild's.
    choice->choose(the<model::CardRoleManager>().getRoleByGmid(heroIds().at(0)));
    player.wait(1);
    choice->showPage(2);
}

TOUR_ENTRY("logic.factionPractice.PracticeStudyLayer") {
    tellPractice();
    the<FactionPracticeManager>().showPracticeStudyLayer();
}

TOUR_ENTRY("logic.factionPractice.PracticeInherit") {
    tellPractice();
    the<FactionPracticeManager>().openPracticeInheritLayer();
    if (!player.waitFor("PracticeInherit")) return;
    auto* screen = dynamic_cast<guild_practice::PracticeInherit*>(player.top());
    if (!screen) return;
    // Slot 1 is the giver and slot 2 the receiver; both must be filled before there are rows to
    // show. Page 2 then offers type 5, from 1 to 3, and type 9, from nothing to 2.
    screen->addRole(1, heroIds().at(0));
    screen->addRole(2, heroIds().at(2));
    screen->onSelectBtnClick(2);
    player.wait(1);
}

TOUR_ENTRY("logic.factionPractice.PracticeInheritResult") {
    tellPractice();
    the<FactionPracticeManager>().openPracticeInheritLayer();
    // The inheritance screen has to be open first, because the popup is given a pointer to it.
    if (!player.waitFor("PracticeInherit")) return;
    auto* screen = dynamic_cast<guild_practice::PracticeInherit*>(player.top());
    if (!screen) return;
    const auto ids = heroIds();
    auto& alerts = the<AlertManager>();
    auto& popup = alerts.addLayerByFile<guild_practice::PracticeInheritResult>(
        guild_practice::kInheritResultPath, LayerMode::BlockAndGray, LayerTween::None);
    // The data matches the told records: the first hero passes type 9 at level 2 to the third, who
    // had 0. The static cast is sound because the dynamic cast above has already proved the
    // screen's type.
    popup.setData({ids.at(0), ids.at(2), 9, 2, 0},
                  std::static_pointer_cast<guild_practice::PracticeInherit>(screen->shared()));
    alerts.show();
    player.wait(4);
}

}  // namespace nf::test
