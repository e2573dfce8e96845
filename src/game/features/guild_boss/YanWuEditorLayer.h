#pragma once
// The helper editor: one boss a page; on the left the members away more than three days who help no boss yet, each
// added with a tap, on the right the page boss's helpers two to a row, each removed with a tap.
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/guild_boss/GuildBossRules.h"
#include "game/features/guild_boss/GuildBossScreens.h"

namespace nf::guild_boss {

class YanWuEditorLayer final : public BaseLayer, public HelperEditorScreen {
public:
    static constexpr std::string_view kLayout = "guild_boss/YanWuEditor";
    static constexpr float kCellWidth = 215, kCellHeight = 78, kRowWidth = 550;

    YanWuEditorLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void removeUI() override;
    void setTypeIndex(int bossType) override;

    int typeIndex() const { return typeIndex_; }
    const std::vector<Candidate>& candidates() const { return canAdd_; }
    /// The candidates' list on the left, the page boss's helpers (two a row) on the right.
    const kit::RowList& candidateList() const { return left_; }
    const kit::RowList& helperList() const { return right_; }

private:
    void drawPage();
    void turn(int step);
    void reload();
    void fillCandidate(QKWidget& cell, int index);
    void fillHelpers(QKWidget& row, int index);
    void fillSlot(QKWidget& slot, const GuildBossHelper& helper);

    int typeIndex_ = 1;
    std::vector<Candidate> canAdd_;
    WidgetPtr candidateModel_, slotModel_;
    kit::RowList left_, right_;
};

}  // namespace nf::guild_boss
