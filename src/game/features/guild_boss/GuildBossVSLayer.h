#pragma once
// The versus screen before a guild boss challenge: the own main line-up on the left, whose heroes are dragged from
// cell to cell (the server moves them), the boss's formation on the right with each fighter's hit points left, the
// side bosses' effects in words, and the challenge.
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/LineupEditor.h"
#include "game/features/guild_boss/GuildBossManager.h"
#include "game/features/guild_boss/GuildBossScreens.h"

namespace nf::guild_boss {

class GuildBossVSLayer final : public BaseLayer, public BossTypeScreen {
public:
    static constexpr std::string_view kLayout = "guild_boss/YanWuArmyVSLayer";
    /// The drag cursor stands this far left of the finger.
    static constexpr float kCursorLeft = 80;

    struct BossData {
        int bossType = 0;
        std::optional<GuildBossRecord> bossInfo;
        int npcId = 0;
        std::string bossName;
        std::string posInfo;
    };

    GuildBossVSLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;
    void setBossType(int bossType) override;

    const BossData& bossData() const { return bossData_; }

private:
    void showEffects();
    void showOwnGrid();
    void showNpcGrid();

    BossData bossData_;
    kit::LineupEditor editor_;
};

}  // namespace nf::guild_boss
