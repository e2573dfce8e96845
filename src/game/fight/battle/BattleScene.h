#pragma once
// The scene of a battle that the server computed. On entry it preloads the fighters behind the fight's loading
// screen, then builds the battlefield with the fighters standing at their places, the battle's controls, plays the
// begin and formation effects and asks the controller to start the round player. While the battle runs it is the
// controller's display: it zooms and darkens the field and forwards the round and the speed.
#include <any>
#include <memory>

#include "game/fight/view/BaseFightScene.h"
#include "game/fight/view/FighterView.h"
#include "widgets/QKPanel.h"

namespace nf::fight {

class BattleRoleDisplay;
class BattleRoleManager;
class BattleScene;
class BattleUiLayer;
struct FightBeginInfo;
struct FightModeQueries;

/// The layer of the battle's fighters, inside the battlefield: the registry makes every fighter on it, and a
/// fighter that joins during the battle walks in from its side's edge.
class BattleRoleLayer final : public QKPanel, public FighterStage {
public:
    /// Makes the description's fighters on this layer; scene may be null (a layer on its own).
    BattleRoleLayer(BattleScene* scene, BattleRoleManager& roles, const FightBeginInfo& info);
    ~BattleRoleLayer() override;

    void showOneRoleGotoScene(BattleRoleDisplay& fighter);

    // FighterStage.
    engine::Node& roleNode() override { return *this; }
    engine::Node& floatNode() override;
    double speed() const override;
    void zoomIn(FighterView& fighter) override;
    void zoomOut() override;
    bool counterQueued() const override;
    double now() const override;
    void summonShown(FighterView& fighter) override;

private:
    BattleScene* scene_;
    BattleRoleManager* roles_;
};

class BattleScene final : public BaseFightScene {
public:
    static constexpr std::string_view kClassName = "BattleScene";
    static constexpr double kOpeningDelayMs = 100, kPreloadMs = 1500;
    static constexpr float kBeginDy = 100;

    explicit BattleScene(std::any data = {});

    /// The battle scene that is running, or null.
    static BattleScene* running();
    /// The battlefield picture of a battle, by its fight type (the campaign's stage for type 1).
    static int GetMapID(const FightBeginInfo* info, const FightModeQueries* modes);

    void onSceneEnter() override;
    void onSceneExit() override;

    void creatRoleAnimal(const FightRoleInfo* roleInfo);
    void createFightLayer() override;
    void PlayBgMusic();
    void PlayBeginEffect();
    /// One formation effect; side 1 the left, 2 the right. With start set, the battle starts when it ends.
    void showZhenFa(int side, int formationId, bool start);
    /// The hidden pause panel.
    void addPauseLayer();

    BattleRoleLayer* roleLayer = nullptr;
    BattleUiLayer* fightUiLayer = nullptr;
    bool started() const { return started_; }

    // FightSceneView.
    void SetCurrRoundNum(int round) override;
    void PlayFightEndEffect() override;
    void OnFightSpeedChange(double speed) override;

private:
    void onBeginEffectEnd();
    void startBattle();
};

}  // namespace nf::fight
