#pragma once
// Builds a computed fight in a test in a few lines: the static rows it needs (by column name, the rest left at
// their defaults), the fighters of both sides, and a host whose instant player applies each record's hit point
// changes and hands back to the round loop, so a fight runs to its end on the rules alone.
//
//   FightFixture fx;
//   fx.skill({{"id", 1001}, {"type", 1}, {"target_type", 2}, {"outside", 1.0}});
//   fx.hero(0, Fighter().hp(1000).force(200).agility(50).spell({1001, 1}));
//   fx.enemy(9, Fighter().hp(800));
//   fx.start();   // builds the grid and the round loop
//   fx.run();     // skips through the fight
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Game.h"
#include "framework/core/Random.h"
#include "game/fight/rules/FightActionPlayer.h"
#include "game/fight/rules/FightPlayback.h"
#include "game/fight/rules/FightRecords.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "support/DataFixture.h"

namespace nf::test {

/// Rows of several tables by column name; columns a row leaves out keep the row struct's defaults.
class TableRows {
public:
    using Cells = std::map<std::string, TableBytes::CellArg>;
    /// Row is a row struct with a generated column list (data::SkillRow, data::BuffRow, ...).
    template <class Row>
    TableRows& add(Cells cells) {
        auto& table = tables_[Row::kTable];
        if (table.columns.empty())
            for (const auto& c : Row::kColumns) table.columns.push_back({c.name, int(c.type)});
        table.rows.push_back(std::move(cells));
        return *this;
    }
    std::map<std::string, std::string> build() const;

private:
    struct Table {
        std::vector<std::pair<std::string, int>> columns;
        std::vector<Cells> rows;
    };
    std::map<std::string, Table> tables_;
};

/// A fighter of the description in a few fields, set by chained calls; attributes beyond these go in attr().
struct FighterSpec {
    double hp_ = 1000, force_ = 100, defence_ = 50, magic_ = 0, agility_ = 10;
    int roleId_ = 1, typeId_ = 1, level_ = 1;
    fight::FightSkillRef spell_;
    std::vector<fight::FightSkillRef> passives_;
    std::map<int, double> attr_;
    std::optional<double> anger_;

    FighterSpec& hp(double v) { return hp_ = v, *this; }
    FighterSpec& force(double v) { return force_ = v, *this; }
    FighterSpec& defence(double v) { return defence_ = v, *this; }
    FighterSpec& magic(double v) { return magic_ = v, *this; }
    FighterSpec& agility(double v) { return agility_ = v, *this; }
    FighterSpec& roleId(int v) { return roleId_ = v, *this; }
    FighterSpec& typeId(int v) { return typeId_ = v, *this; }
    FighterSpec& level(int v) { return level_ = v, *this; }
    FighterSpec& spell(fight::FightSkillRef v) { return spell_ = v, *this; }
    FighterSpec& passives(std::vector<fight::FightSkillRef> v) { return passives_ = std::move(v), *this; }
    FighterSpec& attr(std::map<int, double> v) { return attr_ = std::move(v), *this; }
    FighterSpec& anger(double v) { return anger_ = v, *this; }
};
using Fighter = FighterSpec;

/// A host that plays every action at once: each target's hurt is applied, then the loop goes on.
class InstantHost : public fight::FightHost {
public:
    std::unique_ptr<fight::FightActionPlayer> newPlayer(fight::FightActionPtr record, bool instant) override;
    void EndFight(bool win) override {
        ended = true;
        this->win = win;
    }
    bool fightLevelSwitch() const override { return levelSwitch; }
    void toast(const std::string& text) override { toasts.push_back(text); }
    /// The skip mode's tick before each action (a test hangs the skill AI on it).
    void updateTimeOut() override {
        if (onTimeOut) onTimeOut();
    }
    std::function<void()> onTimeOut;
    fight::FightRoundManager* rounds = nullptr;
    fight::FightRoleManager* grid = nullptr;
    /// The server's switch that fights every level as 100.
    bool levelSwitch = false;
    std::vector<std::string> toasts;
    bool ended = false;
    bool win = false;
};

class FightFixture;

/// The fight around one action player, for tests that play single records: the fixture's grid and round loop, the
/// ends of the actions counted (and a hook at each), the summons asked for.
class PlaybackHost final : public fight::FightPlaybackHost {
public:
    explicit PlaybackHost(FightFixture& fx) : fx_(fx) {}
    fight::FightRoleManager& roleManager() override;
    fight::FightRoundManager& roundManager() override;
    bool isReplay() const override { return replay; }
    void OnActionEnd() override {
        ++ended;
        if (onEnd) onEnd();
    }
    fight::FightRole* addNewRole(int, int slot, fight::FightRole*, std::optional<double>) override {
        summoned.push_back(slot);
        return nullptr;
    }
    bool replay = false;
    int ended = 0;
    std::vector<int> summoned;
    std::function<void()> onEnd;

private:
    FightFixture& fx_;
};

class FightFixture {
public:
    FightFixture();
    ~FightFixture();

    TableRows& tables() { return rows_; }
    FightFixture& skill(TableRows::Cells cells);
    FightFixture& buff(TableRows::Cells cells);
    FightFixture& role(TableRows::Cells cells);
    FightFixture& npc(TableRows::Cells cells);
    FightFixture& constant(const std::string& key, double value);

    /// A fighter on a slot (0-8 own side, 9-17 enemy, 18 and 19 pets).
    FightFixture& fighter(int slot, FighterSpec spec = {});
    FightFixture& hero(int slot, FighterSpec spec = {}) { return fighter(slot, std::move(spec)); }
    FightFixture& enemy(int slot, FighterSpec spec = {}) { return fighter(slot, std::move(spec)); }

    /// Loads the tables (once) and builds the grid and the round loop for the description.
    void start(std::uint64_t seed = 1);
    /// Loads the tables once; the game that holds them (for tests that add services to it).
    Game& loadTables();
    /// Skips through the fight from its first round to its end.
    void run();

    fight::FightBeginInfo info;
    std::unique_ptr<Random> random;
    std::unique_ptr<InstantHost> host;
    std::unique_ptr<fight::FightRoleManager> grid;
    std::unique_ptr<fight::FightRoundManager> rounds;

    fight::FightRole& at(int slot) const { return *grid->GetRoleByGirdIndex(slot); }

private:
    TableRows rows_;
    std::map<std::string, double> constants_;
    std::unique_ptr<DataGame> data_;
};

/// A target's result of a record: its slot, the whole amount and the hurt effect.
inline fight::FightTargetResult hit(int slot, double hurt, int effect = 1) {
    fight::FightTargetResult r;
    r.targetpos = slot;
    r.effect = effect;
    r.hurt = hurt;
    return r;
}

inline fight::FightRoleManager& PlaybackHost::roleManager() { return *fx_.grid; }
inline fight::FightRoundManager& PlaybackHost::roundManager() { return *fx_.rounds; }

}  // namespace nf::test
