#pragma once
// The layer of the fighters, inside the battlefield: one figure (FighterView) per fighter of the grid, kept current
// by what the rules tell the display (hit points, deaths, revivals, buffs, fighters joining), and the walk-on of the
// fighters at the start of a fight.
#include <functional>
#include <map>
#include <memory>

#include "game/fight/rules/FightRoleView.h"
#include "game/fight/view/FighterView.h"
#include "widgets/QKPanel.h"

namespace nf::fight {

class FightRoleManager;
class FightScene;

class RoleLayer final : public QKPanel, public FightRoleView, public FighterStage {
public:
    /// Builds a figure for every fighter of the grid and becomes the grid's display.
    RoleLayer(FightScene& scene, FightRoleManager& grid, FighterProfile profile = FighterProfile::fight());
    ~RoleLayer() override;

    /// The figure of a fighter, or null.
    FighterView* viewOf(const FightRole* role) const;
    FighterView* viewAt(int slot) const;
    std::size_t figureCount() const { return views_.size(); }

    /// Every fighter walks to its place; done runs once when the last walking one has arrived.
    void showRoleGotoScene(std::function<void()> done);
    /// A fighter joining the running fight walks in; the controller's OnAddRoleEnd follows its arrival.
    void showOneRoleGotoScene(FightRole& role);
    /// A figure walks in from its side's edge to its place in 0.5 s of the clock (not divided by the speed), then
    /// stands; arrived runs then.
    static void walkIn(FighterView& figure, std::function<void()> arrived);
    /// At the start of an action every live fighter stands in its place again, but kept (the one a counter answers).
    void OnActionStart(const FightRole* kept);
    /// Every figure's animation speed (the slow motion of the finishing blow: 0.5).
    void SetAllRoleSpeed(double factor);
    /// Set while the action that wipes out the last enemies plays: enemies it kills fly off.
    bool finishing = false;

    // FightRoleView.
    void onHpChanged(FightRole& role, double old) override;
    void onDie(FightRole& role) override;
    void onFlyOff(FightRole& role) override;
    void onReLive(FightRole& role, bool shown) override;
    void onCreated(FightRole& role) override;
    bool onJoined(FightRole& role) override;
    void onBuffAdded(FightRole& role, const FightBuff& buff, bool showName) override;
    void onBuffName(FightRole& role, const FightBuff& buff) override;
    void onBuffHpChange(FightRole& role, double amount) override;
    void onEffectName(FightRole& role, std::string_view name) override;
    void onBodyEffect(FightRole& role, std::string_view name) override;
    void onPlayStand(FightRole& role) override;
    void onBuffRemoved(FightRole& role, const FightBuff& buff) override;
    void onAngerChanged(FightRole& role) override;
    void onManualSkillQueued(FightRole& role, bool waiting) override;

    // FighterStage.
    engine::Node& roleNode() override { return *this; }
    engine::Node& floatNode() override;
    double speed() const override;
    void zoomIn(FighterView& fighter) override;
    void zoomOut() override;
    bool counterQueued() const override;
    bool skillShow() const override;
    double now() const override;

private:
    FighterView& addFigure(FightRole& role);

    FightScene* scene_;
    FightRoleManager* grid_;
    FighterProfile profile_;
    std::map<const FightRole*, std::unique_ptr<FighterView>> views_;
};

}  // namespace nf::fight
