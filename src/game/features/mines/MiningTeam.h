#pragma once
// The defence team standing on one of the player's mines, read-only: its heroes on the grid, its assists (locked
// where the player's assist slot is closed, the friend's hero in the seventh), its power and formation card.
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::mines {

class MiningTeam final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "mercenaries/ChooseTeamDetail";

    /// The mine the manager's opener named last.
    MiningTeam();
    explicit MiningTeam(int mineIndex);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    int fightType() const { return fightType_; }

private:
    int fightType_;
};

}  // namespace nf::mines
