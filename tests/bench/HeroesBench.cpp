// heroes_400_vs_40: the time the hero list takes to compute every hero's totals and power (its refresh after the
// login) with 400 heroes, over the time with 40. Linear work gives 10 (a little more where 400 heroes outgrow the
// processor's cache); the heroes of a list must not make each other slower, which would give 100.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "Figures.h"
#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/Log.h"
#include "framework/net/Protocol.h"
#include "game/data/BaseDataManager.h"
#include "game/data/Texts.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "messages/heroes.h"
#include "support/DataFixture.h"

namespace nf::bench {
namespace {

constexpr int kFew = 40, kMany = 400;
/// The two lists are timed in turns, kRounds times each, so that a burst of the machine's other work falls on both
/// sides of the ratio rather than on one; each turn takes the fastest of kRuns runs.
constexpr int kRounds = 5, kRuns = 3;
/// Refreshes per timed run, so that a run of the short list is long enough to time.
constexpr int kRefreshes = 50;

/// A hero table of n templates, each with the attributes, growth and skills of a real hero.
std::string heroTable(int n) {
    test::TableBytes bytes(
        "RoleData", {"id:int", "name:text", "quality:int", "image:text", "attribute:text", "level_up:text", "skill:int",
                     "passive_skill:text", "quality_one:int", "max_star_level:int"});
    for (int id = 1; id <= n; ++id)
        bytes.row({id, "侠客" + std::to_string(id), id % 6 + 1, "xiaoyuanshan",
                   "1_2760|2_390|3_184|4_229|5_138|12_161|13_69|14_114|15_69",
                   "1_220|2_31|3_14|4_18|5_11|12_12|13_5|14_9|15_5", 10011, "10012,10013,10014", 1, 5});
    return bytes.build();
}

/// Seconds for the whole list's refresh with n heroes: the fastest of kRuns runs.
double refreshSeconds(int n) {
    const std::filesystem::path content = NF_CONTENT_DIR;
    Game game;
    game.emplace<Director>(std::make_unique<SteppedClock>()).start();
    game.emplace<data::Texts>(data::Texts::load(content));
    const std::string heroes = heroTable(n);
    const auto shipped = data::BaseDataManager::folder(content);
    game.emplace<data::BaseDataManager>([&](std::string_view table) -> std::optional<std::string> {
        return table == "RoleData" ? std::optional<std::string>(heroes) : shipped(table);
    });
    game.emplace<net::Protocol>();
    auto& list = game.emplace<model::CardRoleManager>();
    for (int id = 1; id <= n; ++id) {
        s2c::HeroRecord record;
        record.id = id;
        record.userid = 100000 + id;
        record.level = 10 + id % 50;
        record.starlevel = id % 5;
        record.spellId = std::vector<s2c::HeroSkillRecord>{{10011, 3}, {10012, 2}, {10013, 1}};
        list.addCardRole(record);
    }
    list.unlockRefresh();
    // The fastest of the runs: the machine's other work only ever adds time. A quick run takes them all too: they
    // last about a second, and one run alone of so short a time is as long as the machine lets it be.
    double seconds = 0;
    for (int run = 0; run < kRuns; ++run) {
        const auto refreshes = [&] {
            for (int i = 0; i < kRefreshes; ++i) list.refreshAllRolePower();
        };
        const double t = medianSeconds(refreshes, 1, run == 0 ? 2 : 0);
        seconds = run == 0 ? t : std::min(seconds, t);
    }
    if (list.getRoleById(n)->getpower() <= 0) throw std::runtime_error("the heroes computed no power");
    return seconds / kRefreshes;
}

std::vector<Figure> measure() {
    const LogSink previous = setLogSink([](LogLevel, std::string_view) {});
    double few = 0, many = 0;
    for (int round = 0; round < kRounds; ++round) {
        const double f = refreshSeconds(kFew), m = refreshSeconds(kMany);
        few = round == 0 ? f : std::min(few, f);
        many = round == 0 ? m : std::min(many, m);
    }
    setLogSink(previous);
    return {{"heroes_400_vs_40", few > 0 ? many / few : 0, "x", 20}, {"heroes_400_refresh", many * 1000, "ms"}};
}

const bool registered = registerFigures({"heroes_400_vs_40", "heroes_400_refresh"}, measure);

}  // namespace
}  // namespace nf::bench
