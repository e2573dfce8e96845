// The hero screens in the tour, over a player whose heroes arrive as the server would send them: the main hero,
// a grown starter with skills, a star, meridian points and pills to spend, and two more to page through.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingView.h"
#include "game/connection/CommonManager.h"
#include "game/features/heroes/RoleInfoLayer.h"
#include "game/model/CardRoleManager.h"
#include "messages/bag.h"
#include "messages/heroes.h"
#include "messages/login.h"
#include "support/Tour.h"

namespace nf::test {

namespace {

// Doubles as the player's id and the main hero's gmId, so getRoleByGmid(kPlayer) finds the main
// hero. Keep the info message, the hero list and the entries below on this one constant.
constexpr std::int64_t kPlayer = 7;
constexpr std::int64_t kStarter = 7001;

// Builds one hero record as it would come in a server message. The gmId goes into userid,
// experience is always 40, and a hero given no skills gets an empty spell list.
s2c::HeroRecord hero(int templateId, std::int64_t gmId, int level, int star,
                     std::vector<s2c::HeroSkillRecord> skills = {}) {
    s2c::HeroRecord r;
    r.id = templateId;
    r.userid = gmId;
    r.level = level;
    r.curexp = 40;
    r.starlevel = star;
    r.spellId = std::move(skills);
    return r;
}

/// The player and its heroes, with the totals computed as once the town has opened.
model::CardRoleManager& grantHeroes() {
    auto& protocol = the<net::Protocol>();
    s2c::PLAYER_INFO info;
    info.playerId = kPlayer;
    info.playerName = "林清风";
    // The same number as the template id of the main hero in the list below, and the level of 30
    // matches that hero too; change them together.
    info.profession = 77;
    info.level = 30;
    info.exp = 0;
    protocol.dispatch(info);
    the<connection::CommonManager>().setLoginCompleteState(true);
    auto& heroes = the<model::CardRoleManager>();
    heroes.unlockRefresh();
    s2c::GET_ROLE list;
    list.rolelist = std::vector<s2c::HeroRecord>{
        hero(77, kPlayer, 30, 0),
        hero(21, kStarter, 24, 1, {{10211, 12}, {10212, 8}, {10213, 5}}),
        hero(27, 7002, 12, 0, {{10271, 3}}),
        hero(33, 7003, 8, 0, {{10331, 2}}),
    };
    protocol.dispatch(list);
    s2c::UPDATE_ALL_ROLE_TRAIN_INFO train;
    // Training is tied to a hero by gmId, so this record has to name one from the list above. Only
    // the starter gets any.
    train.trainlist = std::vector<s2c::RoleTrainRecord>{
        {kStarter, std::vector<s2c::AcupointRecord>{{1, 22, 0}, {2, 21, 1}, {3, 20, 0}, {4, 12, 0}}}};
    train.totalRate = 2500;
    protocol.dispatch(train);
    protocol.dispatch(s2c::QUERY_QIMEN_MSG_RESULT{24, 0});
    // The main hero's skills come in their own message, which is why its row in the list has none.
    // Exactly one is marked as in use, and the #cap entry depends on that mark.
    s2c::LEADING_ROLE_SPELL_LIST spells;
    spells.spell = std::vector<s2c::LeadingSpellRecord>{{s2c::HeroSkillRecord{7701, 6}, true},
                                                        {s2c::HeroSkillRecord{7702, 3}, false}};
    protocol.dispatch(spells);
    // Runs after the heroes, training and spells have all been dispatched, so the totals are
    // worked out over the full set.
    heroes.refreshAllRolePower();
    // The player's info starts the login's own requests, which nobody answers here: their waits are not the screens'.
    if (auto* veil = loadingView()) veil->hideAllLoading();
    return heroes;
}

}  // namespace

// Each entry calls grantHeroes itself, so none relies on another having run first.
TOUR_ENTRY("logic.role_new.RoleInfoLayer") { grantHeroes().openRoleInfo(kStarter); }
TOUR_ENTRY("logic.role_new.RoleStarUpPreviewLayer") { grantHeroes().openRoleStarUpPreview(kStarter); }
TOUR_ENTRY("logic.role_new.RoleStarUpPreviewLayer#skillstar") {
    auto& heroes = grantHeroes();
    // Adds a fifth hero on top of the usual four, at star 5 where the starter has 1. Its gmId must
    // be new to the list and match the one opened below.
    the<net::Protocol>().dispatch(s2c::OBTAIN_PARTNER{hero(1, 7009, 60, 5)});
    heroes.openRoleStarUpPreview(7009);
}
TOUR_ENTRY("logic.role.RoleTransferLayer") { grantHeroes().openRoleTransferLayer(kStarter); }
TOUR_ENTRY("logic.role.RoleTransferLayer#pills") {
    auto& heroes = grantHeroes();
    s2c::GET_BAG bag;
    bag.ItemInfo = std::vector<s2c::BagItemRecord>{{1003, 5}, {1004, 2}, {3001, 3}};
    // The bag goes out before the layer opens, so the items are already there when the screen is
    // built.
    the<net::Protocol>().dispatch(bag);
    heroes.openRoleTransferLayer(kStarter);
}
TOUR_ENTRY("logic.role_new.MeridianLayer") { grantHeroes().openTrainLayer(kStarter); }
TOUR_ENTRY("logic.role_new.TrainLayerBreakLayer") { grantHeroes().openTrainLayerBreakLayer(kStarter); }
TOUR_ENTRY("logic.role.RoleSkillListLayer") { grantHeroes().openRoleSkillListLayer(kStarter); }
TOUR_ENTRY("logic.role.MainSkillListLayer") { grantHeroes().openMainSkillListLayer(kPlayer); }
// The skill in use at the hero's level: it can rise no further.
TOUR_ENTRY("logic.role.MainSkillListLayer#cap") {
    auto& heroes = grantHeroes();
    // A missing hero skips the change and the list still opens. The loop takes references so that
    // the write reaches the hero's own list: 7701 goes from level 6 to 30, while 7702, not in use,
    // stays at 3.
    if (const auto hero = heroes.getRoleByGmid(kPlayer))
        for (auto& s : hero->leadingRoleSpellList)
            if (s.choice) s.spellId.level = hero->level;
    heroes.openMainSkillListLayer(kPlayer);
}
// Takes a template id and a skill id instead of a gmId; both come from the starter's row, where
// skill 10211 is at level 12.
TOUR_ENTRY("logic.role.SkillDetailLayer") { grantHeroes().openSkillInfo(21, 10211); }
TOUR_ENTRY("logic.role.FateDetail") { grantHeroes().openFateDetail(kStarter); }
TOUR_ENTRY("logic.role.RoleAttributeDetail") { grantHeroes().openMoreAttr(kStarter); }
TOUR_ENTRY("logic.role.RoleReNameLayer") { grantHeroes().openRoleReName(kStarter); }
TOUR_ENTRY("logic.role_new.MainPlayerRoleShuxing") {
    auto& heroes = grantHeroes();
    heroes.openMainPlayerShuxingLayer(heroes.getRoleByGmid(kPlayer));
}
TOUR_ENTRY("logic.role_new.MainRoleStarUp") { grantHeroes().openMainRoleStarUpLayer(); }
TOUR_ENTRY("logic.role.RoleSimpleInfoLayer") { grantHeroes().openRoleSimpleInfo(5); }
TOUR_ENTRY("logic.role.RoleBreakResultLayer") { grantHeroes().openRoleBreakResultLayer(kStarter); }
TOUR_ENTRY("logic.role.RoleBreakResultNewLayer") {
    grantHeroes().openRoleUpLayer(2, kStarter, 1200);
    // Comes after the open call, so anything that call leaves with the alert manager is there to
    // be shown.
    the<AlertManager>().show();
}

}  // namespace nf::test
