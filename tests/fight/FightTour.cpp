// The fight's screens in the tour: the controls over a fight the stand-in describes, and the damage statistics of
// that fight once it has been reported.
#include <utility>
#include <vector>

#include "FullGridFight.h"
#include "Server.h"
#include "framework/core/Director.h"
#include "framework/core/SceneManager.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/campaign/MissionTipLayer.h"
#include "game/features/cave/NorthClimbManager.h"
#include "game/features/fight/FightUiLayer.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/fight/FightManager.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "game/fight/view/FightScene.h"
#include "game/fight/view/FightSceneEvents.h"
#include "game/fight/view/MoiveLayer.h"
#include "game/fight/view/MoiveTipLayer.h"
#include "game/model/CardRole.h"
#include "messages/cave.h"
#include "support/FightSteps.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

using nf::fight::FightDropInfo;
using nf::fight::FightExpInfo;
using nf::fight::FightResultInfo;

namespace nf::test {
namespace {

fight::FightManager& fightsOf(JourneyPlayer& player) { return player.game().get<fight::FightManager>(); }

// The controls stand over the scene at the fight's first round, as the fight scene shows them (or in the fight's
// own scene, once the client has one).
TOUR_ENTRY_WITH("logic.fight.FightUiLayer", {.start = JourneyOptions::Start::Game}) {
    if (!describedFight(player)) return;
    // With the fight's own scene the controls come up once its loading ends.
    if (SceneManager::hasScene(SceneType::FIGHT)) {
        player.waitFor("FightUiLayer", 30 * 240);
        return;
    }
    auto& fights = fightsOf(player);
    fights.CreateAllRole();
    auto hud = makeLayer<fight::FightUiLayer>();
    hud->setSizeType(SizeType::Absolute);
    hud->setContentSize(player.designSize());
    currentScene()->addLayer(hud);
    hud->SetCurrRoundNum(2);
    hud->ShowSkillName("破军", *fights.getFightRoleMgr()->GetRoleByGirdIndex(0));
}

TOUR_ENTRY_WITH("logic.fight.Shanghaitongji", {.start = JourneyOptions::Start::Game}) {
    if (!describedFight(player)) return;
    auto& fights = fightsOf(player);
    // The fight, skipped to its result, is the road to the screen, not its opening.
    bool result = false;
    player.onTheWay([&] {
        fights.setTiaoGuo();
        if (!SceneManager::hasScene(SceneType::FIGHT)) fights.OnEnterFightScene();
        // As a player would: once the stars are counted (the scene's shakes over) and the panels with the button are
        // in.
        if ((result = player.waitFor("FightResultLayer", 30 * 240))) player.wait(2);
    });
    if (!result) return;
    fights.openHurtCount();
    // The bars have run up to their shares.
    if (player.waitFor("Shanghaitongji")) player.wait(1);
}

TOUR_ENTRY_WITH("logic.fight.FightResultLayer", {.start = JourneyOptions::Start::Game}) {
    showAWonStagesResult(player);
}

// A tap as the result opens, before the experience has run: the rewards and the buttons come at once, with the level
// the team rose to (2 to 3 here) and the heroes at the team's.
TOUR_ENTRY_WITH("logic.fight.FightResultLayer#earlyTap", {.start = JourneyOptions::Start::Game}) {
    fight::FightResultInfo won = wonWithSpoils(3);
    won.teamexp = fight::FightExpInfo{0, 2, 3, 100, 105, 170};
    for (const int hero : {77, 33}) won.explist.push_back({hero, 2, 4, 0, 50, 600});
    if (!describedFight(player)) return;
    showFightResult(player, 2, std::move(won), 0.5);
    if (auto* shown = player.top()) player.tap(*shown->ui());
    player.wait(2);
}

// Stage 2-10, once won with one star, won with the stars its special drop asks by a player some way into the game: the
// result lists the 大还丹 that the town's hint promised beside the stage's own drops, as the stand-in gives them.
constexpr int kSpecialDropStage = 20;

void prepareSpecialDrop(server::Server& server) {
    addAdvancedCharacter(server, "veteran");
    server.db().exec("UPDATE campaign_stages SET stars = 1, state = 0 WHERE account = ? AND mission = ?",
                     {accountOf(server, "veteran"), std::int64_t{kSpecialDropStage}});
}

TOUR_ENTRY_WITH("logic.fight.FightResultLayer#specialDrop",
                {.start = JourneyOptions::Start::Game, .prepare = prepareSpecialDrop}) {
    if (!enterTownAs(player, "veteran")) return;
    player.game().get<campaign::MissionManager>().attackMission(kSpecialDropStage);
    if (skipFightToResult(player)) player.wait(3);  // the experience has run up
}

// The same win during one-key play, the overlay up as the stars have landed: the seal and its line stand at the top
// right, clear of the special drop, the title, the rewards and the buttons.
TOUR_ENTRY_WITH("logic.fight.FightResultLayer#oneKey",
                {.start = JourneyOptions::Start::Game, .prepare = prepareSpecialDrop}) {
    if (!enterTownAs(player, "veteran")) return;
    auto& missions = player.game().get<campaign::MissionManager>();
    missions.attackMission(kSpecialDropStage);
    if (!skipFightToResult(player)) return;
    player.wait(3);
    missions.trustOneKeyState = true;
    missions.checkTrustOnekeyLayer(player.top(), false);
    player.wait(0.5);
}

// A player of level 10, whose defeat has advice to read.
TOUR_ENTRY_WITH("logic.fight.FightResultLayer#defeat", {.start = JourneyOptions::Start::Game}) {
    if (!describedFight(player)) return;
    fightsOf(player).modes.playerLevel = [] { return 10; };
    showFightResult(player, 2, FightResultInfo{});
}

// What a fight that gives no experience lists on its result, as the stand-in tells it: the heroes of the line-up and
// the team at the experience they had.
void fightersAsTheyWere(JourneyPlayer& player, FightResultInfo& result) {
    result.teamexp = FightExpInfo{0, 12, 12, 300, 300, 0};
    auto& lineup = player.game().get<lineup::StrategyManager>();
    for (int position = 1; position <= 9; ++position)
        if (const auto hero = lineup.getRoleByIndex(position))
            result.explist.push_back(
                FightExpInfo{int(hero->id), hero->level, hero->level, int(hero->curExp), int(hero->curExp), 0});
}

// The arena's victory with the place it won and the heroes who fought (no rewards, as the stand-in gives it), and
// its defeat with those heroes.
TOUR_ENTRY_WITH("logic.fight.FightResultLayer#arena", {.start = JourneyOptions::Start::Game}) {
    if (!describedFight(player)) return;
    FightResultInfo won;
    won.result = 3;
    won.rank = 7;
    fightersAsTheyWere(player, won);
    showFightResult(player, 3, won);
}

// A trial's victory as the bloody battle's stage gives it: its coins and a box's goods, no experience.
TOUR_ENTRY_WITH("logic.fight.FightResultLayer#trial", {.start = JourneyOptions::Start::Game}) {
    if (!describedFight(player)) return;
    FightResultInfo won;
    won.result = 2;
    won.reslist = {FightDropInfo{3, 0, 3000}};
    won.itemlist = {FightDropInfo{1, 1003, 2}};
    showFightResult(player, 4, won);
}

TOUR_ENTRY_WITH("logic.fight.FightResultLayer#arenaDefeat", {.start = JourneyOptions::Start::Game}) {
    if (!describedFight(player)) return;
    fightsOf(player).modes.playerLevel = [] { return 20; };
    FightResultInfo lost;
    fightersAsTheyWere(player, lost);
    showFightResult(player, 3, lost);
}

// A won guild boss fight as the stand-in tells it: no rewards and no experience, the heroes who fought and the team
// at the experience they had.
TOUR_ENTRY_WITH("logic.fight.FightResultLayer#guildBoss", {.start = JourneyOptions::Start::Game}) {
    if (!describedFight(player)) return;
    FightResultInfo won;
    won.result = 3;
    fightersAsTheyWere(player, won);
    showFightResult(player, 7, won);
}

TOUR_ENTRY_WITH("logic.demond.BossFightResultLayer", {.start = JourneyOptions::Start::Game}) {
    if (describedFight(player)) showFightResult(player, 10, wonWithSpoils(3));
}

// The public enemy's result after a tap has brought its rewards.
TOUR_ENTRY_WITH("logic.demond.BossFightResultLayer#publicEnemy", {.start = JourneyOptions::Start::Game}) {
    if (!describedFight(player)) return;
    showFightResult(player, 28, wonWithSpoils(3));
    player.tapAt({40, 40});
    player.wait(1);
}

/// Tower floor 1's result with the floor's conditions met as the mask tells.
void showFloorResult(JourneyPlayer& player, FightResultInfo result, int met) {
    if (!describedFight(player)) return;
    result.climblev = 1;
    result.rank = met;
    showFightResult(player, 5, result);
}

// A tower floor won with its first condition met: the tower's own stars and the floor's conditions.
TOUR_ENTRY_WITH("logic.fight.FightResultLayer#tower", {.start = JourneyOptions::Start::Game}) {
    showFloorResult(player, wonWithSpoils(2), 1);
}
// The same floor lost: the reward panel with the floor's conditions crossed, the third line without a mark.
TOUR_ENTRY_WITH("logic.fight.FightResultLayer#towerDefeat", {.start = JourneyOptions::Start::Game}) {
    showFloorResult(player, FightResultInfo{}, 0);
}

}  // namespace
}  // namespace nf::test

namespace nf::test {
namespace {

/// The cave at its first floor offering these battle options, with the given ones accepted.
void caveFloorChosen(int choice, std::vector<int> options = {3, 6}) {
    auto& north = the<cave::NorthClimbManager>();
    s2c::NORTH_CAVE_DETAILS m;
    m.currentId = 1;
    m.maxSweepCount = 6;
    m.tokens = 0;
    m.chestGotMark = 0;
    m.remainResetCount = 1;
    m.gameLevel = std::vector<s2c::CaveFloorRecord>{{1, 1, 0, std::move(options), 3}};
    the<net::Protocol>().dispatch(m);
    north.sectionId = 1;
    if (const auto floor = north.floorRecord(1)) floor->choice = choice;
}

/// A cave fight's result as the stand-in tells it: the outcome and the mask of the conditions kept.
FightResultInfo caveOutcome(int result, int kept) {
    FightResultInfo r;
    r.result = result;
    r.rank = kept;
    return r;
}

/// The result of a cave fight on a floor offering these options, with the given ones accepted.
void showCaveResult(JourneyPlayer& player, int choice, FightResultInfo result, std::vector<int> options = {3, 6}) {
    if (!describedFight(player)) return;
    caveFloorChosen(choice, std::move(options));
    showFightResult(player, 16, std::move(result));
}

// A north cave fight with both of its floor's battle options accepted, the two longest of the conditions: the
// conditions beside the fight, each read whole.
TOUR_ENTRY_WITH("logic.fight.FightUiLayer#cave", {.start = JourneyOptions::Start::Game}) {
    if (!describedFight(player)) return;
    caveFloorChosen(3, {2, 8});
    if (auto& begin = fightsOf(player).fightBeginInfo) begin->fighttype = 16;
    player.waitFor("FightUiLayer", 30 * 240);
}

// A north cave floor won with its first option kept, as the stand-in tells it: two stars, the option ticked, the
// coins and gems of the victory and of the option.
TOUR_ENTRY_WITH("logic.fight.FightResultLayer#cave", {.start = JourneyOptions::Start::Game}) {
    FightResultInfo won = caveOutcome(2, 1);
    won.reslist = {FightDropInfo{3, 0, 1000}};
    won.itemlist = {FightDropInfo{1, 1003, 10}};
    showCaveResult(player, 1, won);
}

// A north cave floor won with both options kept, the second the longest of the conditions: each reads whole,
// clear of its tick.
TOUR_ENTRY_WITH("logic.fight.FightResultLayer#caveBoth", {.start = JourneyOptions::Start::Game}) {
    FightResultInfo won = caveOutcome(2, 3);
    won.reslist = {FightDropInfo{3, 0, 900}};
    showCaveResult(player, 3, won, {5, 2});
}

// A north cave floor lost with its first option kept: the conditions alone on the defeat's panel, ticked and crossed.
TOUR_ENTRY_WITH("logic.fight.FightResultLayer#caveLost", {.start = JourneyOptions::Start::Game}) {
    showCaveResult(player, 3, caveOutcome(0, 1));
}

// A climbing tower fight and a west tower fight at their first round: each stands on the ground of its own name.
TOUR_ENTRY_WITH("logic.fight.FightUiLayer#tower", {.start = JourneyOptions::Start::Game}) {
    if (!describedFight(player)) return;
    if (auto& begin = fightsOf(player).fightBeginInfo) begin->fighttype = 5;
    player.waitFor("FightUiLayer", 30 * 240);
}
TOUR_ENTRY_WITH("logic.fight.FightUiLayer#west", {.start = JourneyOptions::Start::Game}) {
    if (!describedFight(player)) return;
    if (auto& begin = fightsOf(player).fightBeginInfo) begin->fighttype = 25;
    player.waitFor("FightUiLayer", 30 * 240);
}

// The middle of an attack: an attacker away from its place, its blow landing, numbers floating.
TOUR_ENTRY_WITH("logic.fight.FightUiLayer#attack", {.start = JourneyOptions::Start::Game}) {
    if (!describedFight(player)) return;
    auto& fights = fightsOf(player);
    // From the third action on, the first moment a number floats over a struck fighter.
    const auto struck = [&fights] {
        const auto* rounds = fights.getFightRoundMgr();
        const auto* scene = fight::FightScene::running();
        return scene && scene->floatLayer() && rounds && rounds->actionCount >= 3 && fights.GetCurrAction() &&
               scene->floatLayer()->getChildrenCount() > 0;
    };
    if (player.waitFor(struck, "a blow of the third action", 30 * 240)) player.wait(0.15);
}

}  // namespace
}  // namespace nf::test

namespace nf::test {
namespace {

/// Logs in a player who has cleared the first four stages and attacks the haunted village, whose first fight opens
/// with its story movie; true once the movie speaks its first line.
bool movieSpeaking(JourneyPlayer& player) {
    player.loginAs("tourist");
    const std::int64_t account = player.account("tourist")->id;
    for (int stage = 1; stage <= 4; ++stage)
        player.server().db().exec(
            "INSERT OR REPLACE INTO campaign_stages (account, mission, challenges, stars, resets, state) "
            "VALUES (?, ?, 1, 3, 0, 1)",
            {account, std::int64_t(stage)});
    if (!player.reLogin(3000)) return false;
    player.climbTo(account, 8);
    player.game().get<campaign::MissionManager>().attackMission(5);
    const auto speaking = [] {
        const auto* scene = fight::FightScene::running();
        const auto* movie = scene ? scene->moiveLayer : nullptr;
        return movie && movie->dialogue() && movie->dialogue()->isVisible();
    };
    return player.waitFor(speaking, "the movie's first line", 30 * 60);
}

// The story movie at its first line.
TOUR_ENTRY_WITH("logic.fight.FightUiLayer#movie", {.start = JourneyOptions::Start::Game}) {
    if (movieSpeaking(player)) player.wait(0.3);
}

// Its last line, read on to by taps: the third villain has walked in from the right.
TOUR_ENTRY_WITH("logic.fight.FightUiLayer#movieEnd", {.start = JourneyOptions::Start::Game}) {
    if (!movieSpeaking(player)) return;
    // The movie is asked for anew at each frame: it goes when its script has run out.
    const auto movie = [] {
        const auto* scene = fight::FightScene::running();
        return scene ? scene->moiveLayer : nullptr;
    };
    constexpr int kLastLineStep = 6;
    while (movie() && movie()->step() < kLastLineStep) {
        const int step = movie()->step();
        player.tap(*movie()->dialogue()->find<QKWidget>("panel_bg"));
        const auto nextLine = [&movie, step] {
            return !movie() || (movie()->step() > step && movie()->dialogue()->isVisible());
        };
        if (!player.waitFor(nextLine, "the next line", 30 * 10)) return;
    }
    player.wait(0.3);
}

}  // namespace
}  // namespace nf::test

namespace nf::test {
namespace {

// At the first round: every cell of both sides taken, the pets' icons in the corners.
TOUR_ENTRY_WITH("logic.fight.FightUiLayer#full", {.start = JourneyOptions::Start::Game}) {
    if (openFullGridFight(player) && fightUnderWay(player)) player.wait(0.5);
}

// One-key play inside a fight with every cell taken, its overlay shown as the fight's layers bring it: the seal and
// its line stand at the top left, beside the speed button, clear of every fighter and of the skill bar.
TOUR_ENTRY_WITH("logic.fight.FightUiLayer#oneKey", {.start = JourneyOptions::Start::Game}) {
    if (!openFullGridFight(player) || !fightUnderWay(player)) return;
    player.game().get<campaign::MissionManager>().trustOneKeyState = true;
    player.game().get<Director>().dispatch(fight::FightLayersReady);
    player.wait(0.5);
}

// Nine heroes against their doubles on the rain over the lake: the sides are told apart by their rings, bars and
// facing alone.
TOUR_ENTRY_WITH("logic.fight.FightUiLayer#mirror", {.start = JourneyOptions::Start::Game}) {
    constexpr int kRainOverTheLake = 103;
    if (openMirrorFight(player, kRainOverTheLake) && fightUnderWay(player)) player.wait(0.5);
}

// The tutorial fight at its first round, where 萧望川 calls for the skill: the own hero, 萧望川 and 柳寒烟 against the
// wooden man, the own side in robes apart from the enemy's red.
campaign::MissionTipLayer* storyLine(JourneyPlayer& player) {
    auto* scene = player.scene();
    if (!scene || !scene->getBaseLayer()) return nullptr;
    for (const auto& layer : scene->getBaseLayer()->childLayers())
        if (auto* tip = dynamic_cast<campaign::MissionTipLayer*>(layer.get())) return tip;
    return nullptr;
}

TOUR_ENTRY_WITH("logic.fight.FightUiLayer#tutorial", {.start = JourneyOptions::Start::Game}) {
    fightsOf(player).BeginGuideFight();
    // The three speak before the first round, each line read on by a tap.
    const auto started = [] { return fight::FightScene::running() && fight::FightScene::running()->fightStarted(); };
    constexpr int kLinesAtMost = 6;
    for (int line = 0; line < kLinesAtMost && !started(); ++line) {
        if (!player.waitFor([&] { return started() || storyLine(player); }, "a story line or the fight", 30 * 60))
            return;
        if (auto* tip = storyLine(player)) player.tap(*tip->find<QKWidget>("panel_bg"));
        player.wait(0.3);
    }
    if (fightUnderWay(player)) player.wait(0.5);
}

// Some blows later: an attacker away from its place, numbers floating over the struck.
TOUR_ENTRY_WITH("logic.fight.FightUiLayer#fullMidFight", {.start = JourneyOptions::Start::Game}) {
    if (!openFullGridFight(player)) return;
    auto& fights = fightsOf(player);
    const auto struck = [&fights] {
        const auto* rounds = fights.getFightRoundMgr();
        const auto* scene = fight::FightScene::running();
        return scene && scene->floatLayer() && rounds && rounds->actionCount >= 6 &&
               scene->floatLayer()->getChildrenCount() > 0;
    };
    if (player.waitFor(struck, "a blow of the sixth action", 30 * 240)) player.wait(0.15);
}

}  // namespace
}  // namespace nf::test

namespace nf::test {
namespace {

// A chapter's first stage, fought at its first round by a player who has three-starred every stage up to it (so that
// no story plays): the battlefield is the chapter's landscape.
void chapterFight(JourneyPlayer& player, int chapter) {
    player.loginAs("tourist");
    const std::int64_t account = player.account("tourist")->id;
    const int first = (chapter - 1) * 10 + 1;
    for (int stage = 1; stage <= first; ++stage)
        player.server().db().exec(
            "INSERT OR REPLACE INTO campaign_stages (account, mission, challenges, stars, resets, state) "
            "VALUES (?, ?, 1, 3, 0, 1)",
            {account, std::int64_t(stage)});
    if (!player.reLogin(3000)) return;
    player.climbTo(account, chapter * 8);
    player.game().get<campaign::MissionManager>().attackMission(first);
    player.waitFor([] { return fight::FightScene::running() && fight::FightScene::running()->fightStarted(); },
                   "the fight starts", 30 * 240);
}

// Chapter 2's first stage with the team's anger full: every skill icon lit, the lead hero's own-anger skill ready too,
// each face readable inside its rings while the flash of lighting plays.
TOUR_ENTRY_WITH("logic.fight.FightUiLayer#lit", {.start = JourneyOptions::Start::Game}) {
    chapterFight(player, 2);
    auto& fights = fightsOf(player);
    auto* ui = dynamic_cast<fight::FightUiLayer*>(fights.controls());
    if (!ui) return;
    fights.getFightRoleMgr()->selfAnger = fights.getFightRoleMgr()->fullAnger;
    for (const auto& icon : ui->icons())
        if (icon.fightRole->getUseSelfAngerSkill()) {
            icon.fightRole->role_anger = icon.fightRole->role_angerMax;
            break;
        }
    ui->RefreshAngerBar();
    player.wait(0.3);  // the flash of lighting still playing
}

// Seven skill icons, the crowded bar, with the team's anger full: five lit and risen, and two heroes under control,
// whose faces stay readable under their wash beside the lock in the corner.
TOUR_ENTRY_WITH("logic.fight.FightUiLayer#controlled", {.start = JourneyOptions::Start::Game}) {
    if (!openFullGridFight(player) || !fightUnderWay(player)) return;
    auto& fights = fightsOf(player);
    auto* ui = dynamic_cast<fight::FightUiLayer*>(fights.controls());
    if (!ui || ui->icons().size() < 5) return;
    fights.getFightRoleMgr()->selfAnger = fights.getFightRoleMgr()->fullAnger;
    const auto& icons = ui->icons();
    ui->RefreshAngerBar();
    for (const std::size_t controlled : {2u, 4u}) ui->ForbidSkill(*icons[controlled].fightRole, true);
    player.wait(0.5);  // the lit icons risen
}

TOUR_ENTRY_WITH("logic.fight.FightUiLayer#chapter1", {.start = JourneyOptions::Start::Game}) {
    chapterFight(player, 1);
}
TOUR_ENTRY_WITH("logic.fight.FightUiLayer#chapter2", {.start = JourneyOptions::Start::Game}) {
    chapterFight(player, 2);
}
TOUR_ENTRY_WITH("logic.fight.FightUiLayer#chapter3", {.start = JourneyOptions::Start::Game}) {
    chapterFight(player, 3);
}
TOUR_ENTRY_WITH("logic.fight.FightUiLayer#chapter4", {.start = JourneyOptions::Start::Game}) {
    chapterFight(player, 4);
}
TOUR_ENTRY_WITH("logic.fight.FightUiLayer#chapter5", {.start = JourneyOptions::Start::Game}) {
    chapterFight(player, 5);
}
TOUR_ENTRY_WITH("logic.fight.FightUiLayer#chapter6", {.start = JourneyOptions::Start::Game}) {
    chapterFight(player, 6);
}

}  // namespace
}  // namespace nf::test
