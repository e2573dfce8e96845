#pragma once
// The mall: every shop of the game in ten groups, one shown at a time. A carousel of three tabs turns from group to
// group past the closed ones; the current group fills the side column of sub-buttons and the content panel.
#include <array>
#include <memory>
#include <vector>

#include "game/common/kit/TopBarScreen.h"
#include "game/data/GameEnums.h"
#include "game/features/mall/MallGroups.h"

namespace nf {
class QKButton;
}

namespace nf::mall {

class MallLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.mall.MallLayer";
    static constexpr std::string_view kLayout = "mall/Mall";
    static constexpr int kGroups = 10, kSubButtons = 5, kSlots = 3;
    static constexpr double kTurnSeconds = 0.3;
    static constexpr float kButtonStep = 80, kTailOffset = 22;

    MallLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void dispose() override;

    /// Lays the tabs out for a group and makes it current at a sub-button, at once.
    void showInfo(data::EnumMallType type, int subIndex);
    /// The nearest open group before or after from, wrapping; start when none is.
    int mallTurnLeft(int from, int start) const;
    int mallTurnRight(int from, int start) const;
    void pageLeftClickHandle();
    void pageRightClickHandle();
    void tapClickHandle(int slot);
    void btnClickHandle(int index);
    void handleClose();
    /// Covers the top bar with a dark strip that takes its taps (a tutorial step that must not be left); removed
    /// again by removeGuidePanel.
    void showGuidePanel();
    void removeGuidePanel();
    QKWidget* guidePanel() const { return guidePanel_.get(); }

    int curInfoIndex() const { return curInfoIndex_; }
    int selectedIdx() const { return selectedIdx_; }
    bool turning() const { return isCall2_; }
    MallGroup* currentGroup() const { return current_; }
    MallGroup& group(int type) const { return *groups_.at(std::size_t(type - 1)); }
    QKButton* subButton(int index) const { return btnList_.at(std::size_t(index - 1)); }
    QKWidget* tail() const { return tail_; }
    QKWidget* pagePanel() const { return pagePanel_; }
    /// The tab button in a slot (1 left, 2 right, 3 the current group).
    QKButton* tabInSlot(int slot) const { return btnTap_.at(std::size_t(slot - 1)); }

private:
    void layTabs(int type, bool animated);
    void switchGroup(int type, int subIndex);

    std::vector<std::unique_ptr<MallGroup>> groups_;
    std::array<QKButton*, kSubButtons> btnList_{};
    std::array<QKButton*, kSlots> btnTap_{};
    std::array<Vec2, kSlots> posList_{};
    QKWidget* tail_ = nullptr;
    QKWidget* pagePanel_ = nullptr;
    MallGroup* current_ = nullptr;
    int curInfoIndex_ = 1;
    int selectedIdx_ = 1;
    bool isCall2_ = false;
    std::shared_ptr<QKWidget> guidePanel_;
};

}  // namespace nf::mall
