#pragma once
// The controls of a computed fight, over its battlefield: one skill icon per hero of the player (a tap casts the
// active skill, a touch dragged off the icon the hero's own-anger skill), the team's anger bar, the round and the
// order of action, the speed, auto, skip, pause and end buttons, the skill-name banner, the pets' charge, the north
// cave's conditions and the end and overtime effects. Its 40 ms tick also counts down the cooldowns of the heroes
// with icons, which the rules read; its removal cleans the fight up.
//
// The fight scene builds it once the fighters stand, keeps it as its fightUiLayer and forwards the controls' part
// of the fight's display to it; while it is shown it is FightManager's controls, which the rules tell about bans,
// queued skills and deaths.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"
#include "game/features/fight/OrderStrip.h"
#include "game/features/fight/SkillNameBanner.h"
#include "game/fight/view/FightHud.h"

namespace nf {
class QKImage;
class QKLabel;
class QKLabelBMFont;
class QKLoadingBar;
class QKButton;
}  // namespace nf

namespace nf::fight {

class FightManager;
class FightRole;
class FightRoleManager;
struct FightAttackOrderEntry;

class FightUiLayer final : public BaseLayer, public FightHud {
public:
    static constexpr std::string_view kPath = FightHud::kPath;
    static constexpr std::string_view kLayout = "uiconfig_zelqor_new.fight.FightUiLayer";
    static constexpr double kAngerTickMs = 40, kOrderTickMs = 400, kConditionTickMs = 1000;
    static constexpr double kMaxTickMs = 100;
    static constexpr int kEndEffectTag = 100;

    FightUiLayer();
    ~FightUiLayer() override;

    /// The fight scene's pause panel: the pause button stops the director and shows it.
    std::function<void()> showPause;
    void attach(FightScene& scene) override;

    // What the rules and the playback tell the controls.
    void SetCurrRoundNum(int round) override;
    void PlayOverTimeEffect(std::function<void()> done) override;
    void OnSkillShowEnd() override;
    void PlayFightEndEffect() override;
    void RefreshAngerBar() override;
    void AddAngerEffect(int kind) override;
    void ShowSkillName(const std::string& name, FightRole& caster) override;
    void OnFightRoleReLive(FightRole& role) override;
    void OnFightRoleDie(FightRole& role) override;
    void ForbidSkill(FightRole& role, bool forbidden) override;
    void ReleaseSkillByAI(FightRole& role, bool angerSkill) override;
    void OnExecuteManualAction(int slot) override;
    void OnExecuteAngerManualAction(int slot) override;
    void SetGuideRoleSkillEnable(int icon) override;
    void CoverForGuideEnd() override;

    /// One hero's skill icon (the slot, its face and what it shows).
    struct SkillIcon {
        FightRole* fightRole = nullptr;
        QKImage* slot = nullptr;
        QKImage* face = nullptr;
        QKLabelBMFont* angerText = nullptr;
        QKLoadingBar* bar = nullptr;
        QKImage* forbidImg = nullptr;
        float pos_y = 0;
        bool forbidSkill = false;
        bool bMoveUp = false;
    };
    const std::vector<SkillIcon>& icons() const { return roleIcon_; }
    /// Whether icon i (from 1) shows its ready look, its queued marker, its own-anger look or marker.
    bool IsHightLightEffVisible(int i) const;
    bool hasClickEffect(int i) const;
    bool isRedSkillReady(int i) const;
    bool hasRedClickEffect(int i) const;
    double shownAnger() const { return shownAnger_; }
    /// The heads of the order strip, by place (1 to 5): the slot of the fighter, or none.
    std::vector<std::optional<int>> orderSlots() const;

    // The ticks and the taps (the layer's timers and listeners call them).
    void UpdateAngerPercent();
    /// Counts the player's cooldowns down by min(100, elapsedMs) times the fight speed: elapsedMs is the
    /// scheduler's time since the last tick, so that they run in the fight's time, as the AI counts the enemy's.
    void UpdateCDPercent(double elapsedMs);
    void UpdateOrderIcon();
    void roleIconClickHandle(int i);
    void AngerManualClick(int i);

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;

private:
    FightManager& fights() const;
    FightRoleManager* roles() const;
    bool isReplay() const;
    bool isGuide() const;
    bool isSkillShow() const;
    int fightType() const;

    // Building.
    void buildSkillIcons();
    void buildPets();
    void CreateSkillNamePanel();
    void refreshSpeedButton();
    void refreshAutoButton();
    // Buttons.
    void breakClickHandle();
    void stopClickHandle();
    void quickEndClickHandle();
    void speedBtnClickHandle();
    void autoBtnClickHandle();
    void replaySkillShow();
    // Order strip.
    std::shared_ptr<QKImage> CreateAttackIcon(const FightAttackOrderEntry& entry);
    engine::Vec2 GetIconPos(int k) const;
    /// Where a queued skill's head starts: 100 above its fighter on the battlefield (its place when not shown).
    std::optional<engine::Vec2> skillHeadStart(const FightRole& role) const;
    // Conditions.
    void showConditionInfo();
    // Icons.
    int GetSkillIndex(const FightRole& role) const;
    int GetSkillIndexBySlot(int slot) const;
    void SetRoleSkillEnable(int i, bool on);
    void setRoleRedSkillEnable(int i, bool on);
    void SetHightLightEffVisible(int i, bool on);
    void SetRedSkillHightLightEffVisible(int i, bool on);
    void MoveSkillIconUp(int i, bool up);
    void AddClickEffect(int i);
    void AddRedClickEffect(int i);
    void AddRedHasClickEffect(int i);
    void RemoveClickEffect(int i);
    void RemoveRedClickEffect(int i);
    void RemoveRedHasClickEffect(int i);
    void roleIconTouchEnd(int i);
    void updatePetBars();
    SkillIcon* iconAt(int i);

    /// The scene that holds these controls (it outlives them), once attached.
    FightScene* scene_ = nullptr;
    std::vector<SkillIcon> roleIcon_;
    std::optional<OrderStrip> orderStrip_;
    std::optional<SkillNameBanner> banner_;
    QKLoadingBar* angerBar_ = nullptr;
    QKLabel* angerNumber_ = nullptr;
    QKLabel* roundNumber_ = nullptr;
    std::array<QKLoadingBar*, 2> petBars_{};
    double shownAnger_ = 0;
    TimerId angerTimer_ = 0, orderTimer_ = 0, conditionsTimer_ = 0;
    bool cleaned_ = false;
};

}  // namespace nf::fight
