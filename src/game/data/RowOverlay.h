#pragma once
// What the logged-in player changes in static rows, kept beside the const tables: the custom names given to hero
// templates and the picture that an item shows instead of its own. The player model fills it at every player record;
// the rows' accessors read through it.
#include <map>
#include <optional>
#include <string>

namespace nf::data {

struct RowOverlay {
    /// Hero template id -> the player's name for it.
    std::map<int, std::string> roleNames;
    /// Goods id -> the display (picture name) it shows.
    std::map<int, std::string> itemDisplays;

    const std::string* roleName(int id) const {
        const auto it = roleNames.find(id);
        return it == roleNames.end() ? nullptr : &it->second;
    }
    const std::string* itemDisplay(int id) const {
        const auto it = itemDisplays.find(id);
        return it == itemDisplays.end() ? nullptr : &it->second;
    }
};

}  // namespace nf::data
