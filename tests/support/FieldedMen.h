#pragma once
// The computer's fighters a line-up fields, and what tells one of them from another: his row, his name without its
// title (恶徒·韩七 and 护法·韩七 are one man) and his face.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"

namespace nf::test {

/// The fighters of a line-up's cells ("0,121,0,..."), each with its cell's text; empty cells and unknown ids left out.
inline std::vector<std::pair<std::string, const data::NPCRow*>> fieldedMen(const std::string& cells) {
    std::vector<std::pair<std::string, const data::NPCRow*>> men;
    for (const std::string& cell : data::splitAll(cells, ","))
        if (const auto* npc = data::NPCData().objectByID(std::atoi(cell.c_str()))) men.emplace_back(cell, npc);
    return men;
}

/// "#" and his row, his name after its title, "face " and his image: a man is one of them, each his own.
inline std::vector<std::string> fighterKeys(const std::string& cell, const data::NPCRow& npc) {
    const std::string title = "·";
    const std::size_t dot = npc.name.rfind(title);
    const std::string name = dot == std::string::npos ? npc.name : npc.name.substr(dot + title.size());
    return {"#" + cell, name, "face " + npc.image};
}

}  // namespace nf::test
