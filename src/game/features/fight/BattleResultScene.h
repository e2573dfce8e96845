#pragma once
// The end of a battle that the server computed: the battle's battlefield under one screen that shows both players,
// the winner first, with their heads, names and total damage, and offers the battle again, the way back and the
// damage table.
#include <any>
#include <optional>
#include <string>

#include "game/common/BaseLayer.h"
#include "game/common/BaseScene.h"

namespace nf::fight {

class BattleResultScene final : public BaseScene {
public:
    static constexpr std::string_view kClassName = "BattleResultScene";

    explicit BattleResultScene(std::any data = {});
    void onSceneEnter() override;

private:
    bool shown_ = false;
};

class BattleResultLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.battle.BattleResultLayer";
    static constexpr std::string_view kLayout = "uiconfig_zelqor_new.fight.BattleResultLayer";

    /// One player as the screen shows them.
    struct Player {
        std::string name;
        std::optional<int> hurt;
        std::optional<int> headPicFrame, profession, iconId;
    };

    BattleResultLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    /// Entry 1 the winner, 2 the other: the attacker first when it won.
    static std::pair<Player, Player> order(bool attackerWon, Player attacker, Player defender);
    /// The hero whose face stands for a player: the icon, or the profession without one.
    static std::optional<int> faceOf(const Player& player);

private:
    void relayClickHandle();
    void leaveBtnHandle();
    void hurtCountClickHandle();
};

}  // namespace nf::fight
