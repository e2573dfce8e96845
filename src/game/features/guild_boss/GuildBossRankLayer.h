#pragma once
// The guild ranking of the guild boss: the guilds by the stage reached with their servers and times, the own guild's
// rank and stage, and the way to the first kills.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::guild_boss {

class GuildBossRankLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "guild_boss/YanWuRank";
    static constexpr float kRowWidth = 771, kRowHeight = 56;

    GuildBossRankLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void removeUI() override;

private:
    void fillRow(QKWidget& row, int index);

    WidgetPtr rowModel_;
    kit::RowList list_;
};

}  // namespace nf::guild_boss
