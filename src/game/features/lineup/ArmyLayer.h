#pragma once
// The main line-up screen: the editor over the main line-up, with its count and power, the automatic fill and its
// animation, the skill-strategy button and the assist side panel. It never changes the line-up itself: a drop sends
// a request under the loading veil, and cells and list follow the line-up's events.
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/GuideHooks.h"
#include "game/common/kit/LineupEditor.h"

namespace nf::lineup {

class ArmyLayer final : public BaseLayer, public GuideHooks {
public:
    static constexpr std::string_view kPath = "logic.army.ArmyLayer";
    static constexpr std::string_view kLayout = "lineup/ArmyLayer";
    static constexpr float LIST_ITEM_HEIGHT = 173;
    /// The automatic fill's second half follows its first after this long.
    static constexpr double kAutoSecondHalfMs = 600;

    ArmyLayer();

    /// Opens the screen through the screen stack (cached), as the hero list's opener does; its note is hidden.
    static ArmyLayer& open(std::optional<bool> canOpenInfo = std::nullopt, bool selfPower = false);

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;

    void refreshBaseUI();
    void refreshUI();
    void updateStrategyBaseMsg();
    void setSelfPower(bool selfPower);
    void setCanOpenInfo(std::optional<bool> canOpenInfo) { canOpenInfo_ = canOpenInfo.value_or(true); }
    /// Shows or hides the note under the line-up ("txt_shengxiao"), which a caller shows to say what it uses it for.
    void showNote(bool show);
    void setGuideMode(int rolePos) override { editor_.setGuideMode(rolePos); }
    void setChangePosGuide(int currPos, int changePos) override { editor_.setChangePosGuide(currPos, changePos); }

    kit::LineupEditor& editor() { return editor_; }
    bool isAutoIng() const { return isAutoIng_; }

private:
    void releaseSelectCussor(const kit::LineupDrop& drop);
    void dropFromList(const model::CardRole& hero, int target);
    void onAutoClickHandle();
    void onAutoResult();
    void playAutoMatixComEffect();
    void onPositionChanged(int position);

    kit::LineupEditor editor_;
    bool isAutoIng_ = false;
    bool canOpenInfo_ = true;
    bool showNote_ = false;
    bool isFromOnlySelfPowerTeam_ = false;
    TimerId autoTimer_ = 0;
};

}  // namespace nf::lineup
