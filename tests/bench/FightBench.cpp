// fight_vs_frame: the time of a whole skipped fight of two full line-ups (nine heroes of the starter content a side,
// with their skills and passives, at level 60) over one frame of 1/30 s.
#include <filesystem>
#include <memory>
#include <vector>

#include "Figures.h"
#include "engine/FileUtils.h"
#include "fight/FightCast.h"
#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/Log.h"
#include "framework/core/Random.h"
#include "framework/net/NetClient.h"
#include "framework/net/Protocol.h"
#include "game/data/BaseDataManager.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/fight/FightManager.h"
#include "game/fight/FightMessages.h"
#include "game/fight/rules/FightPublic.h"
#include "game/fight/rules/FightRoundManager.h"

namespace nf::bench {
namespace {

constexpr int kLevel = 60;

std::vector<Figure> measure() {
    const std::filesystem::path content = NF_CONTENT_DIR;
    // Log lines are dropped while the bench runs, so that writing them is not part of the measured
    // time; the previous sink goes back in at the end.
    const LogSink previous = setLogSink([](LogLevel, std::string_view) {});
    engine::FileUtils files;
    files.setSearchPaths({content.string() + "/"});

    std::vector<Figure> figures;
    {
        Game game;
        // Nothing here advances this clock: the fight is worked out by the calls in the timed
        // function alone, with no frames stepped.
        auto& director = game.emplace<Director>(std::make_unique<SteppedClock>());
        director.start();
        game.emplace<data::Texts>(data::Texts::load(content));
        game.emplace<data::BaseDataManager>(data::BaseDataManager::searchPaths(content));
        auto& protocol = game.emplace<net::Protocol>();
        game.emplace<net::NetClient>(net::MessageTables::load((content / "messages.json").string()), protocol);
        game.emplace<fight::FightPublic>();
        Random rules(1);
        auto& fights = game.emplace<fight::FightManager>(&rules);

        // Nine heroes a side, the same templates on both.
        s2c::FIGHT_BEGIN begin;
        begin.fighttype = 2;
        begin.rolelist.emplace();
        // Counts the heroes accepted so far and gives their places: 0 to 8 for our side, 9 to 17
        // for the enemy. The third accepted template stands at 2 and 11.
        int placed = 0;
        for (const data::RoleRow& row : data::RoleData()) {
            if (placed == 9) break;
            if (row.summoned != 0) continue;
            const auto own = server::fight::hero(content, row.id, placed, kLevel);
            const auto enemy = server::fight::hero(content, row.id, placed + 9, kLevel);
            // A template is used only if both sides could be built from it; a skipped one takes no
            // place, so the places stay without gaps.
            if (!own || !enemy) continue;
            begin.rolelist->push_back(*own);
            begin.rolelist->push_back(*enemy);
            ++placed;
        }
        const fight::FightBeginInfo info = fight::toBeginInfo(begin);

        int actions = 0;
        const auto fight = [&] {
            // Each run leaves its fight open so that its actions can be counted, hence the
            // previous one is closed first. Reseeding then makes every run play the same fight, so
            // the median compares equal work.
            fights.LeaveFight();
            rules.reseed(7);
            fights.takeFightBegin(info);
            fights.setTiaoGuo();
            fights.OnEnterFightScene();
            actions = fights.getFightRoundMgr()->actionList.length();
        };
        const double seconds = medianSeconds(fight, 15);
        // A fight of 5 ms gives 0.005 / (1/30) = 0.15 frames.
        figures.push_back({"fight_vs_frame", seconds / (1.0 / 30), "frames"});
        // The action count of the last run shows how much fighting the time above paid for.
        figures.push_back({"fight_actions", double(actions), "actions"});
        fights.LeaveFight();
    }
    setLogSink(previous);
    return figures;
}

[[maybe_unused]] const bool registered = registerFigures({"fight_vs_frame", "fight_actions"}, measure);

}  // namespace
}  // namespace nf::bench
