#pragma once
// Guide steps shown on their screens without the road that leads there: the engine on as for a new player whose
// login is complete, the screen opened over a little state, the step shown, and the step's tip bubble found.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/connection/CommonManager.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/mall/MallManager.h"
#include "game/features/smithy/SmithyMainLayer.h"
#include "game/features/smithy/SmithyWearLayer.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "messages/bag.h"
#include "messages/campaign.h"
#include "messages/heroes.h"
#include "messages/lineup.h"
#include "messages/recruit.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKPanel.h"

namespace nf::test {

/// The engine on, as for a new player whose login is complete.
inline guide::PlayerGuideManager& tutorialOn() {
    auto& guides = the<guide::PlayerGuideManager>();
    guides.bOpenGuide = true;
    the<connection::CommonManager>().setLoginCompleteState(true);
    the<model::MainPlayer>().setGuideList("_");
    return guides;
}

/// The step `first` of the guide shown on the top screen.
inline void showGuideStep(JourneyPlayer& player, int guide, int first) {
    auto& guides = tutorialOn();
    guides.now_functionId = guide;
    guides.showGuideLayerByStepId(first);
    player.frames(3);
}

/// The town, its staged loads done.
inline void openTown(JourneyPlayer& player) {
    the<AlertManager>().changeScene(std::string(SceneType::HOME));
    player.frames(30);
}

/// The campaign's map with no stage passed, and with the first passed.
inline void openCampaignMap(JourneyPlayer& player, int passed) {
    s2c::MISSION_LIST list;
    list.missionlist = std::vector<s2c::MissionStateRecord>{};
    for (int stage = 1; stage <= passed; ++stage) list.missionlist->push_back({stage, 1, 3, 0, 0});
    the<net::Protocol>().dispatch(list);
    the<campaign::MissionManager>().showHomeLayer();
    player.frames(30);
}
inline void openTheNewCampaignMap(JourneyPlayer& player) { openCampaignMap(player, 0); }
inline void openTheCampaignMapPastTheFirstStage(JourneyPlayer& player) { openCampaignMap(player, 1); }

/// The first stage's popup, opened.
inline void openFirstStage(JourneyPlayer& player) {
    the<campaign::MissionManager>().showDetailLayer(1);
    player.frames(30);  // the popup's opening
}

/// The tavern at the recruit guide's level, its free draws waiting and the first card's hero with a line to say.
inline void openTavern(JourneyPlayer& player) {
    the<model::MainPlayer>().setLevel(5, 0);
    s2c::RECRUIT_INFO talk;
    talk.list = std::vector<s2c::TalkRole>{{6, 181, 80, 150, false, std::vector<s2c::TalkEntry>{{1, "江湖路远。"}}}};
    the<net::Protocol>().dispatch(talk);
    the<mall::MallManager>().openRecruitLayer();
    player.frames(2);
    s2c::GET_CARD_ROLE states;
    states.stateList = std::vector<s2c::CardState>{{1, 0, 5}, {2, 0, 1}, {3, 0, 0}};
    the<net::Protocol>().dispatch(states);
    player.wait(1);
}

/// A new character's sword, unstrengthened.
inline s2c::HeroEquipRecord aNewSword() {
    s2c::HeroEquipRecord sword;
    sword.id = 2001, sword.userid = 501, sword.base_attr = "2_13", sword.grow = 300, sword.level = 0;
    return sword;
}

/// The smithy opened on one of its tabs.
inline void openSmithyTab(JourneyPlayer& player, int tab) {
    auto& alerts = the<AlertManager>();
    // On its veil over the town, as the game opens it: what opens above it then hides it.
    alerts
        .addLayerToQueueAndCacheByFile<smithy::SmithyMainLayer>(smithy::SmithyMainLayer::kPath, LayerMode::BlockAndGray)
        .openOn(tab);
    alerts.show();
    player.wait(1);
}

/// The smithy at the equipment guide's level on its loose pieces, a new character's sword first.
inline void openSmithyOnASword(JourneyPlayer& player) {
    the<model::MainPlayer>().setLevel(7, 0);
    s2c::GET_BAG bag;
    bag.equipmentlist = std::vector<s2c::HeroEquipRecord>{aNewSword()};
    the<net::Protocol>().dispatch(bag);
    openSmithyTab(player, smithy::SmithyMainLayer::kTabLoose);
}

/// That sword's own screen.
inline void openASwordsScreen(JourneyPlayer& player) {
    openSmithyOnASword(player);
    the<model::EquipmentManager>().openSmithyLayer(501);
    player.wait(1);
}

/// The pieces worn, all of them on the first hero (of the tenth level), who stands on the line-up.
inline void wearOnTheFirstHero(std::vector<s2c::HeroEquipRecord> pieces) {
    s2c::HeroRecord hero;
    hero.id = 33, hero.userid = 1001, hero.level = 10, hero.curexp = 0, hero.starlevel = 0;
    hero.equiplist = std::move(pieces);
    the<net::Protocol>().dispatch(s2c::GET_ROLE{std::vector<s2c::HeroRecord>{hero}});
    the<net::Protocol>().dispatch(s2c::WAR_MATIX_CONF{3, std::vector<s2c::WarMatixPlace>{{1001, 4}}});
}

/// The smithy at the strengthening guide's level on the pieces worn, all of them on the first hero.
inline void openSmithyOnWornPieces(JourneyPlayer& player, std::vector<s2c::HeroEquipRecord> pieces) {
    the<model::MainPlayer>().setLevel(10, 0);
    wearOnTheFirstHero(std::move(pieces));
    openSmithyTab(player, smithy::SmithyMainLayer::kTabWorn);
}
/// That sword worn.
inline void openSmithyOnAWornSword(JourneyPlayer& player) { openSmithyOnWornPieces(player, {aNewSword()}); }
/// The sword worn at the tenth level's strengthening cap and a new armour beside it: the piece that can still grow
/// stands in the list's right column.
inline void openSmithyOnACappedSwordAndANewArmour(JourneyPlayer& player) {
    s2c::HeroEquipRecord sword = aNewSword(), armour;
    sword.level = 10;
    armour.id = 2007, armour.userid = 502, armour.base_attr = "3_13", armour.grow = 300, armour.level = 0;
    openSmithyOnWornPieces(player, {sword, armour});
}

/// A new armour worn, of two attributes, on its own strengthening: the next level's list runs a line longer than the
/// sword's.
inline void openAWornArmoursStrengthening(JourneyPlayer& player) {
    s2c::HeroEquipRecord armour;
    armour.id = 2007, armour.userid = 502, armour.base_attr = "3_13|1_133", armour.grow = 300, armour.level = 0;
    openSmithyOnWornPieces(player, {armour});
    the<model::EquipmentManager>().openSmithyLayer(502);
    player.wait(1);
    player.tap("btn_intensify");
    player.wait(1);
}

/// The worn sword's own screen, and its strengthening.
inline void openAWornSwordsScreen(JourneyPlayer& player) {
    openSmithyOnAWornSword(player);
    the<model::EquipmentManager>().openSmithyLayer(501);
    player.wait(1);
}
inline void openAWornSwordsStrengthening(JourneyPlayer& player) {
    openAWornSwordsScreen(player);
    player.tap("btn_intensify");
    player.wait(1);
}

/// A new character's heroes at a level: the main hero (素心) first, then the starters 牛大力 and 陈阿福, as the
/// stand-in lists them.
inline void grantANewCharactersHeroes(int level) {
    std::vector<s2c::HeroRecord> heroes;
    for (const int id : {78, 33, 27}) {
        s2c::HeroRecord& hero = heroes.emplace_back();
        hero.id = id, hero.userid = 1000 + std::int64_t(heroes.size()), hero.level = level;
        hero.curexp = 0, hero.starlevel = 0;
    }
    the<net::Protocol>().dispatch(s2c::GET_ROLE{heroes});
}

/// The hero chooser of that sword, over a new character's heroes who wear nothing: the sword opens a bond on 牛大力,
/// the second listed, and none on the main hero.
inline void openWearChooserOnASword(JourneyPlayer& player) {
    grantANewCharactersHeroes(7);
    openSmithyOnASword(player);
    smithy::SmithyWearLayer::open(501);
    player.wait(1);
}

/// The line-up at the line-up guide's level, as a new character has it: the main hero in the middle and 牛大力 before
/// him on the grid, 陈阿福 waiting beside it.
inline void openLineUpWithAHeroWaiting(JourneyPlayer& player) {
    the<model::MainPlayer>().setLevel(5, 0);
    grantANewCharactersHeroes(5);
    auto& heroes = the<model::CardRoleManager>();
    the<connection::CommonManager>().setLoginCompleteState(true);
    heroes.unlockRefresh();
    heroes.refreshAllRolePower();
    the<net::Protocol>().dispatch(s2c::WAR_MATIX_CONF{3, std::vector<s2c::WarMatixPlace>{{1001, 4}, {1002, 1}}});
    heroes.openRoleList();
    player.wait(1);
}

/// The shown step's tip bubble, or null.
inline const QKImage* guideTipBubble() {
    const auto panel = the<guide::PlayerGuideManager>().guidePanel();
    if (!panel) return nullptr;
    for (const auto& child : panel->getChildren())
        if (auto* image = dynamic_cast<const QKImage*>(child.get());
            image && image->getTexture().find("guidebg") != std::string::npos)
            return image;
    return nullptr;
}

}  // namespace nf::test
