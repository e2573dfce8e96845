/*
 * Turns rows given by column name into in-memory tables and drives a computed fight over them.
 * Rows, constants and fighters are collected first; start() then loads the tables and ties random
 * source, host, grid and round loop together, and run() needs that done. The host makes a player
 * for each record it is handed, and the player changes the grid and reports back to the round
 * loop. Tables are built once per fixture, so rows and constants must be in before the first load,
 * while start() may be repeated for a fresh grid.
 */
#include "support/FightFixture.h"

#include <sstream>

#include "game/data/ConstantTable.h"
#include "game/data/RoleTable.h"
#include "game/data/SkillAttributeTable.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"
#include "game/fight/rules/FightRole.h"

namespace nf::test {

std::map<std::string, std::string> TableRows::build() const {
    std::map<std::string, std::string> out;
    for (const auto& [name, table] : tables_) {
        std::vector<std::string> header;
        // The type code becomes the header's suffix: a column "id" of code 1 is written "id:int".
        for (const auto& [column, type] : table.columns)
            header.push_back(column + (type == 1 ? ":int" : type == 2 ? ":long" : type == 3 ? ":num" : ":text"));
        TableBytes bytes(name, header);
        for (const Cells& cells : table.rows) {
            std::vector<TableBytes::CellArg> row;
            // Walks the table's columns, not the given cells, so each row is full and in header
            // order; a cell under a name the table lacks has no effect.
            for (const auto& [column, type] : table.columns) {
                const auto it = cells.find(column);
                if (it != cells.end())
                    row.push_back(it->second);
                else if (type == 4)
                    row.emplace_back("");
                else if (type == 3)
                    row.emplace_back(0.0);
                else
                    row.emplace_back(0);
            }
            bytes.row(std::move(row));
        }
        out[name] = bytes.build();
    }
    return out;
}

namespace {

/// Plays an action at once: applies each target's hurt and hands back to the round loop.
class InstantPlayer final : public fight::FightActionPlayer {
public:
    explicit InstantPlayer(InstantHost& host) : host_(host) {}
    bool Execute() override {
        fight::FightRole* actor = host_.grid->GetRoleByGirdIndex(actionInfo->attackerpos);
        // Refusals come before any change: on false no hurt was applied and the round loop was not
        // told of an end.
        if (!actor || !actor->IsLive(true) || !actionInfo->targetlist || actionInfo->targetlist->empty()) return false;
        if (!host_.grid->GetRoleByGirdIndex(actionInfo->targetlist->front().targetpos)) return false;
        for (const fight::FightTargetResult& t : *actionInfo->targetlist) {
            fight::FightRole* target = host_.grid->GetRoleByGirdIndex(t.targetpos);
            if (!target || t.hurt == 0) continue;
            // Only negative amounts are reported, under the attacker's slot; positive ones just
            // reach the target.
            if (t.hurt < 0) host_.grid->addHurtReport(actor->pos(), t.hurt);
            target->ShowFightTextOut(t.hurt);
        }
        host_.rounds->OnActionEnd();
        return true;
    }

private:
    InstantHost& host_;
};

}  // namespace

std::unique_ptr<fight::FightActionPlayer> InstantHost::newPlayer(fight::FightActionPtr record, bool) {
    auto player = std::make_unique<InstantPlayer>(*this);
    player->actionInfo = std::move(record);
    return player;
}

FightFixture::FightFixture() {
    constants_ = {{"Fight.FullAnger", 300},
                  {"Fight.Defense.coefficient.one", 1},
                  {"Fight.Defense.coefficient.two", 0.5},
                  {"RoleSkill.Max.Level", 170}};
}

FightFixture::~FightFixture() {
    // Members declared last die first, so the tables' game would go before these two; releasing
    // them here, round loop before the grid it refers to, keeps that order right.
    rounds.reset();
    grid.reset();
}

FightFixture& FightFixture::skill(TableRows::Cells cells) {
    rows_.add<data::SkillRow>(std::move(cells));
    return *this;
}
FightFixture& FightFixture::buff(TableRows::Cells cells) {
    rows_.add<data::BuffRow>(std::move(cells));
    return *this;
}
FightFixture& FightFixture::role(TableRows::Cells cells) {
    rows_.add<data::RoleRow>(std::move(cells));
    return *this;
}
FightFixture& FightFixture::npc(TableRows::Cells cells) {
    rows_.add<data::NPCRow>(std::move(cells));
    return *this;
}
FightFixture& FightFixture::constant(const std::string& key, double value) {
    constants_[key] = value;
    return *this;
}

FightFixture& FightFixture::fighter(int slot, FighterSpec spec) {
    auto r = std::make_shared<fight::FightRoleInfo>();
    r->posindex = slot;
    r->typeid_ = spec.typeId_;
    r->roleId = spec.roleId_;
    r->level = spec.level_;
    r->maxhp = spec.hp_;
    r->anger = spec.anger_;
    r->attr = {{1, spec.hp_}, {2, spec.force_}, {3, spec.defence_}, {4, spec.magic_}, {5, spec.agility_}};
    // Extra attributes win over the named fields: hp 1000 with attr {1: 500} leaves attr[1] at 500
    // but maxhp at 1000.
    for (const auto& [id, v] : spec.attr_) r->attr[id] = v;
    r->spellId = spec.spell_;
    r->passiveskill = spec.passives_;
    info.rolelist.push_back(std::move(r));
    return *this;
}

void FightFixture::start(std::uint64_t seed) {
    loadTables();
    // The old loop and grid refer to the random source and host replaced below, so they go first.
    rounds.reset();
    grid.reset();
    random = std::make_unique<Random>(seed);
    host = std::make_unique<InstantHost>();
    host->isTiaoGuo = true;
    grid = std::make_unique<fight::FightRoleManager>(*random);
    grid->fighttype = info.fighttype;
    grid->CreateAllRole(info);
    rounds = std::make_unique<fight::FightRoundManager>(*grid, *host);
    rounds->beginInfo = &info;
    host->grid = grid.get();
    host->rounds = rounds.get();
}

Game& FightFixture::loadTables() {
    if (!data_) {
        // Works on a copy, so the rows added here stay out of the test's own.
        TableRows base = rows_;
        for (const auto& [key, value] : constants_) {
            std::ostringstream text;
            // Default stream formatting keeps six significant digits: 0.5 gives "0.5", 1234567
            // gives "1.23457e+06".
            text << value;
            base.add<data::ConstantRow>({{"id", key}, {"value", text.str()}});
        }
        // Skill figures are worked out without per-level factors unless a test gives them.
        base.add<data::SkillAttributeRow>({{"id", 9999}});
        auto tables = base.build();
        // A test without roles gets one hero of id 1, the roleId a Fighter starts with.
        if (!tables.count("RoleData")) {
            TableRows hero;
            hero.add<data::RoleRow>({{"id", 1}, {"name", "hero"}, {"quality", 1}, {"outline", "1"}, {"sex", 1}});
            tables["RoleData"] = hero.build().at("RoleData");
        }
        data_ = std::make_unique<DataGame>(std::move(tables));
    }
    return data_->game();
}

void FightFixture::run() { rounds->ExecuteFirstRound(); }

}  // namespace nf::test
