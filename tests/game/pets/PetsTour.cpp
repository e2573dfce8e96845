// The pet screens in the tour, over a player of level 45 with pets switched on, three heroes in the main line-up
// and a fourth outside it, four pets (a breakthrough-ready bird serving the main line-up with tamed holes, a turtle at
// the top of its ladder with a trainer, two young birds) and the goods to raise them.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingView.h"
#include "game/connection/CommonManager.h"
#include "game/features/pets/EudemonExchangeLayer.h"
#include "game/features/pets/EudemonManager.h"
#include "game/features/pets/EudemonPanelLayer.h"
#include "game/features/pets/EudemonTupoLayer.h"
#include "game/features/pets/RoleEudemonInfoLayer.h"
#include "game/model/CardRoleManager.h"
#include "messages/bag.h"
#include "messages/heroes.h"
#include "messages/lineup.h"
#include "messages/login.h"
#include "messages/pets.h"
#include "support/Tour.h"

namespace nf::test {

namespace {

constexpr std::int64_t kPlayer = 7;
constexpr std::int64_t kBird = 31, kTurtle = 32, kYoung1 = 33, kYoung2 = 34;

s2c::HeroRecord hero(int templateId, std::int64_t gmId, int level) {
    s2c::HeroRecord r;
    r.id = templateId;
    r.userid = gmId;
    r.level = level;
    r.curexp = 0;
    r.starlevel = 1;
    return r;
}

s2c::BattlePetRecord pet(std::int64_t id, int templateId, int quality, int star, std::vector<int> lineups,
                         std::int64_t trainer = 0) {
    s2c::BattlePetRecord r;
    r.instanceId = id;
    r.templateId = templateId;
    r.quality = quality;
    r.star = star;
    r.trainerId = trainer;
    r.formationType = std::move(lineups);
    std::vector<s2c::BattlePetHole> holes;
    for (int i = 1; i <= 5; ++i) holes.push_back({i, quality >= 5 ? 3 : i <= 2 ? 1 : 0, quality >= 5 ? 12 : 4 + i});
    r.holeAttResponse = holes;
    return r;
}

pets::EudemonManager& ownedPets() {
    auto& protocol = the<net::Protocol>();
    s2c::PLAYER_INFO info;
    info.playerId = kPlayer;
    info.playerName = "林清风";
    info.profession = 77;
    info.level = 45;
    info.exp = 0;
    info.coin = 52000;
    info.sycee = 800;
    protocol.dispatch(info);
    for (const int type : {41, 51}) {  // pets and their taming
        s2c::SERVER_SWITCH_INFO change;
        change.record = s2c::SwitchRecord{type, true, 0, 0};
        protocol.dispatch(change);
    }
    the<connection::CommonManager>().setLoginCompleteState(true);
    the<model::CardRoleManager>().unlockRefresh();
    s2c::GET_BAG bag;
    bag.ItemInfo = std::vector<s2c::BagItemRecord>{{7201, 14}, {7202, 1}};
    protocol.dispatch(bag);
    protocol.dispatch(s2c::GET_ROLE{std::vector<s2c::HeroRecord>{hero(77, kPlayer, 45), hero(21, 7001, 40),
                                                                 hero(27, 7002, 38), hero(11, 7003, 30)}});
    protocol.dispatch(s2c::WAR_MATIX_CONF{5, std::vector<s2c::WarMatixPlace>{{kPlayer, 4}, {7001, 1}, {7002, 7}}});
    protocol.dispatch(s2c::BATTLE_PET_RESPONSE{
        std::vector<s2c::BattlePetRecord>{pet(kBird, 1, 3, 5, {1}), pet(kTurtle, 2, 5, 5, {5}, 7003),
                                          pet(kYoung1, 1, 1, 0, {}), pet(kYoung2, 1, 1, 2, {})}});
    // The player record's first requests go unanswered here: their veil would cover the screens.
    if (auto* veil = loadingView()) veil->hideAllLoading();
    return the<pets::EudemonManager>();
}

}  // namespace

TOUR_ENTRY("logic.Eudemon.EudemonListLayer") {
    ownedPets().openEudemonListLayer();
    player.wait(1);  // the list fades in
}

TOUR_ENTRY("logic.Eudemon.EudemonFreeListLayer") {
    ownedPets().openEudemonFreeListLayer();
    player.wait(1);  // the list fades in
}

TOUR_ENTRY("logic.Eudemon.EudemonExchangeLayer") {
    ownedPets().openEudemonExchangeLayer();
    player.frames(2);
    if (auto* screen = dynamic_cast<pets::EudemonExchangeLayer*>(player.top())) screen->setPets(kBird, kYoung2);
}

TOUR_ENTRY("logic.Eudemon.EudemonMainLayer") { ownedPets().OpemEudemonMainLayer(kBird); }

TOUR_ENTRY("logic.Eudemon.EudemonMainLayer#top") { ownedPets().OpemEudemonMainLayer(kTurtle); }

TOUR_ENTRY("logic.Eudemon.EudemonMainLayer#codex") { ownedPets().OpemEudemonMainLayer(3, std::nullopt, true, 7124); }

TOUR_ENTRY("logic.Eudemon.EudemonPanelLayer") {
    ownedPets().OpemEudemonTrainingLayer(kYoung2, pets::EudemonManager::select_type_1, 1);
}

TOUR_ENTRY("logic.Eudemon.EudemonPanelLayer#breakthrough") {
    ownedPets().OpemEudemonTrainingLayer(kBird, pets::EudemonManager::select_type_1, 1);
}

// The bird's breakthrough into quality 4, its veil waiting for the tap.
TOUR_ENTRY("logic.Eudemon.EudemonPanelLayer#broken") {
    ownedPets().OpemEudemonTrainingLayer(kBird, pets::EudemonManager::select_type_1, 1);
    player.frames(2);
    s2c::BATTLE_PET_UP_RESPONSE up;
    up.instanceId = kBird, up.templateId = 1, up.quality = 4, up.star = 0;
    the<net::Protocol>().dispatch(up);
    const auto* panel = dynamic_cast<pets::EudemonPanelLayer*>(player.top());
    const auto* tupo = panel ? dynamic_cast<pets::EudemonTupoLayer*>(panel->tab(1)) : nullptr;
    player.waitFor([&] { return tupo && tupo->blocker() && tupo->blocker()->findDescendant(tupo->kTapHint); },
                   "the word to tap", kNet);
}

TOUR_ENTRY("logic.Eudemon.EudemonPanelLayer#taming") {
    ownedPets().OpemEudemonXunHuaLayer(kBird, pets::EudemonManager::select_type_2, 1);
}

// The bird before any taming, every hole at level 0: each line-up line names its attribute beside its zero.
TOUR_ENTRY("logic.Eudemon.EudemonPanelLayer#untamed") {
    auto& pets = ownedPets();
    auto bird = pet(kBird, 1, 3, 5, {1});
    for (auto& hole : *bird.holeAttResponse) hole = {hole.type, 0, 0};
    the<net::Protocol>().dispatch(s2c::BATTLE_PET_RESPONSE{std::vector{bird}});
    pets.OpemEudemonXunHuaLayer(kBird, pets::EudemonManager::select_type_2, 1);
}

TOUR_ENTRY("logic.Eudemon.EudemonPreviewLayer") { ownedPets().openPreviewLayer(1, 3); }

TOUR_ENTRY("logic.Eudemon.RoleEudemonInfoLayer") {
    ownedPets().openRoleEudemonInfoLayer(1);
    player.wait(1);  // the chosen pet's pane fades in
}

TOUR_ENTRY("logic.Eudemon.RoleEudemonInfoLayer#compare") {
    ownedPets().openRoleEudemonInfoLayer(1);
    player.frames(2);
    if (auto* list = dynamic_cast<pets::RoleEudemonInfoLayer*>(player.top())) list->select(kYoung1);
    player.wait(1);
}

TOUR_ENTRY("logic.Eudemon.RoleEudemonInfoLayer#ways") {
    ownedPets().restart();  // a player without pets
    the<pets::EudemonManager>().openRoleEudemonInfoLayer(1);
    player.wait(1);
}

// The pickers as a player meets them: slid in over the screen whose slot was tapped.
TOUR_ENTRY("logic.Eudemon.PracticeEudemonSelect2") {
    ownedPets().openEudemonExchangeLayer();
    if (player.waitFor("EudemonExchangeLayer")) player.tap("img_rolehei2");
    player.wait(1);  // the slide-in ends
}

TOUR_ENTRY("logic.factionPractice.PracticeRoleSelect2#trainer") {
    ownedPets().OpemEudemonMainLayer(kTurtle);
    if (player.waitFor("EudemonMainLayer")) player.tap("btn_xunlianshi");
    player.wait(1);  // the slide-in ends
}

}  // namespace nf::test
