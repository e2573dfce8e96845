#pragma once
// The scene of every fight the client computes. On entry it preloads the fighters behind the loading screen, then
// builds the battlefield with the fighters on it, the controls (FightHud) and the pause panel, plays the opening
// (the story movie, the begin tip or a short pause, the walk-on, the begin and formation effects) and asks the fight
// controller to start. While the fight runs it is the controller's display (FightSceneView): it zooms and darkens
// the field, gives each action its animated player and forwards what the controls show.
//
// Draw order inside the scene's base layer: the loading screen while it runs; then the battlefield (with the
// fighters' layer inside it), the controls, the layer of floating texts and name images, and the pause panel.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "game/fight/view/BaseFightScene.h"

namespace nf::data {
struct RoleRow;
}
namespace nf::engine {
class Armature;
}

namespace nf::fight {

class FightHud;
class FightManager;
class FightRole;
class MoiveLayer;
class RoleLayer;
struct FightRoleInfo;
struct FightBeginInfo;

class FightScene : public BaseFightScene {
public:
    static constexpr std::string_view kClassName = "FightScene";
    static constexpr int kMoiveZ = 200;

    explicit FightScene(std::any data = {});

    /// The fight scene that is running, or null.
    static FightScene* running();

    void onSceneEnter() override;
    void onSceneExit() override;

    // The preload.
    /// Preloads one fighter's skeleton (and its skills' effects where the platform wants them); null does nothing.
    void creatRoleAnimal(const FightRoleInfo* roleInfo);
    /// A fighter's skeleton, with its skills' effects when asked, made and held by the cache under the holder.
    static void preloadFighter(engine::Node& holder, const FightRoleInfo& roleInfo, bool skillEffects);
    static void creatRoleSkillEffect(engine::Node& holder, const data::RoleRow& role, int skillId);
    static void creatSKillEffectByID(engine::Node& holder, const std::string& effectId, int roleId);
    /// A plain layer of the design screen's size at the scene's origin, for what a fight's scene stacks itself. It
    /// is no screen (the name is its node's): the controls stay the scene's top screen, which the tutorial guides.
    static LayerPtr plainLayer(const char* name);
    /// The fight music, the boss music for a campaign boss stage.
    static void playFightMusic(const FightBeginInfo* info, const FightManager* fights);
    /// An effect of a fight's opening, played once on a node; done runs when it ends, or at once when the effect
    /// is missing, so that a missing file never holds the fight. removeAtEnd takes it away when it has played.
    static engine::Armature* playOpening(engine::Node& on, const std::string& file, const std::string& name, float fps,
                                         int index, engine::Vec2 at, bool removeAtEnd, std::function<void()> done);

    /// Builds the layers and starts the opening: once the preload has ended, at once for the tutorial fight.
    void createFightLayer() override;
    /// The story movie has run out: it goes and the fighters walk on.
    void moiveEnd();
    void PlayBgMusic();
    void PlayBeginEffect();
    void PlayBeginMoreEffect(int index, int total);
    /// One formation effect; side 1 is the own side, 2 the enemy's. With start set, the fight starts when it ends.
    void showZhenFa(int side, int formationId, bool start);
    /// The formation effects of both sides, the enemy's first; start runs once the one that starts the fight has
    /// ended (at once without a formation, or for a formation without its row).
    static void playFormations(engine::Node& on, const FightBeginInfo* info, float fps, float dy,
                               std::function<void()> start);
    static void showFormation(engine::Node& on, int side, int formationId, float fps, float dy,
                              std::function<void()> start);
    /// Starts the fight once: the controller's OnEnterFightScene.
    void startFight();

    // The battlefield.
    using BaseFightScene::ZoomIn;
    void ZoomIn(FightRole& fighter);

    // The pause panel.
    void addPauseLayer();
    /// Pauses the director and shows the pause panel (the controls' pause button).
    void showPause();
    /// Hides the panel and resumes.
    void hidePause();

    // Parts for the controls and the players.
    RoleLayer* roleLayer = nullptr;
    /// The controls' screen, when the controls are registered.
    BaseLayer* fightUiLayer = nullptr;
    FightHud* hud = nullptr;
    /// The story movie while it plays, over everything of the scene.
    MoiveLayer* moiveLayer = nullptr;
    bool fightStarted() const { return started_; }

    // FightSceneView.
    std::unique_ptr<FightActionPlayer> newAnimatedPlayer(const FightActionPtr& record,
                                                         FightPlaybackHost& host) override;
    void SetCurrRoundNum(int round) override;
    void PlayOverTimeEffect(std::function<void()> done) override;
    void OnSkillShowEnd() override;
    void PlayFightEndEffect() override;
    void RefreshAngerBar() override;
    void AddAngerEffect(int index) override;
    void OnFightRoleReLive(FightRole& role) override;
    void OnFightSpeedChange(double speed) override;
    void SetGuideRoleSkillEnable(int icon) override;
    void CoverForGuideEnd() override;

private:
    void startPreload();
    void openingRoad();
    void walkOn();
    void onBeginEffectEnd();
};

}  // namespace nf::fight
