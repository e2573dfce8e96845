#pragma once
// Before a friendly duel: the player's main line-up beside the friend's. The player's heroes move between their
// own cells by dragging (each move an edit of the main line-up); the line-up button opens the main editor above,
// whose changes redraw the grid; the challenge asks the server for the duel, whose fight follows from its answer.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/LineupEditor.h"
#include "game/features/lineup/OtherArmyLayer.h"

namespace nf::friends {

class FriendFightVSLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.friends.FriendFightVSLayer";
    /// The versus layout the line-up views share.
    static constexpr std::string_view kLayout = "lineup/OtherArmyVSLayer";
    /// The drag cursor: the head at its own size, left of the finger.
    static constexpr float kCursorScale = 1;
    static constexpr Vec2 kCursorOffset{-80, 0};

    FriendFightVSLayer();
    static FriendFightVSLayer& open(const lineup::OtherLineup& details);

    void setUserData(lineup::OtherLineup details) { userData = std::move(details); }
    const lineup::OtherLineup& getUserData() const { return userData; }
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;

private:
    void drawLeftArea();
    void drawRightArea();

    lineup::OtherLineup userData;
    kit::LineupEditor editor_;
};

}  // namespace nf::friends
