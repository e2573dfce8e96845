#pragma once
// The result of a computed fight (or its replay), every fight type but the boss fights: the victory's stars with a
// shake each or the defeat, the reward panel sliding in with the heroes' and the team's experience bars (or, after
// most defeats, two pieces of advice that lead to the growth screens), the rewards, and the buttons: replay, damage
// statistics, leave, and the shortcuts to the hero list, the smithy and the shop. Single fight types add to it
// (FightResultLayerModes.cpp): the tower's and the cave's conditions, a placement, the championship's score, the
// hit points carried over, the campaign's next special drop and the travel double fights.
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"
#include "game/common/TrustStep.h"
#include "game/features/fight/FightResultCells.h"
#include "game/fight/rules/FightRecords.h"

namespace nf {
class QKScrollView;
class QKImage;
}  // namespace nf
namespace nf::data {
struct FightFailGuideRow;
}

namespace nf::fight {

class FightManager;

class FightResultLayer final : public BaseLayer, public TrustStep {
public:
    static constexpr std::string_view kPath = "logic.fight.FightResultLayer";
    static constexpr std::string_view kLayout = "uiconfig_zelqor_new.fight.FightResultLayer";
    static constexpr double kPanelMs = 1500, kExpTickMs = 20, kLeaveMs = 20000;
    static constexpr float kRewardStep = 93, kRewardX = 50, kRewardY = 60;

    FightResultLayer();
    ~FightResultLayer() override;

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    void ShowExpPanel();
    void ShowRewardPanel();
    void UpdateExpPercent();
    /// The one-key auto play's overlay leaves as the leave button does.
    void onClickHandleForTrustLayer() override { leaveBtnHandle(); }
    /// Its buttons stand along the foot: the seal goes to the top right, beside the title.
    TrustSealPlace trustSealPlace() const override { return TrustSealPlace::TopRight; }
    void leaveBtnHandle();

    // What tests look at.
    int fightType() const { return fightType_; }
    const FightResultInfo& result() const { return result_; }
    bool rewardsShown() const { return rewardsShown_; }
    bool expRunning() const { return expTimer_ != 0; }
    /// The reward cells in the order placed (currencies first).
    const std::vector<QKWidget*>& rewardCells() const { return cells_; }
    QKScrollView* rewardScroll() const { return scroll_; }

private:
    /// A bar being animated: its widgets, the level shown and the target.
    struct ExpRow {
        QKWidget* panel = nullptr;
        QKWidget* bar = nullptr;
        QKWidget* levelLabel = nullptr;
        FightExpInfo exp;
        int currShowLev = 0;
        int nEndPercent = 0;
        int addPercentOneTime = 1;
        bool hero = true;
    };
    /// The team's bar, when it shows.
    std::vector<ExpRow>::iterator teamRow();
    /// The level a bar ends at and its mark there.
    std::pair<int, int> finalLevel(const ExpRow& row);

    FightManager& fights() const;
    bool victory() const { return result_.result != 0; }
    bool isSilentType() const;
    void PlaySoundEffect();
    void PlayResultEffect();
    void ShowRoleExp();
    /// The heroes shown, the first panels of the row, stand centred where the full row stands.
    void centreHeroRow();
    void ShowTeamExp();
    void startExpAnimation();
    /// Every shown bar at its final level and mark at once, its level-up mark on a hero who rose; the climb stops.
    void finishExpAnimation();
    void PlayUplevEffect(QKWidget& panel, bool stays);
    int ShowRewardRes();
    int ShowRewardItem();
    void RefreshFailTip();
    void ShowButton(bool show);
    void scrollViewRefreshUI();
    bool middleShowsNothing() const;
    void placeRewardStrip();
    std::shared_ptr<QKWidget> newRewardCell();
    void fillAdvice(QKWidget& panel, const data::FightFailGuideRow& row);

    // The fight types' additions.
    void typeActionsAtCreation();
    /// False when the panel step must stop (a tower floor without conditions).
    bool typeAdditionsInPanel(QKWidget& chosen);
    void typeAdditionsAfterSlide();
    int getClimbEffectIndex() const;
    void showSouthClimbAction();
    /// One-key play's overlay over the result, which leaves the fight when its wait is over.
    void showTrustOverlay();
    void showNorthClimbAction();
    void stamp(QKWidget& mark);
    void ShowRoleHp();
    void refreshReward();
    /// The travel double fights' leave rule: true when it has handled the leave.
    bool travelLeave();
    int GetRoleTypeId(int slot) const;
    double GetRoleMaxHp(int slot) const;

    int fightType_ = 0;
    FightResultInfo result_;
    int climbStarsBefore_ = 0;
    std::shared_ptr<QKWidget> template_;
    QKScrollView* scroll_ = nullptr;
    QKWidget* chosenPanel_ = nullptr;
    std::vector<QKWidget*> cells_;
    std::vector<ExpRow> expRows_;
    std::vector<float> heroHomes_;  // the hero panels' places in the layout's full row
    int rewardIndex_ = 1;
    bool rewardsShown_ = false;
    bool stripPlaced_ = false;
    ResultButtons buttons_;
    TimerId expTimer_ = 0;
};

}  // namespace nf::fight
