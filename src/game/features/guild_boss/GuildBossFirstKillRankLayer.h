#pragma once
// The first kills of the guild boss's stages: a row a stage, highest first, with the guild that passed it first, its
// server and its time.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::guild_boss {

class GuildBossFirstKillRankLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "guild_boss/YanWuShouPo";
    static constexpr float kRowWidth = 771, kRowHeight = 64;

    GuildBossFirstKillRankLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void removeUI() override;

private:
    void fillRow(QKWidget& row, int index);

    bool sorted_ = false;
    WidgetPtr rowModel_;
    kit::RowList list_;
};

}  // namespace nf::guild_boss
