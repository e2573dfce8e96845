#pragma once
// The step between picking an opponent in the arena and the fight: the player's main line-up on the left, the
// opponent's on the right, each with name, power, head, rank and win rate. The player's own heroes move between his
// cells by dragging (each move goes to the server at once); the challenge button is the opener's.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/LineupEditor.h"
#include "game/features/lineup/OtherArmyLayer.h"

namespace nf {
class QKButton;
}

namespace nf::arena {

class ArenaOtherArmyVSLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.arena.ArenaOtherArmyVSLayer";
    static constexpr std::string_view kLayout = "arena/OtherArmyVSLayerNew";
    /// Player ids up to this one are this group's players, whose heads open their information.
    static constexpr std::int64_t kLastLocalPlayer = 1879048192;
    /// The head of a player without one.
    static constexpr int kDefaultHead = 77;

    ArenaOtherArmyVSLayer();
    /// Opens the screen on the opponent's record: announced before it takes the record, then shown.
    static ArenaOtherArmyVSLayer& open(lineup::OtherLineup record);

    void loadData(lineup::OtherLineup record) { userData = std::move(record); }
    QKButton* getChangeBtn() const;
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;

    const lineup::OtherLineup& record() const { return userData; }
    /// Written by the opener before the first show.
    QKWidget* txt_rank_self = nullptr;
    QKWidget* txt_winRate_self = nullptr;
    QKWidget* txt_rank_other = nullptr;
    QKWidget* txt_winRate_other = nullptr;

private:
    void drawLeftArea();
    void drawRightArea();

    lineup::OtherLineup userData;
    kit::LineupEditor editor_;
    bool firstShow = true;
};

}  // namespace nf::arena
