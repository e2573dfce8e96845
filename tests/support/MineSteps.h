#pragma once
// Mining as journeys play it: the mining home from the activity hub's tile, a hole's defence and start, the rob
// page's sneak for targets, a target locked and its teams fought.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "game/features/hubs/HubManagers.h"
#include "game/features/mines/MiningArmyLayer.h"
#include "game/features/mines/MiningLayer.h"
#include "game/features/mines/MiningManager.h"
#include "game/model/MainPlayer.h"
#include "support/HubSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test {

struct MineSteps {
    static constexpr int kMineNet = 3000;

    explicit MineSteps(JourneyPlayer& player) : steps_(player) {}

    mines::MiningManager& mining() { return steps_.game().get<mines::MiningManager>(); }
    /// From the town's button to the hub, whose mining tile is chosen: the hub, or null.
    hubs::HubLayer* openMiningPane() { return openActivityEntry(steps_, hubs::ActivityManager::TAP_ShengNongKuang); }
    /// From the town's button to the hub's mining page, and in.
    bool enterMining() { return openMiningPane() && steps_.tap("btn_go") && steps_.waitFor("MiningLayer", kMineNet); }
    /// The home screen turned to its rob page.
    bool openRobPage() { return enterMining() && turnToRobPage(); }
    /// From the home screen on show: its rob page.
    bool turnToRobPage() {
        steps_.settle();
        auto* home = dynamic_cast<mines::MiningLayer*>(steps_.top());
        if (!home) return false;
        if (home->pageIndex() != 1 && !steps_.tap("btn_last")) return false;
        return steps_.waitFor([&] { return home->pageIndex() == 1; }, "the rob page", kMineNet);
    }
    /// A sneak: the list changes behind its animation, then the targets stand in their places.
    bool sneak() {
        const int asked = sentCount(steps_, "FRESH_MINE_LIST");
        if (!steps_.tap("btn_qianxing")) return false;
        if (!steps_.waitFor([&] { return sentCount(steps_, "FRESH_MINE_LIST") == asked + 1; }, "the sneak", kMineNet))
            return false;
        if (!steps_.waitFor([&] { return steps_.find("panel_advance")->isVisible(); }, "the list's change", kMineNet))
            return false;
        return steps_.waitFor([&] { return !steps_.find("panel_advance")->isVisible(); }, "the targets", kMineNet);
    }
    /// The first target (1-based in the list) whose mining ends after or within the robbable time, guarded or not.
    std::optional<int> target(bool robbable, std::optional<bool> guarded = std::nullopt) {
        const auto& list = mining().getFreshMineListResult();
        const double now = steps_.game().get<model::MainPlayer>().getNowtime();
        for (int i = 1; i <= int(list.size()); ++i) {
            const auto& t = list[std::size_t(i - 1)];
            const double left = std::ceil(double(t.endTime.value_or(0)) / 1000) - now;
            if ((left > mines::MiningManager::kRobbableSeconds + 60) != robbable) continue;
            if (guarded && t.guardPlayerId.has_value() != *guarded) continue;
            return i;
        }
        return std::nullopt;
    }
    bool tapTarget(int index) {
        const int slot = mining().getRandomPostable()[std::size_t(index - 1)];
        return steps_.tap("Panel_role" + std::to_string(slot) + ".bg_role");
    }
    /// Challenges a team from the versus screen and wins (or loses) the rob fight, back on the versus screen.
    bool fightTeam(std::string_view panel) {
        if (!steps_.tap(std::string(panel) + ".btn_challenge") || !skipFightToResult(steps_)) return false;
        return steps_.tap("leaveBtn");
    }
    /// From the choose-mine screen: the defence line-up of the hole gets the list's first hero on its middle cell;
    /// the line-up screen stays open.
    bool placeDefender(int hole) {
        if (!steps_.tap("btn_ckbz") || !steps_.waitFor("MiningArmyLayer", kMineNet)) return false;
        steps_.settle();
        auto* army = dynamic_cast<mines::MiningArmyLayer*>(steps_.top());
        if (!army || army->editor().roleList().empty()) return false;
        auto* card = army->editor().listButton(*army->editor().roleList().objectAt(1));
        if (!card) return false;
        steps_.drag(centreOf(*card), centreOf(*steps_.find("panel_item5")));
        if (!steps_.waitFor([&] { return mining().getIsHaveRoleListByIndex(hole); }, "the defence", kMineNet))
            return false;
        steps_.settle();
        return true;
    }
    /// From the choose-mine screen: the start, confirmed without a guard, until the hole mines.
    bool startWithoutGuard() {
        if (!steps_.tap("btn_caikuang") || !steps_.waitFor("OperateSure", kMineNet)) return false;
        steps_.settle();
        if (!steps_.tap("btn_ok") || !steps_.waitFor("MiningLayer", kMineNet)) return false;
        return steps_.waitFor([&] { return mining().mineRecord(1) && mining().mineRecord(1)->status == 1; },
                              "the mine mining", kMineNet);
    }

private:
    JourneyPlayer& steps_;
};

}  // namespace nf::test
