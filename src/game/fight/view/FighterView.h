#pragma once
// A fighter as a figure on the battlefield: its skeleton in a panel, with a shadow, a hit-point bar with buff icons
// and an anger bar; the movements of an attack (walking up, returning, knock-back, dodge), the animations (attack,
// stand, hit, guard, death), skill and body effects with their placement, floating numbers, text effects and name
// images. The rules' fighter (FightRole) knows nothing of it; the fighters' layer keeps one view per fighter.
//
// The callbacks the playback passes (arrived, reported, ended) run once each, also when a later movement replaces
// the one they waited for, so that no action is left waiting on an animation that was cut short.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace nf::engine {
class Armature;
class Node;
}  // namespace nf::engine
namespace nf {
class QKImage;
class QKLoadingBar;
}  // namespace nf

namespace nf::fight {

class FightRole;
class FighterView;

/// What differs between the fights the client computes and the battles the server computed: the names of the
/// movements, the figure's scale and whether enemy bosses show the boss bar.
struct FighterProfile {
    std::string stand = "stand", move = "move", pose = "pose2", back = "back", normalAttack = "pugong", skill = "nuji",
                hit = "aida", guard = "win", die = "die";
    /// The figure's scale: its rig is 180 tall, and a row of the grid holds it with its bars at this size.
    float scale = 0.5f;
    bool bossBar = true;
    /// A boss keeps its boss bar after its first change of hit points (at or below its maximum).
    bool bossBarStays = false;
    /// The arcing number of a plain hit eases in and out along its curve (else it moves evenly).
    bool arcEased = true;
    /// A directional figure asks for every movement with its suffix (stand, walk, hit and guard too), save its fall
    /// and the walk back after a counter attack; else only its strikes, the walk back and the states' movements.
    bool suffixEvery = false;
    /// The computed fights' movements; the battle player's ("move/attack/skill/hit/huanhu").
    static FighterProfile fight() { return {}; }
    static FighterProfile battle();
};

/// What a figure reads of its fighter: the rules' fighter in the fights the client computes, the battle's own
/// fighter in the battles the server computed.
class FighterModel {
public:
    virtual ~FighterModel() = default;
    virtual int slot() const = 0;
    virtual bool enemySide() const = 0;
    virtual bool isPet() const = 0;
    virtual bool isBoss() const = 0;
    virtual int roleId() const = 0;
    /// The skeleton's picture name.
    virtual std::string figureImage() const = 0;
    virtual int professionId() const = 0;
    virtual bool directional() const = 0;
    /// Not 0 for a summoned fighter, which shows once the first effect played on it has ended.
    virtual int summonedKind() const = 0;
    virtual double hp() const = 0;
    virtual double maxHp() const = 0;
    virtual bool alive() const = 0;
    virtual double anger() const { return 0; }
    virtual double angerMax() const { return 0; }
    /// The stand (and hit) movement that each valid buff asks for, in the buffs' order; 0 where one asks none.
    virtual std::vector<int> standDisplays() const = 0;
    virtual std::vector<int> hitDisplays() const = 0;
    /// A buff holds the fighter still (types 12 to 15).
    virtual bool actingForbidden() const = 0;
};

/// What a figure needs of the battlefield around it.
class FighterStage {
public:
    virtual ~FighterStage() = default;
    /// The fighters' layer: effects that are not on a fighter's panel go here.
    virtual engine::Node& roleNode() = 0;
    /// The layer above the battlefield for floating numbers, text effects and name images.
    virtual engine::Node& floatNode() = 0;
    virtual double speed() const = 0;
    virtual void zoomIn(FighterView& /*fighter*/) {}
    virtual void zoomOut() {}
    /// A counter attack waits next: a returning fighter stays where it is.
    virtual bool counterQueued() const { return false; }
    /// Skill demonstrations show no bars and no numbers.
    virtual bool skillShow() const { return false; }
    /// Seconds of the game clock (floating-number stagger).
    virtual double now() const { return 0; }
    /// A hidden summoned fighter has been shown, at the end of the first effect played on it.
    virtual void summonShown(FighterView& /*fighter*/) {}
};

class FighterView {
public:
    static constexpr int kPanelZ = 0, kShadowZ = -1001, kBodyEffectZ = 200, kSkillEffectZ = 100, kBehindZ = -1000,
                         kNameFlashZ = 202, kTextZ = 300, kBarZ = 100;
    /// Above every other child of the panel: the hit-point frame's middle sits this high over the feet, just over
    /// the head of a figure of the profile's scale; the buff icons stand on the frame, and floating numbers and
    /// name pictures start from it.
    static constexpr float kBarHeight = 102;
    /// The buff icons' middle over the hit-point frame's, and the floating numbers' and name pictures' start over
    /// the frame's and under it.
    static constexpr float kBuffIconRise = 15, kNumberRise = 20, kNameDrop = 30;
    /// The shadow's size against its picture's.
    static constexpr float kShadowScale = 0.6f;
    /// The figure scale that the effects on a fighter, and their offsets in the display rows, are drawn for: they
    /// are shown at the figure's scale against it.
    static constexpr float kEffectsDrawnAt = 0.85f;

    /// The figure of a computed fight's fighter.
    FighterView(FightRole& role, FighterStage& stage, FighterProfile profile = FighterProfile::fight());
    /// The figure of a model that outlives it.
    FighterView(FighterModel& model, FighterStage& stage, FighterProfile profile);
    ~FighterView();
    FighterView(const FighterView&) = delete;
    FighterView& operator=(const FighterView&) = delete;

    const FighterModel& model() const { return *role_; }
    bool enemy() const;
    /// The size of the effects on this figure against their drawn size.
    float effectScale() const;
    engine::Node& rolePanel() const { return *panel_; }
    engine::Armature& armature() const { return *armature_; }
    engine::Vec2 originPos;
    std::string armatureID;
    double animSpeed = 1;

    // The figure.
    void CreateHpLabel();
    void CreateShadowImg();
    void changeHpLabel();
    void refreshAnger();
    void SetHpBarVisible(bool visible);
    /// The ground under the figure, ringed in its side's colour.
    const QKImage* shadow() const { return shadow_.get(); }
    void SetRoleVisible(bool visible);
    void setPosition(engine::Vec2 p);
    engine::Vec2 getPosition() const;
    void UpdateZOrder();
    void SetSpeed(double factor);
    void dispose();
    bool IsSameRow(const FighterView& other) const;

    // Movements.
    void MoveToRole(FighterView* target, std::optional<double> gap, const std::string& moveAnim,
                    std::function<void()> arrived);
    void MoveToPosition(engine::Vec2 to, std::function<void()> arrived);
    void ReturnBack(std::function<void()> ended);
    /// The walk back after a counter attack: "back" without the direction's suffix, and nothing ends with it.
    void _ReturnBack(std::function<void()> arrived = nullptr);
    /// At the end of the hits: return now when the attack movement is over, else when it ends.
    void returnWhenDone(std::function<void()> ended);
    void DoHitBackAction();
    void DoAvoidAction();
    void fuHuoActionEnd();

    // Animations.
    bool HaveAnim(const std::string& name) const;
    /// The attack movement; hideBars when the attack moves the figure, zoom for a close-up.
    void PlayAttackAnim(bool normal, const std::string& name, bool hideBars, bool zoom);
    void PlayStandAnim();
    void PlayHitAnim(bool last, std::function<void()> reported);
    void PlayYuanHuAnim(engine::Vec2 pos, std::function<void()> reported);
    /// Shows another fighter's figure (an answer in kind); showSelfDisplay puts the own one back.
    void setTiHuanRole(const std::string& image);
    void showSelfDisplay();
    bool attackAnimEnd = true;
    bool needReturnBack = false;
    bool isYuanHuAction = false;

    // Effects.
    void AddBodyEffect(const std::string& id, bool loop, bool behind, float x = 0, float y = 0, bool rotate = false);
    void RemoveBodyEffect(const std::string& id);
    void RemoveAllBodyEffect();
    bool addBuffDisplay(int effectId, bool loop);
    bool RemoveBuffDisplay(int effectId);
    /// A skill effect by number or name at a placement (see the table of places); target for flying effects.
    /// False when nothing could be shown (no effect file, or a flying effect without a target).
    bool PlaySkillEffect(const std::string& id, int place = 0, float offsetX = 0, float offsetY = 0, float scale = 1,
                         bool rotate = true, FighterView* target = nullptr);
    void PlayTextEffect(const std::string& name, engine::Vec2 point);
    /// The flash before a skill; done runs when it ends (at once without the effect).
    void PlaySkillNameEffect(std::function<void()> done);
    void addYuanHuEffect();
    /// Whether the effect of that name can be shown (its data file is there).
    static bool hasEffect(const std::string& id);
    /// The boss mark over a boss, once: hidden while the figure moves, strikes, flinches or guards.
    void AddBossEffect(const std::string& name);

    // Death.
    /// The death display: the fly-off for enemies of a wiping-out action, else the fall or the fade.
    void showDeath(bool flyOff);
    void playerDieTween();
    void PlayDieBezier();

    // Floating numbers and names.
    /// A change of hit points (or anger) with its text effect; arc for plain hits that hurt.
    void ShowFightText(const std::string& text, double amount, bool anger, bool arc);
    void AddBuffIcon(int buffId, int iconId);
    void RemoveBuffIcon(int buffId, bool stillHeld);
    void ShowBufferName(int type, int buffId);
    void ShowEffectName(const std::string& name);
    /// A name picture over the fighter that rises and fades; nothing when the picture is missing.
    void MoveNameImage(const std::string& path);
    /// The buff icons by buff id, left to right.
    std::vector<int> buffIcons() const;

    /// The attacker's look recorded on a fighter it struck, for an answer in kind.
    std::optional<int> skillDisplayID;
    std::string hitRoleDisPlay;

    /// The text of a floating number: "d-" and the amount for anger, "-" and the amount for a heal, the amount
    /// (with "d" after a crit) for damage; the number fonts draw these marks.
    static std::string numberText(const std::string& text, double amount, bool anger);
    static std::string numberFont(const std::string& text, double amount, bool anger);
    /// The above-maximum tier of a hit-point bar (4..8), or 0 at or below the maximum.
    static int overflowTier(double hp, double maxHp);

private:
    void build();
    std::shared_ptr<engine::Armature> makeFigure(const std::string& image) const;
    void playOnce(const std::string& movement, std::function<void()> done);
    void playLoop(const std::string& movement);
    std::string suffixed(const std::string& movement) const;
    /// With the suffix when the profile asks for it on every movement.
    std::string everySuffixed(const std::string& movement) const;
    void onMovementEnd();
    void moveTo(engine::Vec2 to, double seconds, bool easeOut, std::function<void()> arrived);
    engine::Vec2 toFloat(engine::Vec2 rolePoint) const;
    void setBossMark(bool shown);
    void layoutBuffIcons();

    std::unique_ptr<FighterModel> ownModel_;
    FighterModel* role_;
    FighterStage* stage_;
    FighterProfile profile_;
    std::shared_ptr<engine::Node> panel_;
    std::shared_ptr<engine::Armature> armature_, ownArmature_, borrowed_, bossMark_;
    std::shared_ptr<QKImage> shadow_, hpFrame_, angerFrame_;
    std::shared_ptr<QKLoadingBar> hpBar_, angerBar_;
    std::map<std::string, std::shared_ptr<engine::Armature>> bodyEffects_;
    std::map<int, std::shared_ptr<QKImage>> buffIcons_;
    std::function<void()> movementDone_, pendingReturn_;
    bool hpChanged_ = false;
    double lastFloatTime_ = -10;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace nf::fight
