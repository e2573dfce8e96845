#pragma once
// The homestead's content panel: the level and its experience bar, the four building goods (a tap feeds one, a hold
// one more every 66 ms after 300 ms, each flying to the bar; one-key feeds what the next level needs), the
// accumulated attributes in a panel that slides in, the level-up celebration with what the new level grants, and the
// ways to the turntable, the level bonuses and the rules.
#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"

namespace nf::encounters {

class JiayuanBaseLayer final : public BaseLayer {
public:
    static constexpr int kDaojuMaxNum = 4;
    static constexpr std::array<int, kDaojuMaxNum> DAOJU_ID{30149, 30150, 30151, 30152};
    /// The level at which a press feeds nothing more.
    static constexpr int kTopLevel = 200;
    static constexpr double kPressDelayMs = 300, kPressStepMs = 66;

    JiayuanBaseLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    /// Redraws from the held homestead; with levelRose (or while the bar's level-up plays) the celebration.
    void refreshUI(bool levelRose = false);
    void onZhuanpanClickHandle();

    /// A press on a slot (1 to 4) begins, and ends (a tap, or the end of a hold).
    void touchBegan(int slot);
    void touchEnded();
    /// One-key feeding: the goods of the plan for the missing experience.
    void oneKeyFeed();

    /// The plan of one-key feeding: for the goods in slot order, as many as the missing experience needs, all held
    /// where they do not suffice; goods giving no experience are skipped. {goods id, count} for each goods taken.
    static std::vector<std::pair<int, int>> feedingPlan(int missing, const std::vector<std::pair<int, int>>& held,
                                                        const std::vector<int>& expEach);

    int level() const { return level_; }
    int exp() const { return exp_; }
    int needExp() const { return needExp_; }
    /// Items counted by the running press, 0 when none runs.
    int pressCount() const { return isSendDataToServer_ ? 0 : touchLongToolNum_; }
    bool celebrating() const { return celebrating_; }
    bool attrShown() const { return attr_layer_show_; }

private:
    void drawSlots();
    void drawAttributes();
    void drawBar();
    void pressTick();
    void settlePress();
    void cancelPressTimers();
    void showFlyBegin(int slot);
    void showFlyMove(int slot);
    void showFlyEnd();
    void playeLevelUpEffect();
    void showLevelTexts(QKWidget& node);
    void slideAttributes();
    int heldOf(int slot) const;

    int level_ = 0, exp_ = 0, needExp_ = 0;
    int touchLongToolId_ = 0, touchLongToolNum_ = 0, touchLongBtnIndex_ = 0;
    bool isSendDataToServer_ = true;
    std::optional<TimerId> delayLongTouchTimer_, touchLongTimer_;
    bool isShowStart_ = false, isMoved_ = false, isShowing_ = false;
    bool arriving_ = false, celebrating_ = false;
    bool attr_layer_show_ = false;
    float origin_pos_x_ = 0;
};

}  // namespace nf::encounters
