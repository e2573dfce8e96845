#pragma once
// The player's main line-up beside another player's before a challenge. The player's heroes can be moved or
// swapped between their own cells by dragging; the other side is read-only. The challenge button is the opener's.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/LineupEditor.h"
#include "game/features/lineup/OtherArmyLayer.h"

namespace nf {
class QKButton;
}

namespace nf::lineup {

class OtherArmyVSLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.army.OtherArmyVSLayer";
    static constexpr std::string_view kLayout = "lineup/OtherArmyVSLayer";
    static constexpr float kCursorScale = 1;

    OtherArmyVSLayer();
    /// Opens the screen with the other player's record; the caller binds the challenge.
    static OtherArmyVSLayer& open(OtherLineup record);

    void loadData(OtherLineup record) { userData = std::move(record); }
    QKButton* getChangeBtn() const;
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;

    kit::LineupEditor& editor() { return editor_; }
    /// Filled by the opener when it has the numbers.
    QKWidget* txt_rank_self = nullptr;
    QKWidget* txt_winRate_self = nullptr;
    QKWidget* txt_rank_other = nullptr;
    QKWidget* txt_winRate_other = nullptr;

private:
    void refreshUI();
    void drawOther();
    const OtherLineup::Member* getRoleBtPos(int position) const;
    /// A tap on an opponent's hero: his detail screen.
    void openOtherRoleInfo(int templateId);

    OtherLineup userData;
    kit::LineupEditor editor_;
};

}  // namespace nf::lineup
