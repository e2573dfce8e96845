#pragma once
// The leader's helper summary: the summoned helpers of the four bosses side by side, thirty places a boss, the way
// into the editor, and the helper attack with its cool-down.
#include <array>
#include <optional>
#include <string_view>

#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/guild_boss/GuildBossScreens.h"

namespace nf::guild_boss {

class YanWuZhaoJiLayer final : public BaseLayer, public HelperSummaryScreen {
public:
    static constexpr std::string_view kLayout = "guild_boss/YanWuZhaoJi";
    static constexpr int kCellsShown = 30;
    static constexpr float kCellWidth = 215, kCellHeight = 78;
    /// The boss type of each column (1 to 4).
    static constexpr std::array<int, 5> kColumnBoss = {0, 2, 3, 4, 1};

    YanWuZhaoJiLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void removeUI() override;
    void loadData() override;
    /// The list of a column (1 to 4).
    const kit::RowList& columnList(int c) const { return columns_[std::size_t(c)]; }

private:
    void refresh();
    void fillCell(QKWidget& cell, int bossType, int index);
    void showCoolDown();
    void helpAttack();

    WidgetPtr cellModel_;
    std::array<kit::RowList, 5> columns_;
    std::optional<TimerId> timer_;
};

}  // namespace nf::guild_boss
