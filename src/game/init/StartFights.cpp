// The start's fights: the fight controller and the skill strategies, then the pets, the rewards, the campaign and the
// towers, each with what the fight controller asks of it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Game.h"
#include "game/StartSteps.h"
#include "game/common/AutoTestManager.h"
#include "game/common/ResGetWayManager.h"
#include "game/common/RewardManager.h"
#include "game/connection/GameConnectionHost.h"
#include "game/data/BattlePetTables.h"
#include "game/data/FightEnums.h"
#include "game/data/GameEnums.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/cave/NorthClimbManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/login/SaveManager.h"
#include "game/features/pets/EudemonManager.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/tower/ClimbManager.h"
#include "game/features/tower/WestClimbManager.h"
#include "game/fight/FightManager.h"
#include "game/fight/battle/BattleReplayManager.h"
#include "game/fight/battle/BattleRoleManager.h"
#include "game/fight/rules/FightPublic.h"
#include "game/fight/strategy/CustomSkillAiManage.h"
#include "game/fight/view/GameResourceManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "game/model/ManagerRegistry.h"

namespace nf::init {
namespace {

// The fight controller and the skill strategies, reading the player's level, VIP level and profession.
void startFights(Game& game, model::ManagerRegistry& registry) {
    const auto player = [&game]() { return game.find<model::MainPlayer>(); };
    registry.add("AutoTestManager", game.emplace<AutoTestManager>());
    auto& fights = registry.add("FightManager", game.emplace<fight::FightManager>());
    game.emplace<fight::GameResourceManager>();
    auto& battleRoles = game.emplace<fight::BattleRoleManager>();
    game.emplace<fight::BattleReplayManager>(fights, battleRoles);
    game.emplace<fight::FightPublic>();
    // A connect that fails while the tutorial's first fight runs ends that fight and goes back to the login.
    auto& connection = game.get<connection::GameConnectionHost>();
    connection.tutorialFight = [&fights] {
        const auto& info = fights.fightBeginInfo;
        return info && info->bGuideFight && info->fighttype == int(data::EnumFightType::type_1);
    };
    connection.fightReset = [&fights] { fights.Reset(); };
    fights.modes.playerLevel = [player] { return player() ? player()->getLevel() : 0; };
    fights.modes.vipLevel = [player] { return player() ? player()->getVipLevel() : 0; };
    fights.modes.profession = [player] { return player() ? player()->getProfession() : 0; };
    fights.modes.fightLevelSwitch = [player] {
        return player() && player()->getServerSwitchStatue(data::ServerSwitchType::Fight_Level);
    };
    // The fight's icons and result screens show the player's own hero of a template.
    fights.modes.ownHero = [&game](int templateId) -> std::optional<fight::FightOwnHero> {
        auto* heroes = game.find<model::CardRoleManager>();
        const model::HeroPtr hero = heroes ? heroes->getRoleById(templateId) : nullptr;
        if (!hero) return std::nullopt;
        return fight::FightOwnHero{hero->gmId, hero->GetQuality(), hero->getIconPath(), hero->outline};
    };
    fights.modes.saveFightSpeed = [&game](double speed) {
        if (auto* save = game.find<login::SaveManager>()) save->setFightSpd(speed);
    };
    auto& strategies = registry.add("CustomSkillAiManage", game.emplace<fight::CustomSkillAiManage>());
    strategies.playerLevel = fights.modes.playerLevel;
    // A line-up type's heroes by template id, in position order; ids that name no own hero are left out.
    strategies.lineUpHeroes = [&game](int type) {
        std::vector<int> ids;
        auto* lineups = game.find<lineup::ZhengbaManager>();
        auto* heroes = game.find<model::CardRoleManager>();
        if (!lineups || !heroes) return ids;
        for (const model::HeroGmId gmId : lineups->getFightList(type).ids)
            if (const model::HeroPtr hero = gmId != 0 ? heroes->getRoleByGmid(gmId) : nullptr) ids.push_back(hero->id);
        return ids;
    };
    // A championship fight's result brings the record's new score; its screen shows the points the fight gained.
    fights.modes.updateChampionsInfo = [&game](const fight::FightChampionsInfo& result) {
        if (auto* lineups = game.find<lineup::ZhengbaManager>()) lineups->updateChampionsInfo(result);
    };
    fights.modes.championScoreAdd = [&game] {
        auto* lineups = game.find<lineup::ZhengbaManager>();
        return lineups ? lineups->scoreAdd() : 0;
    };
    // A contest duel watched while it is fought offers no skip; leaving any fight clears that.
    fights.modes.needShowSkip = [&game] {
        auto* contest = game.find<tournaments::KingOfWarManager>();
        return contest && contest->checkNeedShowSkip();
    };
    fights.modes.hideKingWarSkip = [&game] {
        if (auto* contest = game.find<tournaments::KingOfWarManager>()) contest->setNeedShowSkip(false);
    };
}

// The campaign, and what the fight controller asks of it about the attacked stage.
void startCampaign(Game& game, model::ManagerRegistry& registry) {
    auto& missions = registry.add("MissionManager", game.emplace<campaign::MissionManager>());
    auto& modes = game.get<fight::FightManager>().modes;
    modes.attackMissionId = [&missions] { return missions.attackMissionId; };
    modes.missionPassed = [&missions](int id) {
        return missions.getMissionPassStatus(id) == campaign::MissionManager::STATUS_PASS;
    };
    modes.isHaveBeginTip = [&missions] { return missions.isHaveBeginTip(); };
    modes.isHaveEndTip = [&missions] { return missions.isHaveEndTip(); };
    modes.isHaveBeginMoive = [&missions] { return missions.isHaveBeginMoive(); };
    modes.isInTrustOnekey = [&missions] { return missions.isInTrustOnekey(); };
    modes.showMissionTip = [&missions](int key, bool begin, std::function<void()> done) {
        missions.playTip(key, begin ? campaign::MissionManager::kTipBegin : campaign::MissionManager::kTipEnd,
                         std::move(done));
    };
    modes.missionBossIndex = [&missions] {
        const auto* row = missions.getMissionById(missions.attackMissionId);
        return row ? row->boss_index : std::string();
    };
}

// The towers, and what a tower fight asks of them: the suppression between the sides and the battlefield.
void startTowers(Game& game, model::ManagerRegistry& registry) {
    auto& climb = registry.add("ClimbManager", game.emplace<tower::ClimbManager>());
    auto& north = registry.add("NorthClimbManager", game.emplace<cave::NorthClimbManager>());
    auto& west = registry.add("WestClimbManager", game.emplace<tower::WestClimbManager>());
    auto& modes = game.get<fight::FightManager>().modes;
    constexpr int kCampaignFight = 1, kTowerFight = 5, kCaveFight = 16, kWestFight = 25;
    modes.atkSuppress = [&climb, &north](int type, bool attacker, bool target) -> std::optional<double> {
        if (type == kTowerFight) return climb.getAtkSuppress(attacker, target);
        if (type == kCaveFight) return north.getAtkSuppress(attacker, target);
        return std::nullopt;
    };
    modes.bufRateSuppress = [&climb, &north](int type, bool attacker, bool target) {
        if (type == kTowerFight) return climb.getBufRateSuppress(attacker, target);
        if (type == kCaveFight) return north.getBufRateSuppress(attacker, target);
        return 0.0;
    };
    modes.northFloorOptions = [&north] { return north.getNowFloorOption(); };
    // A campaign stage is fought on its chapter's battlefield (the stage row's fight_bg); the caves and the west tower
    // on the floor's.
    modes.modeMapId = [&game, &north, &west](int type) -> std::optional<int> {
        if (type == kCampaignFight) {
            const auto* missions = game.find<campaign::MissionManager>();
            const auto* row = missions ? missions->getMissionById(missions->attackMissionId) : nullptr;
            if (!row || row->fight_bg <= 0) return std::nullopt;
            return row->fight_bg;
        }
        if (type == kCaveFight) return north.getMapId();
        if (type == kWestFight) return west.getMapId();
        return std::nullopt;
    };
}

// The pets, with a pet's skills for the fights that show one.
void startPets(Game& game, model::ManagerRegistry& registry) {
    registry.add("EudemonManager", game.emplace<pets::EudemonManager>());
    // A pet's skills at a quality and star, for the fights that show a pet.
    game.get<fight::FightManager>().modes.petQualitySkills = [](int quality, int petId, int star) {
        const auto* step = pets::EudemonManager::getBattlePetQualityData(quality, petId, star);
        return step ? step->effect_id : std::string();
    };
}

// What a reward list shows, and where a missing resource is to be had.
void startRewards(Game& game, model::ManagerRegistry& registry) {
    registry.add("RewardManager", game.emplace<RewardManager>());
    registry.add("ResGetWayManager", game.emplace<ResGetWayManager>());
}

const StartStep fights{300, "fights", &startFights};
const StartStep pets{400, "pets", &startPets};
const StartStep rewards{450, "rewards", &startRewards};
const StartStep campaign{500, "campaign", &startCampaign};
const StartStep towers{600, "towers", &startTowers};

}  // namespace
}  // namespace nf::init
