/*
 * Runs a fight's scene from entry to exit. Entry preloads the fighters in steps behind the loading
 * screen, createFightLayer stacks field, controls, floating layer and pause panel, and openingRoad
 * picks one opening. Apart from a skill show, which starts directly, the openings meet in walkOn
 * and go on through the begin effect and the formation marks to startFight, each step begun by the
 * callback of the one before. The pointers to the layers are borrowed from the node tree and may
 * be null, so the methods that forward the controller's calls test them first. On exit the scene
 * withdraws from the controller before the fight is cleaned.
 */
#include "game/fight/view/FightScene.h"

#include <algorithm>
#include <cmath>

#include "engine/Armature.h"
#include "engine/AudioPlayer.h"
#include "engine/SkeletonData.h"
#include "engine/WhileAlive.h"
#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "framework/core/Log.h"
#include "framework/core/Settings.h"
#include "game/common/AlertManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/BattleArrayTables.h"
#include "game/data/LoginTables.h"
#include "game/data/PlayerGuideStepTable.h"
#include "game/data/RoleTable.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/TownTables.h"
#include "game/fight/FightManager.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/view/FightAction.h"
#include "game/fight/view/FightHud.h"
#include "game/fight/view/FightLoadingLayer.h"
#include "game/fight/view/FightPauseLayer.h"
#include "game/fight/view/FightSceneEvents.h"
#include "game/fight/view/FighterArmature.h"
#include "game/fight/view/GameResourceManager.h"
#include "game/fight/view/MapLayer.h"
#include "game/fight/view/MoiveLayer.h"
#include "game/fight/view/RoleLayer.h"
#include "game/fight/view/SkillDisplay.h"

namespace nf::fight {

namespace {

constexpr double kOpeningDelayMs = 100;
constexpr double kPreloadMs = 1500;
// Formation marks play at 2.3 times the frame rate of the begin effects, which use animFps() as it
// is.
constexpr float kFormationFpsFactor = 2.3f;
// Offsets from the middle of the screen: the formation marks stand 350 to its left and right, the
// begin effect 100 along y from it.
constexpr float kFormationDx = 350, kFormationDy = 25, kBeginDy = 100;
// This formation takes the zhenfa_effect_zi picture whatever quality its row has.
constexpr int kFormationAlwaysViolet = 50035;
// On these two platforms creatRoleAnimal leaves out the skills' effects; the desktop value also
// stands in when there are no settings.
constexpr int kDesktopPlatform = 3, kIosPlatform = 2;
/// The back mountain's checkpoint fight: its begin tips are the guild's, not a campaign stage's.
constexpr int kGuildZoneFight = 17;
constexpr std::string_view kFightMusic = "sound/bgmusic/fight.mp3", kBossMusic = "sound/bgmusic/fight_boss.mp3";

}  // namespace

// An effect of the fight's opening: played once on the scene, taken away when it ends; done runs then (at once
// when the effect is missing, so that a missing file never holds the fight).
engine::Armature* FightScene::playOpening(engine::Node& scene, const std::string& file, const std::string& name,
                                          float fps, int index, engine::Vec2 at, bool removeAtEnd,
                                          std::function<void()> done) {
    auto* cache = engine::ArmatureDataCache::current();
    // No current cache, no such file and no armature of that name all end in a null effect and
    // take the same way out below.
    std::shared_ptr<engine::Armature> effect =
        cache && cache->addArmatureFromFile(file) ? engine::Armature::create(name) : nullptr;
    // done runs before this returns, so the follow-up may already have happened when the caller
    // gets its null.
    if (!effect) {
        if (done) done();
        return nullptr;
    }
    effect->setAnimationFps(fps);
    effect->setPosition(at);
    scene.addChild(effect);
    // The listener is stored in the effect itself, so it carries a NodeRef that has to be locked;
    // an owning pointer there would keep the effect alive through its own listener.
    const engine::NodeRef ref(effect);
    effect->setMovementListener(
        [ref, removeAtEnd, done = std::move(done)](engine::Armature::MovementEvent event, const std::string&) mutable {
            if (event != engine::Armature::MovementEvent::Complete) return;
            auto node = ref.lock<engine::Armature>();
            if (node) node->setMovementListener(nullptr);
            if (node && removeAtEnd) node->removeFromParent();
            if (auto fn = std::exchange(done, nullptr)) fn();
        });
    // A negative index plays the first movement instead. The 0 plays it once, so that Complete
    // ends it; effects that loop pass 1.
    effect->playByIndex(std::max(0, index), 0);
    // The scene's child list holds the effect from here on. With removeAtEnd the returned pointer
    // must not be used once the effect has played.
    return effect.get();
}

// A plain layer of the design screen's size at the scene's origin, for what the scene stacks itself.
LayerPtr FightScene::plainLayer(const char* name) {
    auto layer = makeLayer<BaseLayer>();
    layer->setClassName("");
    layer->setName(name);
    layer->setSizeType(SizeType::Absolute);
    layer->setContentSize(MapLayer::screenSize());
    layer->setAnchorPoint({0, 0});
    layer->setPosition({0, 0});
    return layer;
}

FightScene::FightScene(std::any data) : BaseFightScene(std::move(data)) { setClassName(std::string(kClassName)); }

// The cast gives null without a current scene as well as for a scene of another kind, so walkOn
// can simply compare the result with itself.
FightScene* FightScene::running() { return dynamic_cast<FightScene*>(currentScene()); }

// --- entering and the preload -----------------------------------------------------------------------------------

void FightScene::onSceneEnter() {
    BaseScene::onSceneEnter();
    // When enterAsDisplay says no, this entry neither loads nor builds anything.
    if (!enterAsDisplay()) return;
    const FightBeginInfo* info = description();
    // The guide fight skips both the loading screen and the preload and builds its field within
    // this call.
    if (info && info->bGuideFight) {
        createFightLayer();
        return;
    }
    // Under what the screen stack opens meanwhile (a reconnect dialog, a story line): the field comes only after it.
    showLoading();
    if (!info) return;
    startPreload();
}

// Uses the description without a test: onSceneEnter calls this only after it has found one.
void FightScene::startPreload() {
    const FightBeginInfo& info = *description();
    // The server's list is keyed 1 to n in its order; the fights built here key their fighters by slot.
    const bool bySlot = info.bGuideFight || info.bPrologue || info.bSkillShowFight;
    // With slots h is the highest slot and not the number of fighters: fighters in slots 1, 5 and
    // 14 give h = 14, and the steps for the empty slots pass null on, which creatRoleAnimal
    // ignores.
    int h = 0;
    if (bySlot)
        for (const auto& role : info.rolelist) h = std::max(h, role->posindex);
    else
        h = int(info.rolelist.size());
    // The time is shared out among the steps, so more fighters make shorter steps and not a longer
    // wait: 5 fighters give ceil(1500 / 5 + 1) = 301 ms, 10 give 151 ms. The test of h keeps an
    // empty list from dividing by zero.
    const double interval = h > 0 ? std::ceil(kPreloadMs / h + 1) : kPreloadMs;
    // h + 1 steps are asked for, one more than the list can fill, so the lookup has to cope with a
    // k that names no fighter.
    preload(interval, h + 1, [this, bySlot](int k) {
        // Read anew at each step, since the steps run after startPreload has returned and the
        // description may be gone by then.
        const FightBeginInfo* now = description();
        if (!now) return;
        if (const FightManager* f = fights(); f && !f->isFighting && loadingLayer) {
            // Decided meanwhile (skipped from the start): nothing is left to load for; the screen goes when its
            // steps are over.
            loadingLayer->setVisible(false);
            return;
        }
        const FightRoleInfo* entry = nullptr;
        if (bySlot) {
            for (const auto& role : now->rolelist)
                if (role->posindex == k) entry = role.get();
        } else if (k >= 1 && k <= int(now->rolelist.size())) {
            // The keys start at 1 and the vector at 0, so k = 1 reads entry 0; a k outside 1 to
            // size leaves entry null.
            entry = now->rolelist[std::size_t(k - 1)].get();
        }
        creatRoleAnimal(entry);
    });
}

// The loading layer is the holder of what is preloaded, so without it the call does nothing.
void FightScene::creatRoleAnimal(const FightRoleInfo* roleInfo) {
    if (!roleInfo || !loadingLayer) return;
    const auto* settings = Game::current().find<Settings>();
    const int platform = settings ? settings->platformId : kDesktopPlatform;
    // With platform 2 or 3 the flag is false and only the skeleton is loaded; any other id loads
    // the skills' effects with it.
    preloadFighter(*loadingLayer, *roleInfo, platform != kDesktopPlatform && platform != kIosPlatform);
}

// A typeid_ of 2 is looked up in the NPC table, any other in the role table. A missing row is
// logged and ends the preload of this one fighter; the others are not affected.
void FightScene::preloadFighter(engine::Node& holder, const FightRoleInfo& roleInfo, bool skillEffects) {
    const data::RoleRow* role = nullptr;
    std::string image;
    if (roleInfo.typeid_ == 2) {
        const data::NPCRow* npc = data::NPCData().objectByID(roleInfo.roleId);
        if (!npc) {
            logError("role configure not found : " + std::to_string(roleInfo.typeid_) + " " +
                     std::to_string(roleInfo.roleId));
            return;
        }
        // The picture is the NPC's own, while the skills' looks come from the role it refers to.
        // That role may be null here: the skeleton is still made, and the test before the effects
        // stops there.
        image = npc->image, role = data::RoleData().objectByID(npc->role_id);
    } else {
        role = data::RoleData().objectByID(roleInfo.roleId);
        if (!role) {
            logError("role configure not found : " + std::to_string(roleInfo.typeid_) + " " +
                     std::to_string(roleInfo.roleId));
            return;
        }
        image = role->image;
    }
    // One skeleton serves both sides: its movements carry the direction.
    auto skeleton = createFighterArmature(image);
    // No fallback rig is passed, unlike in FighterView::makeFigure. A picture without a
    // sprite-table row is therefore logged and not preloaded here, though its view will later
    // stand on a stock rig.
    if (!skeleton) {
        logError("armature" + image + "create error");
        return;
    }
    // Filed under the id from the fight's list, which for an NPC is the NPC's id and not its
    // role's.
    if (auto* cache = Game::current().find<GameResourceManager>()) cache->addEnemy(roleInfo.roleId, skeleton);
    // It joins the holder hidden, so that it does not show on the loading screen.
    skeleton->setVisible(false);
    holder.addChild(skeleton);
    if (!skillEffects || !role) return;
    // Skill id 0 is looked up as well, for what rowFor gives without a particular skill. A 0 among
    // the skills below means none and is skipped, as it would only repeat this call.
    creatRoleSkillEffect(holder, *role, 0);
    if (roleInfo.spellId.skillId != 0) creatRoleSkillEffect(holder, *role, roleInfo.spellId.skillId);
    for (const FightSkillRef& passive : roleInfo.passiveskill)
        if (passive.skillId != 0) creatRoleSkillEffect(holder, *role, passive.skillId);
}

// Loads each effect the display row names, for the build-up, the attack and the hit; a skill
// without a row loads nothing.
void FightScene::creatRoleSkillEffect(engine::Node& holder, const data::RoleRow& role, int skillId) {
    const data::SkillDisplayRow* display = SkillDisplay::rowFor(role, skillId);
    if (!display) return;
    const SkillDisplay look(*display);
    if (look.xuliEff() != "0" && !look.xuliEff().empty()) creatSKillEffectByID(holder, look.xuliEff(), role.id);
    for (const std::string& id : look.attackEffects()) creatSKillEffectByID(holder, id, role.id);
    for (const std::string& id : look.hitEffects()) creatSKillEffectByID(holder, id, role.id);
}

void FightScene::creatSKillEffectByID(engine::Node& holder, const std::string& effectId, int roleId) {
    // An empty id and "0" both mean no effect. The attack and hit lists come here unfiltered, so
    // this test has to stay.
    if (effectId.empty() || effectId == "0") return;
    auto* cache = engine::ArmatureDataCache::current();
    // Id "1001" reads effect/1001.xml and makes the armature 1001_anim; a missing file is passed
    // over without a log entry.
    if (!cache || !cache->addArmatureFromFile("effect/" + effectId + ".xml")) return;
    auto effect = engine::Armature::create(effectId + "_anim");
    if (!effect) return;
    if (auto* held = Game::current().find<GameResourceManager>()) held->addEnemyEffect(roleId, effectId, effect);
    effect->setVisible(false);
    holder.addChild(effect);
}

// --- building and the opening -----------------------------------------------------------------------------------

void FightScene::createFightLayer() {
    // Set before the tests that follow, so a call that finds the fight already decided counts too,
    // and a later call builds nothing.
    if (built_) return;
    built_ = true;
    FightManager* f = fights();
    // A fight decided before its scene was built (skipped from the start) is not shown again.
    if (!f || !f->isFighting || f->IsRoundStart()) return;
    // The fighters come first, because the fighters' layer is constructed on this grid.
    FightRoleManager& grid = f->CreateAllRole();
    auto field = plainLayer("FightField");
    // The map gets the speed as a function, so it can ask for the current value instead of keeping
    // the one from the time of building.
    auto map = std::make_shared<MapLayer>(MapLayer::GetMapID(description(), &f->modes), [this] { return speed(); });
    map->setAnchorPoint({0, 0});
    mapLayer = map.get();
    field->addChild(map);
    auto roles = std::make_shared<RoleLayer>(*this, grid);
    roleLayer = roles.get();
    // As a child of the map the fighters' layer is scaled and moved with it, so a zoom of the
    // field takes the fighters along.
    map->addChild(roles, MapLayer::kRoleZ);
    // The layers are added from back to front; changing the order of these calls changes what
    // covers what.
    addLayer(field);
    // A fight without a registered controls screen still runs: hud stays null, and the display
    // methods below play their own effect or do nothing.
    if (hasScreen(FightHud::kPath)) {
        LayerPtr controls = buildScreen(FightHud::kPath);
        hud = dynamic_cast<FightHud*>(controls.get());
        if (hud) {
            // The controls are given their scene before they are added and shown, so onShow can
            // already rely on it.
            hud->attach(*this);
            fightUiLayer = controls.get();
            addLayer(controls);
            controls->isShow = true;
            controls->onShow();
        } else {
            logError("fight: the controls screen is no FightHud");
        }
    }
    auto floating = plainLayer("FightFloat");
    floatLayer_ = floating;
    addLayer(floating);
    addPauseLayer();
    if (f->modes.isInTrustOnekey && f->modes.isInTrustOnekey()) f->setAutoFight(true);
    // One-key play covers the fight with its overlay.
    the<Director>().dispatch(FightLayersReady);
    openingRoad();
}

// Takes exactly one opening, tested in this order: the story movie, the guild's tip, the mission's
// tip, the short timer. Each branch returns, so a fight with both a movie and a tip shows just the
// movie. A mission without a script row falls through to the later tests.
void FightScene::openingRoad() {
    FightManager* f = fights();
    const FightBeginInfo* info = description();
    if (f && info && f->isNeedMoive() && f->modes.attackMissionId)
        if (const data::MoiveScriptRow* script = data::MoiveScriptData().objectByID(f->modes.attackMissionId())) {
            auto movie = std::make_shared<MoiveLayer>(
                *script, [this] { moiveEnd(); }, f->modes.isInTrustOnekey);
            moiveLayer = movie.get();
            addChild(movie, kMoiveZ);
            // Started last: moiveEnd returns at once while moiveLayer is null, so the pointer has
            // to be set before the movie can end.
            movie->start();
            return;
        }
    if (f && info && info->fighttype == kGuildZoneFight && f->NeedShowText(true) && f->modes.showFactionBeginTip) {
        PlayBgMusic();
        f->modes.showFactionBeginTip(engine::whileAlive(*this, [this] { walkOn(); }));
        return;
    }
    if (f && info && f->NeedShowText(true) && f->modes.showMissionTip && info->fighttype != kGuildZoneFight) {
        // Without the hook the mission is 0. The tutorial fight takes its mission from its guide
        // step's row instead, when that row exists.
        int mission = f->modes.attackMissionId ? f->modes.attackMissionId() : 0;
        if (info->bGuideFight)
            if (const auto* row = data::PlayerGuideStepData().objectByID(data::PlayerGuideStepTable::kTutorialFight))
                mission = row->mission_id;
        PlayBgMusic();
        // The tip's end is awaited by the mission manager: a scene left before the tip was read walks on no more.
        f->modes.showMissionTip(mission, true, engine::whileAlive(*this, [this] { walkOn(); }));
        return;
    }
    // An opening timer still waiting is removed first, so there is at most one and timerID_ names
    // it.
    clearOpeningTimer();
    timerID_ = the<Director>().addTimer(timers_, kOpeningDelayMs, 1, nullptr, [this](double) {
        // The timer has fired its single time; clearing the id keeps clearOpeningTimer from acting
        // on a spent timer.
        timerID_ = 0;
        const FightBeginInfo* now = description();
        // A skill show goes straight to the fight, without the walk-on, the music, the begin
        // effect or the formation marks.
        if (now && now->bSkillShowFight) {
            startFight();
            return;
        }
        walkOn();
        PlayBgMusic();
    });
}

void FightScene::moiveEnd() {
    // A second call finds the pointer already cleared and does nothing, so the fighters are not
    // sent walking twice.
    if (!moiveLayer) return;
    walkOn();
    if (FightManager* f = fights(); f && f->modes.doGuide) f->modes.doGuide();
    moiveLayer->stopAllTimer();
    moiveLayer->removeFromParent();
    moiveLayer = nullptr;
    PlayBgMusic();
}

void FightScene::walkOn() {
    if (!roleLayer) return;
    roleLayer->showRoleGotoScene([this] {
        // The walk takes time, and another scene may be running when it ends; the begin effect and
        // the fight's AI are then left alone.
        if (running() != this) return;
        const FightBeginInfo* info = description();
        // Both values are needed: with either one missing the plain begin effect plays.
        if (info && info->index && info->total)
            PlayBeginMoreEffect(*info->index, *info->total);
        else
            PlayBeginEffect();
    });
}

void FightScene::PlayBgMusic() { playFightMusic(description(), fights()); }

void FightScene::playFightMusic(const FightBeginInfo* info, const FightManager* f) {
    auto* audio = engine::AudioPlayer::current();
    if (!audio) return;
    bool boss = false;
    // Boss music needs fight type 1 and a mission type other than 1. A type of 2 plays it; no
    // value counts as 1 and keeps the ordinary music.
    if (info && info->fighttype == 1 && f && f->modes.attackMissionType)
        boss = f->modes.attackMissionType().value_or(1) != 1;
    audio->playMusic(boss ? kBossMusic : kFightMusic, true);
}

// The AI is started before the effect plays, while the fight itself waits for onBeginEffectEnd.
// Without the effect's file playOpening calls that at once.
void FightScene::PlayBeginEffect() {
    if (FightManager* f = fights()) f->StartFightAi();
    if (auto* audio = engine::AudioPlayer::current()) audio->playEffect("sound/effect/fight_begin.mp3");
    const engine::Size screen = MapLayer::screenSize();
    playOpening(*this, "effect/fightbegin.xml", "fightbegin_anim", animFps(), 0,
                {screen.width / 2, screen.height / 2 + kBeginDy}, true, [this] { onBeginEffectEnd(); });
}

void FightScene::PlayBeginMoreEffect(int index, int /*total*/) {
    if (FightManager* f = fights()) f->StartFightAi();
    if (auto* audio = engine::AudioPlayer::current()) audio->playEffect("sound/effect/fight_begin.mp3");
    const engine::Size screen = MapLayer::screenSize();
    // The file has one movement for each position in the series: index 1 plays movement 0, index 3
    // plays movement 2.
    playOpening(*this, "effect/fight_begin_more.xml", "fight_begin_more_anim", animFps(), index - 1,
                {screen.width / 2, screen.height / 2 + kBeginDy}, true, [this] { onBeginEffectEnd(); });
}

void FightScene::onBeginEffectEnd() {
    playFormations(*this, description(), kFormationFpsFactor * animFps(), kFormationDy, [this] { startFight(); });
}

void FightScene::showZhenFa(int side, int formationId, bool start) {
    showFormation(*this, side, formationId, kFormationFpsFactor * animFps(), kFormationDy,
                  start ? std::function<void()>([this] { startFight(); }) : nullptr);
}

// start goes to one taker only. With enemy 3 and own 5 the own mark carries it; with enemy 3 and
// own 0 the enemy's does; with 0 and 0 it runs here. Giving it to both marks would run it twice.
void FightScene::playFormations(engine::Node& on, const FightBeginInfo* info, float fps, float dy,
                                std::function<void()> start) {
    const int enemyArray = info ? info->enemyBattlearrayId.value_or(0) : 0;
    const int ownArray = info ? info->myBattlearrayId.value_or(0) : 0;
    // The fight starts when the own side's formation ends, or the enemy's when only it has one.
    if (enemyArray != 0) showFormation(on, 2, enemyArray, fps, dy, ownArray == 0 ? start : nullptr);
    if (ownArray != 0) showFormation(on, 1, ownArray, fps, dy, start);
    if (enemyArray == 0 && ownArray == 0 && start) start();
}

void FightScene::showFormation(engine::Node& on, int side, int formationId, float fps, float dy,
                               std::function<void()> start) {
    // Id 0 returns without running start, so a caller that depends on start must not pass 0;
    // playFormations sorts that case out beforehand.
    if (formationId == 0) return;
    const data::BattleArrayRow* row = data::BattleArrayData().objectByID(formationId);
    if (!row) {
        if (start) start();
        return;
    }
    const std::string name =
        row->quality == 4 || formationId == kFormationAlwaysViolet ? "zhenfa_effect_zi" : "zhenfa_effect_jin";
    const engine::Size screen = MapLayer::screenSize();
    // On a screen 960 wide side 1 stands at x = 130 and side 2 at x = 830; any side but 1 counts
    // as the right one.
    const float x = side == 1 ? screen.width / 2 - kFormationDx : screen.width / 2 + kFormationDx;
    // The formation mark stays on the field after it has played.
    playOpening(on, "effect/ui/" + name + ".xml", name + "_anim", fps, row->effect_id, {x, screen.height / 2 + dy},
                false, std::move(start));
}

void FightScene::startFight() {
    // A formation's end, the skill show's timer and the case without formations all lead here; the
    // flag lets the controller hear of the start once.
    if (started_) return;
    started_ = true;
    if (hud) hud->OnFightStart();
    if (FightManager* f = fights()) f->OnEnterFightScene();
}

// --- the battlefield --------------------------------------------------------------------------------------------

void FightScene::ZoomIn(FightRole& fighter) {
    if (!roleLayer) return;
    if (const FighterView* figure = roleLayer->viewOf(&fighter)) ZoomIn(*figure);
}

// --- pause ------------------------------------------------------------------------------------------------------

void FightScene::addPauseLayer() {
    fightPauseLayer = FightPauseLayer::addTo(*this, [this] { hidePause(); });
}

void FightScene::showPause() {
    // Without a panel the director is not paused, since nothing on the screen could resume it.
    if (!fightPauseLayer) return;
    the<Director>().pause();
    fightPauseLayer->setVisible(true);
    fightPauseLayer->isShow = true;
    fightPauseLayer->onShow();
}

void FightScene::hidePause() {
    if (fightPauseLayer) fightPauseLayer->setVisible(false);
    // Resumes even when there is no panel, so this call cannot leave the director paused.
    the<Director>().resume();
}

// --- leaving ----------------------------------------------------------------------------------------------------

void FightScene::onSceneExit() {
    if (auto* audio = engine::AudioPlayer::current()) audio->stopMusic();
    BaseScene::onSceneExit();
    clearOpeningTimer();
    // A movie cut short by leaving acts no more.
    if (moiveLayer) moiveLayer->stopAllTimer();
    // Only when the controller still shows through this scene: if another view has taken over, its
    // fight must not be cleaned from here.
    if (FightManager* f = fights(); f && f->sceneView() == this) {
        if (FightRoleManager* grid = f->getFightRoleMgr(); grid && roleLayer && grid->view == roleLayer)
            grid->view = nullptr;
        // The view is taken off before the cleaning, so that whatever CleanFight does no longer
        // reaches a scene that is leaving.
        f->setView(nullptr);
        f->CleanFight();
    }
}

// --- what the controller shows through the controls -------------------------------------------------------------

std::unique_ptr<FightActionPlayer> FightScene::newAnimatedPlayer(const FightActionPtr& record,
                                                                 FightPlaybackHost& host) {
    // Without the fighters' layer there are no figures to animate, and the caller gets null.
    if (!roleLayer) return nullptr;
    return std::make_unique<FightAction>(record, host, *this);
}

void FightScene::SetCurrRoundNum(int round) {
    if (hud) hud->SetCurrRoundNum(round);
}

void FightScene::PlayOverTimeEffect(std::function<void()> done) {
    if (hud) {
        hud->PlayOverTimeEffect(std::move(done));
        return;
    }
    // Without the controls the scene plays the effect itself; done then runs at its end, or at
    // once when the file is missing.
    const engine::Size screen = MapLayer::screenSize();
    playOpening(*this, "effect/fightchaoshi.xml", "fightchaoshi_anim", animFps(), 0,
                {screen.width / 2, screen.height / 2 + kBeginDy}, true, std::move(done));
}

void FightScene::OnSkillShowEnd() {
    if (hud) hud->OnSkillShowEnd();
}

void FightScene::PlayFightEndEffect() {
    if (hud) {
        hud->PlayFightEndEffect();
        return;
    }
    const engine::Size screen = MapLayer::screenSize();
    playOpening(*this, "effect/fightend.xml", "fightend_anim", animFps(), 0,
                {screen.width / 2, screen.height / 2 + kBeginDy}, true, nullptr);
}

void FightScene::RefreshAngerBar() {
    if (hud) hud->RefreshAngerBar();
}

void FightScene::AddAngerEffect(int index) {
    if (hud) hud->AddAngerEffect(index);
}

void FightScene::OnFightRoleReLive(FightRole& role) {
    if (hud) hud->OnFightRoleReLive(role);
}

void FightScene::OnFightSpeedChange(double s) {
    // Figures keep a frame rate of their own, so those already on the field have to be told of the
    // new speed.
    if (roleLayer) roleLayer->SetAllRoleSpeed(s);
    if (hud) hud->OnFightSpeedChange(s);
}

void FightScene::SetGuideRoleSkillEnable(int icon) {
    if (hud) hud->SetGuideRoleSkillEnable(icon);
}

void FightScene::CoverForGuideEnd() {
    if (hud) hud->CoverForGuideEnd();
}

}  // namespace nf::fight
